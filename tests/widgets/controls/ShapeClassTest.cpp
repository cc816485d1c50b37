/*
 * Tests the shape component: its position, the icon drawn for each shape and modulation, icons
 * shared between groups of shapes, limits on its inputs, and sharpness under zoom. The
 * constructor's argument shows up as the design y, so 40 gives y 40 at scale 1 and y 60 at 1.5.
 * Icons are checked by probing single pixels for brightness.
 */
#include "widgets/controls/ShapeClass.h"

#include <gtest/gtest.h>

namespace
{
bool lit(const juce::Image& icon, int x, int y)
{
    return icon.getPixelAt(x, y).getBrightness() > 0.5f;
}

juce::Image iconOf(int shape, int mod)
{
    // A new component for each icon, so no state carries over between probes.
    ShapeClass s(40);
    s.setShape(shape);
    s.setShapeMod(mod);
    return s.getIcon();
}
} // namespace

TEST(ShapeClassTest, PlacedAtItsDesignPlaceTimesTheScale)
{
    ShapeClass s(40);
    // At scale 1.5 the design box 214, 40, 36, 21 becomes 321, 60, 54, 31.5, and the height rounds
    // to 32. The icon stays 32 x 17, the grid that the probes below use.
    EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(214, 40, 36, 21));
    s.setScale(1.5f);
    EXPECT_EQ(s.getBounds(), juce::Rectangle<int>(321, 60, 54, 32));
    EXPECT_EQ(s.getIcon().getWidth(), 32);
    EXPECT_EQ(s.getIcon().getHeight(), 17);
}

TEST(ShapeClassTest, IconsDrawTheirShapes)
{
    struct Probe
    {
        int shape, mod, x, y;
        bool lit;
    };
    const Probe probes[] = {
        {0, 90, 16, 8, true},   {0, 90, 16, 3, false},   {0, 90, 16, 13, false}, // off: a flat line
        {1, 0, 16, 8, true},    {1, 0, 31, 12, true},    {1, 0, 3, 3, false},    // one saw over the width
        {1, 127, 15, 12, true}, {1, 127, 5, 3, false},                           // first tooth 15 wide
        {2, 0, 16, 16, true},   {2, 0, 16, 0, false},                            // pulse with no high part
        {2, 127, 16, 0, true},  {2, 127, 16, 16, false},                         // high over the width
        {2, 64, 8, 0, true},    {2, 64, 24, 16, true},   {2, 64, 24, 0, false},  // b = 16
        {3, 64, 3, 4, true},    {3, 64, 19, 12, true},   {3, 64, 16, 2, false},  // triangle
        {5, 0, 0, 9, true},     {5, 0, 0, 10, true},     {5, 0, 0, 12, false},   // wavetable dots
        {5, 0, 20, 13, true},   {16, 127, 20, 14, true}, {16, 127, 0, 7, true},  // bent by 1.27
        {17, 0, 16, 12, true},  {17, 0, 16, 5, false},                           // noise block from y 9
        {19, 64, 2, 6, true},   {19, 64, 29, 6, false},                          // yL 5, yR 13
        {18, 127, 2, 6, false}, {18, 127, 29, 7, true},                          // yL 12, yR 6
    };
    // Each probe builds its own icon and checks one pixel against the brightness limit of 0.5.
    for (const auto& p : probes)
        EXPECT_EQ(lit(iconOf(p.shape, p.mod), p.x, p.y), p.lit)
            << "shape " << p.shape << " mod " << p.mod << " at " << p.x << "," << p.y;
}

TEST(ShapeClassTest, ShapesFourToSixteenShareOneIconAndSoDoSeventeenToNineteen)
{
    // Compares every pixel over the first image's size; the second image is expected to be the
    // same size.
    const auto same = [](const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(same(iconOf(4, 30), iconOf(16, 30)));
    EXPECT_TRUE(same(iconOf(17, 30), iconOf(19, 30)));
    // Shape 3 is drawn differently from the shared icon of shapes 4 through 16.
    EXPECT_FALSE(same(iconOf(3, 30), iconOf(4, 30)));
}

TEST(ShapeClassTest, OutOfRangeValuesAreLimited)
{
    ShapeClass s(0);
    // Shapes are limited to 0 through 19 and modulation to 0 through 127. The snapshots then check
    // that a limited component still paints at scales 1 and 1.5.
    s.setShape(99);
    s.setShapeMod(-40);
    EXPECT_EQ(s.getShape(), 19);
    EXPECT_EQ(s.getShapeMod(), 0);
    s.setShape(-1);
    s.setShapeMod(1000);
    EXPECT_EQ(s.getShape(), 0);
    EXPECT_EQ(s.getShapeMod(), 127);
    for (float scale : {1.0f, 1.5f})
    {
        s.setScale(scale);
        EXPECT_TRUE(s.createComponentSnapshot(s.getLocalBounds()).isValid());
    }
}

// Enlarged by the editor's zoom the icon is as sharp as on a double-density screen: both draw the
// double-size icon, pixel for pixel alike.
TEST(ShapeClassTest, ZoomedIconIsAsSharpAsOnADoubleDensityScreen)
{
    ShapeClass s(0);
    s.setShape(3);
    s.setShapeMod(64);
    s.setScale(2.0f);
    // Scale 2 with a snapshot factor of 1.0 is compared with scale 1 and a factor of 2.0. Both
    // must give the same bounds and not a single differing pixel.
    const auto zoomed = s.createComponentSnapshot(s.getLocalBounds(), true, 1.0f);
    s.setScale(1.0f);
    const auto dense = s.createComponentSnapshot(s.getLocalBounds(), true, 2.0f);
    ASSERT_EQ(zoomed.getBounds(), dense.getBounds());
    int differing = 0;
    for (int y = 0; y < zoomed.getHeight(); ++y)
        for (int x = 0; x < zoomed.getWidth(); ++x)
            differing += zoomed.getPixelAt(x, y) != dense.getPixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
