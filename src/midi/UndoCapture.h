#pragma once

#include "midi/ProgramAccess.h"
#include "midi/UndoControl.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// A user action as an undo step, taken as the action runs: name what the action may change, carry it
// out, then push(). What was named is copied before and compared after, so the step holds only what
// really changed (a step that changes nothing is not kept). Message thread.
//
//     UndoCapture step(undo, programs, UndoAction::paste);
//     step.editProgram();
//     programs.storeProgram(false, 0, 0, record);
//     step.push();
class UndoCapture
{
public:
    UndoCapture(UndoControl& undo, const ProgramAccess& programs, UndoAction action);

    UndoCapture& editProgram();
    UndoCapture& mirrorBank(int bank);
    UndoCapture& presetBank();
    // The library's records as `read` gives them, before now and after at push().
    UndoCapture& library(std::function<juce::MemoryBlock()> read);

    // Hands the step to the history; only once.
    void push();

private:
    UndoControl& undo;
    const ProgramAccess& programs;
    UndoAction action;
    std::optional<juce::MemoryBlock> editBefore;
    int bank = -1;
    juce::MemoryBlock bankBefore;
    std::optional<juce::MemoryBlock> presetsBefore;
    std::function<juce::MemoryBlock()> readLibrary;
    juce::MemoryBlock libraryBefore;
    bool pushed = false;
};
