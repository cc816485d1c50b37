// The MIDI In path of the link: NRPN assembly, the THRU filter, program changes and SysEx assembly
// and dispatch. The test thread plays the MIDI input thread by calling the input callbacks directly.
#include "LinkFixture.h"

#include <optional>

using namespace vantle::test;

namespace
{
struct ChangeCounter : juce::ChangeListener
{
    std::atomic<int> count{0};
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
};

struct CableRecorder : CableListener
{
    using Call = Edit;
    std::mutex mutex;
    std::vector<Call> calls;
    void applyEdit(const Edit& edit) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(edit);
    }
};

// Returns what the THRU path has buffered for the host; an empty result means nothing was passed
// through within the kept time window.
std::vector<juce::MemoryBlock> hostThruContent(MidiCntrState& link)
{
    return link.getMessagesWaitingForHost();
}

// Builds a whole program dump as one SysEx: F0, 0x01, the id byte, command 0x02, bank and program,
// then the packed record and F7. A copy with one byte removed is 1177 bytes, so the full dump is
// 1178. The id parameter lets a test vary the third byte.
juce::MemoryBlock programDumpFor(const SimulatedProphet12::Record& r, int bank, int program, int id = 0x2A)
{
    juce::MemoryOutputStream m;
    for (int b : {0xF0, 0x01, id, 0x02, bank, program})
        m.writeByte(static_cast<char>(b));
    const auto packed = SimulatedProphet12::pack(r);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(0xF7));
    return m.getMemoryBlock();
}

// Same frame as programDumpFor but with command 0x03 and no bank or program bytes, so the dump is
// two bytes shorter. The copy one byte short of it is 1175 bytes.
juce::MemoryBlock editBufferDumpFor(const SimulatedProphet12::Record& r)
{
    juce::MemoryOutputStream m;
    for (int b : {0xF0, 0x01, 0x2A, 0x03})
        m.writeByte(static_cast<char>(b));
    const auto packed = SimulatedProphet12::pack(r);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(0xF7));
    return m.getMemoryBlock();
}

// Hands the whole block to the link as one MIDI message. A test that cuts a dump into pieces
// therefore delivers each piece as a separate message.
void feed(MidiCntrState& link, const juce::MemoryBlock& b)
{
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage(b.getData(), static_cast<int>(b.getSize())));
}

// Copies at most one record's worth of bytes into a zeroed record, so a block shorter than a
// record compares with zeros in its tail.
SimulatedProphet12::Record recordOf(const juce::MemoryBlock& b)
{
    SimulatedProphet12::Record r{};
    std::memcpy(r.data(), b.getData(), std::min(b.getSize(), r.size()));
    return r;
}
} // namespace

// Each test gets a fresh link and an event log built on it, so queues, the current bank and
// program, and THRU settings never carry over between tests.
class MidiInTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        link = std::make_unique<MidiCntrState>();
        log = std::make_unique<EventLog>(*link);
    }
    // The log is built from *link and is reset first, so it never outlives the link it was
    // attached to.
    void TearDown() override
    {
        log.reset();
        link.reset();
        LinkTest::TearDown();
    }
    // Feeds the bytes as one message with no source device, standing in for the MIDI input
    // thread's callback.
    void in(std::initializer_list<int> b) { link->handleIncomingMidiMessage(nullptr, message(b)); }

    std::unique_ptr<MidiCntrState> link;
    std::unique_ptr<EventLog> log;
};

// ------------------------------------------------------------------------------------------------
TEST_F(MidiInTest, NrpnFromTheSynthesizerReachesTheIncomingQueueWithThruOnOrOff)
{
    ChangeCounter changes;
    link->addChangeListener(&changes);
    for (const bool thru : {false, true})
    {
        SCOPED_TRACE(thru);
        // Both THRU settings are run because NRPN controllers stay inside the link either way;
        // with THRU on they must still not reach the host buffer.
        link->setThruMidiInToHost(thru);
        const int before = changes.count.load();
        // CC 99 and 98 set NRPN number 0*128+2 = 2, then CC 6 and 38 set the value 0*128+100 =
        // 100. The queue entry holds the offset in the upper 16 bits and the value below, so (8 <<
        // 16) + 100 is 524388.
        in({0xB0, 99, 0});
        in({0xB0, 98, 2});
        in({0xB0, 6, 0});
        in({0xB0, 38, 100});
        const auto queued = link->takeIncomingNrpns();
        ASSERT_EQ(queued.size(), 1);
        EXPECT_EQ(queued[0], (8 << 16) + 100); // offset 8, Level 1
        EXPECT_TRUE(hostThruContent(*link).empty());
        // The change broadcast arrives later, so this waits up to 5000 ms for the counter to pass
        // the value read before this pass.
        EXPECT_TRUE(pumpUntil([&] { return changes.count.load() > before; }, 5000));
    }
    link->removeChangeListener(&changes);
}

TEST_F(MidiInTest, TheNrpnHeaderPersistsForARunOfFineValues)
{
    in({0xB0, 99, 0});
    in({0xB0, 98, 7}); // FM 1, offset 32
    // The header persists and the coarse value stays until replaced: after MSB 1, each fine value
    // yields 1*128 + LSB. So 72 gives 200 and 73 gives 201, and after MSB 0 the LSB 5 gives just
    // 5.
    in({0xB0, 6, 1});
    in({0xB0, 38, 72});
    in({0xB0, 38, 73});
    in({0xB0, 6, 0});
    in({0xB0, 38, 5});
    const auto queued = link->takeIncomingNrpns();
    ASSERT_EQ(queued.size(), 3);
    EXPECT_EQ(queued[0], (32 << 16) + 200);
    EXPECT_EQ(queued[1], (32 << 16) + 201);
    EXPECT_EQ(queued[2], (32 << 16) + 5);
}

TEST_F(MidiInTest, NrpnNumbersThatMapToNoParameterAreDropped)
{
    struct Case
    {
        int msb, lsb;
        int expectedOffset; // -1: dropped
    };
    const Case cases[] = {
        {0, 77, 64},                 // NRPN 77: the unnamed byte 64
        {0, 78, -1},                 // NRPN 78: nothing
        {8, 0, -1},                  // NRPN 1024: global parameter 0, not a program parameter
        {8, 6, -1},                  // NRPN 1030
        {127, 127, -1}, {4, 0, 512}, // NRPN 512: layer-B Pitch 1
    };
    for (const auto& c : cases)
    {
        // The trace shows the NRPN number msb*128+lsb, e.g. {8, 0} is 1024 and {4, 0} is 512. Each
        // case sends the value 0*128+9 = 9, so a kept case expects its offset shifted left 16 plus
        // 9.
        SCOPED_TRACE(c.msb * 128 + c.lsb);
        in({0xB0, 99, c.msb});
        in({0xB0, 98, c.lsb});
        in({0xB0, 6, 0});
        in({0xB0, 38, 9});
        const auto queued = link->takeIncomingNrpns();
        if (c.expectedOffset < 0)
            EXPECT_TRUE(queued.isEmpty());
        else
            EXPECT_EQ(queued, juce::Array<int>({(c.expectedOffset << 16) + 9}));
    }
}

TEST_F(MidiInTest, AFineValueBeforeAnyNrpnHeaderIsDropped)
{
    // A fine value with no NRPN number set yet has nothing to attach to, so nothing is queued.
    in({0xB0, 38, 9});
    EXPECT_TRUE(link->takeIncomingNrpns().isEmpty());
}

TEST_F(MidiInTest, WithThruOffChannelMessagesBecomeEditorEvents)
{
    struct Case
    {
        std::initializer_list<int> bytes;
        std::optional<LinkEvent> expectedEvent;
    };
    // With THRU off each channel message is interpreted. The channel is the low nibble plus one
    // (0x93 is channel 4, 0x9F is 16), and a note-on with velocity 0 counts as a note-off. Pitch
    // bend joins the data bytes LSB first, so 0x01, 0x40 gives 0x40*128+1 = 0x2001. Controllers 7
    // and 0, aftertouch, channel pressure, clock and start make no event.
    const Case cases[] = {
        {{0x90, 60, 100}, LinkEvent::noteOn(1, 60, 100)},
        {{0x93, 61, 1}, LinkEvent::noteOn(4, 61, 1)},
        {{0x90, 60, 0}, LinkEvent::noteOff(1, 60)},
        {{0x82, 62, 40}, LinkEvent::noteOff(3, 62)},
        {{0xB0, 1, 77}, LinkEvent::controller(1, 1, 77)},
        {{0xB0, 7, 77}, std::nullopt},
        {{0xB0, 0, 3}, std::nullopt},
        {{0xE0, 0x01, 0x40}, LinkEvent::pitchBend(1, 0x2001)},
        {{0x9F, 60, 100}, LinkEvent::noteOn(16, 60, 100)},
        {{0x8F, 60, 0}, LinkEvent::noteOff(16, 60)},
        {{0xBF, 1, 5}, LinkEvent::controller(16, 1, 5)},
        {{0xEF, 0x00, 0x40}, LinkEvent::pitchBend(16, 0x2000)},
        {{0xA0, 60, 10}, std::nullopt},
        {{0xD0, 10}, std::nullopt},
        {{0xF8}, std::nullopt},
        {{0xFA}, std::nullopt},
    };
    link->setThruMidiInToHost(false);
    for (const auto& c : cases)
    {
        log->clear();
        in(c.bytes);
        const auto events = log->all();
        if (!c.expectedEvent.has_value())
            EXPECT_TRUE(events.empty()) << std::hex << events.size();
        else
            EXPECT_EQ(events, std::vector<LinkEvent>{*c.expectedEvent}) << std::hex << *c.bytes.begin();
    }
    // Nothing reaches the host buffer while THRU is off, whatever was interpreted.
    EXPECT_TRUE(hostThruContent(*link).empty());
}

// A parser that meets a stray F7 inside a running-status controller keeps it as the data byte
// (B0 06 F7); such a value would make an NRPN value above 14 bits.
TEST_F(MidiInTest, ChannelMessagesWithAStatusByteForADataByteAreDroppedOnBothPaths)
{
    // The dropped B0 06 F7 must not change the value MSB. The following LSB 100 still yields
    // 0*128+100 on NRPN 2, which is offset 8 as in the first test.
    in({0xB0, 99, 0});
    in({0xB0, 98, 2});
    in({0xB0, 6, 0xF7});
    in({0xB0, 38, 100});
    EXPECT_EQ(link->takeIncomingNrpns(), juce::Array<int>({(8 << 16) + 100})); // the bad MSB left no trace

    for (const bool thru : {false, true})
    {
        SCOPED_TRACE(thru);
        link->setThruMidiInToHost(thru);
        log->clear();
        // Each message carries a byte of 0x80 or above where a data byte belongs: a note number, a
        // velocity, a bend byte, a controller number, a program number or a controller value. All
        // must be dropped by both the interpreting path and the THRU path.
        for (const auto& bad :
             {message({0x90, 0xBC, 100}), message({0x80, 60, 0x80}), message({0xE0, 1, 0xC0}),
              message({0xB0, 0xA0, 1}), message({0xC0, 0x8A}), message({0xB0, 32, 0xF7})})
            link->handleIncomingMidiMessage(nullptr, bad);
        EXPECT_TRUE(log->all().empty());
        EXPECT_TRUE(hostThruContent(*link).empty());
        // Parameter 1024 is the one a received program change selects, as the cable edit in the
        // program change test shows. So 0 here means the bad C0 8A selected nothing.
        EXPECT_EQ(link->getParameterValue(1024), 0);
    }

    // The host's stream: the program change with a bad number selects nothing.
    juce::MidiBuffer hostMidi;
    hostMidi.addEvent(message({0xC0, 0x8A}), 0);
    hostMidi.addEvent(message({0xB0, 32, 0x81}), 1);
    // The host's buffer goes through processHostMidi as a 64-sample block at 44100 Hz. Its bad
    // program change and bank select must be dropped the same way.
    link->processHostMidi(hostMidi, 64, 44100.0);
    EXPECT_EQ(link->getParameterValue(1024), 0);
    EXPECT_TRUE(log->all().empty());
}

TEST_F(MidiInTest, TheThruFilterTakesWhatTheHostShouldSeeAndKeepsNrpnAndSysexHere)
{
    struct Case
    {
        std::initializer_list<int> bytes;
        bool takenForHost;
    };
    // CC 6, 38, 98 and 99 carry NRPN and stay in the link, as do timing clock and SysEx. Other
    // channel messages and start (FA) pass through byte for byte. Three bytes with no status byte
    // are a SysEx continuation and are not passed on.
    const Case cases[] = {
        {{0x90, 60, 100}, true},
        {{0x80, 60, 0}, true},
        {{0xB0, 7, 100}, true},
        {{0xB0, 1, 100}, true},
        {{0xB0, 6, 1}, false},
        {{0xB0, 38, 1}, false},
        {{0xB0, 98, 1}, false},
        {{0xB0, 99, 1}, false},
        {{0xE0, 0, 64}, true},
        {{0xA0, 60, 1}, true},
        {{0xD0, 5}, true},
        {{0xFA}, true},
        {{0xF8}, false},
        {{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, false},
        {{0x01, 0x02, 0x03}, false}, // a SysEx continuation piece stays with its SysEx
    };
    link->setThruMidiInToHost(true);
    for (const auto& c : cases)
    {
        link->clearHostThruBuffer();
        log->clear();
        in(c.bytes);
        const auto host = hostThruContent(*link);
        ASSERT_EQ(host.size(), c.takenForHost ? 1u : 0u) << std::hex << *c.bytes.begin();
        if (c.takenForHost)
        {
            EXPECT_EQ(host[0], bytes(c.bytes));
        }
        // Even a taken message leaves the event log empty, so with THRU on a message goes to one
        // place only.
        EXPECT_TRUE(log->all().empty()); // a message taken for the host is not interpreted
    }
}

TEST_F(MidiInTest, BankSelectIsNotedOnBothPaths)
{
    for (const bool thru : {false, true})
    {
        link->setThruMidiInToHost(thru);
        // Each pass uses a different bank, 2 then 3, so the check proves this pass's bank select
        // was noted and is not a leftover. With THRU on the message also reaches the host buffer.
        in({0xB0, 32, thru ? 3 : 2});
        EXPECT_EQ(link->getCurrentBank(), thru ? 3 : 2);
        EXPECT_EQ(hostThruContent(*link).size(), thru ? 1u : 0u);
    }
}

TEST_F(MidiInTest, ProgramChangeLoadsFromTheMirrorAndSendsNothingToTheSynthesizer)
{
    // The capture device is attached as the link's output so the end of the test can check that no
    // program change sent anything.
    CaptureDevice out("Vantle PC Out");
    out.attachTo(*link);
    CableRecorder cables;
    link->addCableListener(&cables);
    // Read once before the loop: the slot for bank 1 program 10 is what the edit program must hold
    // after each Program Change.
    const auto expected = link->getBankSlot(1, 10);

    for (const bool automation : {false, true})
    {
        SCOPED_TRACE(automation);
        link->setProgramChangeWithAutomation(automation);
        // Moves the selection back to program 0 before each pass. Otherwise the second pass's bank
        // 1 program 10 would repeat the first, and a repeat does nothing, as the end of the test
        // shows.
        link->programNumberToBankAndProgram(0);
        link->storeProgram(false, 0, 0, juce::MemoryBlock(1024, true));
        log->clear();
        link->clearHostThruBuffer();
        {
            std::lock_guard<std::mutex> lock(cables.mutex);
            cables.calls.clear();
        }

        // Bank select 1 then program change 10 select program 1*99+10 = 109, the value the cable
        // edit carries with automation on.
        in({0xB0, 32, 1});
        in({0xC0, 10});
        EXPECT_EQ(link->getCurrentBank(), 1);
        EXPECT_EQ(link->getCurrentProgram(), 10);
        EXPECT_EQ(link->getEditProgram(), expected);
        EXPECT_EQ(log->count(LinkEvent::programLoaded()), 1);

        std::vector<CableRecorder::Call> calls;
        {
            std::lock_guard<std::mutex> lock(cables.mutex);
            calls = cables.calls;
        }
        if (automation)
        {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].parameter, 1024);
            EXPECT_EQ(calls[0].value, 109);
            // The link has not sent it; the edit entry selects it as automation would.
            EXPECT_EQ(calls[0].origin, Edit::Origin::programReceived);
            EXPECT_EQ(calls[0].phase, Edit::Phase::step);
            const auto host = hostThruContent(*link);
            // With automation on, both the bank select and the program change also reach the host
            // buffer, in arrival order. With it off, neither does and no cable edit is made.
            ASSERT_EQ(host.size(), 2u);
            EXPECT_EQ(host[0], bytes({0xB0, 32, 1}));
            EXPECT_EQ(host[1], bytes({0xC0, 10}));
        }
        else
        {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(hostThruContent(*link).empty());
        }
    }
    // A second Program Change 10 in a row does nothing.
    log->clear();
    // The link is already on bank 1 program 10, so this repeat leaves the log empty. Like every
    // Program Change in this test, it sends nothing to the output.
    in({0xC0, 10});
    EXPECT_TRUE(log->all().empty());
    EXPECT_EQ(out.count(), 0u);
    link->removeCableListener(&cables);
}

TEST_F(MidiInTest, ProgramChangeAfterABankSelectBeyondTheMirrorLoadsNothing)
{
    const auto before = link->getEditProgram();
    // Bank 100 is beyond the eight banks, and program 120 is past the last of 99 programs (0 to
    // 98). So neither program change loads anything and the edit program stays as read before.
    in({0xB0, 32, 100});
    in({0xC0, 5});
    in({0xB0, 32, 7});
    in({0xC0, 120}); // bank 7 program 120 is past the last program
    EXPECT_EQ(link->getEditProgram(), before);
    EXPECT_EQ(log->count(LinkEvent::programLoaded()), 0);
}

TEST_F(MidiInTest, TimingClockNeverReachesTheHostOrTheEditor)
{
    for (const bool thru : {false, true})
    {
        link->setThruMidiInToHost(thru);
        // Sends 24 clocks under each THRU setting. Clock is never buffered for the host nor turned
        // into an event.
        for (int i = 0; i < 24; ++i)
            in({0xF8});
    }
    EXPECT_TRUE(hostThruContent(*link).empty());
    EXPECT_TRUE(log->all().empty());
}

TEST_F(MidiInTest, HostThruKeepsHalfASecondOfMessages)
{
    link->setThruMidiInToHost(true);
    in({0x90, 60, 1});
    in({0x90, 61, 1});
    EXPECT_EQ(hostThruContent(*link).size(), 2u);
    // Waits 600 ms by the millisecond counter, longer than the half second the buffer keeps. By
    // the time the third note arrives, the two earlier notes must have expired.
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(waitUntil([&] { return juce::Time::getMillisecondCounter() - start >= 600; }, 5000));
    in({0x90, 62, 1});
    const auto host = hostThruContent(*link);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0], bytes({0x90, 62, 1}));
}

// ------------------------------------------------------------------------------------------------
TEST_F(MidiInTest, AProgramDumpArrivesWholeHoweverItIsCutIntoPieces)
{
    const auto record = SimulatedProphet12::patternRecord(3, 33);
    const auto dump = programDumpFor(record, 5, 17);
    // 0 sends the dump whole, while 1 and 7 give many pieces. 1177 leaves the final F7 alone as a
    // one-byte piece. Each pass first zeroes slot 5/17, so the check proves this pass stored the
    // record.
    for (const int pieceSize : {0, 1, 7, 256, 1000, 1177})
    {
        SCOPED_TRACE(pieceSize);
        link->storeProgram(true, 5, 17, juce::MemoryBlock(1024, true));
        log->clear();
        if (pieceSize == 0)
        {
            feed(*link, dump);
        }
        else
        {
            for (size_t start = 0; start < dump.getSize(); start += static_cast<size_t>(pieceSize))
                feed(*link,
                     juce::MemoryBlock(static_cast<const char*>(dump.getData()) + start,
                                       std::min(static_cast<size_t>(pieceSize), dump.getSize() - start)));
        }
        // However it was cut, the reassembled dump is handled once: one bank change, one program
        // load, and the record unpacked into bank 5 slot 17.
        EXPECT_EQ(log->count(LinkEvent::bankChanged()), 1);
        EXPECT_EQ(log->count(LinkEvent::programLoaded()), 1);
        EXPECT_EQ(recordOf(link->getBankSlot(5, 17)), record);
    }
}

TEST_F(MidiInTest, ContinuationsWithoutAStartAreDroppedAndANewStartReplacesAnUnfinishedOne)
{
    const auto record = SimulatedProphet12::patternRecord(2, 2);
    const auto dump = programDumpFor(record, 0, 1);
    // The 500 bytes from offset 100 have no F0 before them and are dropped. The 600-byte start
    // stays unfinished until the full dump's F0 discards it and begins again. So exactly one
    // complete dump is stored.
    feed(*link, juce::MemoryBlock(static_cast<const char*>(dump.getData()) + 100, 500)); // no start
    feed(*link, juce::MemoryBlock(dump.getData(), 600));                                 // start, unfinished
    feed(*link, dump);                                                                   // a new start
    EXPECT_EQ(log->count(LinkEvent::bankChanged()), 1);
    EXPECT_EQ(recordOf(link->getBankSlot(0, 1)), record);
}

TEST_F(MidiInTest, APartialSysexNoticeFlushesATornDumpWhichIsThenRejected)
{
    const auto before = link->getBankSlot(0, 1);
    const auto dump = programDumpFor(SimulatedProphet12::patternRecord(1, 1), 0, 1);
    feed(*link, juce::MemoryBlock(dump.getData(), 700));
    const juce::uint8 ignored[] = {0xF0};
    // The notice ends the dump gathered so far at 700 of its bytes, and the torn dump is rejected.
    // The remaining bytes then leave bank 0 slot 1 and the log untouched.
    link->handlePartialSysexMessage(nullptr, ignored, 1, 0.0);
    // The rest of the dump now has nothing to continue.
    feed(*link, juce::MemoryBlock(static_cast<const char*>(dump.getData()) + 700, dump.getSize() - 700));
    EXPECT_EQ(link->getBankSlot(0, 1), before);
    EXPECT_TRUE(log->all().empty());
}

TEST_F(MidiInTest, AProgramDumpWhileIdleReplacesTheSlotAndTheEditProgram)
{
    const auto record = SimulatedProphet12::patternRecord(7, 7);
    // While idle, a dump for bank 5 program 17 both fills that slot and becomes the edit program.
    // The log gets a bank change followed by a program load, in that order.
    feed(*link, programDumpFor(record, 5, 17));
    EXPECT_EQ(link->getCurrentBank(), 5);
    EXPECT_EQ(link->getCurrentProgram(), 17);
    EXPECT_EQ(recordOf(link->getBankSlot(5, 17)), record);
    EXPECT_EQ(recordOf(link->getEditProgram()), record);
    EXPECT_EQ(log->all(), (std::vector<LinkEvent>{LinkEvent::bankChanged(), LinkEvent::programLoaded()}));
}

// A dump whose program byte is above 98 or whose bank is beyond the eight names no program: it is
// stored nowhere, neither in a bank nor as the edit program, and the current program stays.
TEST_F(MidiInTest, DumpsForBanksOrSlotsThatDoNotExistAreNeverStored)
{
    const auto record = SimulatedProphet12::patternRecord(4, 4);
    // Selects 2*99+7 = 205, which is bank 2 program 7. Every invalid dump below must leave that
    // selection, the edit program and all eight banks' data as they were.
    link->selectProgram(2 * 99 + 7, false, false);
    const auto editBefore = link->getEditProgram();
    std::array<juce::MemoryBlock, 8> before;
    for (int b = 0; b < 8; ++b)
        before[static_cast<size_t>(b)] = link->getBankData(b);
    // Banks 8, 9 and 127 exceed the eight banks, and programs 99 and 127 exceed 98. {127, 98}
    // pairs a valid program with a bad bank.
    for (const auto& [bank, program] :
         std::vector<std::pair<int, int>>{{8, 0}, {9, 3}, {127, 98}, {0, 99}, {3, 127}})
    {
        SCOPED_TRACE(testing::Message() << bank << "/" << program);
        log->clear();
        feed(*link, programDumpFor(record, bank, program));
        EXPECT_TRUE(log->all().empty());
        EXPECT_EQ(link->getCurrentBank(), 2);
        EXPECT_EQ(link->getCurrentProgram(), 7);
        EXPECT_EQ(link->getEditProgram(), editBefore);
    }
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(link->getBankData(b), before[static_cast<size_t>(b)]);
}

TEST_F(MidiInTest, DumpsAreRecognisedByDeviceCommandAndLength)
{
    const auto record = SimulatedProphet12::patternRecord(6, 6);
    auto program = programDumpFor(record, 1, 1);
    auto module = programDumpFor(record, 1, 2, 0x2B);
    auto otherDevice = programDumpFor(record, 1, 3, 0x2C);
    auto otherCommand = programDumpFor(record, 1, 4);
    // Byte 3 is the command. 0x04 replaces the program dump's 0x02, so this dump is otherwise well
    // formed but must be ignored.
    static_cast<juce::uint8*>(otherCommand.getData())[3] = 0x04;
    auto shortProgram = programDumpFor(record, 1, 5);
    shortProgram.removeSection(600, 1); // 1177 bytes, still ending with F7
    auto edit = editBufferDumpFor(record);
    auto shortEdit = edit;
    shortEdit.removeSection(600, 1); // 1175 bytes

    struct Case
    {
        const char* name;
        juce::MemoryBlock message;
        int bankChangedEvents, programLoadedEvents;
    };
    // A dump is told apart by its id byte, command and exact length. 0x2A and 0x2B both load, 0x2C
    // does not, and one byte short rejects either kind. An edit buffer dump loads a program
    // without a bank change. The final check holds because every accepted dump carries the same
    // record.
    const Case cases[] = {
        {"program dump", program, 1, 1},
        {"module program dump", module, 1, 1},
        {"other device", otherDevice, 0, 0},
        {"other command", otherCommand, 0, 0},
        {"1177-byte program dump", shortProgram, 0, 0},
        {"edit buffer dump", edit, 0, 1},
        {"1175-byte edit buffer dump", shortEdit, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log->clear();
        feed(*link, c.message);
        EXPECT_EQ(log->count(LinkEvent::bankChanged()), c.bankChangedEvents);
        EXPECT_EQ(log->count(LinkEvent::programLoaded()), c.programLoadedEvents);
    }
    EXPECT_EQ(recordOf(link->getEditProgram()), record);
}

TEST_F(MidiInTest, GlobalDumpsFillTheGlobalBlock)
{
    // A global dump puts each byte after the four-byte header into the global block from index 0.
    // So 5, 6 and 7 fill indexes 0 to 2, and index 3 stays 0.
    feed(*link, bytes({0xF0, 0x01, 0x2A, 0x0F, 5, 6, 7, 0xF7}));
    EXPECT_EQ(link->getGlobal(0), 5);
    EXPECT_EQ(link->getGlobal(1), 6);
    EXPECT_EQ(link->getGlobal(2), 7);
    EXPECT_EQ(link->getGlobal(3), 0);
    EXPECT_TRUE(link->isGlobalsReceived());
    EXPECT_EQ(log->count(LinkEvent::globalsArrived()), 1);

    // Longer than the block: the block is filled and the rest dropped.
    juce::MemoryBlock longDump(150, true);
    auto* d = static_cast<juce::uint8*>(longDump.getData());
    d[0] = 0xF0;
    d[1] = 0x01;
    d[2] = 0x2B;
    d[3] = 0x0F;
    // Byte i holds i & 0x7F, and global k comes from byte 4+k, so global 99 is byte 103 with value
    // 103. Global 100 reads 0 although byte 104 carried 104, so the block ends at index 99. The id
    // byte 0x2B is accepted here as well.
    for (int i = 4; i < 149; ++i)
        d[i] = static_cast<juce::uint8>(i & 0x7F);
    d[149] = 0xF7;
    feed(*link, longDump);
    EXPECT_EQ(link->getGlobal(99), 103);
    EXPECT_EQ(link->getGlobal(100), 0);

    // requestGlobals clears the received flag and posts the request event even though nothing can
    // be sent.
    link->requestGlobals(); // no output port: only the state and the event
    EXPECT_FALSE(link->isGlobalsReceived());
    EXPECT_EQ(log->count(LinkEvent::globalsRequested()), 1);
}

TEST_F(MidiInTest, DeviceIdentityRepliesAreDecoded)
{
    struct Case
    {
        juce::MemoryBlock reply;
        const char* text;
    };
    // The last two version bytes are read one nibble per digit, so 0x14 shows as 1.4 and 0x21 as
    // 2.1. The id byte picks the model name. An unknown id, or a reply too short to hold these
    // bytes, gives the unknown-device text.
    const Case cases[] = {
        {bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x2A, 0, 0, 0, 0x14, 0x21, 0xF7}),
         " DSI - Prophet 12 Kbd - Main: 1.4 Voice: 2.1"},
        {bytes({0xF0, 0x7E, 0x05, 0x06, 0x02, 0x01, 0x2B, 0, 0, 0, 0x10, 0x09, 0xF7}),
         " DSI - Prophet 12 Mdl - Main: 1.0 Voice: 0.9"},
        {bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x30, 0, 0, 0, 0x14, 0x21, 0xF7}),
         "Connected - Device Unknown"},
        {bytes({0xF0, 0x7E, 0x00, 0x06, 0xF7}), "Connected - Device Unknown"},
    };
    for (const auto& c : cases)
    {
        feed(*link, c.reply);
        EXPECT_EQ(link->getDeviceIdentityText(), juce::String(c.text));
    }
}

TEST_F(MidiInTest, QueuesStayBoundedWhenNobodyDrainsThem)
{
    // 200000 events and 200000 fine values far exceed maxQueuedCodes. Each queue must drop its
    // oldest entries while keeping the newest, in order.
    for (int i = 0; i < 200000; ++i)
        link->postEvent(LinkEvent::parameterChanged(0, i));
    in({0xB0, 99, 0});
    in({0xB0, 98, 2});
    in({0xB0, 6, 0});
    for (int i = 0; i < 200000; ++i)
        in({0xB0, 38, i & 0x7F});
    const auto events = link->takeEvents();
    EXPECT_LE(events.size(), MidiCntrState::maxQueuedCodes);
    EXPECT_EQ(events.getLast(), LinkEvent::parameterChanged(0, 199999)); // the newest are kept, in order
    EXPECT_EQ(events[events.size() - 2], LinkEvent::parameterChanged(0, 199998));
    const auto nrpns = link->takeIncomingNrpns();
    EXPECT_LE(nrpns.size(), MidiCntrState::maxQueuedCodes);
    // The last fine value is 199999 & 0x7F = 63, so the newest NRPN entry is (8 << 16) + 63 under
    // the NRPN 2 header set above.
    EXPECT_EQ(nrpns.getLast(), (8 << 16) + (199999 & 0x7F));
}
