/*
 * Builds the SysEx the simulated instrument sends (program, edit-buffer and global dumps, identity
 * reply) and maps parameter numbers to record byte offsets. Records travel packed: every seven
 * bytes go out as one byte holding their top bits, followed by their seven low parts, so no data
 * byte has bit 7 set; unpack reverses this. The number-to-offset map is built once, on the first
 * lookup, from the run table and the envelope layout, and its layer-A half is copied 512 numbers
 * and 512 bytes up.
 */
#include "midi/sim/SimCodec.h"

#include <algorithm>

namespace vantle::sim
{
namespace
{
constexpr juce::uint8 sysexStart = 0xF0, sysexEnd = 0xF7, dsi = 0x01;

// Each message starts with the SysEx start, the manufacturer byte, the device id and a command
// byte; the callers close it with the end byte.
void writeHeader(juce::MemoryOutputStream& m, juce::uint8 deviceId, juce::uint8 command)
{
    m.writeByte(static_cast<char>(sysexStart));
    m.writeByte(static_cast<char>(dsi));
    m.writeByte(static_cast<char>(deviceId));
    m.writeByte(static_cast<char>(command));
}

// The instrument's parameter numbers for the layer-A record bytes, as runs: `count` bytes from `offset`
// whose numbers start at `nrpn` and step by `step`.
struct NrpnRun
{
    int offset, count, nrpn, step;
};

// Example: run {0, 4, 0, 18} gives offsets 0, 1, 2 and 3 the numbers 0, 18, 36 and 54.
constexpr NrpnRun layerARuns[] = {
    // oscillators 1..4, 18 numbers apart
    {0, 4, 0, 18},
    {4, 4, 1, 18},
    {8, 4, 2, 18},
    {12, 4, 3, 18},
    {16, 4, 5, 18},
    {20, 4, 6, 18},
    {28, 4, 4, 18},
    {32, 4, 7, 18},
    {36, 4, 8, 18},
    {40, 1, 72, 1},
    {44, 4, 9, 18},
    {48, 4, 10, 18},
    {52, 4, 11, 18},
    {56, 4, 12, 18},
    {60, 4, 13, 18},
    {64, 1, 77, 1},
    // glide, bend range, character, filters, VCA, feedback
    {72, 4, 73, 1},
    {76, 5, 80, 1},
    {85, 7, 90, 1},
    {92, 1, 100, 1},
    {93, 1, 99, 1},
    {94, 2, 97, 1},
    // delays 1..4, 8 numbers apart
    {96, 4, 187, 8},
    {100, 4, 188, 8},
    {104, 4, 190, 8},
    {108, 4, 191, 8},
    {112, 4, 189, 8},
    {116, 4, 192, 8},
    {120, 4, 193, 8},
    {124, 4, 194, 8},
    // LFOs 1..4, 10 numbers apart
    {128, 4, 147, 10},
    {132, 4, 148, 10},
    {136, 4, 150, 10},
    {140, 4, 151, 10},
    {144, 4, 155, 10},
    {148, 4, 149, 10},
    {152, 4, 154, 10},
    {156, 4, 152, 10},
    {160, 4, 153, 10},
    {164, 4, 429, 1},
    // modulation matrix, 16 slots of source, amount, destination
    {206, 16, 219, 4},
    {222, 16, 220, 4},
    {238, 16, 221, 4},
    // distortion, tempo, unison, arpeggiator
    {254, 1, 101, 1},
    {256, 1, 296, 1},
    {257, 4, 283, 1},
    {260, 1, 286, 1},
    {294, 2, 290, 1},
    {296, 1, 289, 1},
    {297, 1, 294, 1},
    {298, 2, 292, 1},
    {300, 1, 295, 1},
    // the two bytes after the name share one number; split point and A/B mode
    {422, 2, 511, 0},
    {424, 2, 287, 1}};

// The four envelopes (low-pass, VCA, 3, 4): each has a block of numbers from its base; the record keeps
// each field of the four side by side.
constexpr int envelopeBase[] = {114, 103, 125, 136};

// Unmapped numbers stay -1. Field f of envelope e sits at offset 168 + 4f + e, so the attack
// (field 3) of envelope 1, base 103, is offset 181 with number 106. A step-0 run gives all its
// offsets one number and the later set wins, so number 511 maps to 423.
std::array<int, 1024> buildOffsetForNrpn()
{
    std::array<int, 1024> map;
    map.fill(-1);
    auto set = [&map](int offset, int nrpn) { map[static_cast<size_t>(nrpn)] = offset; };
    for (const auto& run : layerARuns)
        for (int k = 0; k < run.count; ++k)
            set(run.offset + k, run.nrpn + k * run.step);
    for (int e = 0; e < 4; ++e)
    {
        for (int field = 0; field < 7; ++field) // amount, velocity, delay, attack, decay, sustain, release
            set(168 + 4 * field + e, envelopeBase[e] + field);
        set(198 + e, envelopeBase[e] + 7); // repeat
    }
    set(196, envelopeBase[2] + 8); // destinations of envelopes 3 and 4
    set(197, envelopeBase[3] + 8);
    // The second half mirrors the first: each mapped number n below 512 gives n + 512 the offset
    // 512 higher, so 511 and 1023 map to 423 and 935.
    for (int n = 0; n < 512; ++n)
        if (map[static_cast<size_t>(n)] >= 0)
            map[static_cast<size_t>(n + 512)] = map[static_cast<size_t>(n)] + 512;
    return map;
}
} // namespace

// Bit k of each group's leading byte holds bit 7 of the group's k-th byte, and the last group may
// be shorter. A 1024-byte record gives 146 groups of 8 bytes and one of 3, 1171 bytes in all.
std::vector<juce::uint8> pack(const Record& record)
{
    std::vector<juce::uint8> packed;
    packed.reserve(packedSize);
    for (int start = 0; start < recordSize; start += 7)
    {
        const int count = std::min(7, recordSize - start);
        juce::uint8 top = 0;
        for (int k = 0; k < count; ++k)
            if (record[static_cast<size_t>(start + k)] & 0x80)
                top = static_cast<juce::uint8>(top | (1 << k));
        packed.push_back(top);
        for (int k = 0; k < count; ++k)
            packed.push_back(record[static_cast<size_t>(start + k)] & 0x7F);
    }
    return packed;
}

// Stops at `length` as well as at the record's end, so short input leaves the remaining record
// bytes zero and is never read past its end.
Record unpack(const juce::uint8* packed, size_t length)
{
    Record r{};
    size_t in = 0;
    for (int start = 0; start < recordSize && in < length; start += 7)
    {
        const juce::uint8 top = packed[in++];
        for (int k = 0; k < 7 && start + k < recordSize && in < length; ++k)
            r[static_cast<size_t>(start + k)] =
                static_cast<juce::uint8>(packed[in++] | (((top >> k) & 1) << 7));
    }
    return r;
}

// Command 0x02 with bank and program, then the packed record. Bank and program keep only their low
// seven bits, so they stay valid data bytes.
juce::MemoryBlock programDump(juce::uint8 deviceId, int bank, int program, const Record& record)
{
    juce::MemoryOutputStream m;
    writeHeader(m, deviceId, 0x02);
    m.writeByte(static_cast<char>(bank & 0x7F));
    m.writeByte(static_cast<char>(program & 0x7F));
    const auto packed = pack(record);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(sysexEnd));
    return m.getMemoryBlock();
}

// Like a program dump, but with command 0x03 and no bank or program.
juce::MemoryBlock editBufferDump(juce::uint8 deviceId, const Record& record)
{
    juce::MemoryOutputStream m;
    writeHeader(m, deviceId, 0x03);
    const auto packed = pack(record);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(sysexEnd));
    return m.getMemoryBlock();
}

// One byte per global, its low seven bits, under command 0x0F, with no packing.
juce::MemoryBlock globalDump(juce::uint8 deviceId, const std::array<int, globalCount>& globals)
{
    juce::MemoryOutputStream m;
    writeHeader(m, deviceId, 0x0F);
    for (int g : globals)
        m.writeByte(static_cast<char>(g & 0x7F));
    m.writeByte(static_cast<char>(sysexEnd));
    return m.getMemoryBlock();
}

// A universal non-real-time Identity Reply (0x7E, sub-IDs 0x06 0x02) carrying the manufacturer
// byte, the family and the two version numbers, each cut to seven bits.
juce::MemoryBlock identityReply(int family, int mainVersion, int voiceVersion)
{
    const juce::uint8 bytes[] = {sysexStart,
                                 0x7E,
                                 0x00,
                                 0x06,
                                 0x02,
                                 dsi,
                                 static_cast<juce::uint8>(family & 0x7F),
                                 0x00,
                                 0x00,
                                 0x00,
                                 static_cast<juce::uint8>(mainVersion & 0x7F),
                                 static_cast<juce::uint8>(voiceVersion & 0x7F),
                                 sysexEnd};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

// The map is built once, on the first call, and C++ makes that first build safe across threads.
// Numbers outside 0..1023, or with no byte, give -1.
int recordOffsetForNrpn(int nrpn)
{
    static const auto map = buildOffsetForNrpn();
    return nrpn >= 0 && nrpn < static_cast<int>(map.size()) ? map[static_cast<size_t>(nrpn)] : -1;
}

// Only the status nibble counts: program change and channel pressure have one data byte, and the
// other channel messages have two.
int channelMessageLength(int status)
{
    switch (status & 0xF0)
    {
    case 0xC0:
    case 0xD0:
        return 2;
    default:
        return 3;
    }
}
} // namespace vantle::sim
