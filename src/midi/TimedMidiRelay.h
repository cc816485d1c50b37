#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vantle
{
// Carries short timed MIDI messages from the audio thread to the MIDI Out port without allocating or
// waiting. Handing a block to a port's sender thread allocates (JUCE's MidiOutput makes one pending
// message object per event) and takes the sender's lock; the audio thread instead copies the messages,
// each with its absolute due time, into a ring that is allocated once, and a relay thread of its own
// hands them on every millisecond with the same due times. The relay adds at most about a millisecond
// to a message whose due time has already come; later ones keep their exact time.
//
// What waits is handed on in batches (up to maxBatch messages per call), so the receiving side takes
// its locks and wakes its sender once per batch, not once per message: on a slow platform a flood of
// messages would otherwise outrun the relay and fill its ring.
//
// Any number of threads may push (they are serialised by a spin lock held only while copying); the
// relay thread forwards, in push order. A pusher that finds the ring full may forward what waits itself
// (tryForwardWaiting), so that its own messages need not go around older ones.
class TimedMidiRelay : private juce::Thread
{
public:
    // Messages up to this size travel inside their ring entry; longer ones (SysEx forwarded from the
    // host) have their bytes in a second ring of longMessageCapacity bytes.
    static constexpr int maxMessageBytes = 3;
    // Room for the backlog of a relay thread the machine starves for a while (a busy host, a debugger,
    // a sanitizer): a message pushed while the ring is full still reaches the port, but around the
    // messages waiting here, so the order of NRPN groups would suffer. 8000 entries (125 KB) stay below
    // the size the allocator maps pages for, so creating a link costs no more than with a small ring.
    static constexpr int defaultCapacity = 8000;
    static constexpr int longMessageCapacity = 32768;

    static constexpr int maxBatch = 256;

    // One forwarded message; its bytes stay valid until the Forward call returns.
    struct Message
    {
        const juce::uint8* bytes;
        int size;
        double dueMs;
    };

    // Called on the relay thread with up to maxBatch messages at a time, in push order.
    using Forward = std::function<void(const Message* messages, int count)>;

    explicit TimedMidiRelay(Forward forward, int capacity = defaultCapacity);
    // Stops the relay thread; messages still waiting are forwarded first.
    ~TimedMidiRelay() override;

    // Queues every message of the buffer, due at startMs + its position converted with sampleRate.
    // All or nothing: returns false, queueing none, when the sample rate is not positive or the rings
    // have no room for the whole buffer.
    bool push(const juce::MidiBuffer& buffer, double startMs, double sampleRate) noexcept;

    // Forwards what waits, on the calling thread, unless another thread is forwarding at this moment;
    // returns whether it did. Never waits.
    bool tryForwardWaiting();

    // Messages waiting to be forwarded, and room for more short ones.
    int getNumWaiting() const noexcept { return fifo.getNumReady(); }
    int getFreeSpace() const noexcept { return fifo.getFreeSpace(); }

private:
    // Trivial on purpose: the ring is allocated without writing to it.
    struct Entry
    {
        double dueMs;
        int size;
        juce::uint8 bytes[maxMessageBytes]; // longer messages: in longBytes, in push order
    };

    void run() override;
    void forwardWaiting();
    void forwardWaitingLocked();

    Forward forward;
    std::unique_ptr<Entry[]> entries;
    juce::AbstractFifo fifo;
    std::vector<juce::uint8> longBytes;
    juce::AbstractFifo longFifo;
    // Held by whoever forwards; it owns the reading side of both rings and the two below.
    std::mutex forwarding;
    std::vector<juce::uint8> longScratch; // the long messages of one batch
    std::vector<Message> batch;
    juce::SpinLock pushLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimedMidiRelay)
};
} // namespace vantle
