#pragma once

#include "midi/UndoTarget.h"
#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the user did, as the undo history's EDIT menu names it.
enum class UndoAction
{
    parameters, // named after its parameter, or "Edit" when it changed several
    loadProgram,
    paste,
    rename,
    category,
    initialise,
    loadBank,
    addToLibrary,
    deleteFromLibrary,
    clearLibrary,
    loadLibrary,
    storePreset,
    compare,
};

// One user action that can be taken back: the values before and after it of everything it changed
// (parameters, the edit program, mirror slots, "Program Bank" slots, library entries). Built by the
// code that carries out the action, then handed to the history. Only what really changed is kept:
// parts whose value stays the same are dropped when the step is finished.
class UndoStep
{
public:
    static constexpr int recordSize = vantle::record::size;
    using Record = std::array<std::uint8_t, recordSize>;

    struct ParameterChange
    {
        int parameter = 0;
        int before = 0;
        int after = 0;
    };

    struct SlotChange
    {
        int bank = 0;
        int slot = 0;
        Record before{};
        Record after{};
    };

    // The records (whole ones) from `index` on before and after the change.
    struct LibraryChange
    {
        int index = 0;
        juce::MemoryBlock before;
        juce::MemoryBlock after;
    };

    explicit UndoStep(UndoAction kind) : action(kind) {}
    // A parameter step taking the changes as they are.
    explicit UndoStep(std::vector<ParameterChange> changes);

    UndoStep(UndoStep&&) noexcept = default;
    UndoStep& operator=(UndoStep&&) noexcept = default;

    // ---- building. Records are the first 1024 bytes of a block, zero-filled; anything addressed
    // outside the banks or the library is ignored.
    void setEditProgram(const juce::MemoryBlock& before, const juce::MemoryBlock& after);
    void addMirrorSlot(int bank, int slot, const juce::MemoryBlock& before, const juce::MemoryBlock& after);
    void addPresetSlot(int slot, const juce::MemoryBlock& before, const juce::MemoryBlock& after);
    void addLibraryChange(int index, const juce::MemoryBlock& before, const juce::MemoryBlock& after);
    // A wheel run going on: a step changing only `parameter` takes `after` as its new end. False (nothing
    // changed) for any other step.
    bool extendParameter(int parameter, int after) noexcept;
    // Drops the parts that end where they began.
    void dropUnchanged();

    bool changesAnything() const noexcept;
    UndoAction getAction() const noexcept { return action; }
    // "A Pitch 1", "Edit", "Load Program", ...
    juce::String name() const;
    static juce::String actionName(UndoAction kind);
    // The memory the step holds, for the history's bound.
    std::size_t bytes() const noexcept;

    const std::vector<ParameterChange>& getParameters() const noexcept { return parameters; }

    // Sets everything back to how it was before (undo) or after (redo) the action.
    void undo(UndoTarget& target) const;
    void redo(UndoTarget& target) const;

private:
    void apply(UndoTarget& target, bool forward) const;

    UndoAction action;
    std::vector<ParameterChange> parameters;
    // Before and after.
    std::unique_ptr<std::array<Record, 2>> editProgram;
    std::vector<SlotChange> mirrorSlots;
    std::vector<SlotChange> presetSlots;
    std::vector<LibraryChange> library;
};
