/*
 * Drives a PianoPad through the real input path: each test builds the pad on KeyboardTest's link
 * actions, shows it in a TestWindow, and sends mouse events through the window's peer to the pad's
 * overlay, which picks the key under the pointer. Checks read either the keys and overlay or the
 * bytes the simulated synthesizer received. Together they cover the layout, hit testing, the note
 * number arithmetic, velocity by position, glissando, release rules and the deferred key pictures.
 */
#include "widgets/keyboard/KeyboardHarness.h"

#include "widgets/keyboard/KeyboardGeometry.h"
#include "widgets/keyboard/KeyboardPlay.h"
#include "widgets/keyboard/PianoPad.h"

using namespace vantle::test;
namespace geo = vantle::keyboardGeometry;

namespace
{
// A pad on screen at scale 1, played with the mouse.
class PianoPadTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        pad = std::make_unique<PianoPad>(*actions);
        window = std::make_unique<TestWindow>();
        window->add(*pad);
    }
    void TearDown() override
    {
        // The pad holds a reference to the actions that KeyboardTest::TearDown destroys, so it
        // must go first; destroying it also sends note-offs for held keys, which needs the link
        // still alive.
        pad.reset();
        window.reset();
        KeyboardTest::TearDown();
    }

    // A point on key i: in its own upper part for a black key, below the black keys for a white key.
    juce::Point<int> pointOn(int i) const
    {
        // At scale 1, y = 50 lies inside a black key's 100 rows, and y = 130 lies below them, so a
        // white key is hit by its full width.
        const auto& key = pad->getKey(i);
        return key.getKind() == PianoKey::black ? juce::Point<int>(key.getX() + key.getWidth() / 2, 50)
                                                : juce::Point<int>(key.getX() + key.getWidth() / 2, 130);
    }
    void press(int i, int y = -1)
    {
        const auto p = pointOn(i);
        window->mouseDown(pad->getOverlay(), p.x, y < 0 ? p.y : y);
    }
    void releaseMouse() { window->mouseUp(pad->getOverlay(), 0, 130); }

    std::unique_ptr<PianoPad> pad;
    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST_F(PianoPadTest, LayoutHasThirtyEightWhiteKeysAndBlackKeysOnTop)
{
    // 38 white keys of 25 pixels give the 950-pixel width; key 0 is one row taller than the pad's
    // 151 rows.
    EXPECT_EQ(pad->getKeyCount(), 65);
    EXPECT_EQ(pad->getBounds(), juce::Rectangle<int>(232, 20, 25 * 38, 151));
    EXPECT_EQ(pad->getKey(0).getBounds(), juce::Rectangle<int>(0, 0, 25, 152));
    EXPECT_EQ(pad->getKey(1).getBounds(), juce::Rectangle<int>(15, 0, 16, 100));
    EXPECT_EQ(pad->getKey(13).getX(), 175 + 15);
    EXPECT_EQ(pad->getKey(64).getRight(), 25 * 38);
    // The white key after a black key is hit only from two pixels beyond it.
    EXPECT_EQ(pad->getKey(2).getHitStartX(), 15 + 16 + 2);

    // At 0.8 each size is scaled and the fraction dropped: 232 × 0.8 = 185.6 gives 185, 16 × 0.8 =
    // 12.8 gives 12, 152 × 0.8 = 121.6 gives 121.
    pad->layout(0.8f);
    EXPECT_EQ(pad->getBounds(), juce::Rectangle<int>(185, 16, 20 * 38, 120));
    EXPECT_EQ(pad->getKey(1).getBounds(), juce::Rectangle<int>(12, 0, 12, 80));
    EXPECT_EQ(pad->getKey(13).getX(), 12 + 140);
    EXPECT_EQ(pad->getKey(0).getHeight(), 121);
}

TEST_F(PianoPadTest, HitZones)
{
    auto& overlay = pad->getOverlay();
    struct Case
    {
        int x, y, key;
    };
    // Above row 100, key 1 covers x 15..30 plus the two-pixel margin to 32; below it the white
    // keys split every 25 pixels; outside 0..949 nothing is hit.
    const Case cases[] = {
        {0, 10, 0},    {14, 10, 0},    {15, 10, 1},  {30, 10, 1},  {32, 10, 1},  // black key and its margin
        {33, 10, 2},   {15, 120, 0},   {25, 120, 2}, {30, 99, 1},  {30, 100, 2}, // below the black keys
        {949, 10, 64}, {949, 151, 64}, {-1, 10, -1}, {950, 10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(overlay.findKey(c.x, c.y), c.key) << c.x << ", " << c.y;
}

TEST_F(PianoPadTest, KeyIndexAndOctaveGiveTheNote)
{
    // Note = 12 × octave + key index: octave 2 puts key 0 on 24 and key 64 on 24 + 64 = 88.
    ASSERT_EQ(vantle::keyboardPlay::octave(*actions), 2);
    press(0);
    releaseMouse();
    press(64);
    releaseMouse();
    ASSERT_TRUE(waitForCount(4));
    EXPECT_EQ(received(),
              (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24), noteOn(88, 100), noteOff(88)}));
}

TEST_F(PianoPadTest, NotesAboveTheMidiRangeAreNeitherSentNorMarked)
{
    // Octave 6 starts at 72, so key 55 plays 127 and keys 56..64 would be 128..136.
    vantle::keyboardPlay::setOctave(*actions, 6);
    for (int i = 55; i < 65; ++i)
    {
        press(i);
        EXPECT_EQ(pad->getKey(i).isPressed(), i == 55) << i;
        releaseMouse();
    }
    ASSERT_TRUE(waitForCount(2));
    // The pause gives any late extra message time to arrive before the exact comparison.
    juce::Thread::sleep(50);
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(127, 100), noteOff(127)}));
}

TEST_F(PianoPadTest, LowVelocityFollowsThePressPosition)
{
    vantle::keyboardPlay::setVelocity(*actions, 5);
    struct Case
    {
        int key, y, velocity;
    };
    // White key: the top 52 pixels play 5, the bottom 127; black key: 1.27 per pixel.
    const Case cases[] = {{0, 150, 124}, {0, 60, 10}, {0, 20, 5}, {1, 50, 63}, {1, 99, 125}, {3, 5, 6}};
    // Example: white key 0 at y = 60 is 8 rows past row 52, and 8 × 1.27 = 10.16 plays 10; black
    // key 1 at y = 50 gives 63.5, played as 63.
    for (const auto& k : cases)
    {
        clearReceived();
        const auto& key = pad->getKey(k.key);
        // x + 3 lies left of black key 1 on key 0 and inside the black key on keys 1 and 3, so
        // only y changes between cases.
        window->mouseDown(pad->getOverlay(), key.getX() + 3, k.y);
        releaseMouse();
        ASSERT_TRUE(waitForCount(2));
        EXPECT_EQ(received().front(), noteOn(24 + k.key, k.velocity)) << k.key << " at " << k.y;
    }
    // The examples at the key's full length (y = 152 lies just below the pad's 151 rows).
    EXPECT_EQ(PianoKey::velocityForPosition(PianoKey::white, 152.0f), 127);
    EXPECT_EQ(PianoKey::velocityForPosition(PianoKey::white, 60.0f), 10);
    EXPECT_EQ(PianoKey::velocityForPosition(PianoKey::black, 50.0f), 63);
    EXPECT_EQ(PianoKey::velocityForPosition(PianoKey::black, 120.0f), 127);
    EXPECT_EQ(PianoKey::velocityForPosition(PianoKey::white, 153.0f), -1);
}

TEST_F(PianoPadTest, LowVelocityIsMeasuredInDesignPixelsAtEveryScale)
{
    vantle::keyboardPlay::setVelocity(*actions, 0);
    pad->layout(0.5f);
    // At scale 0.5, y = 74 is 148 design rows: (148 − 52) × 1.27 = 121.92, played as 121.
    window->mouseDown(pad->getOverlay(), 3, 74); // 148 design pixels down a white key
    releaseMouse();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received().front(), noteOn(24, 121));
}

TEST_F(PianoPadTest, GlissandoReleasesEachKeyAsTheNextOneSounds)
{
    const auto a = pointOn(0), b = pointOn(2), c = pointOn(4);
    auto& overlay = pad->getOverlay();
    window->mouseDown(overlay, a.x, a.y);
    // Each 3-pixel move stays on the same key and must not sound it again; the expected list holds
    // each note once.
    window->mouseMoveTo(overlay, a.x + 3, a.y);
    window->mouseMoveTo(overlay, b.x, b.y);
    window->mouseMoveTo(overlay, b.x + 3, b.y);
    window->mouseMoveTo(overlay, c.x, c.y);
    EXPECT_TRUE(pad->getKey(4).isPressed());
    EXPECT_FALSE(pad->getKey(0).isPressed());
    window->mouseUp(overlay, c.x, c.y);
    ASSERT_TRUE(waitForCount(6));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24), noteOn(26, 100),
                                                         noteOff(26), noteOn(28, 100), noteOff(28)}));
    EXPECT_EQ(overlay.getTrackedKey(), KeyOverlay::noKey);
}

TEST_F(PianoPadTest, FastGlissandoPlaysEveryKeyItCrosses)
{
    auto& overlay = pad->getOverlay();
    window->mouseDown(overlay, 5, 130);
    // At y = 130 the drag stays below the black keys, so only the 38 white keys sound: 76 messages
    // in all.
    for (int i = 1; i < 38; ++i)
        window->mouseMoveTo(overlay, i * 25 + 5, 130); // one drag event per white key
    window->mouseUp(overlay, 37 * 25 + 5, 130);
    ASSERT_TRUE(waitForCount(76));
    const auto got = received();
    int ons = 0, offs = 0, sounding = 0, maxSounding = 0;
    for (const auto& m : got)
    {
        if ((m[0] & 0xF0) == 0x90)
            ++ons, ++sounding;
        else if ((m[0] & 0xF0) == 0x80)
            ++offs, --sounding;
        // A peak of 1 shows every note-off came before the next note-on.
        maxSounding = std::max(maxSounding, sounding);
    }
    EXPECT_EQ(ons, 38);
    EXPECT_EQ(offs, 38);
    EXPECT_EQ(maxSounding, 1);
}

TEST_F(PianoPadTest, AKeyReleasesTheNoteItSentAfterTheOctaveChanged)
{
    press(0);
    vantle::keyboardPlay::setOctave(*actions, 4);
    releaseMouse();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24)}));
}

TEST_F(PianoPadTest, AKeyReleasesItsNoteOnTheChannelItWentOutOn)
{
    press(0);
    // The note-off still goes on channel 1, where its note-on went; only the next press uses 5.
    link->setMidiChannel(5);
    releaseMouse();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(24, 100), noteOff(24)}));
    press(1);
    releaseMouse();
    ASSERT_TRUE(waitForCount(4));
    EXPECT_EQ(received()[2], noteOn(25, 100, 5));
    EXPECT_EQ(received()[3], noteOff(25, 5));
}

TEST_F(PianoPadTest, PadGoingAwayReleasesItsNotes)
{
    press(7);
    pad.reset();
    ASSERT_TRUE(waitForCount(2));
    EXPECT_EQ(received(), (std::vector<std::vector<int>>{noteOn(31, 100), noteOff(31)}));
}

TEST_F(PianoPadTest, ClosedOutputDropsNotesSilently)
{
    link->selectOutputPort(0);
    ASSERT_FALSE(link->isOutputOpen());
    press(0);
    EXPECT_TRUE(pad->getKey(0).isPressed());
    releaseMouse();
    EXPECT_FALSE(pad->getKey(0).isPressed());
    juce::Thread::sleep(30);
    EXPECT_TRUE(received().empty());
}

TEST_F(PianoPadTest, KeyPicturesFollowAfterTheDeferral)
{
    auto& key = pad->getKey(0);
    press(0);
    // The note is out before anything is painted.
    ASSERT_TRUE(waitForCount(1));
    // The note is out at once, but the drawn state changes only once the message loop runs.
    EXPECT_FALSE(key.isDrawnPressed());
    ASSERT_TRUE(pumpUntil([&] { return key.isDrawnPressed(); }, 2000));
    releaseMouse();
    EXPECT_TRUE(key.isDrawnPressed());
    ASSERT_TRUE(pumpUntil([&] { return !key.isDrawnPressed(); }, 2000));

    // Pressed and released within the deferral: the key never shows as down.
    auto& other = pad->getKey(2);
    press(2);
    releaseMouse();
    // Runs the message loop for 120 ms with no exit condition, so any deferred repaint has had its
    // turn.
    pumpUntil([] { return false; }, 120);
    EXPECT_FALSE(other.isDrawnPressed());
}
