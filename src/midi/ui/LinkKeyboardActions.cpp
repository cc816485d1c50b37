/*
 * Adapts the keyboard widgets' interface to two objects: the channel, notes, wheels and key
 * commands go to the keyboard output, while octave and velocity go to the editor session. Each
 * method forwards its arguments unchanged, and both are held by reference, so both must outlive
 * this object.
 */
#include "midi/ui/LinkKeyboardActions.h"

#include "midi/EditorSession.h"
#include "midi/KeyboardOutput.h"

LinkKeyboardActions::LinkKeyboardActions(KeyboardOutput& keyboard, EditorSession& sessionToUse)
    : link(keyboard), session(sessionToUse)
{
}

int LinkKeyboardActions::channel() const
{
    // The channel is read from the output on every call, never cached here.
    return link.getMidiChannel();
}

int LinkKeyboardActions::octave() const
{
    return session.getKeyboardOctave();
}

void LinkKeyboardActions::setOctave(int octave)
{
    session.setKeyboardOctave(octave);
}

int LinkKeyboardActions::velocity() const
{
    return session.getKeyboardVelocity();
}

void LinkKeyboardActions::setVelocity(int velocity)
{
    session.setKeyboardVelocity(velocity);
}

void LinkKeyboardActions::sendNoteOn(int channel, int note, int velocity)
{
    link.sendNoteOn(channel, note, velocity);
}

void LinkKeyboardActions::sendNoteOff(int channel, int note)
{
    link.sendNoteOff(channel, note);
}

void LinkKeyboardActions::sendPitchWheel(int channel, int value)
{
    link.sendPitchWheel(channel, value);
}

void LinkKeyboardActions::sendModulationWheel(int channel, int value)
{
    link.sendModulationWheel(channel, value);
}

void LinkKeyboardActions::postKeyCommand(int command)
{
    link.postKeyCommand(command);
}
