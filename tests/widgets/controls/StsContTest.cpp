/*
 * Tests the StsCont control by wiring it to a RecordingCable, which logs every edit the control
 * sends as index, value, origin and phase. Tests also drive it with a ControlMouse and watch
 * selections through a small listener log. Each test sets a control up with an index, caption,
 * design position, size, range, kind and text kind. It then drives the control by mouse, wheel,
 * menu, accessibility handler or direct calls, and compares the logged calls and the getters with
 * the expected values. requestValue and user input only send edits. The shown value changes only
 * when the owner answers through setValue, which the tests do by hand with show.
 */
#include "widgets/controls/StsCont.h"
#include "model/ParDes.h"
#include "widgets/art/PictureTable.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/ControlMouse.h"
#include "widgets/controls/RecordingCable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using vantle::test::ControlMouse;
using vantle::test::RecordingCable;
using Call = RecordingCable::Call;

namespace
{
// Logs each selection as name * 100 + tag, so listener 2 with tag 4 logs 204, and the order of the
// log is the order in which the control called its listeners.
struct SelectionLog : StsContListener
{
    SelectionLog(std::vector<int>& l, int n) : log(l), name(n) {}
    void controlSelected(int tag) override { log.push_back(name * 100 + tag); }
    std::vector<int>& log;
    int name;
};

// Runs the message loop until the condition holds (at most two seconds).
bool pumpUntil(const std::function<bool()>& condition)
{
    // Polls in 10 ms slices of message-loop time, at most 200 of them. It returns the condition's
    // final value so callers can assert on it or ignore a timeout.
    for (int waited = 0; !condition() && waited < 2000; waited += 10)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    return condition();
}

// A control on layer B (the index carries + 512) with the owner's echo switched by `echo`.
class StsContTest : public ::testing::Test
{
protected:
    RecordingCable cable;
    // The second argument 1 puts the control on layer B. Every call from it is logged with index
    // 519 (512 + 7), while controls built with 0 log their bare index, such as 3, 425 or 296.
    StsCont control{&cable, 1};

    void make(int kind, int min, int max, int w = 60, int h = 50, int textKind = 0)
    {
        // Design y 40 places the top at 24, because the control sits 16 pixels above its design y.
        control.setup(7, "Cutoff", 100, 40, w, h, min, max, kind, textKind);
    }
    // The owner's answer to an edit: the accepted value comes back with its text.
    void show(int value) { control.setValue(value, juce::String(value)); }
};
} // namespace

// ---- setup and placement

TEST_F(StsContTest, ShowsNoValueUntilSetupThenZeroAndSitsSixteenAboveItsY)
{
    // -1 marks a control that has not been set up yet.
    EXPECT_EQ(control.getCurrentValue(), -1);
    make(StsCont::knob, 0, 127);
    EXPECT_EQ(control.getCurrentValue(), 0);
    EXPECT_EQ(control.getBounds(), juce::Rectangle<int>(100, 24, 60, 50));
    EXPECT_EQ(control.getParameterIndex(), 512 + 7);

    control.setScale(1.5f);
    // Scale multiplies every design figure: 100, 24, 60 and 50 become 150, 36, 90 and 75.
    EXPECT_EQ(control.getBounds(), juce::Rectangle<int>(150, 36, 90, 75));
    control.setDesignPosition(10, 20);
    // setDesignPosition keeps the 16-pixel lift (20 - 16 = 4) and the current scale, so the real
    // bounds become 15, 6, 90 by 75.
    EXPECT_EQ(control.getDesignBounds(), juce::Rectangle<int>(10, 4, 60, 50));
    EXPECT_EQ(control.getBounds(), juce::Rectangle<int>(15, 6, 90, 75));
}

// ---- knob frames

TEST(StsContKnobFrame, FollowsThePlaceOfTheValueInTheRangeWithRealDivision)
{
    struct Case
    {
        int min, max, value, frame;
    };
    // The frame is the value's place in the range scaled to 0..60 and rounded half to even. For
    // example, 64 in 0..127 gives 60 * 64 / 127 = 30.24, frame 30, and 25 in 20..30 gives 60 * 5 /
    // 10 = 30.
    const Case cases[] = {
        {0, 127, 0, 0},    {0, 127, 64, 30},  {0, 127, 127, 60}, // 300 - 63 * 300 / 127 = 151.18 -> 30.24
        {0, 127, 1, 0},    {0, 127, 126, 60},                    // 59.53 rounds up
        {0, 12, 6, 30},    {0, 12, 1, 5},     {0, 1, 1, 60},     //
        {20, 30, 25, 30},  {-5, 5, 0, 30},                       // ranges away from zero
        {0, 120, 1, 0},    {0, 120, 3, 2},    {0, 120, 5, 2}, // 0.5, 1.5 and 2.5: ties go to the even frame
        {0, 254, 127, 30}, {5, 5, 5, 0},                      // an empty range shows frame 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(StsCont::knobFrameFor(c.value, c.min, c.max), c.frame)
            << c.min << ".." << c.max << " at " << c.value;
}

TEST_F(StsContTest, KnobShowsTheFrameOfTheAcceptedValue)
{
    make(StsCont::knob, 0, 127);
    // show sets both value and text, so the text check below confirms that the text passes through
    // unchanged.
    show(64);
    EXPECT_EQ(control.getKnobFrame(), 30);
    EXPECT_EQ(control.getValueText(), "64");
    show(127);
    EXPECT_EQ(control.getKnobFrame(), 60);
    show(0);
    EXPECT_EQ(control.getKnobFrame(), 0);
}

// ---- requests, clamping and dropped repeats

TEST_F(StsContTest, RequestsAreClampedAndSentOnlyWhenTheyDifferFromTheShownValue)
{
    make(StsCont::knob, 0, 127);
    show(10);
    // 200 is clamped to 127 and -3 to 0. Both differ from the shown 10, so both go out as single
    // step edits.
    control.requestValue(200);
    control.requestValue(-3);
    control.requestValue(10); // the shown value: dropped
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 127, Edit::Origin::editor, Edit::Phase::step},
                                              {519, 0, Edit::Origin::editor, Edit::Phase::step}}));
    // The dropped request still becomes the requested value, so the last request is remembered
    // even when nothing is sent.
    EXPECT_EQ(control.getRequestedValue(), 10);
    EXPECT_EQ(control.getCurrentValue(), 10) << "a request never changes the shown value";
}

TEST_F(StsContTest, AcceptedValuesAreClampedAndARepeatKeepsTheOldText)
{
    make(StsCont::knob, 10, 20);
    // 500 is clamped to the maximum 20, which is the top of the range and therefore frame 60.
    control.setValue(500, "too high");
    EXPECT_EQ(control.getCurrentValue(), 20);
    EXPECT_EQ(control.getKnobFrame(), 60);
    // 20 is already shown, so this call is treated as a repeat and its new text is ignored.
    control.setValue(20, "other text");
    EXPECT_EQ(control.getValueText(), "too high");
    control.setValue(-100000, "low");
    EXPECT_EQ(control.getCurrentValue(), 10);
}

TEST_F(StsContTest, TheFirstValueAfterSetupIsShownWithItsTextEvenWhenItIsZero)
{
    make(StsCont::listDisplay, 0, 4, 100, 36, ParDes::arpMode);
    // The control starts at 0 after setup, yet this first 0 still takes its text. Only a later
    // equal value counts as a repeat.
    control.setValue(0, "Up");
    EXPECT_EQ(control.getValueText(), "Up");
    control.setValue(0, "changed");
    EXPECT_EQ(control.getValueText(), "Up");
}

TEST_F(StsContTest, HiddenControlDefersItsRepaintUntilShownAgain)
{
    make(StsCont::knob, 0, 127);
    // With immediate repaint off, a value change only marks the control as needing a repaint.
    // Switching it back on clears that mark.
    control.setImmediateRepaint(false);
    show(5);
    EXPECT_TRUE(control.isRepaintPending());
    control.setImmediateRepaint(true);
    EXPECT_FALSE(control.isRepaintPending());
}

// ---- knob drag

TEST_F(StsContTest, KnobDragStepsFifteenPixelsBelowAMaximumOfFifteenAndOnePixelOtherwise)
{
    struct Case
    {
        int max, dx, dy, expected; // expected -1: nothing sent
    };
    // The new value is 5 + (dx - dy) / step, truncated toward zero, where the step is 15 pixels
    // for a maximum below 15 and 1 pixel otherwise. For example, max 12 with dx 30 and dy -30
    // gives 60 / 15 = 4, so 9, and max 127 with 4, -3 gives 7, so 12.
    const Case cases[] = {
        {12, 0, -14, -1},  {12, 0, -15, 6},  {12, 0, -29, 6}, {12, 0, -30, 7}, // 15 pixels up per step
        {12, 15, 0, 6},    {12, 30, -30, 9},                                   // right raises too
        {12, 0, 14, -1},   {12, -14, 0, -1},                                   // truncation toward zero
        {12, 0, 16, 4},    {12, -15, 15, 3},                                   // down and left lower it
        {15, 0, -1, 6},    {15, 1, 0, 6},    {15, 0, 3, 2},                    // maximum 15: one pixel a step
        {127, 4, -3, 12},                                                      //
        {12, 0, -500, 12}, {12, 0, 500, 0},                                    // clamped at both ends
    };
    for (const auto& c : cases)
    {
        RecordingCable recorder;
        StsCont knob(&recorder, 0);
        // Design y 16 puts the control's top at 0, and offset 0 makes its calls carry the bare
        // index 3.
        knob.setup(3, "Knob", 0, 16, 60, 50, 0, c.max, StsCont::knob, 0);
        knob.setValue(5, "5");
        ControlMouse mouse(knob);
        mouse.press(30, 30);
        mouse.drag(30 + c.dx, 30 + c.dy);
        SCOPED_TRACE(testing::Message() << "max " << c.max << " drag " << c.dx << "," << c.dy);
        // A truncated move of zero leaves the value at 5, so nothing is sent. The first move that
        // changes it goes out as the drag's begin.
        if (c.expected < 0)
            EXPECT_TRUE(recorder.calls.empty());
        else
            EXPECT_EQ(recorder.calls,
                      (std::vector<Call>{{3, c.expected, Edit::Origin::editor, Edit::Phase::begin}}));
        // Releasing must end the drag even when nothing was sent.
        mouse.release(30 + c.dx, 30 + c.dy);
        EXPECT_FALSE(knob.isDragging());
    }
}

TEST_F(StsContTest, DragCountsFromTheValueAtThePress)
{
    make(StsCont::knob, 0, 127);
    show(40);
    ControlMouse mouse(control);
    mouse.press(30, 30);
    mouse.drag(30, 20);
    show(50); // the owner accepts 50 during the drag
    mouse.drag(30, 15);
    // 15 pixels up from the press value 40 gives 55. Counting from the accepted 50 would have
    // given 65.
    EXPECT_EQ(cable.calls.back().value, 55);
}

TEST_F(StsContTest, DragOnlyKindArmsADragThatChangesNothing)
{
    make(StsCont::dragOnly, 0, 127);
    // This kind shows frame 2 straight after setup at value 0, where a knob would show frame 0.
    EXPECT_EQ(control.getKnobFrame(), 2);
    ControlMouse mouse(control);
    mouse.press(10, 10);
    EXPECT_TRUE(control.isDragging());
    mouse.drag(80, -80);
    EXPECT_TRUE(cable.calls.empty());
}

TEST_F(StsContTest, FaderFollowsTheHeightInStepsOfItsRange)
{
    make(StsCont::fader, 0, 127);
    // The step is integer division, so 127 / 61 is 2, and a range narrower than 61 is raised to a
    // step of 1, as the next test shows.
    EXPECT_EQ(control.getFaderStep(), 2); // 127 / 61
    EXPECT_EQ(control.getFaderPos(), 64); // 127 / 2 + 1
    ControlMouse mouse(control);
    mouse.press(5, 5);
    mouse.drag(5, 25); // 127 - (25 - 15) * 2
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 107, Edit::Origin::editor, Edit::Phase::begin}}));
    show(107);
    // The position counts down from the top, so the maximum sits at 1 and lower values sit further
    // down.
    EXPECT_EQ(control.getFaderPos(), 11); // (127 - 107) / 2 + 1
}

TEST_F(StsContTest, FaderWithARangeNarrowerThanItsTravelStillWorks)
{
    make(StsCont::fader, 0, 10);
    // 10 / 61 would be 0, but the step stays at least 1 so the position arithmetic below never
    // divides by zero.
    EXPECT_EQ(control.getFaderStep(), 1);
    EXPECT_EQ(control.getFaderPos(), 11);
    show(4);
    // (10 - 4) / 1 + 1 = 7.
    EXPECT_EQ(control.getFaderPos(), 7);
}

// ---- selection instead of editing

TEST_F(StsContTest, RightClickSelectsLastAddedListenerFirstAndNeverEdits)
{
    std::vector<int> log;
    SelectionLog first(log, 1), second(log, 2);
    // Every kind, including the knob, switch, list, selector, lamp and toggle kinds used
    // elsewhere, must select on a right click.
    for (int kind : {0, 1, 3, 4, 5, 9, 12, 101})
    {
        SCOPED_TRACE(kind);
        log.clear();
        cable.calls.clear();
        StsCont c(&cable, 0);
        c.setup(1, "X", 0, 16, 60, 40, 0, 3, kind, 0);
        c.addSelectionListener(&first);
        c.addSelectionListener(&second);
        // A listener already on the list is not added again, so each selection is logged once per
        // listener.
        c.addSelectionListener(&first); // refused: already there
        c.setListenerTag(4);
        ControlMouse mouse(c);
        mouse.press(10, 5, juce::ModifierKeys::rightButtonModifier);
        // The right-button drag moves far enough to edit a knob, yet must send nothing and leave
        // no drag running.
        mouse.drag(10, -100);
        mouse.release(10, -100);
        // Listener 2 was added last and is called first. Both receive the tag 4.
        EXPECT_EQ(log, (std::vector<int>{204, 104}));
        EXPECT_TRUE(cable.calls.empty());
        EXPECT_FALSE(c.isDragging());
    }
}

TEST_F(StsContTest, BelowTheSmallestEditingScaleAClickOnlySelects)
{
    std::vector<int> log;
    SelectionLog listener(log, 1);
    make(StsCont::switchButton, 0, 1);
    control.addSelectionListener(&listener);
    // Below the smallest editing scale a left click selects instead of toggling, which logs tag 0
    // from listener 1 as 100.
    control.setScale(0.5f);
    ControlMouse mouse(control);
    mouse.click(3, 3);
    EXPECT_EQ(log, std::vector<int>{100});
    EXPECT_TRUE(cable.calls.empty());

    StsCont knob(&cable, 0);
    knob.setup(2, "Knob", 0, 16, 60, 50, 0, 127, StsCont::knob, 0);
    // At 0.59 a 60-pixel upward drag still sends nothing, while at 0.6 a 10-pixel drag edits, so
    // 0.6 is the smallest scale that edits.
    knob.setScale(0.59f);
    ControlMouse knobMouse(knob);
    knobMouse.press(10, 10);
    knobMouse.drag(10, -50);
    EXPECT_TRUE(cable.calls.empty());

    knob.setScale(0.6f);
    knobMouse.press(10, 10);
    knobMouse.drag(10, 0);
    EXPECT_EQ(cable.calls.size(), 1u);
}

// ---- switches, three-way selector, lamp button, toggle

TEST_F(StsContTest, SwitchTogglesOnlyLeftOfItsCaption)
{
    make(StsCont::switchButton, 0, 1, 100, 20);
    ControlMouse mouse(control);
    // Only x below 25 design pixels toggles. The toggle of the shown 0 sends 1, but the shown
    // value stays 0 until the owner answers.
    mouse.click(24, 5);
    // Because the shown value is still 0, a toggle here would also send 1. The logged list proves
    // it sends nothing.
    mouse.click(25, 5); // on the caption
    show(1);
    // After the owner shows 1, a toggle sends 0.
    mouse.click(0, 0);
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 1, Edit::Origin::editor, Edit::Phase::step},
                                              {519, 0, Edit::Origin::editor, Edit::Phase::step}}));

    cable.calls.clear();
    control.setScale(1.5f);
    mouse.click(37, 5); // 25 x 1.5 = 37.5
    // At scale 1.5 the caption starts at 37.5, so 37 toggles and 38 does not, which leaves one
    // call.
    mouse.click(38, 5);
    EXPECT_EQ(cable.calls.size(), 1u);
}

TEST_F(StsContTest, ThreeWaySelectorZones)
{
    struct Case
    {
        float scale;
        int shown, x, expected; // -1: nothing sent
    };
    // Width 64 splits into a left zone below 28, a gap from 28 to 35 and a right zone from 36.
    // From 0 the left zone sends 1 and the right zone sends 2. From 1 or 2 either zone sends 0.
    const Case cases[] = {
        {1.0f, 0, 0, 1},  {1.0f, 0, 27, 1},  {1.0f, 0, 28, -1}, {1.0f, 0, 35, -1},
        {1.0f, 0, 36, 2}, {1.0f, 0, 63, 2},  {1.0f, 2, 5, 0},   {1.0f, 2, 50, 0},
        {1.0f, 1, 50, 0}, {1.0f, 1, 5, 0},   {1.0f, 2, 30, -1},                   // the gap does nothing
        {1.5f, 0, 41, 1}, {1.5f, 0, 42, -1}, {1.5f, 0, 52, -1}, {1.5f, 0, 53, 2}, // 28 and 35 scaled
    };
    for (const auto& c : cases)
    {
        RecordingCable recorder;
        StsCont selector(&recorder, 0);
        // Text kind 1 matches the ParDes::valueText(1, …) texts used for the shown value.
        selector.setup(425, "A B Mode", 0, 16, 64, 30, 0, 2, StsCont::threeWay, 1);
        selector.setScale(c.scale);
        selector.setValue(c.shown, ParDes::valueText(1, c.shown));
        // A temporary mouse is enough for a single click.
        ControlMouse(selector).click(c.x, 4);
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " shown " << c.shown << " x " << c.x);
        if (c.expected < 0)
            EXPECT_TRUE(recorder.calls.empty());
        else
            EXPECT_EQ(recorder.calls,
                      (std::vector<Call>{{425, c.expected, Edit::Origin::editor, Edit::Phase::step}}));
    }
}

TEST_F(StsContTest, LampButtonTogglesOnlyOnTheCentredLamp)
{
    // Width 61: c = (61 - 20) / 2 = 20, so the lamp spans 20 < x < 40.
    for (const auto& [x, hits] :
         std::vector<std::pair<int, bool>>{{20, false}, {21, true}, {39, true}, {40, false}})
    {
        RecordingCable recorder;
        StsCont lamp(&recorder, 0);
        // The lamp's edges at 20 and 40 miss, so the hit test is strict on both sides.
        lamp.setup(296, "Latch", 0, 16, 61, 30, 0, 1, StsCont::lampButton, 12);
        ControlMouse(lamp).click(x, 30); // any height
        EXPECT_EQ(recorder.calls.size(), hits ? 1u : 0u) << "x " << x;
    }
}

TEST_F(StsContTest, ToggleKindTogglesAnywhere)
{
    make(StsCont::toggle, 0, 1);
    show(1);
    // The far corner of the 60 by 50 control still toggles the shown 1 to 0.
    ControlMouse(control).click(59, 49);
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 0, Edit::Origin::editor, Edit::Phase::step}}));
}

// ---- wheel

TEST_F(StsContTest, WheelStepsByOneAndSendsNothingAtTheEnds)
{
    make(StsCont::knob, 0, 127);
    show(127);
    ControlMouse mouse(control);
    // At the maximum an upward step would leave the range, so nothing is sent.
    mouse.wheel(0.5f);
    EXPECT_TRUE(cable.calls.empty());
    // Any downward movement, however small, steps by exactly one.
    mouse.wheel(-0.1f);
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 126, Edit::Origin::editor, Edit::Phase::step}}));
    show(0);
    mouse.wheel(0.0f, 1.0f); // sideways: ignored, also where a step up could go
    // At 0 a downward step is dropped as well. Only the upward step to 1 adds a call, which brings
    // the total to two.
    mouse.wheel(-1.0f);
    mouse.wheel(1.0f);
    EXPECT_EQ(cable.calls.back(), (Call{519, 1, Edit::Origin::editor, Edit::Phase::step}));
    EXPECT_EQ(cable.calls.size(), 2u);
}

// ---- choice menu

TEST(StsContChoiceMenu, OneItemPerValueWithIdentifierValuePlusOne)
{
    // Item IDs are value + 1 because a JUCE PopupMenu does not accept ID 0 and reports a dismissed
    // menu as 0.
    const auto menu = StsCont::buildChoiceMenu(ParDes::arpMode, 4);
    std::vector<std::pair<int, juce::String>> items;
    // Every entry must be enabled and unticked, so the menu does not mark the current value.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        EXPECT_TRUE(item.isEnabled);
        EXPECT_FALSE(item.isTicked);
        items.emplace_back(item.itemID, item.text);
    }
    EXPECT_EQ(items, (std::vector<std::pair<int, juce::String>>{
                         {1, "Up"}, {2, "Down"}, {3, "Up + Down"}, {4, "Assign"}, {5, "Random"}}));
}

TEST(StsContChoiceMenu, SkipsStarSlashStarTextsAndKeepsEmptyTextsAsBlankItems)
{
    // This overload takes the maximum and a text function instead of a text kind.
    const auto menu = StsCont::buildChoiceMenu(4,
                                               [](int v) -> juce::String
                                               {
                                                   if (v == 1)
                                                       return "*/*";
                                                   if (v == 3)
                                                       return {};
                                                   return "v" + juce::String(v);
                                               });
    std::vector<std::pair<int, juce::String>> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().itemID, it.getItem().text);
    EXPECT_EQ(items, (std::vector<std::pair<int, juce::String>>{{1, "v0"}, {3, "v2"}, {4, ""}, {5, "v4"}}));
}

TEST(StsContChoiceMenu, ValuesBeyondAKindsListGiveBlankItems)
{
    // Pitch bend range: 0..24 have texts; the menu runs to the control's maximum.
    const auto menu = StsCont::buildChoiceMenu(ParDes::pitchBendRange, 26);
    int count = 0, blank = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        ++count;
        blank += it.getItem().text.isEmpty() ? 1 : 0;
    }
    // 0..26 gives 27 items, and the 25 and 26 have no text, hence 2 blanks.
    EXPECT_EQ(count, 27);
    EXPECT_EQ(blank, 2);
}

TEST_F(StsContTest, ListDisplayOpensItsMenuOnReleaseInTheStripAndADismissedMenuChangesNothing)
{
    make(StsCont::listDisplay, 0, 4, 100, 36, ParDes::arpMode);
    ControlMouse mouse(control);

    // A press in the upper strip arms the menu. The release decides whether it opens.
    mouse.press(50, 10);
    EXPECT_TRUE(control.isMenuPressed());
    mouse.release(50, 25); // released below the strip: no menu
    // dismissAllActiveMenus returns true only when a menu was open, so false here means none was
    // shown.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());

    mouse.press(50, 20); // pressed on the caption: no menu
    mouse.release(50, 10);
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());

    mouse.press(50, 10);
    mouse.release(50, 12);
    EXPECT_FALSE(control.isMenuPressed());
    // True here means the menu opened, and this call dismisses it. Running the loop lets the
    // dismissal come back, and it must send no edit.
    EXPECT_TRUE(juce::PopupMenu::dismissAllActiveMenus());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_TRUE(cable.calls.empty());
}

TEST_F(StsContTest, ChoosingAMenuEntryRequestsItsValueAndEndsTheGesture)
{
    make(StsCont::listDisplay, 0, 4, 100, 36, ParDes::arpMode);
    // The menu opens asynchronously, so the test waits for its window on the desktop instead of
    // checking at once.
    control.openChoiceMenu();

    // Find the open menu window and pick its third entry with the keyboard, as a user could.
    const auto openMenuWindow = []() -> juce::Component*
    {
        // Desktop components are searched from the last added down, so the most recently shown
        // window, the menu, is found first.
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
            if (auto* c = juce::Desktop::getInstance().getComponent(i); c != nullptr && c->isShowing())
                return c;
        return nullptr;
    };
    ASSERT_TRUE(pumpUntil([&] { return openMenuWindow() != nullptr; }));
    auto* menuWindow = openMenuWindow();
    for (int i = 0; i < 3; ++i)
        menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::downKey));
    menuWindow->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // The chosen result comes back through the message loop, so the test pumps until the edit is
    // logged.
    pumpUntil([&] { return !cable.calls.empty(); });

    // The third entry, "Up + Down", has ID 3 and therefore value 2.
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 2, Edit::Origin::editor, Edit::Phase::step}}));
}

// ---- accessibility

TEST_F(StsContTest, ScreenReaderReadsCaptionAndValueTextAndCanSetTheValue)
{
    make(StsCont::listDisplay, 0, 2, 100, 36, ParDes::abMode);
    control.setValue(1, ParDes::valueText(1, 1));
    control.addToDesktop(0); // the accessibility layer only sees components in a window
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    // The screen reader's title is the caption given to setup.
    EXPECT_EQ(handler->getTitle(), "Cutoff");
    auto* value = handler->getValueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getCurrentValueAsString(), "Stack A+B");
    EXPECT_DOUBLE_EQ(value->getCurrentValue(), 1.0);
    EXPECT_FALSE(value->isReadOnly());
    EXPECT_DOUBLE_EQ(value->getRange().getMaximumValue(), 2.0);

    // A text is matched to its value and sent as an edit. Nothing is shown, so the shown 1 stays
    // and each differing request goes out.
    value->setValueAsString("Split A|B");
    value->setValue(0.0);
    value->setValue(99.0); // clamped
    // A text that matches no value sends nothing, so only three calls are logged.
    value->setValueAsString("nonsense");
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 2, Edit::Origin::editor, Edit::Phase::step},
                                              {519, 0, Edit::Origin::editor, Edit::Phase::step},
                                              {519, 2, Edit::Origin::editor, Edit::Phase::step}}));
}

TEST_F(StsContTest, SwitchesAreToggleButtonsForAScreenReader)
{
    make(StsCont::switchButton, 0, 1, 100, 20, ParDes::onOff);
    control.addToDesktop(0);
    auto* handler = control.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::toggleButton);
    // Invoking the toggle action acts like a click and sends 1 from the shown 0.
    EXPECT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::toggle));
    EXPECT_EQ(cable.calls, (std::vector<Call>{{519, 1, Edit::Origin::editor, Edit::Phase::step}}));
}

// ---- bad input

TEST_F(StsContTest, InvertedRangeAndHugeValuesNeverEscapeTheRange)
{
    make(StsCont::knob, 50, 10); // the maximum is raised to the minimum
    // The range collapses to 50..50, so every value clamps to 50 and the knob shows frame 0.
    EXPECT_EQ(control.getMaxValue(), 50);
    control.setValue(std::numeric_limits<int>::max(), "x");
    control.setValue(std::numeric_limits<int>::min(), "x");
    EXPECT_EQ(control.getCurrentValue(), 50);
    EXPECT_EQ(control.getKnobFrame(), 0);
    // The clamped request equals the shown 50, so it is dropped.
    control.requestValue(std::numeric_limits<int>::min());
    EXPECT_TRUE(cable.calls.empty());

    StsCont flat(&cable, 0);
    // A negative width and height give empty bounds rather than a negative rectangle.
    flat.setup(1, "X", 10, 10, -40, -5, 0, 1, StsCont::knob, 0);
    EXPECT_TRUE(flat.getBounds().isEmpty());

    StsCont orphan(nullptr, 0); // no owner: edits go nowhere
    orphan.setup(1, "X", 0, 16, 60, 50, 0, 127, StsCont::knob, 0);
    // With no owner the request is still recorded, even though it is sent nowhere.
    orphan.requestValue(3);
    EXPECT_EQ(orphan.getRequestedValue(), 3);
}

TEST_F(StsContTest, EveryKindPaintsAtBothScalesWhateverItsValue)
{
    for (int kind : {0, 1, 3, 4, 5, 9, 12, 101})
        for (float scale : {1.0f, 1.5f, 0.5f})
            for (int value : {0, 1, 2, 127})
            {
                StsCont c(&cable, 0);
                c.setup(1, "Label", 0, 16, 60, 50, 0, 127, kind, 0);
                c.setScale(scale);
                c.setValue(value, juce::String(value));
                // value % 4 runs the knob styles 0 to 3 across the four values.
                c.setKnobStyle(value % 4);
                const auto image = c.createComponentSnapshot(c.getLocalBounds());
                EXPECT_TRUE(image.isValid());
            }
}

// ---- the changed mark

// Captions and sizes as the panel uses them: short and long captions, one as wide as its knob, a
// list display without a caption and the selector that has none.
struct MarkCase
{
    int kind;
    const char* label;
    int w, h;
    // An empty box marks a control whose caption the mark is not checked against.
    juce::Rectangle<float> captionBox; // design pixels, as the control sets its caption
    // Whether the caption is centred in its box or starts at the box's left edge.
    bool centred;
};

// Switch captions are left-aligned from x 32, to the right of the switch itself.
const MarkCase markCases[] = {
    {StsCont::knob, "Frequency", 65, 72, {0, 26, 65, 72}, true},
    {StsCont::knob, "Velocity Amt", 65, 72, {0, 26, 65, 72}, true},
    {StsCont::knob, "BPM", 70, 72, {0, 26, 70, 72}, true},
    {StsCont::listDisplay, "Shape", 70, 36, {0, 8, 70, 36}, true},
    {StsCont::listDisplay, "P. B. Range Up", 90, 36, {0, 8, 90, 36}, true},
    {StsCont::listDisplay, "Frequency Sync", 118, 34, {0, 8, 118, 34}, true},
    {StsCont::listDisplay, "", 36, 20, {}, true},
    {StsCont::switchButton, "Key On/Off", 95, 20, {32, 0, 95, 20}, false},
    {StsCont::switchButton, "Glide On/Off", 100, 20, {32, 0, 100, 20}, false},
    {StsCont::lampButton, "4 Pole", 65, 32, {0, 10, 65, 32}, true},
    {StsCont::threeWay, "A B Mode", 90, 34, {}, true},
};

TEST(StsContChangeMark, ADotBesideTheCaptionInsideTheControlAndClearOfItsTextAtEveryZoom)
{
    for (const auto& c : markCases)
        for (float scale : {0.6f, 1.0f, 1.5f})
        {
            const auto where =
                juce::String(c.label) + " kind " + juce::String(c.kind) + " at " + juce::String(scale);
            StsCont control(nullptr, 0);
            control.setup(1, c.label, 0, 16, c.w, c.h, 0, 2, c.kind, 0);
            control.setScale(scale);
            control.setValue(1, "1");
            // A freshly set control is unmarked, and its mark area is empty.
            EXPECT_FALSE(control.isChanged());
            EXPECT_TRUE(control.getChangeMarkArea().isEmpty()) << where;

            control.setChanged(true);
            const auto mark = control.getChangeMarkArea();
            // The mark is a 5-pixel square scaled with the control.
            EXPECT_NEAR(mark.getWidth(), 5.0f * scale, 0.01f) << where;
            EXPECT_NEAR(mark.getHeight(), 5.0f * scale, 0.01f) << where;
            EXPECT_TRUE(control.getLocalBounds().toFloat().expanded(0.01f).contains(mark)) << where;

            if (!c.captionBox.isEmpty() && juce::String(c.label).isNotEmpty())
            {
                // The caption's text as drawn: its own width set in its box, one line high.
                const auto font = StsResor::arialFont(12.0f * scale);
                const auto box = c.captionBox * scale;
                // Caption text wider than its box is clipped to the box width.
                const float width = juce::jmin(font.getStringWidthFloat(c.label), box.getWidth());
                const float left = c.centred ? box.getCentreX() - width / 2 : box.getX();
                const juce::Rectangle<float> text{left, box.getCentreY() - font.getHeight() / 2, width,
                                                  font.getHeight()};
                EXPECT_FALSE(text.reduced(0.01f).intersects(mark)) << where;
                // Beside it: no further than a line's height above or below the caption, and no
                // further from its ends than the mark and its gap.
                EXPECT_LE(std::abs(mark.getCentreY() - text.getCentreY()), font.getHeight()) << where;
                EXPECT_GE(mark.getX(), text.getX() - 8.0f * scale - 0.01f) << where;
                EXPECT_LE(mark.getRight(), text.getRight() + 8.0f * scale + 0.01f) << where;
            }
            control.setChanged(false);
            EXPECT_TRUE(control.getChangeMarkArea().isEmpty()) << where;
        }
}

// The mark is sampled at its centre in a snapshot, once while set and once after clearing.
TEST(StsContChangeMark, IsPaintedInTheHighlightColourOnlyWhileSet)
{
    StsCont control(nullptr, 0);
    control.setup(1, "Frequency", 0, 16, 65, 72, 0, 127, StsCont::knob, 0);
    control.setValue(64, "64");
    const auto colourAtMark = [&]
    {
        const auto mark = control.getChangeMarkArea();
        const auto image = control.createComponentSnapshot(control.getLocalBounds());
        return image.getPixelAt(juce::roundToInt(mark.getCentreX()), juce::roundToInt(mark.getCentreY()));
    };
    control.setChanged(true);
    // The centre is taken while the mark is set, because the area is empty once it is cleared.
    const auto centre = control.getChangeMarkArea().getCentre().roundToInt();
    EXPECT_EQ(colourAtMark(), juce::Colour(vantle::knobLook::arcColour));
    control.setChanged(false);
    const auto image = control.createComponentSnapshot(control.getLocalBounds());
    EXPECT_NE(image.getPixelAt(centre.x, centre.y), juce::Colour(vantle::knobLook::arcColour));
}

TEST_F(StsContTest, TheMarkRepaintsOnlyWhenItChangesAndWaitsWhileHidden)
{
    make(StsCont::knob, 0, 127);
    control.setImmediateRepaint(false);
    // Clearing an already clear mark must not ask for a repaint.
    control.setChanged(false);
    EXPECT_FALSE(control.isRepaintPending());
    control.setChanged(true);
    EXPECT_TRUE(control.isChanged());
    EXPECT_TRUE(control.isRepaintPending());
    control.setImmediateRepaint(true);
    EXPECT_FALSE(control.isRepaintPending());
    control.setImmediateRepaint(false);
    // Setting the mark that is already set asks for nothing, so no repaint is pending.
    control.setChanged(true);
    EXPECT_FALSE(control.isRepaintPending());
}
