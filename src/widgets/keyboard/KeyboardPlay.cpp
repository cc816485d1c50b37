/*
 * Forwards the keyboard widgets' requests to the KeyboardActions the owner supplies, adding only
 * two rules: notes outside 0..127 are dropped, and a note-on velocity below 1 goes out as 1.
 * Messages with no channel given use the actions' channel in force.
 */
#include "widgets/keyboard/KeyboardPlay.h"

#include "widgets/keyboard/KeyboardActions.h"

#include <algorithm>

namespace vantle::keyboardPlay
{
namespace
{
constexpr bool isNote(int note) noexcept
{
    return note >= 0 && note <= 127;
}
} // namespace

int channel(const KeyboardActions& actions)
{
    return actions.channel();
}

int octave(const KeyboardActions& actions)
{
    return actions.octave();
}

void setOctave(KeyboardActions& actions, int octave)
{
    actions.setOctave(octave);
}

int velocity(const KeyboardActions& actions)
{
    return actions.velocity();
}

void setVelocity(KeyboardActions& actions, int velocity)
{
    actions.setVelocity(velocity);
}

int noteOn(KeyboardActions& actions, int note, int velocity)
{
    // The channel is returned even when the note is dropped; KeyPlayClass and PianoKey store it
    // and later send the note-off on it.
    const int used = channel(actions);
    if (isNote(note))
        actions.sendNoteOn(used, note, std::max(1, velocity));
    return used;
}

void noteOff(KeyboardActions& actions, int note)
{
    noteOff(actions, channel(actions), note);
}

void noteOff(KeyboardActions& actions, int channel, int note)
{
    if (isNote(note))
        actions.sendNoteOff(channel, note);
}

void pitchBend(KeyboardActions& actions, int value)
{
    actions.sendPitchWheel(channel(actions), value);
}

void modulation(KeyboardActions& actions, int value)
{
    actions.sendModulationWheel(channel(actions), value);
}

void postKeyCommand(KeyboardActions& actions, int command)
{
    actions.postKeyCommand(command);
}
} // namespace vantle::keyboardPlay
