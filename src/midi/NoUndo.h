#pragma once

#include "midi/UndoControl.h"

// An undo history that keeps nothing, for pages shown without a plug-in instance behind them.
class NoUndo final : public UndoControl
{
public:
    static UndoControl& instance()
    {
        static NoUndo none;
        return none;
    }

    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    juce::String undoName() const override { return {}; }
    juce::String redoName() const override { return {}; }
    juce::String undo() override { return {}; }
    juce::String redo() override { return {}; }
    void pushStep(UndoStep) override {}
    void closeGesture() override {}
};
