#pragma once

#include "midi/CompareControl.h"
#include "midi/UndoControl.h"

// An undo history that keeps nothing and has nothing to compare, for pages shown without a plug-in
// instance behind them.
class NoUndo final : public UndoControl, public CompareControl
{
public:
    static NoUndo& shared()
    {
        static NoUndo none;
        return none;
    }
    static UndoControl& instance() { return shared(); }

    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }
    juce::String undoName() const override { return {}; }
    juce::String redoName() const override { return {}; }
    juce::String undo() override { return {}; }
    juce::String redo() override { return {}; }
    void pushStep(UndoStep) override {}
    void closeGesture() override {}

    bool canCompare() const override { return false; }
    bool isComparing() const override { return false; }
    void setComparing(bool) override {}
};
