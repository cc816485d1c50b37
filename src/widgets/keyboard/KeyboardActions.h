#pragma once

// Where the on-screen keyboard, the key play panel and their small controls send what they play and keep
// what they remember: the send channel, the keyboard octave and velocity (kept beyond the editor's life),
// the channel messages and the key play panel's commands. The owner supplies it; the widgets never see
// what lies behind it. The rules of what may go out (note range, velocity 0) are the widgets' own, in
// KeyboardPlay.h, so an implementation only forwards.
class KeyboardActions
{
public:
    virtual ~KeyboardActions() = default;

    virtual int channel() const = 0;

    virtual int octave() const = 0;
    virtual void setOctave(int octave) = 0;
    virtual int velocity() const = 0;
    virtual void setVelocity(int velocity) = 0;

    virtual void sendNoteOn(int channel, int note, int velocity) = 0;
    virtual void sendNoteOff(int channel, int note) = 0;
    // 14-bit bend, 8192 is the centre.
    virtual void sendPitchWheel(int channel, int value) = 0;
    // The modulation wheel (controller 1).
    virtual void sendModulationWheel(int channel, int value) = 0;
    // A key command of the key play panel for the editor.
    virtual void postKeyCommand(int command) = 0;
};
