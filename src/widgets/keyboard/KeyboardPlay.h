#pragma once

class KeyboardActions;

// What the on-screen keyboard, the key play panel and their small controls play, in one place: every
// message goes out at once on the channel in force, and notes outside 0..127 are never sent. Whether
// anything reaches the synthesizer (an open output port) is the actions' owner's business.
namespace vantle::keyboardPlay
{
int channel(const KeyboardActions& actions);

int octave(const KeyboardActions& actions);
void setOctave(KeyboardActions& actions, int octave);
int velocity(const KeyboardActions& actions);
void setVelocity(KeyboardActions& actions, int velocity);

// A note-on never carries velocity 0 (that would mean note-off): 0 and below play 1. Returns the channel
// the note went out on, for its note-off (the channel may change while the note is held).
int noteOn(KeyboardActions& actions, int note, int velocity);
// On the channel in force.
void noteOff(KeyboardActions& actions, int note);
// On the channel its note-on went out on.
void noteOff(KeyboardActions& actions, int channel, int note);
// 14-bit bend, 8192 is the centre.
void pitchBend(KeyboardActions& actions, int value);
// The modulation wheel (controller 1).
void modulation(KeyboardActions& actions, int value);
// A key command of the key play panel for the editor.
void postKeyCommand(KeyboardActions& actions, int command);
} // namespace vantle::keyboardPlay
