// The top bar's commands and menus, the bank view and the write dialog, driven through a real MainComp
// in a window; menus are inspected as built and answered through the commands' menu chooser.
#include "editor/TopBarCommands.h"
#include "editor/MainComp.h"
#include "editor/MsgCont.h"
#include "editor/TopBarTexts.h"
#include "editor/ui/EditorHarness.h"
#include "files/FileMan.h"
#include "files/ui/FileDialogOverlay.h"
#include "files/ui/LibClass.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "files/ui/TextInputCont.h"
#include "model/DSI_Program.h"
#include "model/ParDes.h"
#include "plugin/ui/Plugin_Bank.h"
#include "plugin/ui/TextSetCurCont.h"
#include "support/MenuChoice.h"
#include "support/TypedNames.h"

#include <gtest/gtest.h>

#include <set>

namespace vantle::test
{
namespace
{
// Returns the menu's top-level texts in order, with separators as "---"; without the recursive
// flag the iterator does not enter submenus.
std::vector<juce::String> itemTexts(const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        texts.push_back(it.getItem().isSeparator ? juce::String("---") : it.getItem().text);
    return texts;
}

// Returns the submenu of the first top-level item whose text matches exactly, or null when no item
// reads so or the item has no submenu.
const juce::PopupMenu* subMenuOf(const juce::PopupMenu& menu, const juce::String& title)
{
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().text == title)
            return it.getItem().subMenu.get();
    return nullptr;
}

// Builds a 1024-byte record filled with `fill`, with the name padded with spaces or cut to 16
// bytes at offset 402, the category at 426 and byte 425 zeroed. For example, namedRecord("SOURCE",
// 2, 4) gives all bytes 4 except "SOURCE" and ten spaces at 402..417, 2 at 426 and 0 at 425.
juce::MemoryBlock namedRecord(const juce::String& name, int category, juce::uint8 fill)
{
    juce::MemoryBlock r(1024, true);
    auto* b = static_cast<juce::uint8*>(r.getData());
    for (int i = 0; i < 1024; ++i)
        b[i] = fill;
    const auto padded = name.paddedRight(' ', 16);
    for (int i = 0; i < 16; ++i)
        b[402 + i] = static_cast<juce::uint8>(padded[i]);
    b[426] = static_cast<juce::uint8>(category);
    // Written after the fill loop, so byte 425 is 0 whatever `fill` is.
    b[425] = 0;
    return r;
}

// File dialogs that answer at once with a chosen file (or none: cancelled).
class ChosenFileDialogs : public FileDialogRunner
{
public:
    // Both calls answer synchronously, so a load or save has finished by the time the command that
    // opened the dialog returns and the test can check the result on the next line; an empty
    // `chosen` acts as a cancel.
    void open(const Request&, Done done) override { done(chosen); }
    void save(const Request&, Done done) override { done(chosen); }
    std::optional<juce::File> chosen;
};

// Opens a MainComp with a recording edit entry in a test window. Menus are answered through
// answerMenusWith, which also records each shown menu's text in shownMenus, so tests can count
// menus and read what they offered.
class TopBarCommandsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        entry = std::make_unique<RecordingEditEntry>(link.get());
        main = std::make_unique<MainComp>(link->getRoles(), session, entry.get(), history, history);
        main->setAboutShown(false, 0);
        window = std::make_unique<TestWindow>(main->getWidth(), main->getHeight());
        window->add(*main);
        pumpMessages(30);
    }
    void TearDown() override
    {
        // Destroyed in reverse order of dependence: the window holds the component, and the
        // component was given entry.get().
        window.reset();
        main.reset();
        entry.reset();
        EditorTest::TearDown();
    }

    TopBarCommands& commands() { return main->getCommands(); }
    // Every menu shown from now on is recorded and answered with `choice`.
    void answerMenusWith(int choice)
    {
        // Answers every menu with the same id; 0 is taken as a cancelled menu, as
        // CancelledMenusChangeNothing relies on.
        commands().menuChooser = [this, choice](const juce::PopupMenu& m)
        {
            shownMenus.push_back(CommandSupport::menuText(m));
            return choice;
        };
    }
    // ... with the id the menu gives the item reading `text` (in the submenu `within`, when named).
    void answerMenusWith(const juce::String& text, const juce::String& within = {})
    {
        // Looks the id up in each menu as it is shown, so the answer follows the menu's actual
        // numbering rather than a fixed id.
        commands().menuChooser = [this, text, within](const juce::PopupMenu& m)
        {
            shownMenus.push_back(CommandSupport::menuText(m));
            return menuIdOf(m, text, within);
        };
    }
    // Delivers the link's queued events to the component, as its message loop would.
    void drain() { main->drainEvents(); }

    std::unique_ptr<RecordingEditEntry> entry;
    FakeHistory history;
    std::unique_ptr<MainComp> main;
    std::unique_ptr<TestWindow> window;
    std::vector<juce::String> shownMenus;
};
} // namespace

// ------------------------------------------------------------------------------------------------
// Bank view

// The editor's dialog buttons have ids that neither each other nor the library window's buttons use.
TEST(EditorButtonIds, DialogButtonsHaveIdsOfTheirOwn)
{
    const std::vector<int> own{BankComp::okId, WriteSnd::writeId, WriteSnd::cancelId, MsgCont::okId,
                               MsgCont::cancelId};
    // If the set is as large as the list, no two of the editor's own ids are equal.
    const std::set<int> distinct(own.begin(), own.end());
    EXPECT_EQ(distinct.size(), own.size());
    // None of the library, plug-in bank or text box ids may fall among the editor's ids.
    for (const int other :
         {LibClass::loadCode, LibClass::saveCode, LibClass::clearCode, LibClass::renameCode,
          LibClass::deleteCode, LibClass::addCurrentCode, LibClass::doneCode, TextInputCont::affirmative,
          TextInputCont::negative, TextInputCont::cancel, Plugin_Bank::loadCode, Plugin_Bank::saveCode,
          Plugin_Bank::applyCode, Plugin_Bank::renameCode, Plugin_Bank::setCurrentCode, Plugin_Bank::doneCode,
          TextSetCurCont::okCode, TextSetCurCont::cancelCode})
        EXPECT_EQ(distinct.count(other), 0u) << other;
}

TEST_F(TopBarCommandsTest, BanksShowsTheViewBetweenTopBarAndKeyboardAndOkHidesIt)
{
    // The keyboard's y is recorded first to check that opening the view does not move it.
    const int keyboardY = main->getKeyboard().getY();
    main->command(TopBarCommands::banks);
    auto& view = commands().getBankView();
    ASSERT_TRUE(view.isVisible());
    // The view starts at y 54, the same y at which the write dialog opens, and fills down to the
    // keyboard's top.
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(0, 54, main->getWidth(), keyboardY - 54));
    EXPECT_EQ(main->getKeyboard().getY(), keyboardY);
    EXPECT_EQ(view.getGrid().getFilterMode(), StsGrid::bankMode);
    // A grid height that is a whole number of 46-pixel rows shows no half row at its bottom.
    EXPECT_EQ(view.getGrid().getHeight() % 46, 0);
    // Buttons 0 to 3 read BANK U1..U4 and 4 to 7 read BANK F1..F4; for example, bank 5 gives "BANK
    // F" + (5 % 4 + 1), which is "BANK F2".
    for (int bank = 0; bank < 8; ++bank)
        EXPECT_EQ(view.getBankButton(bank).getCaption(),
                  (bank < 4 ? "BANK U" : "BANK F") + juce::String(bank % 4 + 1));

    window->click(view.getOkButton(), 10, 9);
    EXPECT_FALSE(view.isVisible());
    // The BANKS command itself toggles the view: open, then closed again.
    main->command(TopBarCommands::banks);
    EXPECT_TRUE(view.isVisible());
    main->command(TopBarCommands::banks);
    EXPECT_FALSE(view.isVisible());
}

// The editor is opaque: every pixel of it is painted, also where the bank view leaves room below a
// raised keyboard panel (stale pixels of whatever was there before would show through otherwise).
TEST_F(TopBarCommandsTest, EveryPixelIsPaintedWithTheBankViewOpenAndTheKeyboardRaised)
{
    main->command(TopBarCommands::banks);
    // Raising the keyboard to y 200 leaves a strip below it that neither the view nor the keyboard
    // covers.
    main->getKeyboard().setTopLeftPosition(0, 200);
    ASSERT_LT(main->getKeyboard().getBottom(), main->getHeight());
    // The image starts fully transparent, so any pixel that no paint call reaches keeps an alpha
    // below 255 and is counted.
    juce::Image image(juce::Image::ARGB, main->getWidth(), main->getHeight(), true);
    {
        juce::Graphics g(image);
        main->paintEntireComponent(g, false);
    }
    int unpainted = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            unpainted += image.getPixelAt(x, y).getAlpha() < 255 ? 1 : 0;
    EXPECT_EQ(unpainted, 0);
}

// A short bank view (a small zoom, a raised keyboard panel) keeps its OK button in reach at its bottom and
// draws no wordmark under it.
TEST_F(TopBarCommandsTest, AShortBankViewDrawsNoWordmarkUnderItsOkButton)
{
    main->command(TopBarCommands::banks);
    auto& view = commands().getBankView();
    for (const int height : {400, 600})
    {
        SCOPED_TRACE("height " + juce::String(height));
        // The heights of 400 and 600 force the short layout; the OK button must still end inside
        // the view.
        view.setBoundsAndLayout(0, 54, 1200, height);
        const auto ok = view.getOkButton().getBounds();
        ASSERT_LE(ok.getBottom(), height);
        juce::Image image(juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        {
            juce::Graphics g(image);
            view.paintEntireComponent(g, false);
        }
        // Left of the button, at the button's height: the wordmark's place.
        int drawn = 0;
        // Scans the strip from the wordmark's x up to the button's left edge, over the button's
        // rows; any pixel that is not the background colour counts as drawn.
        for (int y = ok.getY(); y < ok.getBottom(); ++y)
            for (int x = BankComp::wordmarkX; x < ok.getX(); ++x)
                drawn += image.getPixelAt(x, y) != juce::Colour(BankComp::background) ? 1 : 0;
        EXPECT_EQ(drawn, 0);
    }
}

TEST_F(TopBarCommandsTest, APageButtonClosesTheBankViewAndTheWriteDialog)
{
    main->command(TopBarCommands::banks);
    // Page button 4, VCA, shows page 3, the page it shares with LPF, and the click also hides the
    // bank view.
    window->click(main->getPanel().getTopBar().getPageButton(4), 20, 8); // "VCA"
    EXPECT_FALSE(commands().getBankView().isVisible());
    EXPECT_EQ(main->getPanel().getCurrentPage(), 3);
}

TEST_F(TopBarCommandsTest, CategoryModeListsOnlyUserBanks)
{
    // Category 7 in U2:5 and in F1:3; only the user bank's program is listed.
    link->storeProgram(true, 1, 4, namedRecord("USER SEVEN", 7, 1));
    link->storeProgram(true, 4, 2, namedRecord("FACTORY SEVEN", 7, 1));
    main->command(TopBarCommands::banks);
    auto& view = commands().getBankView();
    // Category button 7 switches the grid from bank mode to category mode.
    window->click(view.getCategoryButton(7), 10, 9);
    auto& grid = view.getGrid();
    EXPECT_EQ(grid.getFilterMode(), StsGrid::categoryMode);
    bool sawUser = false;
    for (int r = 0; r < grid.getRowCount(); ++r)
    {
        // Banks 0 to 3 are the user banks, so every listed row must come from one of them.
        EXPECT_LT(grid.getRow(r).bank, 4);
        sawUser = sawUser || (grid.getRow(r).bank == 1 && grid.getRow(r).program == 4);
    }
    EXPECT_TRUE(sawUser);
}

TEST_F(TopBarCommandsTest, PresetsOnAFactoryBankOffersOnlyTheSubmenuAndLoadsFactoryBankZero)
{
    // With 99 programs a bank, 5 * 99 = 495 is the first program of bank 5, which is F2; on a
    // factory bank the presets menu holds only the load submenu.
    link->programNumberToBankAndProgram(5 * 99);
    main->command(TopBarCommands::banks);
    const auto menu = commands().getBankViewCommands().buildPresetsMenu();
    EXPECT_EQ(itemTexts(menu), std::vector<juce::String>{"Load Factory Presets to"});

    // Each item of the submenu, the last first, puts its factory bank into F2.
    for (int f = 3; f >= 0; --f)
    {
        // A fresh Bank_Program loaded with factory bank f is the reference that bank 5 must match
        // slot by slot.
        Bank_Program factory{"f"};
        ASSERT_TRUE(factory.loadFactoryBank(f));
        // Slot 0 of bank 5 is overwritten before each round, so its check can pass only through
        // this round's load.
        link->storeProgram(true, 5, 0, namedRecord("SCRATCH", 0, 3));
        // The item is found by the bank's name inside the submenu, so the text-to-id mapping is
        // tested for each bank.
        answerMenusWith(TopBarTexts::bankNames[static_cast<size_t>(f)], "Load Factory Presets to");
        window->click(commands().getBankView().getPresetsButton(), 10, 9);
        for (int s = 0; s < 99; ++s)
            ASSERT_EQ(link->getBankSlot(5, s), factory.readSlotPadded(s)) << f << ":" << s;
    }
    // One menu per round, four rounds.
    EXPECT_EQ(shownMenus.size(), 4u);
}

TEST_F(TopBarCommandsTest, PresetsOnAUserBankAlsoInitializesIt)
{
    // 2 * 99 + 4 selects bank 2 program 4, U3:5, so the menu offers to initialize user bank 3 as
    // its third item.
    link->programNumberToBankAndProgram(2 * 99 + 4);
    main->command(TopBarCommands::banks);
    const auto texts = itemTexts(commands().getBankViewCommands().buildPresetsMenu());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Initialize User Program Bank 3");
    answerMenusWith(texts[2]);
    window->click(commands().getBankView().getPresetsButton(), 10, 9);
    // Every slot of bank 2 must equal a bank initialized with the init program.
    Bank_Program init{"i"};
    init.initialiseWithInitProgram();
    for (int s = 0; s < 99; ++s)
        ASSERT_EQ(link->getBankSlot(2, s), init.readSlotPadded(s)) << s;
}

TEST_F(TopBarCommandsTest, PresetsInCategoryModeDoesNothing)
{
    main->command(TopBarCommands::banks);
    // Category mode comes first; pressing Presets there then shows no menu at all.
    window->click(commands().getBankView().getCategoryButton(3), 10, 9);
    // Answering 100 would pick an item if a menu did appear, so an empty shownMenus shows none
    // appeared.
    answerMenusWith(100);
    const auto before = link->getBankData(0);
    window->click(commands().getBankView().getPresetsButton(), 10, 9);
    EXPECT_TRUE(shownMenus.empty());
    EXPECT_EQ(link->getBankData(0), before);
}

TEST_F(TopBarCommandsTest, TheTransmitSubmenuNamesTheCurrentBank)
{
    // Program 0 is U1:1, so the transmit item names User Bank 1.
    link->programNumberToBankAndProgram(0);
    const auto menu = commands().getBankViewCommands().buildBankMidiMenu();
    const auto texts = itemTexts(menu);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Transmit Program User Bank 1 to:"), texts.end());
    // The submenu title keeps its trailing space and lists 8 banks, the last being Factory Bank 4.
    const auto* receive = subMenuOf(menu, "Receive Program Bank ");
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(itemTexts(*receive).size(), 8u);
    EXPECT_EQ(itemTexts(*receive)[7], "Factory Bank 4");
}

TEST_F(TopBarCommandsTest, ARightClickOnTheCategoryCellSelectsFirstThenSetsTheCategory)
{
    // With Use Loaded Data on, selecting a row takes the program from the plug-in's copy without a
    // synthesizer.
    session.setUseLoadedData(true);
    link->storeProgram(true, 0, 2, namedRecord("THIRD", 1, 9));
    main->command(TopBarCommands::banks);
    auto& grid = commands().getBankView().getGrid();
    answerMenusWith(ParDes::categoryName(5));
    // Row 2, third column (x 190..290).
    rightClick(*window, grid, {200, 2 * 46 + 20});
    // The right click's selection reaches the link as events, and drain delivers them before the
    // checks.
    drain();
    EXPECT_EQ(link->getCurrentBank(), 0);
    EXPECT_EQ(link->getCurrentProgram(), 2);
    // The name comes back padded with spaces to 16 characters.
    EXPECT_EQ(link->getEditProgramName(), "THIRD           ");
    ASSERT_EQ(shownMenus.size(), 1u);
    // The one menu shown is the category list, starting with category 0's name; the chosen
    // category 5 lands in byte 426 of U1:3.
    EXPECT_TRUE(shownMenus[0].startsWith(ParDes::categoryName(0)));
    EXPECT_EQ(static_cast<const juce::uint8*>(link->getBankSlot(0, 2).getData())[426], 5);
}

TEST_F(TopBarCommandsTest, CopyFromARowAndPasteIntoAnother)
{
    session.setUseLoadedData(true);
    link->storeProgram(true, 0, 1, namedRecord("SOURCE", 2, 4));
    main->command(TopBarCommands::banks);
    auto& grid = commands().getBankView().getGrid();

    // Paste before any copy does nothing.
    EXPECT_EQ(itemTexts(commands().getBankViewCommands().buildRowMenu(0, 5))[1], "Paste ");
    const auto before = link->getBankSlot(0, 5);
    // Id 2 is the row menu's paste; with nothing copied the slot stays as it was.
    commands().getBankViewCommands().performRowMenu(2, 0, 5);
    EXPECT_EQ(link->getBankSlot(0, 5), before);

    // The copy item names the slot, so the text is built from the slot's current name.
    answerMenusWith("Copy Program: " + link->getBankSlotName(0, 1));
    rightClick(*window, grid, {100, 1 * 46 + 20});
    ASSERT_TRUE(commands().getCopyBuffer().hasCopy());
    EXPECT_TRUE(shownMenus.back().startsWith("Copy Program: SOURCE"));
    // The paste item names the copied record, so its text is built from the copy buffer after the
    // copy.
    answerMenusWith("Paste " + TopBarTexts::recordName(commands().getCopyBuffer().getCopy())); // into row 5
    rightClick(*window, grid, {100, 5 * 46 + 20});
    EXPECT_TRUE(shownMenus.back().contains("Paste SOURCE"));
    // Row 5 of bank 0 now holds the same bytes as row 1.
    EXPECT_EQ(link->getBankSlot(0, 5), link->getBankSlot(0, 1));
}

// ------------------------------------------------------------------------------------------------
// Top bar menus

TEST_F(TopBarCommandsTest, EditMenuCopiesPastesAndShowsVoicePages)
{
    const auto menu = commands().getProgramMenus().buildEditMenu();
    // With nothing copied, item 4 reads "Paste " with no name after it.
    EXPECT_EQ(itemTexts(menu)[4], "Paste ");
    const auto edit = link->getEditProgram();
    // Id 2 is the edit menu's paste; with an empty copy buffer it must leave the edit program
    // untouched.
    commands().getProgramMenus().performEdit(2); // nothing copied: nothing happens
    EXPECT_EQ(link->getEditProgram(), edit);

    answerMenusWith("Copy Program: " + link->getEditProgramName());
    main->command(TopBarCommands::edit);
    // The edit program is replaced after copying, so the paste that follows must restore the
    // copied bytes.
    link->storeProgram(false, 0, 0, namedRecord("OTHER", 0, 2));
    answerMenusWith("Paste " + TopBarTexts::recordName(edit));
    main->command(TopBarCommands::edit);
    EXPECT_EQ(link->getEditProgram(), edit);

    // Each Voice Parameters item shows the page that the key in its brackets shows.
    const auto* voice = subMenuOf(menu, "Voice Parameters ");
    ASSERT_NE(voice, nullptr);
    // Item 4 of nine is VCA, on key [5].
    EXPECT_EQ(itemTexts(*voice)[4], "VCA                           [5] ");
    EXPECT_EQ(itemTexts(*voice).size(), 9u);
    for (const auto& text : itemTexts(*voice))
    {
        // Takes the number after the last "[", for example 5 from "VCA ... [5] ".
        const int key = text.fromLastOccurrenceOf("[", false, false).getIntValue();
        // The key command for that number shows the reference page; key n is firstKeyCommand + n -
        // 1.
        main->handleEvent(LinkEvent::keyCommand(PanelLayout::firstKeyCommand + key - 1));
        const int page = main->getPanel().getCurrentPage();
        // Moves to another page (2 if on page 1, otherwise 1), so the menu item must change the
        // page back.
        main->getPanel().showPage(page == 1 ? 2 : 1);
        answerMenusWith(text, "Voice Parameters ");
        main->command(TopBarCommands::edit);
        EXPECT_EQ(main->getPanel().getCurrentPage(), page) << text;
    }
    // The last item shows page 11.
    EXPECT_EQ(main->getPanel().getCurrentPage(), 11);
}

TEST_F(TopBarCommandsTest, EveryChannelOfTheMenuIsShownAndStored)
{
    // From 16 down, so that every choice is a change.
    auto& label = main->getPanel().getTopBar().getChannelLabel();
    for (int n = 16; n >= 1; --n)
    {
        answerMenusWith("Channel " + juce::String(n));
        // The label shows its menu when it sends a change message; sending synchronously makes the
        // choice take effect before the checks.
        label.sendSynchronousChangeMessage();
        EXPECT_EQ(link->getMidiChannel(), n);
        // The channel is kept in settings byte 6 as well as in the link, and the label reads
        // "Chan: n".
        EXPECT_EQ(link->getSettingsByte(6), n);
        EXPECT_EQ(label.getText(), "Chan: " + juce::String(n));
    }
}

TEST_F(TopBarCommandsTest, CommandsThatNeedTheSynthesizerSayWhenNoOutPortIsOpen)
{
    ASSERT_FALSE(link->isOutputOpen());
    for (int id : {TopBarCommands::send, TopBarCommands::receive, TopBarCommands::write})
    {
        answerMenusWith(1);
        // Each of SEND, RECEIVE and WRITE shows the message box instead of a menu or the write
        // dialog.
        main->command(id);
        ASSERT_NE(main->getMessageBox(), nullptr) << id;
        EXPECT_EQ(required(main->getMessageBox(), "message box").getText(), "NO MIDI OUT PORT OPEN");
        EXPECT_TRUE(shownMenus.empty());
        EXPECT_EQ(commands().getWriteDialog(), nullptr);
        // OK closes the box before the next command, so each round checks a box of its own.
        required(main->getMessageBox(), "message box").getOkButton().triggerClick();
    }
    // The bank view's MIDI item 1 starts no transfer and no sequential receive either.
    commands().getBankViewCommands().performBankMidi(1);
    EXPECT_EQ(main->getTransfers().getProgress(), nullptr);
    EXPECT_FALSE(link->isSequentialReceive());
}

TEST_F(TopBarCommandsTest, CancelledMenusChangeNothing)
{
    answerMenusWith(0);
    const auto edit = link->getEditProgram();
    const auto bank = link->getBankData(0);
    // Only FILE and EDIT open a menu here, which gives two recorded menus; the perform calls with
    // 0 act as cancelled choices and show none.
    for (int id : {TopBarCommands::file, TopBarCommands::edit})
        main->command(id);
    commands().getProgramMenus().performProgramMenu(0);
    commands().getProgramMenus().performDisplayCategory(0);
    commands().getBankViewCommands().performBankFile(0);
    commands().getBankViewCommands().performPresets(0);
    commands().getBankViewCommands().performRowMenu(0, 0, 0);
    commands().getBankViewCommands().performRowCategory(0, 0, 0);
    commands().getProgramMenus().performChannel(0);
    EXPECT_EQ(link->getEditProgram(), edit);
    EXPECT_EQ(link->getBankData(0), bank);
    EXPECT_EQ(shownMenus.size(), 2u);
}

TEST_F(TopBarCommandsTest, TheProgramMenuListsUserBanksAndTheCurrentBanksPrograms)
{
    link->programNumberToBankAndProgram(-1); // nothing selected counts as U1:1
    const auto texts = itemTexts(commands().getProgramMenus().buildProgramMenu());
    // Four user bank items, a separator, then the 99 programs of the current bank.
    ASSERT_EQ(texts.size(), 4u + 1u + 99u);
    EXPECT_EQ(texts[0], link->getBankName(0));
    EXPECT_EQ(texts[4], "---");
    link->storeProgram(true, 0, 9, namedRecord("TENTH OF U1", 1, 3));
    // The program is chosen by its slot name, selecting U1:10 (program index 9).
    commands().getProgramMenus().performProgramMenu(
        menuIdOf(commands().getProgramMenus().buildProgramMenu(), link->getBankSlotName(0, 9)));
    EXPECT_EQ(link->getCurrentProgram(), 9);
    // Choosing a bank keeps program index 9 and loads U2:10 into the edit program.
    commands().getProgramMenus().performProgramMenu(
        menuIdOf(commands().getProgramMenus().buildProgramMenu(), link->getBankName(1)));
    EXPECT_EQ(link->getCurrentBank(), 1);
    EXPECT_EQ(link->getCurrentProgram(), 9);
    EXPECT_EQ(link->getEditProgram(), link->getBankSlot(1, 9));
    // The menu ticks the current bank, and only it.
    const auto ticked = CommandSupport::menuText(commands().getProgramMenus().buildProgramMenu());
    EXPECT_TRUE(ticked.contains("[x] " + link->getBankName(1) + "  (")) << ticked;
    // The first and last index of "[x]" are the same, so exactly one item is ticked.
    EXPECT_EQ(ticked.indexOf("[x]"), ticked.lastIndexOf("[x]"));
}

// ------------------------------------------------------------------------------------------------
// Write dialog

TEST_F(TopBarCommandsTest, TheWriteDialogOffersUserBanksShowsTheDestinationAndRenames)
{
    // Opened on bank 6 program 3, which is F3:4; the grid shows F3, but the bank buttons offer
    // only U1..U4.
    WriteSnd dialog(*link, 6, 3, "Some Name", 4);
    dialog.setBoundsAndLayout(0, 54, 1200, 676);
    // Opened on F3: the grid shows F3, the bank buttons only U1..U4.
    EXPECT_EQ(dialog.getGrid().getFilterValue(), 6);
    EXPECT_EQ(dialog.getBankButton(3).getCaption(), "BANK U4");
    EXPECT_EQ(dialog.getDisplay().getNumberText(), "F3:4");

    dialog.getBankButton(1).triggerClick();
    EXPECT_EQ(dialog.getGrid().getFilterValue(), 1);
    // The dialog is added to the window only so that the grid can be clicked.
    window->add(dialog);
    // Row 9 of U2, bank 1, is U2:10; the display shows the destination as soon as the row is
    // clicked.
    window->click(dialog.getGrid(), 100, 9 * 46 + 20);
    EXPECT_EQ(dialog.getDisplay().getNumberText(), "U2:10");
    EXPECT_EQ(dialog.getDestinationBank(), 1);
    EXPECT_EQ(dialog.getDestinationProgram(), 9);

    dialog.openRename(dialog.getDisplay().getNameText());
    ASSERT_NE(dialog.getRenameBox(), nullptr);
    required(dialog.getRenameBox(), "rename box").getTextField().setText("Keys");
    required(dialog.getRenameBox(), "rename box").getOkButton().triggerClick();
    // A short name comes back padded to 16 characters and the rename box closes.
    EXPECT_EQ(dialog.getName(), "Keys            ");
    EXPECT_EQ(dialog.getName().length(), 16);
    EXPECT_EQ(dialog.getRenameBox(), nullptr);
    // setName cuts a long name to its first 16 characters.
    dialog.setName("A name much longer than sixteen");
    EXPECT_EQ(dialog.getName(), "A name much long");
    // The dialog lives on the stack, so it is taken out of the window before it is destroyed.
    window->content().removeChildComponent(&dialog);
}

// A name typed into the rename box reaches the written program as the record keeps names: "é" must not
// turn into "i", nor any character above 127 into another letter.
TEST_F(TopBarCommandsTest, ATypedNameIsWrittenWithTheRecordsNameRule)
{
    SimulatedProphet12 synth("Vantle Sim typed name");
    // WRITE needs an open out port, so a simulated synthesizer is connected first.
    LinkTest::connect(*link, synth);
    for (const auto& name : typedNames())
    {
        SCOPED_TRACE(name.typed);
        main->command(TopBarCommands::write);
        auto* dialog = commands().getWriteDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->openRename(dialog->getDisplay().getNameText());
        ASSERT_NE(dialog->getRenameBox(), nullptr);
        dialog->getRenameBox()->getTextField().setText(name.typed);
        dialog->getRenameBox()->getOkButton().triggerClick();
        // Each typed name is compared with the stored form that typedNames() pairs with it.
        EXPECT_EQ(dialog->getName(), name.stored) << "the dialog shows the name that will be written";
        window->click(dialog->getWriteButton(), 10, 9);
        // WRITE closes the dialog, and the edit program then carries the stored name bytes.
        ASSERT_EQ(commands().getWriteDialog(), nullptr);
        EXPECT_EQ(nameBytes(link->getEditProgram()), name.stored);
        // Lets the write's messages finish before the next name opens a new dialog.
        pumpMessages(20);
    }
}

TEST_F(TopBarCommandsTest, WriteCommandTogglesTheDialogAndPageButtonsCloseIt)
{
    SimulatedProphet12 synth("Vantle Sim write toggle");
    LinkTest::connect(*link, synth);
    main->command(TopBarCommands::write);
    ASSERT_NE(commands().getWriteDialog(), nullptr);
    // The write dialog opens at y 54, the same place as the bank view.
    EXPECT_EQ(required(commands().getWriteDialog(), "write dialog").getY(), 54);
    main->command(TopBarCommands::banks); // ignored while the dialog is open
    EXPECT_FALSE(commands().getBankView().isVisible());
    main->command(TopBarCommands::write);
    EXPECT_EQ(commands().getWriteDialog(), nullptr);
    // Reopened so that a page button can close it.
    main->command(TopBarCommands::write);
    window->click(main->getPanel().getTopBar().getPageButton(0), 20, 8);
    EXPECT_EQ(commands().getWriteDialog(), nullptr);
    pumpMessages(20);
}

// ------------------------------------------------------------------------------------------------
// Files

// The editor's own dialog: over the editor, not modal, loading what is chosen, and gone with the editor.
TEST_F(TopBarCommandsTest, TheProgramFileDialogCoversTheEditorLoadsTheChosenFileAndClosesWithIt)
{
    const auto folder = FileMan::getSettingsFolder();
    folder.createDirectory();
    DSI_Program program;
    program.setRecordBytes(namedRecord("FROM A FILE", 2, 9));
    // The file holds a packed edit buffer dump of the record named FROM A FILE.
    ASSERT_TRUE(
        FileMan::writeSingleProgramFile(folder.getChildFile("lead.p12p"), program.packEditBufferDump()));
    // Null when the file manager's runner is not the overlay kind or no open dialog is showing.
    const auto dialogOf = [this]
    {
        auto* runner = dynamic_cast<OverlayFileDialogRunner*>(commands().getFileMan().getDialogRunner());
        return runner != nullptr ? runner->getOpenDialog() : nullptr;
    };

    // Program file item 1 opens the load dialog; its title confirms it.
    commands().getProgramMenus().performProgramFile(1);
    auto* dialog = dialogOf();
    ASSERT_NE(dialog, nullptr);
    // The dialog is a child of the editor and covers it, yet nothing is modal, so the host is not
    // blocked.
    EXPECT_EQ(dialog->getParentComponent(), main.get());
    EXPECT_EQ(dialog->getBounds(), main->getLocalBounds());
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_EQ(dialog->getTitleLabel().getText(), "Load Single Prophet 12 Program");
    EXPECT_NE(link->getEditProgramName().trimEnd(), "FROM A FILE");

    dialog->getBrowser().setRoot(folder);
    dialog->getBrowser().setFileName("lead.p12p");
    ASSERT_TRUE(window->focus(*dialog));
    // Return in the focused dialog loads the named file and closes the dialog.
    window->key(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_EQ(dialogOf(), nullptr);
    EXPECT_EQ(link->getEditProgramName().trimEnd(), "FROM A FILE");

    // Open again, a file named, and the host closes the editor: the dialog goes with it, unanswered.
    const auto bank = link->getBankData(0);
    // Row menu id 4 opens a file dialog for bank 0, row 3.
    commands().getBankViewCommands().performRowMenu(4, 0, 3);
    // The SafePointer becomes null when the dialog is deleted, which shows that destroying the
    // editor takes the dialog with it.
    juce::Component::SafePointer<FileDialogOverlay> shown(dialogOf());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    shown->getBrowser().setRoot(folder);
    shown->getBrowser().setFileName("lead.p12p");
    main.reset();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(window->content().getNumChildComponents(), 0);
    // The key press after the editor is gone reaches no dialog, so bank 0 keeps its bytes.
    window->key(juce::KeyPress(juce::KeyPress::returnKey));
    pumpMessages(30);
    EXPECT_EQ(link->getBankData(0), bank);
}

class TopBarFilesTest : public TopBarCommandsTest
{
protected:
    void SetUp() override
    {
        TopBarCommandsTest::SetUp();
        auto runner = std::make_unique<ChosenFileDialogs>();
        // `dialogs` points into the runner handed to the file manager; tests set its `chosen`
        // before each file command.
        dialogs = runner.get();
        commands().getFileMan().setDialogRunner(std::move(runner));
        folder = FileMan::getSettingsFolder();
        folder.createDirectory();
    }
    ChosenFileDialogs* dialogs = nullptr;
    juce::File folder;
};

TEST_F(TopBarFilesTest, ARowSavedToAProgramFileLoadsIntoAnotherRow)
{
    link->storeProgram(true, 0, 4, namedRecord("SAVED ROW", 6, 5));
    dialogs->chosen = folder.getChildFile("row.p12p");
    commands().getBankViewCommands().performRowMenu(
        menuIdOf(commands().getBankViewCommands().buildRowMenu(0, 4), "Save " + link->getBankSlotName(0, 4)),
        0, 4);
    ASSERT_TRUE(dialogs->chosen->existsAsFile());
    // The single-program file size is pinned at 1176 bytes.
    EXPECT_EQ(dialogs->chosen->getSize(), 1176);

    // The load item's text keeps its trailing space; loading the saved file into U1:8 copies U1:5.
    commands().getBankViewCommands().performRowMenu(
        menuIdOf(commands().getBankViewCommands().buildRowMenu(0, 7), "Load Program "), 0, 7);
    EXPECT_EQ(link->getBankSlot(0, 7), link->getBankSlot(0, 4));
}

TEST_F(TopBarFilesTest, ABankSavedToAFileLoadsIntoAnotherBankAndATruncatedOneChangesOnlyWhatItHolds)
{
    link->storeProgram(true, 1, 0, namedRecord("FIRST OF U2", 1, 7));
    dialogs->chosen = folder.getChildFile("u2.p12b");
    const auto bankFileMenu = BankViewCommands::buildBankFileMenu();
    commands().getBankViewCommands().performBankFile(menuIdOf(bankFileMenu, "Save Program Bank U2"));
    ASSERT_TRUE(dialogs->chosen->existsAsFile());
    // A saved bank is 99 dumps of 1178 bytes each.
    EXPECT_EQ(dialogs->chosen->getSize(), 99 * 1178);

    // The bank file is loaded into U3, bank 2, which must then equal U2 slot by slot.
    commands().getBankViewCommands().performBankFile(menuIdOf(bankFileMenu, "Load Program Bank To Bank U3"));
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ(link->getBankSlot(2, p), link->getBankSlot(1, p)) << p;

    // Ten whole dumps and half of the eleventh: U4 takes the ten, keeps the rest.
    juce::MemoryBlock bytes;
    dialogs->chosen->loadFileAsData(bytes);
    const auto truncated = folder.getChildFile("short.p12b");
    // Keeps the first 10 * 1178 + 600 bytes: ten whole dumps and 600 bytes of the eleventh.
    truncated.replaceWithData(bytes.getData(), 10 * 1178 + 600);
    const auto before = link->getBankData(3);
    dialogs->chosen = truncated;
    commands().getBankViewCommands().performBankFile(menuIdOf(bankFileMenu, "Load Program Bank To Bank U4"));
    for (int p = 0; p < 99; ++p)
    {
        const juce::MemoryBlock old(static_cast<const char*>(before.getData()) + p * 1024, 1024);
        // Slots 0 to 9 take U2's programs; from slot 10 on, each keeps its bytes from before the
        // load.
        ASSERT_EQ(link->getBankSlot(3, p), p < 10 ? link->getBankSlot(1, p) : old) << p;
    }
}

TEST_F(TopBarFilesTest, FilesWithoutProgramsAndCancelledDialogsChangeNothing)
{
    const auto junk = folder.getChildFile("junk.p12b");
    juce::MemoryBlock noise(5000, true);
    for (size_t i = 0; i < noise.getSize(); ++i)
        static_cast<juce::uint8*>(noise.getData())[i] = static_cast<juce::uint8>((i * 37) & 0x7F);
    junk.replaceWithData(noise.getData(), noise.getSize());

    const auto edit = link->getEditProgram();
    const auto bank = link->getBankData(0);
    // First a file that holds no program, then an empty optional, which acts as a cancelled
    // dialog.
    for (auto chosen : {std::optional<juce::File>(junk), std::optional<juce::File>()})
    {
        dialogs->chosen = chosen;
        // Bank file 100, program file 1 and row menu 4 are the loads; none of them may change the
        // edit program or bank 0.
        commands().getBankViewCommands().performBankFile(100);
        commands().getProgramMenus().performProgramFile(1);
        commands().getBankViewCommands().performRowMenu(4, 0, 0);
        EXPECT_EQ(link->getEditProgram(), edit);
        EXPECT_EQ(link->getBankData(0), bank);
    }
    // A cancelled save writes nothing.
    dialogs->chosen.reset();
    const auto filesBefore = folder.findChildFiles(juce::File::findFiles, false).size();
    // Bank file 200 and program file 2 are the saves; when cancelled, they leave the folder's file
    // count as it was.
    commands().getBankViewCommands().performBankFile(200);
    commands().getProgramMenus().performProgramFile(2);
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false).size(), filesBefore);
}

// ------------------------------------------------------------------------------------------------
// The menus of FILE, SEND, the program display and the write dialog, each opened the way a user opens
// it and each item chosen by what it reads: the id the menu gives an item must reach what it says.

TEST_F(TopBarFilesTest, EveryItemOfTheFileSendDisplayAndWriteMenusDoesWhatItSays)
{
    SimulatedProphet12 synth("Vantle Sim menu items");
    // The SEND menu and WRITE need an out port, so a simulated synthesizer is connected.
    LinkTest::connect(*link, synth);
    // The program display tells its clicks asynchronously: each choice waits for its menu.
    const auto choose = [this](const std::function<void()>& open, const juce::String& text)
    {
        const auto menusBefore = shownMenus.size();
        answerMenusWith(text);
        open();
        // pumpFor waits until this choice's menu has been recorded, since the display shows its
        // menus asynchronously.
        EXPECT_TRUE(pumpFor([&] { return shownMenus.size() > menusBefore; })) << "no menu for " << text;
    };
    // Turns a command id into a callable, so that `choose` can open FILE and SEND the same way it
    // opens clicks.
    const auto command = [this](int id) { return [this, id] { main->command(id); }; };

    // FILE
    DSI_Program program;
    program.setRecordBytes(namedRecord("FROM A FILE", 2, 9));
    const auto in = folder.getChildFile("in.p12p"), out = folder.getChildFile("out.p12p");
    ASSERT_TRUE(FileMan::writeSingleProgramFile(in, program.packEditBufferDump()));
    dialogs->chosen = in;
    choose(command(TopBarCommands::file), "Load Single Program");
    EXPECT_EQ(link->getEditProgramName().trimEnd(), "FROM A FILE");
    dialogs->chosen = out;
    choose(command(TopBarCommands::file), "Save " + link->getEditProgramName());
    EXPECT_EQ(out.getSize(), in.getSize());
    choose(command(TopBarCommands::file), "About");
    EXPECT_TRUE(main->getAboutPanel() != nullptr && main->getAboutPanel()->isVisible());
    // About is hidden again so that it does not cover the display for the clicks below.
    main->setAboutShown(false, 0);

    // SEND: the edit program as it is, or the preset bank's program in its place.
    link->storeProgram(false, 0, 0, namedRecord("EDITED", 4, 6));
    const auto edited = link->getEditProgram();
    // Sending the current preset leaves the edit program as it was.
    choose(command(TopBarCommands::send), "Current Preset: " + link->getEditProgramName());
    EXPECT_EQ(link->getEditProgram(), edited);
    // A negative plug-in program index is treated as preset 0.
    const int preset = juce::jmax(0, link->getPluginProgramIndex());
    choose(command(TopBarCommands::send), "FX Bank Preset: " + link->getProgramBankSlotName(preset));
    EXPECT_EQ(link->getEditProgram(), link->getProgramBankSlot(preset));

    // The program display's number area: a bank, a program of it.
    auto& display = main->getPanel().getProgramDisplay();
    // Captures the component by reference; the lambdas run while the display and dialog still
    // exist.
    const auto click = [this](juce::Component& c, int x, int y)
    { return [this, &c, x, y] { window->click(c, x, y); }; };
    link->storeProgram(true, 2, 9, namedRecord("TENTH OF U3", 1, 3));
    // The number area at (40, 10) first offers banks, then the chosen bank's programs.
    choose(click(display, 40, 10), link->getBankName(2));
    EXPECT_EQ(link->getCurrentBank(), 2);
    choose(click(display, 40, 10), link->getBankSlotName(2, 9));
    EXPECT_EQ(link->getCurrentProgram(), 9);
    EXPECT_EQ(link->getEditProgram(), link->getBankSlot(2, 9));

    // Its info area and the write dialog's: every category, from the last down so that each is a change.
    for (int c = ParDes::numCategories - 1; c >= 0; --c)
    {
        choose(click(display, 150, 10), ParDes::categoryName(c));
        // The category lands in the edit program at categoryOffset, and the info area shows its
        // name.
        EXPECT_EQ(link->getParameterValue(DSI_Program::categoryOffset), c);
        EXPECT_EQ(display.getInfoText(), ParDes::categoryName(c));
    }
    main->command(TopBarCommands::write);
    auto& dialog = required(commands().getWriteDialog(), "write dialog");
    for (int c = ParDes::numCategories - 1; c >= 0; --c)
    {
        choose(click(dialog.getDisplay(), 150, 10), ParDes::categoryName(c));
        // The write dialog keeps its own category, which WRITE puts into the edit program.
        EXPECT_EQ(dialog.getCategory(), c);
        EXPECT_EQ(dialog.getDisplay().getInfoText(), ParDes::categoryName(c));
    }
    // WRITE takes the category chosen last.
    choose(click(dialog.getDisplay(), 150, 10), ParDes::categoryName(7));
    dialog.getWriteButton().triggerClick();
    EXPECT_EQ(static_cast<const juce::uint8*>(link->getEditProgram().getData())[DSI_Program::categoryOffset],
              7);
    // Lets the write's messages finish while the synthesizer is still connected.
    pumpMessages(20);
}

// A click on a row takes the program from the plug-in's copy with Use Loaded Data on, and selects it on
// the synthesizer (a program change) with it off; the switch sets the flag it shows.
TEST_F(TopBarCommandsTest, ARowClickFollowsTheUseLoadedDataSwitch)
{
    SimulatedProphet12 synth("Vantle Sim use loaded data");
    LinkTest::connect(*link, synth);
    link->storeProgram(true, 0, 3, namedRecord("FOURTH", 1, 5));
    main->command(TopBarCommands::banks);
    auto& view = commands().getBankView();
    // Counts program change messages: a status byte with high nibble 0xC0.
    const auto programChangesSent = [&synth]
    {
        int count = 0;
        for (const auto& m : synth.getReceivedMessages())
            count += (static_cast<const juce::uint8*>(m.getData())[0] & 0xF0) == 0xC0 ? 1 : 0;
        return count;
    };
    for (const bool useLoaded : {true, false})
    {
        // The switch is clicked only when its state differs, since every click toggles it.
        if (session.isUseLoadedData() != useLoaded)
            window->click(view.getUseLoadedData(), 7, 9);
        // The switch tells its change asynchronously.
        ASSERT_TRUE(pumpFor([&] { return session.isUseLoadedData() == useLoaded; }));
        EXPECT_EQ(view.getUseLoadedData().isOn(), useLoaded);
        // The edit program is replaced with OTHER, so only the row click can bring FOURTH back.
        link->storeProgram(false, 0, 0, namedRecord("OTHER", 0, 2));
        synth.clearReceived();
        window->click(view.getGrid(), 100, 3 * 46 + 20);
        drain();
        EXPECT_EQ(link->getEditProgramName().trimEnd(), "FOURTH") << useLoaded;
        if (useLoaded)
        {
            // Waits 100 ms to give any program change time to arrive, then expects none, because
            // with Use Loaded Data on the program comes from the plug-in's copy.
            pumpMessages(100);
            EXPECT_EQ(programChangesSent(), 0);
        }
        else
            EXPECT_TRUE(pumpFor([&] { return programChangesSent() == 1; }));
    }
}
} // namespace vantle::test
