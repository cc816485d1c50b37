#pragma once

#include "midi/ProgramAccess.h"

#include <juce_core/juce_core.h>

// The program that "Copy Program" took, for "Paste" in the EDIT menu and in a bank row's menu.
class CopyBuffer
{
public:
    // Takes the edit program, then loads it again so that the panel refreshes.
    void copyEditProgram(ProgramAccess& link);
    bool hasCopy() const noexcept { return copied; }
    const juce::MemoryBlock& getCopy() const noexcept { return record; }
    // The paste item names what it would paste.
    juce::String pasteItemText() const;

private:
    juce::MemoryBlock record;
    bool copied = false;
};
