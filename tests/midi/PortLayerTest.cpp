/*
 * Checks the MIDI port layer against virtual devices: the device lists, input delivery and
 * stopping, the output sender thread with timed blocks, groups sent together, and
 * MIDI_PORTS_Control's channel checks and SysEx pieces. Capture is the receiver handed to a
 * VirtualMidiSink. It records each message and its arrival time under a lock, so test threads can
 * read while the sink delivers. Receiver is the juce::MidiInputCallback given to openInput.
 * Devices are found by name through MidiDeviceList and opened by their index in that list. The
 * concurrent tests walk the captured order and require that groups and SysEx pieces stay adjacent.
 */
#include "midi/MIDI_PORTS_Control.h"
#include "midi/MidiPortLayer.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using vantle::MidiDeviceList;
using vantle::VirtualMidiSink;
using vantle::VirtualMidiSource;
using vantle::test::waitUntil;

namespace
{
// Collects what reaches a virtual output device.
struct Capture
{
    // Mutable so that the const count() and all() can lock it while the sink's thread appends.
    mutable std::mutex mutex;
    std::vector<juce::MemoryBlock> messages;
    // Parallel to messages: entry i is the millisecond counter when message i arrived.
    std::vector<double> arrivalMs;

    // The returned function captures this, so the Capture must outlive the sink that holds it.
    // PortsControlTest declares capture before sink for that reason.
    VirtualMidiSink::Receiver receiver()
    {
        return [this](const juce::MidiMessage& m)
        {
            std::lock_guard<std::mutex> lock(mutex);
            messages.emplace_back(m.getRawData(), static_cast<size_t>(m.getRawDataSize()));
            arrivalMs.push_back(juce::Time::getMillisecondCounterHiRes());
        };
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages.size();
    }
    std::vector<juce::MemoryBlock> all() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
};

// Collects what a virtual input device delivers.
struct Receiver : juce::MidiInputCallback
{
    std::mutex mutex;
    std::vector<juce::MemoryBlock> messages;
    // SysEx fragments from handlePartialSysexMessage. calls counts them together with whole
    // messages, so a zero count means neither kind arrived.
    std::vector<juce::MemoryBlock> partials;
    std::atomic<int> calls{0};
    std::function<void()> duringCallback;

    void handleIncomingMidiMessage(juce::MidiInput*, const juce::MidiMessage& m) override
    {
        // The hook runs before the lock is taken, so a hook that blocks, as in the stop test,
        // holds no mutex.
        if (duringCallback)
            duringCallback();
        std::lock_guard<std::mutex> lock(mutex);
        messages.emplace_back(m.getRawData(), static_cast<size_t>(m.getRawDataSize()));
        ++calls;
    }
    void handlePartialSysexMessage(juce::MidiInput*, const juce::uint8* data, int size, double) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        partials.emplace_back(data, static_cast<size_t>(size));
        ++calls;
    }
};

// Builds a block with one byte per listed value, for comparing raw messages.
juce::MemoryBlock bytesOf(std::initializer_list<int> list)
{
    juce::MemoryBlock b;
    for (int v : list)
        b.append(&v, 1);
    return b;
}

// Inner bytes are i % 100, all below 0x80, so only the first byte is a status byte. The piece
// checks rely on this: only the first piece starts with 0xF0.
juce::MemoryBlock sysexOfLength(int length)
{
    juce::MemoryBlock b(static_cast<size_t>(length), true);
    auto* d = static_cast<juce::uint8*>(b.getData());
    for (int i = 0; i < length; ++i)
        d[i] = static_cast<juce::uint8>(i % 100);
    d[0] = 0xF0;
    d[length - 1] = 0xF7;
    return b;
}
} // namespace

TEST(VirtualDevices, AppearInTheDeviceListsOnlyWhileTheyExist)
{
    {
        VirtualMidiSource source("Vantle List In");
        VirtualMidiSink sink("Vantle List Out", nullptr);
        EXPECT_TRUE(MidiDeviceList::getInputNames().contains("Vantle List In"));
        EXPECT_TRUE(MidiDeviceList::getOutputNames().contains("Vantle List Out"));
        // A sink is listed only among the outputs.
        EXPECT_FALSE(MidiDeviceList::getInputNames().contains("Vantle List Out"));
    }
    EXPECT_FALSE(MidiDeviceList::getInputNames().contains("Vantle List In"));
    EXPECT_FALSE(MidiDeviceList::getOutputNames().contains("Vantle List Out"));
    Receiver receiver;
    // Out-of-range and negative indices open nothing and return nullptr.
    EXPECT_EQ(MidiDeviceList::openInput(9999, receiver), nullptr);
    EXPECT_EQ(MidiDeviceList::openOutput(-1), nullptr);
}

TEST(VirtualDevices, SourceDeliversInPushOrderOnlyWhileStarted)
{
    VirtualMidiSource source("Vantle Order In");
    Receiver receiver;
    const int index = MidiDeviceList::getInputNames().indexOf("Vantle Order In");
    auto port = MidiDeviceList::openInput(index, receiver);
    ASSERT_NE(port, nullptr);
    // No port is started yet, so the source has no listener.
    EXPECT_FALSE(source.isListening());

    source.push(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100)); // not started: lost
    // Returns true once the push has been processed, even though nothing reached the receiver.
    ASSERT_TRUE(source.waitUntilDelivered(5000));
    EXPECT_EQ(receiver.calls.load(), 0);

    port->start();
    EXPECT_TRUE(source.isListening());
    // Value byte i lets the check at byte [2] confirm push order.
    for (int i = 0; i < 50; ++i)
        source.push(juce::MidiMessage::controllerEvent(1, 7, i));
    // A partial SysEx goes to handlePartialSysexMessage and is kept apart from the 50 whole
    // messages.
    source.pushPartialSysex(bytesOf({0xF0, 0x01, 0x2A}));
    ASSERT_TRUE(source.waitUntilDelivered(5000));
    // Held to the end of the test, since the delivery thread also writes these vectors.
    std::lock_guard<std::mutex> lock(receiver.mutex);
    ASSERT_EQ(receiver.messages.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(static_cast<const juce::uint8*>(receiver.messages[static_cast<size_t>(i)].getData())[2], i);
    ASSERT_EQ(receiver.partials.size(), 1u);
    EXPECT_EQ(receiver.partials[0], bytesOf({0xF0, 0x01, 0x2A}));
}

TEST(VirtualDevices, StopReturnsOnlyAfterTheRunningCallbackFinished)
{
    VirtualMidiSource source("Vantle Stop In");
    Receiver receiver;
    std::atomic<bool> inCallback{false}, release{false}, finished{false};
    // The hook blocks the delivery thread until release, for at most 10 s, and marks finished only
    // after that.
    receiver.duringCallback = [&]
    {
        inCallback = true;
        waitUntil([&] { return release.load(); }, 10000);
        finished = true;
    };
    auto port =
        MidiDeviceList::openInput(MidiDeviceList::getInputNames().indexOf("Vantle Stop In"), receiver);
    ASSERT_NE(port, nullptr);
    port->start();
    source.push(juce::MidiMessage::noteOn(1, 60, (juce::uint8)1));
    // stop() is called only once a callback is known to be running.
    ASSERT_TRUE(waitUntil([&] { return inCallback.load(); }, 5000));

    // Released 50 ms later from another thread, so stop() on this thread must block through that
    // wait.
    std::thread releaser(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
        });
    port->stop();
    // Read right after stop() returns; it is true only if stop waited for the callback.
    EXPECT_TRUE(finished.load());
    releaser.join();
}

TEST(VirtualDevices, TimedBlocksGoOutInTimeOrderAndNotEarly)
{
    Capture capture;
    VirtualMidiSink sink("Vantle Timed Out", capture.receiver());
    auto port = MidiDeviceList::openOutput(MidiDeviceList::getOutputNames().indexOf("Vantle Timed Out"));
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(sink.isConnected());
    // Timed blocks are delivered by the sender thread, started here.
    port->startBackgroundThread();

    // Positions in samples at 1000 Hz are milliseconds; the later block is queued first.
    const double start = juce::Time::getMillisecondCounterHiRes();
    // The late block's event falls at start + 60 and the early block's two at start + 20. Delivery
    // order must therefore be 1, 2, 3, although the late block was queued first.
    juce::MidiBuffer late, early;
    late.addEvent(juce::MidiMessage::controllerEvent(1, 1, 3), 60);
    early.addEvent(juce::MidiMessage::controllerEvent(1, 1, 1), 0);
    early.addEvent(juce::MidiMessage::controllerEvent(1, 1, 2), 0); // same time: kept in order
    port->sendBlockOfMessages(late, start, 1000.0);
    port->sendBlockOfMessages(early, start + 20.0, 1000.0);
    ASSERT_TRUE(waitUntil([&] { return capture.count() == 3; }, 5000));

    std::lock_guard<std::mutex> lock(capture.mutex);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<const juce::uint8*>(capture.messages[static_cast<size_t>(i)].getData())[2],
                  i + 1);
    // The bounds are one millisecond under 20 and 60, and only the lower bound is tested.
    EXPECT_GE(capture.arrivalMs[0], start + 19.0);
    EXPECT_GE(capture.arrivalMs[2], start + 59.0);
}

TEST(VirtualDevices, StoppingTheSenderDiscardsWhatIsPending)
{
    Capture capture;
    VirtualMidiSink sink("Vantle Discard Out", capture.receiver());
    auto port = MidiDeviceList::openOutput(MidiDeviceList::getOutputNames().indexOf("Vantle Discard Out"));
    ASSERT_NE(port, nullptr);
    port->startBackgroundThread();
    juce::MidiBuffer block;
    block.addEvent(juce::MidiMessage::controllerEvent(1, 1, 1), 0);
    // Due 10 s from now, so it is still pending when the thread stops.
    port->sendBlockOfMessages(block, juce::Time::getMillisecondCounterHiRes() + 10000.0, 1000.0);
    port->stopBackgroundThread();
    port->startBackgroundThread();
    // Checked without waiting, so sendMessageNow must deliver before returning. A count of 1 shows
    // the pending block was dropped, not replayed after the restart.
    port->sendMessageNow(juce::MidiMessage::controllerEvent(1, 1, 2));
    EXPECT_EQ(capture.count(), 1u);
}

// The sender thread is busy with timed messages falling due one after the other (a slow receiver, as on a
// loaded machine) while the pieces of a SysEx are written: none of them may land between the pieces.
TEST(VirtualDevices, PiecesSentTogetherAreNeverSplitByTheSenderThread)
{
    std::mutex mutex;
    std::vector<juce::MidiMessage> received;
    VirtualMidiSink sink("Vantle Pieces Out",
                         [&](const juce::MidiMessage& m)
                         {
                             // Each delivery sleeps 300 µs, three times the 0.1 ms spacing of the
                             // timed messages, so the sender thread falls behind and is still busy
                             // when the pieces are sent.
                             std::this_thread::sleep_for(std::chrono::microseconds(300));
                             const std::lock_guard<std::mutex> hold(mutex);
                             received.push_back(m);
                         });
    auto port = MidiDeviceList::openOutput(MidiDeviceList::getOutputNames().indexOf("Vantle Pieces Out"));
    ASSERT_NE(port, nullptr);
    port->startBackgroundThread();
    juce::MidiBuffer timed;
    for (int i = 0; i < 100; ++i)
        timed.addEvent(juce::MidiMessage::controllerEvent(1, 7, i % 128), i);
    port->sendBlockOfMessages(timed, juce::Time::getMillisecondCounterHiRes(), 10000.0); // one every 0.1 ms

    std::vector<juce::MidiMessage> pieces;
    const juce::uint8 first[] = {0xF0, 0x01, 0x2A};
    const juce::uint8 middle[] = {0x10, 0x11, 0x12};
    const juce::uint8 last[] = {0x13, 0xF7};
    // 22 pieces: a 0xF0 start, 20 middle pieces of data bytes, and a 0xF7 end.
    pieces.emplace_back(first, 3, 0.0);
    for (int i = 0; i < 20; ++i)
        pieces.emplace_back(middle, 3, 0.0);
    pieces.emplace_back(last, 2, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the sender thread is delivering now
    port->sendMessagesTogether(pieces.data(), static_cast<int>(pieces.size()));

    ASSERT_TRUE(waitUntil(
        [&]
        {
            const std::lock_guard<std::mutex> hold(mutex);
            // Waits for all 100 timed messages and all 22 pieces.
            return received.size() >= static_cast<size_t>(timed.getNumEvents()) + pieces.size();
        },
        10000));
    port->stopBackgroundThread();
    const std::lock_guard<std::mutex> hold(mutex);
    // The timed controllers start with 0xB0, so the first 0xF0 message is the first piece. The 22
    // messages from there must equal the pieces in order.
    const auto start = std::find_if(received.begin(), received.end(),
                                    [](const juce::MidiMessage& m) { return m.getRawData()[0] == 0xF0; });
    ASSERT_NE(start, received.end());
    ASSERT_GE(received.end() - start, static_cast<std::ptrdiff_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const auto& got = start[static_cast<std::ptrdiff_t>(i)];
        EXPECT_TRUE(got.getRawDataSize() == pieces[i].getRawDataSize() &&
                    std::memcmp(got.getRawData(), pieces[i].getRawData(),
                                static_cast<size_t>(got.getRawDataSize())) == 0)
            << "piece " << i << " was split from the others";
    }
}

TEST(VirtualDevices, ADeviceThatDisappearsUnderAnOpenPortIsHarmless)
{
    Receiver receiver;
    std::unique_ptr<vantle::MidiInputPort> in;
    std::unique_ptr<vantle::MidiOutputPort> out;
    {
        // Source and sink go away at the end of this scope while both ports stay open.
        VirtualMidiSource source("Vantle Gone In");
        VirtualMidiSink sink("Vantle Gone Out", [](const juce::MidiMessage&) {});
        in = MidiDeviceList::openInput(MidiDeviceList::getInputNames().indexOf("Vantle Gone In"), receiver);
        out = MidiDeviceList::openOutput(MidiDeviceList::getOutputNames().indexOf("Vantle Gone Out"));
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        in->start();
        out->startBackgroundThread();
    }
    // Sending to and stopping ports whose devices are gone must return normally, and no message
    // reaches the receiver.
    out->sendMessageNow(juce::MidiMessage::noteOn(1, 1, (juce::uint8)1));
    juce::MidiBuffer block;
    block.addEvent(juce::MidiMessage::noteOff(1, 1), 0);
    out->sendBlockOfMessages(block, juce::Time::getMillisecondCounterHiRes(), 1000.0);
    in->stop();
    in.reset();
    out.reset();
    EXPECT_EQ(receiver.calls.load(), 0);
}

// ------------------------------------------------------------------------------------------------
class PortsControlTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: capture first, because sink's receiver refers to it.
    // ports is destroyed first, before the sink it may be open on.
    Capture capture;
    VirtualMidiSink sink{"Vantle Control Out", capture.receiver()};
    MIDI_PORTS_Control ports;

    // ASSERT_TRUE inside a helper ends only the helper on failure; the calling test goes on.
    void open()
    {
        ASSERT_TRUE(ports.openOutput(MidiDeviceList::getOutputNames().indexOf("Vantle Control Out")));
    }
};

TEST_F(PortsControlTest, EverySendDoesNothingWhileTheOutputIsClosed)
{
    juce::MidiBuffer buffer;
    buffer.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)90), 0);
    ports.sendNow(buffer);
    ports.sendTimed(buffer, 5.0, 44100.0);
    ports.sendGroupNow(buffer);
    ports.sendController(1, 7, 100);
    ports.sendNoteOff(1, 60);
    ports.sendPitchWheel(1, 8192);
    ports.sendProgramChange(1, 3);
    ports.sendSysex(sysexOfLength(7));
    ports.sendSysex(sysexOfLength(1176));
    EXPECT_FALSE(ports.isOutputOpen());
    // A never-opened output reports index -1, and the sink shows no connection.
    EXPECT_EQ(ports.getOutputIndex(), -1);
    EXPECT_EQ(capture.count(), 0u);
    EXPECT_FALSE(sink.isConnected());
}

TEST_F(PortsControlTest, OpeningAMissingDeviceLeavesTheSideClosed)
{
    EXPECT_FALSE(ports.openOutput(100000));
    EXPECT_FALSE(ports.isOutputOpen());
    Receiver receiver;
    EXPECT_FALSE(ports.openInput(100000, receiver));
    EXPECT_FALSE(ports.isInputOpen());
    EXPECT_EQ(ports.getInputIndex(), 100000); // the index is kept as chosen, the side stays closed
}

TEST_F(PortsControlTest, ShortMessagesCarryTheirChannelAndInvalidOnesAreNotSent)
{
    open();
    ports.sendController(0, 7, 1);    // channel 0: nothing
    ports.sendController(17, 7, 1);   // channel 17: nothing
    ports.sendNoteOff(17, 60);        // nothing
    ports.sendPitchWheel(17, 0);      // nothing
    // Program numbers stop at 127, so 128 is dropped.
    ports.sendProgramChange(1, 128);  // nothing
    ports.sendController(16, 7, 100); // B F 07 64
    ports.sendNoteOff(2, 60);         // 81 3C 00
    ports.sendPitchWheel(3, 0x2001);  // E2 01 40
    ports.sendProgramChange(4, 127);  // C3 7F
    // Read without waiting, so these short messages must be delivered before their sends return.
    // Only the four valid calls arrive.
    const auto got = capture.all();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], bytesOf({0xBF, 0x07, 0x64}));
    EXPECT_EQ(got[1], bytesOf({0x81, 0x3C, 0x00}));
    EXPECT_EQ(got[2], bytesOf({0xE2, 0x01, 0x40}));
    EXPECT_EQ(got[3], bytesOf({0xC3, 0x7F}));
}

TEST_F(PortsControlTest, SysexLongerThan256BytesGoesOutInPiecesOf256)
{
    open();
    struct Case
    {
        int length;
        std::vector<size_t> pieces;
    };
    // Sizes up to 256 go out whole; longer ones go in 256-byte pieces plus a remainder: 257 = 256
    // + 1, 1176 = 4*256 + 152, 1178 = 4*256 + 154.
    const Case cases[] = {
        {5, {5}},
        {7, {7}},
        {256, {256}},
        {257, {256, 1}},
        {512, {256, 256}},
        {1176, {256, 256, 256, 256, 152}},
        {1178, {256, 256, 256, 256, 154}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        const auto before = capture.count();
        const auto message = sysexOfLength(c.length);
        ports.sendSysex(message);
        // Waiting for exactly the expected count also fails the case when extra pieces arrive.
        ASSERT_TRUE(waitUntil([&] { return capture.count() == before + c.pieces.size(); }, 5000));
        const auto got = capture.all();
        juce::MemoryBlock joined;
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            const auto& piece = got[before + i];
            EXPECT_EQ(piece.getSize(), c.pieces[i]);
            // Only the first piece may start with 0xF0.
            EXPECT_EQ(static_cast<const juce::uint8*>(piece.getData())[0] == 0xF0, i == 0);
            joined.append(piece.getData(), piece.getSize());
        }
        // Joined back together, the pieces must give the message byte for byte.
        EXPECT_EQ(joined, message);
    }
}

TEST_F(PortsControlTest, ALongSysexIsNeverInterleavedWithOtherSendsOrTornByAReopen)
{
    open();
    const int outIndex = MidiDeviceList::getOutputNames().indexOf("Vantle Control Out");
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int ch = 1; ch <= 3; ++ch)
    {
        // Three threads send four-controller groups on channels 1 to 3. v & 0x7F keeps the data
        // byte below 128.
        senders.emplace_back(
            [&, ch]
            {
                int v = 0;
                while (!stop.load())
                {
                    juce::MidiBuffer group;
                    for (int cc : {99, 98, 6, 38})
                        group.addEvent(juce::MidiMessage::controllerEvent(ch, cc, v & 0x7F), 0);
                    ports.sendGroupNow(group);
                    ++v;
                }
            });
    }
    // A fourth thread sends 700-byte SysEx, which goes out as 256 + 256 + 188.
    senders.emplace_back(
        [&]
        {
            while (!stop.load())
                ports.sendSysex(sysexOfLength(700));
        });
    for (int i = 0; i < 20; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Reopening the same device twenty times while the senders run checks that a reopen never
        // cuts a group or a SysEx apart.
        ports.openOutput(outIndex);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop = true;
    for (auto& t : senders)
        t.join();

    // Every NRPN group arrives as four adjacent messages; every SysEx as three adjacent pieces.
    const auto got = capture.all();
    ASSERT_GT(got.size(), 20u);
    size_t i = 0, groups = 0, sysexes = 0;
    while (i < got.size())
    {
        // A message starting with 0xF0 must be followed by its other two pieces. Any other message
        // starts a group of four with one status byte and controllers 99, 98, 6, 38 in order.
        const auto* d = static_cast<const juce::uint8*>(got[i].getData());
        if (d[0] == 0xF0)
        {
            ASSERT_LE(i + 3, got.size());
            EXPECT_EQ(got[i].getSize(), 256u);
            EXPECT_EQ(got[i + 1].getSize(), 256u);
            EXPECT_EQ(got[i + 2].getSize(), 188u);
            i += 3;
            ++sysexes;
            continue;
        }
        ASSERT_LE(i + 4, got.size());
        const int status = d[0];
        const int expected[] = {99, 98, 6, 38};
        for (int k = 0; k < 4; ++k)
        {
            const auto* m = static_cast<const juce::uint8*>(got[i + static_cast<size_t>(k)].getData());
            ASSERT_EQ(m[0], status) << "message " << i + static_cast<size_t>(k);
            ASSERT_EQ(m[1], expected[k]) << "message " << i + static_cast<size_t>(k);
        }
        i += 4;
        ++groups;
    }
    EXPECT_GT(groups, 0u);
    EXPECT_GT(sysexes, 0u);
}

// A long SysEx drops nothing that was queued: clock ticks and note-offs handed to the sender thread
// before it go out (first), those that come while it is written follow it, and none lands between its
// pieces.
TEST_F(PortsControlTest, ALongSysexNeverDropsQueuedMessagesNorLetsThemIntoItsPieces)
{
    open();
    std::atomic<bool> stop{false};
    std::atomic<int> notesSent{0};
    std::thread audio(
        [&]
        {
            // An audio-like thread: every millisecond a block with a clock tick and a note-off, handed
            // over with an output delay of 20 ms.
            int note = 0;
            while (!stop.load())
            {
                juce::MidiBuffer block;
                block.addEvent(juce::MidiMessage::midiClock(), 0);
                block.addEvent(juce::MidiMessage::noteOff(1, note % 128), 10);
                // 20 ms output delay at 48000 Hz. The note-off at sample 10 falls just after the
                // clock at sample 0.
                ports.sendTimed(block, 20.0, 48000.0);
                ++note;
                notesSent = note;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    std::vector<juce::MemoryBlock> sent;
    for (int k = 0; k < 6; ++k)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
        auto message = sysexOfLength(1176);
        // Byte 5 carries k, so comparing the joined SysEx with sent checks that each arrived whole
        // and in send order.
        static_cast<juce::uint8*>(message.getData())[5] = static_cast<juce::uint8>(k);
        ports.sendSysex(message);
        sent.push_back(message);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    audio.join();
    // Each audio block gives a clock and a note-off, and each 1176-byte SysEx gives five pieces.
    const auto expectedCount = static_cast<size_t>(2 * notesSent.load()) + sent.size() * 5;
    ASSERT_TRUE(waitUntil([&] { return capture.count() >= expectedCount; }, 10000))
        << capture.count() << " of " << expectedCount;

    const auto got = capture.all();
    // Exactly that count: nothing dropped and nothing doubled.
    EXPECT_EQ(got.size(), expectedCount);
    std::vector<juce::MemoryBlock> sysex;
    int clocks = 0, nextNote = 0;
    for (size_t i = 0; i < got.size();)
    {
        const auto* d = static_cast<const juce::uint8*>(got[i].getData());
        if (d[0] == 0xF0)
        {
            ASSERT_LE(i + 5, got.size());
            juce::MemoryBlock joined;
            for (size_t k = 0; k < 5; ++k)
            {
                const auto* piece = static_cast<const juce::uint8*>(got[i + k].getData());
                // Pieces after the first must begin with a data byte. A clock (0xF8) or note-off
                // (0x80) there means a message got between the pieces.
                ASSERT_TRUE(k == 0 || piece[0] < 0x80) << "a message between the pieces of a SysEx";
                joined.append(got[i + k].getData(), got[i + k].getSize());
            }
            sysex.push_back(joined);
            i += 5;
            continue;
        }
        if (d[0] == 0xF8)
            ++clocks;
        else
        {
            ASSERT_EQ(d[0], 0x80);
            // Note numbers count up modulo 128 in block order, so a note-off out of order fails
            // here.
            EXPECT_EQ(d[1], nextNote % 128) << "note-offs keep their order";
            ++nextNote;
        }
        ++i;
    }
    EXPECT_EQ(sysex, sent);
    // Every clock and note-off handed over arrived.
    EXPECT_EQ(clocks, notesSent.load());
    EXPECT_EQ(nextNote, notesSent.load());
}
