#pragma once

#include "widgets/art/PictureTable.h"

#include <juce_graphics/juce_graphics.h>

// The dot that marks a control whose value differs from the stored program, and the page buttons of
// the pages that hold one: one look wherever it appears, in the colour of the knobs' value arcs, the
// panel's highlight colour. Sizes are design pixels.
namespace changeMark
{
inline constexpr juce::uint32 colour = vantle::knobLook::arcColour;
inline constexpr float size = 5.0f;
inline constexpr float gap = 3.0f; // from the caption it stands beside

inline void paint(juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour(juce::Colour(colour));
    g.fillEllipse(area);
}
} // namespace changeMark
