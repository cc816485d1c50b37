#pragma once

#include "widgets/keyboard/KeyboardActions.h"

#include <juce_core/juce_core.h>

class EditorSession;
class KeyboardOutput;

// The keyboard widgets' actions on the MIDI link: its channel, the editor session's keyboard octave and
// velocity (so they outlive the editor), the link's channel messages (nothing goes out while the output port
// is closed; the modulation wheel is queued for the host, then sent) and its event queue for key commands.
class LinkKeyboardActions : public KeyboardActions
{
public:
    LinkKeyboardActions(KeyboardOutput& keyboard, EditorSession& session);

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
    KeyboardOutput& link;
    EditorSession& session;

    JUCE_DECLARE_NON_COPYABLE(LinkKeyboardActions)
};
