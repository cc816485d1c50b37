#include "MidiClockGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Values beyond this cannot be held exactly as whole numbers in a double; a transport that produces
// them is garbage, and converting them to integers would be undefined.
constexpr double largestExactWhole = 9007199254740992.0; // 2^53

double halfUp(double x) noexcept
{
    return std::floor(x + 0.5);
}

bool usable(double x) noexcept
{
    return std::isfinite(x) && std::abs(x) <= largestExactWhole;
}

// First index i in [from, to) for which pred(i) holds, given that pred is false and then true over the
// range; `to` when it never holds.
template <typename Pred> int firstWhere(int from, int to, Pred pred)
{
    while (from < to)
    {
        const int mid = from + (to - from) / 2;
        if (pred(mid))
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}
} // namespace

MidiClockGenerator::MidiClockGenerator()
    : timingClockMessage(juce::MidiMessage::midiClock()), continueMessage(juce::MidiMessage::midiContinue()),
      stopMessage(juce::MidiMessage::midiStop()),
      songPositionMessage(juce::MidiMessage::songPositionPointer(0))
{
}

int MidiClockGenerator::sixteenthsFor(double quarterNotes) noexcept
{
    const double v = std::ceil(quarterNotes * 4.0);
    if (!(v > 0.0))
        return 0;
    // The pointer holds 14 bits; the synthesizer sees the low ones of larger values.
    return static_cast<int>(static_cast<std::int64_t>(std::min(v, largestExactWhole)) & 0x3FFF);
}

void MidiClockGenerator::addSongPosition(juce::MidiBuffer& out, double quarterNotes, int sample) const
{
    const int v = sixteenthsFor(quarterNotes);
    const juce::uint8* prepared = songPositionMessage.getRawData();
    const juce::uint8 bytes[3] = {prepared[0], static_cast<juce::uint8>(v & 0x7F),
                                  static_cast<juce::uint8>((v >> 7) & 0x7F)};
    out.addEvent(bytes, 3, sample);
}

void MidiClockGenerator::generate(const juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer& out,
                                  int numSamples, double sampleRate)
{
    const double tempo = info.bpm;
    const double pos = info.ppqPosition;
    if (!(tempo > 0.0) || !(sampleRate > 0.0) || !usable(tempo) || !usable(sampleRate) || !usable(pos))
        return;

    const int n = numSamples > 0 ? numSamples : 0;
    const double beatsPerSample = tempo / 60.0 / sampleRate;
    const double tolerance = sampleRate * jumpToleranceSeconds * beatsPerSample;
    // At absurd tempos a clock would fall due more than once per sample; one per sample is the most.
    const double samplesPerClockExact = std::max(1.0, halfUp(sampleRate * 60.0 / (tempo * 24.0)));
    const double blockStartExact = halfUp(60.0 / tempo * pos * sampleRate);
    if (!usable(beatsPerSample) || !std::isfinite(tolerance) || !usable(samplesPerClockExact) ||
        !usable(blockStartExact))
        return;

    const bool playing = info.isPlaying || info.isRecording;
    const bool jumped = pos < lastPosition - tolerance || pos > lastPosition + tolerance;

    if (!playing)
    {
        if (wasPlaying || jumped)
        {
            out.addEvent(stopMessage, 0);
            addSongPosition(out, pos, 0);
        }
        lastPosition = pos;
        continuePending = true;
        loopEndHandled = false;
        wasPlaying = false;
        return;
    }

    if (wasPlaying)
    {
        if (jumped)
        {
            resumePosition = std::ceil(pos * 4.0) / 4.0;
            if (!continuePending && !loopEndHandled)
            {
                out.addEvent(stopMessage, 0);
                addSongPosition(out, pos, 0);
                continuePending = true;
                loopEndHandled = false;
            }
            else if (stopAtLoopEnd)
            {
                // Already stopped (a pending start, or the loop-end Stop went out): only the new place.
                addSongPosition(out, pos, 0);
                continuePending = true;
                loopEndHandled = false;
            }
            else
            {
                continuePending = false;
                loopEndHandled = false;
            }
        }
    }
    else
    {
        resumePosition = std::ceil(pos * 4.0) / 4.0;
        // Every start of playback ends in a Continue. After a stopped block one is pending already; this
        // also covers a generator whose very first block has the transport running.
        continuePending = true;
        if (jumped)
            addSongPosition(out, resumePosition, 0);
    }

    // The per-sample rules only act at a few samples: the first one at or past resumePosition (Continue),
    // the first one after that within one clock of the loop end (Stop), and the clock grid. Positions
    // pos + i * beatsPerSample rise with i, so those samples are found by search, with the very same
    // expressions a sample-by-sample walk would evaluate.
    auto positionAt = [pos, beatsPerSample](int i) { return pos + static_cast<double>(i) * beatsPerSample; };
    const int resumeSample = firstWhere(0, n, [&](int i) { return positionAt(i) >= resumePosition; });

    int continueSample = -1;
    if (continuePending && resumeSample < n)
    {
        continueSample = resumeSample;
        continuePending = false;
    }

    int loopStopSample = -1;
    if (info.isLooping && info.ppqLoopStart != info.ppqLoopEnd && !loopEndHandled && resumeSample < n)
    {
        const double loopEnd = info.ppqLoopEnd;
        auto withinOneClock = [&](int i) {
            return halfUp(60.0 / tempo * std::abs(loopEnd - positionAt(i)) * sampleRate) <=
                   samplesPerClockExact;
        };
        // The distance to the loop end falls until the position passes it and grows afterwards.
        const int passSample = firstWhere(resumeSample, n, [&](int i) { return positionAt(i) >= loopEnd; });
        int hit = firstWhere(resumeSample, passSample, withinOneClock);
        if (hit == passSample && !(passSample < n && withinOneClock(passSample)))
            hit = n;
        if (hit < n)
        {
            if (stopAtLoopEnd)
                loopStopSample = hit;
            loopEndHandled = true;
        }
    }

    // Emit in sample order; at one sample Continue comes before Stop, and both before the clock.
    auto flushUpTo = [&](int sample)
    {
        if (continueSample >= 0 && continueSample <= sample)
        {
            out.addEvent(continueMessage, continueSample);
            continueSample = -1;
        }
        if (loopStopSample >= 0 && loopStopSample <= sample)
        {
            out.addEvent(stopMessage, loopStopSample);
            loopStopSample = -1;
        }
    };

    if (clockEnabled && n > 0)
    {
        const auto samplesPerClock = static_cast<std::int64_t>(samplesPerClockExact);
        const auto blockStart = static_cast<std::int64_t>(blockStartExact);
        const std::int64_t phase = ((blockStart % samplesPerClock) + samplesPerClock) % samplesPerClock;
        for (std::int64_t i = (samplesPerClock - phase) % samplesPerClock; i < n; i += samplesPerClock)
        {
            flushUpTo(static_cast<int>(i));
            out.addEvent(timingClockMessage, static_cast<int>(i));
        }
    }
    flushUpTo(n);

    if (n > 0)
        lastPosition = positionAt(n - 1);
    wasPlaying = true;
}
