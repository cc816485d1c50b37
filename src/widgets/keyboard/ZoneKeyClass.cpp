/*
 * Paints the miniature keyboard picture and shades the keys on one side of the split note's x
 * position. It repaints only when the split note or the side actually changes. A mouse-up inside
 * the bounds sets the action to clickedAction and sends a change message.
 */
#include "widgets/keyboard/ZoneKeyClass.h"

#include "widgets/keyboard/KeyboardGeometry.h"

namespace geo = vantle::keyboardGeometry;

namespace
{
constexpr juce::uint32 shade = 0x66000000;
}

ZoneKeyClass::ZoneKeyClass()
{
    setScale(1.0f);
}

void ZoneKeyClass::setSplitNote(int note)
{
    // Notes are clamped to 0..highestNote before the change check.
    note = juce::jlimit(0, geo::highestNote, note);
    if (note == splitNote)
        return;
    splitNote = note;
    repaint();
}

void ZoneKeyClass::setSide(int newSide)
{
    // Any side value other than shadeBelow is treated as shadeAbove.
    newSide = newSide == shadeBelow ? shadeBelow : shadeAbove;
    if (newSide == side)
        return;
    side = newSide;
    repaint();
}

void ZoneKeyClass::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    setSize(static_cast<int>(geo::miniWidth * scale), static_cast<int>(geo::miniHeight * scale));
    repaint();
}

void ZoneKeyClass::mouseUp(const juce::MouseEvent& e)
{
    // A release outside the bounds, after dragging off, reports nothing.
    if (!getLocalBounds().contains(e.getPosition()))
        return;
    action = clickedAction;
    sendChangeMessage();
}

void ZoneKeyClass::paint(juce::Graphics& g)
{
    const float height = geo::miniHeight * scale;
    pictures->drawPicture(g, vantle::PictureId::miniKeyboard, 0.0f, 0.0f, scale);
    // The split note's x on the design picture, scaled to component pixels.
    const float xs = static_cast<float>(geo::miniNoteX(splitNote)) * scale;
    g.setColour(juce::Colour(shade));
    if (side == shadeAbove)
        g.fillRect(xs, 0.0f, static_cast<float>(getWidth()) - xs, height);
    else
        g.fillRect(0.0f, 0.0f, xs, height);
}
