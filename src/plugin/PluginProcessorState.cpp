// The processor's host programs and state chunks: the 99 programs are the link's "Program Bank", and the
// chunks are the layouts of PluginState.
#include "PluginProcessor.h"

#include "plugin/PluginState.h"

#include <algorithm>

int VantleAudioProcessor::getNumPrograms()
{
    return numHostPrograms;
}

int VantleAudioProcessor::getCurrentProgram()
{
    if (midiState.getPluginProgramIndex() < 0)
        midiState.setPluginProgramIndex(0);
    return midiState.getPluginProgramIndex();
}

void VantleAudioProcessor::setCurrentProgram(int index)
{
    if (index < 0 || index >= numHostPrograms)
        return;
    midiState.setPluginProgramIndex(index);
    midiState.loadPluginProgram();
}

const juce::String VantleAudioProcessor::getProgramName(int index)
{
    if (index < 0 || index >= numHostPrograms)
        return {};
    return midiState.getProgramBankSlotName(index);
}

void VantleAudioProcessor::changeProgramName(int index, const juce::String& newName)
{
    if (index < 0 || index >= numHostPrograms)
        return;
    midiState.setProgramBankSlotName(index, newName);
    midiState.setPluginProgramIndex(index);
    midiState.loadPluginProgram();
}

void VantleAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    const auto editProgram = midiState.getEditProgram();
    const auto slots = midiState.getProgramBankData();
    const int index = midiState.getPluginProgramIndex();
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
        midiState.writeProgramBankSlots(0, editProgram);
    }
    midiState.setPluginProgramIndex(storedIndex);
}

void VantleAudioProcessor::getCurrentProgramStateInformation(juce::MemoryBlock& destData)
{
    const int index = std::max(0, midiState.getPluginProgramIndex());
    midiState.setPluginProgramIndex(index);
    // Saving commits the edits to the current host program.
    destData = PluginState::writeProgram(midiState.storeEditProgramToProgramBank(index));
}

void VantleAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    const auto content = PluginState::readFull(data, sizeInBytes);
    if (!content)
        return;
    midiState.writeProgramBankSlots(0, content->programs);
    if (content->whole)
    {
        midiState.setEditProgram(content->current);
        midiState.setPluginProgramIndex(content->programIndex < numHostPrograms ? content->programIndex : 0);
    }
    if (content->whole)
        midiState.postEvent(LinkEvent::programLoaded());
}

void VantleAudioProcessor::setCurrentProgramStateInformation(const void* data, int sizeInBytes)
{
    const auto record = PluginState::readProgram(data, sizeInBytes);
    if (!record)
        return;
    midiState.setPluginProgramIndex(std::max(0, midiState.getPluginProgramIndex()));
    midiState.applyCurrentProgramRecord(*record);
}
