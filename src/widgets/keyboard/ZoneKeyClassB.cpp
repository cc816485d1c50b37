/*
 * Paints the large split keyboard and shades it from the left edge up to the split note's x.
 * Press, drag and release each send a change message with an action code that the listener reads.
 * Press and drag first map the pointer's x to a note through noteAt and update splitNote. lastNote
 * holds the most recent note, so pointer moves that stay on the same note do not repaint.
 */
#include "widgets/keyboard/ZoneKeyClassB.h"

#include "widgets/keyboard/KeyboardGeometry.h"

namespace geo = vantle::keyboardGeometry;

namespace
{
constexpr juce::uint32 shade = 0x66000000;
}

ZoneKeyClassB::ZoneKeyClassB()
{
    setScale(1.0f);
}

void ZoneKeyClassB::setSplitNote(int note)
{
    note = juce::jlimit(0, maxNote, note);
    // lastNote is updated even when the note is unchanged, so follow compares against the value
    // last set.
    lastNote = note;
    if (note == splitNote)
        return;
    splitNote = note;
    repaint();
}

void ZoneKeyClassB::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    setSize(static_cast<int>(geo::largeWidth * scale), static_cast<int>(geo::largeHeight * scale));
    repaint();
}

int ZoneKeyClassB::noteAt(int x) const
{
    // x is measured on the picture in design pixels, so every scale picks the same note.
    const float designX = static_cast<float>(x) / scale;
    // Notes are spread evenly at largeWidth / 127 design pixels each, truncated. At scale 2, x 200
    // is designX 100, which picks note floor(100 / pixelsPerNote).
    const float pixelsPerNote = static_cast<float>(geo::largeWidth) / static_cast<float>(maxNote);
    return juce::jlimit(0, maxNote, static_cast<int>(designX / pixelsPerNote));
}

void ZoneKeyClassB::follow(int x)
{
    const int n = noteAt(x);
    // Staying on the same note skips the repaint, but the caller still sends its message.
    if (n == lastNote)
        return;
    splitNote = lastNote = n;
    repaint();
}

void ZoneKeyClassB::mouseDown(const juce::MouseEvent& e)
{
    follow(e.x);
    action = pressedAction;
    sendChangeMessage();
    // dragging is set after the message, so a listener reading isDragging() during the press
    // message sees false.
    dragging = true;
}

void ZoneKeyClassB::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    follow(e.x);
    action = draggedAction;
    sendChangeMessage();
}

void ZoneKeyClassB::mouseUp(const juce::MouseEvent&)
{
    // A release reports pressedAction with the note from the last press or drag; the release
    // position is not read.
    dragging = false;
    action = pressedAction;
    sendChangeMessage();
}

void ZoneKeyClassB::paint(juce::Graphics& g)
{
    pictures->drawPicture(g, vantle::PictureId::splitKeyboard, 0.0f, 0.0f, scale);
    g.setColour(juce::Colour(shade));
    // Shading runs from x 0 to the split note's x, scaled.
    g.fillRect(0.0f, 0.0f, static_cast<float>(geo::largeNoteX(splitNote)) * scale, geo::largeHeight * scale);
}
