#include "generators/BuiltinData.h"

#include "files/FileFormats.h"
#include "model/MsBitPacking.h"

#include <cstring>
#include <initializer_list>

namespace vantle
{
namespace
{
void fill(ProgramRecord& r, int first, int count, int value)
{
    for (int i = 0; i < count; ++i)
        r[static_cast<std::size_t>(first + i)] = static_cast<std::uint8_t>(value);
}

void put(ProgramRecord& r, int first, std::initializer_list<int> values)
{
    for (auto v : values)
        r[static_cast<std::size_t>(first++)] = static_cast<std::uint8_t>(v);
}

void appendText(juce::MemoryBlock& block, const char* text)
{
    block.append(text, std::strlen(text));
}
} // namespace

ProgramRecord buildInitProgramRecord()
{
    ProgramRecord r{};

    fill(r, 0, 4, 24);                 // Pitch 1..4
    fill(r, 4, 4, 50);                 // Fine 1..4
    put(r, 8, {100, 0, 0, 0});         // Level 1..4
    put(r, 12, {1, 1, 0, 0});          // Shape 1..4
    put(r, 16, {0, 1, 2, 3});          // Wave L 1..4
    put(r, 20, {7, 8, 9, 10});         // Wave R 1..4
    put(r, 24, {4, 5, 6, 7});          // bytes 24..27
    fill(r, 28, 4, 64);                // Shape Mod 1..4
    fill(r, 48, 4, 70);                // Glide 1..4
    fill(r, 56, 4, 1);                 // Key On/Off 1..4
    put(r, 74, {7, 7});                // P. B. Range Up, Dn
    put(r, 85, {83, 57});              // LPF Freq, LPF LFP Reson
    r[88] = 1;                         // LPF 4 Pole
    r[93] = 127;                       // Voice Volume
    r[94] = 127;                       // FeedBk Amount
    put(r, 96, {120, 240, 80, 60});    // Dly 1..4 Time
    put(r, 100, {7, 9, 5, 3});         // Dly 1..4 Tm Sync
    fill(r, 128, 4, 134);              // LFO 1..4 Freq
    r[144] = 5;                        // LFO 1 Dest
    fill(r, 168, 4, 127);              // the four envelope amounts
    r[189] = 127;                      // VCA Sustain
    r[193] = 40;                       // VCA Release
    put(r, 206, {14, 15, 16, 19});     // Mod 1..4 Src
    put(r, 222, {150, 240, 160, 127}); // Mod 1..4 Amt
    fill(r, 226, 12, 127);             // Mod 5..16 Amt
    put(r, 238, {59, 30, 32, 29});     // Mod 1..4 Dest
    r[256] = 120;                      // BPM
    r[260] = 1;                        // Unis Key Ass.
    r[294] = 2;                        // Arp Mode
    r[298] = 6;                        // Arp Clock Devide
    r[301] = 2;                        // Lock Note Count
    fill(r, 306, 32, 60);              // ArpNote 1..32
    fill(r, 338, 32, 120);             // ArpVel 1..32

    const char* name = "Basic Program";
    for (int i = record::nameStart; i <= record::nameAreaEnd; ++i)
        r[static_cast<std::size_t>(i)] = ' ';
    for (int i = 0; name[i] != 0; ++i)
        r[static_cast<std::size_t>(record::nameStart + i)] = static_cast<std::uint8_t>(name[i]);

    r[record::splitPoint] = 60;
    r[record::abMode] = 1;
    r[record::category] = 0;

    // Layer B is layer A with a brighter, open filter and the high-pass raised.
    std::memcpy(r.data() + record::layerSize, r.data(), record::layerSize);
    r[record::layerSize + 85] = 163;
    r[record::layerSize + 86] = 0;
    r[record::layerSize + 89] = 64;
    return r;
}

juce::MemoryBlock buildInitProgramDump()
{
    const auto record = buildInitProgramRecord();
    return buildProgramDump(record.data(), record.size(), 0, 0);
}

juce::MemoryBlock buildFactoryData()
{
    const auto programs = buildFactoryPrograms();
    juce::MemoryBlock records;
    for (const auto& program : programs)
        records.append(program.data(), program.size());

    auto data = buildDataContainer(records);
    appendText(data, listHeader);
    const char zeros[listPayloadSize] = {};
    data.append(zeros, sizeof(zeros));
    appendText(data, listTrailer);
    return data;
}
} // namespace vantle
