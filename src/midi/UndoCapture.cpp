/*
 * Builds one UndoStep from copies taken before and after an action. Each naming call copies its
 * part's current state; push() reads the same parts again, adds only what differs to the step and
 * hands the step to the UndoControl. Bank and preset copies are compared record by record at equal
 * slots. The library is compared by the run left between the records both copies share at the
 * front and at the back.
 */
#include "midi/UndoCapture.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t recordBytes = static_cast<size_t>(UndoStep::recordSize);

int recordCount(const juce::MemoryBlock& block)
{
    // Integer division: bytes past the last whole record are never counted or compared.
    return static_cast<int>(block.getSize() / recordBytes);
}

const char* recordAt(const juce::MemoryBlock& block, int index)
{
    return static_cast<const char*>(block.getData()) + static_cast<size_t>(index) * recordBytes;
}

bool sameRecord(const juce::MemoryBlock& a, int ia, const juce::MemoryBlock& b, int ib)
{
    return std::memcmp(recordAt(a, ia), recordAt(b, ib), recordBytes) == 0;
}

juce::MemoryBlock recordsOf(const juce::MemoryBlock& block, int first, int count)
{
    // A count of zero gives an empty block without reading from block, as the library side of a
    // pure insert or delete needs.
    return count > 0 ? juce::MemoryBlock(recordAt(block, first), static_cast<size_t>(count) * recordBytes)
                     : juce::MemoryBlock();
}

// Slot by slot, the records of two copies of a bank that differ.
template <typename Add>
void changedSlots(const juce::MemoryBlock& before, const juce::MemoryBlock& after, Add add)
{
    // Slots that only one copy has are not compared, so a bank that grew or shrank reports only
    // its common slots.
    const int n = std::min(recordCount(before), recordCount(after));
    for (int slot = 0; slot < n; ++slot)
        if (!sameRecord(before, slot, after, slot))
            add(slot, recordsOf(before, slot, 1), recordsOf(after, slot, 1));
}
} // namespace

UndoCapture::UndoCapture(UndoControl& undoToUse, const ProgramAccess& programsToUse, UndoAction kind)
    : undo(undoToUse), programs(programsToUse), action(kind)
{
}

UndoCapture& UndoCapture::editProgram()
{
    editBefore = programs.getEditProgram();
    return *this;
}

UndoCapture& UndoCapture::mirrorBank(int bankToWatch)
{
    bank = bankToWatch;
    bankBefore = programs.getBankData(bankToWatch);
    return *this;
}

UndoCapture& UndoCapture::presetBank()
{
    presetsBefore = programs.getProgramBankData();
    return *this;
}

UndoCapture& UndoCapture::library(std::function<juce::MemoryBlock()> read)
{
    readLibrary = std::move(read);
    libraryBefore = readLibrary();
    return *this;
}

void UndoCapture::push()
{
    // A second push() returns at once, so the history never gets the same step twice.
    if (pushed)
        return;
    pushed = true;
    UndoStep step(action);
    if (editBefore)
        step.setEditProgram(*editBefore, programs.getEditProgram());
    if (bank >= 0)
        changedSlots(bankBefore, programs.getBankData(bank),
                     [&](int slot, const juce::MemoryBlock& b, const juce::MemoryBlock& a)
                     { step.addMirrorSlot(bank, slot, b, a); });
    if (presetsBefore)
        changedSlots(*presetsBefore, programs.getProgramBankData(),
                     [&](int slot, const juce::MemoryBlock& b, const juce::MemoryBlock& a)
                     { step.addPresetSlot(slot, b, a); });
    if (readLibrary)
    {
        // Only the run between the records both ends share, so a delete keeps one record, not the
        // whole library.
        const auto after = readLibrary();
        const int nb = recordCount(libraryBefore);
        const int na = recordCount(after);
        int head = 0;
        while (head < nb && head < na && sameRecord(libraryBefore, head, after, head))
            ++head;
        int tail = 0;
        // The tail is bounded by what the head leaves, so the two runs never overlap. With before
        // A B C D E and after A B D E, head stops at 2 and tail reaches 2, so the change at index
        // 2 holds C before and nothing after.
        while (tail < nb - head && tail < na - head &&
               sameRecord(libraryBefore, nb - 1 - tail, after, na - 1 - tail))
            ++tail;
        // When head reached the end of both copies, they are equal and no library part is added.
        if (head < nb || head < na)
            step.addLibraryChange(head, recordsOf(libraryBefore, head, nb - head - tail),
                                  recordsOf(after, head, na - head - tail));
    }
    undo.pushStep(std::move(step));
}
