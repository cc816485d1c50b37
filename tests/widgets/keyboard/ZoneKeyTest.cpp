/*
 * Checks the miniature keyboard geometry and the two zone-key widgets inside a 700 × 200
 * TestWindow. ActionLog listens to a widget's change messages and reads its action and split note
 * when each message is delivered. JUCE merges change messages that are still pending, so the tests
 * call settle between events to get one log entry per event.
 */
#include "widgets/keyboard/KeyboardHarness.h"

#include "widgets/keyboard/KeyboardGeometry.h"
#include "widgets/keyboard/ZoneKeyClass.h"
#include "widgets/keyboard/ZoneKeyClassB.h"

#include <limits>

using namespace vantle::test;
namespace geo = vantle::keyboardGeometry;

namespace
{
// Records the action code of every change message, read from the sender as the layer-mode panel does.
template <typename Widget> class ActionLog : public juce::ChangeListener
{
public:
    explicit ActionLog(Widget& w) : widget(w) { widget.addChangeListener(this); }
    ~ActionLog() override { widget.removeChangeListener(this); }
    // Action and note are read at delivery, not at sending, which is why settle must run before
    // the widget changes again.
    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        actions.push_back(widget.getAction());
        notes.push_back(widget.getSplitNote());
    }
    Widget& widget;
    std::vector<int> actions, notes;
};

class ZoneKeyTest : public ::testing::Test
{
protected:
    void SetUp() override { window = std::make_unique<TestWindow>(700, 200); }
    void TearDown() override { window.reset(); }
    // Lets each change message through before the next event, as a user's pace does.
    static void settle()
    {
        pumpUntil([] { return false; }, 20);
    }

    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST(KeyboardGeometryTest, NotePositionsOnBothMiniatureKeyboards)
{
    EXPECT_EQ(geo::miniNoteX(0), 0);
    EXPECT_EQ(geo::miniNoteX(13), 29);
    EXPECT_EQ(geo::miniNoteX(60 + 11), 125 + 26);
    EXPECT_EQ(geo::largeNoteX(7), 29);
    EXPECT_EQ(geo::largeNoteX(24 + 11), 98 + 43);
}

TEST_F(ZoneKeyTest, ZoneKeyClassReportsAClickInside)
{
    ZoneKeyClass zone;
    zone.setTopLeftPosition(10, 10);
    window->add(zone);
    EXPECT_EQ(zone.getBounds().getWidth(), 269);
    EXPECT_EQ(zone.getBounds().getHeight(), 18);
    ActionLog<ZoneKeyClass> log(zone);
    // The press and release at (100, 9) give one clickedAction; the following drag to y = 80 is
    // released below the widget's 18 rows and adds nothing.
    window->click(zone, 100, 9);
    settle();
    // Released outside the keyboard: nothing.
    window->mouseDown(zone, 100, 9);
    window->mouseMoveTo(zone, 100, 80);
    window->mouseUp(zone, 100, 80);
    settle();
    EXPECT_EQ(log.actions, (std::vector<int>{ZoneKeyClass::clickedAction}));

    // 269 × 0.5 = 134.5 is truncated to 134; out-of-range split note and side are clamped.
    zone.setScale(0.5f);
    EXPECT_EQ(zone.getWidth(), 134);
    zone.setSplitNote(500);
    EXPECT_EQ(zone.getSplitNote(), 127);
    zone.setSide(7);
    EXPECT_EQ(zone.getSide(), ZoneKeyClass::shadeAbove);
}

TEST_F(ZoneKeyTest, ZoneKeyClassBPicksTheSplitPointByPressAndDrag)
{
    ZoneKeyClassB zone;
    zone.setTopLeftPosition(10, 10);
    window->add(zone);
    ActionLog<ZoneKeyClassB> log(zone);
    // 505 / 127 pixels per note.
    window->mouseDown(zone, 200, 10);
    EXPECT_EQ(zone.getSplitNote(), 50);
    EXPECT_TRUE(zone.isDragging());
    settle();
    window->mouseMoveTo(zone, 300, 10);
    EXPECT_EQ(zone.getSplitNote(), 75);
    settle();
    // Beyond either end the note stays in range.
    window->mouseMoveTo(zone, 2000, 10);
    EXPECT_EQ(zone.getSplitNote(), 127);
    settle();
    window->mouseMoveTo(zone, -300, 10);
    EXPECT_EQ(zone.getSplitNote(), 0);
    settle();
    window->mouseUp(zone, -300, 10);
    EXPECT_FALSE(zone.isDragging());
    settle();
    // Press and release report 65, each drag reports 68.
    EXPECT_EQ(log.actions, (std::vector<int>{65, 68, 68, 68, 65}));
    EXPECT_EQ(log.notes, (std::vector<int>{50, 75, 127, 0, 0}));
}

TEST_F(ZoneKeyTest, ZoneKeyClassBPicksTheSameNoteAtEveryScale)
{
    ZoneKeyClassB zone;
    zone.setScale(0.8f);
    EXPECT_EQ(zone.getWidth(), 404);
    // At width 404, 160 × 127 / 404 = 50.3 gives 50 and 403 gives 126.7, so 126; negative x clamps
    // to 0.
    EXPECT_EQ(zone.noteAt(160), 50);
    EXPECT_EQ(zone.noteAt(403), 126);
    EXPECT_EQ(zone.noteAt(-1), 0);

    // A scale of nothing (or not a number) is taken as 1.0, so picking a note never divides by zero.
    for (const float nonsense : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        zone.setScale(nonsense);
        EXPECT_EQ(zone.getWidth(), 505);
        EXPECT_EQ(zone.noteAt(200), 50);
    }
}
