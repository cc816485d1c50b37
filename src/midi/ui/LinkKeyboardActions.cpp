#include "midi/ui/LinkKeyboardActions.h"

#include "midi/MidiCntrState.h"

LinkKeyboardActions::LinkKeyboardActions(MidiCntrState& linkToUse) : link(linkToUse) {}

int LinkKeyboardActions::channel() const
{
    return link.getMidiChannel();
}

int LinkKeyboardActions::octave() const
{
    return link.getKeyboardOctave();
}

void LinkKeyboardActions::setOctave(int octave)
{
    link.setKeyboardOctave(octave);
}

int LinkKeyboardActions::velocity() const
{
    return link.getKeyboardVelocity();
}

void LinkKeyboardActions::setVelocity(int velocity)
{
    link.setKeyboardVelocity(velocity);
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
