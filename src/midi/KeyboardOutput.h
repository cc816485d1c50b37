#pragma once

// What a keyboard plays into the link: notes and the two wheels on a channel (1..16); the link sends
// them to the MIDI Out port and tells the host where it should. The key play strips' commands go in
// here too.
class KeyboardOutput
{
public:
    virtual ~KeyboardOutput() = default;

    virtual int getMidiChannel() const = 0;
    virtual void sendNoteOn(int channel, int note, int velocity) = 0;
    virtual void sendNoteOff(int channel, int note) = 0;
    virtual void sendPitchWheel(int channel, int value) = 0;
    virtual void sendModulationWheel(int channel, int value) = 0;
    // A key command of a key play strip, queued for the editor like the link's own events.
    virtual void postKeyCommand(int command) = 0;
};
