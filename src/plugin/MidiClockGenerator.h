#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Turns the host transport into MIDI clock for the synthesizer: Timing Clock (F8) on the absolute
// sample grid, Song Position Pointer (F2) plus Continue (FB) for every start of playback, Stop (FC) when
// the transport stops, when the host jumps and when the loop end is one clock away. Start (FA) is never
// sent: the synthesizer always learns where to begin from the pointer.
//
// Positions are in quarter notes. The object has no behaviour outside generate(); its fields are plain
// state so that the processor can copy the clock switch in and tests can look at what it remembers.
class MidiClockGenerator
{
public:
    MidiClockGenerator();

    // Adds the messages for one block of n samples to out, at sample positions 0..n-1. A block whose
    // tempo or sample rate is not a positive finite number, or whose position is not finite, adds
    // nothing and leaves every field as it was.
    void generate(const juce::AudioPlayHead::CurrentPositionInfo& info, juce::MidiBuffer& out, int numSamples,
                  double sampleRate);

    // The pointer value (sixteenth notes, rounded up) for a position; negative positions point at 0.
    static int sixteenthsFor(double quarterNotes) noexcept;

    bool clockEnabled = false;    // gates the Timing Clock messages only
    bool wasPlaying = false;      // the previous block ran with the transport playing
    double lastPosition = -999.0; // position of the last sample handled
    double jumpToleranceSeconds = 0.001;
    double resumePosition = 0.0; // where the pending Continue is due
    bool stopAtLoopEnd = true;   // send Stop when the loop end is one clock away
    bool continuePending = false;
    bool loopEndHandled = false; // the loop-end Stop of this pass has been sent

    const juce::MidiMessage timingClockMessage;
    const juce::MidiMessage continueMessage;
    const juce::MidiMessage stopMessage;
    const juce::MidiMessage songPositionMessage; // F2 with its two data bytes patched per use

private:
    void addSongPosition(juce::MidiBuffer& out, double quarterNotes, int sample) const;
};
