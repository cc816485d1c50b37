#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>

// What an undo or redo changes, implemented by the history's owner. Every call is one user-visible
// change made as the user would have made it; the history never calls back into itself while one runs
// (edits the owner makes here are not recorded).
class UndoTarget
{
public:
    struct ParameterValue
    {
        int parameter = 0; // 0..1023, a record byte
        int value = 0;
        bool operator==(const ParameterValue&) const = default;
    };

    struct SlotRecord
    {
        int bank = 0;                         // 0..7 for the mirror; always 0 for the "Program Bank"
        int slot = 0;                         // 0..98
        const std::uint8_t* record = nullptr; // 1024 bytes
    };

    virtual ~UndoTarget() = default;

    // The values as one gesture: each parameter's host gesture opens, takes the value and ends, and the
    // synthesizer gets each value, so a host recording automation records the change.
    virtual void setParameterValues(std::span<const ParameterValue> values) = 0;
    // The record (1024 bytes) becomes the edit program; the synthesizer gets it as one edit-buffer dump,
    // not as a message per parameter.
    virtual void replaceEditProgram(const std::uint8_t* record) = 0;
    // The records go into the mirror's slots (the synthesizer's banks are not written).
    virtual void setMirrorSlots(std::span<const SlotRecord> slots) = 0;
    // The records go into the "Program Bank"'s slots.
    virtual void setPresetSlots(std::span<const SlotRecord> slots) = 0;
    // In the library, the `removeCount` records from `index` on give way to the whole records of
    // `insert` (none, one or many), so an entry comes back at the place it had.
    virtual void spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert) = 0;
};
