/*
 * Benchmarks for the model layer: packing and unpacking a record, parsing one program dump,
 * scanning a stream of 792 dumps, the value text of every parameter, and the NRPN table lookups.
 * Records are filled from a seeded mt19937, so every run measures the same bytes. Dumps are framed
 * between the SysEx start byte 0xF0 and end byte 0xF7, with bank and program bytes ahead of the
 * packed record.
 */
#include "model/DSI_Program.h"
#include "model/MsBitPacking.h"
#include "model/ParDes.h"
#include "model/ParameterTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace
{
// The same seed always gives the same record, and each byte is the low 8 bits of one generator
// output.
std::array<uint8_t, vantle::recordSize> randomRecord(uint32_t seed)
{
    std::mt19937 rng(seed);
    std::array<uint8_t, vantle::recordSize> record;
    for (auto& b : record)
        b = static_cast<uint8_t>(rng());
    return record;
}

std::vector<uint8_t> programDump(const std::array<uint8_t, vantle::recordSize>& record, int bank, int program)
{
    std::vector<uint8_t> dump{
        0xF0, 0x01, 0x2A, 0x02, static_cast<uint8_t>(bank), static_cast<uint8_t>(program)};
    const auto packed = vantle::packRecord(record.data());
    dump.insert(dump.end(), packed.begin(), packed.end());
    dump.push_back(0xF7);
    return dump;
}

void BM_PackUnpackRecord(benchmark::State& state)
{
    const auto record = randomRecord(1);
    std::array<uint8_t, vantle::packedSize> packed;
    std::array<uint8_t, vantle::recordSize> back;
    for (auto _ : state)
    {
        // The packed and back buffers are reused each iteration. The DoNotOptimize and
        // ClobberMemory calls keep the compiler from dropping the writes.
        vantle::packRecord(record.data(), packed.data());
        benchmark::DoNotOptimize(packed.data());
        vantle::unpackRecord(packed.data(), packed.size(), back.data());
        benchmark::DoNotOptimize(back.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PackUnpackRecord);

void BM_LoadProgramDump(benchmark::State& state)
{
    const auto dump = programDump(randomRecord(2), 0, 0);
    const juce::MemoryBlock block(dump.data(), dump.size());
    DSI_Program program;
    for (auto _ : state)
        benchmark::DoNotOptimize(program.loadProgramData(block));
}
BENCHMARK(BM_LoadProgramDump);

void BM_CollectProgramDumps(benchmark::State& state)
{
    // All eight banks as one stream, a few junk bytes between some of the dumps.
    std::vector<uint8_t> stream;
    // 792 is 8 banks of 99 programs: i / 99 is the bank and i % 99 the program, so i = 100 gives
    // bank 1, program 1.
    for (int i = 0; i < 792; ++i)
    {
        const auto dump = programDump(randomRecord(static_cast<uint32_t>(i)), i / 99, i % 99);
        stream.insert(stream.end(), dump.begin(), dump.end());
        // Junk frames are added after i = 0, 7, …, 791, which makes 114 three-byte frames that the
        // collector must not count as dumps.
        if (i % 7 == 0)
            stream.insert(stream.end(), {0xF0, 0x00, 0xF7});
    }
    const juce::MemoryBlock block(stream.data(), stream.size());
    DSI_Program program;
    for (auto _ : state)
    {
        // Comparing against exactly 792 checks that none of the junk frames was counted.
        if (program.collectProgramDumps(block) != 792)
            state.SkipWithError("wrong dump count");
        benchmark::DoNotOptimize(program.data.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_CollectProgramDumps)->Unit(benchmark::kMicrosecond);

void BM_ValueTextAllParameters(benchmark::State& state)
{
    ParameterTable table;
    const auto record = randomRecord(3);
    for (auto _ : state)
    {
        for (int index = 0; index < ParameterTable::numRecordParams; ++index)
        {
            // Each parameter's value is read at the record offset equal to its index, so
            // numRecordParams must not exceed recordSize.
            auto text = ParDes::valueText(table.getParamTextKind(index), record[static_cast<size_t>(index)]);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * ParameterTable::numRecordParams);
}
BENCHMARK(BM_ValueTextAllParameters)->Unit(benchmark::kMicrosecond);

void BM_ParameterTableLookups(benchmark::State& state)
{
    // The incoming-NRPN path: NRPN number to offset, then the host index and range of that offset.
    ParameterTable table;
    for (auto _ : state)
    {
        // The lookups are summed and handed to DoNotOptimize, so they cannot be optimized away.
        int sum = 0;
        for (int nrpn = 0; nrpn < 1024; ++nrpn)
        {
            const auto offset = table.offsetForNrpn(nrpn);
            sum += table.hostIndexForOffset(offset) + table.getParamMax(offset);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ParameterTableLookups);
} // namespace
