/*
 * Tests the touch strips (P_Slider) and the pad (P_Pad) against a MidiCntrState, which they read
 * and announce through a LinkTouchStrip. A RecordingCable is registered as the link's cable
 * listener, so each announced edit is logged, and the fixture helpers build the expected call for
 * each phase. In these tests, slider 1's position is logged at offset 1025, slider 2's at 1026 and
 * the shared pressure at 1027. The latches set on the link decide whether releasing a touch
 * springs a value back to 0.
 */
#include "editor/LinkTouchStrip.h"
#include "midi/MidiCntrState.h"
#include "model/ParameterTable.h"
#include "widgets/controls/ControlMouse.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/RecordingCable.h"

#include <gtest/gtest.h>

#include <vector>

using vantle::test::ControlMouse;
using vantle::test::RecordingCable;
using Call = RecordingCable::Call;

namespace
{
// The strips and the pad against a real MIDI link with a recording edit entry.
class TouchSliderTest : public ::testing::Test
{
protected:
    MidiCntrState link;
    // What the strips and the pad read and announce through, as the editor connects them.
    LinkTouchStrip touchStrip{link};
    RecordingCable cable;

    // The cable is destroyed before the link, so the destructor removes it while both still exist.
    TouchSliderTest() { link.addCableListener(&cable); }
    ~TouchSliderTest() override { link.removeCableListener(&cable); }

    // A touch's first value of a slider value, a later one, its end; and a value on its own.
    static Call began(int offset, int value)
    {
        return {offset, value, Edit::Origin::editor, Edit::Phase::begin};
    }
    static Call changed(int offset, int value)
    {
        return {offset, value, Edit::Origin::editor, Edit::Phase::change};
    }
    // An end carries no value, so it is logged with 0.
    static Call ended(int offset) { return {offset, 0, Edit::Origin::editor, Edit::Phase::end}; }
    static Call stepped(int offset, int value)
    {
        return {offset, value, Edit::Origin::editor, Edit::Phase::step};
    }
};
} // namespace

TEST_F(TouchSliderTest, DraggingAStripAnnouncesPositionThenPressureAndSpringsBackWhenUnlatched)
{
    P_Slider slider(touchStrip, 1);
    ControlMouse mouse(slider);
    // Bottom left is position 0 and pressure 0, which equal the link's values, so nothing is
    // announced.
    mouse.press(10, 130); // bottom of the strip, no pressure: nothing changes
    EXPECT_TRUE(cable.calls.empty());
    mouse.drag(200, 0);
    // Each value that changes gets a begin, position first and pressure second.
    EXPECT_EQ(cable.calls, (std::vector<Call>{began(1025, 127), began(1027, 127)}));
    EXPECT_EQ(slider.getPosition(), 127);
    EXPECT_EQ(slider.getPressure(), 127);

    cable.calls.clear();
    mouse.release(200, 0);
    // With no latch set, release springs both values to 0 as changes and then ends each, in that
    // order.
    EXPECT_EQ(cable.calls, (std::vector<Call>{changed(1025, 0), changed(1027, 0), ended(1025), ended(1027)}));
    EXPECT_EQ(slider.getPosition(), 0);
    EXPECT_EQ(slider.getPressure(), 0);
}

TEST_F(TouchSliderTest, StripMapsHeightToPositionAndDistanceRightOfTheStripToPressure)
{
    struct Case
    {
        float scale;
        int x, y, position, pressure;
    };
    // Position is 127 - trunc(y / scale) and pressure is trunc(x / scale) - 36, both clamped to
    // 0..127. For example, at scale 1.5 and 90,150 the position is 127 - 100 = 27 and the pressure
    // is 60 - 36 = 24.
    const Case cases[] = {
        {1.0f, 10, 27, 100, 0},  {1.0f, 40, 27, 100, 4},   {1.0f, 10, 127, 0, 0},
        {1.0f, 10, 500, 0, 0},   {1.0f, -50, -50, 127, 0}, {1.5f, 10, 15, 117, 0}, // 127 - 10
        {1.5f, 90, 150, 27, 24}, {2.0f, 100, 1, 127, 14}, // trunc(0.5) = 0, trunc(50) - 36
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale << " at " << c.x << "," << c.y);
        P_Slider slider(touchStrip, 2);
        slider.setScale(c.scale);
        // Latching keeps the values after release so the getters can be checked.
        link.setLatch(ParameterTable::sliderLatch2Index, 1); // stays where it is left
        ControlMouse mouse(slider);
        mouse.press(c.x, c.y);
        mouse.drag(c.x, c.y);
        mouse.release(c.x, c.y);
        EXPECT_EQ(slider.getPosition(), c.position);
        EXPECT_EQ(slider.getPressure(), c.pressure);
    }
}

TEST_F(TouchSliderTest, SliderTwoUsesItsOwnPositionAndLatchAndSharesThePressure)
{
    P_Slider slider(touchStrip, 2);
    link.setLatch(ParameterTable::sliderLatch1Index, 1); // the other slider's latch does not hold this one
    ControlMouse mouse(slider);
    // 127 - 63 = 64 and 37 - 36 = 1.
    mouse.press(37, 63); // position 64, pressure 1
    EXPECT_EQ(cable.calls, (std::vector<Call>{began(1026, 64), began(1027, 1)}));
    cable.calls.clear();
    // Only values that change are announced, so the pressure, still 1, is left out.
    mouse.drag(37, 62); // only the position changes
    EXPECT_EQ(cable.calls, (std::vector<Call>{changed(1026, 65)}));
    cable.calls.clear();
    mouse.release(37, 62);
    EXPECT_EQ(cable.calls, (std::vector<Call>{changed(1026, 0), changed(1027, 0), ended(1026), ended(1027)}));

    cable.calls.clear();
    link.setLatch(ParameterTable::sliderLatch2Index, 1);
    // Once latched, release only ends the touch. The pressure at x 10 is 0 and unchanged, so it is
    // not announced at all.
    mouse.press(10, 27);
    mouse.release(10, 27);
    EXPECT_EQ(cable.calls, (std::vector<Call>{began(1026, 100), ended(1026)}));
    EXPECT_EQ(slider.getPosition(), 100);
}

TEST_F(TouchSliderTest, ValuesFromTheSynthesizerAreShownWithoutAnnouncing)
{
    P_Slider slider(touchStrip, 1);
    // Drains any queued events first, so the check below sees only what showValues posts.
    link.takeEvents();
    slider.showValues(90, 300);
    EXPECT_TRUE(cable.calls.empty());
    EXPECT_TRUE(link.takeEvents().isEmpty()) << "showing posts no slider event";
    EXPECT_EQ(slider.getPosition(), 90);
    // The pressure of 300 is shown clamped to 127.
    EXPECT_EQ(slider.getPressure(), 127);
    slider.setFromMouse(90, 127); // nothing changed: nothing announced
    EXPECT_TRUE(cable.calls.empty());
    slider.setFromMouse(-20, 127);
    // -20 is clamped to 0, and a value set on its own is announced as a step.
    EXPECT_EQ(cable.calls, (std::vector<Call>{stepped(1025, 0)}));
}

TEST(TouchSliderLamps, NineLampsLightAtTheirThresholds)
{
    // Bottom lamp above 0, then above 12, 24, 33, 50, at 64, above 88, 100 and 113.
    const int lastDark[] = {0, 12, 24, 33, 50, 63, 88, 100, 113};
    for (int row = 0; row < 9; ++row)
    {
        // Each lamp stays dark at its threshold and lights one above it.
        EXPECT_FALSE(P_Slider::lampLit(row, lastDark[row])) << row;
        EXPECT_TRUE(P_Slider::lampLit(row, lastDark[row] + 1)) << row;
    }
}

TEST_F(TouchSliderTest, StripLightsItsLampsInTheirColours)
{
    P_Slider slider(touchStrip, 1);
    slider.showValues(64, 1); // position lamps 0..5, pressure lamp 0
    const auto image = slider.createComponentSnapshot(slider.getLocalBounds(), true, 1.0f);
    // Pixels are read from an unscaled snapshot, so the coordinates are design pixels.
    EXPECT_EQ(image.getPixelAt(25, 117), juce::Colour(0xFF800000)); // bottom position lamp
    EXPECT_EQ(image.getPixelAt(25, 52), juce::Colour(0xFF800000));  // lamp at y 48: value 64
    EXPECT_NE(image.getPixelAt(25, 39), juce::Colour(0xFF800000));  // lamp at y 35: above 88 only
    EXPECT_EQ(image.getPixelAt(10, 117), juce::Colour(0xFFA3A3A3)); // bottom pressure lamp
    EXPECT_NE(image.getPixelAt(10, 104), juce::Colour(0xFFA3A3A3));
}

TEST_F(TouchSliderTest, PadTopLeftGivesSliderOneFullAndSliderTwoZero)
{
    P_Pad pad(touchStrip);
    ControlMouse mouse(pad);
    mouse.press(0, 0);
    // (88 - 0) x 1.4545455 = 128.0, limited to 127
    EXPECT_EQ(cable.calls, (std::vector<Call>{began(1025, 127)}));
    EXPECT_EQ(pad.getPositionY(), 127);
    EXPECT_EQ(pad.getPositionX(), 0);
}

TEST_F(TouchSliderTest, PadMapsBothAxesAndAnnouncesSliderOneFirst)
{
    struct Case
    {
        float scale;
        int x, y, slider1, slider2;
    };
    // Slider 1 is (88 - trunc(y / scale)) x 1.4545 and slider 2 is trunc(x / scale) x 1.4545, both
    // truncated and clamped. For example, 45,44 gives 64 and 65.45, so 65.
    const Case cases[] = {
        {1.0f, 45, 44, 64, 65}, {1.0f, 88, 88, 0, 127}, {1.0f, 200, -30, 127, 127},
        {1.0f, -5, 100, 0, 0},  {1.5f, 45, 44, 85, 43}, // (88 - 29) x 1.4545 = 85.8, 30 x 1.4545 = 43.6
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scale << " at " << c.x << "," << c.y);
        RecordingCable recorder;
        // A separate recorder for each case starts its log empty and is removed before the next
        // case.
        link.addCableListener(&recorder);
        P_Pad pad(touchStrip);
        pad.setScale(c.scale);
        ControlMouse mouse(pad);
        mouse.press(c.x, c.y);
        std::vector<Call> expected;
        // An axis at 0 is left out of the expected calls, and slider 1 is expected before slider
        // 2.
        if (c.slider1 != 0)
            expected.push_back(began(1025, c.slider1));
        if (c.slider2 != 0)
            expected.push_back(began(1026, c.slider2));
        EXPECT_EQ(recorder.calls, expected);
        link.removeCableListener(&recorder);
    }
}

TEST_F(TouchSliderTest, PadSpringsBackOnlyOnTheUnlatchedAxis)
{
    P_Pad pad(touchStrip);
    link.setLatch(ParameterTable::sliderLatch2Index, 1);
    ControlMouse mouse(pad);
    mouse.press(45, 44);
    cable.calls.clear();
    mouse.release(45, 44);
    // Slider 2 is latched, so it keeps 65 and only ends, while slider 1 springs to 0.
    EXPECT_EQ(cable.calls, (std::vector<Call>{changed(1025, 0), ended(1025), ended(1026)}));
    EXPECT_EQ(pad.getPositionY(), 0);
    EXPECT_EQ(pad.getPositionX(), 65);

    cable.calls.clear();
    link.setLatch(ParameterTable::sliderLatch2Index, 0);
    link.setLatch(ParameterTable::sliderLatch1Index, 0);
    mouse.press(45, 44);
    cable.calls.clear();
    mouse.release(45, 44);
    // Slider 2 stayed where the first touch left it, so this touch's first value of it is the spring back.
    EXPECT_EQ(cable.calls, (std::vector<Call>{changed(1025, 0), began(1026, 0), ended(1025), ended(1026)}));
}

TEST_F(TouchSliderTest, PadDrawsTheLinksSliderValuesAsCrossLines)
{
    P_Pad pad(touchStrip);
    P_Slider strip(touchStrip, 1);
    strip.showValues(64, 0); // line at y = int(88 - 44 + 1) = 45
    auto image = pad.createComponentSnapshot(pad.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(30, 45), juce::Colour(0xFFC8C8C8));
    EXPECT_NE(image.getPixelAt(30, 40), juce::Colour(0xFFC8C8C8));
}

TEST_F(TouchSliderTest, ScreenReaderSetsTheStripsPositionAsAnAnnouncedEdit)
{
    P_Slider slider(touchStrip, 2);
    slider.addToDesktop(0);
    auto* value = slider.getAccessibilityHandler()->getValueInterface();
    ASSERT_NE(value, nullptr);
    // An accessibility edit sets slider 2's position as a single step at its own offset.
    value->setValue(90.0);
    EXPECT_EQ(cable.calls, (std::vector<Call>{stepped(1026, 90)}));
    EXPECT_EQ(value->getCurrentValueAsString(), "90");
    // 1000 is clamped to the top position 127.
    value->setValue(1000.0);
    EXPECT_EQ(slider.getPosition(), 127);
    EXPECT_EQ(slider.getAccessibilityHandler()->getTitle(), "Slider 2");
    slider.removeFromDesktop();
}

TEST_F(TouchSliderTest, PadStaysOutOfTheAccessibilityTreeItsStripsAlreadyCover)
{
    P_Pad pad(touchStrip);
    pad.addToDesktop(0);
    auto* handler = pad.getAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    // The pad is ignored, so a screen reader reaches these values only through the strips.
    EXPECT_TRUE(handler->isIgnored());
    pad.removeFromDesktop();
}
