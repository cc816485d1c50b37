#include "generators/BuiltinData.h"
#include "files/FileFormats.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"

#include <benchmark/benchmark.h>

namespace
{
juce::MemoryBlock filledSlots()
{
    juce::MemoryBlock slots(99 * 1024, false);
    auto* p = static_cast<uint8_t*>(slots.getData());
    for (size_t i = 0; i < slots.getSize(); ++i)
        p[i] = static_cast<uint8_t>(i * 31);
    return slots;
}

// Writing a bank file: 99 records packed into program dumps.
void BM_BuildBankFile(benchmark::State& state)
{
    const auto slots = filledSlots();
    for (auto _ : state)
        benchmark::DoNotOptimize(vantle::buildBankFile(slots, 0));
}
BENCHMARK(BM_BuildBankFile);

// Loading a bank file: scan for dumps, then unpack them into a bank.
void BM_CollectAndImportBankFile(benchmark::State& state)
{
    const auto file = vantle::buildBankFile(filledSlots(), 0);
    Bank_Program bank("User Bank 1");
    for (auto _ : state)
    {
        DSI_Program scanner;
        scanner.collectProgramDumps(file);
        bank.importProgramDumps(scanner.data);
        benchmark::DoNotOptimize(bank.slots.getData());
    }
}
BENCHMARK(BM_CollectAndImportBankFile);

// Filling a bank from the built-in factory data (done for nine banks at start-up).
void BM_LoadFactoryBank(benchmark::State& state)
{
    Bank_Program bank("Factory Bank 1");
    for (auto _ : state)
    {
        bank.loadFactoryBank(0);
        benchmark::DoNotOptimize(bank.slots.getData());
    }
}
BENCHMARK(BM_LoadFactoryBank);

// The generator's whole design run.
void BM_BuildFactoryData(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vantle::buildFactoryData());
}
BENCHMARK(BM_BuildFactoryData)->Unit(benchmark::kMillisecond);
} // namespace
