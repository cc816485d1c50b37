/*
 * Carries MIDI from a pushing thread that must not block for long to a forwarding callback run on
 * a high-priority thread of its own. push copies each buffer whole, with due times, into a ring of
 * fixed entries (long messages keep their bytes in a second byte ring). When the rings lack room,
 * or an overflow is already waiting, it goes into growable overflow vectors instead.
 * forwardWaiting hands everything to the callback in push order, in batches of at most maxBatch,
 * as pointers into the relay's own storage.
 */
#include "midi/TimedMidiRelay.h"

#include <algorithm>
#include <limits>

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
    // Runs after the thread has stopped, so whatever still waits is forwarded on the destroying
    // thread instead of being dropped.
    forwardWaiting();
}

bool TimedMidiRelay::push(const juce::MidiBuffer& buffer, double startMs, double sampleRate) noexcept
{
    // The test is written this way so that a NaN rate is refused as well as zero or a negative
    // one.
    if (!(sampleRate > 0.0))
        return false;
    const juce::SpinLock::ScopedLockType sl(pushLock);
    int count = 0, longTotal = 0;
    for (const auto metadata : buffer)
    {
        // An empty event refuses the whole buffer before anything is stored.
        if (metadata.numBytes <= 0)
            return false;
        if (metadata.numBytes > maxMessageBytes)
            longTotal += metadata.numBytes;
        ++count;
    }
    if (count == 0)
        return true;
    const double msPerSample = 1000.0 / sampleRate;
    // A buffer goes to one place whole. Once the overflow store holds anything, later buffers
    // follow it there, so none overtakes an earlier one.
    if (overflowing.load() || fifo.getFreeSpace() < count || longFifo.getFreeSpace() < longTotal)
        return pushToOverflow(buffer, startMs, msPerSample);

    auto event = buffer.begin();
    auto scope = fifo.write(count);
    scope.forEach(
        [&](int index)
        {
            const auto metadata = *event;
            Entry& e = entries[static_cast<size_t>(index)];
            // At 48000 Hz, an event at sample 480 is due at startMs + 10 ms.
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

// Called under pushLock.
bool TimedMidiRelay::pushToOverflow(const juce::MidiBuffer& buffer, double startMs,
                                    double msPerSample) noexcept
{
    const auto entriesBefore = overflowEntries.size();
    const auto bytesBefore = overflowBytes.size();
    // buffer.data is the buffer's raw storage with per-event headers included, so it bounds the
    // message bytes from above.
    if (bytesBefore + static_cast<size_t>(buffer.data.size()) > maxOverflowBytes)
        return false;
    try
    {
        for (const auto metadata : buffer)
        {
            overflowEntries.push_back({startMs + msPerSample * metadata.samplePosition, metadata.numBytes});
            overflowBytes.insert(overflowBytes.end(), metadata.data, metadata.data + metadata.numBytes);
        }
    }
    catch (...)
    {
        // A failed allocation drops what this buffer added, so no part of it is forwarded.
        overflowEntries.resize(entriesBefore);
        overflowBytes.resize(bytesBefore);
        return false;
    }
    overflowing = true;
    return true;
}

void TimedMidiRelay::forwardWaiting()
{
    for (;;)
    {
        // Whatever the rings hold when the overflow store is taken over was pushed before it.
        int olderInRing = std::numeric_limits<int>::max();
        {
            const juce::SpinLock::ScopedLockType sl(pushLock);
            if (overflowing.load())
            {
                takenEntries.swap(overflowEntries);
                takenBytes.swap(overflowBytes);
                overflowEntries.clear();
                overflowBytes.clear();
                overflowing = false;
                // These entries are older than everything taken from the overflow store, so they
                // are forwarded first. Without an overflow the limit stays at the maximum and the
                // whole ring is forwarded.
                olderInRing = fifo.getNumReady();
            }
        }
        forwardFromRing(olderInRing);
        // The loop repeats only after overflow was taken, since more may have overflowed while it
        // was being forwarded.
        if (takenEntries.empty())
            return;
        forwardTakenOverflow();
    }
}

void TimedMidiRelay::forwardFromRing(int count)
{
    while (count > 0)
    {
        // count stops at the entries that were in the ring when the overflow was taken; newer ones
        // wait for the next pass.
        const int ready = std::min({fifo.getNumReady(), maxBatch, count});
        if (ready <= 0)
            return;
        count -= ready;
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
                // Long message bytes come out of the byte ring in the order push wrote them.
                longFifo.read(e.size).forEach([this](int at)
                                              { longScratch.push_back(longBytes[static_cast<size_t>(at)]); });
                batch.push_back({longScratch.data() + first, e.size, e.dueMs});
            });
        // The entries stay ours until the read scope ends, so the batch may point into them.
        if (forward)
            forward(batch.data(), static_cast<int>(batch.size()));
    }
}

void TimedMidiRelay::forwardTakenOverflow()
{
    size_t at = 0;
    for (size_t first = 0; first < takenEntries.size(); first += static_cast<size_t>(maxBatch))
    {
        batch.clear();
        const auto end = std::min(takenEntries.size(), first + static_cast<size_t>(maxBatch));
        for (size_t i = first; i < end; ++i)
        {
            // The overflow bytes lie back to back in push order; with sizes 3 and 5, the messages
            // start at offsets 0 and 3.
            batch.push_back({takenBytes.data() + at, takenEntries[i].size, takenEntries[i].dueMs});
            at += static_cast<size_t>(takenEntries[i].size);
        }
        if (forward)
            forward(batch.data(), static_cast<int>(batch.size()));
    }
    takenEntries.clear();
    takenBytes.clear();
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
