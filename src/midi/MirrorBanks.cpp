#include "midi/MirrorBanks.h"

#include <cstring>

MirrorBanks::MirrorBanks()
    : words(std::make_unique<std::atomic<std::uint64_t>[]>(static_cast<size_t>(slotTotal) * wordsPerRecord)),
      sequences(std::make_unique<std::atomic<std::uint32_t>[]>(static_cast<size_t>(slotTotal)))
{
}

void MirrorBanks::loadWords(int index, std::uint8_t* out) const noexcept
{
    const auto* source = words.get() + static_cast<size_t>(index) * wordsPerRecord;
    for (int w = 0; w < wordsPerRecord; ++w)
    {
        const std::uint64_t value = source[w].load(std::memory_order_relaxed);
        std::memcpy(out + w * wordSize, &value, wordSize);
    }
}

// Called under writeLock.
void MirrorBanks::storeWords(int index, const std::uint8_t* record) noexcept
{
    auto& sequence = sequences[static_cast<size_t>(index)];
    const auto s = sequence.load(std::memory_order_relaxed);
    sequence.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    auto* dest = words.get() + static_cast<size_t>(index) * wordsPerRecord;
    for (int w = 0; w < wordsPerRecord; ++w)
    {
        std::uint64_t value = 0;
        std::memcpy(&value, record + w * wordSize, wordSize);
        dest[w].store(value, std::memory_order_relaxed);
    }
    sequence.store(s + 2, std::memory_order_release);
}

void MirrorBanks::readSlot(int bank, int slot, std::uint8_t* out) const noexcept
{
    if (!isValidSlot(bank, slot))
    {
        std::memset(out, 0, recordSize);
        return;
    }
    const int index = bank * slotCount + slot;
    const auto& sequence = sequences[static_cast<size_t>(index)];
    for (int attempt = 0; attempt < maxReadAttempts; ++attempt)
    {
        const auto before = sequence.load(std::memory_order_acquire);
        if ((before & 1u) != 0)
            continue;
        loadWords(index, out);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence.load(std::memory_order_relaxed) == before)
            return;
    }
    // A writer has been stopped halfway through this very record for a while: its bytes are taken as they
    // are rather than waited for (the next selection of the slot reads it whole).
    loadWords(index, out);
}

bool MirrorBanks::writeSlot(int bank, int slot, const std::uint8_t* record)
{
    if (!isValidSlot(bank, slot))
        return false;
    const int index = bank * slotCount + slot;
    const juce::ScopedLock sl(writeLock);
    storeWords(index, record);
    changed.set(static_cast<size_t>(index));
    return true;
}

void MirrorBanks::loadBank(int bank, const juce::MemoryBlock& slots)
{
    if (!isValidSlot(bank, 0))
        return;
    std::array<std::uint8_t, recordSize> record{};
    const auto* bytes = static_cast<const std::uint8_t*>(slots.getData());
    const juce::ScopedLock sl(writeLock);
    for (int slot = 0; slot < slotCount; ++slot)
    {
        const size_t start = static_cast<size_t>(slot) * recordSize;
        const size_t available =
            start < slots.getSize() ? juce::jmin(slots.getSize() - start, record.size()) : 0;
        record.fill(0);
        if (available > 0)
            std::memcpy(record.data(), bytes + start, available);
        storeWords(bank * slotCount + slot, record.data());
    }
}

juce::MemoryBlock MirrorBanks::copyBank(int bank) const
{
    if (!isValidSlot(bank, 0))
        return {};
    juce::MemoryBlock copy(static_cast<size_t>(bankSize), false);
    auto* dest = static_cast<std::uint8_t*>(copy.getData());
    // Under the writers' lock the bank is copied as one state; readers are never held up by it.
    const juce::ScopedLock sl(writeLock);
    for (int slot = 0; slot < slotCount; ++slot)
        loadWords(bank * slotCount + slot, dest + static_cast<size_t>(slot) * recordSize);
    return copy;
}

MirrorBanks::SlotSet MirrorBanks::takeChangedSlots()
{
    const juce::ScopedLock sl(writeLock);
    const auto taken = changed;
    changed.reset();
    return taken;
}

void MirrorBanks::markChanged(const SlotSet& slots)
{
    const juce::ScopedLock sl(writeLock);
    changed |= slots;
}
