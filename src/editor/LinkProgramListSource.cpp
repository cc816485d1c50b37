/*
 * Hands the program lists one bank slot at a time, read from the link.
 */
#include "editor/LinkProgramListSource.h"

#include "midi/ProgramAccess.h"

LinkProgramListSource::LinkProgramListSource(const ProgramAccess& state) : link(state) {}

juce::MemoryBlock LinkProgramListSource::readRecord(int bank, int program) const
{
    return link.getBankSlot(bank, program);
}
