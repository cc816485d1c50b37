/*
 * Turns a global setting's stored byte into the text the panel shows for it, chosen by the
 * setting's Texts kind in the table. Offsets subtract a fixed amount, channels get their names,
 * and list settings look their value up in a per-setting text list. Anything else, including an
 * index outside the table, falls back to the plain decimal number.
 */
#include "widgets/controls/GlobalSettingsTable.h"

#include <initializer_list>
#include <iterator>

namespace GlobalSettings
{
namespace
{
using TextList = std::initializer_list<const char*>;

const char* const tuningScales[] = {"1. 12-Tone Equal Temp",
                                    "2. Harmonic Series",
                                    "3. Carlos Harmonic 12 Tone",
                                    "4. Meantone Temperament",
                                    "5. 1/4-Tone Equal Temp",
                                    "6. 19-Tone Equal Temp",
                                    "7. 31-Tone Equal Temp",
                                    "8. Pythagorean C",
                                    "9. Just Inton in A with 7-limit Tritone at D#",
                                    "10. 3-5 Lattice in A",
                                    "11. 3-7 Lattice in A",
                                    "12. Other Music 7-Limit Black Keys in C",
                                    "13. Dan Rodazuz Pelog/Slendro",
                                    "14. Yamaha Just Major C",
                                    "15. Yamaha Just Minor C",
                                    "16. Harry Partch 11-limit 43 Note Just Inton",
                                    "17. Arabic 12-Tone"};
// 17 names, so values 0 to 16 each have a scale text.
constexpr int tuningScaleCount = static_cast<int>(std::size(tuningScales));
// Values after the last scale that the synthesizer reserves: shown and offered as nothing.
constexpr int lastReservedScale = 19;

// Picks the text at position value; a negative value or one past the list's end shows as its
// decimal number instead, e.g. value 5 in a 4-entry list gives "5".
juce::String fromList(TextList texts, int value)
{
    if (value >= 0 && value < static_cast<int>(texts.size()))
        return texts.begin()[value];
    return juce::String(value);
}

juce::String listText(int index, int value)
{
    // Keyed by setting index, so each case must match a table row whose texts is Texts::list; a
    // list setting with no case here shows plain numbers.
    switch (index)
    {
    case 3:
        return fromList({"Internal", "Intr with send", "External", "Ext with send"}, value);
    case 4:
        return fromList({"MIDI port", "USB", "2"}, value);
    case 5:
        return fromList({"NRPN", "CC", "OFF"}, value);
    case 6:
        return fromList({"All", "NRPN only", "CC only", "OFF"}, value);
    case 9:
        return fromList({"NONE", "MIDI Port", "USB"}, value);
    case 10:
        return fromList({"OFF", "MIDI", "USB", "MIDI/USB"}, value);
    case 12:
        return fromList({"Stereo", "Mono"}, value);
    case 13:
        return fromList({"Relative", "Pass Thru", "Jump"}, value);
    case 14:
        return fromList({"Normally Open", "Normally Closed"}, value);
    case 15:
        return fromList({"Sustain", "Arp Hold On/Off"}, value);
    case 16:
        return fromList({"Breath CC#2", "Foot Cnt CC#4", "Expression CC#11", "Master Volume", "LP Filter",
                         "LP Filter Half"},
                        value);
    case 19:
    case 20:
        return fromList({"Curve 1", "Curve 2", "Curve 3", "Curve 4"}, value);
    // Tuning scale: 0..16 name a scale, 17..19 give an empty text, anything else its number; e.g.
    // 18 shows nothing and 20 shows "20".
    case 25:
        if (value >= 0 && value < tuningScaleCount)
            return tuningScales[value];
        if (value >= tuningScaleCount && value <= lastReservedScale)
            return {};
        return juce::String(value);
    default:
        return juce::String(value);
    }
}
} // namespace

juce::String valueText(int index, int value)
{
    // An index outside 0..count-1 returns before the table is read, so a stray index never indexes
    // past the array.
    if (index < 0 || index >= count)
        return juce::String(value);
    switch (table[static_cast<size_t>(index)].texts)
    {
    // Byte 0..24 shows as -12..12, so the middle byte 12 reads "0".
    case Texts::offset12:
        return juce::String(value - 12);
    // Fine's range 0..100 shows as -50..50; byte 50 reads "0".
    case Texts::offset50:
        return juce::String(value - 50);
    // 0 means all channels and 1..16 a single channel; any other byte falls through to its number.
    case Texts::channel:
        if (value == 0)
            return "ALL CHANNELS";
        if (value >= 1 && value <= 16)
            return "CHANNEL " + juce::String(value);
        return juce::String(value);
    case Texts::list:
        return listText(index, value);
    case Texts::numbers:
    case Texts::none:
        return juce::String(value);
    }
    // Reached only by a Texts value that the switch does not name.
    return juce::String(value);
}
} // namespace GlobalSettings
