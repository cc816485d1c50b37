#pragma once

#include "midi/CompareControl.h"
#include "midi/UndoControl.h"

#include <vector>

namespace vantle::test
{
// An undo history and Compare the test sets up by hand: named steps to take back and forth, a slot to
// compare or none. It records what the editor asked of it.
class FakeHistory : public UndoControl, public CompareControl
{
public:
    bool canUndo() const override { return !undoNames.empty(); }
    bool canRedo() const override { return !redoNames.empty(); }
    juce::String undoName() const override { return canUndo() ? undoNames.back() : juce::String(); }
    juce::String redoName() const override { return canRedo() ? redoNames.back() : juce::String(); }
    juce::String undo() override
    {
        ++undoCalls;
        return move(undoNames, redoNames);
    }
    juce::String redo() override
    {
        ++redoCalls;
        return move(redoNames, undoNames);
    }
    void pushStep(UndoStep) override { ++pushedSteps; }
    void closeGesture() override {}

    bool canCompare() const override { return hasSlot; }
    bool isComparing() const override { return comparing; }
    void setComparing(bool on) override
    {
        comparingCalls.push_back(on);
        comparing = on;
    }

    std::vector<juce::String> undoNames, redoNames; // the newest last
    bool hasSlot = true;
    bool comparing = false;
    int undoCalls = 0, redoCalls = 0, pushedSteps = 0;
    std::vector<bool> comparingCalls;

private:
    static juce::String move(std::vector<juce::String>& from, std::vector<juce::String>& to)
    {
        if (from.empty())
            return {};
        auto name = from.back();
        from.pop_back();
        to.push_back(name);
        return name;
    }
};
} // namespace vantle::test
