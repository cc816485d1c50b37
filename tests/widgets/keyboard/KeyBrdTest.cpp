/*
 * Checks the keyboard panel inside a 1300 by 800 test window. The tests cover its layout at a
 * given scale, dragging the panel by its title or key strip, the pitch, modulation and velocity
 * controls, the octave chooser, and the MIDI that reaches the link. The fixture builds each panel
 * from the harness's actions, so settings kept there outlive a single panel, and it counts the
 * panel's change messages. Sent MIDI is read back through waitForCount and received, which wait
 * because sending is not immediate.
 */
#include "widgets/keyboard/KeyboardHarness.h"

#include "widgets/keyboard/KeyBrd.h"
#include "widgets/keyboard/KeyboardPlay.h"

using namespace vantle::test;

namespace
{
// The keyboard panel inside an editor-sized parent, as the main component places it.
class KeyBrdTest : public KeyboardTest, public juce::ChangeListener
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        window = std::make_unique<TestWindow>(1300, 800);
        makePanel();
    }
    void TearDown() override
    {
        // The panel goes first, while the window it sits in and the harness it sends through still
        // exist.
        keyboard.reset();
        window.reset();
        KeyboardTest::TearDown();
    }
    void makePanel()
    {
        keyboard = std::make_unique<KeyBrd>(*actions);
        window->add(*keyboard);
        // Scale 1.0 at y 400 with the design size, so the expected bounds in the layout test are
        // the design places themselves.
        keyboard->setScale(1.0f, 400, KeyBrd::designWidth, KeyBrd::designHeight);
        // Counts change messages, which the drag tests expect exactly once, at the end of a drag.
        keyboard->addChangeListener(this);
    }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changeMessages; }

    std::unique_ptr<TestWindow> window;
    std::unique_ptr<KeyBrd> keyboard;
    int changeMessages = 0;
};
} // namespace

TEST_F(KeyBrdTest, ChildrenSitAtTheirDesignPlacesTimesTheScale)
{
    // 1182 by 175 is the design size at scale 1.
    EXPECT_EQ(keyboard->getBounds(), juce::Rectangle<int>(0, 400, 1182, 175));
    EXPECT_EQ(keyboard->getVelocitySelector().getBounds(), juce::Rectangle<int>(35, 38, 70, 120));
    EXPECT_EQ(keyboard->getPitchWheel().getBounds(), juce::Rectangle<int>(110, 45, 31, 112));
    EXPECT_EQ(keyboard->getModulationWheel().getBounds(), juce::Rectangle<int>(170, 45, 31, 112));
    EXPECT_EQ(keyboard->getPad().getBounds(), juce::Rectangle<int>(232, 20, 950, 151));
    EXPECT_EQ(keyboard->getKeyPlay().getBounds(), juce::Rectangle<int>(400, 4, 200, 12));
    EXPECT_EQ(keyboard->getOctaveKeys().getBounds(), juce::Rectangle<int>(38, 25, 188, 11));

    // Each place is multiplied by 0.8 and truncated. The pad's 232 becomes 185.6, so 185, and its
    // height of 151 becomes 120.8, so 120.
    keyboard->setScale(0.8f, 300, 1182, 175);
    EXPECT_EQ(keyboard->getBounds(), juce::Rectangle<int>(0, 300, 945, 140));
    EXPECT_EQ(keyboard->getPad().getBounds(), juce::Rectangle<int>(185, 16, 760, 120));
    EXPECT_EQ(keyboard->getPitchWheel().getBounds(), juce::Rectangle<int>(88, 36, 24, 89));
    // The octave chooser draws at the keyboard's own 0.7 times the panel scale: 0.7 * 0.8 = 0.56.
    EXPECT_FLOAT_EQ(keyboard->getOctaveKeys().getScale(), 0.56f);

    // Above 1.0 the panel widens with the editor but keeps its own scale.
    keyboard->setScale(1.5f, 300, 1000, 175);
    // The scale stays at the 0.8 of the previous call, and only the width follows the editor: 1000
    // * 1.5 = 1500.
    EXPECT_FLOAT_EQ(keyboard->getScale(), 0.8f);
    EXPECT_EQ(keyboard->getBounds(), juce::Rectangle<int>(0, 300, 1500, 140));
}

TEST_F(KeyBrdTest, TitleStripDragStopsAtFiftyFourAndReportsTheEnd)
{
    // y 10 is inside the title strip, so the press starts a panel drag.
    window->mouseDown(*keyboard, 100, 10);
    EXPECT_TRUE(keyboard->isDragging());
    // Moving 110 pixels up from y 10 moves the panel from 400 to 290. At -400 the panel would sit
    // at -10, so it stops at topLimit instead.
    window->mouseMoveTo(*keyboard, 100, -100);
    EXPECT_EQ(keyboard->getY(), 290);
    window->mouseMoveTo(*keyboard, 100, -400);
    EXPECT_EQ(keyboard->getY(), KeyBrd::topLimit);
    window->mouseUp(*keyboard, 100, -400);
    EXPECT_FALSE(keyboard->isDragging());
    // Exactly one change message, after the release, announces the new position.
    ASSERT_TRUE(pumpUntil([this] { return changeMessages == 1; }, 2000));

    // Below the title strip nothing drags.
    window->mouseDown(*keyboard, 20, 30);
    window->mouseMoveTo(*keyboard, 20, 80);
    window->mouseUp(*keyboard, 20, 80);
    // y 30 is below the title strip, so the panel stays at the top limit reached above.
    EXPECT_EQ(keyboard->getY(), KeyBrd::topLimit);
}

TEST_F(KeyBrdTest, DragStopsAtTheRightEndAndKeepsTheStripInsideTheEditor)
{
    window->mouseDown(*keyboard, 100, 10);
    window->mouseMoveTo(*keyboard, 100, 1000);
    // The panel can move down only until its title strip meets the window's bottom, so the strip
    // stays reachable.
    EXPECT_EQ(keyboard->getY(), 800 - KeyBrd::titleHeight);
    // Reaching width - 30 ends the drag before the release arrives.
    window->mouseMoveTo(*keyboard, keyboard->getWidth() - 30, 0);
    EXPECT_FALSE(keyboard->isDragging());
    window->mouseUp(*keyboard, keyboard->getWidth() - 30, 0);
}

TEST_F(KeyBrdTest, KeyPlayStripDragsThePanel)
{
    auto& strip = keyboard->getKeyPlay();
    window->mouseDown(strip, 10, 5);
    // The strip sits at y 4 of the panel, so a 50-pixel move up from y 5 gives 400 - 50 = 350.
    window->mouseMoveTo(strip, 10, -45);
    EXPECT_EQ(keyboard->getY(), 350);
    window->mouseMoveTo(strip, 10, -1000);
    EXPECT_EQ(keyboard->getY(), KeyBrd::topLimit);
    window->mouseUp(strip, 10, -1000);
    ASSERT_TRUE(pumpUntil([this] { return changeMessages == 1; }, 2000));
    // The press also gives the strip keyboard focus, ready for playing with computer keys.
    EXPECT_TRUE(strip.hasKeyboardFocus(false));
}

TEST_F(KeyBrdTest, StatusTextStartsOffLine)
{
    EXPECT_EQ(keyboard->getStatusText(), "OFF-LINE");
    keyboard->setStatusText("Prophet 12 on channel 1");
    EXPECT_EQ(keyboard->getStatusText(), "Prophet 12 on channel 1");
}

TEST_F(KeyBrdTest, PitchWheelBendsAndSpringsBack)
{
    auto& wheel = keyboard->getPitchWheel();
    EXPECT_EQ(wheel.getValue(), 64.0f);
    // Wheel value = 64 + (press y - current y). Here 60 - 40 = 20 gives 84, which is sent as a
    // bend of 84 * 128.
    window->mouseDown(wheel, 15, 60);
    window->mouseMoveTo(wheel, 15, 40);
    window->mouseMoveTo(wheel, 15, -200);
    EXPECT_EQ(wheel.getValue(), 127.0f);
    EXPECT_EQ(wheel.getFrame(), 34);
    window->mouseUp(wheel, 15, -200);
    // On release the wheel springs back to 64, sent as 64 * 128 = 8192. The full bend was 127 *
    // 128 = 16256.
    EXPECT_EQ(wheel.getValue(), 64.0f);
    ASSERT_TRUE(waitForCount(3));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{bend(84 * 128), bend(16256), bend(8192)}));
}

TEST_F(KeyBrdTest, ModulationWheelSendsControllerOneAndStays)
{
    auto& wheel = keyboard->getModulationWheel();
    EXPECT_EQ(wheel.getValue(), 0.0f);
    // The mod wheel also moves by press y minus current y: y 50 gives 10, while y 100 would give
    // -40 and so sends 0.
    window->mouseDown(wheel, 15, 60);
    window->mouseMoveTo(wheel, 15, 50);
    window->mouseMoveTo(wheel, 15, 100); // below the start: limited to 0
    window->mouseMoveTo(wheel, 15, 30);
    window->mouseUp(wheel, 15, 30);
    EXPECT_EQ(wheel.getValue(), 30.0f);
    // Each wheel event here moves the value by one step, up or down according to the sign of the
    // delta.
    window->wheel(wheel, 15, 30, 0.1f);
    window->wheel(wheel, 15, 30, 0.1f);
    window->wheel(wheel, 15, 30, -0.1f);
    ASSERT_TRUE(waitForCount(6));
    EXPECT_EQ(received(),
              (std::vector<std::vector<int>>{controller(1, 10), controller(1, 0), controller(1, 30),
                                             controller(1, 31), controller(1, 32), controller(1, 31)}));
    // The host gets the same controllers.
    juce::MidiBuffer host;
    // The same six controllers are also queued for the host, and are collected here in one
    // 512-sample block.
    link->processHostMidi(host, 512, 44100.0);
    int hostControllers = 0;
    for (const auto m : host)
        hostControllers += m.getMessage().isControllerOfType(1) ? 1 : 0;
    EXPECT_EQ(hostControllers, 6);
}

TEST_F(KeyBrdTest, WheelsFollowTheSynthesizerWithoutSending)
{
    // The false argument sets the wheels without sending, for values that came from the
    // synthesizer. 300 is limited to 127.
    keyboard->getPitchWheel().setValue(100.0f, false);
    keyboard->getModulationWheel().setValue(300.0f, false);
    EXPECT_EQ(keyboard->getModulationWheel().getValue(), 127.0f);
    EXPECT_EQ(keyboard->getPitchWheel().getFrame(), 26);
    // A short wait lets any wrongly sent message arrive before checking that none did.
    juce::Thread::sleep(20);
    EXPECT_TRUE(received().empty());
}

TEST_F(KeyBrdTest, VelocityBarSetsTheKeyVelocity)
{
    auto& bar = keyboard->getVelocitySelector();
    EXPECT_EQ(bar.getShownVelocity(), 100);
    // While dragging, the shown velocity follows the vertical position: y 60 gives 67, far below
    // gives 0 and above the top gives 127. The release stores that last value in the actions.
    window->mouseDown(bar, 5, 40);
    window->mouseMoveTo(bar, 5, 60);
    EXPECT_EQ(bar.getShownVelocity(), 67);
    window->mouseMoveTo(bar, 5, 300);
    EXPECT_EQ(bar.getShownVelocity(), 0);
    window->mouseMoveTo(bar, 5, -20);
    window->mouseUp(bar, 5, -20);
    EXPECT_EQ(bar.getShownVelocity(), 127);
    EXPECT_EQ(vantle::keyboardPlay::velocity(*actions), 127);

    // A press right of the bar does not set it.
    window->mouseDown(bar, 50, 40);
    // x 50 is right of the bar, so neither the press nor the drag changes the velocity.
    window->mouseMoveTo(bar, 50, 90);
    window->mouseUp(bar, 50, 90);
    EXPECT_EQ(bar.getShownVelocity(), 127);
}

TEST_F(KeyBrdTest, OctaveChooserPicksTheFirstNote)
{
    auto& octave = keyboard->getOctaveKeys();
    EXPECT_EQ(octave.getFirstNote(), 24);
    // The last pixel selects the highest first note, 72. The stored octave is the first note
    // divided by 12: 72 / 12 = 6.
    window->click(octave, octave.getWidth() - 1, 5);
    EXPECT_EQ(octave.getFirstNote(), 72);
    EXPECT_EQ(vantle::keyboardPlay::octave(*actions), 6);
    window->click(octave, 0, 5);
    EXPECT_EQ(octave.getFirstNote(), 0);
    EXPECT_EQ(vantle::keyboardPlay::octave(*actions), 0);

    // Dragging beyond either end keeps the end of the range.
    window->mouseDown(octave, 80, 5);
    const int middle = octave.getFirstNote();
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 72);
    // Drags past either end keep 72 or 0 rather than going beyond them.
    window->mouseMoveTo(octave, 5000, 5);
    EXPECT_EQ(octave.getFirstNote(), 72);
    window->mouseMoveTo(octave, -5000, 5);
    EXPECT_EQ(octave.getFirstNote(), 0);
    window->mouseUp(octave, -5000, 5);
}

TEST_F(KeyBrdTest, FirstNoteRule)
{
    auto& octave = keyboard->getOctaveKeys();
    // Every note is rounded down to a multiple of 12 and limited to 0..72. So 71 gives 60, 84 and
    // 1000 give 72, and -5 gives 0.
    const std::pair<int, int> cases[] = {{-5, 0},  {0, 0},   {11, 0},  {12, 12}, {23, 12},  {60, 60},
                                         {71, 60}, {72, 72}, {83, 72}, {84, 72}, {127, 72}, {1000, 72}};
    for (const auto& [n, first] : cases)
    {
        octave.setFirstNote(n);
        EXPECT_EQ(octave.getFirstNote(), first) << n;
    }
    // Picture x -> note, at the keyboard's own 0.7 scale: each white key is about 2.5 pixels wide.
    EXPECT_EQ(octave.noteAt(0), 0);
    // noteAt limits its result too: any x at or past the picture's width gives 120.
    EXPECT_EQ(octave.noteAt(octave.getWidth()), 120);
    EXPECT_EQ(octave.noteAt(10000), 120);
}

TEST_F(KeyBrdTest, OctaveAndVelocityOutliveThePanel)
{
    window->click(keyboard->getOctaveKeys(), keyboard->getOctaveKeys().getWidth() - 1, 5);
    keyboard->getVelocitySelector().setVelocity(42);
    // The octave and velocity survive because they are kept in the shared actions, not in the
    // panel destroyed here.
    keyboard.reset();
    makePanel();
    EXPECT_EQ(keyboard->getOctaveKeys().getFirstNote(), 72);
    EXPECT_EQ(keyboard->getVelocitySelector().getShownVelocity(), 42);
}

TEST_F(KeyBrdTest, EveryNoteThePanelStartedIsReleasedWhenItGoesAway)
{
    auto& pad = keyboard->getPad();
    // A press low on the pad overlay's first key starts note 24, the default first note; 'z' on
    // the focused strip then adds note 36.
    window->mouseDown(pad.getOverlay(), 5, 130);
    ASSERT_TRUE(window->focus(keyboard->getKeyPlay()));
    window->key(juce::KeyPress('z'));
    ASSERT_TRUE(waitForCount(2));
    // Destroying the panel sends a note-off for each note it started, in the order the notes
    // began.
    keyboard.reset();
    ASSERT_TRUE(waitForCount(4));
    EXPECT_EQ(received(),
              (std::vector<std::vector<int>>{noteOn(24, 100), noteOn(36, 100), noteOff(24), noteOff(36)}));
}

TEST_F(KeyBrdTest, HidingThePanelReleasesItsNotes)
{
    window->mouseDown(keyboard->getPad().getOverlay(), 5, 130);
    // Hiding the panel releases its notes as well, without destroying it.
    keyboard->setVisible(false);
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24)}));
}

TEST_F(KeyBrdTest, ChangingTheOctaveReleasesHeldKeys)
{
    window->mouseDown(keyboard->getPad().getOverlay(), 5, 130);
    // A second pointer (a touch screen) moves the octave while the key is held.
    keyboard->getOctaveKeys().mouseDown(juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), {180.0f, 5.0f}, {}, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,
        &keyboard->getOctaveKeys(), &keyboard->getOctaveKeys(), juce::Time::getCurrentTime(), {180.0f, 5.0f},
        juce::Time::getCurrentTime(), 1, false));
    // The held pad key is released once the octave moves, so note 24 ends instead of hanging.
    ASSERT_TRUE(pumpUntil([this] { return !keyboard->getPad().getKey(0).isPressed(); }, 2000));
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24)}));
}

TEST_F(KeyBrdTest, ClosedOutputDropsWheelsSilently)
{
    // Port 0 leaves no output open, so the wheels still move but nothing is sent.
    link->selectOutputPort(0);
    auto& pitch = keyboard->getPitchWheel();
    window->mouseDown(pitch, 15, 60);
    window->mouseMoveTo(pitch, 15, 20);
    window->mouseUp(pitch, 15, 20);
    window->wheel(keyboard->getModulationWheel(), 15, 30, 1.0f);
    // The mod wheel still follows the wheel event locally, going from 0 to 1.
    EXPECT_EQ(keyboard->getModulationWheel().getValue(), 1.0f);
    juce::Thread::sleep(20);
    EXPECT_TRUE(received().empty());
}

TEST_F(KeyBrdTest, PitchWheelHeldWhenThePanelGoesAwayReturnsToTheCentre)
{
    auto& pitch = keyboard->getPitchWheel();
    window->mouseDown(pitch, 15, 60);
    window->mouseMoveTo(pitch, 15, 50);
    // Destroying the panel mid-bend sends the centre, 8192, after the bend of 74 * 128 that the
    // move 60 - 50 = 10 above centre produced.
    keyboard.reset();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{bend(74 * 128), bend(8192)}));
}
