/*
 * Covers the MIDI setup page in two layers. The first tests pure parts: MIDI_Sync's rate texts and
 * per-rate delay table, the port and sysex menus, and the hit test for the two port boxes. The
 * second opens MIDI_Setup through MidiSetupHost over an owner component in a 1200x730 window, on a
 * link connected to the simulated synthesizer. Those tests check how ports, check boxes, the delay
 * slider, the sysex label and the buttons change the link's state, its settings bytes and files,
 * and what reaches virtual MIDI devices. Each fixture test calls open() before using the panel.
 */
#include "editor/MidiSetupHost.h"
#include "files/SettingsFiles.h"
#include "midi/ui/MidiUiHarness.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
// ---- the panel's own parts

TEST(MidiSyncPanel, SampleRateTextsByIndex)
{
    // Indexes 0 to 5 map to six sample rates; any other index gives empty text.
    const char* expected[] = {"44100 Hz", "48000 Hz", "88200 Hz", "96000 Hz", "176400 Hz", "192000 Hz"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(MIDI_Sync::rateText(i), expected[i]);
    EXPECT_EQ(MIDI_Sync::rateText(6), "");
    EXPECT_EQ(MIDI_Sync::rateText(-1), "");
}

TEST(MidiSyncPanel, ShowsTheEntryOfTheRateAndHandsBackTheWholeTable)
{
    MIDI_Sync sync;
    ChangeRecorder<juce::Array<int>> changes(sync, [&] { return sync.getDelays(); });
    // Rate index 1 shows "48000 Hz" and selects entry 1 of the table. A negative entry such as -7
    // shows as 0, and a longer table replaces the whole table.
    sync.setup(0, 0, 1, {3, -7, 5});
    EXPECT_EQ(sync.getRateLabel().getText(), "48000 Hz");
    EXPECT_EQ(sync.getSlider().getValue(), 0) << "a negative entry shows 0";
    pumpMessages(30);
    sync.setup(0, 0, 1, {3, 40, 5, 0, 0, 0, 9});
    EXPECT_EQ(sync.getSlider().getValue(), 40);
    pumpMessages(30);
    // setup never broadcasts a change; only the slider edit below does.
    EXPECT_TRUE(changes.readings.empty()) << "setting up is not an edit";

    sync.getSlider().setValue(25);
    pumpMessages(30);
    ASSERT_EQ(changes.readings.size(), 1u);
    // The broadcast hands back all seven entries with only entry 1 replaced by 25.
    EXPECT_EQ(changes.readings[0], (juce::Array<int>{3, 25, 5, 0, 0, 0, 9}));
}

TEST(MidiSetupMenus, PortMenusNeedTwoEntriesAndNumberThemFromOne)
{
    // A list with fewer than two names yields no menu, since there would be no real choice.
    EXPECT_EQ(MIDI_Setup::buildPortMenu({"NONE"}), nullptr);
    EXPECT_EQ(MIDI_Setup::buildPortMenu({}), nullptr);
    const auto menu = MIDI_Setup::buildPortMenu({"NONE", "Port A", "Port B"});
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuItems(*menu),
              (std::vector<std::pair<int, juce::String>>{{1, "NONE"}, {2, "Port A"}, {3, "Port B"}}));
    // The sysex menu always has these two entries, numbered from one.
    EXPECT_EQ(menuItems(MIDI_Setup::buildSysexMenu()),
              (std::vector<std::pair<int, juce::String>>{{1, "256"}, {2, "SySex Size"}}));
}

TEST(MidiSetupMenus, ClicksOpenTheMenuOfThePortBoxTheyHit)
{
    struct Case
    {
        int x, y, box;
    };
    // Box 1 covers about x 61 to 349 and y 81 to 103, and box 2 covers y 131 to 153. Points one
    // pixel outside, such as x 60 or 350 and y 80, 104, 130 or 154, give 0.
    for (const auto& c : {Case{61, 81, 1}, Case{349, 103, 1}, Case{200, 92, 1}, Case{61, 131, 2},
                          Case{349, 153, 2}, Case{60, 90, 0}, Case{350, 90, 0}, Case{200, 80, 0},
                          Case{200, 104, 0}, Case{200, 130, 0}, Case{200, 154, 0}, Case{500, 140, 0}})
        EXPECT_EQ(MIDI_Setup::portBoxAt({c.x, c.y}), c.box) << c.x << " " << c.y;
}

// ---- the panel opened by the main component's side, over a window, with a connected link

class MidiSetupTest : public ConnectedLinkTest
{
protected:
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        owner.setSize(1200, 730);
        window = std::make_unique<TestWindow>(1200, 730);
        window->add(owner);
        // The host gets the link's roles and the base fixture's session, and places the setup over
        // owner.
        host = std::make_unique<MidiSetupHost>(owner, link->getRoles(), session);
    }
    void TearDown() override
    {
        host.reset();
        window.reset();
        // Pumped after destruction so deferred deletions finish before the base class destroys the
        // link.
        pumpMessages(20);
        ConnectedLinkTest::TearDown();
    }
    MIDI_Setup& open()
    {
        host->setSetupShown(true);
        return *host->getSetupPanel();
    }

    juce::Component owner;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<MidiSetupHost> host;
};

TEST_F(MidiSetupTest, OpeningShowsPortsOptionsAndAsksForTheGlobals)
{
    // Cleared so the single globals request counted comes from opening the page.
    log->clear();
    auto& panel = open();
    EXPECT_EQ(panel.getBounds(), owner.getLocalBounds());
    EXPECT_EQ(panel.getInputNames()[0], "NONE");
    // Input names list "NONE" first, then one entry per input device.
    EXPECT_EQ(panel.getInputNames().size(), link->getInputDevices().size() + 1);
    EXPECT_EQ(panel.getOutputNames()[panel.getShownOutput()], synth->getName());
    EXPECT_EQ(panel.getInputNames()[panel.getShownInput()], synth->getName());
    EXPECT_TRUE(panel.isInputLampOn());
    EXPECT_TRUE(panel.isOutputLampOn());
    EXPECT_TRUE(panel.getThruHostBox().isOn()) << "on at every start";
    EXPECT_EQ(panel.getClockBox().isOn(), link->isClockOn());
    EXPECT_EQ(panel.getStatusLabel().getText(), "------");
    EXPECT_EQ(log->count(LinkEvent::globalsRequested()), 1);
    EXPECT_TRUE(panel.getInfoLabel().isVisible());
    EXPECT_EQ(panel.getScanButton().getBounds(), juce::Rectangle<int>(690, 160, 74, 18));
    EXPECT_EQ(panel.getScanButton().getStyle(), StsBut::dialogStyle);
    host->showStatus("DSI:  PROPHET 12 KBD ON-LINE");
    EXPECT_EQ(panel.getStatusLabel().getText(), "DSI:  PROPHET 12 KBD ON-LINE");
}

TEST_F(MidiSetupTest, FirstStartDelaysAreZeroAnd25MsAt48kHzReachTheTableTheFileAndTheClock)
{
    // On a first start all seven delay entries are zero.
    EXPECT_EQ(link->getOutputDelays(), (juce::Array<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(link->outputDelayMs(), 0.0);

    // A sink that notes when the clock arrives.
    std::atomic<double> arrived{0.0};
    VirtualMidiSink sink("Vantle clock timing sink",
                         [&](const juce::MidiMessage& m)
                         {
                             // Timestamps a single-byte MIDI timing clock (0xF8) when it arrives.
                             if (m.getRawDataSize() == 1 && m.getRawData()[0] == 0xF8)
                                 arrived = juce::Time::getMillisecondCounterHiRes();
                         });
    // Port selection counts "NONE" as index 0, hence the +1.
    link->selectOutputPort(link->getOutputDevices().indexOf(sink.getName()) + 1);
    ASSERT_TRUE(link->isOutputOpen());
    // Sends one clock at sample 0 of a block and returns the milliseconds between sending and
    // arrival.
    auto clockDelay = [&]
    {
        arrived = 0.0;
        juce::MidiBuffer block;
        block.addEvent(juce::MidiMessage::midiClock(), 0);
        const double sent = juce::Time::getMillisecondCounterHiRes();
        link->sendTimedToSynth(block, 48000.0);
        waitUntil([&] { return arrived.load() > 0.0; }, 2000);
        return arrived.load() - sent;
    };
    // Without a delay the block is due at once (how soon it leaves depends on the machine's load).
    EXPECT_GE(clockDelay(), 0.0);

    // At 48000 Hz the page uses rate index 1. Setting the slider to 25 writes entry 1, the link's
    // current delay becomes 25 ms, and a clock must arrive at least 23 ms after sending.
    link->setSampleRate(48000);
    auto& panel = open();
    EXPECT_EQ(panel.getSyncPanel().getRateIndex(), 1);
    panel.getSyncPanel().getSlider().setValue(25);
    ASSERT_TRUE(pumpUntil([&] { return link->getOutputDelays()[1] == 25; }, 2000));
    EXPECT_EQ(link->outputDelayMs(), 25.0);
    const double delay = clockDelay();
    EXPECT_GE(delay, 23.0) << "the sender never lets a delayed block out early";
    EXPECT_LT(delay, 1000.0);

    link->saveSettings();
    // The delay is saved in four bytes from 176, with 25 in the last and zeros in the others.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(link->getSettingsByte(176 + i), i == 3 ? 25 : 0);
    // Destroying host and link first means the next MidiCntrState reads the file just saved.
    host.reset();
    link.reset();
    MidiCntrState next;
    EXPECT_EQ(next.getOutputDelays()[1], 25) << "read back at the next start";
}

TEST_F(MidiSetupTest, ThirtyTwoKilohertzUsesEntryZero)
{
    link->setOutputDelays(0, {7, 8, 0, 0, 0, 0, 0});
    // 32000 Hz is not in the table, so the page falls back to entry 0 and its value 7.
    link->setSampleRate(32000);
    auto& panel = open();
    EXPECT_EQ(panel.getSyncPanel().getRateIndex(), 0);
    EXPECT_EQ(panel.getSyncPanel().getRateLabel().getText(), "44100 Hz");
    EXPECT_EQ(panel.getSyncPanel().getSlider().getValue(), 7);
    EXPECT_EQ(link->outputDelayMs(), 7.0);
}

TEST_F(MidiSetupTest, OutputNoneClosesThePortDarkensTheLampAndSaves)
{
    auto& panel = open();
    // A click on the output box opens its menu.
    window->click(panel, 200, 140);
    // The menu's own window may or may not come up under Xvfb; what a choice does is checked below.
    pumpMessages(50);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(30);
    pumpMessages(30);

    // Deleted so its reappearance proves that choosing a port saves.
    settings::getSettingsFile().deleteFile();
    log->clear();
    // false selects the output side; item 1 is "NONE", since items number names from one.
    panel.portChosen(false, 1); // "NONE"
    EXPECT_FALSE(link->isOutputOpen());
    EXPECT_EQ(panel.getShownOutput(), 0);
    EXPECT_FALSE(panel.isOutputLampOn());
    EXPECT_TRUE(panel.isInputLampOn());
    EXPECT_EQ(link->getPortSettings()[1], "NONE");
    EXPECT_TRUE(settings::getSettingsFile().existsAsFile());
    EXPECT_EQ(log->count(LinkEvent::globalsRequested()), 1);

    // And back: the synthesizer's port again.
    panel.portChosen(false, panel.getOutputNames().indexOf(synth->getName()) + 1);
    EXPECT_TRUE(link->isOutputOpen());
    EXPECT_TRUE(panel.isOutputLampOn());
}

TEST_F(MidiSetupTest, PortMenusDoNotOpenWithFewerThanTwoEntries)
{
    auto& panel = open();
    // Empty lists leave only "NONE", so neither box may open a menu; dismissAllActiveMenus
    // returning false means none is open.
    panel.setPortNames({}, {});
    window->click(panel, 200, 90);
    {
        // Writes to stderr which component lies under the output box and whether the window's
        // content finds owner there.
        auto* at = panel.getComponentAt(200, 140);
        std::cerr << "AT "
                  << (at ? at->getName() + " " + at->getTitle() + " " + juce::String(typeid(*at).name())
                         : juce::String("null"))
                  << " on " << (window->content().getComponentAt(200, 140) == &owner) << std::endl;
    }
    window->click(panel, 200, 140);
    pumpMessages(50);
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ(panel.getOutputNames(), juce::StringArray("NONE"));
    // Clicks beside the boxes open nothing either.
    panel.setPortNames(link->getInputDevices(), link->getOutputDevices());
    // Both points lie outside the port boxes, right of box 1 and between the boxes.
    window->click(panel, 355, 90);
    window->click(panel, 200, 110);
    pumpMessages(50);
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F(MidiSetupTest, UncheckingThruHostToMidiOutStopsForwardingAtOnce)
{
    // The capture device records what the link sends out, so forwarded host notes can be seen.
    CaptureDevice capture("Vantle thru capture");
    capture.attachTo(*link);
    auto forwardNote = [&]
    {
        juce::MidiBuffer hostMidi;
        hostMidi.addEvent(juce::MidiMessage::noteOn(1, 60, juce::uint8(100)), 0);
        link->processHostMidi(hostMidi, 512, 48000.0);
    };
    forwardNote();
    ASSERT_TRUE(waitUntil([&] { return capture.count() > 0; }, 2000));

    auto& panel = open();
    ASSERT_TRUE(panel.getThruHostBox().isOn());
    // Unchecking clears the option and settings byte 4; after that, no note-on status 0x90 may
    // reach the capture.
    window->click(panel.getThruHostBox(), 8, 7);
    ASSERT_TRUE(pumpUntil([&] { return !link->isThruHostToMidiOut(); }, 2000));
    EXPECT_EQ(link->getSettingsByte(4), 0);
    capture.clear();
    forwardNote();
    pumpMessages(100);
    for (const auto& m : capture.all())
        EXPECT_NE(static_cast<const juce::uint8*>(m.getData())[0], 0x90);
}

TEST_F(MidiSetupTest, EachCheckBoxSetsItsOptionAndByte)
{
    auto& panel = open();
    struct Case
    {
        Check_But& box;
        int byte;
        std::function<bool()> option;
    };
    // Each case pairs a box with its settings byte and the link option it toggles.
    std::vector<Case> cases{
        {panel.getClockBox(), 7, [&] { return link->isClockOn(); }},
        {panel.getProgramChangeBox(), 11, [&] { return link->isProgramChangeWithAutomation(); }},
        {panel.getThruMidiInBox(), 10, [&] { return link->isThruMidiInToHost(); }}};
    for (auto& c : cases)
    {
        const bool before = c.option();
        window->click(c.box, 8, 7);
        ASSERT_TRUE(pumpUntil([&] { return c.option() != before; }, 2000)) << c.byte;
        // The byte follows the new state: 1 once the option turns on, 0 once it turns off.
        EXPECT_EQ(link->getSettingsByte(c.byte), before ? 0 : 1) << c.byte;
        EXPECT_EQ(c.box.isOn(), !before);
    }
}

TEST_F(MidiSetupTest, SysexLabelMenuSetsTheBufferChoice)
{
    auto& panel = open();
    EXPECT_EQ(panel.getSysexLabel().getText(), "256");
    window->click(panel.getSysexLabel(), 20, 8);
    // The menu's own window may or may not come up under Xvfb; what a choice does is checked below.
    pumpMessages(50);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages(30);
    // Menu id 2 selects buffer choice 1, id 0 is a dismissed menu and changes nothing, and id 1
    // restores "256".
    panel.sysexChosen(2);
    EXPECT_EQ(link->getSysexBufferChoice(), 1);
    EXPECT_EQ(panel.getSysexLabel().getText(), "SySex Size");
    panel.sysexChosen(0); // dismissed
    EXPECT_EQ(link->getSysexBufferChoice(), 1);
    panel.sysexChosen(1);
    EXPECT_EQ(panel.getSysexLabel().getText(), "256");
}

TEST_F(MidiSetupTest, GlobalsButtonOpensAndClosesTheGlobalSettingsPanel)
{
    auto& panel = open();
    log->clear();
    window->click(panel.getGlobalsButton(), 30, 9);
    ASSERT_TRUE(pumpUntil([&] { return panel.getGlobalsPanel() != nullptr; }, 2000));
    // The globals panel opens at 38,285 with size 750x350 and hides the info label; opening it
    // requests the globals once.
    EXPECT_EQ(required(panel.getGlobalsPanel(), "global settings panel").getBounds(),
              juce::Rectangle<int>(38, 285, 750, 350));
    EXPECT_FALSE(panel.getInfoLabel().isVisible());
    EXPECT_EQ(log->count(LinkEvent::globalsRequested()), 1);
    // The synthesizer answers; the panel shows its values.
    ASSERT_TRUE(pumpUntil([&] { return link->isGlobalsReceived(); }, 2000));

    window->click(panel.getGlobalsButton(), 30, 9);
    EXPECT_EQ(panel.getGlobalsPanel(), nullptr);
    EXPECT_TRUE(panel.getInfoLabel().isVisible());

    // The close box closes it a moment later.
    window->click(panel.getGlobalsButton(), 30, 9);
    ASSERT_NE(panel.getGlobalsPanel(), nullptr);
    auto* globals = panel.getGlobalsPanel();
    // The close box removes the panel only after the click returns, so it is still present right
    // after the click.
    window->click(*globals, globals->getWidth() - 20, 15);
    EXPECT_NE(panel.getGlobalsPanel(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return panel.getGlobalsPanel() == nullptr; }, 2000));
    EXPECT_TRUE(panel.getInfoLabel().isVisible());
}

TEST_F(MidiSetupTest, OkSavesAndClosesUnlessATransferRuns)
{
    auto& panel = open();
    settings::getPortsFile().deleteFile();
    // While a transfer runs, OK neither closes the page nor writes the ports file; once idle it
    // saves and closes at once.
    link->setTransferState(TransferMode::receiveBank, true, true);
    window->click(panel.getOkButton(), 30, 9);
    pumpMessages(30);
    EXPECT_TRUE(host->isSetupShown());
    EXPECT_FALSE(settings::getPortsFile().existsAsFile());

    link->setTransferState(TransferMode::idle, false, false);
    window->click(panel.getOkButton(), 30, 9);
    EXPECT_FALSE(host->isSetupShown());
    EXPECT_TRUE(settings::getPortsFile().existsAsFile());
    pumpMessages(30); // the panel is deleted once its click has returned
}

TEST_F(MidiSetupTest, ScanButtonOpensAndClosesTheScanPanel)
{
    auto& panel = open();
    window->click(panel.getScanButton(), 30, 9);
    // The scan panel opens at the host's fixed position, starts scanning, and is recorded in the
    // session.
    ASSERT_TRUE(host->isScanShown());
    EXPECT_TRUE(session.isScanPanelOpen());
    EXPECT_TRUE(required(host->getScanPanel(), "scan panel").isScanning());
    EXPECT_EQ(required(host->getScanPanel(), "scan panel").getPosition(),
              juce::Point<int>(MidiSetupHost::scanPanelX, MidiSetupHost::scanPanelY));
    window->click(panel.getScanButton(), 30, 9);
    EXPECT_FALSE(host->isScanShown());
    EXPECT_FALSE(session.isScanPanelOpen());
}

TEST_F(MidiSetupTest, APortThatCannotOpenLeavesItsLampDark)
{
    auto& panel = open();
    // No input port has index 999, so the port stays closed, its lamp stays dark and painting
    // still succeeds.
    host->executeCommand(MIDI_Setup::inputPortCommand, 999);
    EXPECT_FALSE(link->isInputOpen());
    EXPECT_FALSE(panel.isInputLampOn());
    EXPECT_TRUE(panel.createComponentSnapshot(panel.getLocalBounds()).isValid());
}

TEST_F(MidiSetupTest, OddAndLongDeviceNamesFitTheMenusThePaintAndThePortFile)
{
    // The names mix markup, quotes and path characters with hundreds of characters, and one
    // includes non-ASCII UTF-8 text.
    const juce::String oddName = "Vantle <odd> \"name\" |*?:/\\ " + juce::String::repeatedString("long ", 60);
    const juce::String wideName =
        juce::String::fromUTF8("Vantle Ger\xc3\xa4t \xe2\x99\xab ") + juce::String::repeatedString("x", 300);
    CaptureDevice odd(oddName);
    CaptureDevice wide(wideName);
    auto& panel = open();
    EXPECT_TRUE(panel.getOutputNames().contains(oddName));
    EXPECT_TRUE(panel.getOutputNames().contains(wideName));
    panel.portChosen(false, panel.getOutputNames().indexOf(wideName) + 1);
    EXPECT_TRUE(panel.isOutputLampOn());
    EXPECT_TRUE(panel.createComponentSnapshot(panel.getLocalBounds()).isValid());
    panel.portChosen(false, panel.getOutputNames().indexOf(oddName) + 1);
    EXPECT_TRUE(panel.isOutputLampOn());
    // Hiding the setup saves the ports file, and the next state reopens the output by its odd
    // name.
    host->setSetupShown(false);
    EXPECT_TRUE(settings::getPortsFile().existsAsFile());
    host.reset();
    link.reset();
    pumpMessages(20);

    MidiCntrState next;
    EXPECT_EQ(next.getPortSettings()[1], oddName);
    EXPECT_TRUE(next.isOutputOpen());
    EXPECT_EQ(next.getOutputDevices()[next.getOutputIndex()], oddName);
}
} // namespace
} // namespace vantle::test
