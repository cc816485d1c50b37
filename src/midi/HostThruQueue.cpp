#include "midi/HostThruQueue.h"

HostThruQueue::HostThruQueue()
{
    waiting.ensureSize(16384);
    draining.ensureSize(16384);
    copying.ensureSize(static_cast<size_t>(copyRoom));
}

void HostThruQueue::add(const juce::MidiMessage& message)
{
    add(message.getRawData(), message.getRawDataSize(), juce::Time::getMillisecondCounter());
}

// Positions are arrival times in milliseconds, counted from the arrival of the first message that found
// the queue empty, so they stay small and ordered whatever the system's counter reads.
void HostThruQueue::add(const juce::uint8* data, int size, std::uint32_t nowMs)
{
    if (data == nullptr || size <= 0)
        return;
    const juce::SpinLock::ScopedLockType sl(lock);
    if (waiting.isEmpty())
        base = nowMs;
    const int position = static_cast<int>(nowMs - base);
    waiting.addEvent(data, size, position);
    const int cutoff = position - windowMs;
    if (cutoff > 0 && waiting.getFirstEventTime() < cutoff)
        waiting.clear(0, cutoff);
}

void HostThruQueue::clear()
{
    const juce::SpinLock::ScopedLockType sl(lock);
    waiting.clear();
}

bool HostThruQueue::isEmpty() const
{
    const juce::SpinLock::ScopedLockType sl(lock);
    return waiting.isEmpty();
}

int HostThruQueue::getNumMessages() const
{
    const juce::SpinLock::ScopedLockType sl(lock);
    return waiting.getNumEvents();
}

// The audio thread shares the spin lock: under it the bytes are only copied into room reserved before
// it was taken; the list is built after it is let go.
std::vector<juce::MemoryBlock> HostThruQueue::copyMessages() const
{
    const juce::ScopedLock cl(copyLock);
    for (;;)
    {
        int needed = 0;
        {
            const juce::SpinLock::ScopedLockType sl(lock);
            needed = waiting.data.size();
            if (needed <= copyRoom)
            {
                copying.data.clearQuick();
                copying.data.addArray(waiting.data);
                break;
            }
        }
        copying.data.ensureStorageAllocated(needed);
        copyRoom = needed;
    }
    std::vector<juce::MemoryBlock> out;
    for (const auto metadata : copying)
        out.emplace_back(metadata.data, static_cast<size_t>(metadata.numBytes));
    copying.clear();
    return out;
}

void HostThruQueue::drainInto(juce::MidiBuffer& block, int numSamples)
{
    {
        const juce::SpinLock::ScopedLockType sl(lock);
        if (waiting.isEmpty())
            return;
        draining.clear();
        draining.swapWith(waiting);
    }
    const int first = draining.getFirstEventTime();
    const int last = draining.getLastEventTime();
    const double scale =
        static_cast<double>(juce::jmax(1, numSamples)) / static_cast<double>(last - first + 1);
    for (const auto metadata : draining)
    {
        const int position = juce::jlimit(0, juce::jmax(0, numSamples - 1),
                                          juce::roundToInt(scale * (metadata.samplePosition - first)));
        block.addEvent(metadata.data, metadata.numBytes, position);
    }
    draining.clear();
}
