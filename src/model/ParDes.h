#pragma once

#include <juce_core/juce_core.h>

// The texts that show parameter values to the user and to the host: one rule per text kind, the
// program category names and the note names. Stateless; every operation is a pure function of its
// arguments and may be called from any thread.
class ParDes
{
public:
    // Text kinds with a rule of their own; every other kind gives the empty string.
    enum TextKind
    {
        plainNumber = 0,
        abMode = 1,
        arpMode = 2,
        arpRange = 3,
        arpRepeats = 4,
        arpClockDivide = 5,
        bpm = 6,
        modDestination = 7,
        delayTimeSync = 8,
        glideMode = 9,
        lfoFreqSync = 10,
        lfoShape = 11,
        onOff = 12,
        pitchNote = 13,
        oscShape = 14,
        wave = 15,
        pitchBendRange = 16,
        modSource = 17,
        splitPointNote = 18,
        unisonMode = 20,
        bipolar127 = 21,
        fineTune = 22,
        shapeMod = 23,
        delayFilter = 24,
        keyAssign = 180,
    };

    static constexpr int numCategories = 26;

    // The text of `value` under text kind `kind`; empty for a value the kind does not list.
    static juce::String valueText(int kind, int value);

    // The name of program category n (record byte 426), or empty outside 0..25.
    static juce::String categoryName(int n);

    // Note name and octave, "C0" for 0, "C5" for 60, "G10" for 127; empty for a negative value.
    static juce::String noteName(int value);
};
