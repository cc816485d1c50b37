#pragma once

#include <array>
#include <cstdint>
#include <span>

// What every section of the editor panel contains: one table per section type, one row per parameter
// control or per run of like controls, in creation order. Everything here is plain data with no GUI
// dependency, so it is checked at compile time and tested without a display; GroupClass builds its
// controls from it for either layer (a layer-B control edits its layer offset + 512).
//
// Positions are unscaled pixels relative to the section; a control's box begins 16 pixels above its y
// (the label area). A row that covers several instances (oscillators, delays, LFOs, modulation slots)
// places instance n = 0..count-1 at column n % perRow and row n / perRow:
//   x = x + dx * (n % perRow),  y = y + dy * (n / perRow)
namespace SectionLayouts
{
// The control kinds used by the sections; the numbers are the parameter control's display kinds.
namespace Kind
{
constexpr int16_t listDisplay = 0;
constexpr int16_t switchButton = 1;
constexpr int16_t knob = 3;
constexpr int16_t threeWay = 12;
constexpr int16_t lampButton = 101;
} // namespace Kind

// Section types; the number is also the parameter table's editor group of the section's parameters.
namespace Type
{
constexpr int empty = -1; // layer B's box under SLIDERS
constexpr int sliders = 0;
constexpr int oscillators = 1;
constexpr int character = 2;
constexpr int lowPassFilter = 3;
constexpr int highPassFilter = 4;
constexpr int vca = 5;
constexpr int feedback = 6;
constexpr int delay = 7;
constexpr int lfo = 8;
constexpr int envelope3 = 9;
constexpr int envelope4 = 10;
constexpr int modulation = 11;
constexpr int distortion = 12;
constexpr int unison = 13;
constexpr int arpeggiator = 14;
constexpr int abMode = 15;
constexpr int numTypes = 20; // 16..19 exist with no controls and are never placed
} // namespace Type

struct ControlRow
{
    const char* label;
    int16_t firstOffset; // layer offset of the first instance; instances take consecutive offsets
    int16_t count;
    int16_t kind;
    int16_t min, max;
    int16_t textKind;
    int16_t x, dx;
    int16_t y, dy;
    int16_t perRow;
    int16_t w, h;
    int16_t knobStyle;
};

// One control as the builder creates it.
struct ControlSpec
{
    const char* label = "";
    int offset = 0; // layer offset
    int kind = 0;
    int min = 0, max = 0;
    int textKind = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int knobStyle = 0;
};

constexpr int labelTop = 16; // a control's box starts this far above its y

// clang-format off
//   label             offset cnt  kind                 min  max  text   x   dx    y   dy  perRow  w   h  style
constexpr ControlRow oscillatorRows[] = {
    { "Pitch",              0, 4, Kind::knob,          0, 120,  13,   0,   0,  36,  72, 1,   65, 72, 3 },
    { "Fine",               4, 4, Kind::knob,          0, 100,  22,  68,   0,  36,  72, 1,   65, 72, 3 },
    { "Level",              8, 4, Kind::knob,          0, 127,   0, 138,   0,  36,  72, 1,   61, 72, 0 },
    { "Shape",             12, 4, Kind::listDisplay,   0,  19,  14, 200,   0,  72,  72, 1,   70, 36, 0 },
    { "Shape Mod",         28, 4, Kind::knob,          0, 127,  23, 274,   0,  36,  72, 1,   65, 72, 0 },
    { "Wave L",            16, 4, Kind::listDisplay,   0,  11,  15, 344,   0,  72,  72, 1,   64, 36, 0 },
    { "Wave R",            20, 4, Kind::listDisplay,   0,  11,  15, 412,   0,  72,  72, 1,   64, 36, 0 },
    { "FM Amt",            32, 4, Kind::knob,          0, 255,   0, 480,   0,  36,  72, 1,   65, 72, 0 },
    { "AM Amt",            36, 4, Kind::knob,          0, 255,   0, 548,   0,  36,  72, 1,   65, 72, 0 },
    { "Slop",              44, 4, Kind::knob,          0, 127,   0, 616,   0,  36,  72, 1,   65, 72, 0 },
    { "Glide",             48, 4, Kind::knob,          0, 127,   0, 684,   0,  36,  72, 1,   65, 72, 0 },
    { "Sync",              52, 4, Kind::switchButton,  0,   1,  12, 752,   0,  40,  72, 1,   95, 20, 0 },
    { "Key On/Off",        56, 4, Kind::switchButton,  0,   1,  12, 752,   0,  64,  72, 1,   95, 20, 0 },
    { "Note Reset",        60, 4, Kind::switchButton,  0,   1,  12, 752,   0,  88,  72, 1,   95, 20, 0 },
    { "Osc 1 Sub",         40, 1, Kind::knob,          0, 127,   0, 868,   0,  36,   0, 1,   65, 72, 0 },
    { "Glide Mode",        72, 1, Kind::listDisplay,   0,   3,   9, 852,   0, 144,   0, 1,   90, 36, 0 },
    { "Glide On/Off",      73, 1, Kind::switchButton,  0,   1,  12, 848,   0, 112,   0, 1,  100, 20, 0 },
    { "P. B. Range Up",    74, 1, Kind::listDisplay,   0,  12,  16, 852,   0, 216,   0, 1,   90, 36, 0 },
    { "P. B. Range Dn",    75, 1, Kind::listDisplay,   0,  24,  16, 852,   0, 264,   0, 1,   90, 36, 0 },
};

constexpr ControlRow characterRows[] = {
    { "Air",               76, 1, Kind::knob,          0, 127,   0, 125,   0, 108,   0, 1,   65, 72, 0 },
    { "Girth",             77, 1, Kind::knob,          0, 127,   0,  57,   0, 108,   0, 1,   65, 72, 0 },
    { "Hack",              78, 1, Kind::knob,          0, 127,   0, 159,   0, 180,   0, 1,   65, 72, 0 },
    { "Decimate",          79, 1, Kind::knob,          0, 127,   0,  23,   0, 180,   0, 1,   65, 72, 0 },
    { "Drive",             80, 1, Kind::knob,          0, 127,   0,  91,   0, 180,   0, 1,   65, 72, 0 },
};

constexpr ControlRow vcaRows[] = {
    { "Voice Volume",      93, 1, Kind::knob,          0, 127,   0,  42,   0,  34,   0, 1,   65, 72, 0 },
    { "Delay",            177, 1, Kind::knob,          0, 127,   0,  42,   0, 106,   0, 1,   65, 72, 0 },
    { "Env. Amount",      169, 1, Kind::knob,          0, 127,   0, 176,   0,  34,   0, 1,   65, 72, 1 },
    { "Velocity Amt",     173, 1, Kind::knob,          0, 127,   0, 244,   0,  34,   0, 1,   65, 72, 1 },
    { "Pan Spread",        92, 1, Kind::knob,          0, 127,   0, 312,   0,  34,   0, 1,   65, 72, 0 },
    { "Attack",           181, 1, Kind::knob,          0, 127,   0, 140,   0, 106,   0, 1,   65, 72, 0 },
    { "Decay",            185, 1, Kind::knob,          0, 127,   0, 208,   0, 106,   0, 1,   65, 72, 0 },
    { "Sustain",          189, 1, Kind::knob,          0, 127,   0, 276,   0, 106,   0, 1,   65, 72, 0 },
    { "Release",          193, 1, Kind::knob,          0, 127,   0, 344,   0, 106,   0, 1,   65, 72, 0 },
    { "Repeat",           199, 1, Kind::switchButton,  0,   1,  12, 570,   0, 146,   0, 1,  100, 20, 0 },
};

constexpr ControlRow lowPassFilterRows[] = {
    { "4 Pole",            88, 1, Kind::lampButton,    0,   1,  12,  72,   0,  50,   0, 1,   65, 32, 0 },
    { "Frequency",         85, 1, Kind::knob,          0, 164,   0, 140,   0,  34,   0, 1,   65, 72, 0 },
    { "Resonance",         86, 1, Kind::knob,          0, 127,   0, 208,   0,  34,   0, 1,   65, 72, 0 },
    { "Key Amount",        87, 1, Kind::knob,          0, 127,   0, 276,   0,  34,   0, 1,   65, 72, 0 },
    { "Velocity Amt",     172, 1, Kind::knob,          0, 127,   0, 344,   0,  34,   0, 1,   65, 72, 1 },
    { "Delay",            176, 1, Kind::knob,          0, 127,   0,   0,   0, 106,   0, 1,   65, 72, 0 },
    { "Env. Amount",      168, 1, Kind::knob,          0, 254,  21,  72,   0, 106,   0, 1,   65, 72, 1 },
    { "Attack",           180, 1, Kind::knob,          0, 127,   0, 140,   0, 106,   0, 1,   65, 72, 0 },
    { "Decay",            184, 1, Kind::knob,          0, 127,   0, 208,   0, 106,   0, 1,   65, 72, 0 },
    { "Sustain",          188, 1, Kind::knob,          0, 127,   0, 276,   0, 106,   0, 1,   65, 72, 0 },
    { "Release",          192, 1, Kind::knob,          0, 127,   0, 344,   0, 106,   0, 1,   65, 72, 0 },
    { "Repeat",           198, 1, Kind::switchButton,  0,   1,  12, 570,   0, 146,   0, 1,  100, 20, 0 },
};

constexpr ControlRow highPassFilterRows[] = {
    { "Frequency",         89, 1, Kind::knob,          0, 127,   0,  14,   0,  34,   0, 1,   65, 72, 0 },
    { "Resonance",         90, 1, Kind::knob,          0, 127,   0,  82,   0,  34,   0, 1,   65, 72, 0 },
    { "Key Amount",        91, 1, Kind::knob,          0, 127,   0,  48,   0, 106,   0, 1,   65, 72, 0 },
};

constexpr ControlRow distortionRows[] = {
    { "Amount",           254, 1, Kind::knob,          0, 127,   0,  48,   0,  72,   0, 1,   65, 72, 0 },
};

constexpr ControlRow feedbackRows[] = {
    { "Amount",            94, 1, Kind::knob,          0, 254,  21,  28,   0,  34,   0, 1,   65, 72, 0 },
    { "Tune",              95, 1, Kind::knob,          0,  48,   0,  28,   0, 106,   0, 1,   65, 72, 0 },
};

constexpr ControlRow delayRows[] = {
    { "Time",              96, 4, Kind::knob,          0, 255,   0,   8, 205,  34,   0, 4,   65, 72, 3 },
    { "Time Sync",        100, 4, Kind::listDisplay,   0,  11,   8,  68, 205, 180,   0, 4,   80, 36, 0 },
    { "Amount",           104, 4, Kind::knob,          0, 127,   0,  76, 205,  34,   0, 4,   65, 72, 0 },
    { "Feedback",         108, 4, Kind::knob,          0, 127,   0,  42, 205, 106,   0, 4,   65, 72, 0 },
    { "Sync",             112, 4, Kind::switchButton,  0,   1,  12,  20, 205, 180,   0, 4,   30, 20, 0 },
    { "LP Freq",          116, 4, Kind::knob,          0, 127,   0,   8, 205, 220,   0, 4,   65, 72, 0 },
    { "HP Freq",          120, 4, Kind::knob,          0, 127,   0,  76, 205, 220,   0, 4,   65, 72, 0 },
    { "Filter Mode",      124, 4, Kind::listDisplay,   0,   1,  24,  42, 205, 294,   0, 4,   65, 36, 0 },
    { "Pan",              164, 4, Kind::knob,          0, 127,   0, 112, 205, 106,   0, 4,   65, 72, 0 },
};

// The destination selectors stop at 98 although the record allows 104.
constexpr ControlRow lfoRows[] = {
    { "Frequency",        128, 4, Kind::knob,          0, 255,   0,  14, 176,  78,   0, 4,   65, 72, 0 },
    { "Frequency Sync",   132, 4, Kind::listDisplay,   0,  15,  10,  22, 176, 224,   0, 4,  118, 34, 0 },
    { "Shape",            136, 4, Kind::listDisplay,   0,   7,  11,  22, 176, 260,   0, 4,  118, 34, 0 },
    { "Amount",           140, 4, Kind::knob,          0, 127,   0,  82, 176,  78,   0, 4,   65, 72, 0 },
    { "Destination",      144, 4, Kind::listDisplay,   0,  98,   7,  22, 176, 296,   0, 4,  118, 34, 0 },
    { "Sync",             148, 4, Kind::switchButton,  0,   1,  12,  38, 176,  34,   0, 4,  120, 20, 0 },
    { "Note Reset",       152, 4, Kind::switchButton,  0,   1,  12,  38, 176,  56,   0, 4,  120, 20, 0 },
    { "Slew",             156, 4, Kind::knob,          0, 127,   0,  14, 176, 150,   0, 4,   65, 72, 0 },
    { "Phase",            160, 4, Kind::knob,          0, 127,   0,  82, 176, 150,   0, 4,   65, 72, 0 },
};

constexpr ControlRow unisonRows[] = {
    { "On/Off",           257, 1, Kind::switchButton,  0,   1,  12,  18,   0,  46,   0, 1,   80, 20, 0 },
    { "Detune",           258, 1, Kind::knob,          0, 127,   0,  28,   0,  78,   0, 1,   65, 72, 0 },
    { "Mode",             259, 1, Kind::listDisplay,   0,   1,  20,  18,   0, 164,   0, 1,   80, 36, 0 },
    { "Key Assign",       260, 1, Kind::listDisplay,   0,   5, 180,  18,   0, 204,   0, 1,   80, 36, 0 },
};

constexpr ControlRow envelope3Rows[] = {
    { "Env. Amount",      170, 1, Kind::knob,          0, 254,  21, 276,   0,  34,   0, 1,   65, 72, 1 },
    { "Velocity Amt",     174, 1, Kind::knob,          0, 127,   0, 344,   0,  34,   0, 1,   65, 72, 1 },
    { "Delay",            178, 1, Kind::knob,          0, 127,   0,  52,   0, 106,   0, 1,   65, 72, 0 },
    { "Attack",           182, 1, Kind::knob,          0, 127,   0, 140,   0, 106,   0, 1,   65, 72, 0 },
    { "Decay",            186, 1, Kind::knob,          0, 127,   0, 208,   0, 106,   0, 1,   65, 72, 0 },
    { "Sustain",          190, 1, Kind::knob,          0, 127,   0, 276,   0, 106,   0, 1,   65, 72, 0 },
    { "Release",          194, 1, Kind::knob,          0, 127,   0, 344,   0, 106,   0, 1,   65, 72, 0 },
    { "Destination",      196, 1, Kind::listDisplay,   0,  98,   7, 140,   0,  48,   0, 1,  120, 36, 0 },
    { "Repeat",           200, 1, Kind::switchButton,  0,   1,  12, 570,   0, 146,   0, 1,  100, 20, 0 },
};

constexpr ControlRow envelope4Rows[] = {
    { "Env. Amount",      171, 1, Kind::knob,          0, 254,  21, 276,   0,  34,   0, 1,   65, 72, 1 },
    { "Velocity Amt",     175, 1, Kind::knob,          0, 127,   0, 344,   0,  34,   0, 1,   65, 72, 1 },
    { "Delay",            179, 1, Kind::knob,          0, 127,   0,  52,   0, 106,   0, 1,   65, 72, 0 },
    { "Attack",           183, 1, Kind::knob,          0, 127,   0, 140,   0, 106,   0, 1,   65, 72, 0 },
    { "Decay",            187, 1, Kind::knob,          0, 127,   0, 208,   0, 106,   0, 1,   65, 72, 0 },
    { "Sustain",          191, 1, Kind::knob,          0, 127,   0, 276,   0, 106,   0, 1,   65, 72, 0 },
    { "Release",          195, 1, Kind::knob,          0, 127,   0, 344,   0, 106,   0, 1,   65, 72, 0 },
    { "Destination",      197, 1, Kind::listDisplay,   0,  98,   7, 140,   0,  48,   0, 1,  120, 36, 0 },
    { "Repeat",           201, 1, Kind::switchButton,  0,   1,  12, 570,   0, 146,   0, 1,  100, 20, 0 },
};

// Sixteen slots in two rows of eight.
constexpr ControlRow modulationRows[] = {
    { "Source",           206,16, Kind::listDisplay,   0,  27,  17,   4, 119,  40, 148, 8,  108, 34, 0 },
    { "Amount",           222,16, Kind::knob,          0, 254,  21,  28, 119, 116, 148, 8,   65, 72, 1 },
    { "Destination",      238,16, Kind::listDisplay,   0,  98,   7,   4, 119,  80, 148, 8,  108, 34, 0 },
};

constexpr ControlRow arpeggiatorRows[] = {
    { "BPM",              256, 1, Kind::knob,         30, 250,   6,  26,   0,  36,   0, 1,   70, 72, 3 },
    { "Mode",             294, 1, Kind::listDisplay,   0,   4,   2,  16,   0, 196,   0, 1,   90, 36, 0 },
    { "Range",            295, 1, Kind::listDisplay,   0,   2,   3,  16,   0, 236,   0, 1,   90, 36, 0 },
    { "On/Off",           296, 1, Kind::switchButton,  0,   1,  12,  16,   0, 108,   0, 1,   90, 20, 0 },
    { "Auto Latch",       297, 1, Kind::switchButton,  0,   1,  12,  16,   0, 132,   0, 1,   90, 20, 0 },
    { "Clock Divide",     298, 1, Kind::listDisplay,   0,  10,   5,  16,   0, 156,   0, 1,   90, 36, 0 },
    { "Repeats",          299, 1, Kind::listDisplay,   0,   3,   4,  16,   0, 276,   0, 1,   90, 36, 0 },
    { "Lock Notes",       300, 1, Kind::switchButton,  0,   1,  12,  16,   0, 312,   0, 1,  100, 20, 0 },
};

// The two latches edit the performance values 1028 and 1029, which are not record bytes.
constexpr ControlRow sliderRows[] = {
    { "Latch",           1028, 2, Kind::lampButton,    0,   1,   0,  14,  56,  38,   0, 2,   40, 32, 0 },
};

// The split point has no label (the enlarged section draws "Split Point" itself) and keeps to the
// parameter's own range, so the host never sees a value above 1.
constexpr ControlRow abModeRows[] = {
    { "",                 424, 1, Kind::listDisplay,   0, 120,  18, 270,   0,  16,   0, 1,   36, 20, 0 },
    { "A B Mode",         425, 1, Kind::threeWay,      0,   2,   1,   0,   0,  40,   0, 1,   90, 34, 0 },
};
// clang-format on

// The rows of a section type; types with no controls (-1, 16..19, anything else) give none.
constexpr std::span<const ControlRow> rowsOf(int type) noexcept
{
    switch (type)
    {
    case Type::sliders:
        return sliderRows;
    case Type::oscillators:
        return oscillatorRows;
    case Type::character:
        return characterRows;
    case Type::lowPassFilter:
        return lowPassFilterRows;
    case Type::highPassFilter:
        return highPassFilterRows;
    case Type::vca:
        return vcaRows;
    case Type::feedback:
        return feedbackRows;
    case Type::delay:
        return delayRows;
    case Type::lfo:
        return lfoRows;
    case Type::envelope3:
        return envelope3Rows;
    case Type::envelope4:
        return envelope4Rows;
    case Type::modulation:
        return modulationRows;
    case Type::distortion:
        return distortionRows;
    case Type::unison:
        return unisonRows;
    case Type::arpeggiator:
        return arpeggiatorRows;
    case Type::abMode:
        return abModeRows;
    default:
        return {};
    }
}

constexpr int controlCount(int type) noexcept
{
    int n = 0;
    for (const auto& row : rowsOf(type))
        n += row.count;
    return n;
}

constexpr int maxControlsPerSection = 64;

// The i-th control of a section type in creation order (rows in table order, instances in offset
// order); an index out of range gives an empty row.
constexpr ControlSpec controlAt(int type, int index) noexcept
{
    if (index < 0)
        return {};
    for (const auto& row : rowsOf(type))
    {
        if (index < row.count)
        {
            const int column = index % row.perRow;
            const int line = index / row.perRow;
            return {row.label,
                    row.firstOffset + index,
                    row.kind,
                    row.min,
                    row.max,
                    row.textKind,
                    row.x + row.dx * column,
                    row.y + row.dy * line,
                    row.w,
                    row.h,
                    row.knobStyle};
        }
        index -= row.count;
    }
    return {};
}

// All controls of a type, expanded; the first controlCount(type) entries are used.
constexpr std::array<ControlSpec, maxControlsPerSection> controlsOf(int type) noexcept
{
    std::array<ControlSpec, maxControlsPerSection> out{};
    for (int i = 0; i < controlCount(type) && i < maxControlsPerSection; ++i)
        out[static_cast<size_t>(i)] = controlAt(type, i);
    return out;
}

// Index of the control with a layer offset within its section, or -1.
constexpr int findControl(int type, int layerOffset) noexcept
{
    for (int i = 0; i < controlCount(type); ++i)
        if (controlAt(type, i).offset == layerOffset)
            return i;
    return -1;
}

// SLIDERS exists in layer A only; layer B holds an empty box in its place.
constexpr int typeInLayer(int type, int layer) noexcept
{
    return (layer == 1 && type == Type::sliders) ? Type::empty : type;
}

// The parameter index a control of a layer edits. Performance values (1024 and above) belong to no
// layer.
constexpr int parameterIndex(int layer, int layerOffset) noexcept
{
    return layerOffset >= 512 ? layerOffset : layer * 512 + layerOffset;
}

// Collects the offsets row by row first: comparing through controlAt would walk the rows for every
// pair, more steps than a compiler allows a constant expression.
constexpr bool offsetsUnique(int type) noexcept
{
    std::array<int, maxControlsPerSection> offsets{};
    int n = 0;
    for (const auto& row : rowsOf(type))
        for (int k = 0; k < row.count; ++k)
        {
            if (n == maxControlsPerSection)
                return false;
            offsets[static_cast<size_t>(n++)] = row.firstOffset + k;
        }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (offsets[static_cast<size_t>(i)] == offsets[static_cast<size_t>(j)])
                return false;
    return true;
}

constexpr bool rowsWellFormed(int type) noexcept
{
    for (const auto& row : rowsOf(type))
        if (row.count < 1 || row.perRow < 1 || row.min > row.max || row.w <= 0 || row.h <= 0)
            return false;
    return controlCount(type) <= maxControlsPerSection;
}

constexpr bool allSectionsValid() noexcept
{
    for (int type = -1; type < Type::numTypes; ++type)
        if (!offsetsUnique(type) || !rowsWellFormed(type))
            return false;
    return true;
}

static_assert(allSectionsValid(), "every section's rows must be well formed with unique offsets");
static_assert(controlCount(Type::oscillators) == 61);
static_assert(controlCount(Type::modulation) == 48);
static_assert(controlCount(Type::empty) == 0 && controlCount(16) == 0);
static_assert(controlAt(Type::modulation, 9).x == 4 + 119 && controlAt(Type::modulation, 9).y == 40 + 148);

// Special widgets, unscaled and relative to their section.
struct Box
{
    int x, y, w, h;
};

namespace Widgets
{
// OSCILLATORS: one shape display per oscillator, at y + 72 per oscillator.
constexpr Box shapeDisplay{214, 30, 36, 21};
constexpr int shapeDisplayStep = 72;
// Envelope sections: the envelope display, smaller at creation than once scaled.
constexpr Box envelopeAtCreation{426, 46, 218, 80};
constexpr Box envelope{426, 46, 226, 82};
// SLIDERS: the two touch sliders and the x/y pad.
constexpr Box slider1{16, 60, 36, 130};
constexpr Box slider2{72, 60, 36, 130};
constexpr Box pad{18, 210, 90, 90};
} // namespace Widgets

// The envelope display's attack, decay, sustain and release offsets of an envelope section, or -1.
constexpr int envelopeAttackOffset(int type) noexcept
{
    switch (type)
    {
    case Type::lowPassFilter:
        return 180;
    case Type::vca:
        return 181;
    case Type::envelope3:
        return 182;
    case Type::envelope4:
        return 183;
    default:
        return -1;
    }
}
constexpr int envelopeStageStep = 4; // attack, decay, sustain, release are 4 offsets apart

constexpr bool hasEnvelope(int type) noexcept
{
    return envelopeAttackOffset(type) >= 0;
}
} // namespace SectionLayouts
