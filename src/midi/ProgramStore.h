#pragma once

#include "midi/MirrorBanks.h"
#include "model/Bank_Program.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

// The programs the link holds: the mirror of the synthesizer's eight banks ("User Bank 1".."User Bank 4",
// "Factory Bank 1".."Factory Bank 4"), the plug-in's own "Program Bank" of 99 host programs and its
// current record, the edit program (the program the editor shows).
//
// Written on the MIDI input thread (dumps, program changes), the message thread (editor, host programs and
// state) and the audio thread (host automation writes parameter bytes, host MIDI selects programs).
// The audio thread must never wait behind a bulk copy, so the parts are guarded apart:
// - the edit program by a spin lock of its own, held only around copies of at most one record into or
//   out of fixed storage (nothing allocates or is called out under it);
// - the mirror by MirrorBanks, from which a record is copied without a lock;
// - the "Program Bank" by a lock the audio thread never takes (operations that also touch the edit
//   program take the edit lock inside it, briefly).
// Every operation copies: no reference to a bank leaves the store.
class ProgramStore
{
public:
    static constexpr int bankCount = 8;
    static constexpr int slotCount = Bank_Program::slotCount;
    static constexpr int recordSize = Bank_Program::recordSize;

    ProgramStore();

    static bool isValidSlot(int bank, int slot) noexcept
    {
        return bank >= 0 && bank < bankCount && slot >= 0 && slot < slotCount;
    }

    // ---- set-up
    // Fills the mirror from the stored bank data (whole banks present in it) and the rest from the built-in
    // factory banks (bank i from factory bank i % 4); fills the "Program Bank" from factory bank 0 with its
    // first program as the edit program.
    void initialise(const juce::MemoryBlock& bankData, int wholeBanksInData,
                    juce::MemoryBlock (*bankFromData)(const juce::MemoryBlock&, int));

    // ---- the edit program
    juce::MemoryBlock getEditProgram() const;             // exactly recordSize bytes
    void setEditProgram(const std::uint8_t* record);      // recordSize bytes
    void setEditProgram(const juce::MemoryBlock& record); // the first recordSize bytes, zero-filled
    int getEditByte(int offset) const;                    // 0 outside the record
    void setEditByte(int offset, int value);
    juce::String getEditProgramName() const;

    // ---- the mirrored banks
    juce::String getBankName(int bank) const;                // empty outside 0..7
    juce::MemoryBlock getBankData(int bank) const;           // the bank's slots as they are
    juce::MemoryBlock getBankSlot(int bank, int slot) const; // recordSize bytes, zeros outside the mirror
    juce::String getBankSlotName(int bank, int slot) const;
    // Writes recordSize bytes into the slot; false (nothing written) outside the mirror.
    bool writeBankSlot(int bank, int slot, const std::uint8_t* record);
    // The slot's record becomes the edit program; false outside the mirror.
    bool loadBankSlotAsEdit(int bank, int slot);
    std::array<juce::MemoryBlock, bankCount> copyMirror() const;
    // The mirror's records written since the last call (bit bank * slotCount + slot); forgets them.
    MirrorBanks::SlotSet takeChangedSlots();
    // Remembers the records as changed again (they could not be saved).
    void markSlotsChanged(const MirrorBanks::SlotSet& slots);

    // ---- the "Program Bank"
    juce::String getProgramBankName() const;
    juce::MemoryBlock getProgramBankData() const;
    juce::MemoryBlock getProgramBankSlot(int slot) const; // recordSize bytes
    juce::String getProgramBankSlotName(int slot) const;
    void setProgramBankSlotName(int slot, const juce::String& name);
    // Writes the bytes from slot `slot` on (a whole bank from slot 0, a record, ...), as Bank_Program does.
    void writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes);
    // The slot becomes the edit program.
    void loadProgramBankSlotAsEdit(int slot);
    // The record becomes the slot and the edit program.
    void writeProgramBankSlotAndEdit(int slot, const juce::MemoryBlock& record);
    // The edit program is stored into the slot; returns a copy of it.
    juce::MemoryBlock storeEditToProgramBankSlot(int slot);

private:
    using Record = std::array<std::uint8_t, recordSize>;

    void copyEdit(Record& out) const;
    void replaceEdit(const std::uint8_t* record);

    mutable juce::SpinLock editLock;
    Record edit{};

    MirrorBanks mirror;

    mutable juce::CriticalSection programBankLock;
    std::unique_ptr<Bank_Program> programBank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramStore)
};
