#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>

// The mirror of the synthesizer's eight banks of 99 records, kept so that any thread can copy a record
// out without taking a lock: the audio thread loads a record as the edit program when the host selects
// a program, and must not wait while the message thread copies the whole mirror to save it.
//
// Each record is kept twice, in 64-bit atomic words; a counter per record tells which copy is the
// current one, and each copy has a sequence number that is odd while that copy is being written. A
// writer fills the other copy and then makes it the current one, so a whole record is always there to
// read, even while a writer is stopped halfway by the scheduler. A reader keeps its copy when the copy's
// sequence number was even and the same before and after it; otherwise (a writer went through two
// writes meanwhile) it reads again, a bounded number of times. Writers, and copies of whole banks (which
// allocate), are serialised by a lock of the mirror's own that the audio thread never takes.
//
// The mirror also remembers which records were written since they were last taken for saving, so that
// an instance stores only what it changed itself.
class MirrorBanks
{
public:
    static constexpr int bankCount = 8;
    static constexpr int slotCount = vantle::record::slotsPerBank;
    static constexpr int recordSize = vantle::record::size;
    static constexpr int bankSize = vantle::record::bankSize;
    static constexpr int slotTotal = bankCount * slotCount;
    // Bit bank * slotCount + slot.
    using SlotSet = std::bitset<slotTotal>;

    MirrorBanks();

    static bool isValidSlot(int bank, int slot) noexcept
    {
        return bank >= 0 && bank < bankCount && slot >= 0 && slot < slotCount;
    }

    // Copies recordSize bytes into `out`: zeros outside the mirror. Takes no lock, never allocates.
    void readSlot(int bank, int slot, std::uint8_t* out) const noexcept;
    // Writes recordSize bytes and remembers the record as changed; false (nothing written) outside.
    bool writeSlot(int bank, int slot, const std::uint8_t* record);
    // The bank's 99 records become the bytes (cut or zero-filled to the bank's size). Loading is no
    // change: the records are not remembered as changed.
    void loadBank(int bank, const juce::MemoryBlock& slots);
    // The bank's bankSize bytes; empty outside 0..7.
    juce::MemoryBlock copyBank(int bank) const;

    // The records written since the last call, and forgets them.
    SlotSet takeChangedSlots();
    // Remembers the records as changed again (a save that failed).
    void markChanged(const SlotSet& slots);

private:
    static constexpr int wordSize = 8;
    static constexpr int wordsPerRecord = recordSize / wordSize;
    static_assert(recordSize % wordSize == 0);
    static constexpr int maxReadAttempts = 64;

    // Copy 0 or 1 of a record.
    std::atomic<std::uint64_t>* copyWords(int index, std::uint32_t copy) const noexcept;
    void storeWords(int index, const std::uint8_t* record) noexcept;
    void loadWords(const std::atomic<std::uint64_t>* source, std::uint8_t* out) const noexcept;

    mutable juce::CriticalSection writeLock;
    std::unique_ptr<std::atomic<std::uint64_t>[]> words;     // record i: copy 0, then copy 1
    std::unique_ptr<std::atomic<std::uint32_t>[]> sequences; // record i: copy 0, then copy 1
    std::unique_ptr<std::atomic<std::uint32_t>[]> versions;  // record i: its current copy is version & 1
    SlotSet changed;                                         // under writeLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MirrorBanks)
};
