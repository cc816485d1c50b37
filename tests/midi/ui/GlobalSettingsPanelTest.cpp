/*
 * Checks the global-settings panel in two layers. The first layer tests pure static helpers:
 * display texts per setting index, choice menus and the knob-frame mapping. The second builds a
 * live Global_Container over a LinkGlobalSettings adapter on a link connected to the simulated
 * synthesizer. Those tests drive drags, wheel steps, clicks and menu choices through a TestWindow.
 * They then check the link's stored value, the control's text and, for some edits, what the
 * synthesizer received. The fixture builds link, adapter, panel and window in that order and tears
 * them down in reverse.
 */
#include "midi/ui/LinkGlobalSettings.h"
#include "midi/ui/MidiUiHarness.h"
#include "support/MenuChoice.h"
#include "widgets/controls/Global_Container.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vantle::test
{
namespace
{
// ---- value texts

struct TextCase
{
    // index is the global setting number, value the raw stored value, and text the display
    // expected for that pair.
    int index, value;
    const char* text;
};

// gtest finds this overload by argument lookup, so a failing parameter is named by its setting and
// value instead of a raw byte dump.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << "setting " << c.index << " value " << c.value;
}

class GlobalValueText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(GlobalValueText, ShowsTheSettingsText)
{
    const auto c = GetParam();
    // The streamed pair repeats the case in the failure message next to the mismatching texts.
    EXPECT_EQ(GlobalSettings::valueText(c.index, c.value), juce::String(c.text)) << c.index << " " << c.value;
}

// Setting 0 shows value minus 12 (12 gives "0", 0 gives "-12"), and setting 1 shows value minus
// 50. Setting 2 names 0 to 16 but shows 17 as a plain number. Setting 25 numbers its scales from
// one (value 16 is "17. ..."), gives empty text for 17 and 19, and shows 20 as a number. Negative
// and large values also fall back to numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlobalValueText,
    ::testing::Values(TextCase{0, 12, "0"}, TextCase{0, 0, "-12"}, TextCase{0, 24, "12"},
                      TextCase{1, 50, "0"}, TextCase{1, 0, "-50"}, TextCase{2, 0, "ALL CHANNELS"},
                      TextCase{2, 10, "CHANNEL 10"}, TextCase{2, 16, "CHANNEL 16"}, TextCase{2, 17, "17"},
                      TextCase{3, 1, "Intr with send"}, TextCase{4, 0, "MIDI port"}, TextCase{4, 2, "2"},
                      TextCase{5, 0, "NRPN"}, TextCase{6, 1, "NRPN only"}, TextCase{9, 2, "USB"},
                      TextCase{10, 3, "MIDI/USB"}, TextCase{13, 1, "Pass Thru"},
                      TextCase{14, 1, "Normally Closed"}, TextCase{15, 1, "Arp Hold On/Off"},
                      TextCase{16, 5, "LP Filter Half"}, TextCase{16, 0, "Breath CC#2"}, TextCase{17, 0, "0"},
                      TextCase{17, 3, "3"}, TextCase{19, 3, "Curve 4"}, TextCase{20, 0, "Curve 1"},
                      TextCase{21, 1, "1"}, TextCase{25, 0, "1. 12-Tone Equal Temp"},
                      TextCase{25, 16, "17. Arabic 12-Tone"},
                      TextCase{25, 8, "9. Just Inton in A with 7-limit Tritone at D#"}, TextCase{25, 17, ""},
                      TextCase{25, 19, ""}, TextCase{25, 20, "20"}, TextCase{5, 9, "9"},
                      TextCase{6, -3, "-3"}, TextCase{12, 100, "100"}));

TEST(GlobalChoiceMenu, MidiChannelOffersAllChannelsAndSeventeenEntries)
{
    // Each menu item id is value plus one, so the 17 entries cover values 0 to 16, and "CHANNEL
    // 10" (value 10) sits at position 10 with id 11.
    const auto items = menuItems(GlbCont::buildChoiceMenu(2, 16));
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front(), std::make_pair(1, juce::String("ALL CHANNELS")));
    EXPECT_EQ(items[10], std::make_pair(11, juce::String("CHANNEL 10")));
}

TEST(GlobalChoiceMenu, ClockCableEndsWithTwoAndPedalTwoOffersNumbers)
{
    // With a maximum of 2 the cable menu holds values 0, 1 and 2; the last entry is the plain
    // number "2" under id 3.
    const auto cable = menuItems(GlbCont::buildChoiceMenu(4, 2));
    ASSERT_EQ(cable.size(), 3u);
    EXPECT_EQ(cable.back(), std::make_pair(3, juce::String("2")));

    // Setting 17 lists plain numbers 0 to 5 under ids 1 to 6, while setting 16 with the same
    // maximum starts with a named entry.
    const auto pedal2 = menuItems(GlbCont::buildChoiceMenu(17, 5));
    ASSERT_EQ(pedal2.size(), 6u);
    for (int v = 0; v <= 5; ++v)
        EXPECT_EQ(pedal2[size_t(v)], std::make_pair(v + 1, juce::String(v)));
    EXPECT_EQ(menuItems(GlbCont::buildChoiceMenu(16, 5))[0].second, "Breath CC#2");
}

TEST(GlobalChoiceMenu, TuningScalesLeaveOutTheReservedValues)
{
    // The maximum is 19, yet only 17 items appear: values 17 to 19, whose texts are empty or
    // reserved, are left out, so the last item is value 16 with id 17.
    const auto items = menuItems(GlbCont::buildChoiceMenu(25, 19));
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.back(), std::make_pair(17, juce::String("17. Arabic 12-Tone")));
}

TEST(GlobalKnob, FramesRunFromZeroToTheStripsLastFrame)
{
    // The mapping is proportional onto frames 0 to 54: 12 of 24 and 50 of 100 both give the middle
    // frame 27, and the full value gives 54.
    EXPECT_EQ(GlbCont::knobFrameFor(0, 24), 0);
    EXPECT_EQ(GlbCont::knobFrameFor(24, 24), 54);
    EXPECT_EQ(GlbCont::knobFrameFor(100, 100), 54);
    EXPECT_EQ(GlbCont::knobFrameFor(12, 24), 27);
    EXPECT_EQ(GlbCont::knobFrameFor(50, 100), 27);
    // Out of range: stays on the strip.
    EXPECT_EQ(GlbCont::knobFrameFor(127, 24), 54);
    // A negative value clamps to frame 0, and a maximum of zero also yields frame 0.
    EXPECT_EQ(GlbCont::knobFrameFor(-56, 100), 0);
    EXPECT_EQ(GlbCont::knobFrameFor(5, 0), 0);
}

// ---- the panel with a link connected to the simulated synthesizer

class GlobalPanelTest : public ConnectedLinkTest
{
protected:
    // The base class connects the link and the simulated synthesizer first. The adapter then wraps
    // that link, and the panel reads through the adapter. The 750x350 panel fits inside an 800x400
    // window, so clicks near its right edge still land on it.
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        settings = std::make_unique<LinkGlobalSettings>(*link);
        panel = std::make_unique<Global_Container>(*settings);
        panel->setBounds(0, 0, 750, 350);
        window = std::make_unique<TestWindow>(800, 400);
        window->add(*panel);
    }
    // The window goes first so the panel is detached before deletion, and the adapter outlives the
    // panel that refers to it.
    void TearDown() override
    {
        window.reset();
        panel.reset();
        settings.reset();
        ConnectedLinkTest::TearDown();
    }

    // The panel's access to the link's global block, as the MIDI setup page connects it.
    std::unique_ptr<LinkGlobalSettings> settings;
    std::unique_ptr<Global_Container> panel;
    std::unique_ptr<TestWindow> window;
};

TEST_F(GlobalPanelTest, ControlsSitWhereTheTableSaysAndHiddenOnesKeepTheirBytes)
{
    // Spot checks of the layout: the first knob, the tuning menu (control 25) and control 18.
    EXPECT_EQ(panel->getControl(0).getBounds(), juce::Rectangle<int>(44, 50, 64, 65));
    EXPECT_EQ(panel->getControl(25).getBounds(), juce::Rectangle<int>(140, 298, 200, 30));
    EXPECT_EQ(panel->getControl(18).getBounds(), juce::Rectangle<int>(410, 196, 40, 24));
    // Controls 11, 21 and 24 are neither visible nor parented, yet a dump of 26 ones still stores
    // their bytes in the link.
    for (int hidden : {11, 21, 24})
    {
        EXPECT_FALSE(panel->getControl(hidden).isVisible()) << hidden;
        EXPECT_EQ(panel->getControl(hidden).getParentComponent(), nullptr) << hidden;
    }
    // The length passed is 26 values plus the same 5 extra bytes seen with the 2- and 5-value
    // dumps below.
    link->dispatchSysex(static_cast<const juce::uint8*>(globalDump(std::vector<int>(26, 1)).getData()), 31);
    EXPECT_EQ(link->getGlobal(11), 1);
    EXPECT_EQ(link->getGlobal(21), 1);
    EXPECT_EQ(link->getGlobal(24), 1);
}

TEST_F(GlobalPanelTest, CoarseAtTwelveShowsZeroAndThirtyPixelsUpGiveFourteen)
{
    // Coarse shows value minus 12, so 12 reads "0". A 30-pixel upward drag (40 to 10, through 25)
    // adds two steps, giving 14 shown as "2", and the synthesizer must receive it within two
    // seconds.
    link->setGlobalSetting(0, 12);
    auto& coarse = panel->getControl(0);
    EXPECT_EQ(coarse.getValueText(), "0");
    window->mouseDown(coarse, 30, 40);
    window->mouseMoveTo(coarse, 30, 25);
    window->mouseMoveTo(coarse, 30, 10);
    window->mouseUp(coarse, 30, 10);
    EXPECT_EQ(link->getGlobal(0), 14);
    EXPECT_EQ(coarse.getValueText(), "2");
    ASSERT_TRUE(synth->waitFor([&] { return synth->getGlobal(0) == 14; }, 2000));
}

TEST_F(GlobalPanelTest, FineMovesOneStepPerTwoPixelsAndStopsAtTheRange)
{
    // Ten pixels up adds 5 (50 to 55), one step per two pixels. The further drag to -400 would add
    // 220 more but stops at 100. A wheel delta of -0.2 then moves one step down to 99.
    link->setGlobalSetting(1, 50);
    auto& fine = panel->getControl(1);
    window->mouseDown(fine, 30, 40);
    window->mouseMoveTo(fine, 30, 30); // 10 pixels up
    EXPECT_EQ(link->getGlobal(1), 55);
    window->mouseMoveTo(fine, 30, -400);
    EXPECT_EQ(link->getGlobal(1), 100);
    window->mouseUp(fine, 30, -400);
    window->wheel(fine, 30, 30, -0.2f);
    EXPECT_EQ(link->getGlobal(1), 99);
}

TEST_F(GlobalPanelTest, MidiChannelTenFromTheMenuSendsNrpn1026)
{
    auto& channel = panel->getControl(2);
    // Cleared so only the controllers sent by this edit are compared.
    synth->clearReceived();
    // A click on the strip opens the menu, and the entry "CHANNEL 10" is chosen in it.
    channel.menuChooser = chooseItem("CHANNEL 10");
    window->click(channel, 50, 8);
    EXPECT_EQ(link->getGlobal(2), 10);
    EXPECT_EQ(channel.getValueText(), "CHANNEL 10");
    ASSERT_TRUE(synth->waitFor([&] { return synth->getGlobal(2) == 10; }, 2000));
    const auto cc = controllersReceived(*synth);
    // CC 99 = 8 and CC 98 = 2 select NRPN 8*128+2 = 1026, then CC 6 = 0 and CC 38 = 10 carry the
    // value 10, all as control changes on channel 1.
    const std::vector<std::vector<int>> expected{{0xB0, 99, 8}, {0xB0, 98, 2}, {0xB0, 6, 0}, {0xB0, 38, 10}};
    EXPECT_EQ(cc, expected);
}

TEST_F(GlobalPanelTest, SwitchFlipsOnPressAndADismissedMenuChangesNothing)
{
    // Control 7 is a switch: each click toggles it between 0 and 1 without a menu.
    auto& controllers = panel->getControl(7);
    EXPECT_EQ(controllers.getValue(), 0);
    window->click(controllers, 10, 8);
    EXPECT_EQ(link->getGlobal(7), 1);
    window->click(controllers, 10, 8);
    EXPECT_EQ(link->getGlobal(7), 0);

    auto& send = panel->getControl(5);
    link->setGlobalSetting(5, 1);
    int menusShown = 0;
    // Returning 0 acts like a dismissed menu; the counter proves the menu was still offered, and
    // setting 5 keeps its value 1.
    send.menuChooser = [&menusShown](const juce::PopupMenu&) { return ++menusShown, 0; };
    window->click(send, 50, 8);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(link->getGlobal(5), 1);
}

TEST_F(GlobalPanelTest, ValuesOutsideTheRangeShowAsTheSettingSaysAndEditsStayInside)
{
    // Five values in a 10-byte dump. Coarse at 127 shows 127-12 = "115", channel 40 is past the
    // named range and shows "40", and setting 4 at 9 shows "9".
    link->dispatchSysex(static_cast<const juce::uint8*>(globalDump({127, 127, 40, 3, 9}).getData()), 10);
    EXPECT_EQ(panel->getControl(0).getValueText(), "115");
    EXPECT_EQ(panel->getControl(2).getValueText(), "40");
    EXPECT_EQ(panel->getControl(4).getValueText(), "9");
    // Painting reads the bytes as they are, and never past the block.
    const auto image = panel->createComponentSnapshot(panel->getLocalBounds());
    EXPECT_TRUE(image.isValid());
    // An edit from an out-of-range value comes back into the range.
    window->wheel(panel->getControl(4), 50, 8, 0.2f);
    EXPECT_EQ(link->getGlobal(4), 2);
    // Fine then shows -56-50 = "-106", and a wheel step up brings it to 0, the bottom of its
    // range.
    link->setGlobalSetting(1, 200); // read as a signed byte: -56
    EXPECT_EQ(panel->getControl(1).getValue(), -56);
    EXPECT_EQ(panel->getControl(1).getValueText(), "-106");
    window->wheel(panel->getControl(1), 30, 30, 0.2f);
    EXPECT_EQ(link->getGlobal(1), 0);
}

TEST_F(GlobalPanelTest, ShortAndLongDumpsFillWhatTheyCarry)
{
    // A two-value dump fills controls 0 and 1 and leaves control 2 at 0.
    link->dispatchSysex(static_cast<const juce::uint8*>(globalDump({5, 6}).getData()), 7);
    EXPECT_EQ(panel->getControl(0).getValue(), 5);
    EXPECT_EQ(panel->getControl(1).getValue(), 6);
    EXPECT_EQ(panel->getControl(2).getValue(), 0);
    // Values past the block are ignored: control 25 still takes its 1, and painting still
    // succeeds.
    std::vector<int> longDump(300, 1);
    const auto dump = globalDump(longDump);
    link->dispatchSysex(static_cast<const juce::uint8*>(dump.getData()), static_cast<int>(dump.getSize()));
    EXPECT_EQ(panel->getControl(25).getValue(), 1);
    EXPECT_TRUE(panel->createComponentSnapshot(panel->getLocalBounds()).isValid());
}

struct ListenerLog : Global_Listener
{
    std::vector<std::pair<int, int>> events;
    // Records every code and value the panel reports.
    void globalPanelEvent(int code, int value) override { events.emplace_back(code, value); }
};

TEST_F(GlobalPanelTest, CloseBoxClickTellsTheListenersAndOtherClicksDoNot)
{
    // log2 is added twice but receives one event, so a duplicate add does not double the calls.
    ListenerLog log1, log2;
    panel->addListener(&log1);
    panel->addListener(&log2);
    panel->addListener(&log2);
    // Clicks at width-40 and x=300 miss the close box; only width-20 at y=15 hits it and reports
    // closeCode with value 0.
    window->click(*panel, panel->getWidth() - 40, 15);
    window->click(*panel, 300, 15);
    EXPECT_TRUE(log1.events.empty());
    window->click(*panel, panel->getWidth() - 20, 15);
    EXPECT_EQ(log1.events, (std::vector<std::pair<int, int>>{{Global_Container::closeCode, 0}}));
    EXPECT_EQ(log2.events.size(), 1u);
    panel->removeListener(&log1);
    panel->removeListener(&log2);
}

TEST_F(GlobalPanelTest, BackgroundIsRenderedOncePerSize)
{
    // A plain repaint must reuse the same cached image, while a new size must produce a new one.
    const auto first = panel->getCachedBackground();
    ASSERT_TRUE(first.isValid());
    panel->repaint();
    pumpMessages(30);
    EXPECT_TRUE(panel->getCachedBackground() == first);
    panel->setSize(700, 300);
    EXPECT_FALSE(panel->getCachedBackground() == first);
}
} // namespace
} // namespace vantle::test
