// The undo history: which editor gestures become one step and under what name, what undo and redo set
// back through the owner, and which steps the bounds drop. The owner here is a small model of the
// plug-in's programs that, like the processor, sends undone parameter values back through its edit
// entry (and so through the recorder).
#include "midi/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Phase = Edit::Phase;
using Origin = Edit::Origin;
using Value = UndoTarget::ParameterValue;
using Record = UndoStep::Record;

// Bytes in one program record, the unit in which the edit program, the mirror, the presets and the
// library are stored.
constexpr int recordSize = UndoStep::recordSize;
constexpr int slots = vantle::record::slotsPerBank;

// The same seed always gives the same bytes, so a test can rebuild any record it needs; each byte
// keeps the low 8 bits of one 32-bit draw.
juce::MemoryBlock randomRecord(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    juce::MemoryBlock block(recordSize);
    for (size_t i = 0; i < block.getSize(); ++i)
        block[i] = static_cast<char>(rng());
    return block;
}

// Copies a fixed-size record into a MemoryBlock, the form the UndoStep calls and comparisons take.
juce::MemoryBlock blockOf(const Record& record)
{
    return {record.data(), record.size()};
}

// The programs an instance holds, changed only through its edit entry and the UndoTarget calls.
class Desk : public UndoTarget
{
public:
    explicit Desk(UndoHistory::Limits limits = {}) : history(limits) {}

    // Each of the 8 banks has its own seeds, so an undo that puts a record in the wrong slot is
    // detectable.
    void fillMirror()
    {
        for (int bank = 0; bank < 8; ++bank)
            for (int slot = 0; slot < slots; ++slot)
                std::memcpy(mirror[static_cast<size_t>(bank)][static_cast<size_t>(slot)].data(),
                            randomRecord(static_cast<std::uint32_t>(bank * 100 + slot)).getData(),
                            recordSize);
    }

    // The edit entry: records, then applies.
    void edit(int parameter, int value, Phase phase, double ms, Origin origin = Origin::editor)
    {
        // The old value is read before the new one is applied. Recording after applying would
        // store the new value as the one to undo to, and the step would then look unchanged.
        const Edit e{parameter, value, origin, phase};
        history.record(e, valueOf(parameter), ms);
        // Only phases that carry a value change the record, so an end's value is never written.
        // Indices outside the record, such as 1024 or -1, are recorded but not applied, and values
        // are kept as 8 bits.
        if (e.carriesValue() && parameter >= 0 && parameter < recordSize)
            edit_[static_cast<size_t>(parameter)] = static_cast<std::uint8_t>(value);
    }

    int valueOf(int parameter) const
    {
        // Outside the record every parameter reads as 0.
        return parameter >= 0 && parameter < recordSize ? edit_[static_cast<size_t>(parameter)] : 0;
    }

    // Logs each call as the list of values it was given, which the gesture cases compare against.
    void setParameterValues(std::span<const Value> values) override
    {
        parameterCalls.emplace_back(values.begin(), values.end());
        // As the processor does: an undone value is an editor edit, a gesture of its own.
        for (const auto& v : values)
        {
            // A begin and an end for every value, as an editor gesture would produce. Tests check
            // that these edits, made while undoing or redoing, add no step of their own.
            edit(v.parameter, v.value, Phase::begin, 0.0);
            edit(v.parameter, 0, Phase::end, 0.0);
        }
    }

    void replaceEditProgram(const std::uint8_t* record) override
    {
        ++editProgramCalls;
        // Takes a whole record from the history and counts the calls, so tests can tell a
        // program-level undo from a parameter-level one.
        std::memcpy(edit_.data(), record, recordSize);
    }

    void setMirrorSlots(std::span<const SlotRecord> records) override
    {
        ++mirrorCalls;
        for (const auto& r : records)
            std::memcpy(mirror[static_cast<size_t>(r.bank)][static_cast<size_t>(r.slot)].data(), r.record,
                        recordSize);
    }

    void setPresetSlots(std::span<const SlotRecord> records) override
    {
        ++presetCalls;
        for (const auto& r : records)
        {
            // Presets here form a single bank, so every preset slot the history sets must name
            // bank 0.
            EXPECT_EQ(r.bank, 0);
            std::memcpy(presets[static_cast<size_t>(r.slot)].data(), r.record, recordSize);
        }
    }

    void spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert) override
    {
        ++libraryCalls;
        // Index and counts are in records, not bytes. The asserted range is checked first, then
        // the removal and the insertion happen at the same byte offset. For example, index 2 with
        // removeCount 1 and an empty insert deletes the third entry.
        ASSERT_LE((index + removeCount) * recordSize, static_cast<int>(library.getSize()));
        library.removeSection(static_cast<size_t>(index * recordSize),
                              static_cast<size_t>(removeCount * recordSize));
        library.insert(insert.getData(), insert.getSize(), static_cast<size_t>(index * recordSize));
    }

    juce::MemoryBlock editProgram() const { return blockOf(edit_); }
    void setEditProgram(const juce::MemoryBlock& record)
    {
        // Always copies a whole record, so the block passed in must hold at least recordSize
        // bytes.
        std::memcpy(edit_.data(), record.getData(), recordSize);
    }

    // Loads a record as the edit program, the step made as the integration makes it.
    bool loadProgram(const juce::MemoryBlock& record, UndoAction action = UndoAction::loadProgram)
    {
        // The step holds the old and the new record, and the change is applied before the push.
        // The result is the push's own answer, which is false when the new record equals the old
        // one.
        UndoStep step(action);
        step.setEditProgram(editProgram(), record);
        setEditProgram(record);
        return history.push(std::move(step));
    }

    UndoHistory history;
    // The edit program, the record that parameter edits change.
    Record edit_{};
    // Eight banks of slots, as addressed by setMirrorSlots and fillMirror.
    std::array<std::array<Record, slots>, 8> mirror{};
    std::array<Record, slots> presets{};
    // Library entries stored back to back, one record each.
    juce::MemoryBlock library;
    std::vector<std::vector<Value>> parameterCalls;
    // Counts of each UndoTarget call, which tell what kind of change an undo or redo used.
    int editProgramCalls = 0, mirrorCalls = 0, presetCalls = 0, libraryCalls = 0;
};

struct Input
{
    // One call of Desk::edit.
    int parameter, value;
    Phase phase;
    double ms;
    Origin origin = Origin::editor;
};

struct GestureCase
{
    const char* label;
    std::vector<Input> inputs;
    // How many steps the inputs leave behind.
    int steps;
    const char* name;                // of the newest step
    std::vector<Value> undoneValues; // what undoing the newest step sets
    std::vector<Value> redoneValues;
};

// Parameters 0 and 1 start at 10 and 20; 512 is layer B's first.
TEST(UndoHistory, EditsBecomeStepsByGesture)
{
    // Parameters 0, 1 and 512 are named A Pitch 1, A Pitch 2 and B Pitch 1 by these cases. Wheel
    // steps join a run while each comes less than 500 ms after the previous one. For example,
    // steps at 0, 499 and 998 make one step, while steps at 0 and 500 make two, the newer undoing
    // 12 back to 11. Runs and gestures that return to their starting value leave no step.
    const GestureCase cases[] = {
        {"a drag is one step from its first before to its last after",
         {{0, 11, Phase::begin, 0},
          {0, 14, Phase::change, 10},
          {0, 17, Phase::change, 2000},
          {0, 17, Phase::end, 3000}},
         1,
         "A Pitch 1",
         {{0, 10}},
         {{0, 17}}},
        {"a gesture changing several parameters is one step named Edit",
         {{0, 11, Phase::begin, 0},
          {1, 25, Phase::begin, 1},
          {0, 12, Phase::change, 2},
          {1, 30, Phase::change, 3},
          {0, 0, Phase::end, 4},
          {1, 0, Phase::end, 5}},
         1,
         "Edit",
         {{0, 10}, {1, 20}},
         {{0, 12}, {1, 30}}},
        {"a single value while a gesture is open joins it",
         {{0, 11, Phase::begin, 0}, {1, 21, Phase::step, 1000}, {0, 0, Phase::end, 2000}},
         1,
         "Edit",
         {{0, 10}, {1, 20}},
         {{0, 11}, {1, 21}}},
        {"a parameter that ends where it began leaves the gesture to the others",
         {{0, 11, Phase::begin, 0},
          {1, 21, Phase::begin, 0},
          {0, 10, Phase::change, 1},
          {0, 0, Phase::end, 2},
          {1, 0, Phase::end, 2}},
         1,
         "A Pitch 2",
         {{1, 20}},
         {{1, 21}}},
        {"wheel turns less than 500 ms apart are one step",
         {{0, 11, Phase::step, 0}, {0, 12, Phase::step, 499}, {0, 13, Phase::step, 998}},
         1,
         "A Pitch 1",
         {{0, 10}},
         {{0, 13}}},
        {"wheel turns 500 ms apart are two steps",
         {{0, 11, Phase::step, 0}, {0, 12, Phase::step, 500}},
         2,
         "A Pitch 1",
         {{0, 11}},
         {{0, 12}}},
        {"a wheel turn on another parameter starts a step",
         {{0, 11, Phase::step, 0}, {1, 21, Phase::step, 10}, {0, 12, Phase::step, 20}},
         3,
         "A Pitch 1",
         {{0, 11}},
         {{0, 12}}},
        {"a gesture between wheel turns ends the run",
         {{0, 11, Phase::step, 0},
          {0, 12, Phase::begin, 10},
          {0, 0, Phase::end, 20},
          {0, 13, Phase::step, 30}},
         3,
         "A Pitch 1",
         {{0, 12}},
         {{0, 13}}},
        {"a layer-B parameter is named after layer B",
         {{512, 3, Phase::step, 0}},
         1,
         "B Pitch 1",
         {{512, 0}},
         {{512, 3}}},
        {"a drag that ends where it began is no step",
         {{0, 11, Phase::begin, 0},
          {0, 40, Phase::change, 1},
          {0, 10, Phase::change, 2},
          {0, 0, Phase::end, 3}},
         0,
         "",
         {},
         {}},
        {"a wheel run that comes back is no step",
         {{0, 11, Phase::step, 0}, {0, 10, Phase::step, 100}},
         0,
         "",
         {},
         {}},
        {"a value equal to the one there is no step", {{0, 10, Phase::step, 0}}, 0, "", {}, {}},
        {"the synthesizer's knobs make no step",
         {{0, 11, Phase::begin, 0, Origin::synthesizer}, {0, 12, Phase::change, 1, Origin::synthesizer}},
         0,
         "",
         {},
         {}},
        {"host automation and program changes make no step",
         {{0, 11, Phase::step, 0, Origin::programSent}, {1, 22, Phase::step, 1000, Origin::programReceived}},
         0,
         "",
         {},
         {}},
        {"performance values and indices outside the record make no step",
         {{1024, 5, Phase::step, 0},
          {1025, 5, Phase::step, 1000},
          {-1, 5, Phase::step, 2000},
          {5000, 5, Phase::step, 3000}},
         0,
         "",
         {},
         {}},
        {"an end without its begin changes nothing", {{0, 0, Phase::end, 0}}, 0, "", {}, {}},
    };
    for (const auto& c : cases)
    {
        const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
        Desk& desk = *deskOnHeap;
        // These starting values are the ones undoneValues expects.
        desk.edit_[0] = 10;
        desk.edit_[1] = 20;
        for (const auto& in : c.inputs)
            desk.edit(in.parameter, in.value, in.phase, in.ms, in.origin);

        EXPECT_EQ(desk.history.undoCount(), c.steps) << c.label;
        EXPECT_EQ(desk.history.undoName(), juce::String(c.name)) << c.label;
        if (c.steps == 0)
        {
            // With no steps, undo reports failure and must not touch the owner.
            EXPECT_FALSE(desk.history.undo(desk)) << c.label;
            EXPECT_TRUE(desk.parameterCalls.empty()) << c.label;
            continue;
        }
        ASSERT_TRUE(desk.history.undo(desk)) << c.label;
        ASSERT_EQ(desk.parameterCalls.size(), 1u) << c.label;
        // Undo sends every changed parameter's old value in a single setParameterValues call.
        EXPECT_EQ(desk.parameterCalls[0], c.undoneValues) << c.label;
        EXPECT_EQ(desk.history.redoName(), juce::String(c.name)) << c.label;
        ASSERT_TRUE(desk.history.redo(desk)) << c.label;
        ASSERT_EQ(desk.parameterCalls.size(), 2u) << c.label;
        EXPECT_EQ(desk.parameterCalls[1], c.redoneValues) << c.label;
        // The owner's edits during undo and redo made no step of their own.
        EXPECT_EQ(desk.history.undoCount(), c.steps) << c.label;
        // Redo has used up the only redo step, so nothing is left to redo.
        EXPECT_FALSE(desk.history.canRedo()) << c.label;
    }
}

TEST(UndoHistory, UndoAndRedoWalkTheStepsInOrderWithTheirNames)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    EXPECT_FALSE(desk.history.canUndo());
    EXPECT_FALSE(desk.history.canRedo());
    EXPECT_EQ(desk.history.undoName(), "");
    EXPECT_EQ(desk.history.redoName(), "");

    // Parameter 0 goes from 0 to 5, then a program load, then a drag on layer B: three steps of
    // three kinds.
    desk.edit(0, 5, Phase::step, 0);
    desk.loadProgram(randomRecord(7));
    const auto loaded = desk.editProgram();
    desk.edit(512, 9, Phase::begin, 2000);
    desk.edit(512, 0, Phase::end, 2100);
    const auto edited = desk.editProgram();

    EXPECT_EQ(desk.history.undoName(), "B Pitch 1");
    ASSERT_TRUE(desk.history.undo(desk));
    // Undoing the drag restores the loaded record, which was saved as it stood just after the
    // load.
    EXPECT_EQ(desk.editProgram(), loaded);
    EXPECT_EQ(desk.history.undoName(), "Load Program");
    EXPECT_EQ(desk.history.redoName(), "B Pitch 1");
    ASSERT_TRUE(desk.history.undo(desk));
    // Undoing the load brings back the program as it was before, with the wheel's 5 still in
    // parameter 0.
    EXPECT_EQ(desk.valueOf(0), 5);
    EXPECT_EQ(desk.history.undoName(), "A Pitch 1");
    EXPECT_EQ(desk.history.redoName(), "Load Program");
    ASSERT_TRUE(desk.history.undo(desk));
    EXPECT_EQ(desk.valueOf(0), 0);
    EXPECT_FALSE(desk.history.canUndo());
    EXPECT_FALSE(desk.history.undo(desk));
    EXPECT_EQ(desk.history.redoCount(), 3);

    ASSERT_TRUE(desk.history.redo(desk));
    ASSERT_TRUE(desk.history.redo(desk));
    ASSERT_TRUE(desk.history.redo(desk));
    EXPECT_EQ(desk.editProgram(), edited);
    EXPECT_FALSE(desk.history.redo(desk));
    // Only the undo and the redo of the load replace the edit program; the parameter steps go
    // through setParameterValues.
    EXPECT_EQ(desk.editProgramCalls, 2);
}

TEST(UndoHistory, ANewStepAfterUndosDropsTheRedoSteps)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    // Edits 1000 ms apart are each a step of their own.
    desk.edit(0, 1, Phase::step, 0);
    desk.edit(0, 2, Phase::step, 1000);
    desk.edit(0, 3, Phase::step, 2000);
    desk.history.undo(desk);
    desk.history.undo(desk);
    ASSERT_EQ(desk.history.redoCount(), 2);

    // The new step replaces both redo steps, leaving the first step and this one.
    desk.edit(1, 7, Phase::step, 2100);
    EXPECT_FALSE(desk.history.canRedo());
    EXPECT_EQ(desk.history.redoName(), "");
    EXPECT_EQ(desk.history.undoCount(), 2);
    EXPECT_EQ(desk.history.undoName(), "A Pitch 2");

    // A wheel turn right after an undo does not join the step that was undone.
    Desk other;
    // The second turn comes only 100 ms after the first, but the undo between them closes the run.
    // It forms a new step from 0, so undoing it returns 0 rather than 1.
    other.edit(0, 1, Phase::step, 0);
    other.history.undo(other);
    other.edit(0, 2, Phase::step, 100);
    EXPECT_EQ(other.history.undoCount(), 1);
    EXPECT_FALSE(other.history.canRedo());
    other.history.undo(other);
    EXPECT_EQ(other.valueOf(0), 0);
}

TEST(UndoHistory, UndoDuringADragTakesBackTheDragSoFar)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    desk.edit(0, 4, Phase::step, 0);
    // An open drag already counts as a step, named after its parameter.
    desk.edit(0, 6, Phase::begin, 1000);
    desk.edit(0, 9, Phase::change, 1010);
    EXPECT_TRUE(desk.history.canUndo());
    EXPECT_EQ(desk.history.undoCount(), 2);
    EXPECT_EQ(desk.history.undoName(), "A Pitch 1");

    ASSERT_TRUE(desk.history.undo(desk));
    // The drag's 6 and 9 are taken back to the 4 that was there before it began.
    EXPECT_EQ(desk.valueOf(0), 4);
    // The widget's late end belongs to no gesture any more.
    desk.edit(0, 0, Phase::end, 1020);
    // The end that arrives after the undo records nothing, and the redo step stays.
    EXPECT_EQ(desk.history.undoCount(), 1);
    EXPECT_EQ(desk.history.redoCount(), 1);
}

TEST(UndoHistory, AProgramLoadComesBackByteForByte)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    const auto first = randomRecord(1);
    const auto second = randomRecord(2);
    desk.setEditProgram(first);
    ASSERT_TRUE(desk.loadProgram(second));
    // Loading the program that is already there is no step.
    EXPECT_FALSE(desk.loadProgram(second));
    EXPECT_EQ(desk.history.undoCount(), 1);

    ASSERT_TRUE(desk.history.undo(desk));
    EXPECT_EQ(desk.editProgram(), first);
    // A program-level step restores through replaceEditProgram once and sends no parameter values.
    EXPECT_EQ(desk.editProgramCalls, 1);
    EXPECT_TRUE(desk.parameterCalls.empty());
    ASSERT_TRUE(desk.history.redo(desk));
    EXPECT_EQ(desk.editProgram(), second);

    // A short record is zero-filled to a whole one.
    const std::uint8_t three[] = {1, 2, 3};
    UndoStep step(UndoAction::paste);
    step.setEditProgram(desk.editProgram(), juce::MemoryBlock(three, sizeof(three)));
    ASSERT_TRUE(desk.history.push(std::move(step)));
    // After undo and redo, the edit program is the one the history stored, not the one the test
    // set.
    desk.history.undo(desk);
    desk.history.redo(desk);
    auto expected = juce::MemoryBlock(recordSize, true);
    expected.copyFrom(three, 0, sizeof(three));
    EXPECT_EQ(desk.editProgram(), expected);
}

TEST(UndoHistory, SlotChangesComeBackInTheirSlots)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    desk.fillMirror();
    // Copied on the heap for the same reason as the desk, so that the mirror can be compared whole
    // after undo.
    const auto before = std::make_unique<decltype(desk.mirror)>(desk.mirror);
    UndoStep bank(UndoAction::loadBank);
    for (int slot = 0; slot < slots; ++slot)
    {
        // Slot 5 is loaded with what it holds: an unchanged slot is not kept.
        const auto record =
            slot == 5 ? blockOf(desk.mirror[2][5]) : randomRecord(static_cast<std::uint32_t>(900 + slot));
        bank.addMirrorSlot(2, slot, blockOf(desk.mirror[2][static_cast<size_t>(slot)]), record);
        std::memcpy(desk.mirror[2][static_cast<size_t>(slot)].data(), record.getData(), recordSize);
    }
    // Nothing is kept for slots outside the mirror.
    bank.addMirrorSlot(8, 0, randomRecord(1), randomRecord(2));
    bank.addMirrorSlot(0, slots, randomRecord(1), randomRecord(2));
    const auto after = std::make_unique<decltype(desk.mirror)>(desk.mirror);
    ASSERT_TRUE(desk.history.push(std::move(bank)));

    ASSERT_TRUE(desk.history.undo(desk));
    // All changed slots are restored by one setMirrorSlots call.
    EXPECT_TRUE(desk.mirror == *before);
    EXPECT_EQ(desk.mirrorCalls, 1);
    ASSERT_TRUE(desk.history.redo(desk));
    EXPECT_TRUE(desk.mirror == *after);

    UndoStep store(UndoAction::storePreset);
    const auto presetsBefore = std::make_unique<decltype(desk.presets)>(desk.presets);
    // The edit program and preset 40 still hold the values the desk started with, so this change
    // is unchanged and not kept. The test therefore leaves preset 40 as it is.
    store.addPresetSlot(40, blockOf(desk.presets[40]), desk.editProgram());
    store.addPresetSlot(-1, randomRecord(1), randomRecord(2));
    // Makes the edit program differ from preset 41, so the store to slot 41 is a real change.
    desk.edit_[0] = 77;
    store.addPresetSlot(41, blockOf(desk.presets[41]), desk.editProgram());
    std::memcpy(desk.presets[41].data(), desk.edit_.data(), recordSize);
    ASSERT_TRUE(desk.history.push(std::move(store)));
    EXPECT_EQ(desk.history.undoName(), "Store Preset");
    desk.history.undo(desk);
    // One setPresetSlots call puts back only slot 41.
    EXPECT_TRUE(desk.presets == *presetsBefore);
    EXPECT_EQ(desk.presetCalls, 1);
}

TEST(UndoHistory, LibraryChangesPutEntriesBackAtTheirPlace)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    for (std::uint32_t i = 0; i < 5; ++i)
        desk.library.append(randomRecord(500 + i).getData(), recordSize);
    const auto whole = desk.library;
    const auto entry = [&desk](int index)
    { return juce::MemoryBlock(desk.library.begin() + index * recordSize, recordSize); };

    // Delete the third entry.
    UndoStep remove(UndoAction::deleteFromLibrary);
    // Old entry at index 2, nothing new, so redo removes it and undo inserts it back.
    remove.addLibraryChange(2, entry(2), {});
    desk.spliceLibrary(2, 1, {});
    ASSERT_TRUE(desk.history.push(std::move(remove)));
    // Rename the (new) third entry.
    UndoStep rename(UndoAction::rename);
    auto renamed = entry(2);
    renamed[402] = 'Z';
    // Before and after differ in one byte, so this is a replacement in place.
    rename.addLibraryChange(2, entry(2), renamed);
    desk.spliceLibrary(2, 1, renamed);
    ASSERT_TRUE(desk.history.push(std::move(rename)));
    const auto edited = desk.library;
    // Clear it.
    UndoStep clear(UndoAction::clearLibrary);
    // The whole library is stored as one change at index 0, so undo puts every entry back.
    clear.addLibraryChange(0, desk.library, {});
    desk.library.reset();
    ASSERT_TRUE(desk.history.push(std::move(clear)));

    EXPECT_EQ(desk.history.undoName(), "Clear Library");
    desk.history.undo(desk);
    EXPECT_EQ(desk.library, edited);
    EXPECT_EQ(desk.history.undoName(), "Rename");
    desk.history.undo(desk);
    EXPECT_EQ(desk.history.undoName(), "Delete from Library");
    desk.history.undo(desk);
    EXPECT_EQ(desk.library, whole);
    desk.history.redo(desk);
    desk.history.redo(desk);
    EXPECT_EQ(desk.library, edited);

    // An append (a partial trailing record is not a record) and a place before the library's start.
    UndoStep add(UndoAction::addToLibrary);
    auto withTail = randomRecord(9);
    withTail.append("xy", 2);
    // The edited library has 5 − 1 = 4 entries, so index 4 appends at the end.
    add.addLibraryChange(desk.library.getSize() / recordSize, {}, withTail);
    // An index before the start is not kept, which undo shows: only the append is taken back.
    add.addLibraryChange(-1, {}, randomRecord(3));
    // The desk appends only the whole record, matching what the step keeps of withTail.
    desk.library.append(withTail.getData(), recordSize);
    ASSERT_TRUE(desk.history.push(std::move(add)));
    desk.history.undo(desk);
    EXPECT_EQ(desk.library, edited);
}

// A step holding several kinds of change undoes them in the reverse of the order it redoes them.
TEST(UndoHistory, AStepOfSeveralKindsUndoesInReverseOrder)
{
    // Logs the kind of each call, so the order of a whole undo followed by a whole redo can be
    // checked.
    struct Order : UndoTarget
    {
        std::vector<std::string> calls;
        void setParameterValues(std::span<const Value>) override { calls.push_back("parameters"); }
        void replaceEditProgram(const std::uint8_t*) override { calls.push_back("edit"); }
        void setMirrorSlots(std::span<const SlotRecord>) override { calls.push_back("mirror"); }
        void setPresetSlots(std::span<const SlotRecord>) override { calls.push_back("presets"); }
        void spliceLibrary(int, int, const juce::MemoryBlock&) override { calls.push_back("library"); }
    } order;
    UndoHistory history;
    UndoStep step(UndoAction::initialise);
    step.setEditProgram(randomRecord(1), randomRecord(2));
    step.addMirrorSlot(0, 0, randomRecord(1), randomRecord(2));
    step.addPresetSlot(0, randomRecord(1), randomRecord(2));
    step.addLibraryChange(0, {}, randomRecord(2));
    ASSERT_TRUE(history.push(std::move(step)));
    EXPECT_EQ(history.undoName(), "Initialise");
    history.undo(order);
    history.redo(order);
    // Undo goes library, presets, mirror, edit program; redo runs the same kinds the other way
    // round. The step holds no parameter values, so "parameters" never appears.
    const std::vector<std::string> expected{"library", "presets", "mirror",  "edit",
                                            "edit",    "mirror",  "presets", "library"};
    EXPECT_EQ(order.calls, expected);
}

TEST(UndoHistory, EveryActionHasItsMenuName)
{
    const std::pair<UndoAction, const char*> names[] = {
        {UndoAction::parameters, "Edit"},
        {UndoAction::loadProgram, "Load Program"},
        {UndoAction::paste, "Paste"},
        {UndoAction::rename, "Rename"},
        {UndoAction::category, "Category"},
        {UndoAction::initialise, "Initialise"},
        {UndoAction::loadBank, "Load Bank"},
        {UndoAction::addToLibrary, "Add to Library"},
        {UndoAction::deleteFromLibrary, "Delete from Library"},
        {UndoAction::clearLibrary, "Clear Library"},
        {UndoAction::loadLibrary, "Load Library"},
        {UndoAction::storePreset, "Store Preset"},
        {UndoAction::compare, "Compare"},
    };
    for (const auto& [action, name] : names)
        EXPECT_EQ(UndoStep::actionName(action), juce::String(name));
}

TEST(UndoHistory, TheStepCountBoundDropsTheOldest)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    // The test needs at least 500 steps, more than the 400 parameters it cycles through.
    const int cap = desk.history.getLimits().maxSteps;
    ASSERT_GE(cap, 500);
    for (int i = 0; i <= cap; ++i)
        desk.edit(i % 400, i / 400 + 1, Phase::step, 1000.0 * i);
    // cap + 1 steps were made, so the oldest, edit 0, was dropped.
    EXPECT_EQ(desk.history.undoCount(), cap);

    // The oldest went: undoing everything leaves the first edit's value in place.
    while (desk.history.undo(desk))
    {
    }
    // The oldest kept step for parameter 0 is edit 400, whose undo goes back to 1; edit 0's own
    // undo, back to 0, is gone.
    EXPECT_EQ(desk.valueOf(0), 1);
    EXPECT_EQ(desk.history.redoCount(), cap);

    // Small bounds as an owner may choose them: the newest steps stay, redo steps included.
    Desk small(UndoHistory::Limits{3, UndoHistory::Limits{}.maxBytes});
    for (int i = 1; i <= 5; ++i)
        small.edit(0, i, Phase::step, 1000.0 * i);
    EXPECT_EQ(small.history.undoCount(), 3);
    small.history.undo(small);
    small.history.undo(small);
    small.history.undo(small);
    EXPECT_EQ(small.valueOf(0), 2);
    EXPECT_FALSE(small.history.canUndo());
}

TEST(UndoHistory, TheMemoryBoundDropsTheOldestButKeepsTheNewest)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    const auto limit = desk.history.getLimits().maxBytes;
    // The default memory bound must lie between 16 and 17 MiB.
    ASSERT_GE(limit, std::size_t{16} << 20);
    ASSERT_LE(limit, std::size_t{17} << 20);

    // Whole-bank loads (about 200 KB each) reach the memory bound long before the step count.
    const auto loadBank = [&desk](std::uint32_t seed)
    {
        UndoStep step(UndoAction::loadBank);
        for (int slot = 0; slot < slots; ++slot)
            step.addMirrorSlot(seed % 8, slot, randomRecord(seed * 1000 + static_cast<std::uint32_t>(slot)),
                               randomRecord(seed * 1000 + 500 + static_cast<std::uint32_t>(slot)));
        return desk.history.push(std::move(step));
    };
    for (std::uint32_t i = 1; i <= 100; ++i)
        ASSERT_TRUE(loadBank(i));
    const auto perStep = desk.history.byteCount() / static_cast<std::size_t>(desk.history.undoCount());
    // A bank step stores an old and a new record for every slot, so it holds at least twice a
    // bank's record bytes.
    EXPECT_GE(perStep, static_cast<std::size_t>(2 * slots * recordSize));
    EXPECT_LE(desk.history.byteCount(), limit);
    // The kept steps stay within the bound, and one more step of average size would pass it, so
    // the oldest were dropped only as far as needed.
    EXPECT_GT(desk.history.byteCount() + perStep, limit);
    EXPECT_LT(desk.history.undoCount(), 100);

    // A step larger than the whole bound is still kept, alone.
    UndoHistory::Limits tight{1000, 4096};
    Desk small(tight);
    // With a 4096-byte bound, each program load is kept alone, and the next load drops it.
    small.loadProgram(randomRecord(1));
    EXPECT_EQ(small.history.undoCount(), 1);
    small.loadProgram(randomRecord(2));
    EXPECT_EQ(small.history.undoCount(), 1);
    EXPECT_EQ(small.history.undoName(), "Load Program");
}

TEST(UndoHistory, DroppedAndUndoneStepsGiveBackTheirBytes)
{
    const auto deskOnHeap = std::make_unique<Desk>(); // a mirror is too large for a thread's stack
    Desk& desk = *deskOnHeap;
    desk.loadProgram(randomRecord(1));
    const auto one = desk.history.byteCount();
    // A load keeps at least the old and the new record.
    EXPECT_GE(one, static_cast<std::size_t>(2 * recordSize));
    desk.loadProgram(randomRecord(2));
    desk.history.undo(desk);
    // Undo keeps the step as a redo step, and its bytes still count.
    EXPECT_EQ(desk.history.byteCount(), 2 * one);
    desk.loadProgram(randomRecord(3)); // drops the redo step
    // Dropping the redo step takes its bytes away while the new step adds the same amount.
    EXPECT_EQ(desk.history.byteCount(), 2 * one);
    // Parameter 0 starts at 5, so the run 5 → 6 → 5 comes back to where it began.
    desk.edit_[0] = 5;
    desk.edit(0, 6, Phase::step, 0);
    desk.edit(0, 5, Phase::step, 100); // the wheel run comes back: no step
    EXPECT_EQ(desk.history.byteCount(), 2 * one);
    desk.history.clear();
    EXPECT_EQ(desk.history.byteCount(), 0u);
    EXPECT_FALSE(desk.history.canUndo());
}
} // namespace
