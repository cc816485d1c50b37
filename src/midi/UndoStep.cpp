/*
 * Holds one undo step as before-and-after pairs: parameter values, the edit program, mirror and
 * preset bank slots, and library splices, each added through a setter that checks its range.
 * dropUnchanged() and changesAnything() let the history discard steps that change nothing, and
 * bytes() gives the estimate its memory limit counts. undo() and redo() both run apply(), which
 * hands the chosen side of each part to an UndoTarget.
 */
#include "midi/UndoStep.h"

#include "model/ParameterHostName.h"

#include <algorithm>
#include <cstring>

namespace
{
UndoStep::Record toRecord(const juce::MemoryBlock& block)
{
    // Value-initialised: a block shorter than a record leaves zeros in the rest, and a longer
    // block is cut at the record size.
    UndoStep::Record record{};
    std::memcpy(record.data(), block.getData(), std::min(block.getSize(), record.size()));
    return record;
}

juce::MemoryBlock wholeRecords(const juce::MemoryBlock& block)
{
    // Drops a trailing partial record so each stored library side is whole records, which
    // recordCount() in apply() needs to tell the target how many to remove.
    const auto size = block.getSize() - block.getSize() % UndoStep::recordSize;
    return {block.getData(), size};
}

int recordCount(const juce::MemoryBlock& block)
{
    return static_cast<int>(block.getSize() / UndoStep::recordSize);
}

constexpr int banks = 8;
constexpr int slotsPerBank = vantle::record::slotsPerBank;
constexpr int recordParameters = vantle::record::size;
} // namespace

UndoStep::UndoStep(std::vector<ParameterChange> changes) : action(UndoAction::parameters)
{
    // Only changes to record parameters are kept.
    for (const auto& change : changes)
        if (change.parameter >= 0 && change.parameter < recordParameters)
            parameters.push_back(change);
}

void UndoStep::setEditProgram(const juce::MemoryBlock& before, const juce::MemoryBlock& after)
{
    editProgram =
        std::make_unique<std::array<Record, 2>>(std::array<Record, 2>{toRecord(before), toRecord(after)});
}

void UndoStep::addMirrorSlot(int bank, int slot, const juce::MemoryBlock& before,
                             const juce::MemoryBlock& after)
{
    // Slots outside eight banks of slotsPerBank slots are dropped without notice.
    if (bank < 0 || bank >= banks || slot < 0 || slot >= slotsPerBank)
        return;
    mirrorSlots.push_back({bank, slot, toRecord(before), toRecord(after)});
}

void UndoStep::addPresetSlot(int slot, const juce::MemoryBlock& before, const juce::MemoryBlock& after)
{
    if (slot < 0 || slot >= slotsPerBank)
        return;
    // Preset slots carry bank 0 in the shared SlotChange.
    presetSlots.push_back({0, slot, toRecord(before), toRecord(after)});
}

void UndoStep::addLibraryChange(int index, const juce::MemoryBlock& before, const juce::MemoryBlock& after)
{
    // Only a negative index is rejected; its upper range is left to the target's spliceLibrary().
    if (index < 0)
        return;
    library.push_back({index, wholeRecords(before), wholeRecords(after)});
}

bool UndoStep::extendParameter(int parameter, int after) noexcept
{
    // Only a step of exactly one change on that parameter grows; its before stays, so the step
    // spans the whole run.
    if (action != UndoAction::parameters || parameters.size() != 1 ||
        parameters.front().parameter != parameter)
        return false;
    parameters.front().after = after;
    return true;
}

void UndoStep::dropUnchanged()
{
    // Equal pairs are removed, the edit program included, so bytes() and apply() see only real
    // changes.
    std::erase_if(parameters, [](const ParameterChange& c) { return c.before == c.after; });
    if (editProgram != nullptr && (*editProgram)[0] == (*editProgram)[1])
        editProgram.reset();
    const auto sameSlot = [](const SlotChange& c) { return c.before == c.after; };
    std::erase_if(mirrorSlots, sameSlot);
    std::erase_if(presetSlots, sameSlot);
    std::erase_if(library, [](const LibraryChange& c) { return c.before == c.after; });
}

bool UndoStep::changesAnything() const noexcept
{
    const auto changed = [](const auto& c) { return c.before != c.after; };
    return std::any_of(parameters.begin(), parameters.end(), changed) ||
           (editProgram != nullptr && (*editProgram)[0] != (*editProgram)[1]) ||
           std::any_of(mirrorSlots.begin(), mirrorSlots.end(), changed) ||
           std::any_of(presetSlots.begin(), presetSlots.end(), changed) ||
           std::any_of(library.begin(), library.end(), changed);
}

juce::String UndoStep::name() const
{
    // One parameter change takes that parameter's host name; anything else takes the action's
    // name, Edit for parameters.
    if (action == UndoAction::parameters && parameters.size() == 1)
        return ParameterHostName::of(parameters.front().parameter);
    return actionName(action);
}

juce::String UndoStep::actionName(UndoAction kind)
{
    switch (kind)
    {
    case UndoAction::parameters:
        return "Edit";
    case UndoAction::loadProgram:
        return "Load Program";
    case UndoAction::paste:
        return "Paste";
    case UndoAction::rename:
        return "Rename";
    case UndoAction::category:
        return "Category";
    case UndoAction::initialise:
        return "Initialise";
    case UndoAction::loadBank:
        return "Load Bank";
    case UndoAction::addToLibrary:
        return "Add to Library";
    case UndoAction::deleteFromLibrary:
        return "Delete from Library";
    case UndoAction::clearLibrary:
        return "Clear Library";
    case UndoAction::loadLibrary:
        return "Load Library";
    case UndoAction::storePreset:
        return "Store Preset";
    case UndoAction::compare:
        return "Compare";
    }
    return {};
}

std::size_t UndoStep::bytes() const noexcept
{
    // An estimate: vectors count by capacity, slot records sit inside SlotChange and so in its
    // size, the edit program adds its heap pair, and library changes add their block contents.
    std::size_t total = sizeof(UndoStep) + parameters.capacity() * sizeof(ParameterChange) +
                        (mirrorSlots.capacity() + presetSlots.capacity()) * sizeof(SlotChange) +
                        library.capacity() * sizeof(LibraryChange);
    if (editProgram != nullptr)
        total += sizeof(*editProgram);
    for (const auto& change : library)
        total += change.before.getSize() + change.after.getSize();
    return total;
}

void UndoStep::undo(UndoTarget& target) const
{
    apply(target, false);
}

void UndoStep::redo(UndoTarget& target) const
{
    apply(target, true);
}

// Redo applies the parts in the order they were made, undo in the reverse order, so a step whose parts
// touch the same thing twice still comes back to where it began.
void UndoStep::apply(UndoTarget& target, bool forward) const
{
    // Index into the edit program pair: 0 is before, 1 is after.
    const int side = forward ? 1 : 0;
    const auto slotRecords = [&](const std::vector<SlotChange>& changes)
    {
        std::vector<UndoTarget::SlotRecord> records;
        records.reserve(changes.size());
        for (const auto& c : changes)
            records.push_back({c.bank, c.slot, (forward ? c.after : c.before).data()});
        if (!forward)
            std::reverse(records.begin(), records.end());
        return records;
    };

    const auto applyParameters = [&]
    {
        if (parameters.empty())
            return;
        std::vector<UndoTarget::ParameterValue> values;
        values.reserve(parameters.size());
        for (const auto& c : parameters)
            values.push_back({c.parameter, forward ? c.after : c.before});
        target.setParameterValues(values);
    };
    const auto applyEditProgram = [&]
    {
        if (editProgram != nullptr)
            target.replaceEditProgram((*editProgram)[static_cast<std::size_t>(side)].data());
    };
    const auto applyMirror = [&]
    {
        if (!mirrorSlots.empty())
            target.setMirrorSlots(slotRecords(mirrorSlots));
    };
    const auto applyPresets = [&]
    {
        if (!presetSlots.empty())
            target.setPresetSlots(slotRecords(presetSlots));
    };
    const auto applyLibrary = [&]
    {
        const auto one = [&](const LibraryChange& c)
        {
            // The records now in the library are the ones removed: redoing a delete of C at index
            // 2 removes one and inserts none, and undoing it removes none and inserts C.
            const auto& removed = forward ? c.before : c.after;
            target.spliceLibrary(c.index, recordCount(removed), forward ? c.after : c.before);
        };
        // Replaying forwards or backwards keeps each splice index true to the library as it was at
        // that point.
        if (forward)
            std::for_each(library.begin(), library.end(), one);
        else
            std::for_each(library.rbegin(), library.rend(), one);
    };

    if (forward)
    {
        applyParameters();
        applyEditProgram();
        applyMirror();
        applyPresets();
        applyLibrary();
    }
    else
    {
        applyLibrary();
        applyPresets();
        applyMirror();
        applyEditProgram();
        applyParameters();
    }
}
