#include "plugin/EditHistory.h"

#include "files/ProgramLibrary.h"
#include "files/SettingsFiles.h"

namespace
{
juce::MemoryBlock recordBlock(const std::uint8_t* record)
{
    return juce::MemoryBlock(record, static_cast<size_t>(UndoStep::recordSize));
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

EditHistory::EditHistory(MidiCntrState& linkToUse, CableListener& editEntry)
    : link(linkToUse), entry(editEntry)
{
}

void EditHistory::record(const Edit& edit, int valueBefore)
{
    history.record(edit, valueBefore, nowMs());
}

juce::String EditHistory::undo()
{
    return takeBack(false);
}

juce::String EditHistory::redo()
{
    return takeBack(true);
}

juce::String EditHistory::takeBack(bool forward)
{
    if (takingBack)
        return {};
    if (beforeChange)
        beforeChange(true);
    // The name is read first: taking a step moves it to the other side.
    const auto name = forward ? history.redoName() : history.undoName();
    const juce::ScopedValueSetter<bool> guard(takingBack, true);
    const bool taken = forward ? history.redo(*this) : history.undo(*this);
    return taken ? name : juce::String();
}

void EditHistory::pushStep(UndoStep step)
{
    if (takingBack)
        return;
    if (beforeChange)
        beforeChange(false);
    history.push(std::move(step));
}

void EditHistory::releaseLibrary(LiveLibrary* library)
{
    if (liveLibrary == library)
        liveLibrary = nullptr;
}

void EditHistory::loadEditProgram(const juce::MemoryBlock& record)
{
    link.replaceEditProgram(record);
    link.transmitEditProgram();
}

// ---- UndoTarget

void EditHistory::setParameterValues(std::span<const ParameterValue> values)
{
    // One gesture over all values, as an envelope handle drag makes it.
    for (const auto& v : values)
        entry.applyEdit({v.parameter, v.value, Edit::Origin::editor, Edit::Phase::begin});
    for (const auto& v : values)
        entry.applyEdit({v.parameter, v.value, Edit::Origin::editor, Edit::Phase::end});
}

void EditHistory::replaceEditProgram(const std::uint8_t* record)
{
    loadEditProgram(recordBlock(record));
}

void EditHistory::setMirrorSlots(std::span<const SlotRecord> slots)
{
    for (const auto& s : slots)
        link.storeBankSlot(s.bank, s.slot, recordBlock(s.record));
}

void EditHistory::setPresetSlots(std::span<const SlotRecord> slots)
{
    for (const auto& s : slots)
        if (s.slot >= 0 && s.slot < MidiCntrState::programsPerBank)
            link.writeProgramBankSlots(s.slot, recordBlock(s.record));
    link.postEvent(LinkEvent::bankChanged());
}

void EditHistory::spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert)
{
    if (liveLibrary != nullptr)
    {
        liveLibrary->spliceLibrary(index, removeCount, insert);
        return;
    }
    // No page holds the library: the change goes to the file the page reads when it opens.
    const auto file = vantle::settings::getLibraryFile();
    ProgramLibrary library;
    const bool loaded = library.load(file);
    // A file that cannot be read as a library is not ours to change.
    if (!loaded && file.existsAsFile())
        return;
    library.splice(index, removeCount, insert);
    if (!library.isEmpty())
        library.save(file);
    else if (loaded)
        file.deleteFile();
}
