/*
 * Exercises TimedMidiRelay, which takes MidiBuffers with a start time in milliseconds and a sample
 * rate, and hands each event on to a Forward callback together with its due time: start plus
 * sample position over sample rate. Sink records what arrives and the size of each batch under a
 * mutex, because the callback runs on the relay's thread while the test reads. HeldRelay makes
 * that callback wait on a mutex the test holds from construction. Once stallWith has run, every
 * later push piles up in the relay's rings and overflow store until open() is called.
 */
#include "midi/TimedMidiRelay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct Forwarded
{
    // Copies of the forwarded bytes, kept so the test can compare them after the callback has
    // returned.
    std::vector<juce::uint8> bytes;
    double dueMs;
};

// Collects what the relay forwards.
class Sink
{
public:
    vantle::TimedMidiRelay::Forward forwarder()
    {
        // Each call logs its count as one batch, then appends every message in the order given;
        // the lock keeps snapshot() and batches() from reading half-appended vectors.
        return [this](const vantle::TimedMidiRelay::Message* messages, int count)
        {
            std::lock_guard<std::mutex> l(mutex);
            batchSizes.push_back(count);
            for (int i = 0; i < count; ++i)
                got.push_back(
                    {std::vector<juce::uint8>(messages[i].bytes, messages[i].bytes + messages[i].size),
                     messages[i].dueMs});
        };
    }
    std::vector<Forwarded> snapshot() const
    {
        std::lock_guard<std::mutex> l(mutex);
        return got;
    }
    std::vector<int> batches() const
    {
        std::lock_guard<std::mutex> l(mutex);
        return batchSizes;
    }
    // Polls every millisecond until at least count messages have arrived, and returns false once
    // the timeout has passed. For example, with the counter at 5000 and the default 3000 ms
    // timeout, it gives up when the counter passes 8000.
    bool waitFor(size_t count, int timeoutMs = 3000) const
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (snapshot().size() < count)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep(1);
        }
        return true;
    }

private:
    mutable std::mutex mutex;
    std::vector<Forwarded> got;
    std::vector<int> batchSizes;
};

// A relay whose hand-overs pass a gate the test holds closed from the start: once stalled, the relay
// thread waits in its hand-over until open(), and whatever the test pushes meanwhile piles up.
class HeldRelay
{
public:
    // The callback counts its entry before it touches the gate, so stallWith can see that the
    // relay thread has arrived. It then locks and at once releases gate, which blocks while the
    // test still holds `closed` and passes freely after open().
    explicit HeldRelay(int capacity = vantle::TimedMidiRelay::defaultCapacity)
        : relay(
              [this](const vantle::TimedMidiRelay::Message* messages, int count)
              {
                  ++calls;
                  {
                      const std::lock_guard<std::mutex> wait(gate);
                  }
                  forward(messages, count);
              },
              capacity)
    {
    }
    // Releasing the gate before the members go lets a hand-over that is blocked there finish, so
    // the relay, destroyed first, can stop its thread.
    ~HeldRelay() { open(); }

    // Pushes a buffer and returns once the relay thread waits in its hand-over with it.
    bool stallWith(const juce::MidiBuffer& first, double startMs, double sampleRate)
    {
        if (!relay.push(first, startMs, sampleRate))
            return false;
        // A nonzero count means the relay thread has taken the first buffer and is at or past the
        // gate, so anything pushed from now on has to wait in the relay.
        while (calls.load() == 0)
            std::this_thread::yield();
        return true;
    }
    void open()
    {
        // The owns_lock check lets open() be called more than once, as the destructor does after a
        // test's own open().
        if (closed.owns_lock())
            closed.unlock();
    }

    Sink sink;

private:
    std::mutex gate;
    // Locked during construction, before the relay below exists, so no hand-over can pass the gate
    // before the test opens it.
    std::unique_lock<std::mutex> closed{gate};
    std::atomic<int> calls{0};
    // Initialised from sink, which is declared above and so already exists when this runs.
    vantle::TimedMidiRelay::Forward forward = sink.forwarder();

public:
    vantle::TimedMidiRelay relay; // last, so its thread stops before the rest goes
};

// Due times follow from the sample position: at 48000 Hz, sample 480 is 10 ms after the 1000 ms
// start and sample 960 is 20 ms after it. The two events at sample 0 keep the order in which they
// were added.
TEST(TimedMidiRelay, ForwardsInOrderWithTheirDueTimes)
{
    Sink sink;
    vantle::TimedMidiRelay relay(sink.forwarder());
    juce::MidiBuffer block;
    block.addEvent(juce::MidiMessage::midiStop(), 0);
    block.addEvent(juce::MidiMessage::songPositionPointer(17), 0);
    block.addEvent(juce::MidiMessage::midiClock(), 480);
    block.addEvent(juce::MidiMessage::controllerEvent(3, 7, 100), 960);
    ASSERT_TRUE(relay.push(block, 1000.0, 48000.0));

    ASSERT_TRUE(sink.waitFor(4));
    const auto got = sink.snapshot();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].bytes, (std::vector<juce::uint8>{0xFC}));
    // Song Position Pointer carries its value as LSB then MSB, so 17 gives F2 11 00 in hex;
    // channel 3 gives controller status B2.
    EXPECT_EQ(got[1].bytes, (std::vector<juce::uint8>{0xF2, 17, 0}));
    EXPECT_EQ(got[2].bytes, (std::vector<juce::uint8>{0xF8}));
    EXPECT_EQ(got[3].bytes, (std::vector<juce::uint8>{0xB2, 7, 100}));
    EXPECT_DOUBLE_EQ(got[0].dueMs, 1000.0);
    EXPECT_DOUBLE_EQ(got[1].dueMs, 1000.0);
    EXPECT_DOUBLE_EQ(got[2].dueMs, 1010.0);
    EXPECT_DOUBLE_EQ(got[3].dueMs, 1020.0);
}

TEST(TimedMidiRelay, RefusesOnlyWhatItCannotMeanToCarry)
{
    HeldRelay held(4);
    auto& relay = held.relay;
    juce::MidiBuffer one;
    one.addEvent(juce::MidiMessage::midiClock(), 0);
    // A sample rate of 0 would leave no way to turn sample positions into milliseconds, so the
    // push is refused; an empty buffer is accepted and forwards nothing.
    EXPECT_FALSE(relay.push(one, 0.0, 0.0)) << "no sample rate";
    EXPECT_TRUE(relay.push(juce::MidiBuffer(), 0.0, 44100.0)) << "nothing to carry";
    ASSERT_TRUE(held.stallWith(one, 0.0, 44100.0));

    // The overflow store takes long SysEx until it would grow beyond its limit.
    std::vector<juce::uint8> sysex(60000, 0x10);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    juce::MidiBuffer longOne;
    longOne.addEvent(sysex.data(), static_cast<int>(sysex.size()), 0);
    size_t accepted = 0;
    // The ASSERT caps the loop, so a store that never refuses fails the test instead of running
    // forever.
    while (relay.push(longOne, 0.0, 44100.0))
        ASSERT_LT(++accepted, 1000u);
    // The accepted bytes must stay within the limit and fall short of it by less than two
    // 60000-byte messages.
    EXPECT_GT(accepted * sysex.size(), vantle::TimedMidiRelay::maxOverflowBytes - 2 * sysex.size());
    EXPECT_LE(accepted * sysex.size(), vantle::TimedMidiRelay::maxOverflowBytes);

    held.open();
    // The stalled buffer plus every accepted SysEx.
    ASSERT_TRUE(held.sink.waitFor(accepted + 1));
    // Gives the relay time to forward anything a refused push might have left behind, before the
    // exact count is checked.
    juce::Thread::sleep(20);
    EXPECT_EQ(held.sink.snapshot().size(), accepted + 1) << "a refused buffer leaves nothing behind";
}

// While the relay thread cannot run, what does not fit the rings waits in the overflow store, and
// everything comes out in push order: what the rings held first, then the rest, long SysEx included.
TEST(TimedMidiRelay, KeepsThePushOrderWhenItsRingsAreFull)
{
    // With a capacity of 4, thirty controllers cannot all fit the rings while the relay thread is
    // held, so most of them go to the overflow store.
    HeldRelay held(4);
    auto& relay = held.relay;
    std::vector<std::vector<juce::uint8>> sent;
    // Controller n, due at n ms, remembered as sent.
    auto controller = [&](int n)
    {
        juce::MidiBuffer b;
        // The value n is split into two 7-bit bytes, and the buffer is pushed at n ms with sample
        // 0 at 1000 Hz, so its due time is n. For example, n = 30 gives B0 00 1E, due at 30 ms.
        const juce::uint8 cc[] = {0xB0, static_cast<juce::uint8>(n >> 7), static_cast<juce::uint8>(n & 0x7F)};
        b.addEvent(cc, 3, 0);
        sent.emplace_back(cc, cc + 3);
        return b;
    };
    auto pushController = [&](int n) { return relay.push(controller(n), static_cast<double>(n), 1000.0); };
    // Controller 0 is the first entry of sent, so in every case the index in sent equals the due
    // time checked below, the SysEx at 31 included.
    ASSERT_TRUE(held.stallWith(controller(0), 0.0, 1000.0));
    for (int n = 1; n <= 30; ++n)
        ASSERT_TRUE(pushController(n)) << n;
    std::vector<juce::uint8> sysex(vantle::TimedMidiRelay::longMessageCapacity + 5000, 0x21);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    juce::MidiBuffer longOne;
    longOne.addEvent(sysex.data(), static_cast<int>(sysex.size()), 0);
    ASSERT_TRUE(relay.push(longOne, 31.0, 1000.0)) << "longer than the byte ring";
    sent.push_back(sysex);
    for (int n = 32; n <= 40; ++n)
        ASSERT_TRUE(pushController(n)) << n;

    held.open();
    ASSERT_TRUE(held.sink.waitFor(sent.size()));
    const auto got = held.sink.snapshot();
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(got[i].bytes, sent[i]) << i;
        EXPECT_DOUBLE_EQ(got[i].dueMs, static_cast<double>(i)) << i;
    }
}

TEST(TimedMidiRelay, CarriesSysExBetweenShortMessagesInOrder)
{
    Sink sink;
    // Each round waits until everything earlier has been forwarded before pushing again, so the
    // rings never fill. SysEx lengths grow from 1000 to 1000 + 39 × 97 = 4783 bytes, and each is
    // filled with its round number so that a wrong or torn message shows.
    vantle::TimedMidiRelay relay(sink.forwarder(), 16);
    std::vector<std::vector<juce::uint8>> sent;
    for (int round = 0; round < 40; ++round) // wraps the byte ring several times
    {
        juce::MidiBuffer buffer;
        std::vector<juce::uint8> sysex(static_cast<size_t>(1000 + round * 97),
                                       static_cast<juce::uint8>(round));
        sysex.front() = 0xF0;
        sysex.back() = 0xF7;
        const juce::uint8 note[] = {0x90, static_cast<juce::uint8>(round), 100};
        buffer.addEvent(note, 3, 0);
        // The note at sample 0 comes before the SysEx at sample 1, which gives the order recorded
        // in sent.
        buffer.addEvent(sysex.data(), static_cast<int>(sysex.size()), 1);
        ASSERT_TRUE(sink.waitFor(sent.size()));
        ASSERT_TRUE(relay.push(buffer, 0.0, 48000.0)) << round;
        sent.emplace_back(note, note + 3);
        sent.push_back(sysex);
    }
    ASSERT_TRUE(sink.waitFor(sent.size()));
    const auto got = sink.snapshot();
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(got[i].bytes, sent[i]) << i;
}

TEST(TimedMidiRelay, SeveralPushingThreadsKeepEachOnesOrder)
{
    Sink sink;
    constexpr int perThread = 3000;
    {
        // The relay lives in this scope, so it is destroyed before the results are checked.
        vantle::TimedMidiRelay relay(sink.forwarder(), 256);
        auto producer = [&relay](int channel)
        {
            for (int i = 0; i < perThread; ++i)
            {
                juce::MidiBuffer one;
                // Each thread uses its own channel, and the controller number and value together
                // encode i as 14 bits (3000 fits below 16384).
                one.addEvent(juce::MidiMessage::controllerEvent(channel, (i >> 7) & 0x7F, i & 0x7F), 0);
                while (!relay.push(one, static_cast<double>(i), 44100.0))
                    std::this_thread::yield(); // ring full: the relay catches up
            }
        };
        std::thread a(producer, 1), b(producer, 2);
        a.join();
        b.join();
        ASSERT_TRUE(sink.waitFor(2 * perThread, 10000));
    }
    int next[2] = {0, 0};
    for (const auto& f : sink.snapshot())
    {
        // Channels 1 and 2 become 0 and 1 in the status low nibble, which index next.
        const int channel = (f.bytes[0] & 0x0F);
        ASSERT_LT(channel, 2);
        // For example, controller number 2 with value 44 gives (2 << 7) | 44 = 300.
        const int value = (f.bytes[1] << 7) | f.bytes[2];
        ASSERT_EQ(value, next[channel]) << "channel " << channel + 1;
        ASSERT_DOUBLE_EQ(f.dueMs, static_cast<double>(value));
        ++next[channel];
    }
    EXPECT_EQ(next[0], perThread);
    EXPECT_EQ(next[1], perThread);
}

// What piles up while the receiving side is busy goes on in a few calls of at most maxBatch messages,
// not one call per message, and in push order.
TEST(TimedMidiRelay, HandsOnWhatWaitsInBatches)
{
    // The stalled first message makes a batch of 1; the 600 that pile up behind it must then come
    // out in three or four further batches.
    HeldRelay held;
    auto& relay = held.relay;
    juce::MidiBuffer first;
    first.addEvent(juce::MidiMessage::controllerEvent(1, 0, 0), 0);
    ASSERT_TRUE(held.stallWith(first, 0.0, 1000.0));

    constexpr int piledUp = 600;
    for (int i = 1; i <= piledUp; ++i)
    {
        juce::MidiBuffer one;
        one.addEvent(juce::MidiMessage::controllerEvent(1, (i >> 7) & 0x7F, i & 0x7F), 0);
        ASSERT_TRUE(relay.push(one, static_cast<double>(i), 1000.0)) << i;
    }
    held.open();
    ASSERT_TRUE(held.sink.waitFor(piledUp + 1));

    const auto sizes = held.sink.batches();
    ASSERT_GE(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], 1);
    for (size_t i = 1; i < sizes.size(); ++i)
        EXPECT_LE(sizes[i], vantle::TimedMidiRelay::maxBatch) << i;
    EXPECT_LE(sizes.size(), 5u) << "the messages that piled up go on in a few batches";
    const auto got = held.sink.snapshot();
    for (int i = 0; i <= piledUp; ++i)
    {
        // Each message decodes back to its push index, and its due time is that index because the
        // sample rate is 1000 and the sample position is 0.
        EXPECT_EQ((got[static_cast<size_t>(i)].bytes[1] << 7) | got[static_cast<size_t>(i)].bytes[2], i);
        EXPECT_DOUBLE_EQ(got[static_cast<size_t>(i)].dueMs, static_cast<double>(i));
    }
}

TEST(TimedMidiRelay, DestructionForwardsWhatIsStillWaiting)
{
    Sink sink;
    {
        // Nothing waits for the sink here: the check right after the scope shows that the relay's
        // destruction forwarded all 100 clocks.
        vantle::TimedMidiRelay relay(sink.forwarder());
        for (int i = 0; i < 100; ++i)
        {
            juce::MidiBuffer one;
            one.addEvent(juce::MidiMessage::midiClock(), 0);
            ASSERT_TRUE(relay.push(one, 0.0, 44100.0));
        }
    }
    EXPECT_EQ(sink.snapshot().size(), 100u);
}
} // namespace
