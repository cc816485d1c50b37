#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The built-in init program ("Basic Program"), written out once from its design, independently of the
// generator that builds it and of the data file it produced. Every test that checks the init program's
// bytes compares with this.
namespace vantle::test
{
// The init program's layer A as runs of equal values: first offset, count, value. Every byte not listed is 0.
struct Run
{
    int first;
    int count;
    int value;
    const char* what;
};

inline const Run initLayerA[] = {
    {0, 4, 24, "Pitch 1..4"},
    {4, 4, 50, "Fine 1..4"},
    {8, 1, 100, "Level 1"},
    {12, 2, 1, "Shape 1..2"},
    {16, 1, 0, "Wave L 1"},
    {17, 1, 1, "Wave L 2"},
    {18, 1, 2, "Wave L 3"},
    {19, 1, 3, "Wave L 4"},
    {20, 1, 7, "Wave R 1"},
    {21, 1, 8, "Wave R 2"},
    {22, 1, 9, "Wave R 3"},
    {23, 1, 10, "Wave R 4"},
    {24, 1, 4, "byte 24"},
    {25, 1, 5, "byte 25"},
    {26, 1, 6, "byte 26"},
    {27, 1, 7, "byte 27"},
    {28, 4, 64, "Shape Mod 1..4"},
    {48, 4, 70, "Glide 1..4"},
    {56, 4, 1, "Key On/Off 1..4"},
    {74, 2, 7, "P. B. Range Up, Dn"},
    {85, 1, 83, "LPF Freq"},
    {86, 1, 57, "LPF LFP Reson"},
    {88, 1, 1, "LPF 4 Pole"},
    {93, 1, 127, "Voice Volume"},
    {94, 1, 127, "FeedBk Amount"},
    {96, 1, 120, "Dly 1 Time"},
    {97, 1, 240, "Dly 2 Time"},
    {98, 1, 80, "Dly 3 Time"},
    {99, 1, 60, "Dly 4 Time"},
    {100, 1, 7, "Dly 1 Tm Sync"},
    {101, 1, 9, "Dly 2 Tm Sync"},
    {102, 1, 5, "Dly 3 Tm Sync"},
    {103, 1, 3, "Dly 4 Tm Sync"},
    {128, 4, 134, "LFO 1..4 Freq"},
    {144, 1, 5, "LFO 1 Dest"},
    {168, 4, 127, "envelope amounts"},
    {189, 1, 127, "VCA Sustain"},
    {193, 1, 40, "VCA Release"},
    {206, 1, 14, "Mod 1 Src"},
    {207, 1, 15, "Mod 2 Src"},
    {208, 1, 16, "Mod 3 Src"},
    {209, 1, 19, "Mod 4 Src"},
    {222, 1, 150, "Mod 1 Amt"},
    {223, 1, 240, "Mod 2 Amt"},
    {224, 1, 160, "Mod 3 Amt"},
    {225, 1, 127, "Mod 4 Amt"},
    {226, 12, 127, "Mod 5..16 Amt"},
    {238, 1, 59, "Mod 1 Dest"},
    {239, 1, 30, "Mod 2 Dest"},
    {240, 1, 32, "Mod 3 Dest"},
    {241, 1, 29, "Mod 4 Dest"},
    {256, 1, 120, "BPM"},
    {260, 1, 1, "Unis Key Ass."},
    {294, 1, 2, "Arp Mode"},
    {298, 1, 6, "Arp Clock Devide"},
    {301, 1, 2, "Lock Note Count"},
    {306, 32, 60, "ArpNote 1..32"},
    {338, 32, 120, "ArpVel 1..32"},
    {402, 20, ' ', "name area padding"},
    {424, 1, 60, "split point"},
    {425, 1, 1, "A/B mode"},
    {426, 1, 0, "category"},
};

inline std::vector<uint8_t> expectedInitRecord()
{
    std::vector<uint8_t> r(1024, 0);
    for (const auto& run : initLayerA)
        for (int i = 0; i < run.count; ++i)
            r[static_cast<size_t>(run.first + i)] = static_cast<uint8_t>(run.value);
    std::memcpy(r.data() + 402, "Basic Program", 13);
    std::memcpy(r.data() + 512, r.data(), 512);
    r[512 + 85] = 163; // LPF Freq
    r[512 + 86] = 0;   // LPF LFP Reson
    r[512 + 89] = 64;  // HPF freq
    return r;
}

} // namespace vantle::test
