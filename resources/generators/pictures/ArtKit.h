#pragma once

// Shared colours, shapes and the painters of the artwork generator. Every painter draws one picture
// in design pixels into a Graphics whose transform already holds the picture's scale (1 or 2), so the
// double-size files are drawn, not enlarged.

#include "widgets/art/PictureTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace art
{
namespace colour
{
inline const juce::Colour panel{0xFF1A1B1E};
inline const juce::Colour panelDeep{0xFF111214};
inline const juce::Colour header{0xFF700010};
inline const juce::Colour text{0xFFF0F0F0};
inline const juce::Colour cyan{0xFFB6FFFD};
inline const juce::Colour arc{vantle::knobLook::arcColour};
inline const juce::Colour lampRed{0xFFE0222C};
inline const juce::Colour metalLight{0xFF7A7D83};
inline const juce::Colour metalDark{0xFF1C1D20};
} // namespace colour

// The embedded Liberation Sans, so the artwork does not depend on the fonts of the machine.
juce::Font font(float height, bool bold = false);

// Point at radius r and angle (degrees clockwise from the top) around (cx, cy).
juce::Point<float> polar(float cx, float cy, float r, float degrees);
// Knob angle of a position 0..1 of the value range.
float knobAngle(float position);
// Arc outline from angle a0 to a1 (degrees) at radius r, for stroking.
juce::Path arcPath(float cx, float cy, float r, float a0, float a1);

// A rounded box with a vertical gradient, a light top edge and a dark outline.
void bevelBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top,
              juce::Colour bottom, juce::Colour outline);
// A dark recessed glass area with a faint reflection in its upper half.
void glass(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top, juce::Colour bottom);
// A soft round shadow.
void softShadow(juce::Graphics& g, juce::Point<float> centre, float radius, float strength);
// A machined knob cap (shadow, knurled skirt, brushed top face, pointer) turned to angle.
void knobCap(juce::Graphics& g, juce::Point<float> centre, float radius, float angleDegrees);
// A screw head.
void screw(juce::Graphics& g, juce::Point<float> centre, float radius, float slotDegrees);
// The product name set in our own way, centred in r.
void wordmark(juce::Graphics& g, juce::Rectangle<float> r, float height, juce::Colour ink);

// Painters, one per group of pictures.
void paintKnobPicture(juce::Graphics& g, vantle::PictureId id);
void paintControlPicture(juce::Graphics& g, vantle::PictureId id);
void paintKeyboardPicture(juce::Graphics& g, vantle::PictureId id);
void paintPanelPicture(juce::Graphics& g, vantle::PictureId id);
} // namespace art
