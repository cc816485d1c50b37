/*
 * Checks the MIDI clock generator, which turns the host transport seen at each block start into
 * Stop, Continue, Song Position Pointer and timing clock messages; the tests expect Start never to
 * be sent. A Transport object moves the position by whole blocks as a host reports it, ClockTest
 * drives the generator one block at a time through it, and events are compared as sample-and-bytes
 * pairs. The fixed cases trace the stop, start, locate, loop-end and tempo rules at 120 BPM and 48
 * kHz, where a clock is 1000 samples and a quarter note 24000. ClockSkipTest checks that an
 * invalid tempo, position or sample rate leaves both the output and the state untouched. A random
 * run then compares the generator, block by block, with ReferenceClock, which applies the same
 * rules one sample at a time.
 */
#include "plugin/MidiClockGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
using PositionInfo = juce::AudioPlayHead::CurrentPositionInfo;

// One MIDI message as the tests compare it, given by its sample offset and raw bytes. The
// defaulted equality lets whole expected sequences go through EXPECT_EQ.
struct Event
{
    int sample;
    std::vector<juce::uint8> bytes;
    bool operator==(const Event&) const = default;
};

// Keeps the buffer's iteration order, so the checks also cover the order of messages at the same
// sample.
std::vector<Event> eventsOf(const juce::MidiBuffer& buffer)
{
    std::vector<Event> events;
    for (const auto meta : buffer)
        events.push_back(
            {meta.samplePosition, std::vector<juce::uint8>(meta.data, meta.data + meta.numBytes)});
    return events;
}

// googletest finds this function to print Event values in failure messages: the sample after @,
// then each byte in hex.
void PrintTo(const Event& e, std::ostream* os)
{
    *os << "@" << e.sample << ":";
    for (auto b : e.bytes)
        *os << " " << std::hex << static_cast<int>(b) << std::dec;
}

Event stopAt(int sample)
{
    return {sample, {0xFC}};
}
Event continueAt(int sample)
{
    return {sample, {0xFB}};
}
Event clockAt(int sample)
{
    return {sample, {0xF8}};
}
// Song Position Pointer: status 0xF2, then the low seven bits and the bits above them; 4000 gives
// 32 and 31.
Event pointerAt(int sample, int sixteenths)
{
    return {sample,
            {0xF2, static_cast<juce::uint8>(sixteenths & 0x7F), static_cast<juce::uint8>(sixteenths >> 7)}};
}

// Tests pass 0xF8 to drop clocks and look only at transport messages. It reads bytes[0], so each
// event needs at least one byte.
std::vector<Event> without(std::vector<Event> events, juce::uint8 status)
{
    std::erase_if(events, [status](const Event& e) { return e.bytes[0] == status; });
    return events;
}

// A host transport that advances by whole blocks, as a host would report it at each block start.
class Transport
{
public:
    double sampleRate = 48000.0;
    int blockSize = 512;
    PositionInfo info;

    // At 120 BPM, 48 kHz and 512 samples, 2 / 48000 * 512 = 0.02133 quarter notes per block.
    double beatsPerBlock() const { return info.bpm / 60.0 / sampleRate * blockSize; }
    void advance() { info.ppqPosition += beatsPerBlock(); }
};

class ClockTest : public ::testing::Test
{
protected:
    // Clocks are on in every fixture test unless a test turns them off again, as
    // ClockSwitchOffKeepsTransportMessages does.
    void SetUp() override { generator.clockEnabled = true; }

    // Runs one block at the transport's current position, then moves the transport on if it plays.
    std::vector<Event> block()
    {
        juce::MidiBuffer out;
        generator.generate(transport.info, out, transport.blockSize, transport.sampleRate);
        // Only isPlaying moves the position, so a transport that only records stays where it is.
        if (transport.info.isPlaying)
            transport.advance();
        return eventsOf(out);
    }

    // Runs blocks and returns every event with its sample position counted from the first block.
    std::vector<Event> blocks(int count)
    {
        std::vector<Event> all;
        for (int b = 0; b < count; ++b)
            for (auto e : block())
            {
                // Puts block-relative offsets on one timeline; this is correct only while
                // blockSize stays the same during the run.
                e.sample += b * transport.blockSize;
                all.push_back(e);
            }
        return all;
    }

    MidiClockGenerator generator;
    Transport transport;
};

TEST_F(ClockTest, FirstStoppedBlockSendsOneStopAndPointerZeroThenNothing)
{
    // The generator starts with no known position, so even the first stopped block counts as a
    // jump and sends Stop and a pointer to 0, as ReferenceClock shows with lastPosition -999.
    // Later stopped blocks at the same place send nothing.
    EXPECT_EQ(block(), (std::vector<Event>{stopAt(0), pointerAt(0, 0)}));
    for (int b = 0; b < 5; ++b)
        EXPECT_TRUE(block().empty()) << "stopped block " << b;
}

TEST_F(ClockTest, StartFromZeroSendsContinueAndClocksOnTheAbsoluteGridNeverStart)
{
    block(); // stopped at 0
    transport.info.isPlaying = true;
    const auto events = blocks(10); // 5120 samples at 120 BPM, 48 kHz: a clock every 1000 samples

    // Clocks fall on multiples of 1000 samples counted from song position 0. Continue comes before
    // the clock at sample 0, and there is no pointer because the position has not moved since the
    // stop.
    std::vector<Event> expected{continueAt(0)};
    for (int s = 0; s < 5120; s += 1000)
        expected.push_back(clockAt(s));
    EXPECT_EQ(events, expected);
    for (const auto& e : events)
        EXPECT_NE(e.bytes[0], 0xFA) << "Start must never be sent";
}

TEST_F(ClockTest, ClockGridFollowsTheHostPositionNotTheBlockCount)
{
    block();
    transport.info.isPlaying = true;
    transport.info.ppqPosition = 1.0; // 24000 samples into the song at 120 BPM, 48 kHz
    transport.blockSize = 300;
    // Twelve blocks of 300 samples cover 3600 samples, so the clocks land at 0, 1000, 2000 and
    // 3000 whatever the block boundaries.
    const auto events = blocks(12);
    // The start is away from where the stop left off: a pointer to 1.0, which lies on a sixteenth, so
    // Continue at once; clocks at song samples 24000, 25000, ...
    std::vector<Event> expected{pointerAt(0, 4), continueAt(0), clockAt(0),
                                clockAt(1000),   clockAt(2000), clockAt(3000)};
    EXPECT_EQ(events, expected);
}

TEST_F(ClockTest, StartBetweenSixteenthsPointsAtTheNextOneAndContinuesThere)
{
    // 3599.5 samples (at 120 BPM, 48 kHz) before the sixteenth 2.25.
    transport.info.ppqPosition = 2.25 - 3599.5 / 24000.0;
    // The position 2.25 - 0.15 = 2.1 gives 4 * 2.1 = 8.4, which is rounded up to the pointer value
    // 9.
    EXPECT_EQ(block(), (std::vector<Event>{stopAt(0), pointerAt(0, 9)}));
    transport.info.isPlaying = true;
    // Continue goes at the first sample i where position + i / 24000 reaches 2.25, that is i >=
    // 3599.5, so at 3600; eight blocks give 4096 samples, enough to see it.
    const auto events = without(blocks(8), 0xF8);
    // Starting where the stop left off sends no second pointer; Continue waits for 2.25.
    EXPECT_EQ(events, (std::vector<Event>{continueAt(3600)}));
}

TEST_F(ClockTest, StartAfterLocatingWhileStoppedSendsTheNewPointer)
{
    block();
    transport.info.ppqPosition = 8.0;
    EXPECT_EQ(block(), (std::vector<Event>{stopAt(0), pointerAt(0, 32)}));
    // 8.3 lies outside the 0.002-quarter tolerance around 8.0, so the start is a jump: 4 * 8.3 =
    // 33.2 is rounded up to 34, or 8.5. That is 4800 samples away, past this 512-sample block, so
    // no Continue is sent yet.
    transport.info.ppqPosition = 8.3;
    transport.info.isPlaying = true;
    // A jump at the start itself: the pointer goes out again for the rounded-up sixteenth.
    EXPECT_EQ(without(block(), 0xF8), (std::vector<Event>{pointerAt(0, 34)}));
}

TEST_F(ClockTest, LocateWhilePlayingStopsPointsAndContinuesAtTheSixteenth)
{
    block();
    transport.info.isPlaying = true;
    blocks(3);
    // The synthesizer is running here (Continue was sent and there was no loop-end Stop), so Stop
    // goes first; then comes a pointer for 4 * 4.1 = 16.4, rounded up to 17.
    transport.info.ppqPosition = 4.25 - 3599.5 / 24000.0;
    const auto events = without(blocks(9), 0xF8);
    // Continue when the position reaches the sixteenth 4.25, 3600 samples after the jump.
    EXPECT_EQ(events, (std::vector<Event>{stopAt(0), pointerAt(0, 17), continueAt(3600)}));
}

TEST_F(ClockTest, SecondJumpBeforeTheContinueOnlyMovesThePointer)
{
    block();
    transport.info.isPlaying = true;
    blocks(2);
    // The first jump sends Stop and a pointer, and its Continue waits for 4.25. That is 3600
    // samples away, which one 512-sample block does not reach; the events of this block are not
    // checked.
    transport.info.ppqPosition = 4.1;
    block();
    // continuePending is still set, so there is no Stop; 4 * 12.05 = 48.2 rounds up to the pointer
    // 49, with the resume point at 12.25.
    transport.info.ppqPosition = 12.25 - 4799.5 / 24000.0;
    const auto events = without(blocks(10), 0xF8);
    // Still stopped on the synthesizer: no second Stop; Continue at 12.25, 4800 samples later.
    EXPECT_EQ(events, (std::vector<Event>{pointerAt(0, 49), continueAt(4800)}));
}

TEST_F(ClockTest, SmallDriftWithinToleranceIsNoJump)
{
    block();
    transport.info.isPlaying = true;
    blocks(2);
    // 40 samples of drift at 48 kHz is below the 1 ms tolerance.
    transport.info.ppqPosition += 40.0 / 24000.0;
    // The new block start is compared with the last sample of the previous block, so the check
    // sees 40 + 1 = 41 samples, still under the 48 allowed at 48 kHz.
    EXPECT_TRUE(without(blocks(4), 0xF8).empty());
}

TEST_F(ClockTest, LoopEndStopsOneClockEarlyAndTheJumpBackContinues)
{
    transport.info.isLooping = true;
    transport.info.ppqLoopStart = 0.0;
    transport.info.ppqLoopEnd = 4.0; // song sample 96000
    transport.info.ppqPosition = 3.5;
    block();
    transport.info.isPlaying = true;
    block(); // Continue at 3.5

    // From song sample 84512 on: the Stop is due at 95000 (1000 samples = one clock before the end).
    std::vector<Event> events;
    // 84000 is position 3.5, plus the one block already run after the start.
    int songSample = 84000 + 512;
    // The transport does not wrap by itself, so the loop runs on past 4.0. The Stop comes at the
    // first sample whose rounded distance to 96000 is at most one clock, and loopEndHandled keeps
    // it to one Stop.
    while (transport.info.ppqPosition < 4.0)
    {
        for (auto e : without(block(), 0xF8))
        {
            e.sample += songSample;
            events.push_back(e);
        }
        songSample += transport.blockSize;
    }
    EXPECT_EQ(events, (std::vector<Event>{stopAt(95000)}));

    // The host wraps to the loop start: no second Stop, the pointer and an immediate Continue.
    transport.info.ppqPosition = 0.0;
    // The wrap is a jump while playing, but loopEndHandled is set, so no Stop is sent. The resume
    // point is 0, which the very first sample reaches.
    EXPECT_EQ(without(block(), 0xF8), (std::vector<Event>{pointerAt(0, 0), continueAt(0)}));
    // And the next pass stops again near the end.
    int stops = 0;
    while (transport.info.ppqPosition < 4.0)
        for (const auto& e : block())
            stops += e.bytes[0] == 0xFC ? 1 : 0;
    EXPECT_EQ(stops, 1);
}

TEST_F(ClockTest, LoopWithEqualStartAndEndIsNoLoop)
{
    transport.info.isLooping = true;
    // Equal start and end skip the loop-end check, so nothing stops near 0.25, which is 6000
    // samples in and well within the 30 blocks.
    transport.info.ppqLoopStart = transport.info.ppqLoopEnd = 0.25;
    block();
    transport.info.isPlaying = true;
    EXPECT_EQ(without(blocks(30), 0xF8), (std::vector<Event>{continueAt(0)}));
}

TEST_F(ClockTest, TransportStopSendsStopAndPointerOnce)
{
    block();
    transport.info.isPlaying = true;
    blocks(3);
    transport.info.isPlaying = false;
    const double pos = transport.info.ppqPosition; // 1536 samples = 0.064 quarter notes
    // Stop is sent because it was playing; 0.064 * 4 = 0.256 rounds up to the pointer value 1.
    EXPECT_EQ(block(), (std::vector<Event>{stopAt(0), pointerAt(0, MidiClockGenerator::sixteenthsFor(pos))}));
    // block() does not advance a stopped transport, so nothing has moved and nothing is sent.
    EXPECT_TRUE(block().empty());
}

TEST_F(ClockTest, RecordingCountsAsPlaying)
{
    block();
    // The playing branch is taken on isRecording alone. The call is direct, so the position does
    // not move.
    transport.info.isRecording = true;
    juce::MidiBuffer out;
    generator.generate(transport.info, out, 512, 48000.0);
    EXPECT_EQ(without(eventsOf(out), 0xF8), (std::vector<Event>{continueAt(0)}));
}

TEST_F(ClockTest, TempoChangeMovesTheGridWithThePosition)
{
    block();
    transport.info.isPlaying = true;
    blocks(4); // 2048 samples at 120 BPM: position 2048 / 24000
    transport.info.bpm = 60.0;
    // At 60 BPM a clock is 2000 samples and the grid is the position in samples at that tempo: 2048 / 24000
    // quarter notes = 4096 samples at 60 BPM, so the next clock is at 6000, 1904 samples away.
    const auto events = blocks(16);
    // The new block starts one 120-BPM sample after the last one, inside the 0.001-quarter
    // tolerance at 60 BPM, so only clocks appear.
    std::vector<Event> expected;
    for (int s = 1904; s < 16 * 512; s += 2000)
        expected.push_back(clockAt(s));
    EXPECT_EQ(events, expected);
}

TEST_F(ClockTest, ClockSwitchOffKeepsTransportMessages)
{
    // Only 0xF8 messages go away; the first block's Stop and pointer are dropped by the unchecked
    // call.
    generator.clockEnabled = false;
    block();
    transport.info.isPlaying = true;
    EXPECT_EQ(blocks(10), (std::vector<Event>{continueAt(0)}));
}

TEST_F(ClockTest, FirstBlockEverWithTheTransportRunningStillContinues)
{
    transport.info.isPlaying = true;
    transport.info.ppqPosition = 1.0;
    // No stopped block came first, yet a pointer alone would leave the synthesizer standing.
    EXPECT_EQ(without(block(), 0xF8), (std::vector<Event>{pointerAt(0, 4), continueAt(0)}));
}

// what names the case and becomes the test name; the other fields replace tempo, position and
// sample rate.
struct SkippedBlock
{
    const char* what;
    double bpm, position, sampleRate;
};

class ClockSkipTest : public ClockTest, public ::testing::WithParamInterface<SkippedBlock>
{
};

TEST_P(ClockSkipTest, BlockIsSkippedAndStateKept)
{
    block();
    transport.info.isPlaying = true;
    blocks(3);
    // Copied after three playing blocks, so the checks below can show that the bad blocks changed
    // none of its state fields.
    const MidiClockGenerator before = generator;

    const auto& p = GetParam();
    PositionInfo info = transport.info;
    info.bpm = p.bpm;
    info.ppqPosition = p.position;
    info.isPlaying = true;
    juce::MidiBuffer out;
    // The same bad values go in once playing and once stopped, so both branches are expected to
    // skip, writing nothing to out.
    generator.generate(info, out, 512, p.sampleRate);
    info.isPlaying = false;
    generator.generate(info, out, 512, p.sampleRate);

    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(generator.wasPlaying, before.wasPlaying);
    EXPECT_EQ(generator.lastPosition, before.lastPosition);
    EXPECT_EQ(generator.resumePosition, before.resumePosition);
    EXPECT_EQ(generator.continuePending, before.continuePending);
    EXPECT_EQ(generator.loopEndHandled, before.loopEndHandled);
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(BadTransport, ClockSkipTest,
                         ::testing::Values(SkippedBlock{"tempo 0", 0.0, 1.0, 48000.0},
                                           SkippedBlock{"negative tempo", -120.0, 1.0, 48000.0},
                                           SkippedBlock{"NaN tempo", nan, 1.0, 48000.0},
                                           SkippedBlock{"infinite tempo", inf, 1.0, 48000.0},
                                           SkippedBlock{"NaN position", 120.0, nan, 48000.0},
                                           SkippedBlock{"infinite position", 120.0, -inf, 48000.0},
                                           SkippedBlock{"huge position", 120.0, 1e300, 48000.0},
                                           SkippedBlock{"sample rate 0", 120.0, 1.0, 0.0},
                                           SkippedBlock{"negative sample rate", 120.0, 1.0, -48000.0},
                                           SkippedBlock{"NaN sample rate", 120.0, 1.0, nan}),
                         [](const auto& testInfo)
                         {
                             // googletest accepts only letters, digits and underscores in
                             // parameter names.
                             std::string name = testInfo.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(ClockPointer, SixteenthsRoundUpAndStayInFourteenBits)
{
    struct Case
    {
        double position;
        int sixteenths;
    };
    // Positions round up to whole sixteenths, and 4095.75 gives 16383, the largest fourteen-bit
    // count. The cases expect 0 above that, for negative positions and for 1e300.
    for (const Case& c :
         {Case{0.0, 0}, Case{0.01, 1}, Case{1.0, 4}, Case{4.1, 17}, Case{1000.0, 4000}, Case{4095.75, 16383},
          Case{4096.0, 0}, Case{-3.0, 0}, Case{-0.1, 0}, Case{1e300, 0}})
        EXPECT_EQ(MidiClockGenerator::sixteenthsFor(c.position), c.sixteenths) << c.position;

    MidiClockGenerator generator;
    // A default position info is stopped, so this first block sends Stop and the pointer; 4000
    // splits into 4000 & 0x7F = 32 and 4000 >> 7 = 31.
    PositionInfo info;
    info.ppqPosition = 1000.0;
    juce::MidiBuffer out;
    generator.generate(info, out, 64, 44100.0);
    EXPECT_EQ(eventsOf(out), (std::vector<Event>{stopAt(0), pointerAt(0, 4000)}));
    EXPECT_EQ(eventsOf(out)[1].bytes, (std::vector<juce::uint8>{0xF2, 4000 & 0x7F, 4000 >> 7}));
}

// The rules as written, one sample at a time; the generator finds the same samples by search.
struct ReferenceClock
{
    // These are the state fields the random test compares. lastPosition starts far below any song
    // position, so the first block is taken as a jump.
    bool clockEnabled = true, wasPlaying = false, continuePending = false, loopEndHandled = false;
    double lastPosition = -999.0, resumePosition = 0.0;

    // 918.5 gives 919, and -2.5 gives -2.
    static double halfUp(double x) { return std::floor(x + 0.5); }

    std::vector<Event> generate(const PositionInfo& info, int n, double sampleRate)
    {
        std::vector<Event> out;
        const double tempo = info.bpm;
        // The negated comparisons also send a NaN tempo or rate back with no events and no state
        // change.
        if (!(tempo > 0.0) || !(sampleRate > 0.0))
            return out;
        // bps is quarter notes per sample; tol is one millisecond of samples in quarter notes,
        // which is 48 samples at 48 kHz.
        const double bps = tempo / 60.0 / sampleRate, pos = info.ppqPosition, tol = sampleRate * 0.001 * bps;
        auto pointer = [&](double x) { out.push_back(pointerAt(0, MidiClockGenerator::sixteenthsFor(x))); };
        // lastPosition is the previous block's last sample, so a continuous transport differs from
        // it by one sample.
        const bool jumped = pos < lastPosition - tol || pos > lastPosition + tol;
        if (!info.isPlaying && !info.isRecording)
        {
            // Stop and pointer go out only if the transport was playing or has moved. Every
            // stopped block arms Continue for the next start and rearms the loop-end Stop.
            if (wasPlaying || jumped)
            {
                out.push_back(stopAt(0));
                pointer(pos);
            }
            lastPosition = pos;
            continuePending = true;
            loopEndHandled = false;
            wasPlaying = false;
            return out;
        }
        if (wasPlaying)
        {
            if (jumped)
            {
                resumePosition = std::ceil(pos * 4) / 4;
                // Stop is skipped when the synthesizer already stands, either waiting for Continue
                // or stopped at the loop end.
                if (!continuePending && !loopEndHandled)
                    out.push_back(stopAt(0));
                pointer(pos);
                continuePending = true;
                loopEndHandled = false;
            }
        }
        else
        {
            // Continue waits for the first sixteenth at or after the position; a pointer goes out
            // only if the position moved while stopped.
            resumePosition = std::ceil(pos * 4) / 4;
            continuePending = true;
            if (jumped)
                pointer(resumePosition);
        }
        // 24 clocks per quarter note, rounded half up and at least 1. At 120 BPM, 48000 * 60 /
        // 2880 = 1000; at 44.1 kHz 918.75 gives 919.
        const double spc = std::max(1.0, halfUp(sampleRate * 60.0 / (tempo * 24.0)));
        // The block start in song samples at the current tempo, which puts the clock grid on
        // absolute multiples of spc.
        const auto blockStart = static_cast<long long>(halfUp(60.0 / tempo * pos * sampleRate));
        for (int i = 0; i < n; ++i)
        {
            // After the loop this holds the last sample's position, which the next block's jump
            // test uses.
            lastPosition = pos + static_cast<double>(i) * bps;
            if (lastPosition >= resumePosition)
            {
                if (continuePending)
                {
                    out.push_back(continueAt(i));
                    continuePending = false;
                }
                if (info.isLooping && info.ppqLoopStart != info.ppqLoopEnd)
                {
                    // Taken as an absolute value, so positions past the end also count; Stop comes
                    // once the distance is at most one clock.
                    const double toEnd =
                        halfUp(60.0 / tempo * std::abs(info.ppqLoopEnd - lastPosition) * sampleRate);
                    if (!loopEndHandled && toEnd <= spc)
                    {
                        out.push_back(stopAt(i));
                        loopEndHandled = true;
                    }
                }
            }
            // Clocks follow the grid whether or not Continue has been sent yet.
            if (clockEnabled && (blockStart + i) % static_cast<long long>(spc) == 0)
                out.push_back(clockAt(i));
        }
        wasPlaying = true;
        return out;
    }
};

TEST(ClockRandomTransport, MatchesTheSampleBySampleRules)
{
    // A fixed seed makes a failing run and block repeat.
    std::mt19937 rng(20240611);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const double rates[] = {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0, 22050.0, 8000.0};

    for (int run = 0; run < 40; ++run)
    {
        MidiClockGenerator generator;
        generator.clockEnabled = chance(0.8);
        ReferenceClock reference;
        reference.clockEnabled = generator.clockEnabled;

        PositionInfo info;
        double sampleRate = rates[rng() % 8];
        info.bpm = uniform(40.0, 240.0);
        info.ppqPosition = uniform(0.0, 8.0);
        for (int b = 0; b < 300; ++b)
        {
            // Most blocks are 1 to 1024 samples, and one in ten is up to 8192.
            const int n =
                chance(0.1) ? 1 + static_cast<int>(rng() % 8192) : 1 + static_cast<int>(rng() % 1024);
            if (chance(0.03))
                info.isPlaying = !info.isPlaying;
            if (chance(0.02))
                info.isRecording = !info.isRecording;
            if (chance(0.03))
                info.ppqPosition = uniform(-1.0, 64.0); // locate, sometimes before the song start
            if (chance(0.02))
                info.bpm = chance(0.2) ? uniform(-10.0, 0.0) : uniform(20.0, 300.0);
            if (chance(0.01))
                sampleRate = rates[rng() % 8];
            if (chance(0.02))
            {
                info.isLooping = !info.isLooping;
                info.ppqLoopStart = std::floor(uniform(0.0, 8.0));
                info.ppqLoopEnd = info.ppqLoopStart + std::floor(uniform(0.0, 4.0));
            }

            juce::MidiBuffer out;
            generator.generate(info, out, n, sampleRate);
            const auto expected = reference.generate(info, n, sampleRate);
            // ASSERT ends the test at the first mismatch, with the run and block printed.
            ASSERT_EQ(eventsOf(out), expected) << "run " << run << " block " << b;
            // The positions are compared as exact doubles, so the generator must reach the last
            // sample's position with identical rounding.
            ASSERT_EQ(generator.lastPosition, reference.lastPosition) << "run " << run << " block " << b;
            ASSERT_EQ(generator.continuePending, reference.continuePending);
            ASSERT_EQ(generator.loopEndHandled, reference.loopEndHandled);
            ASSERT_EQ(generator.wasPlaying, reference.wasPlaying);

            // The host moves only while it plays or records at a positive tempo. It wraps at the
            // loop end only when the end lies after the start, carrying the overshoot past the
            // start.
            if ((info.isPlaying || info.isRecording) && info.bpm > 0.0)
            {
                const double next = info.ppqPosition + info.bpm / 60.0 / sampleRate * n;
                // A looping host wraps back to the loop start at its end.
                info.ppqPosition =
                    info.isLooping && info.ppqLoopEnd > info.ppqLoopStart && next >= info.ppqLoopEnd
                        ? info.ppqLoopStart + (next - info.ppqLoopEnd)
                        : next;
            }
        }
    }
}
} // namespace
