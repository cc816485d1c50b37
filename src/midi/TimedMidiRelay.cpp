#include "midi/TimedMidiRelay.h"

#include <algorithm>

namespace vantle
{
TimedMidiRelay::TimedMidiRelay(Forward forwardTo, int capacity)
    : juce::Thread("Vantle MIDI relay"), forward(std::move(forwardTo)),
      entries(std::make_unique_for_overwrite<Entry[]>(static_cast<size_t>(std::max(2, capacity) + 1))),
      fifo(std::max(2, capacity) + 1), longBytes(static_cast<size_t>(longMessageCapacity + 1)),
      longFifo(longMessageCapacity + 1)
{
    // Room for every long message the byte ring can hold, so a batch never moves the bytes it points at.
    longScratch.reserve(static_cast<size_t>(longMessageCapacity));
    batch.reserve(static_cast<size_t>(maxBatch));
    startThread(juce::Thread::Priority::high);
}

TimedMidiRelay::~TimedMidiRelay()
{
    stopThread(2000);
    forwardWaiting();
}

bool TimedMidiRelay::push(const juce::MidiBuffer& buffer, double startMs, double sampleRate) noexcept
{
    if (!(sampleRate > 0.0))
        return false;
    const juce::SpinLock::ScopedLockType sl(pushLock);
    int count = 0, longTotal = 0;
    for (const auto metadata : buffer)
    {
        if (metadata.numBytes <= 0)
            return false;
        if (metadata.numBytes > maxMessageBytes)
            longTotal += metadata.numBytes;
        ++count;
    }
    if (count == 0)
        return true;
    if (fifo.getFreeSpace() < count || longFifo.getFreeSpace() < longTotal)
        return false;

    const double msPerSample = 1000.0 / sampleRate;
    auto event = buffer.begin();
    auto scope = fifo.write(count);
    scope.forEach(
        [&](int index)
        {
            const auto metadata = *event;
            Entry& e = entries[static_cast<size_t>(index)];
            e.dueMs = startMs + msPerSample * metadata.samplePosition;
            e.size = metadata.numBytes;
            if (metadata.numBytes <= maxMessageBytes)
                std::copy(metadata.data, metadata.data + metadata.numBytes, e.bytes);
            else
                longFifo.write(metadata.numBytes)
                    .forEach([&, i = 0](int at) mutable
                             { longBytes[static_cast<size_t>(at)] = metadata.data[i++]; });
            ++event;
        });
    return true;
}

void TimedMidiRelay::forwardWaiting()
{
    const std::lock_guard<std::mutex> hold(forwarding);
    forwardWaitingLocked();
}

bool TimedMidiRelay::tryForwardWaiting()
{
    const std::unique_lock<std::mutex> hold(forwarding, std::try_to_lock);
    if (!hold.owns_lock())
        return false;
    forwardWaitingLocked();
    return true;
}

void TimedMidiRelay::forwardWaitingLocked()
{
    for (;;)
    {
        const int ready = std::min(fifo.getNumReady(), maxBatch);
        if (ready <= 0)
            return;
        batch.clear();
        longScratch.clear();
        auto scope = fifo.read(ready);
        scope.forEach(
            [this](int index)
            {
                const Entry& e = entries[static_cast<size_t>(index)];
                if (e.size <= maxMessageBytes)
                {
                    batch.push_back({e.bytes, e.size, e.dueMs});
                    return;
                }
                const auto first = longScratch.size();
                longFifo.read(e.size).forEach([this](int at)
                                              { longScratch.push_back(longBytes[static_cast<size_t>(at)]); });
                batch.push_back({longScratch.data() + first, e.size, e.dueMs});
            });
        // The entries stay ours until the read scope ends, so the batch may point into them.
        if (forward)
            forward(batch.data(), static_cast<int>(batch.size()));
    }
}

void TimedMidiRelay::run()
{
    // Polling keeps the pushing side free of any wake-up call into the operating system.
    while (!threadShouldExit())
    {
        forwardWaiting();
        wait(1);
    }
}
} // namespace vantle
