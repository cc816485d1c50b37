/*
 * Implements the bank as one flat slot array plus a current record. Reads go through recordByte
 * and slotByte, which give 0 past the held bytes. Writes go through writeSlot, which clips at the
 * end of slot 98. paddedRecord turns any input into exactly one record's size. DSI_Program
 * converts between records and SysEx dumps for init, import and export.
 */
#include "model/Bank_Program.h"

#include "model/BankFolder.h"
#include "model/DSI_Program.h"
#include "model/MsBitPacking.h"
#include "model/ProgramRecord.h"

#include <algorithm>

namespace
{
// The record layout is the program record's own.
constexpr size_t nameOffset = vantle::record::nameOffset;
constexpr size_t nameLength = vantle::record::nameLength;
constexpr size_t abModeOffset = vantle::record::abModeOffset;
constexpr size_t arpOnOffsetA = vantle::record::arpeggiatorOnOffset;
constexpr size_t arpOnOffsetB = vantle::record::arpeggiatorOnOffsetB;

bool isValidSlot(int slot) noexcept
{
    // slotStart does no checking, so every caller tests the slot with this first.
    return slot >= 0 && slot < Bank_Program::slotCount;
}

size_t slotStart(int slot) noexcept
{
    return static_cast<size_t>(slot) * Bank_Program::recordSize;
}

juce::String layerTagFor(uint8_t mode)
{
    // Any other mode, including a zero read from an unheld slot that counts as mode 0 only here,
    // falls to the empty string.
    switch (mode)
    {
    case 0:
        return "NOR";
    case 1:
        return "A + B";
    case 2:
        return "A | B";
    default:
        return {};
    }
}

juce::MemoryBlock paddedRecord(const juce::MemoryBlock& bytes)
{
    // Cuts or zero-fills to one record, e.g. 600 bytes become those 600 plus 424 zeros, and a
    // 1178-byte dump keeps only its first 1024.
    juce::MemoryBlock record(Bank_Program::recordSize, true);
    record.copyFrom(bytes.getData(), 0, std::min(bytes.getSize(), record.getSize()));
    return record;
}
} // namespace

Bank_Program::Bank_Program(const juce::String& name) : bankName(name), current(recordSize, true) {}

void Bank_Program::initialiseWithInitProgram()
{
    const DSI_Program init;
    current = init.getRecordBytes();
    // Empties the slots first, so after the loop they are exactly 99 back-to-back copies of the
    // init record.
    slots.setSize(0);
    for (int i = 0; i < slotCount; ++i)
        slots.append(current.getData(), current.getSize());
}

bool Bank_Program::loadFactoryBank(int k)
{
    auto bank = BankFolder::getFactoryBank(k);
    // An invalid k gives an empty block and short built-in data gives a short one; either fails
    // this check and leaves the slots untouched.
    if (bank.getSize() != static_cast<size_t>(bankSize))
        return false;
    slots = std::move(bank);
    return true;
}

uint8_t Bank_Program::recordByte(const juce::MemoryBlock& block, size_t index) noexcept
{
    return index < block.getSize() ? static_cast<const uint8_t*>(block.getData())[index] : uint8_t{0};
}

uint8_t Bank_Program::slotByte(int slot, int offset) const noexcept
{
    if (!isValidSlot(slot))
        return 0;
    return recordByte(slots, slotStart(slot) + static_cast<size_t>(offset));
}

juce::String Bank_Program::nameFrom(const juce::MemoryBlock& block, size_t start)
{
    if (start >= block.getSize())
        return {};
    // Takes fewer than 16 bytes when the block ends sooner, e.g. a block ending 5 bytes after
    // start yields at most 5 characters.
    const auto available = static_cast<int>(std::min(nameLength, block.getSize() - start));
    return vantle::record::slotName(static_cast<const uint8_t*>(block.getData()) + start, available);
}

juce::String Bank_Program::getSlotName(int slot) const
{
    if (!isValidSlot(slot))
        return {};
    return nameFrom(slots, slotStart(slot) + nameOffset);
}

void Bank_Program::setSlotName(int slot, const juce::String& text)
{
    const auto start = slotStart(slot) + nameOffset;
    // All 16 name bytes must already be held; a partly held name is not written.
    if (!isValidSlot(slot) || start + nameLength > slots.getSize())
        return;

    vantle::record::writeName(text, static_cast<uint8_t*>(slots.getData()) + start);
}

juce::String Bank_Program::getSlotLayerTag(int slot) const
{
    return layerTagFor(slotByte(slot, static_cast<int>(abModeOffset)));
}

juce::String Bank_Program::getCurrentLayerTag() const
{
    return layerTagFor(recordByte(current, abModeOffset));
}

juce::String Bank_Program::getSlotArpTag(int slot) const
{
    const bool on = slotByte(slot, static_cast<int>(arpOnOffsetA)) != 0 ||
                    slotByte(slot, static_cast<int>(arpOnOffsetB)) != 0;
    return on ? "(A)" : "";
}

juce::String Bank_Program::getCurrentArpTag() const
{
    const bool on = recordByte(current, arpOnOffsetA) != 0 || recordByte(current, arpOnOffsetB) != 0;
    return on ? "(A)" : "";
}

bool Bank_Program::writeSlot(int slot, const juce::MemoryBlock& bytes)
{
    return writeSlot(slot, bytes.getData(), bytes.getSize());
}

bool Bank_Program::writeSlot(int slot, const void* bytes, size_t length)
{
    if (!isValidSlot(slot))
        return false;
    const auto start = slotStart(slot);
    // The count is clipped at the end of the bank, e.g. 2048 bytes written to slot 98 store only
    // its 1024. The start of slot 98 lies below bankSize, so the subtraction cannot go below zero.
    const auto count = std::min(length, static_cast<size_t>(bankSize) - start);
    // Nothing to copy still counts as success, so only an invalid slot returns false.
    if (count == 0 || bytes == nullptr)
        return true;
    if (slots.getSize() < start + count)
        slots.setSize(start + count, true);
    slots.copyFrom(bytes, static_cast<int>(start), count);
    return true;
}

juce::MemoryBlock Bank_Program::readSlot(int slot) const
{
    // A negative slot is clamped to 0 before the start is computed. A slot at or past 99 is
    // rejected on the next line.
    const auto start = slotStart(std::max(slot, 0));
    if (slot >= slotCount || start >= slots.getSize())
        return {};
    const auto count = std::min(static_cast<size_t>(recordSize), slots.getSize() - start);
    return juce::MemoryBlock(static_cast<const uint8_t*>(slots.getData()) + start, count);
}

juce::MemoryBlock Bank_Program::readSlotPadded(int slot) const
{
    return paddedRecord(readSlot(slot));
}

juce::MemoryBlock Bank_Program::slotAsEditBufferDump(int slot) const
{
    DSI_Program program;
    // Padding gives DSI_Program a full record even when the slot is short or not held.
    program.setRecordBytes(readSlotPadded(slot));
    return program.packEditBufferDump();
}

void Bank_Program::importProgramDumps(const juce::MemoryBlock& dumps)
{
    // Whole dumps only: a trailing partial dump is ignored, e.g. 99 dumps plus 100 extra bytes
    // still replace the whole bank.
    const auto count = static_cast<int>(dumps.getSize() / vantle::programDumpSize);
    if (count <= 0)
        return;

    const auto* in = static_cast<const uint8_t*>(dumps.getData());
    DSI_Program program;
    // The one DSI_Program is reused for every dump; each call reloads it before taking its record.
    auto recordOf = [&](int k)
    {
        program.loadProgramData(juce::MemoryBlock(in + static_cast<size_t>(k) * vantle::programDumpSize,
                                                  vantle::programDumpSize));
        return program.getRecordBytes();
    };

    if (count == slotCount)
    {
        juce::MemoryBlock filled;
        for (int k = 0; k < slotCount; ++k)
        {
            const auto record = recordOf(k);
            filled.append(record.getData(), record.getSize());
        }
        // A fresh array replaces the old one, so the bank becomes exactly these 99 records with
        // nothing left over.
        slots = std::move(filled);
        return;
    }

    for (int k = 0; k < std::min(count, static_cast<int>(slotCount)); ++k)
        writeSlot(k, recordOf(k));
}

void Bank_Program::setCurrent(const juce::MemoryBlock& bytes)
{
    current = paddedRecord(bytes);
}

juce::MemoryBlock Bank_Program::getCurrent() const
{
    return paddedRecord(current);
}

juce::String Bank_Program::getCurrentName() const
{
    return nameFrom(current, nameOffset);
}

juce::MemoryBlock Bank_Program::storeCurrentToSlot(int slot)
{
    auto record = getCurrent();
    // The copy is returned even when the slot is invalid and nothing was written.
    writeSlot(slot, record);
    return record;
}

void Bank_Program::writeSlotAndCurrent(int slot, const juce::MemoryBlock& bytes)
{
    setCurrent(bytes);
    // Writes the padded `current`, not the raw input, so the slot gets exactly one record.
    writeSlot(slot, current);
}
