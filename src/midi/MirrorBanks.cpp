#include "midi/MirrorBanks.h"

#include <cstring>

MirrorBanks::MirrorBanks()
    : words(std::make_unique<std::atomic<std::uint64_t>[]>(static_cast<size_t>(slotTotal) * 2 *
                                                           wordsPerRecord)),
      sequences(std::make_unique<std::atomic<std::uint32_t>[]>(static_cast<size_t>(slotTotal) * 2)),
      versions(std::make_unique<std::atomic<std::uint32_t>[]>(static_cast<size_t>(slotTotal)))
{
}

std::atomic<std::uint64_t>* MirrorBanks::copyWords(int index, std::uint32_t copy) const noexcept
{
    return words.get() + (static_cast<size_t>(index) * 2 + copy) * wordsPerRecord;
}

void MirrorBanks::loadWords(const std::atomic<std::uint64_t>* source, std::uint8_t* out) const noexcept
{
    for (int w = 0; w < wordsPerRecord; ++w)
    {
        // Acquire on every word (a plain load on x86): the reader's check of the sequence number that
        // follows cannot move before any of them. (ThreadSanitizer knows no stand-alone fences.)
        const std::uint64_t value = source[w].load(std::memory_order_acquire);
        std::memcpy(out + w * wordSize, &value, wordSize);
    }
}

// Called under writeLock: fills the copy that is not current, then makes it current.
void MirrorBanks::storeWords(int index, const std::uint8_t* record) noexcept
{
    auto& version = versions[static_cast<size_t>(index)];
    const auto v = version.load(std::memory_order_relaxed);
    const auto target = (v + 1) & 1u;
    auto& sequence = sequences[static_cast<size_t>(index) * 2 + target];
    const auto s = sequence.load(std::memory_order_relaxed);
    sequence.store(s + 1, std::memory_order_relaxed);
    auto* dest = copyWords(index, target);
    for (int w = 0; w < wordsPerRecord; ++w)
    {
        std::uint64_t value = 0;
        std::memcpy(&value, record + w * wordSize, wordSize);
        // Release on every word: the odd sequence number above is seen by any reader that sees the word.
        dest[w].store(value, std::memory_order_release);
    }
    sequence.store(s + 2, std::memory_order_release);
    version.store(v + 1, std::memory_order_release);
}

void MirrorBanks::readSlot(int bank, int slot, std::uint8_t* out) const noexcept
{
    if (!isValidSlot(bank, slot))
    {
        std::memset(out, 0, recordSize);
        return;
    }
    const int index = bank * slotCount + slot;
    for (int attempt = 0; attempt < maxReadAttempts; ++attempt)
    {
        const auto copy = versions[static_cast<size_t>(index)].load(std::memory_order_acquire) & 1u;
        const auto& sequence = sequences[static_cast<size_t>(index) * 2 + copy];
        const auto before = sequence.load(std::memory_order_acquire);
        if ((before & 1u) != 0)
            continue; // two writes went by since the version was read: read the version again
        loadWords(copyWords(index, copy), out);
        if (sequence.load(std::memory_order_relaxed) == before)
            return;
    }
    // Only writers that finish two whole records during every attempt get here; the current copy is
    // taken as it stands rather than waited for.
    loadWords(copyWords(index, versions[static_cast<size_t>(index)].load(std::memory_order_acquire) & 1u),
              out);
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
    {
        const int index = bank * slotCount + slot;
        loadWords(copyWords(index, versions[static_cast<size_t>(index)].load(std::memory_order_relaxed) & 1u),
                  dest + static_cast<size_t>(slot) * recordSize);
    }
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
