#pragma once

#include "midi/CompareControl.h"
#include "midi/UndoControl.h"

// The undo history and Compare of a scene: a fresh instance's, with nothing to take back and no slot to
// compare, so the pictures show the editor as it first opens.
class SceneHistory final : public UndoControl, public CompareControl
{
public:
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
