#include "midi/ProgramStore.h"

#include <cstring>

namespace
{
const char* const bankNames[] = {"User Bank 1",    "User Bank 2",    "User Bank 3",    "User Bank 4",
                                 "Factory Bank 1", "Factory Bank 2", "Factory Bank 3", "Factory Bank 4"};

// Makes sure the block holds exactly one record, without allocating when it already does.
std::uint8_t* recordBytes(juce::MemoryBlock& block)
{
    if (block.getSize() != static_cast<size_t>(ProgramStore::recordSize))
        block.setSize(ProgramStore::recordSize, true);
    return static_cast<std::uint8_t*>(block.getData());
}
} // namespace

ProgramStore::ProgramStore()
{
    for (size_t i = 0; i < banks.size(); ++i)
        banks[i] = std::make_unique<Bank_Program>(bankNames[i]);
    programBank = std::make_unique<Bank_Program>("Program Bank");
}

void ProgramStore::initialise(const juce::MemoryBlock& bankData, int wholeBanksInData,
                              juce::MemoryBlock (*bankFromData)(const juce::MemoryBlock&, int))
{
    const juce::ScopedLock sl(lock);
    for (int i = 0; i < bankCount; ++i)
    {
        auto& bank = *banks[static_cast<size_t>(i)];
        if (i < wholeBanksInData)
            bank.slots = bankFromData(bankData, i);
        else if (!bank.loadFactoryBank(i % 4))
            bank.slots.setSize(Bank_Program::bankSize, true);
    }
    if (!programBank->loadFactoryBank(0))
        programBank->slots.setSize(Bank_Program::bankSize, true);
    programBank->setCurrent(programBank->readSlotPadded(0));
}

// ---- the edit program
juce::MemoryBlock ProgramStore::getEditProgram() const
{
    const juce::ScopedLock sl(lock);
    juce::MemoryBlock copy(programBank->current);
    copy.setSize(recordSize, true);
    return copy;
}

void ProgramStore::setEditProgram(const std::uint8_t* record)
{
    const juce::ScopedLock sl(lock);
    std::memcpy(recordBytes(programBank->current), record, recordSize);
}

void ProgramStore::setEditProgram(const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl(lock);
    programBank->setCurrent(record);
}

int ProgramStore::getEditByte(int offset) const
{
    if (offset < 0 || offset >= recordSize)
        return 0;
    const juce::ScopedLock sl(lock);
    const auto& rec = programBank->current;
    return static_cast<size_t>(offset) < rec.getSize()
               ? static_cast<const std::uint8_t*>(rec.getData())[offset]
               : 0;
}

void ProgramStore::setEditByte(int offset, int value)
{
    if (offset < 0 || offset >= recordSize)
        return;
    const juce::ScopedLock sl(lock);
    recordBytes(programBank->current)[offset] = static_cast<std::uint8_t>(value);
}

juce::String ProgramStore::getEditProgramName() const
{
    const juce::ScopedLock sl(lock);
    return programBank->getCurrentName();
}

// ---- the mirrored banks
juce::String ProgramStore::getBankName(int bank) const
{
    return bank >= 0 && bank < bankCount ? banks[static_cast<size_t>(bank)]->bankName : juce::String();
}

juce::MemoryBlock ProgramStore::getBankData(int bank) const
{
    if (bank < 0 || bank >= bankCount)
        return {};
    const juce::ScopedLock sl(lock);
    return banks[static_cast<size_t>(bank)]->slots;
}

juce::MemoryBlock ProgramStore::getBankSlot(int bank, int slot) const
{
    if (!isValidSlot(bank, slot))
        return juce::MemoryBlock(recordSize, true);
    const juce::ScopedLock sl(lock);
    return banks[static_cast<size_t>(bank)]->readSlotPadded(slot);
}

juce::String ProgramStore::getBankSlotName(int bank, int slot) const
{
    if (!isValidSlot(bank, slot))
        return {};
    const juce::ScopedLock sl(lock);
    return banks[static_cast<size_t>(bank)]->getSlotName(slot);
}

bool ProgramStore::writeBankSlot(int bank, int slot, const std::uint8_t* record)
{
    if (!isValidSlot(bank, slot))
        return false;
    const juce::ScopedLock sl(lock);
    return banks[static_cast<size_t>(bank)]->writeSlot(slot, record, recordSize);
}

bool ProgramStore::loadBankSlotAsEdit(int bank, int slot)
{
    if (!isValidSlot(bank, slot))
        return false;
    const juce::ScopedLock sl(lock);
    const auto& slots = banks[static_cast<size_t>(bank)]->slots;
    auto* dest = recordBytes(programBank->current);
    const size_t start = static_cast<size_t>(slot) * recordSize;
    for (size_t i = 0; i < static_cast<size_t>(recordSize); ++i)
        dest[i] = start + i < slots.getSize() ? static_cast<const std::uint8_t*>(slots.getData())[start + i]
                                              : std::uint8_t{0};
    return true;
}

std::array<juce::MemoryBlock, ProgramStore::bankCount> ProgramStore::copyMirror() const
{
    std::array<juce::MemoryBlock, bankCount> copies;
    const juce::ScopedLock sl(lock);
    for (size_t i = 0; i < copies.size(); ++i)
        copies[i] = banks[i]->slots;
    return copies;
}

// ---- the "Program Bank"
juce::String ProgramStore::getProgramBankName() const
{
    return programBank->bankName;
}

juce::MemoryBlock ProgramStore::getProgramBankData() const
{
    const juce::ScopedLock sl(lock);
    return programBank->slots;
}

juce::MemoryBlock ProgramStore::getProgramBankSlot(int slot) const
{
    const juce::ScopedLock sl(lock);
    return programBank->readSlotPadded(slot);
}

juce::String ProgramStore::getProgramBankSlotName(int slot) const
{
    const juce::ScopedLock sl(lock);
    return programBank->getSlotName(slot);
}

void ProgramStore::setProgramBankSlotName(int slot, const juce::String& name)
{
    const juce::ScopedLock sl(lock);
    programBank->setSlotName(slot, name);
}

void ProgramStore::writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock sl(lock);
    programBank->writeSlot(slot, bytes);
}

void ProgramStore::loadProgramBankSlotAsEdit(int slot)
{
    const juce::ScopedLock sl(lock);
    programBank->setCurrent(programBank->readSlotPadded(slot));
}

void ProgramStore::writeProgramBankSlotAndEdit(int slot, const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl(lock);
    programBank->writeSlotAndCurrent(slot, record);
}

juce::MemoryBlock ProgramStore::storeEditToProgramBankSlot(int slot)
{
    const juce::ScopedLock sl(lock);
    return programBank->storeCurrentToSlot(slot);
}
