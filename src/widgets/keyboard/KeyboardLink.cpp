/*
 * Passes the keyboard widgets' requests straight on to MidiCntrState and adds only two rules:
 * notes outside 0..127 are dropped, and a note-on velocity below 1 is sent as 1. Messages with no
 * channel given go out on the state's current MIDI channel.
 */
#include "widgets/keyboard/KeyboardLink.h"

#include "midi/MidiCntrState.h"

#include <algorithm>

namespace vantle::keyboardLink
{
namespace
{
constexpr bool isNote(int note) noexcept
{
    return note >= 0 && note <= 127;
}
} // namespace

int channel(const MidiCntrState& state)
{
    return state.getMidiChannel();
}

int octave(const MidiCntrState& state)
{
    return state.getKeyboardOctave();
}

void setOctave(MidiCntrState& state, int octave)
{
    state.setKeyboardOctave(octave);
}

int velocity(const MidiCntrState& state)
{
    return state.getKeyboardVelocity();
}

void setVelocity(MidiCntrState& state, int velocity)
{
    state.setKeyboardVelocity(velocity);
}

int noteOn(MidiCntrState& state, int note, int velocity)
{
    // The channel is read and returned even when the note is dropped, so the caller always has a
    // channel to pair with its note-off.
    const int used = channel(state);
    if (isNote(note))
        state.sendNoteOn(used, note, std::max(1, velocity));
    return used;
}

void noteOff(MidiCntrState& state, int note)
{
    noteOff(state, channel(state), note);
}

void noteOff(MidiCntrState& state, int channel, int note)
{
    if (isNote(note))
        state.sendNoteOff(channel, note);
}

void pitchBend(MidiCntrState& state, int value)
{
    state.sendPitchWheel(channel(state), value);
}

void modulation(MidiCntrState& state, int value)
{
    state.sendModulationWheel(channel(state), value);
}

void postKeyCommand(MidiCntrState& state, int command)
{
    state.postKeyCommand(command);
}
} // namespace vantle::keyboardLink
