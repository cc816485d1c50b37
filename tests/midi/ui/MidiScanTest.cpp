/*
 * Tests MIDI_scan, which asks the link for the synthesizer's global settings in timed rounds. When
 * a reply arrives with suitable settings, the scan asks to be closed. When the settings are wrong,
 * it shows warnings about globals 5, 6 and 7 and grows to fit them. When no reply arrives, it ends
 * as not connected after maxRounds and shows a help link. The static tests check the warning rules
 * and that the timing constants add up to about five seconds. In the fixture, every reading
 * recorded by the ChangeRecorder is treated as the scan's request to close.
 */
#include "midi/ui/MIDI_scan.h"
#include "midi/ui/MidiUiHarness.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
struct WarningCase
{
    // Raw values of globals 7, 5 and 6, in the argument order of warningsFor; expected lists the
    // warnings in the order they must appear.
    int controllers, send, receive;
    std::vector<const char*> expected;
};

TEST(MidiScanWarnings, FollowTheMeaningsOfTheGlobalSettings)
{
    const char* ctl = "- MIDI Controller Send/Receive = ON";
    const char* snd = "- Parameter send = NRPN";
    const char* rcv = "- Parameter Receive = ALL";
    // The controllers warning appears for any value but 1, the send warning for any non-zero
    // value, and the receive warning for 2, 3 and 127 but not 0 or 1. The three always appear in
    // the same order.
    const std::vector<WarningCase> cases{
        {1, 0, 0, {}},
        {1, 0, 1, {}},
        {0, 0, 0, {ctl}},
        {1, 1, 0, {snd}},
        {1, 2, 1, {snd}},
        {1, 0, 2, {rcv}},
        {1, 0, 3, {rcv}},
        {0, 2, 3, {ctl, snd, rcv}},
        {127, 127, 127, {ctl, snd, rcv}},
    };
    for (const auto& c : cases)
    {
        juce::StringArray expected;
        for (const auto* e : c.expected)
            expected.add(e);
        EXPECT_EQ(MIDI_scan::warningsFor(c.controllers, c.send, c.receive), expected)
            << c.controllers << " " << c.send << " " << c.receive;
    }
}

TEST(MidiScanTiming, ReportsAMissingSynthesizerWithinAboutFiveSeconds)
{
    // Steps until "not connected": the first round has one request fewer (it is sent at the start).
    const int steps = MIDI_scan::maxRounds * (MIDI_scan::requestsPerRound + 1);
    const int ms = steps * MIDI_scan::tickMs;
    EXPECT_GE(ms, 4000);
    EXPECT_LE(ms, 5500);
}

class MidiScanTest : public ConnectedLinkTest
{
protected:
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        window = std::make_unique<TestWindow>(700, 300);
        scan = std::make_unique<MIDI_scan>(*link);
        window->add(*scan);
        // The recorder's reading is always true; only the number of readings matters.
        closes = std::make_unique<ChangeRecorder<bool>>(*scan, [] { return true; });
    }
    void TearDown() override
    {
        closes.reset();
        scan.reset();
        window.reset();
        ConnectedLinkTest::TearDown();
    }
    // Globals are set on the simulated synthesizer as send 5, receive 6 and controllers 7, an
    // argument order that differs from warningsFor.
    void setGlobals(int send, int receive, int controllers)
    {
        synth->setGlobal(5, send);
        synth->setGlobal(6, receive);
        synth->setGlobal(7, controllers);
    }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<MIDI_scan> scan;
    std::unique_ptr<ChangeRecorder<bool>> closes;
};

TEST_F(MidiScanTest, FindsAWellSetSynthesizerQuicklyAndAsksToBeClosed)
{
    // Send 0, receive 1 and controllers 1 raise no warning, so the scan closes itself in under two
    // seconds and stops its timer.
    setGlobals(0, 1, 1);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    scan->startScan();
    EXPECT_TRUE(scan->isScanning());
    ASSERT_TRUE(pumpUntil([&] { return !closes->readings.empty(); }, 2500));
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
    EXPECT_TRUE(scan->getWarnings().isEmpty());
    EXPECT_FALSE(scan->isTimerRunning());
}

TEST_F(MidiScanTest, StillFindsTheSynthesizerWhenEarlyRepliesAreLost)
{
    setGlobals(0, 0, 1);
    // With three replies lost the scan still finishes within two seconds, so it keeps resending
    // within its rounds.
    synth->dropNextReplies(3);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    scan->startScan();
    ASSERT_TRUE(pumpUntil([&] { return !closes->readings.empty(); }, 3000));
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - start, 2000.0);
}

TEST_F(MidiScanTest, WarnsAboutWrongGlobalsAndGrowsForThem)
{
    // Send 1, receive 2 and controllers 0 trigger all three warnings; the height becomes 50 plus
    // 20 per warning, 110.
    setGlobals(1, 2, 0);
    scan->startScan();
    ASSERT_TRUE(pumpUntil([&] { return !scan->getWarnings().isEmpty(); }, 2500));
    EXPECT_EQ(scan->getWarnings(), juce::StringArray(MIDI_scan::controllerWarning, MIDI_scan::sendWarning,
                                                     MIDI_scan::receiveWarning));
    EXPECT_EQ(scan->getHeight(), 50 + 20 * 3);
    EXPECT_FALSE(scan->isScanning());
    EXPECT_FALSE(scan->isNotConnected());
    EXPECT_FALSE(scan->getHostSettingsLink().isVisible());
    pumpMessages(50);
    // Warnings are shown without a close request until the user clicks the panel.
    EXPECT_TRUE(closes->readings.empty()) << "the warnings stay until the user clicks";

    window->click(*scan, 40, 40);
    ASSERT_TRUE(pumpUntil([&] { return !closes->readings.empty(); }, 1000));
}

TEST_F(MidiScanTest, WithoutASynthesizerEndsInNotConnectedWithTheHelpLink)
{
    // Every reply is dropped, so the scan must run all its rounds and end between 4 and 6 seconds
    // later.
    synth->dropNextReplies(1000);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    scan->startScan();
    ASSERT_TRUE(pumpUntil([&] { return scan->isNotConnected(); }, 8000));
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_GT(elapsed, 4000.0);
    EXPECT_LT(elapsed, 6000.0);
    EXPECT_FALSE(scan->isScanning());
    EXPECT_FALSE(scan->isTimerRunning());
    EXPECT_EQ(scan->getHeight(), MIDI_scan::notConnectedHeight);
    EXPECT_EQ(scan->getRoundsDone(), MIDI_scan::maxRounds);

    auto& help = scan->getHostSettingsLink();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.getButtonText(), "Host settings");
    EXPECT_EQ(help.getBounds(), juce::Rectangle<int>(350, 10, 150, 24));
    // The help link points at a local page that must mention "MIDI In Port" and contain no web
    // address.
    const auto page = help.getURL().getLocalFile();
    ASSERT_TRUE(page.existsAsFile());
    const auto text = page.loadFileAsString();
    EXPECT_TRUE(text.contains("MIDI In Port"));
    EXPECT_FALSE(text.containsIgnoreCase("http")) << "the page names no site";
    EXPECT_TRUE(closes->readings.empty());
}

TEST_F(MidiScanTest, AClickWhileScanningStopsTheScan)
{
    synth->dropNextReplies(1000);
    scan->startScan();
    // A click during scanning stops the timer at once and then requests closing.
    window->click(*scan, 100, 10);
    EXPECT_FALSE(scan->isTimerRunning());
    ASSERT_TRUE(pumpUntil([&] { return !closes->readings.empty(); }, 1000));
}

TEST_F(MidiScanTest, EveryStateDraws)
{
    scan->startScan();
    EXPECT_TRUE(scan->createComponentSnapshot(scan->getLocalBounds()).isValid());
    // Globals set after the scan starts still reach it, since the replies come later; the
    // snapshots cover the scanning and warning states.
    setGlobals(2, 3, 0);
    ASSERT_TRUE(pumpUntil([&] { return !scan->getWarnings().isEmpty(); }, 2500));
    EXPECT_TRUE(scan->createComponentSnapshot(scan->getLocalBounds()).isValid());
}
} // namespace
} // namespace vantle::test
