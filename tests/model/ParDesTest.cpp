/*
 * Tests ParDes, which turns a text kind and a raw value into display text, together with its
 * noteName and categoryName helpers. Some kinds print the number, some subtract an offset first,
 * some pick an entry from a list, and some give a note name. A value outside a list, or a kind
 * with no rule, gives an empty string. Further tests pin each list's length and the extreme ints.
 * They check that every value in a ParameterTable range has a text, and that several threads read
 * the same texts.
 */
#include "model/ParDes.h"
#include "model/ParameterTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

namespace
{
// One expected text for a kind and raw value.
struct TextCase
{
    int kind;
    int value;
    const char* text;
};

TEST(ParDes, ValueTexts)
{
    // The offset kinds subtract a fixed centre: kind 21 subtracts 127 (0..254 gives -127..127),
    // kind 22 subtracts 50, and kind 23 subtracts 64. Note names use value / 12 as the octave and
    // value % 12 as the name, so 60 gives C5 and 127 = 10 * 12 + 7 gives G10. Kind 16 reads 12 and
    // 24 as octaves and other positive values as semitones.
    const TextCase cases[] = {
        // plain numbers
        {0, 0, "0"},
        {0, 255, "255"},
        {0, -1, "-1"},
        {4, 0, "0"},
        {4, 3, "3"},
        {4, 4, ""},
        {4, -1, ""},
        {6, 120, "120 bpm"},
        {6, 30, "30 bpm"},
        // offset numbers
        {21, 127, "0"},
        {21, 0, "-127"},
        {21, 254, "127"},
        {21, 128, "1"},
        {22, 50, "0"},
        {22, 0, "-50"},
        {22, 100, "50"},
        {23, 0, "-64"},
        {23, 64, "0"},
        {23, 127, "63"},
        // lists, first and last entries and one past
        {1, 0, "Normal"},
        {1, 1, "Stack A+B"},
        {1, 2, "Split A|B"},
        {1, 3, ""},
        {2, 2, "Up + Down"},
        {2, 4, "Random"},
        {2, 5, ""},
        {3, 0, "1 Octave"},
        {3, 2, "3 Octaves"},
        {3, 3, ""},
        {5, 0, "Half Note"},
        {5, 3, "1/8 Half Swing"},
        {5, 10, "1/32"},
        {5, 11, "32nd N"},
        {5, 12, "32nd N T"},
        {5, 13, "64th N T"},
        {5, 14, ""},
        {7, 0, "Off"},
        {7, 5, "Osc All Freq"},
        {7, 15, "Sub Osc Level"},
        {7, 43, "Feedback Amount"},
        {7, 53, "Delay All Time"},
        {7, 88, "All Env Release"},
        {7, 89, "Mod 1 Amount"},
        {7, 98, "Mod 10 Amount"},
        {7, 104, "Mod 16 Amount"},
        {7, 105, ""},
        {8, 0, "64th"},
        {8, 2, "32nd."},
        {8, 8, "Dotted 1/4."},
        {8, 11, "Whole"},
        {8, 12, ""},
        {9, 0, "FixRate"},
        {9, 3, "FixTime A"},
        {9, 4, ""},
        {10, 0, "32nd Trip"},
        {10, 5, "8th "},
        {10, 8, "Qrtr Dot"},
        {10, 15, "32 Qrtr"},
        {10, 16, ""},
        {11, 0, "Triangle"},
        {11, 1, "Rev. Sawtooth"},
        {11, 7, "Random"},
        {11, 8, ""},
        {12, 0, "OFF"},
        {12, 1, "ON"},
        {12, 2, ""},
        {14, 0, "Off"},
        {14, 19, "Violet Noise"},
        {14, 20, ""},
        {15, 0, "Tines"},
        {15, 11, "Meh"},
        {15, 12, ""},
        {16, 0, "OFF"},
        {16, 1, "1 Semitones"},
        {16, 7, "7 Semitones"},
        {16, 12, "1 Octave"},
        {16, 13, "13 Semitones"},
        {16, 23, "23 Semitones"},
        {16, 24, "2 Octaves"},
        {16, 25, ""},
        {16, -1, ""},
        {17, 0, "Off"},
        {17, 9, "Lowpass Env"},
        {17, 21, "CC#2 Foot Pedal"},
        {17, 27, "Audio Out"},
        {17, 28, ""},
        {20, 0, "1 Voice"},
        {20, 1, "All Voices"},
        {20, 2, ""},
        {24, 0, "Lowpass"},
        {24, 1, "Highpass"},
        {24, 2, ""},
        {180, 0, "Low Note"},
        {180, 5, "Last Retrig"},
        {180, 6, ""},
        // note names
        {13, 0, "C0"},
        {13, 1, "C#0"},
        {13, 24, "C2"},
        {18, 60, "C5"},
        {18, 71, "B5"},
        {13, 120, "C10"},
        {13, 127, "G10"},
        {13, -1, ""},
        // every list refuses a negative value
        {7, -1, ""},
        {180, INT_MIN, ""},
    };
    // The message names kind and value, since one EXPECT serves every row.
    for (const auto& c : cases)
        EXPECT_EQ(ParDes::valueText(c.kind, c.value), c.text) << "kind " << c.kind << ", value " << c.value;
}

TEST(ParDes, KindsWithoutARuleGiveNothing)
{
    // The kinds sit just below, between, around and far beyond the kinds that have a rule.
    for (int kind : {-1, 19, 25, 26, 100, 179, 181, INT_MAX})
        for (int value : {INT_MIN, -1, 0, 1, 60, 127, 255, INT_MAX})
            EXPECT_EQ(ParDes::valueText(kind, value), "") << "kind " << kind << ", value " << value;
}

TEST(ParDes, ArithmeticKindsHandleExtremeValues)
{
    EXPECT_EQ(ParDes::valueText(0, INT_MIN), juce::String(INT_MIN));
    EXPECT_EQ(ParDes::valueText(6, INT_MAX), juce::String(INT_MAX) + " bpm");
    // -2147483648 - 127 lies below the int range, so this text needs the offset applied without
    // int overflow; the same holds for kind 23 below.
    EXPECT_EQ(ParDes::valueText(21, INT_MIN), "-2147483775");
    EXPECT_EQ(ParDes::valueText(23, INT_MIN), "-2147483712");
    // INT_MAX = 12 * 178956970 + 7, so it gives name 7, G, in octave 178956970.
    EXPECT_EQ(ParDes::noteName(INT_MAX), "G178956970");
}

TEST(ParDes, ListLengths)
{
    // The number of values 0..299 with a text tells a list cut short or running over.
    const std::pair<int, int> lengths[] = {{1, 3},   {2, 5},   {3, 3},   {4, 4},  {5, 14}, {7, 105},
                                           {8, 12},  {9, 4},   {10, 16}, {11, 8}, {12, 2}, {14, 20},
                                           {15, 12}, {16, 25}, {17, 28}, {20, 2}, {24, 2}, {180, 6}};
    for (auto [kind, expected] : lengths)
    {
        int count = 0;
        // 300 values reach past every expected length, so a list that runs over is counted too.
        for (int v = 0; v < 300; ++v)
            count += ParDes::valueText(kind, v).isNotEmpty() ? 1 : 0;
        EXPECT_EQ(count, expected) << "kind " << kind;
    }
}

TEST(ParDes, Categories)
{
    // Names cover 0..25; anything outside gives an empty string.
    const std::pair<int, const char*> cases[] = {{0, "- Not Assigned -"},
                                                 {1, "Keys"},
                                                 {7, "Sync"},
                                                 {13, "Instruments"},
                                                 {23, "Sound FX"},
                                                 {25, "Arpeggiator"},
                                                 {26, ""},
                                                 {-1, ""},
                                                 {255, ""}};
    for (auto [n, text] : cases)
        EXPECT_EQ(ParDes::categoryName(n), text) << n;
}

TEST(ParDes, EveryValueOfEveryParameterHasAText)
{
    ParameterTable table;
    for (int index = 0; index < ParameterTable::numParams; ++index)
    {
        // A max of 0 marks a byte with no control, so it is skipped.
        if (table.getParamMax(index) == 0)
            continue;
        const auto kind = table.getParamTextKind(index);
        // The loop walks from each parameter's own min, so ranges that start at -1 are checked at
        // -1 too.
        for (int v = table.getParamMin(index); v <= table.getParamMax(index); ++v)
            EXPECT_TRUE(ParDes::valueText(kind, v).isNotEmpty())
                << table.getParamName(index) << " (" << index << ") value " << v;
    }
}

TEST(ParDes, SameTextsFromManyThreads)
{
    // The reference texts are built on this thread before any worker starts.
    std::vector<juce::String> expected;
    for (int kind = 0; kind <= 24; ++kind)
        for (int v = 0; v < 128; ++v)
            expected.push_back(ParDes::valueText(kind, v));

    std::vector<std::thread> threads;
    // Each thread counts only into its own slot, so no two threads write the same counter.
    std::vector<int> mismatches(4, 0);
    for (size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back(
            [&, t]
            {
                // Twenty passes of 25 kinds by 128 values give every thread many overlapping
                // calls.
                for (int round = 0; round < 20; ++round)
                {
                    size_t i = 0;
                    for (int kind = 0; kind <= 24; ++kind)
                        for (int v = 0; v < 128; ++v)
                            mismatches[t] += ParDes::valueText(kind, v) != expected[i++] ? 1 : 0;
                }
            });
    // Joining every thread first ensures the counts are complete when they are read.
    for (auto& th : threads)
        th.join();
    for (auto m : mismatches)
        EXPECT_EQ(m, 0);
}
} // namespace
