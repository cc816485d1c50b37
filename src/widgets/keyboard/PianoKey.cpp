#include "widgets/keyboard/PianoKey.h"

#include "widgets/keyboard/KeyboardGeometry.h"
#include "widgets/keyboard/KeyboardPlay.h"

#include <algorithm>

namespace geo = vantle::keyboardGeometry;
namespace play = vantle::keyboardPlay;

namespace
{
// Below this keyboard velocity the press position chooses the velocity.
constexpr int positionVelocityBelow = 6;
constexpr int minimumPositionVelocity = 5;
// The top of a white key (above the black keys' lower end, roughly) plays the softest.
constexpr float whiteKeySilentTop = 52.0f;
constexpr float velocityPerPixel = 1.27f;
} // namespace

PianoKey::PianoKey(KeyboardActions& actionsToUse, int keyIndex)
    : actions(actionsToUse), kind(geo::isBlackKey(keyIndex) ? black : white), index(keyIndex)
{
    setInterceptsMouseClicks(false, false);
}

PianoKey::~PianoKey()
{
    // A key that goes away while held still releases its note.
    if (pressed)
        play::noteOff(actions, soundingChannel, soundingNote);
}

void PianoKey::place(float newScale, int x, int width, int height)
{
    scale = newScale;
    hitStartX = x;
    setBounds(x, 0, width, height);
}

int PianoKey::velocityForPosition(int keyKind, float designY)
{
    if (designY > static_cast<float>(geo::whiteKeyHeight))
        return -1;
    float depth = 0.0f;
    if (keyKind == black)
        depth = designY <= static_cast<float>(geo::blackKeyHeight) ? designY : 127.0f;
    else
        depth = std::max(0.0f, designY - whiteKeySilentTop);
    return std::clamp(static_cast<int>(depth * velocityPerPixel), minimumPositionVelocity, 127);
}

bool PianoKey::press(int y)
{
    if (pressed)
        return false;
    int v = play::velocity(actions);
    if (v < positionVelocityBelow)
    {
        // The press position is measured in design pixels, so the whole key spans the same range of
        // velocities at every display scale.
        v = velocityForPosition(kind, static_cast<float>(y) / scale);
        if (v < 0)
            return false;
    }
    lastVelocity = v;
    const int note = index + geo::semitones * play::octave(actions);
    if (note < 0 || note > geo::highestNote)
        return false;
    soundingChannel = play::noteOn(actions, note, v);
    soundingNote = note;
    pressed = true;
    startTimer(pressRepaintDelayMs);
    return true;
}

void PianoKey::release()
{
    if (!pressed)
        return;
    lastVelocity = 0;
    play::noteOff(actions, soundingChannel, soundingNote);
    soundingNote = noNote;
    pressed = false;
    startTimer(releaseRepaintDelayMs);
}

void PianoKey::timerCallback()
{
    stopTimer();
    if (drawnPressed != pressed)
        repaint();
}

void PianoKey::paint(juce::Graphics& g)
{
    using vantle::PictureId;
    const auto picture = kind == white ? (pressed ? PictureId::whiteKeyDown : PictureId::whiteKeyUp)
                                       : (pressed ? PictureId::blackKeyDown : PictureId::blackKeyUp);
    pictures->drawPicture(g, picture, getLocalBounds().toFloat());
    drawnPressed = pressed;
}
