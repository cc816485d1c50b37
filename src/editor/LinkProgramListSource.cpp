#include "editor/LinkProgramListSource.h"

#include "midi/MidiCntrState.h"

LinkProgramListSource::LinkProgramListSource(const MidiCntrState& state) : link(state) {}

juce::MemoryBlock LinkProgramListSource::readRecord(int bank, int program) const
{
    return link.getBankSlot(bank, program);
}
