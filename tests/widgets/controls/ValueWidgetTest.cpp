/*
 * Drives the small value widgets through ControlMouse presses, drags and releases, then checks
 * their values, change messages, cursors, drawing and accessibility handlers. Each test builds a
 * fresh widget. The expected values are worked out from fixed pixel coordinates. ChangeCounter and
 * deliverChangeMessages work as a pair: change messages arrive through the message loop, so a test
 * pumps the loop after each action it wants counted on its own.
 */
#include "widgets/controls/Check_But.h"
#include "widgets/controls/ControlMouse.h"
#include "widgets/controls/CorButton.h"
#include "widgets/controls/HorScrollClass.h"
#include "widgets/controls/RateSlider.h"
#include "widgets/controls/SwitchLED.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using vantle::test::ControlMouse;

namespace
{
// Counts change messages, and remembers what a reader saw in each (for the synchronous ones).
struct ChangeCounter : juce::ChangeListener
{
    // Optional reader called inside each callback. When it is empty the callback records 0, so
    // only the number of entries matters.
    std::function<int()> read;
    std::vector<int> seen;
    void changeListenerCallback(juce::ChangeBroadcaster*) override { seen.push_back(read ? read() : 0); }
};

// JUCE change broadcasters post their messages and merge any that are still pending. Tests
// therefore pump the loop between actions, because two changes without a pump in between can
// arrive as one callback.
void deliverChangeMessages()
{
    // Runs the loop for about 20 ms, delivering whatever was posted before the call.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
}
} // namespace

// ---- RateSlider

TEST(RateSliderTest, DraggingOnTheBarSetsMillisecondsFromThePosition)
{
    struct Case
    {
        int x, value;
    };
    // 164 pixels for 1000 ms, starting at x 18.
    const Case cases[] = {{18, 0}, {19, 6}, {100, 500}, {182, 1000}, {300, 1000}, {-40, 0}, {59, 250}};
    // Worked example: x 100 is 82 pixels in, and 82 * 1000 / 164 = 500. x 19 gives 1000 / 164,
    // truncated to 6. x 300 and -40 fall outside the bar and are limited to 1000 and 0.
    for (const auto& c : cases)
    {
        RateSlider rate;
        // A start value that differs from every expected result, so a drag that changed nothing
        // would fail.
        rate.setValue(123);
        ControlMouse mouse(rate);
        // x 100 is on the bar between the arrows, so the press starts a drag rather than a step.
        mouse.press(100, 9);
        EXPECT_TRUE(rate.isDragging());
        mouse.drag(c.x, 9);
        EXPECT_EQ(rate.getValue(), c.value) << "x " << c.x;
        mouse.release(c.x, 9);
    }
}

TEST(RateSliderTest, HeldArrowRepeatsEveryHundredMillisecondsAndStopsAtTheEnds)
{
    RateSlider rate;
    rate.setValue(998);
    ControlMouse mouse(rate);
    // x 190 lies on the right arrow, which starts at 183. The press starts the 100 ms repeat timer
    // but leaves the value alone.
    mouse.press(190, 9);
    EXPECT_TRUE(rate.isRightPressed());
    EXPECT_FALSE(rate.isDragging());
    EXPECT_TRUE(rate.isTimerRunning());
    EXPECT_EQ(rate.getTimerInterval(), 100);
    EXPECT_EQ(rate.getValue(), 998) << "the first step comes with the first tick";
    // Ticks are driven by hand so their count is exact: 998 + 1 + 1 reaches 1000, and the
    // remaining three ticks change nothing.
    for (int tick = 0; tick < 5; ++tick)
        rate.timerCallback();
    EXPECT_EQ(rate.getValue(), 1000);
    mouse.release(190, 9);
    EXPECT_FALSE(rate.isTimerRunning());
    EXPECT_FALSE(rate.isRightPressed());

    // From 1, the first left tick gives 0 and the second stays at 0.
    rate.setValue(1);
    mouse.press(17, 9); // the left arrow reaches x 17
    EXPECT_TRUE(rate.isLeftPressed());
    rate.timerCallback();
    rate.timerCallback();
    EXPECT_EQ(rate.getValue(), 0);
    mouse.release(17, 9);

    // Only the press is checked here. 183 is the first pixel of the right arrow, one past the
    // bar's end at 182.
    mouse.press(183, 9); // the right arrow starts at 183
    EXPECT_TRUE(rate.isRightPressed());
    mouse.release(183, 9);
}

TEST(RateSliderTest, HeldArrowCountsInRealTimeAndAQuickClickChangesNothing)
{
    RateSlider rate;
    rate.setValue(500);
    ControlMouse mouse(rate);
    // A click presses and releases at once, so the timer stops before its first tick and 250 ms of
    // message loop leave 500 unchanged.
    mouse.click(195, 9);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(250);
    EXPECT_EQ(rate.getValue(), 500);

    mouse.press(195, 9);
    const auto start = std::chrono::steady_clock::now();
    // A 560 ms hold with ticks every 100 ms gives at most five steps; the lower bound only needs
    // the first.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(560);
    const auto heldMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    mouse.release(195, 9);
    EXPECT_GE(rate.getValue(), 501);
    // The upper bound uses the measured hold time rather than 560, because the dispatch loop may
    // run longer than asked.
    EXPECT_LE(rate.getValue(), 501 + heldMs / 100); // the timer may run a little early
}

TEST(RateSliderTest, ValuesAreLimitedAndOnlyRealChangesAreAnnounced)
{
    RateSlider rate;
    ChangeCounter counter;
    rate.addChangeListener(&counter);
    // -5 is limited to 0, which matches the starting value, so no change message follows.
    rate.setValue(-5);
    deliverChangeMessages();
    EXPECT_TRUE(counter.seen.empty());
    // 5000 is limited to 1000. That is a real change, so exactly one message arrives.
    rate.setValue(5000);
    deliverChangeMessages();
    EXPECT_EQ(rate.getValue(), 1000);
    EXPECT_EQ(counter.seen.size(), 1u);
    rate.removeChangeListener(&counter);
}

// ---- HorScrollClass

TEST(HorScrollClassTest, EndButtonsStepAndTheTrackPagesAroundTheThumb)
{
    // Width 200: the thumb travels (200 - 60 - 28) / 11 = 10 pixels per value, from x 14.
    struct Case
    {
        int start, x, expected;
    };
    // In these cases a track click moves two values: from 5, a click at 63 gives 3 and one at 125
    // gives 7. The end buttons at x 0..13 and 187..199 move one value. From 10, a track click at
    // 186 would give 12 and is limited to 11.
    const Case cases[] = {
        {5, 0, 4},  {5, 13, 4},    {5, 187, 6}, {5, 199, 6},   // end buttons
        {5, 63, 3}, {5, 125, 7},                               // track left and right of the thumb at 64..124
        {5, 64, 5}, {5, 100, 5},   {5, 124, 5},                // on the thumb
        {0, 5, 0},  {11, 195, 11}, {1, 15, 0},  {10, 186, 11}, // limited to 0..11
    };
    for (const auto& c : cases)
    {
        HorScrollClass bar;
        bar.setSize(200, 14);
        bar.setValue(c.start);
        // A temporary ControlMouse is enough for a single click, since no state carries from one
        // case to the next.
        ControlMouse(bar).click(c.x, 7);
        EXPECT_EQ(bar.getValue(), c.expected) << "from " << c.start << " click at " << c.x;
    }
}

TEST(HorScrollClassTest, DraggingPlacesTheThumbCentreUnderTheMouse)
{
    HorScrollClass bar;
    bar.setSize(200, 14);
    ControlMouse mouse(bar);
    // The press at 50 lands on the thumb at value 0 (x 14..74), so the moves that follow drag it.
    mouse.press(50, 7);
    // value = (x - 30 - 14) / (112 / 11)
    const std::vector<std::pair<int, int>> cases{{44, 0},   {54, 0},   {55, 1}, {100, 5},
                                                 {157, 11}, {400, 11}, {-99, 0}};
    // Example: x 100 gives (100 - 44) / (112 / 11) = 56 / 10.18, truncated to 5. x 55 gives 1.08,
    // so 1, while x 54 gives 0.98, so 0.
    for (const auto& [x, value] : cases)
    {
        mouse.drag(x, 7);
        EXPECT_EQ(bar.getValue(), value) << "x " << x;
    }
}

TEST(HorScrollClassTest, TooNarrowOrEmptyRangeNeverDividesByZero)
{
    HorScrollClass bar;
    // 88 minus the 60-pixel thumb and the 28 pixels of end buttons leaves no travel, so the drag
    // below must not divide by zero.
    bar.setSize(88, 14); // no travel at all
    ControlMouse mouse(bar);
    mouse.press(44, 7);
    mouse.drag(70, 7);
    // A maximum of 0 is raised to 1, and values are then limited to 0..1.
    bar.setMaxValue(0);
    EXPECT_EQ(bar.getMaxValue(), 1);
    bar.setValue(7);
    EXPECT_EQ(bar.getValue(), 1);
    // Painting with zero travel and a raised maximum must still produce an image.
    EXPECT_TRUE(bar.createComponentSnapshot(bar.getLocalBounds()).isValid());
}

TEST(HorScrollClassTest, OnlyRealChangesSendAChangeMessage)
{
    HorScrollClass bar;
    bar.setSize(200, 14);
    ChangeCounter counter;
    bar.addChangeListener(&counter);
    ControlMouse mouse(bar);
    // x 5 is the left end button. Stepping down from 0 stays at 0, so nothing is announced.
    mouse.click(5, 7); // already at 0
    deliverChangeMessages();
    EXPECT_TRUE(counter.seen.empty());
    mouse.click(195, 7);
    deliverChangeMessages();
    EXPECT_EQ(counter.seen.size(), 1u);
    bar.removeChangeListener(&counter);
}

// ---- CorButton

TEST(CorButtonTest, ReadoutPartDoesNothingAndTheGripReportsEveryStepOfAResize)
{
    CorButton grip;
    grip.setStartHeight(600);
    ChangeCounter counter;
    // Packs the action and the proposed height into one number, so 3210625 reads as action 321
    // with height 625.
    counter.read = [&] { return grip.getAction() * 10000 + grip.getProposedHeight(); };
    grip.addChangeListener(&counter);
    ControlMouse mouse(grip);

    // x 38 is in the readout part, where neither a press nor a drag is reported.
    mouse.press(38, 5);
    mouse.drag(38, 40);
    mouse.release(38, 40);
    EXPECT_EQ(grip.getZone(), CorButton::readoutZone);
    EXPECT_TRUE(counter.seen.empty());

    mouse.press(39, 5);
    EXPECT_EQ(grip.getZone(), CorButton::gripZone);
    // The proposed height is the start height plus the vertical move since the press at y 5: 600 +
    // 20 = 620 here.
    mouse.drag(40, 25);
    mouse.drag(45, 25);       // same height: not reported again
    grip.setStartHeight(620); // the owner resized the panel
    // After the owner sets a new start height, this gives 620 + (10 - 5) = 625. The release at y
    // 12 then reports 620 + 7 = 627.
    mouse.drag(45, 10);
    mouse.release(45, 12);
    EXPECT_EQ(counter.seen, (std::vector<int>{3200600, 3210620, 3210625, 3220627}));
    grip.removeChangeListener(&counter);
}

TEST(CorButtonTest, CursorShowsTheResizeGripOnlyOverTheGrip)
{
    CorButton grip;
    ControlMouse mouse(grip);
    // 38 and 39 are the last readout pixel and the first grip pixel, as in the resize test.
    mouse.move(38, 5);
    EXPECT_EQ(grip.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));
    mouse.move(39, 5);
    EXPECT_EQ(grip.getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownResizeCursor));
}

TEST(CorButtonTest, ShowsThePercentage)
{
    CorButton grip;
    grip.setPercent(150);
    EXPECT_EQ(grip.getPercent(), 150);
    EXPECT_TRUE(grip.createComponentSnapshot(grip.getLocalBounds()).isValid());
}

// ---- Check_But and SwitchLED

TEST(Check_ButTest, EveryPressFlipsItAndShowsThePressedPictureUntilRelease)
{
    Check_But box;
    ChangeCounter counter;
    counter.read = [&] { return box.isOn() ? 1 : 0; };
    box.addChangeListener(&counter);
    ControlMouse mouse(box);
    // The value flips on press, not on release, and the pressed picture lasts until the release.
    mouse.press(5, 5);
    EXPECT_TRUE(box.isOn());
    EXPECT_TRUE(box.isPressed());
    mouse.release(5, 5);
    EXPECT_FALSE(box.isPressed());
    // Pumped before the second click so the two changes are not merged into one callback and each
    // reading is kept.
    deliverChangeMessages();
    mouse.click(100, 10);
    deliverChangeMessages();
    EXPECT_FALSE(box.isOn());
    EXPECT_EQ(counter.seen, (std::vector<int>{1, 0}));
    box.removeChangeListener(&counter);
}

TEST(Check_ButTest, CaptionFromTheOwnerIsWhiteAndPlacesTheBox)
{
    Check_But box;
    EXPECT_EQ(box.getCaptionColour(), juce::Colours::black);
    // Besides the text and size, setCaption gives the box bounds at y 40 with width 200. The test
    // expects x 20 and a height of 15 as a result.
    box.setCaption("Send Clock", 40, 200, 13.0f);
    EXPECT_EQ(box.getBounds(), juce::Rectangle<int>(20, 40, 200, 15));
    EXPECT_EQ(box.getCaptionColour(), juce::Colours::white);
    EXPECT_FLOAT_EQ(box.getCaptionHeight(), 13.0f);
    EXPECT_FALSE(box.drawsOwnCaption());

    // The owner draws the caption 30 pixels right of the box.
    juce::Image image(juce::Image::ARGB, 400, 80, true);
    {
        juce::Graphics g(image);
        box.drawCaption(g);
    }
    bool inkRightOfBox = false, inkLeftOfCaption = false;
    // Scans only the caption's rows 40..54. The box starts at x 20, so ink from x 50 on is the
    // caption 30 pixels to its right, and any ink before that fails the test.
    for (int y = 40; y < 55; ++y)
        for (int x = 0; x < 400; ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0)
                (x >= 50 ? inkRightOfBox : inkLeftOfCaption) = true;
    EXPECT_TRUE(inkRightOfBox);
    EXPECT_FALSE(inkLeftOfCaption);
}

TEST(SwitchLEDTest, OnlyAClickOnTheLampSwitchesIt)
{
    SwitchLED lamp;
    lamp.setSize(100, 15);
    ChangeCounter counter;
    lamp.addChangeListener(&counter);
    ControlMouse mouse(lamp);
    // The lamp spans x 0..19, so a click at 20 lands on the caption and leaves the lamp off.
    mouse.click(20, 7);
    EXPECT_FALSE(lamp.isOn());
    mouse.click(19, 7);
    EXPECT_TRUE(lamp.isOn());
    // Delivered before the next click; otherwise both switches could be merged into one callback
    // and the count would be 1.
    deliverChangeMessages();
    mouse.click(0, 0);
    deliverChangeMessages();
    EXPECT_FALSE(lamp.isOn());
    EXPECT_EQ(counter.seen.size(), 2u);
    lamp.removeChangeListener(&counter);
}

TEST(SwitchLEDTest, ScreenReaderSeesACheckableButton)
{
    SwitchLED lamp;
    lamp.setCaption("Use Loaded Data", juce::Colour(0xFFFEFEFE), 10.0f);
    lamp.addToDesktop(0);
    auto* handler = lamp.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getTitle(), "Use Loaded Data");
    EXPECT_FALSE(handler->getCurrentState().isChecked());
    // The toggle action flips the lamp just as a click on the lamp does, and the reported checked
    // state follows.
    handler->getActions().invoke(juce::AccessibilityActionType::toggle);
    EXPECT_TRUE(lamp.isOn());
    EXPECT_TRUE(handler->getCurrentState().isChecked());
}

// ---- accessibility of the value widgets

TEST(ValueWidgetAccessTest, RateSliderAndScrollBarReadAndSetTheirValues)
{
    RateSlider rate;
    rate.addToDesktop(0);
    rate.setValue(250);
    auto* handler = rate.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    auto* value = handler->getValueInterface();
    ASSERT_NE(value, nullptr);
    // The value interface shows milliseconds with an " ms" unit and parses the same form back.
    EXPECT_EQ(value->getCurrentValueAsString(), "250 ms");
    value->setValueAsString("400 ms");
    EXPECT_EQ(rate.getValue(), 400);
    // Values set through the accessibility interface pass through the same 0..1000 limit as
    // setValue.
    value->setValue(5000.0);
    EXPECT_EQ(rate.getValue(), 1000);

    HorScrollClass bar;
    bar.setSize(200, 14);
    bar.addToDesktop(0);
    auto* barValue = bar.getAccessibilityHandler()->getValueInterface();
    ASSERT_NE(barValue, nullptr);
    barValue->setValue(7.0);
    EXPECT_EQ(bar.getValue(), 7);
    // The scroll bar's range reports its maximum of 11, and a handler read again after setMaxValue
    // reports the new maximum.
    EXPECT_DOUBLE_EQ(barValue->getRange().getMaximumValue(), 11.0);
    bar.setMaxValue(20);
    EXPECT_DOUBLE_EQ(bar.getAccessibilityHandler()->getValueInterface()->getRange().getMaximumValue(), 20.0);
}
