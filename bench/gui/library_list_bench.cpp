#include "files/ui/StsFile.h"

#include <benchmark/benchmark.h>

// The library list over 10,000 programs: painting it after a scroll of one row, and the number of rows a
// paint draws (only those in view).
namespace
{
void BM_LibraryListScrollAndPaint10000(benchmark::State& state)
{
    StsFile list;
    list.setSize(ScrollingRowList::designWidth, ScrollingRowList::shownRows * ScrollingRowList::rowHeight);
    juce::MemoryBlock records;
    for (int i = 0; i < 10000; ++i)
    {
        juce::MemoryBlock record(1024, true);
        static_cast<juce::uint8*>(record.getData())[0] = static_cast<juce::uint8>(i & 0x7F);
        static_cast<juce::uint8*>(record.getData())[1] = static_cast<juce::uint8>(i >> 7);
        ProgramLibrary::writeName(record, "Program " + juce::String(i));
        records.append(record.getData(), record.getSize());
    }
    list.getLibrary().importRecords(records, 0);
    list.getLibrary().takeImport(false);
    list.libraryChanged();

    juce::Image image(juce::Image::ARGB, list.getWidth(), list.getHeight(), true);
    int row = 0;
    for (auto _ : state)
    {
        list.setTopRow(row++ % 9000);
        juce::Graphics g(image);
        list.paintEntireComponent(g, false);
    }
    state.counters["rowsPainted"] = list.getLastPaintedRowCount();
}
BENCHMARK(BM_LibraryListScrollAndPaint10000)->Unit(benchmark::kMicrosecond);
} // namespace
