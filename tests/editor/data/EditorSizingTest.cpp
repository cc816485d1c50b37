/*
 * Checks the editor's sizing rules against fixed inputs and expected outputs. The cases cover how
 * saved main sizes, scales and panel heights are limited or fall back, which panel heights the
 * resize corner picks, the keyboard fallbacks, the window limits, and how progressText names a
 * bank and slot.
 */
#include "editor/EditorSizing.h"
#include "editor/ProgressText.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace EditorSizing;

TEST(EditorSizing, SavedMainSizeFallsBackAndFitsTheMonitor)
{
    struct Case
    {
        // Each case holds a saved side, the default side, the monitor side and the expected
        // result.
        int saved, fallback, monitor, expected;
    };
    const Case cases[] = {
        {0, 1200, 1920, 1200},   // 0 x 0 opens at the default
        {99, 730, 1080, 730},    // below 100 is no size
        {100, 730, 1080, 100},   // 100 is a size
        {0, 1200, 1024, 1014},   // default larger than the monitor: monitor minus 10
        {5000, 730, 1080, 1070}, // absurd saved size
        {-40, 730, 1080, 730},   // negative
        {800, 730, 0, 800},      // no monitor known: kept
        {1300, 1200, 5, 1},      // a tiny monitor never gives a size below 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(mainSide(c.saved, c.fallback, c.monitor), c.expected) << c.saved << " on " << c.monitor;
}

TEST(EditorSizing, OpeningScaleKeepsToItsLimits)
{
    EXPECT_FLOAT_EQ(openingScale(0.05f), 1.0f);
    EXPECT_FLOAT_EQ(openingScale(2.0f), 1.5f);
    // The scale of 2.0 is limited to 1.5, and 1.5 gives a 1030-pixel panel.
    EXPECT_EQ(panelHeightFor(openingScale(2.0f)), 1030);
    EXPECT_FLOAT_EQ(openingScale(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(openingScale(0.8f), 0.8f);
    EXPECT_FLOAT_EQ(openingScale(-3.0f), 1.0f);
    EXPECT_FLOAT_EQ(openingScale(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_FLOAT_EQ(openingScale(std::numeric_limits<float>::infinity()), 1.0f);
}

TEST(EditorSizing, ScaleFollowsFromTheSavedPanelHeight)
{
    // The scale is (height - 70) / 640, so 710 gives 1.0, 454 gives 0.6 and 1030 gives 1.5.
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(710), 1.0f);
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(454), 0.6f);
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(1030), 1.5f);
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(5000), 1.5f);
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(0), 1.0f);   // (0 - 70) / 640 is below 0.1
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(100), 1.0f); // 0.047
    EXPECT_FLOAT_EQ(scaleFromSavedPanelHeight(std::numeric_limits<int>::min() / 2), 1.0f);
}

TEST(EditorSizing, UnzoomFallsBackToOneNotToTheMaximum)
{
    EXPECT_FLOAT_EQ(unzoomScale(0.05f), 1.0f);
    EXPECT_FLOAT_EQ(unzoomScale(1.7f), 1.5f);
    EXPECT_FLOAT_EQ(unzoomScale(0.7f), 0.7f);
}

TEST(EditorSizing, ResizeCornerLimits)
{
    // Below 200 gives a 200-pixel panel.
    EXPECT_EQ(cornerPanelHeight(150, 1440), 200);
    // (200 - 70) / 640 = 130 / 640 = 0.203125.
    EXPECT_FLOAT_EQ(scaleForPanelHeight(200), 0.203125f);
    // On an 1100-pixel monitor the panel grows to 838 (scale 1.2).
    EXPECT_EQ(cornerPanelHeight(2000, 1100), 838);
    // (838 - 70) / 640 = 768 / 640 = 1.2.
    EXPECT_FLOAT_EQ(scaleForPanelHeight(838), 1.2f);
    // At most 1000 high: scale 1.0; above 1200: 1.5.
    EXPECT_EQ(cornerPanelHeight(2000, 1000), 710);
    EXPECT_EQ(cornerPanelHeight(2000, 1200), 838);
    EXPECT_EQ(cornerPanelHeight(2000, 1201), 1030);
    EXPECT_EQ(cornerPanelHeight(500, 1201), 500);
    EXPECT_EQ(cornerPanelHeight(-99999, 0), 200);
    EXPECT_EQ(scalePercent(1.2f), 120);
    // The scale 0.203125 is shown as 20 percent.
    EXPECT_EQ(scalePercent(scaleForPanelHeight(200)), 20);
}

TEST(EditorSizing, KeyboardFallbacks)
{
    EXPECT_FLOAT_EQ(keyboardZoom(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(keyboardZoom(0.2f), 0.2f);
    EXPECT_FLOAT_EQ(keyboardZoom(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // Any keyboard height below 50 falls back to 172.
    EXPECT_EQ(keyboardHeight(0), 172);
    EXPECT_EQ(keyboardHeight(49), 172);
    EXPECT_EQ(keyboardHeight(50), 50);
}

TEST(EditorSizing, WindowLimitsAdmitTheLargestZoom)
{
    EXPECT_EQ(minEditorWidth, 454);
    EXPECT_EQ(maxEditorWidth, 4000);
    EXPECT_EQ(minEditorHeight, 298);
    // The largest panel, 1030 at scale 1.5, plus the 172-pixel default keyboard must fit.
    EXPECT_GE(maxEditorHeight, 1030 + 172);
}

TEST(ProgressText, UserAndFactorySlots)
{
    // Banks 0..3 print as U1..U4 and 4..7 as F1..F4, with the slot 1-based. Out-of-range banks
    // clamp, so 200 gives F4 and -1 gives U1.
    EXPECT_EQ(progressText(5, 36), "F2:37");
    EXPECT_EQ(progressText(1, 36), "U2:37");
    EXPECT_EQ(progressText(0, 0), "U1:1");
    EXPECT_EQ(progressText(3, 98), "U4:99");
    EXPECT_EQ(progressText(4, 0), "F1:1");
    EXPECT_EQ(progressText(7, 98), "F4:99");
    EXPECT_EQ(progressText(200, 0), "F4:1");
    EXPECT_EQ(progressText(-1, 0), "U1:1");
}
} // namespace
