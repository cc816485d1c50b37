#pragma once

#include "midi/port/TimedMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vantle
{
// Carries timed MIDI messages from the audio thread to the MIDI Out port without allocating or
// waiting. Handing a block to a port's sender thread allocates (JUCE's MidiOutput makes one pending
// message object per event) and takes the sender's lock; the audio thread instead copies the messages,
// each with its absolute due time, into a ring that is allocated once, and a relay thread of its own
// hands them on every millisecond with the same due times. The relay adds at most about a millisecond
// to a message whose due time has already come; later ones keep their exact time.
//
// What waits is handed on in batches (up to maxBatch messages per call), so the receiving side takes
// its locks and wakes its sender once per batch, not once per message.
//
// The order is kept whatever happens. When the relay thread is starved long enough for the rings to
// fill (a busy host, a debugger, a slow platform), or a SysEx is longer than the byte ring, messages
// wait in an overflow store, and every later push joins them there until the relay thread has taken
// them; it forwards what the rings held before them first. Only filling the overflow store allocates,
// and it holds at most maxOverflowBytes.
//
// Any number of threads may push (they are serialised by a spin lock held only while copying); one
// relay thread forwards, in push order.
class TimedMidiRelay : private juce::Thread
{
public:
    // Messages up to this size travel inside their ring entry; longer ones (SysEx forwarded from the
    // host) have their bytes in a second ring of longMessageCapacity bytes.
    static constexpr int maxMessageBytes = 3;
    // Room for the backlog of a relay thread the machine starves for a while. 8000 entries (125 KB)
    // stay below the size the allocator maps pages for, so creating a link costs no more than with a
    // small ring.
    static constexpr int defaultCapacity = 8000;
    static constexpr int longMessageCapacity = 32768;
    static constexpr std::size_t maxOverflowBytes = 4u << 20;

    static constexpr int maxBatch = 256;

    // One forwarded message; its bytes stay valid until the Forward call returns.
    using Message = TimedMessage;

    // Called on the relay thread with up to maxBatch messages at a time, in push order.
    using Forward = std::function<void(const Message* messages, int count)>;

    explicit TimedMidiRelay(Forward forward, int capacity = defaultCapacity);
    // Stops the relay thread; messages still waiting are forwarded first.
    ~TimedMidiRelay() override;

    // Queues every message of the buffer, due at startMs + its position converted with sampleRate.
    // All or nothing: returns false, queueing none, when the sample rate is not positive, a message is
    // empty, or the overflow store would grow beyond its limit.
    bool push(const juce::MidiBuffer& buffer, double startMs, double sampleRate) noexcept;

    // Room for short messages in the ring; 0 while messages wait in the overflow store (a push then
    // joins them there).
    int getFreeSpace() const noexcept { return overflowing.load() ? 0 : fifo.getFreeSpace(); }

private:
    // Trivial on purpose: the ring is allocated without writing to it.
    struct Entry
    {
        double dueMs;
        int size;
        juce::uint8 bytes[maxMessageBytes]; // longer messages: in longBytes, in push order
    };
    struct OverflowEntry
    {
        double dueMs;
        int size;
    };

    void run() override;
    void forwardWaiting();
    void forwardFromRing(int count);
    void forwardTakenOverflow();
    bool pushToOverflow(const juce::MidiBuffer& buffer, double startMs, double msPerSample) noexcept;

    Forward forward;
    std::unique_ptr<Entry[]> entries;
    juce::AbstractFifo fifo;
    std::vector<juce::uint8> longBytes;
    juce::AbstractFifo longFifo;
    juce::SpinLock pushLock;

    // Under pushLock.
    std::vector<OverflowEntry> overflowEntries;
    std::vector<juce::uint8> overflowBytes;
    std::atomic<bool> overflowing{false};

    // Relay thread only.
    std::vector<juce::uint8> longScratch; // the long messages of one batch
    std::vector<Message> batch;
    std::vector<OverflowEntry> takenEntries; // the overflow store, taken over whole
    std::vector<juce::uint8> takenBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimedMidiRelay)
};
} // namespace vantle
