/*
 * Lets a click or drag on the miniature keyboard picture choose the first C of the on-screen
 * keyboard's 65-key range. noteAt turns an x position into a MIDI note, setFirstNote rounds it
 * down to a C within 0..72, and pick stores the octave in the KeyboardActions and sends a change
 * message only when the first note moved. paint draws the scaled picture and shades the parts
 * before the first note and past the 65 keys.
 */
#include "widgets/keyboard/OctaveKeyClass.h"

#include "widgets/keyboard/KeyboardGeometry.h"
#include "widgets/keyboard/KeyboardPlay.h"

#include <array>

namespace geo = vantle::keyboardGeometry;
namespace play = vantle::keyboardPlay;

namespace
{
constexpr float whiteKeyPictureWidth = 3.573f;
// Semitones below each of the seven white keys of an octave that are not white keys themselves.
constexpr std::array<int, 7> blackKeysBelow{0, 1, 2, 2, 3, 4, 5};
constexpr juce::uint32 shade = 0x66000000;
} // namespace

OctaveKeyClass::OctaveKeyClass(KeyboardActions& actionsToUse) : actions(actionsToUse), firstNote(0)
{
    // Starts from the octave already kept in the actions; octave 3 gives first note 36.
    setFirstNote(geo::semitones * play::octave(actionsToUse));
    setMouseCursor(juce::MouseCursor::LeftRightResizeCursor);
    setScale(1.0f);
}

void OctaveKeyClass::setScale(float newScale)
{
    // A zero or negative scale falls back to 1, so the size never collapses.
    scale = newScale > 0.0f ? newScale : 1.0f;
    setSize(static_cast<int>(geo::miniWidth * scale), static_cast<int>(designHeight * scale));
    repaint();
}

void OctaveKeyClass::setFirstNote(int n)
{
    // Example: 30 becomes 24, 11 becomes 0, and 90 becomes 84 and is then limited to 72.
    if (n < geo::semitones)
        n = 0;
    else
        n -= n % geo::semitones;
    if (n > highestFirstNote)
        n = highestFirstNote;
    if (n == firstNote)
        return;
    firstNote = n;
    repaint();
}

int OctaveKeyClass::noteAt(int x) const
{
    // Keep dragging outside the widget at the ends of the range.
    x = juce::jlimit(0, getWidth(), x);
    // Example at scale 1 and x 130: t is 105, a is about 29.39, octave 4, white key 1; adding 1
    // gives 30, and 30 + 20 is note 50.
    const float t = static_cast<float>(x) / scale - 25.0f * scale;
    float a = t / whiteKeyPictureWidth;
    const int octave = static_cast<int>(a / 7.0f);
    const int whiteInOctave = juce::jlimit(0, 6, static_cast<int>(a - 7.0f * static_cast<float>(octave)));
    a += static_cast<float>(blackKeysBelow[static_cast<size_t>(whiteInOctave)]);
    return juce::jlimit(0, geo::highestNote, static_cast<int>(a) + 5 * octave);
}

void OctaveKeyClass::pick(int x)
{
    const int before = firstNote;
    setFirstNote(noteAt(x));
    // The octave is stored on every pick, even when the first note did not change.
    play::setOctave(actions, firstNote / geo::semitones);
    if (firstNote != before)
        sendChangeMessage();
}

void OctaveKeyClass::mouseDown(const juce::MouseEvent& e)
{
    pick(e.x);
}

void OctaveKeyClass::mouseDrag(const juce::MouseEvent& e)
{
    pick(e.x);
}

void OctaveKeyClass::paint(juce::Graphics& g)
{
    g.addTransform(juce::AffineTransform::scale(scale));
    pictures->drawPicture(g, vantle::PictureId::miniKeyboard, 0.0f, 0.0f);
    g.setColour(juce::Colour(shade));
    g.fillRect(0.0f, 0.0f, static_cast<float>(geo::miniNoteX(firstNote)),
               static_cast<float>(geo::miniHeight));
    g.fillRect(static_cast<float>(geo::miniNoteX(firstNote + keyCount)), 0.0f, 270.0f,
               static_cast<float>(geo::miniHeight));
}
