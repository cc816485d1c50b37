/*
 * Keeps the edit program, the mirror and the "Program Bank", and every record goes in or out as a
 * copy. The edit record is a fixed array that only replaceEdit and copyEdit touch under the spin
 * lock, so conversions to MemoryBlock or String happen outside it. paddedRecord first turns any
 * block into exactly recordSize bytes. "Program Bank" operations take its critical section, and
 * those that also change the edit program take the edit lock inside it, in that order.
 */
#include "midi/ProgramStore.h"

#include <cstring>

namespace
{
// Indexed by mirror bank 0..7; getBankName and initialise read it, so its order is the mirror's
// order.
const char* const bankNames[] = {"User Bank 1",    "User Bank 2",    "User Bank 3",    "User Bank 4",
                                 "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4"};

static_assert(ProgramStore::bankCount == MirrorBanks::bankCount &&
              ProgramStore::slotCount == MirrorBanks::slotCount);

// The first recordSize bytes of the block, zero-filled.
std::array<std::uint8_t, ProgramStore::recordSize> paddedRecord(const juce::MemoryBlock& block)
{
    // Zero-initialised, so a shorter block leaves zeros after its bytes (900 bytes: bytes 900 to
    // recordSize-1 stay 0), and a longer one is cut to recordSize.
    std::array<std::uint8_t, ProgramStore::recordSize> bytes{};
    std::memcpy(bytes.data(), block.getData(), juce::jmin(block.getSize(), bytes.size()));
    return bytes;
}

juce::MemoryBlock toBlock(const std::array<std::uint8_t, ProgramStore::recordSize>& record)
{
    return juce::MemoryBlock(record.data(), record.size());
}

juce::String nameOf(const std::array<std::uint8_t, ProgramStore::recordSize>& record)
{
    return vantle::record::slotName(record.data() + vantle::record::nameOffset, vantle::record::nameLength);
}
} // namespace

ProgramStore::ProgramStore() : programBank(std::make_unique<Bank_Program>("Program Bank")) {}

void ProgramStore::initialise(const juce::MemoryBlock& bankData, int wholeBanksInData,
                              juce::MemoryBlock (*bankFromData)(const juce::MemoryBlock&, int))
{
    // Banks below wholeBanksInData come from the stored data. With 3 whole banks, banks 0..2 are
    // loaded from it and banks 3..7 from factory banks 3, 0, 1, 2, 3.
    for (int i = 0; i < bankCount; ++i)
    {
        if (i < wholeBanksInData)
        {
            mirror.loadBank(i, bankFromData(bankData, i));
            continue;
        }
        Bank_Program factory(bankNames[i]);
        // A factory bank that cannot be loaded becomes a zero-filled bank of full size, so the
        // mirror still gets a whole bank.
        if (!factory.loadFactoryBank(i % 4))
            factory.slots.setSize(Bank_Program::bankSize, true);
        mirror.loadBank(i, factory.slots);
    }
    const juce::ScopedLock sl(programBankLock);
    if (!programBank->loadFactoryBank(0))
        programBank->slots.setSize(Bank_Program::bankSize, true);
    // paddedRecord guarantees the recordSize bytes that replaceEdit copies; the edit lock is taken
    // inside the Program Bank lock.
    replaceEdit(paddedRecord(programBank->readSlotPadded(0)).data());
}

// ---- the edit program
void ProgramStore::copyEdit(Record& out) const
{
    // Held only for the array copy; getEditProgram and getEditProgramName build their block or
    // string from the copy after the lock is released.
    const juce::SpinLock::ScopedLockType el(editLock);
    out = edit;
}

void ProgramStore::replaceEdit(const std::uint8_t* record)
{
    const juce::SpinLock::ScopedLockType el(editLock);
    std::memcpy(edit.data(), record, edit.size());
}

juce::MemoryBlock ProgramStore::getEditProgram() const
{
    Record copy;
    copyEdit(copy);
    return toBlock(copy);
}

void ProgramStore::setEditProgram(const std::uint8_t* record)
{
    replaceEdit(record);
}

void ProgramStore::setEditProgram(const juce::MemoryBlock& record)
{
    replaceEdit(paddedRecord(record).data());
}

int ProgramStore::getEditByte(int offset) const
{
    // Outside the record, reads give 0 and writes do nothing, without taking the lock.
    if (offset < 0 || offset >= recordSize)
        return 0;
    const juce::SpinLock::ScopedLockType el(editLock);
    return edit[static_cast<size_t>(offset)];
}

void ProgramStore::setEditByte(int offset, int value)
{
    if (offset < 0 || offset >= recordSize)
        return;
    const juce::SpinLock::ScopedLockType el(editLock);
    // The cast keeps the low 8 bits: 300 is stored as 44.
    edit[static_cast<size_t>(offset)] = static_cast<std::uint8_t>(value);
}

juce::String ProgramStore::getEditProgramName() const
{
    Record copy;
    copyEdit(copy);
    return nameOf(copy);
}

// ---- the mirrored banks
juce::String ProgramStore::getBankName(int bank) const
{
    return bank >= 0 && bank < bankCount ? juce::String(bankNames[bank]) : juce::String();
}

juce::MemoryBlock ProgramStore::getBankData(int bank) const
{
    return mirror.copyBank(bank);
}

juce::MemoryBlock ProgramStore::getBankSlot(int bank, int slot) const
{
    Record copy;
    mirror.readSlot(bank, slot, copy.data());
    return toBlock(copy);
}

juce::String ProgramStore::getBankSlotName(int bank, int slot) const
{
    if (!isValidSlot(bank, slot))
        return {};
    Record copy;
    mirror.readSlot(bank, slot, copy.data());
    return nameOf(copy);
}

bool ProgramStore::writeBankSlot(int bank, int slot, const std::uint8_t* record)
{
    return mirror.writeSlot(bank, slot, record);
}

// Runs on the audio thread when the host selects a program: no lock but the edit program's own.
bool ProgramStore::loadBankSlotAsEdit(int bank, int slot)
{
    if (!isValidSlot(bank, slot))
        return false;
    // The mirror is read into a local copy without a lock, so the spin lock is held only for the
    // final copy into the edit program.
    Record copy;
    mirror.readSlot(bank, slot, copy.data());
    replaceEdit(copy.data());
    return true;
}

std::array<juce::MemoryBlock, ProgramStore::bankCount> ProgramStore::copyMirror() const
{
    std::array<juce::MemoryBlock, bankCount> copies;
    for (size_t i = 0; i < copies.size(); ++i)
        copies[i] = mirror.copyBank(static_cast<int>(i));
    return copies;
}

MirrorBanks::SlotSet ProgramStore::takeChangedSlots()
{
    // The caller owns the returned set; if saving fails, markSlotsChanged puts it back so the next
    // call takes those slots again.
    return mirror.takeChangedSlots();
}

void ProgramStore::markSlotsChanged(const MirrorBanks::SlotSet& slots)
{
    mirror.markChanged(slots);
}

// ---- the "Program Bank"
juce::String ProgramStore::getProgramBankName() const
{
    return programBank->bankName;
}

juce::MemoryBlock ProgramStore::getProgramBankData() const
{
    const juce::ScopedLock sl(programBankLock);
    return programBank->slots;
}

juce::MemoryBlock ProgramStore::getProgramBankSlot(int slot) const
{
    const juce::ScopedLock sl(programBankLock);
    return programBank->readSlotPadded(slot);
}

juce::String ProgramStore::getProgramBankSlotName(int slot) const
{
    const juce::ScopedLock sl(programBankLock);
    return programBank->getSlotName(slot);
}

void ProgramStore::setProgramBankSlotName(int slot, const juce::String& name)
{
    const juce::ScopedLock sl(programBankLock);
    programBank->setSlotName(slot, name);
}

void ProgramStore::writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock sl(programBankLock);
    programBank->writeSlot(slot, bytes);
}

void ProgramStore::loadProgramBankSlotAsEdit(int slot)
{
    const juce::ScopedLock sl(programBankLock);
    replaceEdit(paddedRecord(programBank->readSlotPadded(slot)).data());
}

void ProgramStore::writeProgramBankSlotAndEdit(int slot, const juce::MemoryBlock& record)
{
    // The record is padded before the lock is taken, so the lock covers only the two copies.
    const auto bytes = paddedRecord(record);
    const juce::ScopedLock sl(programBankLock);
    programBank->writeSlot(slot, bytes.data(), bytes.size()); // refuses a slot outside 0..98
    // The edit program is replaced even when the slot is refused. Both steps happen under the
    // Program Bank lock, so no other Program Bank operation runs between them.
    replaceEdit(bytes.data());
}

juce::MemoryBlock ProgramStore::storeEditToProgramBankSlot(int slot)
{
    Record copy;
    // The lock is taken before the edit program is copied, so the slot and the returned block hold
    // the same record; the copy is returned even for a refused slot.
    const juce::ScopedLock sl(programBankLock);
    copyEdit(copy);
    programBank->writeSlot(slot, copy.data(), copy.size()); // refuses a slot outside 0..98
    return toBlock(copy);
}
