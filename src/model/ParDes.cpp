/*
 * Turns raw parameter values into display text. valueText switches on the text kind and either
 * looks the value up in a fixed list, prints it as a number with an offset or unit, or names it as
 * a note. An unknown kind or a value outside its list gives the empty string. The lists are static
 * arrays indexed directly by the value, and static_asserts pin the lengths of the longer ones.
 * Numbers and compound texts are built in a fixed stack buffer by TextBuilder, so each call
 * allocates only the returned string.
 */
#include "model/ParDes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>

namespace
{
// clang-format off
constexpr const char* abModeTexts[] = { "Normal", "Stack A+B", "Split A|B" };
constexpr const char* arpModeTexts[] = { "Up", "Down", "Up + Down", "Assign", "Random" };
constexpr const char* arpRangeTexts[] = { "1 Octave", "2 Octaves", "3 Octaves" };
constexpr const char* arpRepeatTexts[] = { "0", "1", "2", "3" };

constexpr const char* arpClockDivideTexts[] = {
    "Half Note", "Quarter Note", "1/8", "1/8 Half Swing", "1/8 Full Swing", "1/8 Triplet", "1/16",
    "1/16 Half Swing", "1/16 Full Swing", "1/16 Triplet", "1/32", "32nd N", "32nd N T", "64th N T" };

// 105 entries for destination values 0..104, the range the parameter table gives LFO, envelope and
// mod destinations; moving an entry changes the text every stored value shows.
constexpr const char* modDestinationTexts[] = {
    "Off", "Osc 1 Freq", "Osc 2 Freq", "Osc 3 Freq", "Osc 4 Freq", "Osc All Freq",
    "Osc 1 Level", "Osc 2 Level", "Osc 3 Level", "Osc 4 Level",
    "Osc 1 Shape Mod", "Osc 2 Shape Mod", "Osc 3 Shape Mod", "Osc 4 Shape Mod", "Osc All Shape Mod",
    "Sub Osc Level",
    "Osc 1 FM", "Osc 2 FM", "Osc 3 FM", "Osc 4 FM", "Osc All FM",
    "Osc 1 AM", "Osc 2 AM", "Osc 3 AM", "Osc 4 AM", "Osc All AM",
    "Osc 1 Slop", "Osc 2 Slop", "Osc 3 Slop", "Osc 4 Slop", "Osc All Slop",
    "Air", "Girth", "Hack", "Decimate", "Drive",
    "LPF Cutoff", "LPF Resonance", "HPF Cutoff", "HPF Resonance", "VCA", "Pan", "Pan Spread",
    "Feedback Amount", "Feedback Tuning",
    "Delay 1 Amount", "Delay 2 Amount", "Delay 3 Amount", "Delay 4 Amount",
    "Delay 1 Time", "Delay 2 Time", "Delay 3 Time", "Delay 4 Time", "Delay All Time",
    "Delay 1 Feedback", "Delay 2 Feedback", "Delay 3 Feedback", "Delay 4 Feedback",
    "Delay 1 Pan", "Delay 2 Pan", "Delay 3 Pan", "Delay 4 Pan",
    "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO 4 Freq",
    "LFO 1 Amount", "LFO 2 Amount", "LFO 3 Amount", "LFO 4 Amount",
    "LPF Env Amount", "Amp Env Amount", "Env 3 Amount", "Env 4 Amount",
    "LPF Env Attack", "Amp Env Attack", "Env 3 Attack", "Env 4 Attack", "All Env Attack",
    "LPF Env Decay", "Amp Env Decay", "Env 3 Decay", "Env 4 Decay", "All Env Decay",
    "LPF Env Release", "Amp Env Release", "Env 3 Release", "Env 4 Release", "All Env Release",
    "Mod 1 Amount", "Mod 2 Amount", "Mod 3 Amount", "Mod 4 Amount",
    "Mod 5 Amount", "Mod 6 Amount", "Mod 7 Amount", "Mod 8 Amount",
    "Mod 9 Amount", "Mod 10 Amount", "Mod 11 Amount", "Mod 12 Amount",
    "Mod 13 Amount", "Mod 14 Amount", "Mod 15 Amount", "Mod 16 Amount" };

constexpr const char* delayTimeSyncTexts[] = {
    "64th", "32nd", "32nd.", "16th", "16th.", "8th", "8th.", "1/4", "Dotted 1/4.", "1/2", "1/2.", "Whole" };

constexpr const char* glideModeTexts[] = { "FixRate", "FixRate A", "FixTime", "FixTime A" };

// 16 entries for LFO # Freq Sync values 0..15.
constexpr const char* lfoFreqSyncTexts[] = {
    "32nd Trip", "32nd", "16th Trip", "16th", "8th Trip", "8th ", "Qrtr Trip", "1 Qrtr",
    "Qrtr Dot", "1/2 Note", "3 Qrtr", "4 Qrtr", "6 Qrtr", "8 Qrtr", "16 Qrtr", "32 Qrtr" };

constexpr const char* lfoShapeTexts[] = {
    "Triangle", "Rev. Sawtooth", "Sawtooth", "Square", "Pulse 1", "Pulse 2", "Pulse 3", "Random" };

constexpr const char* onOffTexts[] = { "OFF", "ON" };

// 20 entries for Shape # values 0..19; waveTexts repeats the names from Tines to Meh, indices
// 5..16 here, as Wave L/R values 0..11.
constexpr const char* oscShapeTexts[] = {
    "Off", "Sawtooth", "Pulse", "Triangle", "Sine", "Tines", "Mellow", "Church", "Muted", "Nasal",
    "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh", "Buzzzz", "Meh", "Red Noise", "White Noise",
    "Violet Noise" };

constexpr const char* waveTexts[] = {
    "Tines", "Mellow", "Church", "Muted", "Nasal", "Boing", "Gothic", "Ahhh", "Shrill", "Ohhhh",
    "Buzzzz", "Meh" };

// 28 entries for Mod # Src values 0..27.
constexpr const char* modSourceTexts[] = {
    "Off", "Osc 1", "Osc 2", "Osc 3", "Osc 4", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Lowpass Env",
    "VCA Env", "Env 3", "Env 4", "Pitchbend", "Mod Wheel", "Slider 1 Pos.", "Slider 2 Pos.",
    "Slider 1 Press.", "Slider 2 Press.", "Aftertouch", "CC#2 Breath", "CC#2 Foot Pedal",
    "CC#2 Expression", "Velocity", "Note Number", "Random", "DC", "Audio Out" };

constexpr const char* unisonModeTexts[] = { "1 Voice", "All Voices" };
constexpr const char* delayFilterTexts[] = { "Lowpass", "Highpass" };

constexpr const char* keyAssignTexts[] = {
    "Low Note", "Low Retrig", "High Note", "High Retrig", "Last Note", "Last Retrig" };

// Its length is tied to ParDes::numCategories by the static_assert below, so categoryName accepts
// 0..25.
constexpr const char* categoryTexts[] = {
    "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead", "Sync",
    "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments", "Evolution", "Motion",
    "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion", "Noise", "Sound FX", "Pads",
    "Arpeggiator" };

// Indexed by value % 12, so C is pitch class 0.
constexpr const char* pitchClassTexts[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
// clang-format on

static_assert(std::size(arpClockDivideTexts) == 14);
// These catch an entry added or dropped in the longer lists, where a miscount would shift every
// text after it.
static_assert(std::size(modDestinationTexts) == 105);
static_assert(std::size(delayTimeSyncTexts) == 12);
static_assert(std::size(lfoFreqSyncTexts) == 16);
static_assert(std::size(oscShapeTexts) == 20);
static_assert(std::size(waveTexts) == 12);
static_assert(std::size(modSourceTexts) == 28);
static_assert(std::size(categoryTexts) == ParDes::numCategories);

// Takes the array by reference so N is the list's real length; a negative value or one at or past
// N gives the empty string instead of reading outside the list, so listEntry(onOffTexts, 2) is
// empty.
template <size_t N> juce::String listEntry(const char* const (&list)[N], int value)
{
    if (value < 0 || static_cast<size_t>(value) >= N)
        return {};
    return juce::String(list[value]);
}

// Builds short texts in a stack buffer so the result string is the only allocation.
class TextBuilder
{
public:
    TextBuilder& text(const char* s) noexcept
    {
        // Copies only as much as there is room for, so an over-long text is cut at 47 characters
        // rather than overrunning the buffer.
        const auto n = std::min(std::strlen(s), capacity - length);
        std::memcpy(buffer.data() + length, s, n);
        length += n;
        return *this;
    }

    TextBuilder& number(long long v) noexcept
    {
        // When the digits do not fit, to_chars reports an error and length is not advanced, so the
        // number is left out of the text.
        const auto result = std::to_chars(buffer.data() + length, buffer.data() + capacity, v);
        if (result.ec == std::errc())
            length = static_cast<size_t>(result.ptr - buffer.data());
        return *this;
    }

    // Uses the counted length; the extra zeroed byte in the buffer keeps the text terminated in
    // any case.
    juce::String toString() const { return juce::String(buffer.data(), length); }

private:
    static constexpr size_t capacity = 47;
    std::array<char, capacity + 1> buffer{};
    size_t length = 0;
};

juce::String decimal(long long v)
{
    return TextBuilder().number(v).toString();
}
} // namespace

// Kinds 19, 25..179 and anything above 180 have no case and fall to the default.
juce::String ParDes::valueText(int kind, int value)
{
    switch (kind)
    {
    case plainNumber:
        return decimal(value);
    case abMode:
        return listEntry(abModeTexts, value);
    case arpMode:
        return listEntry(arpModeTexts, value);
    case arpRange:
        return listEntry(arpRangeTexts, value);
    case arpRepeats:
        return listEntry(arpRepeatTexts, value);
    case arpClockDivide:
        return listEntry(arpClockDivideTexts, value);
    case bpm:
        // Example: 120 gives "120 bpm".
        return TextBuilder().number(value).text(" bpm").toString();
    case modDestination:
        return listEntry(modDestinationTexts, value);
    case delayTimeSync:
        return listEntry(delayTimeSyncTexts, value);
    case glideMode:
        return listEntry(glideModeTexts, value);
    case lfoFreqSync:
        return listEntry(lfoFreqSyncTexts, value);
    case lfoShape:
        return listEntry(lfoShapeTexts, value);
    case onOff:
        return listEntry(onOffTexts, value);
    case pitchNote:
    // Both kinds share the note naming, so a split point of 61 shows as "C#5".
    case splitPointNote:
        return noteName(value);
    case oscShape:
        return listEntry(oscShapeTexts, value);
    case wave:
        return listEntry(waveTexts, value);
    // Only 0, 12 and 24 get names; 1..23 otherwise read as a semitone count, so 7 gives "7
    // Semitones"; negative values and anything above 24 give the empty string.
    case pitchBendRange:
        if (value == 0)
            return "OFF";
        if (value == 12)
            return "1 Octave";
        if (value == 24)
            return "2 Octaves";
        if (value > 0 && value < 24)
            return TextBuilder().number(value).text(" Semitones").toString();
        return {};
    case modSource:
        return listEntry(modSourceTexts, value);
    case unisonMode:
        return listEntry(unisonModeTexts, value);
    // Centred at 127: stored 0..254 reads -127..127, so 127 shows "0".
    case bipolar127:
        return decimal(static_cast<long long>(value) - 127);
    // Stored 0..100 reads -50..50.
    case fineTune:
        return decimal(static_cast<long long>(value) - 50);
    // Stored 0..127 reads -64..63.
    case shapeMod:
        return decimal(static_cast<long long>(value) - 64);
    case delayFilter:
        return listEntry(delayFilterTexts, value);
    // Sits under kind 180, the kind the Unis Key Ass. row carries in the parameter table.
    case keyAssign:
        return listEntry(keyAssignTexts, value);
    default:
        return {};
    }
}

juce::String ParDes::categoryName(int n)
{
    return listEntry(categoryTexts, n);
}

// value % 12 picks the pitch class and value / 12 the octave, with no shift, so 61 gives "C#5".
// The negative check keeps the modulo from indexing below the list.
juce::String ParDes::noteName(int value)
{
    if (value < 0)
        return {};
    return TextBuilder().text(pitchClassTexts[value % 12]).number(value / 12).toString();
}
