#pragma once

#include "widgets/keyboard/KeyboardActions.h"

#include <juce_core/juce_core.h>

class MidiCntrState;

// The keyboard widgets' actions on the MIDI link: the controller state's channel, its keyboard octave and
// velocity (so they outlive the editor), its channel messages (nothing goes out while the output port is
// closed; the modulation wheel is queued for the host, then sent) and its event queue for key commands.
class LinkKeyboardActions : public KeyboardActions
{
public:
    explicit LinkKeyboardActions(MidiCntrState& link);

    int channel() const override;
    int octave() const override;
    void setOctave(int octave) override;
    int velocity() const override;
    void setVelocity(int velocity) override;
    void sendNoteOn(int channel, int note, int velocity) override;
    void sendNoteOff(int channel, int note) override;
    void sendPitchWheel(int channel, int value) override;
    void sendModulationWheel(int channel, int value) override;
    void postKeyCommand(int command) override;

private:
    MidiCntrState& link;

    JUCE_DECLARE_NON_COPYABLE(LinkKeyboardActions)
};
