#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <string_view>

// The synthesizer's 26 global settings as the global settings panel shows them: caption, look, range,
// place in the panel and where the caption sits. Setting i is byte i of the global block and
// travels as NRPN 1024 + i. The value texts of each setting are given by valueText().
namespace GlobalSettings
{
enum class Look
{
    list = 0,   // list display with a choice menu
    toggle = 1, // on/off switch
    knob = 3,   // knob with a film strip
};

// Where a setting's caption is drawn.
enum class CaptionPlace
{
    none,      // not drawn (hidden settings)
    underKnob, // drawn by the knob itself
    left120,   // by the panel, 120 pixels left of the control
    left150,   // by the panel, 150 pixels left of the control
};

// How the value texts of a setting are made.
enum class Texts
{
    list,     // one text per value from 0 upwards (the table's texts)
    offset12, // value - 12
    offset50, // value - 50
    channel,  // "ALL CHANNELS", then "CHANNEL 1".."CHANNEL 16"
    numbers,  // the value as a decimal number
    none,     // switches: no text
};

struct Setting
{
    int index;
    std::string_view caption;
    Look look;
    int maxValue;
    int x, y, w, h;
    CaptionPlace captionPlace;
    Texts texts;
};

inline constexpr int count = 26;
inline constexpr int hiddenPosition = -1000;

// clang-format off
inline constexpr std::array<Setting, count> table{{
    { 0, "Coarse",                 Look::knob,   24,   44,  50,  64, 65, CaptionPlace::underKnob, Texts::offset12},
    { 1, "Fine",                   Look::knob,  100,  114,  50,  64, 65, CaptionPlace::underKnob, Texts::offset50},
    { 2, "MIDI Channel:",          Look::list,   16,  340,  50, 100, 30, CaptionPlace::left120,   Texts::channel},
    { 3, "MIDI Clock Mode",        Look::list,    3,  580,  50, 100, 30, CaptionPlace::left120,   Texts::list},
    { 4, "MIDI Clock Cable",       Look::list,    2,  580,  78, 100, 30, CaptionPlace::left120,   Texts::list},
    { 5, "MIDI Param Send",        Look::list,    2,  140, 128, 100, 30, CaptionPlace::left120,   Texts::list},
    { 6, "MIDI Param Recv.",       Look::list,    3,  140, 162, 100, 30, CaptionPlace::left120,   Texts::list},
    { 7, "MIDI Controller Enable", Look::toggle,  1,  410, 128,  40, 30, CaptionPlace::left150,   Texts::none},
    { 8, "MIDI SysEx Enable",      Look::toggle,  1,  170, 196,  40, 30, CaptionPlace::left150,   Texts::none},
    { 9, "MIDI SysEx Cable",       Look::list,    2,  140, 230, 100, 30, CaptionPlace::left120,   Texts::list},
    {10, "MIDI Out Select",        Look::list,    3,  140, 264, 100, 30, CaptionPlace::left120,   Texts::list},
    {11, "Local Control",          Look::toggle,  1, hiddenPosition, hiddenPosition, 40, 30, CaptionPlace::none, Texts::none},
    {12, "Audio Output",           Look::list,    1,  340,  78, 100, 30, CaptionPlace::left120,   Texts::list},
    {13, "Pot Mode",               Look::list,    2,  620, 128, 100, 30, CaptionPlace::left120,   Texts::list},
    {14, "Sustain Polarity",       Look::list,    1,  620, 230, 100, 30, CaptionPlace::left120,   Texts::list},
    {15, "Sustain Mode",           Look::list,    1,  620, 264, 100, 30, CaptionPlace::left120,   Texts::list},
    {16, "Pedal 1 Mode",           Look::list,    5,  620, 162, 100, 30, CaptionPlace::left120,   Texts::list},
    {17, "Pedal 2 Mode",           Look::list,    5,  620, 196, 100, 30, CaptionPlace::left120,   Texts::numbers},
    {18, "Pressure Enable",        Look::toggle,  1,  410, 196,  40, 24, CaptionPlace::left150,   Texts::none},
    {19, "Pressure Curve",         Look::list,    3,  380, 264, 100, 30, CaptionPlace::left120,   Texts::list},
    {20, "Velocity Curve",         Look::list,    3,  380, 230, 100, 30, CaptionPlace::left120,   Texts::list},
    {21, "",                       Look::list,    1, hiddenPosition, hiddenPosition, 40, 30, CaptionPlace::none, Texts::numbers},
    {22, "Screen Saver",           Look::toggle,  1,  650, 298, 100, 30, CaptionPlace::left150,   Texts::none},
    {23, "MIDI Arp Notes",         Look::toggle,  1,  410, 162,  40, 24, CaptionPlace::left150,   Texts::none},
    {24, "",                       Look::list,    1, hiddenPosition, hiddenPosition, 40, 30, CaptionPlace::none, Texts::numbers},
    {25, "Alt. Tuning Scale:",     Look::list,   16,  140, 298, 200, 30, CaptionPlace::left120,   Texts::list},
}};
// clang-format on

constexpr bool rowsInIndexOrder()
{
    for (int i = 0; i < count; ++i)
        if (table[static_cast<size_t>(i)].index != i)
            return false;
    return true;
}
static_assert(rowsInIndexOrder(), "row i describes setting i");

constexpr bool switchesAreOnOff()
{
    for (const auto& s : table)
        if (s.look == Look::toggle && (s.maxValue != 1 || s.texts != Texts::none))
            return false;
    return true;
}
static_assert(switchesAreOnOff(), "switches range over 0..1 and show no text");

constexpr bool shown(const Setting& s)
{
    return s.x != hiddenPosition;
}

// Horizontal distance of a caption left of its control (0 when the panel draws no caption).
constexpr int captionOffset(const Setting& s)
{
    switch (s.captionPlace)
    {
    case CaptionPlace::left120:
        return 120;
    case CaptionPlace::left150:
        return 150;
    default:
        return 0;
    }
}

// The text of `value` for setting `index`; an empty text for values a list leaves out on purpose
// (the tuning scales 17 to 19). A value that no list covers shows as its decimal number.
juce::String valueText(int index, int value);
} // namespace GlobalSettings
