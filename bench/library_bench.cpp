/*
 * One temporary library file is built once from 10,000 made-up records and shared by all four
 * benchmarks. Each benchmark loads that file into its own ProgramLibrary before timing starts,
 * except the load benchmark, which times the load itself. State set in one benchmark therefore
 * never reaches the next.
 */
#include "files/ProgramLibrary.h"

#include <benchmark/benchmark.h>

// A library of 10,000 programs: loading its file, filtering it by category, one keystroke of the search,
// adding a program (with the duplicate check over the whole library).
namespace
{
constexpr int programCount = 10000;

juce::MemoryBlock bigLibraryRecords()
{
    juce::MemoryBlock records;
    // Reserves room for all 10,000 records of 1024 bytes, so the appends in the loop do not
    // reallocate.
    records.ensureSize(static_cast<size_t>(programCount) * 1024);
    const char* words[] = {"Pad", "Bass", "Lead", "Brass", "Keys", "Strings", "Sweep", "Pluck"};
    for (int i = 0; i < programCount; ++i)
    {
        juce::MemoryBlock record(1024, true);
        auto* bytes = static_cast<juce::uint8*>(record.getData());
        // Every byte is masked with 0x7F, so all filler bytes stay below 128.
        for (int b = 0; b < 400; ++b)
            bytes[b] = static_cast<juce::uint8>((i * 7 + b * 13) & 0x7F);
        // These two bytes hold i split into 7-bit halves, so each record's bytes differ; for
        // example, i = 300 gives 44 and 2.
        bytes[400] = static_cast<juce::uint8>(i & 0x7F);
        bytes[401] = static_cast<juce::uint8>((i >> 7) & 0x7F);
        ProgramLibrary::writeName(record, juce::String(words[i % 8]) + " " + juce::String(i));
        // i % 26 spreads the programs over the 26 categories that the filter benchmark cycles
        // through, about 385 programs each.
        bytes[ProgramLibrary::categoryOffset] = static_cast<juce::uint8>(i % 26);
        records.append(record.getData(), record.getSize());
    }
    return records;
}

juce::File bigLibraryFile()
{
    // The static lambda runs only on the first call, so the file is written once per process and
    // reused by every benchmark.
    static const juce::File file = []
    {
        auto f = juce::File::createTempFile(".p12l");
        ProgramLibrary library;
        library.importRecords(bigLibraryRecords(), 0);
        library.takeImport(false);
        library.save(f);
        return f;
    }();
    return file;
}

void BM_LibraryLoad10000(benchmark::State& state)
{
    const auto file = bigLibraryFile();
    for (auto _ : state)
    {
        ProgramLibrary library;
        benchmark::DoNotOptimize(library.load(file));
    }
    state.SetLabel("10,000 programs");
}
BENCHMARK(BM_LibraryLoad10000)->Unit(benchmark::kMillisecond);

void BM_LibraryCategoryFilter10000(benchmark::State& state)
{
    ProgramLibrary library;
    library.load(bigLibraryFile());
    // category++ % 26 walks through categories 0 to 25 and wraps, so consecutive iterations always
    // change the filter.
    int category = 0;
    for (auto _ : state)
    {
        library.setFilterCategory(category++ % 26);
        library.refresh(ProgramLibrary::Filter::category);
        benchmark::DoNotOptimize(library.getVisibleCount());
    }
}
BENCHMARK(BM_LibraryCategoryFilter10000)->Unit(benchmark::kMicrosecond);

void BM_LibrarySearchKeystroke10000(benchmark::State& state)
{
    ProgramLibrary library;
    library.load(bigLibraryFile());
    // Each text extends the previous one by a letter, cycling back to "s", which imitates typing a
    // word and starting again.
    const juce::String texts[] = {"s", "st", "str", "stri", "strin", "string"};
    int n = 0;
    for (auto _ : state)
    {
        library.setSearchText(texts[n++ % 6]);
        benchmark::DoNotOptimize(library.getVisibleCount());
    }
}
BENCHMARK(BM_LibrarySearchKeystroke10000)->Unit(benchmark::kMicrosecond);

void BM_LibraryAddCurrent10000(benchmark::State& state)
{
    ProgramLibrary library;
    library.load(bigLibraryFile());
    // The last record is fetched once and then offered again under its own name on every
    // iteration, so each add meets a record already in the library.
    const auto existing = library.getRecord(programCount - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(library.addRecord(existing, library.getName(programCount - 1)));
}
BENCHMARK(BM_LibraryAddCurrent10000)->Unit(benchmark::kMicrosecond);
} // namespace
