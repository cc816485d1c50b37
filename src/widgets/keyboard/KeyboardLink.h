#pragma once

class MidiCntrState;

// What the on-screen keyboard, the key play panel and their small controls need from the MIDI link,
// in one place: the send channel, the keyboard octave and velocity kept in the controller state (so
// they outlive the editor), and the channel messages they send. Everything goes out at once on the
// controller state's channel; every operation does nothing while the output port is closed, and notes
// outside 0..127 are never sent.
namespace vantle::keyboardLink
{
int channel(const MidiCntrState& state);

int octave(const MidiCntrState& state);
void setOctave(MidiCntrState& state, int octave);
int velocity(const MidiCntrState& state);
void setVelocity(MidiCntrState& state, int velocity);

// A note-on never carries velocity 0 (that would mean note-off): 0 and below play 1. Returns the channel
// the note went out on, for its note-off (the channel may change while the note is held).
int noteOn(MidiCntrState& state, int note, int velocity);
// On the channel in force.
void noteOff(MidiCntrState& state, int note);
// On the channel its note-on went out on.
void noteOff(MidiCntrState& state, int channel, int note);
// 14-bit bend, 8192 is the centre.
void pitchBend(MidiCntrState& state, int value);
// The modulation wheel (controller 1): queued for the host, then sent to the synthesizer.
void modulation(MidiCntrState& state, int value);
// A key command of the key play panel for the editor (event queue).
void postKeyCommand(MidiCntrState& state, int command);
} // namespace vantle::keyboardLink
