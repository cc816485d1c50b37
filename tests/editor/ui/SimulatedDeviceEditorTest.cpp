// The real editor with "Simulated Prophet 12" chosen in its MIDI setup, as a user without the instrument
// would try it.
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/ProcessorEditorTest.h"
#include "midi/sim/SimulatedDevice.h"
#include "midi/sim/SimulatedProphet12.h"
#include "midi/ui/MIDI_Setup.h"
#include "plugin/PluginEditor.h"
#include "plugin/PluginProcessor.h"
#include "widgets/controls/Global_Container.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;
using vantle::sim::SimulatedDevice;
using Synth = vantle::sim::SimulatedProphet12;

constexpr int generous = 30000; // ms; a limit for slow machines, not an expected duration

// Each test starts with a processor and its editor whose MIDI setup has chosen the simulated
// synthesizer for both ports; `synth` is the device that is running once setup closes.
class SimulatedDeviceEditorTest : public ProcessorEditorTest
{
protected:
    void SetUp() override
    {
        // Calls LinkTest::SetUp directly, since ProcessorEditorTest adds no SetUp of its own.
        LinkTest::SetUp();
        open();
        chooseTheSimulatedSynthesizer();
    }
    void TearDown() override
    {
        close();
        // Puts the cable speed back, because BankReceiveFillsTheBankView raises it a hundredfold
        // and the setting would otherwise carry into later tests.
        SimulatedDevice::setBytesPerSecondForTests(Synth::cableBytesPerSecond);
        LinkTest::TearDown();
    }

    // Opens without a pre-editor hook and lets messages settle for 30 ms.
    void open() { openProcessorAndEditor({}, 30); }
    void close()
    {
        // Ends any transfer a test left running before the editor and processor are destroyed;
        // close() may run with no processor, as when open() was never reached.
        if (processor != nullptr)
            processor->getLink().endTransfer();
        closeEditorAndProcessor();
    }

    // Opens MIDI setup, picks the last entry of both port menus and closes it with the MIDI command.
    void chooseTheSimulatedSynthesizer()
    {
        main().command(MidiSetupHost::midiCommandId);
        auto* setup = main().getMidiSetup().getSetupPanel();
        ASSERT_NE(setup, nullptr);
        // The simulated synthesizer must be the last name in both lists; the index passed below is
        // the list's size, the same numbering in which OutOnlyLeavesAReceiveUnanswered passes 1
        // for NONE.
        const auto inputs = setup->getInputNames(), outputs = setup->getOutputNames();
        ASSERT_EQ(inputs[inputs.size() - 1], "Simulated Prophet 12");
        ASSERT_EQ(outputs[outputs.size() - 1], "Simulated Prophet 12");
        setup->portChosen(true, inputs.size());
        setup->portChosen(false, outputs.size());
        // Both lamps light as soon as a port is chosen, before setup closes.
        EXPECT_TRUE(setup->isInputLampOn());
        EXPECT_TRUE(setup->isOutputLampOn());
        // Setup is closed with the same command that opened it, after which the simulated device
        // is running and can be fetched.
        main().command(MidiSetupHost::midiCommandId);
        ASSERT_FALSE(main().getMidiSetup().isSetupShown());
        synth = SimulatedDevice::running();
        ASSERT_NE(synth, nullptr);
    }

    MidiCntrState& link() { return processor->getLink(); }

    std::shared_ptr<Synth> synth;
};

// Copies a simulated record into a MemoryBlock so that it compares directly with the blocks the
// link returns.
juce::MemoryBlock block(const Synth::Record& r)
{
    return juce::MemoryBlock(r.data(), r.size());
}
} // namespace

TEST_F(SimulatedDeviceEditorTest, TheChoiceIsKeptInThePortFileAndComesBackInANewInstance)
{
    const auto file = settings::readWholeFile(settings::getPortsFile()).toString();
    // Choosing the ports in SetUp already wrote both names to the ports file, input first.
    EXPECT_TRUE(file.startsWith("Simulated Prophet 12\x0fSimulated Prophet 12\x10")) << file;
    // The test's shared pointer is released before close, and only then is running() expected to
    // be null.
    synth.reset();
    close();
    EXPECT_EQ(SimulatedDevice::running(), nullptr);

    // The new instance reads the ports file and opens both ports without any setup step.
    open();
    EXPECT_TRUE(link().isInputOpen());
    EXPECT_TRUE(link().isOutputOpen());
    EXPECT_EQ(link().getPortSettings()[0], "Simulated Prophet 12");
    EXPECT_EQ(link().getPortSettings()[1], "Simulated Prophet 12");
}

TEST_F(SimulatedDeviceEditorTest, ReceiveShowsItsEditProgramOnThePanel)
{
    auto edit = synth->getEditBuffer();
    // Toggles between 99 and 98, so the byte always differs from the device's value (99 becomes
    // 98, anything else becomes 99).
    edit[8] = static_cast<juce::uint8>(edit[8] == 99 ? 98 : 99); // oscillator 1 level
    // Layer B's bytes start at 512, so this is offset 76 of the second layer, shown by control(1,
    // character, 76).
    edit[512 + 76] = 5;                                          // layer B Air
    synth->setEditBuffer(edit);
    main().command(TopBarCommands::receive);
    // Waits for the link's edit program first and for the panel second, since the controls can
    // only show what the link holds.
    ASSERT_TRUE(pumpUntil([&] { return link().getEditProgram() == block(edit); }, generous));
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            return control(0, Type::oscillators, 8)->getCurrentValue() == edit[8] &&
                   control(1, Type::character, 76)->getCurrentValue() == 5;
        },
        generous));
}

// At the cable's own speed: the write, the wait for the store and the read-back all fit the write check.
TEST_F(SimulatedDeviceEditorTest, WriteToAUserSlotIsVerifiedAndKeptAcrossANewInstance)
{
    main().command(TopBarCommands::write);
    auto* dialog = main().getCommands().getWriteDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->getBankButton(1).triggerClick();
    // Row 9 at y = 9 * 46 + 20 lies inside the tenth 46-pixel row; with bank button 1 (U2) chosen,
    // this is U2:10.
    window->click(dialog->getGrid(), 100, 9 * 46 + 20);
    dialog->setName("On The Road");
    window->click(dialog->getWriteButton(), 10, 9);
    // The status reads WRITING at once, and after the read-back it reads WRITTEN with VERIFIED.
    EXPECT_EQ(main().getKeyboard().getStatusText(), "WRITING U2:10...");
    ASSERT_TRUE(pumpUntil(
        [this] { return main().getKeyboard().getStatusText() == "WRITTEN U2:10 - VERIFIED"; }, generous));
    // Bank 1, program 9 on the device is U2:10; its 16 name bytes at offset 402 hold the name
    // padded with spaces.
    const auto slot = synth->getProgram(1, 9);
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(slot.data() + 402), 16), "On The Road     ");
    // The link's copy of the slot matches the device byte for byte.
    EXPECT_EQ(block(slot), link().getBankSlot(1, 9));

    synth.reset();
    close();
    ASSERT_EQ(SimulatedDevice::running(), nullptr);
    // After a full close and reopen, the remembered ports start a device again and the written
    // slot is still in it.
    open();
    synth = SimulatedDevice::running();
    ASSERT_NE(synth, nullptr) << "the new instance opens the remembered ports";
    EXPECT_EQ(synth->getProgram(1, 9), slot);
}

TEST_F(SimulatedDeviceEditorTest, BankReceiveFillsTheBankView)
{
    synth.reset();
    close();
    // The speed is set between close and open, so the device that the new instance starts runs at
    // a hundred times the cable rate; TearDown restores it.
    SimulatedDevice::setBytesPerSecondForTests(Synth::cableBytesPerSecond * 100.0);
    open();
    synth = SimulatedDevice::running();
    ASSERT_NE(synth, nullptr);
    // Fills all 99 programs of bank 2 with pattern records whose names the loop at the end checks.
    for (int p = 0; p < 99; ++p)
        synth->setProgram(2, p, Synth::patternRecord(2, p));

    main().command(TopBarCommands::banks);
    auto& view = main().getCommands().getBankView();
    view.getBankButton(2).triggerClick(); // the view shows User Bank 3 while it is received
    pumpMessages(20);
    // The transfer is started from the bank view's MIDI menu, and progress stays non-null until it
    // finishes.
    main().getCommands().menuChooser = [](const juce::PopupMenu&) { return 3; }; // User Bank 3
    window->click(view.getMidiButton(), 10, 9);
    ASSERT_NE(main().getTransfers().getProgress(), nullptr);
    ASSERT_TRUE(pumpUntil([this] { return main().getTransfers().getProgress() == nullptr; }, generous));
    auto& grid = view.getGrid();
    for (int p = 0; p < 99; ++p)
    {
        // rowOf must find a grid row for every received program, which shows the view lists the
        // whole bank.
        const int row = grid.rowOf(2, p);
        ASSERT_GE(row, 0) << p;
        ASSERT_EQ(link().getBankSlot(2, p), block(Synth::patternRecord(2, p))) << p;
        EXPECT_EQ(
            StsGrid::listName(link().getBankSlot(grid.getRow(row).bank, grid.getRow(row).program)).trimEnd(),
            "Sim B2 P" + juce::String(p));
    }
}

TEST_F(SimulatedDeviceEditorTest, ADraggedKnobChangesItsEditBuffer)
{
    auto* level1 = control(0, Type::oscillators, 8);
    const int before = level1->getCurrentValue();
    // Drags 30 pixels upward from (30, 30); the test only needs the value to change, in whichever
    // direction.
    window->mouseDown(*level1, 30, 30);
    window->mouseMoveTo(*level1, 30, 0);
    window->mouseUp(*level1, 30, 0);
    ASSERT_TRUE(pumpUntil([&] { return level1->getCurrentValue() != before; }, generous));
    // The device side is waited on separately, since the edit reaches it over the simulated cable
    // after the panel shows it.
    ASSERT_TRUE(
        synth->waitFor([&] { return synth->getEditBuffer()[8] == level1->getCurrentValue(); }, generous));
    // After the drag, the whole edit buffer on the device equals the link's edit program, not only
    // byte 8.
    EXPECT_EQ(block(synth->getEditBuffer()), link().getEditProgram());
}

TEST_F(SimulatedDeviceEditorTest, TheScanFindsItOnLine)
{
    main().getMidiSetup().setScanShown(true);
    auto* scan = main().getMidiSetup().getScanPanel();
    ASSERT_NE(scan, nullptr);
    // Nothing in the test closes the panel, so only the scan's own result can make isScanShown
    // false here.
    ASSERT_TRUE(pumpUntil([&] { return !main().getMidiSetup().isScanShown(); }, generous))
        << "a well-set synthesizer closes the scan";
}

TEST_F(SimulatedDeviceEditorTest, GlobalsShowsItsGlobalSettings)
{
    synth->setGlobal(3, 2);  // MIDI clock mode
    synth->setGlobal(25, 7); // tuning scale
    main().command(MidiSetupHost::midiCommandId);
    auto* setup = main().getMidiSetup().getSetupPanel();
    ASSERT_NE(setup, nullptr);
    // Opening the globals panel asks the device for its globals, which arrive asynchronously.
    setup->toggleGlobalsPanel();
    auto* globals = setup->getGlobalsPanel();
    ASSERT_NE(globals, nullptr);
    ASSERT_TRUE(pumpUntil(
        [&] { return globals->getControl(3).getValue() == 2 && globals->getControl(25).getValue() == 7; },
        generous));
    // An untouched global shows the simulated device's own value, 1.
    EXPECT_EQ(globals->getControl(7).getValue(), 1);
}

// Chosen for MIDI Out only: as with the MIDI In cable unplugged, the receive waits and offers RETRY.
TEST_F(SimulatedDeviceEditorTest, OutOnlyLeavesAReceiveUnanswered)
{
    main().command(MidiSetupHost::midiCommandId);
    auto* setup = main().getMidiSetup().getSetupPanel();
    ASSERT_NE(setup, nullptr);
    setup->portChosen(true, 1); // "NONE"
    main().command(MidiSetupHost::midiCommandId);
    // Input is now closed while output stays open, so requests leave but no reply can come back.
    ASSERT_FALSE(link().isInputOpen());
    ASSERT_TRUE(link().isOutputOpen());

    // A 300 ms reply timeout lets NO ANSWER appear quickly instead of after the default wait.
    link().setReplyTimeoutMs(300);
    main().getTransfers().start(TransferMode::receiveBank, 0);
    auto* progress = main().getTransfers().getProgress();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(pumpUntil([progress] { return progress->isRetryShown(); }, generous));
    EXPECT_EQ(progress->getText(), "NO ANSWER");
    // The request count shows the request left the editor and only the reply is missing.
    EXPECT_GE(synth->getProgramRequestCount(), 1) << "the request reached the synthesizer";
}
} // namespace vantle::test
