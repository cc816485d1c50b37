/*
 * Inline helpers in statusdraw paint widget parts as flat filled rectangles or outlines in fixed
 * colours, and make fonts from one named family. Each function leaves its last colour set on the
 * Graphics for the caller.
 */
#pragma once
// TEMPORARY: stand-in drawing until the picture store lands; replaced by StsResor calls.
#include <juce_gui_basics/juce_gui_basics.h>

namespace statusdraw
{
inline juce::Font arial(float h, bool bold = false)
{
    return juce::Font("Liberation Sans", h, bold ? juce::Font::bold : juce::Font::plain);
}
// The family argument is ignored; every font comes from the same family with the given height and
// style.
inline juce::Font font(const juce::String&, float h, int style)
{
    return juce::Font("Liberation Sans", h, style);
}
inline void drawCheckBox(juce::Graphics& g, juce::Rectangle<int> r, bool on)
{
    // The box is a solid fill, red when on and dark grey when off, with no outline.
    g.setColour(on ? juce::Colours::red : juce::Colours::darkgrey);
    g.fillRect(r);
}
inline void drawDisplay(juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour(juce::Colour(0xFF101820));
    g.fillRect(r);
}
inline void drawGridRow(juce::Graphics& g, juce::Rectangle<int> r)
{
    g.setColour(juce::Colour(0xFF202226));
    // Inset one pixel top and bottom, so adjacent rows keep a two-pixel gap.
    g.fillRect(r.reduced(0, 1));
}
inline void drawScrollStrip(juce::Graphics& g, juce::Rectangle<int> strip, int thumbY, int thumbH)
{
    g.setColour(juce::Colour(0xFF0A0A0A));
    g.fillRect(strip);
    g.setColour(juce::Colour(0xFF808080));
    // The thumb is 14 pixels wide and centred across the strip; its y and height come from the
    // caller.
    g.fillRect(strip.getX() + (strip.getWidth() - 14) / 2, thumbY, 14, thumbH);
}
} // namespace statusdraw
namespace statusdraw
{
inline void drawWindowTools(juce::Graphics& g, bool lit, juce::Rectangle<int>, juce::Rectangle<float> dest)
{
    // Draws only the outline of dest, white when lit and grey otherwise.
    g.setColour(lit ? juce::Colours::white : juce::Colours::grey);
    g.drawRect(dest);
}
} // namespace statusdraw
namespace statusdraw
{
inline void drawAboutPanel(juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour(juce::Colour(0xFF202020));
    g.fillRect(r);
}
inline void drawAboutLogo(juce::Graphics& g, float x, float y)
{
    g.setColour(juce::Colour(0xFF700010));
    g.fillRect(x, y, 389.0f, 162.0f);
}
} // namespace statusdraw
