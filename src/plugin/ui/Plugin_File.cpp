/*
 * Presents the bank as rows read fresh from the link on every request, keeps a single selected
 * slot, and turns row clicks and scrolling into calls on the registered listeners.
 */
#include "plugin/ui/Plugin_File.h"

#include "files/ProgramLibrary.h"
#include "midi/ProgramAccess.h"
#include "model/ParDes.h"

Plugin_File::Plugin_File(const ProgramAccess& programs) : link(programs)
{
    setTitle("Presets");
}

void Plugin_File::addListener(PlugFileListener* listener)
{
    // A null listener is ignored, and one already registered is not added a second time.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void Plugin_File::removeListener(PlugFileListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void Plugin_File::selectSlot(int slot, bool notify)
{
    // Any slot below 0 or at slotCount or beyond becomes -1, so an out-of-range request clears the
    // selection instead of selecting nothing visible.
    selectedSlot = (slot >= 0 && slot < slotCount) ? slot : -1;
    showRow(selectedSlot);
    repaint();
    if (!notify)
        return;
    // Runs from the last listener to the first; juce::Array's operator[] gives null past the end,
    // so a listener removed during a call is skipped.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->presetSelected(this);
}

void Plugin_File::rowClicked(int row, bool)
{
    // Single and double clicks both select the row and notify.
    selectSlot(row, true);
}

void Plugin_File::scrolled()
{
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->listScrolled(this);
}

ScrollingRowList::RowText Plugin_File::getRowText(int row) const
{
    // The category byte is read only when the record is longer than categoryOffset; a shorter or
    // empty record shows category 0.
    const auto record = link.getProgramBankSlot(row);
    const int category =
        record.getSize() > static_cast<size_t>(ProgramLibrary::categoryOffset)
            ? static_cast<const juce::uint8*>(record.getData())[ProgramLibrary::categoryOffset]
            : 0;
    // Rows count from 0 but slots are shown from 1, so row 0 reads "1".
    return {juce::String(row + 1), link.getProgramBankSlotName(row), ParDes::categoryName(category)};
}
