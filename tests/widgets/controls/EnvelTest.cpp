/*
 * Tests the envelope editor. It covers outline points derived from the four values, which handle a
 * point hits, drag distances rounded to steps, the action codes and readouts sent while editing,
 * selecting instead of grabbing, and limiting of values set by the panel. The fixture listens for
 * changes and logs getAction and getReadout at each callback, so tests compare whole sequences.
 * The edit-finished action only arrives once the message loop has run.
 */
#include "widgets/controls/Envel.h"
#include "widgets/controls/ControlMouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using vantle::test::ControlMouse;

namespace
{
// An envelope whose change messages are logged as the action code the panel reads.
class EnvelTest : public ::testing::Test, public juce::ChangeListener
{
protected:
    Envel env;
    std::vector<int> actions;
    std::vector<juce::String> readouts;

    EnvelTest() { env.addChangeListener(this); }
    // Unregisters before the envelope is destroyed, so no callback reaches a fixture that is being
    // destroyed.
    ~EnvelTest() override { env.removeChangeListener(this); }

    void changeListenerCallback(juce::ChangeBroadcaster*) override
    {
        actions.push_back(env.getAction());
        readouts.push_back(env.getReadout());
    }

    void setAll(int a, int d, int s, int r)
    {
        env.setValue(Envel::attackValue, a);
        env.setValue(Envel::decayValue, d);
        env.setValue(Envel::sustainValue, s);
        env.setValue(Envel::releaseValue, r);
    }
};

void expectPoint(juce::Point<float> p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}
} // namespace

// Attack and release start at 30. The baseline is y 70 and the peak is y 16. Attack and decay each
// span 48 pixels at 127, and full sustain lies 48 pixels above the baseline. At all-127, for
// example: the peak is at 16 + 48 = 64, the decay end at 112, the plateau end at 112 + 37.795, and
// the release end 48 further along.
TEST_F(EnvelTest, OutlineFollowsTheFourValues)
{
    EXPECT_EQ(env.getAttack(), 30);
    EXPECT_EQ(env.getRelease(), 30);
    setAll(0, 0, 0, 0);
    auto p = env.getOutlinePoints();
    expectPoint(p[0], 16, 70);
    expectPoint(p[1], 16, 16);
    expectPoint(p[2], 16, 70);
    expectPoint(p[3], 53.795f, 70); // the plateau is 100 steps of 48 / 127
    expectPoint(p[4], 53.795f, 70);

    setAll(127, 127, 127, 127);
    p = env.getOutlinePoints();
    expectPoint(p[1], 64, 16);
    expectPoint(p[2], 112, 22); // full sustain lies six pixels below the peak
    expectPoint(p[3], 149.795f, 22);
    expectPoint(p[4], 197.795f, 70);
}

TEST_F(EnvelTest, HandlesAreTestedAttackThenReleaseThenPlateau)
{
    // With all values at 0, the peak sits at (16, 16) and the plateau runs along y 70 from x 16 to
    // 53.795.
    setAll(0, 0, 0, 0);
    struct Case
    {
        int x, y, handle;
    };
    const Case cases[] = {
        {53, 70, Envel::releaseHandle}, // release end is tested before the plateau under it
        {16, 16, Envel::attackHandle},  {22, 22, Envel::attackHandle},  {23, 16, Envel::noHandle},
        {9, 70, Envel::noHandle},       {10, 70, Envel::plateauHandle}, {60, 70, Envel::releaseHandle},
        {10, 64, Envel::plateauHandle}, {10, 63, Envel::noHandle},      {10, 76, Envel::plateauHandle},
        {10, 77, Envel::noHandle},      {40, 40, Envel::noHandle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(env.handleAt(c.x, c.y), c.handle) << c.x << "," << c.y;

    env.setScale(2.0f); // every bound doubles
    EXPECT_EQ(env.handleAt(32, 32), Envel::attackHandle);
    EXPECT_EQ(env.handleAt(18, 140), Envel::noHandle);
    EXPECT_EQ(env.handleAt(19, 140), Envel::plateauHandle);
}

TEST_F(EnvelTest, DragDistanceIsRoundedToWholeStepsOfOneAndAHalfPixels)
{
    // 1 pixel -> 0.67 -> 1, 2 -> 1.33 -> 1, 3 -> 2, 4 -> 2.67 -> 3; to the left likewise; limited at 127.
    const std::vector<std::pair<int, int>> cases{{1, 1},   {2, 1},   {3, 2},   {4, 3},
                                                 {-1, -1}, {-3, -2}, {150, 97}};
    for (const auto& [dx, change] : cases)
    {
        setAll(30, 30, 30, 30);
        const auto peak = env.getOutlinePoints()[1];
        ControlMouse mouse(env);
        // Each case starts from the same values with a new mouse. A press on the peak grabs the
        // attack handle. For 150 pixels, 150 / 1.5 = 100 steps, and 30 + 100 is limited to 127, a
        // change of 97.
        mouse.press((int)peak.x, (int)peak.y);
        mouse.drag((int)peak.x + dx, (int)peak.y);
        EXPECT_EQ(env.getAttack(), 30 + change) << "dx " << dx;
        mouse.release((int)peak.x + dx, (int)peak.y);
    }
}

TEST_F(EnvelTest, GrabbingAndDraggingReportsGrabChangesAndTheEndOfTheEdit)
{
    setAll(20, 20, 60, 20);
    const auto end = env.getOutlinePoints()[4];
    ControlMouse mouse(env);
    // Grabbing sends handleGrabbed at once. The vertical drag and the drag that adds no horizontal
    // change send nothing. 3 pixels to the right make 2 steps, taking release from 20 to 22, and
    // send one valuesChanged with readout "22".
    mouse.press((int)end.x, (int)end.y);
    EXPECT_TRUE(env.isDragging());
    EXPECT_EQ(env.getHandle(), Envel::releaseHandle);
    mouse.drag((int)end.x + 3, (int)end.y + 30); // vertical movement means nothing to the release
    mouse.drag((int)end.x + 3, (int)end.y);      // no horizontal change: nothing
    mouse.release((int)end.x + 3, (int)end.y);
    EXPECT_EQ(env.getRelease(), 22);
    EXPECT_EQ(env.getSustain(), 60);
    EXPECT_EQ(actions, (std::vector<int>{Envel::handleGrabbed, Envel::valuesChanged}));
    EXPECT_EQ(readouts.back(), "22");

    // editFinished is only delivered once the message loop runs, and it is the third and last
    // action.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    EXPECT_EQ(actions.back(), Envel::editFinished);
    EXPECT_EQ(actions.size(), 3u);
}

TEST_F(EnvelTest, PlateauMovesDecaySidewaysAndSustainUpAndDown)
{
    setAll(20, 20, 60, 20);
    const auto mid = (env.getOutlinePoints()[2] + env.getOutlinePoints()[3]) / 2.0f;
    const int x = (int)mid.x, y = (int)mid.y;
    ControlMouse mouse(env);
    mouse.press(x, y);
    EXPECT_EQ(env.getHandle(), Envel::plateauHandle);

    // 3 / 1.5 = 2 decay steps, and 6 pixels up / 1.5 = 4 sustain steps. Both changes go out as one
    // message, and the readout holds both values.
    mouse.drag(x + 3, y - 6); // diagonal: decay + 2, sustain + 4 in one step
    EXPECT_EQ(env.getDecay(), 22);
    EXPECT_EQ(env.getSustain(), 64);
    EXPECT_EQ(readouts.back(), "22 , 64");

    mouse.drag(x + 3, y - 9); // purely vertical: the single space stays in front
    EXPECT_EQ(env.getSustain(), 66);
    EXPECT_EQ(readouts.back(), "  , 66");

    mouse.drag(x + 3, y - 500); // limited
    EXPECT_EQ(env.getSustain(), 127);
    mouse.drag(x - 500, y + 500);
    EXPECT_EQ(env.getDecay(), 0);
    EXPECT_EQ(env.getSustain(), 0);
    const auto changes = std::count(actions.begin(), actions.end(), Envel::valuesChanged);
    // A drag further past the limits changes no value, so no valuesChanged is sent.
    mouse.drag(x - 600, y + 600); // still at the limits: nothing sent
    EXPECT_EQ(std::count(actions.begin(), actions.end(), Envel::valuesChanged), changes);
    mouse.release(x - 600, y + 600);
}

TEST_F(EnvelTest, RightClickOrSmallScaleSelectsInsteadOfGrabbing)
{
    setAll(30, 30, 30, 30);
    const auto peak = env.getOutlinePoints()[1];
    ControlMouse mouse(env);
    // A right-button press sends selected instead of grabbing, so the following drag leaves the
    // attack alone.
    mouse.press((int)peak.x, (int)peak.y, juce::ModifierKeys::rightButtonModifier);
    mouse.drag((int)peak.x + 30, (int)peak.y);
    mouse.release((int)peak.x + 30, (int)peak.y);
    EXPECT_FALSE(env.isDragging());

    env.setScale(0.5f);
    // At scale 0.5 the peak's design position is halved, so the press lands on it. Even so, the
    // press selects rather than grabs.
    const auto small = env.getOutlinePoints()[1] * 0.5f;
    mouse.press((int)small.x, (int)small.y);
    mouse.drag((int)small.x + 30, (int)small.y);
    mouse.release((int)small.x + 30, (int)small.y);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_EQ(actions, (std::vector<int>{Envel::selected, Envel::selected}));
    EXPECT_EQ(env.getAttack(), 30);
}

TEST_F(EnvelTest, ClickAwayFromTheHandlesIsIgnored)
{
    ControlMouse mouse(env);
    // (200, 5) hits no handle, so press, drag and release send nothing, even after the message
    // loop has run.
    mouse.press(200, 5);
    mouse.drag(150, 30);
    mouse.release(150, 30);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_TRUE(actions.empty());
}

TEST_F(EnvelTest, ValuesFromThePanelAreLimitedAndAHiddenEnvelopeDefersItsRepaint)
{
    // Values from the panel are limited to 0 through 127. An unknown value index is ignored, and
    // none of these calls sends an action.
    env.setValue(Envel::attackValue, 500);
    env.setValue(Envel::releaseValue, -4);
    env.setValue(17, 3); // no such value: ignored
    EXPECT_EQ(env.getAttack(), 127);
    EXPECT_EQ(env.getRelease(), 0);
    // While immediate repaint is off, a change leaves a repaint pending; turning immediate repaint
    // back on clears the pending flag.
    env.setImmediateRepaint(false);
    env.setValue(Envel::decayValue, 9);
    EXPECT_TRUE(env.isRepaintPending());
    env.setImmediateRepaint(true);
    EXPECT_FALSE(env.isRepaintPending());
    EXPECT_TRUE(actions.empty()) << "values from the panel are not edits";
}
