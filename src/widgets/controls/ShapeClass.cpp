/*
 * Draws a small picture of an oscillator's wave shape and shows it inside a frame. Changing the
 * shape or the modulation clamps the value and redraws two cached images, 32 x 17 and 64 x 34,
 * through drawIcon. paint only draws the frame picture and copies whichever image
 * StsResor::wantsDoubleSize picks for the current transform. setScale places the component at its
 * design rectangle times the scale.
 */
#include "widgets/controls/ShapeClass.h"

#include "widgets/art/StsResor.h"

#include <array>

namespace
{
constexpr juce::uint32 markColour = 0xFFE1E1E1;
constexpr float lineWidth = 2.0f;

// Heights of the 32 dots of the wavetable icon (shapes 4 to 16).
constexpr std::array<int, 32> waveDots{9, 8,  7,  7,  8,  8,  9,  9,  8,  7, 6, 5,  5,  6,  7,  8,
                                       9, 10, 11, 12, 13, 13, 12, 11, 10, 9, 9, 10, 10, 11, 11, 10};

void line(juce::Graphics& g, int x1, int y1, int x2, int y2)
{
    g.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
               lineWidth);
}
} // namespace

ShapeClass::ShapeClass(int y) : designY(y)
{
    // Bounds and both images exist before any setter is called, showing shape 0.
    setScale(1.0f);
    redrawIcon();
}

void ShapeClass::setScale(float newScale)
{
    // A zero or negative scale falls back to 1.
    scale = newScale > 0.0f ? newScale : 1.0f;
    setBounds(juce::roundToInt(designX * scale), juce::roundToInt(static_cast<float>(designY) * scale),
              juce::roundToInt(width * scale), juce::roundToInt(height * scale));
    repaint();
}

void ShapeClass::setShape(int newShape)
{
    shape = juce::jlimit(0, 19, newShape);
    redrawIcon();
    repaint();
}

void ShapeClass::setShapeMod(int newShapeMod)
{
    shapeMod = juce::jlimit(0, 127, newShapeMod);
    redrawIcon();
    repaint();
}

void ShapeClass::drawIcon(juce::Graphics& g, int shapeIn, int shapeModIn)
{
    const int s = juce::jlimit(0, 19, shapeIn);
    const int a = juce::jlimit(0, 127, shapeModIn);
    // b spreads the modulation over the icon width: 64 gives 64 * 32 / 127 = 16.
    const int b = a * 32 / 127;
    g.setColour(juce::Colours::black);
    g.fillRect(0, 0, ShapeClass::iconWidth, ShapeClass::iconHeight);
    g.setColour(juce::Colour(markColour));

    if (s == 0)
        line(g, 0, 8, 32, 8);
    else if (s == 1)
    {
        // Two rising ramps that meet at x = a / 8, so a modulation of 64 puts the break at x 8.
        const int c = a / 8;
        line(g, 0, 17, c, 0);
        line(g, c, 0, c, 17);
        line(g, c, 17, 32, 0);
        line(g, 32, 0, 32, 17);
    }
    else if (s == 2)
    {
        // A pulse that is high from 0 to b and low after it; 64 gives b = 16, an even square.
        line(g, 0, 0, 0, 8);
        line(g, 0, 0, b, 0);
        line(g, b, 0, b, 17);
        line(g, b, 17, 32, 17);
        line(g, 32, 8, 32, 17);
    }
    else if (s == 3)
    {
        // Peak at b / 2, mid-height at b, and trough halfway from b to 32; with b = 16 these are x
        // 8, 16 and 24.
        const int c = b / 2;
        const int d = (32 - b) / 2 + b;
        line(g, 0, 8, c, 0);
        line(g, c, 0, b, 8);
        line(g, b, 8, d, 17);
        line(g, d, 17, 32, 8);
    }
    else if (s <= 16)
    {
        const double bend = a * 0.01;
        for (int j = 0; j < static_cast<int>(waveDots.size()); ++j)
        {
            const double base = waveDots[static_cast<size_t>(j)];
            // The first 16 dots rise and the rest sink by up to 1.27, then truncate: base 9 at
            // modulation 127 gives 7 and 10. Each dot is two pixels tall.
            const int y = static_cast<int>(j < 16 ? base - bend : base + bend);
            g.fillRect(j, y, 1, 1);
            g.fillRect(j, y + 1, 1, 1);
        }
    }
    else
    {
        // Shapes 17 to 19 are a filled slope whose tilt grows up to 64 and then reverses. Left and
        // right heights are 9 and 9 at 0, 5 and 13 at 64, and 12 and 6 at 127.
        const int yL = a <= 64 ? 9 - a / 16 : 5 + (a - 64) / 8;
        const int yR = a <= 64 ? 9 + a / 16 : 13 - (a - 64) / 8;
        juce::Path p;
        p.startNewSubPath(0.0f, 16.0f);
        p.lineTo(0.0f, static_cast<float>(yL));
        p.lineTo(31.0f, static_cast<float>(yR));
        p.lineTo(31.0f, 16.0f);
        p.closeSubPath();
        g.fillPath(p);
    }
}

void ShapeClass::redrawIcon()
{
    icon = juce::Image(juce::Image::ARGB, iconWidth, iconHeight, false);
    {
        // Each Graphics is scoped so it is done with its image before the next image is made.
        juce::Graphics g(icon);
        drawIcon(g, shape, shapeMod);
    }
    icon2x = juce::Image(juce::Image::ARGB, iconWidth * 2, iconHeight * 2, false);
    {
        juce::Graphics g(icon2x);
        // Scaling the context lets the same 32 x 17 drawing fill the doubled image.
        g.addTransform(juce::AffineTransform::scale(2.0f));
        drawIcon(g, shape, shapeMod);
    }
}

void ShapeClass::paint(juce::Graphics& g)
{
    const float s = scale;
    pictures->drawPicture(g, vantle::PictureId::shapeFrame, {0, 0, width, height},
                          {0.0f, 0.0f, width * s, height * s});
    // The icon follows the pictures' rule: the double-size one wherever zoom and screen together
    // enlarge it.
    const juce::Rectangle<float> dest(2 * s, 2 * s, iconWidth * s, iconHeight * s);
    const bool sharp = StsResor::wantsDoubleSize(g, {0, 0, iconWidth, iconHeight}, dest);
    g.drawImage(sharp ? icon2x : icon, dest);
}
