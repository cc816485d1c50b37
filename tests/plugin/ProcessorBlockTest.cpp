// processBlock: MIDI clock to the synthesizer, host MIDI routing, MIDI In to the host, bad input.

#include "ProcessorHarness.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
using namespace vantle::test;

// Fixture in which each test gets a fresh processor wired to a play head that starts stopped at
// position 0 and 120 BPM. Tests open their ports first and then call prepare, so the clock switch
// and sample rate are set before the first block.
class ProcessorBlocks : public ProcessorTestBase
{
protected:
    void SetUp() override
    {
        // The base SetUp wipes the settings folder and start-up preset, so it must run before
        // makeProcessor builds a processor from those files.
        ProcessorTestBase::SetUp();
        processor = makeProcessor();
        // The play head is attached before any block runs, because processBlock reads the
        // transport only through it.
        processor->setPlayHead(&playHead);
        playHead.info.setBpm(120.0);
        playHead.info.setPpqPosition(0.0);
        playHead.info.setTimeInSamples(0);
        playHead.info.setIsPlaying(false);
    }
    // The processor is destroyed here because playHead is declared after it and so would be
    // destroyed first. Resetting the processor early keeps the play head alive for as long as the
    // processor can still reach it.
    void TearDown() override { processor.reset(); }

    void prepare(bool clockOn, double rate = 48000.0, int block = 512)
    {
        // The clock switch is set before prepareToPlay, so the first block already runs with it.
        processor->getLink().setClockOn(clockOn);
        // This sets the rate that getSampleRate returns in playBlock, alongside the prepareToPlay
        // call below.
        processor->setRateAndBufferSizeDetails(rate, block);
        processor->prepareToPlay(rate, block);
    }

    // Runs a block, then moves the play head on by it when it plays.
    void playBlock(int n)
    {
        runBlock(*processor, n);
        if (playHead.info.getIsPlaying())
        {
            const double bpm = *playHead.info.getBpm();
            // The play head advances by bpm/60 quarter notes per second. For example, 120/60 × 512
            // / 48000 ≈ 0.0213 quarter notes per 512-sample block at 48 kHz.
            playHead.info.setPpqPosition(*playHead.info.getPpqPosition() +
                                         bpm / 60.0 * n / processor->getSampleRate());
            // The sample time advances only while playing, just like the ppq position.
            playHead.info.setTimeInSamples(*playHead.info.getTimeInSamples() + n);
        }
    }

    static int count(const std::vector<int>& statuses, int status)
    {
        // Counts exact status values, so callers pass statuses() output, where channel bits are
        // already stripped.
        return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
    }

    std::unique_ptr<VantleAudioProcessor> processor;
    TestPlayHead playHead;
};

TEST_F(ProcessorBlocks, TransportBecomesClockForTheSynth)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(true);

    // Stop (0xFC) is followed by Song Position Pointer (0xF2), which reports the stopped position.
    playBlock(512); // the transport read before the first block: stopped at 0
    ASSERT_TRUE(synth.waitForCount(2));
    EXPECT_EQ(statuses(synth.take()), (std::vector<int>{0xFC, 0xF2}));

    playHead.info.setIsPlaying(true);
    // Output lags the transport by one block: this block still reports the stop, and playback
    // messages come from the next blocks.
    playBlock(512); // generated from the stopped transport read at the end of the previous block
    for (int b = 0; b < 20; ++b)
        playBlock(512);
    // 20 playing blocks = 10240 samples; at 120 BPM and 48 kHz a clock every 1000 samples: 11 clocks.
    ASSERT_TRUE(synth.waitForCount(12));
    // Extra pumping lets any surplus messages arrive, so the exact size check below would catch
    // them.
    pumpMessages(50);
    const auto got = statuses(synth.take());
    ASSERT_FALSE(got.empty());
    // 0xFB is Continue. Playback resumes from the reported song position instead of sending Start.
    EXPECT_EQ(got.front(), 0xFB) << "playback starts with Continue";
    EXPECT_EQ(count(got, 0xF8), 11);
    EXPECT_EQ(count(got, 0xFA), 0) << "Start is never sent";
    // The 12 messages are one Continue plus 11 clocks.
    EXPECT_EQ(got.size(), 12u);

    playHead.info.setIsPlaying(false);
    // Two blocks are needed because the first one after stopping is still generated from the
    // playing transport.
    playBlock(512);
    playBlock(512);
    ASSERT_TRUE(synth.waitForCount(2));
    pumpMessages(50);
    EXPECT_EQ(statuses(synth.take()), (std::vector<int>{0xFC, 0xF2}));
}

// With the clock off, not even the initial Stop or Song Position is sent.
TEST_F(ProcessorBlocks, ClockSwitchedOffSendsNothing)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(false);
    playBlock(512);
    playHead.info.setIsPlaying(true);
    for (int b = 0; b < 10; ++b)
        playBlock(512);
    pumpMessages(100);
    EXPECT_TRUE(synth.snapshot().empty());
}

TEST_F(ProcessorBlocks, PlayHeadThatReportsNothingCountsAsStoppedAtZero)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(true);
    playHead.info.setIsPlaying(true);
    playHead.info.setPpqPosition(8.0);
    playBlock(512);
    playBlock(512);
    playBlock(512);
    ASSERT_TRUE(synth.waitForCount(4));
    // Output from the first blocks is discarded; only what follows the switch to "nothing" is
    // examined.
    synth.take();

    playHead.reports = false;
    playBlock(512); // generated from the playing transport
    playBlock(512); // generated from "nothing": stopped at 0
    playBlock(512);
    // A null play head must behave like one that reports nothing. The exact comparison below means
    // no second Stop is sent for it.
    processor->setPlayHead(nullptr);
    playBlock(512);
    ASSERT_TRUE(synth.waitForCount(2));
    pumpMessages(50);
    auto got = synth.take();
    // Clocks are removed because the block generated from the playing transport may still emit
    // some.
    std::erase_if(got, [](const juce::MidiMessage& m) { return m.getRawData()[0] == 0xF8; });
    ASSERT_EQ(statuses(got), (std::vector<int>{0xFC, 0xF2}));
    // The two data bytes of Song Position are its LSB and MSB, and both are 0 for position zero.
    EXPECT_EQ(got[1].getRawData()[1], 0);
    EXPECT_EQ(got[1].getRawData()[2], 0);
}

TEST_F(ProcessorBlocks, NonPositiveTempoSendsNoClock)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(true);
    playBlock(512);
    ASSERT_TRUE(synth.waitForCount(2));
    // This discards the Stop and Song Position produced by the first stopped block.
    synth.take();
    playHead.info.setIsPlaying(true);
    for (double bpm : {0.0, -120.0, std::numeric_limits<double>::quiet_NaN()})
    {
        // runBlock is used instead of playBlock so the play head is not advanced with a zero,
        // negative or NaN tempo. The test expects no Continue and no clocks for any of them.
        playHead.info.setBpm(bpm);
        for (int b = 0; b < 5; ++b)
            runBlock(*processor, 512);
    }
    pumpMessages(100);
    EXPECT_TRUE(synth.snapshot().empty());
}

TEST_F(ProcessorBlocks, HostBankSelectAndProgramChangeSelectAMirroredProgram)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(false);
    processor->getLink().takeEvents();

    juce::MidiBuffer host;
    host.addEvent(juce::MidiMessage::controllerEvent(1, 32, 2), 0);
    host.addEvent(juce::MidiMessage::programChange(1, 5), 10);
    // Controller 32 is the bank select LSB. Both messages arrive in a single block, at samples 0
    // and 10.
    runBlock(*processor, 512, host);
    EXPECT_TRUE(host.isEmpty()) << "host MIDI never passes through to the host";

    EXPECT_EQ(processor->getLink().getCurrentBank(), 2);
    EXPECT_EQ(processor->getLink().getCurrentProgram(), 5);
    EXPECT_EQ(processor->getLink().getEditProgram(), processor->getLink().getBankSlot(2, 5));
    // Parameter 618 reports bank*99+program over 791, the top number of eight banks (7*99+98).
    // Here that is 2*99+5 = 203, so 203/791.
    EXPECT_FLOAT_EQ(processor->getParameter(618), 203.0f / 791.0f);
    EXPECT_TRUE(processor->getLink().takeEvents().contains(LinkEvent::programLoaded()));

    ASSERT_TRUE(synth.waitForCount(2));
    pumpMessages(50);
    // Bank select 0 first moves to bank 2 with program 0, then the program change selects 203.
    const auto got = synth.snapshot();
    ASSERT_GE(got.size(), 2u);
    // Only the last two messages are checked; anything sent earlier is ignored.
    const auto& cc = got[got.size() - 2];
    const auto& pc = got.back();
    EXPECT_TRUE(cc.isController() && cc.getControllerNumber() == 32 && cc.getControllerValue() == 2);
    EXPECT_TRUE(pc.isProgramChange() && pc.getProgramChangeNumber() == 5);
    // The program change goes out on the processor's own MIDI channel, not the host's channel 1.
    EXPECT_EQ(pc.getChannel(), processor->getLink().getMidiChannel());
}

TEST_F(ProcessorBlocks, HostNrpnIsNeitherForwardedNorApplied)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(false);
    const auto before = processor->getLink().getEditProgram();
    processor->getLink().takeEvents();

    juce::MidiBuffer host;
    int position = 0;
    // These four controllers form an NRPN sequence that addresses parameter 2 with value 100, the
    // same one that drives Level 1 (record offset 8) when it comes from the synthesizer.
    for (auto [cc, v] : {std::pair{99, 0}, {98, 2}, {6, 0}, {38, 100}})
        host.addEvent(juce::MidiMessage::controllerEvent(1, cc, v), position++);
    runBlock(*processor, 512, host);
    pumpMessages(100);

    EXPECT_TRUE(synth.snapshot().empty());
    EXPECT_EQ(processor->getLink().getEditProgram(), before);
    // Each controller reaches the editor as a plain controller event.
    const auto events = processor->getLink().takeEvents();
    EXPECT_TRUE(events.contains(LinkEvent::controller(1, 38, 100)));
    // The NRPN must not be decoded into a change of Level 1.
    EXPECT_FALSE(events.contains(LinkEvent::parameterChanged(8, 100)));
}

TEST_F(ProcessorBlocks, HostNotesAreForwardedOnlyWithThru)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    prepare(false);

    for (bool thru : {false, true})
    {
        // The editor is told about the host note whether thru is on or off; only the forwarding to
        // MIDI Out depends on the switch.
        processor->getLink().setThruHostToMidiOut(thru);
        // Pending events are drained so that contains() below only sees this pass.
        processor->getLink().takeEvents();
        juce::MidiBuffer host;
        host.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(90)), 3);
        runBlock(*processor, 512, host);
        pumpMessages(100);
        EXPECT_TRUE(processor->getLink().takeEvents().contains(LinkEvent::noteOn(1, 60, 90))) << thru;
        const auto got = synth.take();
        EXPECT_EQ(got.size(), thru ? 1u : 0u);
        if (thru)
        {
            ASSERT_FALSE(got.empty());
            EXPECT_TRUE(got[0].isNoteOn());
        }
    }
}

TEST_F(ProcessorBlocks, MidiInReachesTheHostInTheNextBlock)
{
    vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
    connectInput(*processor, synthOut);
    processor->getLink().setThruMidiInToHost(true);
    prepare(false);

    synthOut.push(juce::MidiMessage::noteOn(1, 64, static_cast<juce::uint8>(100)));
    synthOut.push(juce::MidiMessage::controllerEvent(1, 74, 20));
    // Waiting for delivery ensures the processor's input holds both messages before the block
    // runs.
    ASSERT_TRUE(synthOut.waitUntilDelivered(2000));

    juce::MidiBuffer host;
    // The host's own channel 2 note is in the buffer to prove that host MIDI is removed from it.
    host.addEvent(juce::MidiMessage::noteOn(2, 10, static_cast<juce::uint8>(10)), 0);
    runBlock(*processor, 256, host);
    std::vector<juce::MidiMessage> got;
    for (const auto meta : host)
    {
        EXPECT_GE(meta.samplePosition, 0);
        EXPECT_LT(meta.samplePosition, 256);
        got.push_back(meta.getMessage());
    }
    // The messages keep their arrival order.
    ASSERT_EQ(got.size(), 2u) << "only the MIDI In messages, none of the host's own";
    EXPECT_TRUE(got[0].isNoteOn() && got[0].getNoteNumber() == 64);
    EXPECT_TRUE(got[1].isController() && got[1].getControllerNumber() == 74);

    juce::MidiBuffer next;
    runBlock(*processor, 256, next);
    // An empty buffer proves the queued MIDI In messages are cleared once they reach the host.
    EXPECT_TRUE(next.isEmpty()) << "delivered once";
}

TEST_F(ProcessorBlocks, MidiInOlderThanHalfASecondIsDropped)
{
    vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
    connectInput(*processor, synthOut);
    processor->getLink().setThruMidiInToHost(true);
    prepare(false);

    synthOut.push(juce::MidiMessage::noteOn(1, 50, static_cast<juce::uint8>(100)));
    ASSERT_TRUE(synthOut.waitUntilDelivered(2000));
    // The 600 ms pause makes the first note older than the half-second limit when the block runs,
    // while the second note stays fresh.
    juce::Thread::sleep(600);
    synthOut.push(juce::MidiMessage::noteOn(1, 51, static_cast<juce::uint8>(100)));
    ASSERT_TRUE(synthOut.waitUntilDelivered(2000));

    juce::MidiBuffer host;
    runBlock(*processor, 512, host);
    std::vector<int> notes;
    for (const auto meta : host)
        notes.push_back(meta.getMessage().getNoteNumber());
    EXPECT_EQ(notes, std::vector<int>{51});
}

TEST_F(ProcessorBlocks, AudioInputPassesThrough)
{
    prepare(false);
    juce::AudioBuffer<float> buffer(2, 64);
    // The ramps run in opposite directions on the two channels, so swapped or mixed channels would
    // also fail the comparison.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            buffer.setSample(c, i, 0.01f * static_cast<float>(i) * (c == 0 ? 1.0f : -1.0f));
    juce::AudioBuffer<float> copy(buffer);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(buffer.getSample(c, i), copy.getSample(c, i));
}

TEST_F(ProcessorBlocks, BadTransportRatesBlocksAndHostMidiNeverBreakAnything)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
    connectInput(*processor, synthOut);
    processor->getLink().setThruMidiInToHost(true);

    // A fixed seed makes every run use the same sequence, so a failure reproduces.
    std::mt19937 rng(99);
    // The rates include degenerate values such as 1 Hz and 0 Hz next to common ones.
    const double rates[] = {44100, 48000, 88200,   96000, 176400, 192000,
                            8000,  22050, 12345.6, 1.0,   384000, 0.0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tempos[] = {120.0, 0.0, -60.0, nan, 1e-9, 1e9, 33.3};
    const double positions[] = {0.0, -4.0, 1e12, nan, std::numeric_limits<double>::infinity(), 3.75};
    for (int round = 0; round < 6; ++round)
    {
        const double rate = rates[rng() % std::size(rates)];
        // Prepared block sizes range from 1 to 8192.
        const int block = 1 + static_cast<int>(rng() % 8192);
        prepare(rng() % 2 == 0, rate, block);
        for (int b = 0; b < 15; ++b)
        {
            // One block in five, on average, gets a play head that reports nothing.
            playHead.reports = rng() % 5 != 0;
            playHead.info.setIsPlaying(rng() % 3 != 0);
            playHead.info.setIsLooping(rng() % 2 == 0);
            playHead.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, static_cast<double>(rng() % 8)});
            playHead.info.setBpm(tempos[rng() % std::size(tempos)]);
            playHead.info.setPpqPosition(rng() % 3 == 0 ? positions[rng() % std::size(positions)]
                                                        : std::uniform_real_distribution<double>(0, 64)(rng));
            if (rng() % 4 == 0)
                synthOut.push(juce::MidiMessage::noteOn(1 + static_cast<int>(rng() % 16),
                                                        static_cast<int>(rng() % 128),
                                                        static_cast<juce::uint8>(rng() % 128)));

            // In about two blocks of three, the actual block size differs from the prepared one.
            const int n = rng() % 3 == 0 ? block : 1 + static_cast<int>(rng() % 8192);
            juce::MidiBuffer host;
            const int events = static_cast<int>(rng() % 12);
            for (int e = 0; e < events; ++e)
            {
                juce::uint8 raw[8];
                const int size = 1 + static_cast<int>(rng() % 8);
                for (auto& byte : raw)
                    byte = static_cast<juce::uint8>(rng());
                // About half the events get a status byte of 0x80 or higher; the others start with
                // an arbitrary byte.
                if (rng() % 2 == 0)
                    raw[0] = static_cast<juce::uint8>(0x80 | (rng() & 0x7F));
                // rng() % (n+5) gives 0..n+4, so positions run from -2 to n+2 and some lie before
                // or past the block.
                host.addEvent(raw, size, static_cast<int>(rng() % static_cast<unsigned>(n + 5)) - 2);
            }
            juce::AudioBuffer<float> buffer(2, n);
            buffer.clear();
            processor->processBlock(buffer, host);
            for (const auto meta : host)
            {
                // Whatever the processor leaves in the buffer must lie inside the block it just
                // processed.
                ASSERT_GE(meta.samplePosition, 0);
                ASSERT_LT(meta.samplePosition, n);
            }
        }
        // Resources are released between rounds, so every round starts with its own prepare.
        processor->releaseResources();
    }
    pumpMessages(50);
    // After all of this, the edit program must still be a full 1024-byte record.
    EXPECT_EQ(processor->getLink().getEditProgram().getSize(), 1024u);
}
} // namespace
