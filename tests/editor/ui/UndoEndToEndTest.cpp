/*
 * Runs the processor with its real editor in a window, connected to a simulated synthesizer, and
 * follows undo, redo and Compare from the user's action down to the host and the synthesizer. Each
 * test acts through the editor, its menus or the processor. It then waits with settle or pumpUntil
 * until the synthesizer has taken what was sent and the message loop has run. Finally it reads the
 * processor's UndoControl and CompareControl, the link's edit program and bank data, and the
 * synthesizer's edit buffer, dump count and received messages. GestureLog listens on the processor
 * for one host index and keeps its begin, value and end calls under a mutex, which guards the list
 * between add and take.
 */
#include "editor/BankViewCommands.h"
#include "editor/ProgramMenus.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/ProcessorEditorTest.h"
#include "model/ParameterHostName.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;

constexpr int level1 = 8; // "Level 1" of layer A: record offset and host index

// What the host hears of one parameter.
class GestureLog : public juce::AudioProcessorListener
{
public:
    explicit GestureLog(int hostIndexToWatch) : watched(hostIndexToWatch) {}

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float v) override
    {
        // Values are logged as text with four decimals, so a test can compare them with a string
        // built the same way.
        add(index, "value " + juce::String(v, 4));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        add(index, "begin");
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        add(index, "end");
    }

    // Copies and clears under the same lock, so each take returns only what arrived since the
    // previous take and no call is lost in between.
    juce::StringArray take()
    {
        const std::lock_guard<std::mutex> l(mutex);
        auto out = calls;
        calls.clear();
        return out;
    }

private:
    void add(int index, const juce::String& what)
    {
        // Calls for other indexes are dropped before the lock is taken, so the log holds only the
        // watched parameter.
        if (index != watched)
            return;
        const std::lock_guard<std::mutex> l(mutex);
        calls.add(what);
    }
    const int watched;
    std::mutex mutex;
    juce::StringArray calls;
};

// The processor with its real editor in a window, connected to the simulated synthesizer; the editor
// hands the user's actions to the processor's history.
class UndoEndToEndTest : public ProcessorEditorTest
{
public:
    void SetUp() override
    {
        LinkTest::SetUp();
        // The synthesizer's name carries the running test's name, so each test creates one under
        // its own name.
        synth = std::make_unique<SimulatedProphet12>(
            "Vantle Undo " + juce::String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        openProcessorAndEditor([this](VantleAudioProcessor& p) { connect(p.getLink(), *synth); });
    }
    void TearDown() override
    {
        // The editor and processor close before the synthesizer is destroyed, so the link is not
        // left connected to a freed synthesizer.
        closeEditorAndProcessor();
        synth.reset();
        LinkTest::TearDown();
    }

    MidiCntrState& link() { return processor->getLink(); }
    UndoControl& undo() { return processor->getUndoControl(); }
    CompareControl& compare() { return processor->getCompareControl(); }

    // Every message the synthesizer has taken so far has been handled.
    void settle()
    {
        synth->waitUntilSent(3000);
        pumpMessages(30);
    }

    // A record the mirror and the edit program do not hold yet.
    static juce::MemoryBlock pattern(int bank, int program)
    {
        return recordBlock(SimulatedProphet12::patternRecord(bank, program));
    }

    std::unique_ptr<SimulatedProphet12> synth;
};

TEST_F(UndoEndToEndTest, CtrlZAfterAKnobDragReachesThePanelTheHostAndTheSynthesizer)
{
    // Drags the knob upward from y 30 to y 0. The test needs only that the value changes, not by
    // how much.
    auto* knob = control(0, Type::oscillators, level1);
    const int before = knob->getCurrentValue();
    window->mouseDown(*knob, 30, 30);
    window->mouseMoveTo(*knob, 30, 10);
    window->mouseMoveTo(*knob, 30, 0);
    window->mouseUp(*knob, 30, 0);
    ASSERT_TRUE(pumpUntil([&] { return knob->getCurrentValue() != before; }, 3000));
    // The panel and the synthesizer's edit buffer must both show the new value before the undo, so
    // the undo starts from a settled state.
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBuffer()[level1] != before; }, 3000));
    ASSERT_EQ(undo().undoName(), ParameterHostName::of(level1));

    // Ctrl+Z, as the user takes it back.
    GestureLog host(level1);
    // The listener is attached only around the key press, so the log holds the undo's calls alone.
    processor->addListener(&host);
    EXPECT_TRUE(window->key(juce::KeyPress('z', juce::ModifierKeys::commandModifier, 0)));
    processor->removeListener(&host);
    EXPECT_EQ(main().getKeyboard().getStatusText(), "UNDO: " + ParameterHostName::of(level1));

    const auto heard = host.take();
    // The host hears a full begin, value, end gesture carrying the old value divided by 127; for
    // example, before = 64 gives "value 0.5039".
    const juce::StringArray expected{"begin", "value " + juce::String(before / 127.0f, 4), "end"};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(link().getParameterValue(level1), before);
    EXPECT_TRUE(pumpUntil([&] { return knob->getCurrentValue() == before; }, 3000));
    EXPECT_TRUE(synth->waitFor([&] { return synth->getEditBuffer()[level1] == before; }, 3000));
    // The undo's gesture is closed, and the step now waits as the redo.
    EXPECT_FALSE(processor->isGestureOpen(level1));
    EXPECT_EQ(undo().redoName(), ParameterHostName::of(level1));
}

TEST_F(UndoEndToEndTest, UndoOfABankViewClickRestoresTheProgramWithOneDump)
{
    link().storeProgram(true, 0, 5, pattern(0, 5));
    link().storeProgram(false, 0, 0, pattern(3, 3));
    settle();
    const auto before = link().getEditProgram();

    main().command(TopBarCommands::banks);
    auto& grid = main().getCommands().getBankView().getGrid();
    const int row = grid.rowOf(0, 5);
    ASSERT_GE(row, 0);
    // Clicks at x 100 inside the row that rowOf found for bank 0, program 5, which loads that
    // program as one step.
    window->click(grid, 100, row * 46 + 20);
    settle();
    ASSERT_EQ(link().getEditProgram(), pattern(0, 5));
    ASSERT_EQ(undo().undoName(), "Load Program");

    // Counts are taken just before the undo, so the checks below see only what the undo sent.
    const int dumpsBefore = synth->getEditBufferDumpsReceived();
    const auto messagesBefore = synth->getReceivedMessages().size();
    // undo() returns the name of the step it took.
    EXPECT_EQ(undo().undo(), "Load Program");
    EXPECT_EQ(link().getEditProgram(), before);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBufferDumpsReceived() > dumpsBefore; }, 3000));
    settle();
    EXPECT_EQ(synth->getEditBufferDumpsReceived(), dumpsBefore + 1);
    // Nothing but the dump: no message per parameter.
    EXPECT_EQ(synth->getReceivedMessages().size(), messagesBefore + 1);
    EXPECT_EQ(recordBlock(synth->getEditBuffer()), before);
}

// Each of the editor's own loads and bank changes leaves one step with its name, and undoing it puts
// the edit program and the mirror back as they were.
TEST_F(UndoEndToEndTest, EveryLoadAndBankChangeIsAStepWithItsName)
{
    struct Case
    {
        const char* what;
        std::function<void(UndoEndToEndTest&)> act;
        const char* name;
    };
    const std::vector<Case> cases{
        {"program display menu",
         [](UndoEndToEndTest& t) { t.main().getCommands().getProgramMenus().performProgramMenu(1000 + 7); },
         "Load Program"},
        {"paste into the edit program",
         [](UndoEndToEndTest& t)
         {
             auto& menus = t.main().getCommands().getProgramMenus();
             menus.performEdit(1); // copy
             t.link().storeProgram(false, 0, 0, pattern(2, 9));
             t.link().takeEvents();
             menus.performEdit(2);
         },
         "Paste"},
        {"program display category",
         [](UndoEndToEndTest& t)
         {
             const int category = t.link().getParameterValue(426);
             // (category + 1) % 20 + 1 lands in 1..20 and never equals the current value: 5 gives
             // 7, 19 gives 1 and 20 gives 2.
             t.main().getCommands().getProgramMenus().performDisplayCategory((category + 1) % 20 + 1);
         },
         "Category"},
        {"bank row category",
         [](UndoEndToEndTest& t)
         {
             // Read through uint8, so a byte above 127 does not turn into a negative int.
             const int category = static_cast<juce::uint8>(t.link().getBankSlot(0, 4)[426]);
             t.main().getCommands().getBankViewCommands().performRowCategory((category + 1) % 20 + 1, 0, 4);
         },
         "Category"},
        {"bank row paste",
         [](UndoEndToEndTest& t)
         {
             auto& bank = t.main().getCommands().getBankViewCommands();
             bank.performRowMenu(1, 0, 0); // copy the edit program
             // Pastes the copy into row 6 of bank 0, which changes the bank data that the case
             // checks after the undo.
             bank.performRowMenu(2, 0, 6);
         },
         "Paste"},
        {"FX bank preset sent",
         [](UndoEndToEndTest& t) { t.main().getCommands().getProgramMenus().performSend(2); },
         "Load Program"},
        {"initialise a user bank",
         [](UndoEndToEndTest& t) { t.main().getCommands().getBankViewCommands().performPresets(99); },
         "Initialise"},
        {"factory bank into a user bank",
         [](UndoEndToEndTest& t) { t.main().getCommands().getBankViewCommands().performPresets(101); },
         "Load Bank"},
    };

    main().command(TopBarCommands::banks);
    // Fills programs 0 to 9 of bank 0 with records they do not hold yet, so each load, paste or
    // initialise changes bytes that the undo must restore.
    for (int p = 0; p < 10; ++p)
        link().storeProgram(true, 0, p, pattern(0, p));
    link().storeProgram(false, 0, 0, pattern(5, 5));
    link().selectProgram(0, false, false);
    link().storeProgram(false, 0, 0, pattern(5, 5));
    settle();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Snapshots are taken before each case. The cases run in order on one processor, so each
        // undo is checked against the state the previous case left.
        const auto edit = link().getEditProgram();
        const auto bank0 = link().getBankData(0);
        c.act(*this);
        settle();
        // ASSERT ends the test at a wrongly named step rather than letting it undo the wrong one.
        ASSERT_EQ(undo().undoName(), c.name);
        EXPECT_EQ(undo().undo(), c.name);
        settle();
        // In this case act itself stored pattern(2, 9) into the edit program before pasting, so
        // undoing the paste returns to that record rather than to `edit`.
        if (juce::String(c.what) != "paste into the edit program")
        {
            EXPECT_EQ(link().getEditProgram(), edit);
        }
        EXPECT_EQ(link().getBankData(0), bank0);
    }
}

TEST_F(UndoEndToEndTest, TheAnswerToTheUsersRecvIsAStep)
{
    const auto before = link().getEditProgram();
    synth->setEditBuffer(SimulatedProphet12::patternRecord(6, 1));
    // The user's receive command asks the synthesizer for its edit buffer. The answer loads as a
    // "Load Program" step, which undo takes back to the earlier record.
    main().command(TopBarCommands::receive);
    ASSERT_TRUE(pumpUntil([&] { return link().getEditProgram() == pattern(6, 1); }, 3000));
    ASSERT_TRUE(pumpUntil([&] { return undo().undoName() == "Load Program"; }, 3000));
    undo().undo();
    EXPECT_EQ(link().getEditProgram(), before);
}

TEST_F(UndoEndToEndTest, ChangesFromOutsideMakeNoStep)
{
    // Every action below comes from outside the editor: a knob turned on the synthesizer, host
    // automation, a program change on the synthesizer, a receive requested through the link rather
    // than the editor's command, and the host's program change.
    synth->turnKnob(link().nrpnForOffset(level1), 3);
    ASSERT_TRUE(pumpUntil([&] { return link().getParameterValue(level1) == 3; }, 3000));
    processor->setParameter(level1 + 1, 0.25f); // host automation
    synth->selectProgram(1, 4);                 // a program change on the synthesizer
    ASSERT_TRUE(pumpUntil([&] { return link().getCurrentProgram() == 4; }, 3000));
    link().requestEditBuffer(); // a receive
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBufferRequestCount() > 0; }, 3000));
    settle();
    processor->setCurrentProgram(3); // the host's program change
    settle();
    EXPECT_FALSE(undo().canUndo());
    // With no step, the undo name is the empty string.
    EXPECT_EQ(undo().undoName(), "");
}

TEST_F(UndoEndToEndTest, CompareSendsTheStoredRecordAndBringsTheEditedOneBack)
{
    EXPECT_FALSE(compare().canCompare()); // nothing selected yet
    link().storeProgram(true, 1, 2, pattern(1, 2));
    main().getCommands().getProgramMenus().performProgramMenu(100000 + 1); // bank 2
    main().getCommands().getProgramMenus().performProgramMenu(1000 + 2);
    settle();
    ASSERT_TRUE(compare().canCompare());
    ASSERT_EQ(link().getEditProgram(), pattern(1, 2));
    // An edit from the editor, value 77 applied as one step, makes the edit program differ from
    // the stored record.
    processor->applyEdit({level1, 77, Edit::Origin::editor, Edit::Phase::step});
    settle();
    const auto edited = link().getEditProgram();
    ASSERT_NE(edited, pattern(1, 2));

    int dumps = synth->getEditBufferDumpsReceived();
    // Turning Compare on puts the stored record into the edit program and sends it as exactly one
    // dump; turning it off sends the edited record back the same way.
    compare().setComparing(true);
    EXPECT_TRUE(compare().isComparing());
    EXPECT_EQ(link().getEditProgram(), pattern(1, 2));
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBufferDumpsReceived() == dumps + 1; }, 3000));
    EXPECT_EQ(recordBlock(synth->getEditBuffer()), pattern(1, 2));

    dumps = synth->getEditBufferDumpsReceived();
    compare().setComparing(false);
    EXPECT_FALSE(compare().isComparing());
    EXPECT_EQ(link().getEditProgram(), edited);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBufferDumpsReceived() == dumps + 1; }, 3000));
    EXPECT_EQ(recordBlock(synth->getEditBuffer()), edited);
}

TEST_F(UndoEndToEndTest, AnEditWhileComparingGoesOnFromTheStoredVersionAndLeavesACompareStep)
{
    link().storeProgram(true, 0, 3, pattern(0, 3));
    main().getCommands().getProgramMenus().performProgramMenu(1000 + 3);
    processor->applyEdit({level1, 77, Edit::Origin::editor, Edit::Phase::step});
    settle();
    const auto edited = link().getEditProgram();
    compare().setComparing(true);
    ASSERT_TRUE(compare().isComparing());

    // An edit while comparing ends Compare and applies on top of the stored record, so only byte
    // level1 + 1 differs from pattern(0, 3).
    processor->applyEdit({level1 + 1, 5, Edit::Origin::editor, Edit::Phase::step});
    EXPECT_FALSE(compare().isComparing());
    auto expected = pattern(0, 3);
    static_cast<juce::uint8*>(expected.getData())[level1 + 1] = 5;
    EXPECT_EQ(link().getEditProgram(), expected);

    // Undo first takes back the new edit, then the "Compare" step, which restores the edited
    // version.
    EXPECT_EQ(undo().undo(), ParameterHostName::of(level1 + 1));
    EXPECT_EQ(link().getEditProgram(), pattern(0, 3));
    EXPECT_EQ(undo().undo(), "Compare");
    EXPECT_EQ(link().getEditProgram(), edited);
}

TEST_F(UndoEndToEndTest, ALoadWhileComparingEndsItAndKeepsTheEditedVersionAsAStep)
{
    link().storeProgram(true, 0, 3, pattern(0, 3));
    main().getCommands().getProgramMenus().performProgramMenu(1000 + 3);
    processor->applyEdit({level1, 77, Edit::Origin::editor, Edit::Phase::step});
    settle();
    const auto edited = link().getEditProgram();
    compare().setComparing(true);

    // A program change made on the synthesizer ends Compare and leaves a "Compare" step whose undo
    // brings the edited version back.
    synth->selectProgram(0, 8); // a program change on the synthesizer
    ASSERT_TRUE(pumpUntil([&] { return !compare().isComparing(); }, 3000));
    ASSERT_TRUE(pumpUntil([&] { return undo().undoName() == "Compare"; }, 3000));
    undo().undo();
    EXPECT_EQ(link().getEditProgram(), edited);
}

TEST_F(UndoEndToEndTest, UndoWhileComparingTakesBackTheEditedVersionsLastStep)
{
    link().storeProgram(true, 0, 3, pattern(0, 3));
    main().getCommands().getProgramMenus().performProgramMenu(1000 + 3);
    settle();
    processor->applyEdit({level1, 77, Edit::Origin::editor, Edit::Phase::step});
    const auto edited = link().getEditProgram();
    compare().setComparing(true);
    ASSERT_TRUE(compare().isComparing());

    // The undo takes the edited version's last step, here the level1 edit, and ends Compare. The
    // result is the edited record with byte level1 set back to the stored value.
    EXPECT_EQ(undo().undo(), ParameterHostName::of(level1));
    EXPECT_FALSE(compare().isComparing());
    auto expected = edited;
    static_cast<juce::uint8*>(expected.getData())[level1] = static_cast<juce::uint8>(pattern(0, 3)[level1]);
    EXPECT_EQ(link().getEditProgram(), expected);
    // The editor window may close and open again: the history is the processor's.
    window.reset();
    // The window was released first because it holds the editor, and the processor is told before
    // the editor itself is freed.
    processor->editorBeingDeleted(editor.get());
    editor.reset();
    // The redo restores the edited record with no editor alive.
    EXPECT_EQ(undo().redo(), ParameterHostName::of(level1));
    EXPECT_EQ(link().getEditProgram(), edited);
}
} // namespace
} // namespace vantle::test
