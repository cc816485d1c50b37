/*
 * Builds, at compile time, one flat table that gives every parameter index its limits, text kind,
 * group and name, plus the maps between record offsets, NRPN numbers and host positions.
 * buildTable expands the layer-A rows byte by byte, copies layer A to layer B at layerBOffset,
 * then appends the performance values after both layers. Static_asserts stop the build if the rows
 * leave a gap or overlap, or if the host counts differ from the class constants. The
 * ParameterTable methods only bounds-check an index and read the table, returning a sentinel or
 * zero outside the range.
 */
#include "model/ParameterTable.h"

#include <array>
#include <cstdint>

namespace
{
// One row of the layer-A layout: a single byte or a run of like bytes. A '#' in the name stands for
// the 1-based position in the run. NRPN numbers of a run go up by nrpnStep from firstNrpn, in the
// order of the offsets.
struct LayoutRow
{
    // Layer-A record offsets 0..511; each row must start where the previous one ended, which
    // buildTable checks.
    int16_t firstOffset;
    int16_t count;
    const char* name;
    int16_t min;
    int16_t max;
    // A ParDes::TextKind value.
    int16_t textKind;
    int16_t group;
    int16_t firstNrpn; // -1: no NRPN
    // The gap between NRPN numbers of neighbouring bytes in a run: Pitch # has firstNrpn 0 and
    // step 18, so Pitch 1..4 get NRPN 0, 18, 36, 54.
    int16_t nrpnStep;
    // Rows with false still get limits, kind and group, but no host position and so no layer-B
    // twin.
    bool host;
};

// Marks a missing NRPN in the rows and an unmapped entry in both NRPN maps.
constexpr int16_t none = -1;

// clang-format off
constexpr LayoutRow layerALayout[] = {
    //  offset count name                     min  max kind group  NRPN step  host
    {   0,  4, "Pitch #",                    0, 120,  13,  1,    0, 18, true },
    {   4,  4, "Fine #",                     0, 100,  22,  1,    1, 18, true },
    {   8,  4, "Level #",                    0, 127,   0,  1,    2, 18, true },
    {  12,  4, "Shape #",                    0,  19,  14,  1,    3, 18, true },
    {  16,  4, "Wave L #",                   0,  11,  15,  1,    5, 18, true },
    {  20,  4, "Wave R #",                   0,  11,  15,  1,    6, 18, true },
    {  24,  4, "",                           0,   1,   0,  0, none,  0, false },
    {  28,  4, "Shape Mod #",                0, 127,  23,  1,    4, 18, true },
    {  32,  4, "FM #",                       0, 255,   0,  1,    7, 18, true },
    {  36,  4, "AM #",                       0, 255,   0,  1,    8, 18, true },
    {  40,  1, "Osc 1 Sub",                  0, 127,   0,  1,   72,  0, true },
    {  41,  3, "",                           0,   0,   0,  0, none,  0, false },
    {  44,  4, "Slop #",                     0, 127,   0,  1,    9, 18, true },
    {  48,  4, "Glide #",                    0, 127,   0,  1,   10, 18, true },
    {  52,  4, "Sync #",                     0,   1,  12,  1,   11, 18, true },
    {  56,  4, "Key On/Off #",               0,   1,  12,  1,   12, 18, true },
    {  60,  4, "Note Reset #",               0,   1,  12,  1,   13, 18, true },
    {  64,  1, "",                           0,   0,   0,  0,   77,  0, false },
    {  65,  7, "",                           0,   0,   0,  0, none,  0, false },
    {  72,  1, "Glide Mode",                 0,   3,   9,  1,   73,  0, true },
    {  73,  1, "Glide On/Off",               0,   1,  12,  1,   74,  0, true },
    {  74,  1, "P. B. Range Up",             0,  12,  16,  1,   75,  0, true },
    {  75,  1, "P. B. Range Dn",             0,  24,  16,  1,   76,  0, true },
    {  76,  1, "Air",                        0, 127,   0,  2,   80,  0, true },
    {  77,  1, "Girth",                      0, 127,   0,  2,   81,  0, true },
    {  78,  1, "Hack",                       0, 127,   0,  2,   82,  0, true },
    {  79,  1, "Decimate",                   0, 127,   0,  2,   83,  0, true },
    {  80,  1, "Drive",                      0, 127,   0,  2,   84,  0, true },
    {  81,  4, "",                           0,   0,   0,  0, none,  0, false },
    {  85,  1, "LPF Freq",                   0, 164,   0,  3,   90,  0, true },
    {  86,  1, "LPF LFP Reson",              0, 127,   0,  3,   91,  0, true },
    {  87,  1, "LPF Key Amt",                0, 127,   0,  3,   92,  0, true },
    {  88,  1, "LPF 4 Pole",                 0,   1,  12,  3,   93,  0, true },
    {  89,  1, "HPF freq",                   0, 127,   0,  4,   94,  0, true },
    {  90,  1, "HPF Reson",                  0, 127,   0,  4,   95,  0, true },
    {  91,  1, "HPF Key Amt",                0, 127,   0,  4,   96,  0, true },
    {  92,  1, "Pan Spread",                 0, 127,   0,  5,  100,  0, true },
    {  93,  1, "Voice Volume",               0, 127,   0,  5,   99,  0, true },
    {  94,  1, "FeedBk Amount",              0, 254,  21,  6,   97,  0, true },
    {  95,  1, "FeedBk Tune",                0,  48,   0,  6,   98,  0, true },
    {  96,  4, "Dly # Time",                 0, 255,   0,  7,  187,  8, true },
    { 100,  4, "Dly # Tm Sync",              0,  11,   8,  7,  188,  8, true },
    { 104,  4, "Dly # Amt",                  0, 127,   0,  7,  190,  8, true },
    { 108,  4, "Dly # Feedbk",               0, 127,   0,  7,  191,  8, true },
    { 112,  4, "Dly # Sync",                 0,   1,  12,  7,  189,  8, true },
    { 116,  4, "Dly # LP Freq",              0, 127,   0,  7,  192,  8, true },
    { 120,  4, "Dly # HP Freq",              0, 127,   0,  7,  193,  8, true },
    { 124,  4, "Dly # Filter",               0,   1,  24,  7,  194,  8, true },
    { 128,  4, "LFO # Freq",                 0, 255,   0,  8,  147, 10, true },
    { 132,  4, "LFO # Freq Sync",            0,  15,  10,  8,  148, 10, true },
    { 136,  4, "LFO # Shape",                0,   7,  11,  8,  150, 10, true },
    { 140,  4, "LFO # Amount",               0, 127,   0,  8,  151, 10, true },
    { 144,  4, "LFO # Dest",                 0, 104,   7,  8,  155, 10, true },
    { 148,  4, "LFO # Sync",                 0,   1,  12,  8,  149, 10, true },
    { 152,  4, "LFO # Note Rst",             0,   1,  12,  8,  154, 10, true },
    { 156,  4, "LFO # Slew",                 0, 127,   0,  8,  152, 10, true },
    { 160,  4, "LFO # Phase",                0, 127,   0,  8,  153, 10, true },
    { 164,  4, "Dly Pan #",                  0, 127,   0,  7,  429,  1, true },
    { 168,  1, "LPF Env Amt 1",              0, 254,  21,  3,  114,  0, true },
    { 169,  1, "VCA Env Amt 2",              0, 127,   0,  5,  103,  0, true },
    { 170,  1, "ENV3 Env Amt 3",             0, 254,  21,  9,  125,  0, true },
    { 171,  1, "ENV4 Env Amt 4",             0, 254,  21, 10,  136,  0, true },
    { 172,  1, "LPF Vel Amt 1",              0, 127,   0,  3,  115,  0, true },
    { 173,  1, "VCA Vel Amt 2",              0, 127,   0,  5,  104,  0, true },
    { 174,  1, "ENV3 Vel Amt 3",             0, 127,   0,  9,  126,  0, true },
    { 175,  1, "ENV4 Vel Amt 4",             0, 127,   0, 10,  137,  0, true },
    { 176,  1, "LPF Delay",                  0, 127,   0,  3,  116,  0, true },
    { 177,  1, "VCA Delay",                  0, 127,   0,  5,  105,  0, true },
    { 178,  1, "ENV3 Delay",                 0, 127,   0,  9,  127,  0, true },
    { 179,  1, "ENV4 Delay",                 0, 127,   0, 10,  138,  0, true },
    { 180,  1, "LPF Attack",                 0, 127,   0,  3,  117,  0, true },
    { 181,  1, "VCA Attack",                 0, 127,   0,  5,  106,  0, true },
    { 182,  1, "ENV3 Attack",                0, 127,   0,  9,  128,  0, true },
    { 183,  1, "ENV4 Attack",                0, 127,   0, 10,  139,  0, true },
    { 184,  1, "LPF Decay",                  0, 127,   0,  3,  118,  0, true },
    { 185,  1, "VCA Decay",                  0, 127,   0,  5,  107,  0, true },
    { 186,  1, "ENV3 Decay",                 0, 127,   0,  9,  129,  0, true },
    { 187,  1, "ENV4 Decay",                 0, 127,   0, 10,  140,  0, true },
    { 188,  1, "LPF Sustain",                0, 127,   0,  3,  119,  0, true },
    { 189,  1, "VCA Sustain",                0, 127,   0,  5,  108,  0, true },
    { 190,  1, "ENV3 Sustain",               0, 127,   0,  9,  130,  0, true },
    { 191,  1, "ENV4 Sustain",               0, 127,   0, 10,  141,  0, true },
    { 192,  1, "LPF Release",                0, 127,   0,  3,  120,  0, true },
    { 193,  1, "VCA Release",                0, 127,   0,  5,  109,  0, true },
    { 194,  1, "ENV3 Release",               0, 127,   0,  9,  131,  0, true },
    { 195,  1, "ENV4 Release",               0, 127,   0, 10,  142,  0, true },
    { 196,  1, "ENV3 Destination",           0, 104,   7,  9,  133,  0, true },
    { 197,  1, "ENV4 Destination",           0, 104,   7, 10,  144,  0, true },
    { 198,  1, "LPF Repeat",                 0,   1,  12,  3,  121,  0, true },
    { 199,  1, "VCA Repeat",                 0,   1,  12,  5,  110,  0, true },
    { 200,  1, "ENV3 Repeat",                0,   1,  12,  9,  132,  0, true },
    { 201,  1, "ENV4 Repeat",                0,   1,  12, 10,  143,  0, true },
    { 202,  4, "rfu",                        0,   0,   0,  0, none,  0, false },
    { 206, 16, "Mod # Src",                  0,  27,  17, 11,  219,  4, true },
    { 222, 16, "Mod # Amt",                  0, 254,  21, 11,  220,  4, true },
    { 238, 16, "Mod # Dest",                 0, 104,   7, 11,  221,  4, true },
    { 254,  1, "Distor Amt",                 0, 127,   0, 12,  101,  0, true },
    { 255,  1, "",                           0,   0,   0,  0, none,  0, false },
    { 256,  1, "BPM",                       30, 250,   6, 14,  296,  0, true },
    { 257,  1, "Unison ON",                  0,   1,  12, 13,  283,  0, true },
    { 258,  1, "Unis Detune",                0, 127,   0, 13,  284,  0, true },
    { 259,  1, "Unis Mode",                  0,   1,  20, 13,  285,  0, true },
    { 260,  1, "Unis Key Ass.",              0,   5, 180, 13,  286,  0, true },
    { 261, 33, "",                           0,   0,   0,  0, none,  0, false },
    { 294,  1, "Arp Mode",                   0,   4,   2, 14,  290,  0, true },
    { 295,  1, "Arp Range",                  0,   2,   3, 14,  291,  0, true },
    { 296,  1, "Arp On/Off",                 0,   1,  12, 14,  289,  0, true },
    { 297,  1, "Arp Auto Latch",             0,   1,  12, 14,  294,  0, true },
    { 298,  1, "Arp Clock Devide",           0,  10,   5, 14,  292,  0, true },
    { 299,  1, "Arp Repeats",                0,   3,   4, 14,  293,  0, true },
    { 300,  1, "Arp Lock Notes",             0,   1,  12, 14,  295,  0, true },
    { 301,  1, "Lock Note Count",            0,   0,   0,  0, none,  0, false },
    { 302,  4, "",                           0,   0,   0,  0, none,  0, false },
    { 306, 32, "ArpNote #",                 -1, 127,   0,  0, none,  0, true },
    { 338, 32, "ArpVel #",                   0, 127,   0,  0, none,  0, true },
    { 370, 32, "",                          32, 120,   0,  0, none,  0, false },
    { 402, 16, "",                          32, 120,   0,  0, none,  0, false }, // program name
    { 418,  4, "",                          32, 120,   0,  0, none,  0, false }, // further name characters
    { 422,  2, "",                          32, 120,   0,  0,  511,  0, false },
    { 424,  1, "Split Point",                0, 120,  18, 15,  287,  0, true },
    { 425,  1, "A B Mode",                   0,   2,   1, 15,  288,  0, true },
    { 426,  1, "",                           0,   0,   0,  0, none,  0, false }, // category
    { 427, 85, "",                           0,   0,   0,  0, none,  0, false },
};

// The same columns as LayoutRow without offset, NRPN or host flag: each performance value is a
// single parameter and always gets a host position.
struct PerformanceRow
{
    const char* name;
    int16_t min;
    int16_t max;
    int16_t textKind;
    int16_t group;
};

// These take parameter indices from numRecordParams upward in this order, and host positions in
// the same order, so reordering them renumbers them for the host.
constexpr PerformanceRow performanceValues[] = {
    { "Program No.",  0, 791, 0, 20 },
    { "Slider 1",     0, 127, 0,  0 },
    { "Slider 2",     0, 127, 0,  0 },
    { "Slider Press", 0, 127, 0,  0 },
    { "SlidLatch 1",  0,   1, 0,  0 },
    { "SlidLatch 2",  0,   1, 0,  0 },
};
// clang-format on

constexpr int layerSize = ParameterTable::layerBOffset;
// Names are stored in 24-char arrays; writeName stops one short so the terminating zero always
// fits.
constexpr int maxNameLength = 24;
// Layer-A host parameters that get a layer-B twin: all but split point and A/B mode.
constexpr int twinnedHostParams = 308;

// Most arrays are indexed by parameter index; names by layer-A offset and then 512 + i for
// performance value i; the NRPN maps by record offset and by NRPN number; and hostToParam by host
// position.
struct Table
{
    std::array<int16_t, ParameterTable::numParams> min{};
    std::array<int16_t, ParameterTable::numParams> max{};
    std::array<int16_t, ParameterTable::numParams> textKind{};
    std::array<int16_t, ParameterTable::numParams> group{};
    std::array<std::array<char, maxNameLength>, ParameterTable::numNames> names{};
    std::array<int16_t, ParameterTable::numRecordParams> offsetToNrpn{};
    std::array<int16_t, ParameterTable::numRecordParams> nrpnToOffset{};
    std::array<int32_t, ParameterTable::numHostParams> hostToParam{};
    std::array<int32_t, ParameterTable::numParams> paramToHost{};
    // hostCountA counts layer-A host parameters and hostCount all host parameters; static_asserts
    // below check both.
    int hostCountA = 0;
    int hostCount = 0;
    // Cleared when a row does not start where the last one ended, or when the rows do not end at
    // 512.
    bool layoutValid = true;
};

// Copies the pattern, replacing '#' with the number as one or two digits: "Dly # Time" with 3
// gives "Dly 3 Time", and "Mod # Src" with 16 gives "Mod 16 Src".
constexpr void writeName(std::array<char, maxNameLength>& out, const char* pattern, int number)
{
    int n = 0;
    for (const char* p = pattern; *p != 0 && n < maxNameLength - 1; ++p)
    {
        if (*p == '#')
        {
            // The tens digit is written only if a slot remains for the units digit before the
            // terminator slot.
            if (number >= 10 && n < maxNameLength - 2)
                out[static_cast<size_t>(n++)] = static_cast<char>('0' + number / 10);
            out[static_cast<size_t>(n++)] = static_cast<char>('0' + number % 10);
        }
        else
        {
            out[static_cast<size_t>(n++)] = *p;
        }
    }
    // n is at most 23 here, so the terminator always lands inside the array.
    out[static_cast<size_t>(n)] = 0;
}

// constexpr, so the table comes from the compiler; an index out of bounds during that evaluation
// stops the build instead of corrupting memory.
constexpr Table buildTable()
{
    Table t;
    // Collects, in host-position order, the parameter index behind each position; it is copied to
    // hostToParam once the performance values are added.
    std::array<int32_t, ParameterTable::numHostParams> hostList{};
    // Every map entry starts unmapped; only bytes with an NRPN or a host flag overwrite it.
    for (auto& v : t.offsetToNrpn)
        v = none;
    for (auto& v : t.nrpnToOffset)
        v = none;
    for (auto& v : t.paramToHost)
        v = ParameterTable::noHostIndex;

    // 1. Layer A in ascending offsets; host positions in the order the offsets come.
    int expectedOffset = 0;
    for (const auto& row : layerALayout)
    {
        // A gap or overlap is only recorded here; the static_assert on layoutValid turns it into a
        // build error.
        if (row.firstOffset != expectedOffset)
            t.layoutValid = false;
        for (int k = 0; k < row.count; ++k)
        {
            const auto offset = static_cast<size_t>(row.firstOffset + k);
            t.min[offset] = row.min;
            t.max[offset] = row.max;
            t.textKind[offset] = row.textKind;
            t.group[offset] = row.group;
            // k + 1 gives the 1-based position; a name without '#' ignores it, and empty names
            // stay empty strings.
            writeName(t.names[offset], row.name, k + 1);
            if (row.firstNrpn != none)
                t.offsetToNrpn[offset] = static_cast<int16_t>(row.firstNrpn + k * row.nrpnStep);
            if (row.host)
            {
                // Host positions follow offset order among host rows: offsets 0..23 take positions
                // 0..23, the non-host bytes 24..27 take none, and offset 28 takes position 24.
                t.paramToHost[offset] = t.hostCountA;
                hostList[static_cast<size_t>(t.hostCountA++)] = static_cast<int32_t>(offset);
            }
        }
        expectedOffset = row.firstOffset + row.count;
    }
    // Also catches rows that stop short of offset 512 or run past it.
    if (expectedOffset != layerSize)
        t.layoutValid = false;

    // 2. Layer B repeats the four columns of layer A.
    for (size_t o = 0; o < static_cast<size_t>(layerSize); ++o)
    {
        // Limits, kinds and groups are copied to o + 512; names are not, because getParamName maps
        // layer-B indices back to the layer-A entry.
        t.min[o + layerSize] = t.min[o];
        t.max[o + layerSize] = t.max[o];
        t.textKind[o + layerSize] = t.textKind[o];
        t.group[o + layerSize] = t.group[o];
    }

    // 3. and 4. Layer-B host parameters: the twins of the first 308 layer-A ones. Split point and
    // A/B mode are set for the whole program in layer A and have no twin.
    int position = t.hostCountA;
    // The first 308 host entries are copied in order, so layer-A host position p has its twin at
    // position hostCountA + p. Split point and A/B mode, offsets 424 and 425, are the last two
    // layer-A host entries and so the two left out.
    for (int k = 0; k < twinnedHostParams; ++k)
    {
        const auto twin = hostList[static_cast<size_t>(k)] + layerSize;
        hostList[static_cast<size_t>(position)] = twin;
        // The twin's parameter index is its layer-A offset plus 512.
        t.paramToHost[static_cast<size_t>(twin)] = position;
        ++position;
    }

    // 5. The performance values.
    for (size_t i = 0; i < std::size(performanceValues); ++i)
    {
        // Performance values take parameter indices after both record layers, and host positions
        // after the layer-B twins.
        const auto index = static_cast<size_t>(ParameterTable::numRecordParams) + i;
        const auto& row = performanceValues[i];
        t.min[index] = row.min;
        t.max[index] = row.max;
        t.textKind[index] = row.textKind;
        t.group[index] = row.group;
        // Stored at name entry 512 + i; getParamName reads it back by subtracting layerBOffset
        // from the parameter index.
        writeName(t.names[static_cast<size_t>(layerSize) + i], row.name, 0);
        hostList[static_cast<size_t>(position)] = static_cast<int32_t>(index);
        t.paramToHost[index] = position;
        ++position;
    }
    t.hostCount = position;
    t.hostToParam = hostList;

    // 6. NRPN maps. Where two offsets share an NRPN number the higher offset is the one it selects.
    for (size_t o = 0; o < static_cast<size_t>(layerSize); ++o)
    {
        // Only NRPN numbers below 512 enter the reverse map; as offsets ascend, a later offset
        // with the same number overwrites an earlier one, so offsets 422 and 423, both carrying
        // NRPN 511, leave 511 selecting 423.
        const auto nrpn = t.offsetToNrpn[o];
        if (nrpn >= 0 && nrpn < layerSize)
            t.nrpnToOffset[static_cast<size_t>(nrpn)] = static_cast<int16_t>(o);
    }
    for (size_t i = 0; i < static_cast<size_t>(layerSize); ++i)
    {
        // Layer B's numbers are layer A's plus 512 in both directions, so B Pitch 1 at index 512
        // gets NRPN 512 and NRPN 512 maps back to 512.
        if (t.offsetToNrpn[i] != none)
            t.offsetToNrpn[i + layerSize] = static_cast<int16_t>(t.offsetToNrpn[i] + layerSize);
        if (t.nrpnToOffset[i] != none)
            t.nrpnToOffset[i + layerSize] = static_cast<int16_t>(t.nrpnToOffset[i] + layerSize);
    }
    return t;
}

// Evaluated at compile time and never written afterwards; the accessors below only index into it.
constexpr Table table = buildTable();

static_assert(table.layoutValid, "the layer-A layout must cover offsets 0..511 once, in order");
// These tie the host counts to the class constants, so changing a row's host flag breaks the build
// until those constants change too.
static_assert(table.hostCountA == ParameterTable::numLayerAHostParams);
static_assert(table.hostCount == ParameterTable::numHostParams);

constexpr bool inRange(int index, int size) noexcept
{
    return index >= 0 && index < size;
}
} // namespace

// Layer-B indices and performance values both subtract layerBOffset: index 512 reads entry 0,
// "Pitch 1"; callers such as ParameterHostName add the layer letter.
juce::String ParameterTable::getParamName(int index) const
{
    if (!inRange(index, numParams))
        return {};
    const auto entry = index < layerBOffset ? index : index - layerBOffset;
    return juce::String(table.names[static_cast<size_t>(entry)].data());
}

// Out-of-range indices give 0, the same as an in-range zero limit and as plainNumber.
int ParameterTable::getParamMin(int index) const noexcept
{
    return inRange(index, numParams) ? table.min[static_cast<size_t>(index)] : 0;
}

int ParameterTable::getParamMax(int index) const noexcept
{
    return inRange(index, numParams) ? table.max[static_cast<size_t>(index)] : 0;
}

int ParameterTable::getParamTextKind(int index) const noexcept
{
    return inRange(index, numParams) ? table.textKind[static_cast<size_t>(index)] : 0;
}

int ParameterTable::getParamGroup(int index) const noexcept
{
    return inRange(index, numParams) ? table.group[static_cast<size_t>(index)] : 0;
}

// Covers both layers; a byte without an NRPN returns the table's -1, and noNrpn is returned only
// for offsets outside 0..numRecordParams-1.
int ParameterTable::nrpnForOffset(int offset) const noexcept
{
    return inRange(offset, numRecordParams) ? table.offsetToNrpn[static_cast<size_t>(offset)] : noNrpn;
}

// Accepts NRPN numbers of both layers; a number no offset carries returns the table's -1, while
// noOffset comes only from numbers outside the range.
int ParameterTable::offsetForNrpn(int nrpn) const noexcept
{
    return inRange(nrpn, numRecordParams) ? table.nrpnToOffset[static_cast<size_t>(nrpn)] : noOffset;
}

// Returns a parameter index, not only a record offset: positions after the layer-B twins give
// performance-value indices from numRecordParams on.
int ParameterTable::offsetForHostIndex(int hostIndex) const noexcept
{
    return inRange(hostIndex, numHostParams) ? table.hostToParam[static_cast<size_t>(hostIndex)] : noOffset;
}

// Bytes never given a host position return noHostIndex, such as index 936, the layer-B copy of
// split point, which has no twin.
int ParameterTable::hostIndexForOffset(int index) const noexcept
{
    return inRange(index, numParams) ? table.paramToHost[static_cast<size_t>(index)] : noHostIndex;
}
