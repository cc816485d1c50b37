/*
 * Checks that StretchedPicture::draw, which keeps a copy of a picture sized for its box, looks
 * like StsResor::drawPicture drawing the same picture straight into the box with high-quality
 * resampling. Both are rendered into transparent images at a zoom applied as a graphics transform,
 * then compared by mean channel difference against a limit of 6 out of 255. The case list returns
 * to the first box and zoom after other sizes, so any copy kept from an earlier size would show up
 * as a difference.
 */
#include "StatusWidgetHarness.h"

#include "widgets/art/StretchedPicture.h"

namespace
{
// The image is 240 x 60 scaled by zoom and starts fully transparent. The transform lets paint use
// unzoomed coordinates, so the same box covers zoom times as many pixels.
juce::Image render(float zoom, const std::function<void(juce::Graphics&)>& paint)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(240 * zoom), juce::roundToInt(60 * zoom), true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    g.addTransform(juce::AffineTransform::scale(zoom));
    paint(g);
    return image;
}

// Mean difference per channel (0..255) of two images of the same size.
double meanDifference(const juce::Image& a, const juce::Image& b)
{
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y), q = b.getPixelAt(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                   std::abs(p.getBlue() - q.getBlue()) + std::abs(p.getAlpha() - q.getAlpha());
        }
    // The sum is divided by four channels times the pixel count. b is read at a's coordinates, so
    // both images must be the same size, which render guarantees when the zoom matches.
    return sum / (4.0 * a.getWidth() * a.getHeight());
}
} // namespace

// The kept copy looks like the picture drawn straight into the box, at both zooms and after the box
// changes size.
TEST(StretchedPicture, MatchesTheDirectlyStretchedPicture)
{
    // store holds the shared StsResor instance for the direct drawing below.
    juce::SharedResourcePointer<StsResor> store;
    StretchedPicture glass(vantle::PictureId::display);
    for (const auto& [zoom, box] :
         std::vector<std::pair<float, juce::Rectangle<int>>>{{1.0f, {10, 5, 217, 46}},
                                                             {1.5f, {10, 5, 217, 46}},
                                                             {1.0f, {3, 2, 230, 40}},
                                                             {1.0f, {10, 5, 217, 46}}})
    {
        const auto kept = render(zoom, [&](juce::Graphics& g) { glass.draw(g, box); });
        const auto direct = render(zoom,
                                   [&](juce::Graphics& g)
                                   {
                                       g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
                                       store->drawPicture(g, vantle::PictureId::display, box.toFloat());
                                   });
        EXPECT_LT(meanDifference(kept, direct), 6.0) << "zoom " << zoom << " box " << box.toString();
        // Nothing outside the box.
        EXPECT_EQ(kept.getPixelAt(1, 1).getAlpha(), 0);
        const auto inside = kept.getPixelAt(juce::roundToInt((box.getX() + 20) * zoom),
                                            juce::roundToInt((box.getCentreY()) * zoom));
        EXPECT_EQ(inside.getAlpha(), 255);
    }
}

TEST(StretchedPicture, AnEmptyBoxDrawsNothing)
{
    StretchedPicture glass(vantle::PictureId::display);
    // A zero-width box must leave even a pixel within its vertical span untouched.
    const auto image = render(1.0f, [&](juce::Graphics& g) { glass.draw(g, {5, 5, 0, 40}); });
    EXPECT_EQ(image.getPixelAt(5, 20).getAlpha(), 0);
}
