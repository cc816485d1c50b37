#pragma once

#include "midi/MidiCntrState.h"
#include "midi/UndoControl.h"
#include "midi/UndoHistory.h"
#include "midi/UndoTarget.h"
#include "model/Edit.h"

#include <juce_core/juce_core.h>

#include <functional>

// The plug-in instance's undo history and what its steps change. It lives as long as the processor, so
// the history survives the editor's window; it is not part of the host's session.
//
// Parameter values taken back go through the processor's edit entry as the editor's own gestures, so
// the synthesizer gets each value and a host recording automation records them. A program taken back
// goes to the synthesizer as one edit-buffer dump. Mirror slots and "Program Bank" slots are written
// as the user's own changes are; library records go to the library page while it is open, else to the
// library file. Message thread only.
class EditHistory final : public UndoControl, private UndoTarget
{
public:
    EditHistory(MidiCntrState& link, CableListener& editEntry);

    // Called by the edit entry with every edit before it is applied, with the parameter's value then.
    void record(const Edit& edit, int valueBefore);

    // Runs before every undo, redo and pushed step (Compare puts the edited program back first, or
    // leaves its own step); null for none.
    void setBeforeChange(std::function<void(bool takingBack)> callback)
    {
        beforeChange = std::move(callback);
    }

    // The record (1024 bytes) becomes the edit program and goes to the synthesizer as one edit-buffer
    // dump; the panel follows as after any program load.
    void loadEditProgram(const juce::MemoryBlock& record);

    // True while an undo or redo is changing things.
    bool isTakingBack() const noexcept { return takingBack; }

    UndoHistory& getHistory() noexcept { return history; }

    // ---- UndoControl
    bool canUndo() const override { return history.canUndo(); }
    bool canRedo() const override { return history.canRedo(); }
    juce::String undoName() const override { return history.undoName(); }
    juce::String redoName() const override { return history.redoName(); }
    juce::String undo() override;
    juce::String redo() override;
    void pushStep(UndoStep step) override;
    void closeGesture() override { history.closeGesture(); }
    void attachLibrary(LiveLibrary* library) override { liveLibrary = library; }
    void releaseLibrary(LiveLibrary* library) override;

private:
    // ---- UndoTarget
    void setParameterValues(std::span<const ParameterValue> values) override;
    void replaceEditProgram(const std::uint8_t* record) override;
    void setMirrorSlots(std::span<const SlotRecord> slots) override;
    void setPresetSlots(std::span<const SlotRecord> slots) override;
    void spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert) override;

    juce::String takeBack(bool forward);

    MidiCntrState& link;
    CableListener& entry;
    UndoHistory history;
    LiveLibrary* liveLibrary = nullptr;
    std::function<void(bool)> beforeChange;
    bool takingBack = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditHistory)
};
