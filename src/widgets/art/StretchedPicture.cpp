/*
 * Keeps one stretched rendering of a store picture and rebuilds it only when the box size or
 * device scale changes. Each paint then copies it unscaled, on whole device pixels.
 */
#include "widgets/art/StretchedPicture.h"

StretchedPicture::StretchedPicture(vantle::PictureId pictureId) : id(pictureId) {}

void StretchedPicture::draw(juce::Graphics& g, juce::Rectangle<int> box)
{
    if (box.isEmpty())
        return;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // A zero, negative or above-8 scale draws nothing instead of allocating a huge or invalid
    // image.
    if (scale <= 0.0f || scale > 8.0f)
        return;
    if (box.getWidth() != width || box.getHeight() != height || std::abs(scale - deviceScale) > 0.001f)
    {
        width = box.getWidth();
        height = box.getHeight();
        deviceScale = scale;
        // Image size is in device pixels and at least 1: a 100 x 20 box at scale 1.5 gives 150 x
        // 30.
        const int w = juce::jmax(1, juce::roundToInt((float)width * scale));
        const int h = juce::jmax(1, juce::roundToInt((float)height * scale));
        stretched = juce::Image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics pg(stretched);
        pg.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        pg.addTransform(juce::AffineTransform::scale((float)w / (float)width, (float)h / (float)height));
        pictures->drawPicture(pg, id, {0.0f, 0.0f, (float)width, (float)height});
    }
    // Placed on whole device pixels so the copy stays sharp.
    const float x = std::round((float)box.getX() * scale) / scale;
    const float y = std::round((float)box.getY() * scale) / scale;
    // Undoes the device scale so each pixel of the image lands on exactly one device pixel.
    g.drawImageTransformed(stretched, juce::AffineTransform::scale(1.0f / scale).translated(x, y));
}
