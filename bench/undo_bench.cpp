// The undo history's costs on the editor's path: one value recorded within an open drag (added to
// every edit the user makes), and a program load taken back and done again (1024 bytes each way; the
// target stands in for the owner, whose edit-buffer dump is queued, not sent, on this thread).
#include "midi/UndoHistory.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

namespace
{
class RecordTarget : public UndoTarget
{
public:
    void setParameterValues(std::span<const ParameterValue>) override {}
    void replaceEditProgram(const std::uint8_t* record) override
    {
        std::memcpy(edit.data(), record, edit.size());
        benchmark::DoNotOptimize(edit.data());
    }
    void setMirrorSlots(std::span<const SlotRecord>) override {}
    void setPresetSlots(std::span<const SlotRecord>) override {}
    void spliceLibrary(int, int, const juce::MemoryBlock&) override {}

    UndoStep::Record edit{};
};

juce::MemoryBlock filledRecord(std::uint8_t value)
{
    juce::MemoryBlock record(UndoStep::recordSize);
    record.fillWith(value);
    return record;
}

void BM_UndoRecordDragValue(benchmark::State& state)
{
    UndoHistory history;
    // An envelope handle drag: several parameters open in one gesture.
    for (int parameter = 0; parameter < 4; ++parameter)
        history.record({parameter, 1, Edit::Origin::editor, Edit::Phase::begin}, 0, 0.0);
    int value = 0;
    double ms = 0.0;
    for (auto _ : state)
    {
        value = (value + 1) & 127;
        ms += 1.0;
        history.record({value & 3, value, Edit::Origin::editor, Edit::Phase::change}, value - 1, ms);
    }
    benchmark::DoNotOptimize(history.canUndo());
}
BENCHMARK(BM_UndoRecordDragValue);

// A whole drag from begin to end, the step kept in a history that is already full.
void BM_UndoRecordWholeDrag(benchmark::State& state)
{
    UndoHistory history;
    for (int i = 0; i < history.getLimits().maxSteps; ++i)
        history.record({i % 100, 1 + (i / 100) % 2, Edit::Origin::editor, Edit::Phase::step}, 0, 1000.0 * i);
    int value = 0;
    for (auto _ : state)
    {
        value = (value + 1) & 63;
        history.record({0, value + 1, Edit::Origin::editor, Edit::Phase::begin}, value, 0.0);
        for (int i = 2; i < 20; ++i)
            history.record({0, value + i, Edit::Origin::editor, Edit::Phase::change}, value + i - 1, 0.0);
        history.record({0, 0, Edit::Origin::editor, Edit::Phase::end}, value + 19, 0.0);
    }
    benchmark::DoNotOptimize(history.undoCount());
}
BENCHMARK(BM_UndoRecordWholeDrag);

// One iteration takes back a program load and does it again.
void BM_UndoProgramLoad(benchmark::State& state)
{
    UndoHistory history;
    UndoStep step(UndoAction::loadProgram);
    step.setEditProgram(filledRecord(1), filledRecord(2));
    history.push(std::move(step));
    RecordTarget target;
    for (auto _ : state)
    {
        history.undo(target);
        history.redo(target);
    }
    benchmark::DoNotOptimize(target.edit.data());
}
BENCHMARK(BM_UndoProgramLoad);

// Building and keeping the step for a program load (two records copied in).
void BM_UndoPushProgramLoad(benchmark::State& state)
{
    UndoHistory history;
    const auto first = filledRecord(1);
    const auto second = filledRecord(2);
    bool flip = false;
    for (auto _ : state)
    {
        UndoStep step(UndoAction::loadProgram);
        step.setEditProgram(flip ? first : second, flip ? second : first);
        flip = !flip;
        history.push(std::move(step));
    }
    benchmark::DoNotOptimize(history.undoCount());
}
BENCHMARK(BM_UndoPushProgramLoad);
} // namespace
