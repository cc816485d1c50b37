#pragma once

#include "midi/ProgramStore.h"

#include <juce_core/juce_core.h>

// The link's programs as a page sees them: the edit program, the eight mirrored banks, the "Program
// Bank" (the host programs) and the program the synthesizer and the host have selected. Records go in
// and out as copies of 1024 bytes; no reference to a bank leaves the link.
class ProgramAccess
{
public:
    static constexpr int bankCount = ProgramStore::bankCount;
    static constexpr int programsPerBank = ProgramStore::slotCount;

    virtual ~ProgramAccess() = default;

    virtual juce::MemoryBlock getEditProgram() const = 0;
    virtual juce::String getEditProgramName() const = 0;
    // The record (first 1024 bytes, zero-filled) becomes the edit program, without an event.
    virtual void setEditProgram(const juce::MemoryBlock& record) = 0;
    // The record becomes the edit program and programLoaded is posted.
    virtual void replaceEditProgram(const juce::MemoryBlock& record) = 0;
    // A program record chosen in a library: it becomes the current host program's "Program Bank" slot
    // and the edit program, as when the host restores its current-program chunk. A record shorter than
    // 1024 bytes changes nothing; a longer one is cut.
    virtual void loadIntoEditProgram(const juce::MemoryBlock& record) = 0;
    // A record from a file or the library: into mirrored bank `bank` slot `slot` (toBank) or into the
    // edit program; posts programLoaded (and bankChanged for a bank).
    virtual void storeProgram(bool toBank, int bank, int slot, const juce::MemoryBlock& record) = 0;

    virtual juce::MemoryBlock getBankSlot(int bank, int slot) const = 0;
    virtual juce::String getBankSlotName(int bank, int slot) const = 0;
    virtual juce::String getBankName(int bank) const = 0;
    virtual juce::MemoryBlock getBankData(int bank) const = 0; // the 99 records of a mirrored bank
    // Replaces mirrored bank `bank` (0..7) slot by slot with the 99 records in `slots` (a short block
    // replaces only the slots it holds whole) and posts bankChanged once. Nothing outside 0..7.
    virtual void replaceBank(int bank, const juce::MemoryBlock& slots) = 0;

    virtual juce::String getProgramBankName() const = 0;
    virtual juce::MemoryBlock getProgramBankData() const = 0; // the 99 records of the "Program Bank"
    virtual juce::MemoryBlock getProgramBankSlot(int slot) const = 0;
    virtual juce::String getProgramBankSlotName(int slot) const = 0;
    virtual void setProgramBankSlotName(int slot, const juce::String& name) = 0;
    // Writes bytes into the "Program Bank" from slot `slot` on (99 records from slot 0 replace it).
    virtual void writeProgramBankSlots(int slot, const juce::MemoryBlock& bytes) = 0;
    // Slot pluginProgramIndex (at least 0) of the "Program Bank" becomes the edit program.
    virtual void loadPluginProgram() = 0;

    virtual int getCurrentBank() const = 0;
    virtual int getCurrentProgram() const = 0;
    // The current host program, -1 until one has been chosen.
    virtual int getPluginProgramIndex() const = 0;
    virtual void setPluginProgramIndex(int index) = 0;
    // Program `number` (bank * 99 + program) becomes the current one, a negative one forgets it;
    // sendToSynth sends bank select and program change. With notifyHost and program changes automated,
    // the edit entry hears of the number; it is asked to send it only when this call does not.
    virtual void selectProgram(int number, bool sendToSynth, bool notifyHost) = 0;
    // Takes the current bank and program from `number` without selecting anything.
    virtual void programNumberToBankAndProgram(int number) = 0;
};
