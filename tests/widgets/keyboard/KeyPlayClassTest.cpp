/*
 * Plays the key strip from synthesized computer-key presses and checks the notes, key commands,
 * status text and listener calls it produces. HeldKeysPlay lets the test decide which note keys
 * count as held. down and up keep that set in step with each delivered key event, so a release is
 * seen only once the set no longer holds the key. The fixture builds the strip in keyboard-panel
 * mode inside a 700 by 100 window and gives it focus, and make can rebuild it in another mode.
 */
#include "widgets/keyboard/KeyboardHarness.h"

#include "widgets/keyboard/KeyPlayClass.h"

#include <set>

using namespace vantle::test;

namespace
{
// The strip with the computer keys' held state under the test's control (the display's own key state
// knows nothing of synthesized key presses).
class HeldKeysPlay : public KeyPlayClass
{
public:
    using KeyPlayClass::KeyPlayClass;
    // Note-key indexes the test holds down; isNoteKeyDown answers from this set alone.
    std::set<int> held;

protected:
    bool isNoteKeyDown(int k) const override { return held.count(k) != 0; }
};

class RecordingPlayListener : public KeyPlayListener
{
public:
    std::vector<juce::String> calls;
    // Each call records the position it received, so tests can compare whole sequences across
    // listeners.
    void playPressed(int x, int y) override
    {
        calls.push_back("pressed " + juce::String(x) + "," + juce::String(y));
    }
    void playReleased(int x, int y) override
    {
        calls.push_back("released " + juce::String(x) + "," + juce::String(y));
    }
    void playDragged(int x, int y) override
    {
        calls.push_back("dragged " + juce::String(x) + "," + juce::String(y));
    }
};

class KeyPlayClassTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        window = std::make_unique<TestWindow>(700, 100);
        make(KeyPlayClass::keyboardPanelMode);
        // Clears whatever building and focusing the strip logged, so commands() sees only the
        // events from the test's own keys.
        log->clear();
    }
    void TearDown() override
    {
        play.reset();
        window.reset();
        KeyboardTest::TearDown();
    }
    void make(int mode)
    {
        play.reset();
        // The old strip goes first, so only one strip is in the window and focused.
        play = std::make_unique<HeldKeysPlay>(*actions, mode);
        // The strip's offset of (100, 4) shows up in the listener positions in the mouse test.
        play->setBounds(100, 4, 200, 20);
        window->add(*play);
        ASSERT_TRUE(window->focus(*play));
    }
    // A key press as the system delivers it to the focused component, held until up() unless told.
    bool down(int code)
    {
        // Non-note keys give a negative index and are not added to the held set.
        const int k = KeyPlayClass::noteKeyIndex(code);
        if (k >= 0)
            play->held.insert(k);
        return window->key(juce::KeyPress(code));
    }
    bool up(int code)
    {
        play->held.erase(KeyPlayClass::noteKeyIndex(code));
        // The key-up event tells the focused strip that the key state changed, and the strip then
        // checks the held set.
        return window->keyUpOrDown(false);
    }
    void tap(int code)
    {
        down(code);
        up(code);
    }
    // The key commands posted to the link's event queue.
    std::vector<int> commands()
    {
        std::vector<int> out;
        // Only key-command events count; notes and any other link events in the log are skipped.
        for (const auto& event : log->all())
            if (event.kind == LinkEvent::Kind::keyCommand)
                out.push_back(event.code);
        return out;
    }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<HeldKeysPlay> play;
};
} // namespace

TEST_F(KeyPlayClassTest, LettersPlayAnOctaveFromZ)
{
    // The keys run chromatically from z at 36: s is 37, x is 38, and so on up to m at 47. Each key
    // is tapped, so every note-on is followed by its note-off.
    const char keys[] = "zsxdcvgbhnjm";
    for (int k = 0; k < 12; ++k)
        tap(keys[k]);
    ASSERT_TRUE(waitForCount(24));
    const auto got = received();
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_EQ(got[static_cast<size_t>(2 * k)], noteOn(36 + k, 100)) << keys[k];
        EXPECT_EQ(got[static_cast<size_t>(2 * k + 1)], noteOff(36 + k)) << keys[k];
    }
}

TEST_F(KeyPlayClassTest, StatusNamesChannelNoteAndVelocityThenFades)
{
    down('Z');
    // Note 36 is shown as C3, along with the current channel and velocity.
    EXPECT_EQ(play->getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");
    // The channel change applies to the next note, so M (47) goes out on channel 16.
    link->setMidiChannel(16);
    down('M');
    EXPECT_EQ(play->getStatusText(), "Play Chn: 16 Key: B3 Vel: 100");
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received().back(), noteOn(47, 100, 16));
    const auto shown = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE(pumpUntil([this] { return play->getStatusText().isEmpty(); }, 3000));
    // The status clears no sooner than statusFadeMs after it was shown, with 50 ms of slack for
    // timing.
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - shown, KeyPlayClass::statusFadeMs - 50);
}

TEST_F(KeyPlayClassTest, OctaveKeysStopAtTheirLimits)
{
    // Seven octave steps from base 36 reach 36 + 7 * 12 = 120, shown as Octave 8. An eighth step
    // changes nothing.
    for (int i = 0; i < 7; ++i)
        tap('P');
    EXPECT_EQ(play->getBaseNote(), 120);
    EXPECT_EQ(play->getStatusText(), "Octave 8");
    tap('P');
    EXPECT_EQ(play->getBaseNote(), 120);
    // At base 120 only B, at 120 + 7 = 127, is a valid note. H, N, J and M would be 128..131 and
    // send nothing.
    tap('B');
    for (int code : {'H', 'N', 'J', 'M'})
        tap(code);
    ASSERT_TRUE(waitForCount(2));
    juce::Thread::sleep(30);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(127, 100), noteOff(127)}));
    EXPECT_FALSE(play->isNoteOn(127));

    // Twelve steps down are more than enough: the base stops at 0, shown as Octave -2.
    for (int i = 0; i < 12; ++i)
        tap('O');
    EXPECT_EQ(play->getBaseNote(), 0);
    EXPECT_EQ(play->getStatusText(), "Octave -2");
}

TEST_F(KeyPlayClassTest, VelocityStepsByFiveWithinItsLimits)
{
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
    {
        tap('I');
        seen.push_back(play->getVelocity());
    }
    EXPECT_EQ(seen, (std::vector<int>{105, 110, 115, 120, 125, 125}));
    EXPECT_EQ(play->getStatusText(), "Note Velocity: 125");
    // 25 steps of 5 take 125 down to 0.
    for (int i = 0; i < 25; ++i)
        tap('U');
    EXPECT_EQ(play->getVelocity(), 0);
    EXPECT_EQ(play->getStatusText(), "Note Velocity: 0");
    // Velocity 0 would turn the note-on into a note-off: the note plays at 1.
    down('Z');
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(received().back(), noteOn(36, 1));
}

TEST_F(KeyPlayClassTest, VelocityFromTheStartReachesZeroAfterTwentySteps)
{
    // From the starting 100, twenty steps of 5 reach 0.
    for (int i = 0; i < 20; ++i)
        tap('u');
    EXPECT_EQ(play->getVelocity(), 0);
}

TEST_F(KeyPlayClassTest, AutoRepeatDoesNotRetrigger)
{
    // Repeated presses of a held key, as auto-repeat sends them, start note 41 only once.
    for (int i = 0; i < 5; ++i)
        down('V');
    ASSERT_TRUE(waitForCount(1));
    juce::Thread::sleep(30);
    EXPECT_EQ(received().size(), 1u);
    up('V');
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(41, 100), noteOff(41)}));
}

TEST_F(KeyPlayClassTest, EachKeyStateChangeReleasesOneKeyAndTheRestFollow)
{
    down('Z');
    down('X');
    down('C');
    // All three keys now count as up at once, as if they were released together.
    play->held.clear();
    ASSERT_TRUE(waitForCount(3));
    clearReceived();
    // One key-state event releases only the lowest note, 36, and returns true because a note
    // ended.
    EXPECT_TRUE(play->keyStateChanged(false));
    juce::Thread::sleep(20);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOff(36)}));
    EXPECT_TRUE(play->isNoteOn(38));

    // Keys that came up together are all released without waiting for another key event.
    ASSERT_TRUE(pumpUntil([this] { return !play->isNoteOn(38) && !play->isNoteOn(40); }, 2000));
    // The other two notes follow on their own through the message loop. A later key-state event
    // then finds nothing to release and returns false.
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOff(36), noteOff(38), noteOff(40)}));
    EXPECT_FALSE(play->keyStateChanged(false));
}

TEST_F(KeyPlayClassTest, AKeyReleasesTheNoteItStartedAcrossAnOctaveChange)
{
    down('Z');
    // P raises the base from 36 to 48 while Z is held.
    down('P'); // the octave changes while Z is held
    EXPECT_EQ(play->getBaseNote(), 48);
    // Z's release ends the note it started, 36, and not 48.
    up('Z');
    ASSERT_TRUE(waitForCount(2));
    juce::Thread::sleep(20);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(36, 100), noteOff(36)}));
    EXPECT_FALSE(play->isNoteOn(36));
}

TEST_F(KeyPlayClassTest, AKeyReleasesItsNoteOnTheChannelItWentOutOn)
{
    down('Z');
    link->setMidiChannel(9);
    // The note-off goes out on the channel the note-on used, not on the new channel 9.
    up('Z');
    ASSERT_TRUE(waitForCount(2));
    juce::Thread::sleep(20);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(36, 100), noteOff(36)}));
}

TEST_F(KeyPlayClassTest, SpaceSendsNoteOffForEveryNote)
{
    down('Z');
    ASSERT_TRUE(waitForCount(1));
    clearReceived();
    // Space is consumed and sends a note-off for all 128 notes, 0..127, whether or not each was
    // playing.
    EXPECT_TRUE(down(' '));
    ASSERT_TRUE(waitForCount(128));
    const auto got = received();
    ASSERT_EQ(got.size(), 128u);
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ(got[static_cast<size_t>(n)], noteOff(n));
    EXPECT_EQ(play->getStatusText(), "All Notes OFF");
    EXPECT_FALSE(play->isNoteOn(36));
}

TEST_F(KeyPlayClassTest, DigitsPostCommandsOnlyInTheKeyboardPanel)
{
    EXPECT_TRUE(down('1'));
    EXPECT_TRUE(down('0'));
    EXPECT_TRUE(down('9'));
    // Each digit posts its own fixed command code to the link, in the order the keys were pressed.
    EXPECT_EQ(commands(), (std::vector<int>{727, 726, 735}));

    for (int mode : {KeyPlayClass::libraryMode, KeyPlayClass::libraryAltMode})
    {
        make(mode);
        log->clear();
        // In the library modes a digit is still consumed but posts no command.
        EXPECT_TRUE(down('5')) << mode;
        EXPECT_TRUE(commands().empty()) << mode;
    }
}

TEST_F(KeyPlayClassTest, FunctionAndCursorKeys)
{
    using K = juce::KeyPress;
    EXPECT_TRUE(down(K::F9Key));
    EXPECT_TRUE(down(K::F7Key));
    EXPECT_TRUE(down(K::F8Key));
    // Commands follow the order of the presses, so F9's comes first.
    EXPECT_EQ(commands(), (std::vector<int>{623, 624, 625}));
    for (int code : {K::leftKey, K::upKey, K::rightKey, K::downKey})
        EXPECT_TRUE(play->keyPressed(K(code))) << code;

    // Other keys are left to the rest of the window: other function keys, codes above 255 (among them
    // the Windows key codes with the extended flag), keys outside the map.
    log->clear();
    for (int code : std::initializer_list<int>{K::F1Key, K::F10Key, K::homeKey, K::numberPad5, 0x10025,
                                               0x10076, 256, 1000, 'A', 'Q', '-', 0})
        EXPECT_FALSE(play->keyPressed(K(code))) << code;
    // Modifiers do not change a key's meaning.
    EXPECT_TRUE(play->keyPressed(K('z', juce::ModifierKeys::shiftModifier, 'Z')));
    // The shifted z played note 36 just as a plain z would, and posted no command.
    EXPECT_TRUE(commands().empty());
    ASSERT_TRUE(waitForCount(1));
    juce::Thread::sleep(20);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(36, 100)}));
}

TEST_F(KeyPlayClassTest, LosingTheFocusOrGoingAwayReleasesHeldNotes)
{
    down('Z');
    down('X');
    juce::Component other;
    other.setWantsKeyboardFocus(true);
    other.setBounds(400, 4, 50, 20);
    window->add(other);
    // Moving focus to another component releases the two held notes, 36 and 38, after their
    // note-ons.
    ASSERT_TRUE(window->focus(other));
    ASSERT_TRUE(waitForCount(4));
    auto got = received();
    EXPECT_EQ(std::vector<std::vector<int>>(got.begin() + 2, got.end()),
              (std::vector<std::vector<int>>{noteOff(36), noteOff(38)}));

    ASSERT_TRUE(window->focus(*play));
    clearReceived();
    down('C');
    // Destroying the strip releases C's note, 40.
    play.reset();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received().back(), noteOff(40));
}

TEST_F(KeyPlayClassTest, MousePositionsReachTheListenersInTheOwnersCoordinates)
{
    RecordingPlayListener first, second;
    play->addPlayListener(&first);
    play->addPlayListener(&second);
    // Adding the same listener a second time has no effect: it still gets one copy of each call.
    play->addPlayListener(&second);
    window->mouseDown(*play, 10, 5);
    window->mouseMoveTo(*play, 12, 2);
    window->mouseUp(*play, 12, 2);
    // Strip positions plus the strip's (100, 4) offset, so (10, 5) becomes (110, 9).
    const std::vector<juce::String> expected{"pressed 110,9", "dragged 112,6", "released 112,6"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);
    play->removePlayListener(&first);
    play->removePlayListener(&second);
}

TEST_F(KeyPlayClassTest, ClosedOutputStillShowsTheStatus)
{
    // With no output open the status still updates, but no MIDI goes out.
    link->selectOutputPort(0);
    down('Z');
    EXPECT_EQ(play->getStatusText(), "Play Chn: 1 Key: C3 Vel: 100");
    juce::Thread::sleep(20);
    EXPECT_TRUE(received().empty());
}

TEST_F(KeyPlayClassTest, WindowLosingTheFocusReleasesHeldNotes)
{
    down('N');
    // Focus loss by the whole window, not just the strip, also releases held notes.
    window->peer()->handleFocusLoss();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(45, 100), noteOff(45)}));
    // The key-up that the window never saw releases nothing twice.
    EXPECT_FALSE(play->keyStateChanged(false));
}
