// The processor's host programs and state chunks: the 99 programs are the link's "Program Bank", and the
// chunks are the layouts of PluginState.
#include "PluginProcessor.h"

#include "files/PluginState.h"

#include <algorithm>

int VantleAudioProcessor::getNumPrograms()
{
    return numHostPrograms;
}

int VantleAudioProcessor::getCurrentProgram()
{
    if (link.getPluginProgramIndex() < 0)
        link.setPluginProgramIndex(0);
    return link.getPluginProgramIndex();
}

void VantleAudioProcessor::setCurrentProgram(int index)
{
    if (index < 0 || index >= numHostPrograms)
        return;
    link.setPluginProgramIndex(index);
    link.loadPluginProgram();
}

const juce::String VantleAudioProcessor::getProgramName(int index)
{
    if (index < 0 || index >= numHostPrograms)
        return {};
    return link.getProgramBankSlotName(index);
}

void VantleAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    if (index < 0 || index >= numHostPrograms)
        return;
    link.setProgramBankSlotName(index, newName);
    link.setPluginProgramIndex(index);
    link.loadPluginProgram();
}

void VantleAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto editProgram = link.getEditProgram();
    const auto slots = link.getProgramBankData();
    const int index = link.getPluginProgramIndex();
    const int storedIndex = std::max(0, index);

    // The trailing record is the edit program, so that unsaved edits to the current sound come back
    // with the project (setStateInformation restores it).
    destData = PluginState::writeFull(
        [&slots](int slot)
        {
            juce::MemoryBlock record(static_cast<size_t>(MidiCntrState::recordSize), true);
            const auto start = static_cast<size_t>(slot) * static_cast<size_t>(MidiCntrState::recordSize);
            if (start < slots.getSize())
                record.copyFrom(static_cast<const char*>(slots.getData()) + start, 0,
                                std::min(record.getSize(), slots.getSize() - start));
            return record;
        },
        editProgram, storedIndex);
    if (index == -1)
    {
        // No host program was ever chosen: the edit program becomes host program 0 from now on (the
        // chunk written above still holds the old slot 0).
        link.writeProgramBankSlots(0, editProgram);
    }
    link.setPluginProgramIndex(storedIndex);
}

void VantleAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& destData)
{
    const int index = std::max(0, link.getPluginProgramIndex());
    link.setPluginProgramIndex(index);
    // Saving commits the edits to the current host program.
    destData = PluginState::writeProgram(link.storeEditProgramToProgramBank(index));
}

void VantleAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto content = PluginState::readFull(data, sizeInBytes);
    if (!content)
        return;
    link.writeProgramBankSlots(0, content->programs);
    if (content->whole)
    {
        link.setEditProgram(content->current);
        link.setPluginProgramIndex(content->programIndex < numHostPrograms ? content->programIndex : 0);
    }
    if (content->whole)
        link.postEvent(LinkEvent::programLoaded());
}

void VantleAudioProcessor::setCurrentProgramStateInformation(const void* data, int sizeInBytes)
{
    const auto record = PluginState::readProgram(data, sizeInBytes);
    if (!record)
        return;
    link.loadIntoEditProgram(*record);
}
