// Undo, redo and Compare as the user reaches them: the EDIT menu, the keys in the editor and in the library
// window (also while the key play panel turns letters into notes), the status line and the program
// display. The history behind them is a stand-in the test sets up, so each state is exact.
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "editor/UndoCommands.h"
#include "editor/ui/EditorHarness.h"
#include "files/ui/Lib_Manager_Win.h"
#include "plugin/PluginProcessor.h"
#include "plugin/ui/Plugin_Bank.h"
#include "support/MenuChoice.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
// The EDIT menu's items up to the "Voice Parameters " submenu, each as "text" with "[x] " when ticked
// and " (grey)" when it cannot be chosen.
std::vector<juce::String> editItems(const juce::PopupMenu& menu)
{
    std::vector<juce::String> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        // Stops at the first submenu, so the voice pages and anything after them never enter the
        // list. A menu with no submenu is read to its end.
        if (item.subMenu != nullptr)
            break;
        if (item.isSeparator)
            items.emplace_back("---");
        else
            items.push_back((item.isTicked ? "[x] " : "") + item.text + (item.isEnabled ? "" : " (grey)"));
    }
    return items;
}

// commandModifier is Ctrl on Windows and Linux and Cmd on macOS, so each of these keys covers both
// platforms' shortcut.
const juce::KeyPress ctrlZ{'z', juce::ModifierKeys::commandModifier, 0};
// With Shift held, the letter arrives as upper-case 'Z'. keyOf maps this to redo, while Command
// with 'Z' and no Shift stays undo.
const juce::KeyPress ctrlShiftZ{'Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier,
                                0};
const juce::KeyPress ctrlY{'y', juce::ModifierKeys::commandModifier, 0};

// Builds a full MainComp on a real processor but hands it the test's history object. Each test
// therefore sets the undo names, redo names, slot and compare state directly, and every call into
// them is counted.
class UndoCompareEditorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        processor = std::make_unique<VantleAudioProcessor>();
        // The same history object fills both of the last two parameters, so one object answers for
        // both undo and Compare.
        main = std::make_unique<MainComp>(processor->getLink().getRoles(), processor->getEditorSession(),
                                          processor.get(), history, history);
        main->setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
        main->setAboutShown(false, 0);
        window = std::make_unique<TestWindow>(main->getWidth(), main->getHeight());
        window->add(*main);
        // Runs queued messages so that work posted while the editor was built and shown has been
        // handled before a test starts.
        pumpMessages(30);
    }
    void TearDown() override
    {
        // Destroyed in reverse order of construction. The window holds main as a child, and main
        // was built from references into the processor's link and session, so the processor must
        // go last.
        window.reset();
        main.reset();
        processor.reset();
        pumpMessages(20);
        EditorTest::TearDown();
    }

    // Rebuilt on every call, so each build reflects the history's state at that moment.
    juce::PopupMenu editMenu() { return main->getCommands().getProgramMenus().buildEditMenu(); }
    // Shows the EDIT menu from the top bar and picks the item that reads `text`.
    void choose(const juce::String& text)
    {
        main->getCommands().menuChooser = chooseItem(text);
        main->command(TopBarCommands::edit);
    }
    const juce::String& status() { return main->getKeyboard().getStatusText(); }
    LCD_Comp& display() { return main->getPanel().getProgramDisplay(); }

    FakeHistory history;
    std::unique_ptr<VantleAudioProcessor> processor;
    std::unique_ptr<MainComp> main;
    std::unique_ptr<TestWindow> window;
};
} // namespace

// For each state, the whole list up to the voice pages is compared, so an item that is added,
// dropped or reordered fails the case named by `state`.
TEST_F(UndoCompareEditorTest, TheEditMenuNamesTheStepsAndShowsCompareInEachState)
{
    struct Case
    {
        const char* state;
        // Names are in stack order: the last element is the step that Undo or Redo would take
        // next, as "A Pitch 1" shows in the second case.
        std::vector<juce::String> undo, redo;
        bool hasSlot, comparing;
        std::vector<juce::String>
            expected; // the items before the copy buffer's, then Compare (Show Changes follows)
    };
    const std::vector<Case> cases{
        {"nothing to take", {}, {}, true, false, {"Undo (grey)", "Redo (grey)", "Compare"}},
        {"both named",
         {"Load Program", "A Pitch 1"},
         {"Paste"},
         true,
         false,
         {"Undo A Pitch 1", "Redo Paste", "Compare"}},
        {"only redo", {}, {"Edit"}, true, false, {"Undo (grey)", "Redo Edit", "Compare"}},
        {"comparing", {"Compare"}, {}, true, true, {"Undo Compare", "Redo (grey)", "[x] Compare"}},
        {"no current slot", {}, {}, false, false, {"Undo (grey)", "Redo (grey)", "Compare (grey)"}},
    };
    for (const auto& c : cases)
    {
        history.undoNames = c.undo;
        history.redoNames = c.redo;
        history.hasSlot = c.hasSlot;
        history.comparing = c.comparing;
        const auto items = editItems(editMenu());
        // Only the first two items and Compare vary with the history. The copy item carries the
        // edit program's current name, and "Paste " keeps its trailing space.
        const std::vector<juce::String> expected{
            c.expected[0], c.expected[1],
            "---",         "Copy Program: " + processor->getLink().getEditProgramName(),
            "Paste ",      "---",
            c.expected[2], "Show Changes",
            "---"};
        EXPECT_EQ(items, expected) << c.state;
    }
    // The voice pages follow as before.
    EXPECT_NE(menuIdOf(editMenu(), "LFO                            [7] ", "Voice Parameters "), 0);
}

TEST_F(UndoCompareEditorTest, MenuChoicesUndoAndRedoAndTheStatusLineNamesTheStep)
{
    // The last name is on top, so undo takes "A Pitch 1" first. The history moves each taken name
    // onto the redo list, which lets the next choice read "Redo A Pitch 1".
    history.undoNames = {"Load Program", "A Pitch 1"};
    choose("Undo A Pitch 1");
    EXPECT_EQ(history.undoCalls, 1);
    EXPECT_EQ(status(), "UNDO: A Pitch 1");

    choose("Redo A Pitch 1");
    EXPECT_EQ(history.redoCalls, 1);
    EXPECT_EQ(status(), "REDO: A Pitch 1");

    choose("Undo A Pitch 1");
    choose("Undo Load Program");
    EXPECT_EQ(status(), "UNDO: Load Program");
    // After two undos, both names have moved to the redo list in the order they were taken, and
    // "Load Program" is now on top of redo.
    EXPECT_EQ(history.redoNames, (std::vector<juce::String>{"A Pitch 1", "Load Program"}));

    // A greyed item chosen all the same (a stale menu) takes nothing and leaves the status line be.
    main->getCommands().getProgramMenus().performEdit(201);
    EXPECT_EQ(history.undoCalls, 4);
    EXPECT_EQ(status(), "UNDO: Load Program");
}

TEST_F(UndoCompareEditorTest, TheKeysUndoAndRedoWithOrWithoutTheKeyPlayPanelsFocus)
{
    auto& keyPlay = main->getKeyboard().getKeyPlay();
    // Runs the same sequence twice, once with nothing focused and once with the key play panel
    // holding focus.
    for (const bool onKeyPlay : {false, true})
    {
        SCOPED_TRACE(onKeyPlay ? "key play panel focused" : "nothing focused");
        if (onKeyPlay)
            ASSERT_TRUE(window->focus(keyPlay));
        else
            juce::Component::unfocusAllComponents();
        // Counters and lists are reset at the top of each pass, so the second pass starts from the
        // same three-step history as the first.
        history.undoCalls = history.redoCalls = 0;
        history.undoNames = {"Initialise", "Rename", "Category"};
        history.redoNames.clear();

        EXPECT_TRUE(window->key(ctrlZ));
        EXPECT_EQ(history.undoCalls, 1);
        EXPECT_EQ(status(), "UNDO: Category");
        EXPECT_TRUE(window->key(ctrlZ));
        EXPECT_EQ(status(), "UNDO: Rename");
        // Ctrl+Shift+Z and Ctrl+Y both redo. After undo, undo, redo, redo, the undo list holds its
        // three original names again.
        EXPECT_TRUE(window->key(ctrlShiftZ));
        EXPECT_EQ(history.redoCalls, 1);
        EXPECT_EQ(status(), "REDO: Rename");
        EXPECT_TRUE(window->key(ctrlY));
        EXPECT_EQ(history.redoCalls, 2);
        EXPECT_EQ(status(), "REDO: Category");
        EXPECT_EQ(history.undoNames, (std::vector<juce::String>{"Initialise", "Rename", "Category"}));

        // Z and Y are note keys or nothing there: the modified letters played none.
        for (int note = 0; note < 128; ++note)
            EXPECT_FALSE(keyPlay.isNoteOn(note)) << note;
    }
}

TEST_F(UndoCompareEditorTest, AModifiedLetterNeverPlaysANoteWhileAPlainOneDoes)
{
    auto& keyPlay = main->getKeyboard().getKeyPlay();
    ASSERT_TRUE(window->focus(keyPlay));
    const int zNote = keyPlay.getBaseNote(); // Z plays the base note
    // X is expected two semitones above Z's note; the plain press at the end confirms this by
    // turning that note on.
    const int xNote = zNote + 2;
    for (const auto& modified : {juce::KeyPress('x', juce::ModifierKeys::commandModifier, 0),
                                 juce::KeyPress('x', juce::ModifierKeys::altModifier, 0), ctrlZ, ctrlShiftZ})
    {
        // The return value is ignored, because only whether a note starts matters here, not
        // whether the key was consumed.
        window->key(modified);
        EXPECT_FALSE(keyPlay.isNoteOn(zNote)) << modified.getTextDescription();
        EXPECT_FALSE(keyPlay.isNoteOn(xNote)) << modified.getTextDescription();
    }
    EXPECT_TRUE(window->key(juce::KeyPress('x')));
    EXPECT_TRUE(keyPlay.isNoteOn(xNote));
    // Releases the note that the plain X started, so no note stays on into teardown.
    keyPlay.releaseHeldNotes();
}

TEST_F(UndoCompareEditorTest, NothingToTakeLeavesTheStatusLineAsItWas)
{
    ASSERT_TRUE(window->focus(main->getKeyboard().getKeyPlay()));
    // Copied before the keys are sent, because status() returns a reference to text the keys could
    // change.
    const auto before = status();
    EXPECT_TRUE(window->key(ctrlZ));
    EXPECT_TRUE(window->key(ctrlY));
    // With empty lists, both keys still return true and reach the history once each; the status
    // line stays as it was because nothing was taken.
    EXPECT_EQ(history.undoCalls, 1);
    EXPECT_EQ(history.redoCalls, 1);
    EXPECT_EQ(status(), before);
}

TEST_F(UndoCompareEditorTest, TheKeysWorkInTheLibraryWindowAlsoOverItsKeyPlayStrip)
{
    main->openLibraryWindow();
    auto& library = required(main->getLibraryWindow().getWindow(), "library window");
    // handleKeyPress goes through the window's peer, so the test waits until the window is showing
    // and has one.
    ASSERT_TRUE(pumpFor([&library] { return library.isShowing() && library.getPeer() != nullptr; }));
    auto& strip = library.getManager().getKeyPlay();
    history.undoNames = {"Delete from Library"};

    // Nothing focused in the window: the key reaches it at its top level.
    juce::Component::unfocusAllComponents();
    // Sent straight to the peer rather than to a component, as a key event arrives when no
    // component is focused.
    EXPECT_TRUE(library.getPeer()->handleKeyPress(ctrlZ));
    EXPECT_EQ(history.undoCalls, 1);
    EXPECT_EQ(status(), "UNDO: Delete from Library");
    // The library strip carries the same status text as the main keyboard, so one undo updates
    // both lines.
    EXPECT_EQ(strip.getStatusText(), "UNDO: Delete from Library");

    strip.grabKeyboardFocus();
    // Waits until the strip reports focus before pressing keys, so the presses below do land on
    // the strip.
    ASSERT_TRUE(pumpFor([&strip] { return strip.hasKeyboardFocus(false); }));
    EXPECT_TRUE(library.getPeer()->handleKeyPress(ctrlShiftZ));
    EXPECT_EQ(history.redoCalls, 1);
    EXPECT_EQ(strip.getStatusText(), "REDO: Delete from Library");
    EXPECT_TRUE(library.getPeer()->handleKeyPress(ctrlZ));
    EXPECT_TRUE(library.getPeer()->handleKeyPress(ctrlY));
    EXPECT_EQ(history.undoCalls, 2);
    EXPECT_EQ(history.redoCalls, 2);
    // Z and Y over the strip must leave every note in the MIDI range 0–127 off.
    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE(strip.isNoteOn(note)) << note;
}

TEST_F(UndoCompareEditorTest, TheProgramDisplayShowsCompareWhileItIsOn)
{
    auto& pluginLink = processor->getLink();
    EXPECT_FALSE(display().isShowingCompare());

    choose("Compare");
    // comparingCalls records the argument of each request, so the first choice asks for true and
    // the second for false, and the display follows each one.
    EXPECT_EQ(history.comparingCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(display().isShowingCompare());
    choose("Compare");
    EXPECT_EQ(history.comparingCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(display().isShowingCompare());

    // Turned from elsewhere (a program change leaves it, an undo brings it back): the display follows
    // the program's load.
    history.comparing = true;
    // Only the history's flag changes here, with no menu choice, so the display must pick up the
    // state from the program-loaded event.
    pluginLink.postEvent(LinkEvent::programLoaded());
    // drainEvents handles the posted event at once, so the check can follow directly. The second
    // event below is instead waited for through the message loop.
    main->drainEvents();
    EXPECT_TRUE(display().isShowingCompare());
    history.comparing = false;
    pluginLink.postEvent(LinkEvent::programLoaded());
    ASSERT_TRUE(pumpFor([this] { return !display().isShowingCompare(); }));

    // Without a current slot the item does nothing.
    history.hasSlot = false;
    main->getCommands().getProgramMenus().performEdit(203);
    // The size stays at two: with hasSlot false the choice never calls the history, and the
    // display keeps its previous state.
    EXPECT_EQ(history.comparingCalls.size(), 2u);
    EXPECT_FALSE(display().isShowingCompare());
}

TEST_F(UndoCompareEditorTest, AnEditorOpenedWhileComparingShowsIt)
{
    // Set before the second editor is built, and no event is posted, so the mark must come from
    // the state read at construction.
    history.comparing = true;
    // Lives on the stack, so it is destroyed at the end of the test, before TearDown removes main.
    MainComp second(processor->getLink().getRoles(), processor->getEditorSession(), processor.get(), history,
                    history);
    EXPECT_TRUE(second.getPanel().getProgramDisplay().isShowingCompare());
}

TEST(UndoCommandsKeys, OnlyTheCommandKeyMakesALetterAnUndoOrARedo)
{
    using Key = UndoCommands::Key;
    const int cmd = juce::ModifierKeys::commandModifier;
    const int shift = juce::ModifierKeys::shiftModifier;
    const int alt = juce::ModifierKeys::altModifier;
    // Command with Z or Y in either case, or Command+Shift with Z, picks a step. Adding Alt,
    // leaving out Command, using Shift with Y, or any other letter gives none.
    const struct
    {
        int code, modifiers;
        Key expected;
    } cases[] = {
        {'z', cmd, Key::undo},         {'Z', cmd, Key::undo}, {'z', cmd | shift, Key::redo},
        {'y', cmd, Key::redo},         {'Y', cmd, Key::redo}, {'z', 0, Key::none},
        {'z', shift, Key::none},       {'y', 0, Key::none},   {'z', cmd | alt, Key::none},
        {'y', cmd | shift, Key::none}, {'x', cmd, Key::none}, {'z', alt, Key::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UndoCommands::keyOf(juce::KeyPress(c.code, juce::ModifierKeys(c.modifiers), 0)), c.expected)
            << juce::KeyPress(c.code, juce::ModifierKeys(c.modifiers), 0).getTextDescription();
}

TEST(LCDCompareMark, CompareReplacesTheLayerTextOnTheGlassAndGoesAgain)
{
    LCD_Comp display;
    // "A + B" is checked at the end, to show that showComparing leaves the stored layer text as it
    // was.
    display.show(0, 4, 1, "BRIGHT PAD", "Pads", "A + B", "(A)");
    const auto plain = display.createComponentSnapshot(display.getLocalBounds());
    display.showComparing(true);
    const auto comparing = display.createComponentSnapshot(display.getLocalBounds());
    display.showComparing(false);
    const auto back = display.createComponentSnapshot(display.getLocalBounds());

    // Compares the two snapshots pixel by pixel inside `area` and returns at the first difference
    // found.
    const auto differs = [](const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    };
    // Areas are in the display's own pixels. These checks pin the mark to the layer text's place
    // and keep the arpeggiator mark and the top 20 rows unchanged.
    EXPECT_TRUE(differs(plain, comparing, {138, 26, 48, 12})) << "the mark stands where the layer text was";
    EXPECT_FALSE(differs(plain, comparing, {190, 26, 20, 12})) << "the arpeggiator mark keeps its place";
    EXPECT_FALSE(differs(plain, comparing, {0, 0, LCD_Comp::designWidth, 20})) << "the top line stays";
    // Turning Compare off redraws exactly the plain image over the whole display.
    EXPECT_FALSE(differs(plain, back, display.getLocalBounds()));
    EXPECT_EQ(display.getLayerText(), "A + B");
}
} // namespace vantle::test
