/*
 * Tests LCD_Comp through its static location formatter, its text setters and getters, its
 * scale-driven size, its mouse hit areas and its painting. Presses go through a real desktop
 * window via MouseDriver. The pressed area is read back with getClickedArea. Change messages are
 * counted by a ChangeCounter, and they only arrive after the message loop has been pumped.
 * Painting is checked by sampling the brightness of a component snapshot.
 */
#include "StatusListeners.h"
#include "StatusWidgetHarness.h"

#include "widgets/status/LCD_Comp.h"

using vantle::test::ChangeCounter;
using vantle::test::MouseDriver;

// The cases show banks 0 to 3 printed as U1 to U4 and banks 4 to 7 as F1 to F4, with programs
// shown one-based. For example, bank 5 with program 16 gives F2 P 17. Bank and program are each
// clamped on their own, so -1/-5 gives U1 P 1 and 8/99 gives F4 P 99.
TEST(LCD_Comp, LocationTextNamesUserAndFactoryBanks)
{
    struct Case
    {
        int bank, program;
        const char* text;
    };
    const Case cases[] = {{0, 0, "U1 P 1"},
                          {3, 98, "U4 P 99"},
                          {4, 0, "F1 P 1"},
                          {5, 16, "F2 P 17"},
                          {7, 98, "F4 P 99"},
                          // Out of range: the nearest location that exists.
                          {-1, -5, "U1 P 1"},
                          {99, 500, "F4 P 99"},
                          {8, 99, "F4 P 99"}};
    for (const auto& c : cases)
        EXPECT_EQ(LCD_Comp::locationText(c.bank, c.program), c.text) << c.bank << "/" << c.program;
}

TEST(LCD_Comp, ShowKeepsEveryText)
{
    LCD_Comp display;
    // The texts are stored exactly as given: the name keeps its trailing spaces, and the number
    // text is built from bank 7 and program 98.
    display.show(7, 98, 4, "Big Pad         ", "Soft Lead", "A + B", "(A)");
    EXPECT_EQ(display.getNumberText(), "F4 P 99");
    EXPECT_EQ(display.getNameText(), "Big Pad         ");
    EXPECT_EQ(display.getInfoText(), "Soft Lead");
    EXPECT_EQ(display.getLayerText(), "A + B");
    EXPECT_EQ(display.getArpText(), "(A)");
    EXPECT_EQ(display.getValue(), 4);

    // showNumber and showInfo each replace only their own text, so the name set by show stays
    // untouched.
    display.showNumber(1, 9);
    display.showInfo(2, "Organs");
    EXPECT_EQ(display.getNumberText(), "U2 P 10");
    EXPECT_EQ(display.getInfoText(), "Organs");
    EXPECT_EQ(display.getNameText(), "Big Pad         ");
}

TEST(LCD_Comp, SizeFollowsTheScale)
{
    LCD_Comp display;
    // At scale 1 the display is 217 x 46. At 1.5 the width 325.5 comes out as 326 and the height
    // is exactly 69.
    EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(0, 0, 217, 46));
    display.setScale(1.5f);
    EXPECT_EQ(display.getWidth(), 326);
    EXPECT_EQ(display.getHeight(), 69);
}

// The three areas, tested name, category, location: lower bounds grow with the scale, upper bounds are
// fixed pixels. At 1.5 the name area (39 < y < 38) can no longer be hit.
TEST(LCD_Comp, PressesReportTheAreaUnderThePointer)
{
    struct Case
    {
        float scale, x, y;
        int area;
    };
    // Each pair of cases probes just either side of an edge. At scale 1, x 10 and 178 hit the name
    // area while 9 and 179 miss. For the location area, y 4.5 hits while 4 and 18 miss. For the
    // category area, x 183 hits and 184 misses.
    const Case cases[] = {
        // scale 1
        {1.0f, 10, 30, LCD_Comp::nameArea},
        {1.0f, 178, 37, LCD_Comp::nameArea},
        {1.0f, 179, 30, LCD_Comp::noArea},
        {1.0f, 9, 30, LCD_Comp::noArea},
        {1.0f, 50, 26, LCD_Comp::noArea},
        {1.0f, 50, 38, LCD_Comp::noArea},
        {1.0f, 100, 10, LCD_Comp::infoArea}, // category and location overlap: category first
        {1.0f, 183, 17, LCD_Comp::infoArea},
        {1.0f, 184, 10, LCD_Comp::noArea},
        {1.0f, 76, 10, LCD_Comp::numberArea},
        {1.0f, 50, 10, LCD_Comp::numberArea},
        {1.0f, 50, 4.5f, LCD_Comp::numberArea},
        {1.0f, 50, 4, LCD_Comp::noArea},
        {1.0f, 50, 18, LCD_Comp::noArea},
        {1.0f, 200, 40, LCD_Comp::noArea},
        // scale 1.5: location from x 13.5 and y 6, category from x 114 and y 7.5
        {1.5f, 50, 10, LCD_Comp::numberArea},
        {1.5f, 13, 10, LCD_Comp::noArea},
        {1.5f, 112, 10, LCD_Comp::numberArea},
        {1.5f, 113, 10, LCD_Comp::noArea},
        {1.5f, 150, 10, LCD_Comp::infoArea},
        {1.5f, 150, 7, LCD_Comp::noArea},
        {1.5f, 50, 30, LCD_Comp::noArea},
        {1.5f, 50, 45, LCD_Comp::noArea},
    };
    for (const auto& c : cases)
    {
        // A fresh display is made for each case, because a miss keeps the previously pressed area
        // (see the next test) and would otherwise carry over from the case before.
        LCD_Comp display;
        display.setScale(c.scale);
        ChangeCounter changes(display);
        MouseDriver mouse(display);
        ASSERT_TRUE(mouse.ready());
        mouse.click(c.x, c.y);
        vantle::test::pumpMessages();
        const auto where = testing::Message() << "scale " << c.scale << " at " << c.x << ", " << c.y;
        EXPECT_EQ(display.getClickedArea(), c.area) << where;
        // A miss sends no change message, and a hit sends exactly one.
        EXPECT_EQ(changes.count, c.area == LCD_Comp::noArea ? 0 : 1) << where;
    }
}

TEST(LCD_Comp, APressOutsideTheAreasKeepsTheLastArea)
{
    LCD_Comp display;
    MouseDriver mouse(display);
    mouse.click(10, 30);
    EXPECT_EQ(display.getClickedArea(), LCD_Comp::nameArea);
    // (200, 40) lies outside all three areas, so the name area from the first click is still
    // reported.
    mouse.click(200, 40);
    EXPECT_EQ(display.getClickedArea(), LCD_Comp::nameArea);
}

TEST(LCD_Comp, PaintsTheDisplayAndItsTexts)
{
    LCD_Comp display;
    display.show(5, 16, 1, "Velvet Keys", "Keys", "NOR", "(A)");
    // The snapshot is taken at scale 1. The loops stop at the first pixel brighter than 0.6 found
    // in rows 4 to 17, columns 9 to 59.
    const auto image = display.createComponentSnapshot(display.getLocalBounds(), true, 1.0f);
    // Some pixel of the location text (9, 4, 104, 14) is light.
    bool lightText = false;
    for (int y = 4; y < 18 && !lightText; ++y)
        for (int x = 9; x < 60 && !lightText; ++x)
            lightText = image.getPixelAt(x, y).getBrightness() > 0.6f;
    EXPECT_TRUE(lightText);
}
