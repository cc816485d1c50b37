#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

// A named bank of 99 program records plus one current-program record. The system keeps eight of them as
// the mirror of the synthesizer's user and factory banks and a ninth, the "Program Bank", whose current
// record is the program the editor shows and edits.
//
// The slots are one flat byte array: slot i at bytes i * 1024 .. i * 1024 + 1023. A new bank has no slots
// until it is filled (initialiseWithInitProgram, loadFactoryBank, importProgramDumps). Slot numbers run
// 0..98; writes never reach outside those 99 slots, and reads of bytes the bank does not hold give zeros
// (or fewer bytes, where stated).
//
// Used on the message thread and by the MIDI link's receive path; it has no lock of its own.
class Bank_Program
{
public:
    static constexpr int slotCount = vantle::record::slotsPerBank;
    static constexpr int recordSize = vantle::record::size;
    static constexpr int bankSize = vantle::record::bankSize;

    explicit Bank_Program(const juce::String& name);

    // `current` becomes the init program and every one of the 99 slots a copy of it.
    void initialiseWithInitProgram();

    // The slots become built-in factory bank k (0..3); `current` is not touched. Any other k, or missing
    // built-in data, changes nothing and returns false.
    bool loadFactoryBank(int k);

    // The name bytes 402..417 of the slot, each the character with that code; a byte 0 or a byte the bank
    // does not hold adds nothing, so such a name is shorter than 16 characters.
    juce::String getSlotName(int slot) const;

    // Writes the text to the slot's name bytes: cut to 16 characters, padded with spaces, each character
    // with a code point in 20..159 stored as that byte and any other as a space. Does nothing for a slot
    // outside 0..98 or one the bank does not hold.
    void setSlotName(int slot, const juce::String& text);

    // "NOR", "A + B" or "A | B" from the A/B mode byte (425); the empty string for any other value. A slot
    // the bank does not hold reads as mode 0.
    juce::String getSlotLayerTag(int slot) const;
    juce::String getCurrentLayerTag() const;

    // "(A)" when the arpeggiator is on in layer A (byte 296) or layer B (byte 808), else empty.
    juce::String getSlotArpTag(int slot) const;
    juce::String getCurrentArpTag() const;

    // Writes the bytes, whatever their number, starting at slot * 1024. A slot outside 0..98 is refused
    // (returns false, nothing written); bytes that would run past slot 98 are dropped, so the bank never
    // grows beyond 99 slots. Writing to a slot past the filled part zero-fills the gap.
    bool writeSlot(int slot, const juce::MemoryBlock& bytes);
    bool writeSlot(int slot, const void* bytes, size_t length);

    // A copy of the slot's 1024 bytes, or of fewer when the bank ends earlier (none past its end). A slot
    // number below 0 reads slot 0.
    juce::MemoryBlock readSlot(int slot) const;

    // As readSlot, zero-filled to exactly 1024 bytes.
    juce::MemoryBlock readSlotPadded(int slot) const;

    // The slot's record as the 1176-byte edit-buffer dump F0 01 2A 03, packed record, F7.
    juce::MemoryBlock slotAsEditBufferDump(int slot) const;

    // Takes a run of 1178-byte program dumps (as collected from a bank file). Exactly 99 dumps replace the
    // whole bank in file order; fewer (or more) write dumps 0..min(count, 99) - 1 into slots 0.. and keep
    // the other slots. Input shorter than one dump changes nothing. Bank and program numbers inside the
    // dumps are ignored.
    void importProgramDumps(const juce::MemoryBlock& dumps);

    // `current` becomes the first 1024 bytes of the input, zero-filled when it is shorter.
    void setCurrent(const juce::MemoryBlock& bytes);
    juce::MemoryBlock getCurrent() const;
    // Bytes 402..417 of `current`, with the character rule of getSlotName.
    juce::String getCurrentName() const;

    // Writes `current` into the slot (when the slot is valid) and returns a copy of it.
    juce::MemoryBlock storeCurrentToSlot(int slot);

    // The record (first 1024 bytes, zero-filled) becomes `current` and, when the slot is valid, the slot.
    void writeSlotAndCurrent(int slot, const juce::MemoryBlock& bytes);

    const juce::String bankName;
    juce::MemoryBlock slots;
    juce::MemoryBlock current;

private:
    // Byte `offset` of the slot's record; 0 when the bank does not hold it or the slot is out of range.
    uint8_t slotByte(int slot, int offset) const noexcept;
    static uint8_t recordByte(const juce::MemoryBlock& block, size_t index) noexcept;
    static juce::String nameFrom(const juce::MemoryBlock& block, size_t start);

    JUCE_LEAK_DETECTOR(Bank_Program)
};
