/*
 * Drives the library page through its buttons, question overlay, category buttons, search field
 * and load menu, and checks what each gesture does to the program library, the list rows and the
 * edited program. The fixture builds one page per test on the harness processor's link. It swaps
 * the page's file dialogs for scripted ones, so every open or save returns the prepared file at
 * once, and shows the page in a test window so clicks reach it by position. Questions are answered
 * only after checking which dialog code is up, so each test follows a user's order: press, see the
 * question, answer.
 */
#include "files/ui/LibraryHarness.h"

#include "files/FileFormats.h"
#include "files/ui/LibClass.h"
#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "support/TypedNames.h"

using namespace vantle::test;

namespace
{
// Owns the page under test; the harness base supplies the processor, its link, the window and the
// temp files.
class LibClassTest : public LibraryTest
{
protected:
    // The base must run first because the page is built on the processor's link, and the dialogs
    // are scripted before the page is shown or used.
    void SetUp() override
    {
        LibraryTest::SetUp();
        page = std::make_unique<LibClass>(link());
        // 1000 by 528 is also the size the manager gives its library page, so layout checks such
        // as the search field bounds match both.
        page->setSize(1000, 528);
        // Kept as a raw pointer: the page's file manager owns the runner after setDialogRunner, so
        // it is valid only while page lives.
        dialogs = &scriptDialogs(*page);
        showInWindow(*page);
    }
    // The page goes before the base resets the window and processor, because it was built on the
    // processor's link; the tests that destroy it early show that its destruction writes the
    // default library file, which the base then deletes.
    void TearDown() override
    {
        page.reset();
        LibraryTest::TearDown();
    }

    void setEditProgram(const juce::MemoryBlock& record) { link().setEditProgram(record); }

    // An ASSERT in a void helper returns only from the helper, so when no overlay is up the test
    // is marked failed but the caller's later steps still run.
    void answer(int button)
    {
        ASSERT_TRUE(overlay().isVisible());
        click(overlay().getButton(button));
    }

    TextInputCont& overlay() const { return required(page->getOverlay(), "question overlay"); }

    // Requires the overlay to exist, be visible and carry the given code, so a hidden overlay left
    // from an earlier question does not count.
    bool overlayShows(int dialogCode) const
    {
        return page->getOverlay() != nullptr && page->getOverlay()->isVisible() &&
               page->getOverlay()->getDialogCode() == dialogCode;
    }

    // Imports count records as one block and takes the import, then tells the list that the
    // library changed, because these calls go to the library directly and not through the page's
    // buttons; e.g. fill(3, 2) gives seeds 1000..1002, names Prog 0..Prog 2, all in category 2.
    void fill(int count, int category = 0)
    {
        juce::MemoryBlock all;
        for (int i = 0; i < count; ++i)
        {
            // Seeds from 1000 keep fill records apart from the small seeds the tests give the
            // edited program.
            const auto r = libraryRecord(1000 + i, "Prog " + juce::String(i), category);
            all.append(r.getData(), r.getSize());
        }
        page->getLibrary().importRecords(all, 0);
        page->getLibrary().takeImport(false);
        page->getList().libraryChanged();
    }

    std::unique_ptr<LibClass> page;
    // Owned by the page's file manager; null until SetUp scripts it.
    ScriptedDialogs* dialogs = nullptr;
};
} // namespace

// The add question is prefilled with the edited program's name and category; adding the same
// program again brings only an information message, with no cancel button, and the library keeps
// one copy.
TEST_F(LibClassTest, AddingTheCurrentProgramTwiceShowsTheMessageAndKeepsOneCopy)
{
    setEditProgram(libraryRecord(1, "Big Brass", 6));
    click(page->getButton(LibClass::addCurrentCode));
    ASSERT_TRUE(overlayShows(LibClass::addQuestion));
    EXPECT_EQ(overlay().getText(), "Big Brass");
    EXPECT_EQ(overlay().getCategory(), 6);
    // Confirming adds the record and selects it, and it is row 0 because the library was empty.
    answer(TextInputCont::affirmative);
    ASSERT_EQ(page->getLibrary().size(), 1);
    EXPECT_EQ(page->getLibrary().getSelectedRow(), 0);

    // The edited program is unchanged, so this second add meets a record the library already
    // holds.
    click(page->getButton(LibClass::addCurrentCode));
    ASSERT_TRUE(overlayShows(LibClass::alreadyExistsMessage));
    EXPECT_EQ(overlay().getQuestion().message, "Big Brass Program already exists in the library.");
    EXPECT_FALSE(overlay().getButton(TextInputCont::cancel).isVisible());
    answer(TextInputCont::affirmative);
    EXPECT_EQ(page->getLibrary().size(), 1);
}

// An emptied name field falls back to Untitled, and the category set in the overlay wins over the
// program's own: 1 becomes 9.
TEST_F(LibClassTest, AnEmptyNameIsAddedAsUntitledWithTheChosenCategory)
{
    setEditProgram(libraryRecord(2, "Pad", 1));
    click(page->getButton(LibClass::addCurrentCode));
    overlay().getField().setText({});
    overlay().setCategory(9);
    answer(TextInputCont::affirmative);
    ASSERT_EQ(page->getLibrary().size(), 1);
    EXPECT_EQ(page->getLibrary().getName(0).trimEnd(), "Untitled");
    EXPECT_EQ(page->getLibrary().getCategory(0), 9);
}

// Each name is typed into the add question and then into the rename question, and the stored name
// bytes must equal the stored form that typedNames gives for it.
TEST_F(LibClassTest, TypedNamesAreAddedAndRenamedWithTheRecordsNameRule)
{
    const auto names = typedNames();
    // Two or more names are needed so that every rename below gives record 0 a name it does not
    // already hold.
    ASSERT_GE(names.size(), 2u);
    int seed = 10;
    for (const auto& name : names)
    {
        // The seed rises on each pass, so every added record has a different body from the ones
        // before it.
        setEditProgram(libraryRecord(++seed, "Before", 1));
        click(page->getButton(LibClass::addCurrentCode));
        ASSERT_TRUE(overlayShows(LibClass::addQuestion));
        page->getOverlay()->getField().setText(name.typed);
        answer(TextInputCont::affirmative);
        const int added = page->getLibrary().size() - 1;
        EXPECT_EQ(nameBytes(page->getLibrary().getRecord(added)), name.stored);
    }
    // Each rename gives the first record a name other than the one it has.
    for (size_t i = 1; i <= names.size(); ++i)
    {
        // i runs from 1 to n and takes names[i % n]; with three names, record 0 (holding names[0])
        // is renamed to names[1], then names[2], then names[0].
        const auto& name = names[i % names.size()];
        page->getList().selectRow(0);
        click(page->getButton(LibClass::renameCode));
        ASSERT_TRUE(overlayShows(LibClass::renameQuestion));
        page->getOverlay()->getField().setText(name.typed);
        answer(TextInputCont::affirmative);
        EXPECT_EQ(nameBytes(page->getLibrary().getRecord(0)), name.stored);
    }
}

// All three fill records are category 2, so choosing category 4 empties the list and shows that
// category's name as the caption.
TEST_F(LibClassTest, TheCategoryFilterSelectsANewProgramOnlyOfItsCategory)
{
    fill(3, 2);
    click(page->getCategories().getButton(4));
    EXPECT_EQ(page->getCaption().getText(), ParDes::categoryName(4));
    EXPECT_EQ(page->getList().getNumRows(), 0);

    setEditProgram(libraryRecord(4, "Four", 4));
    click(page->getButton(LibClass::addCurrentCode));
    answer(TextInputCont::affirmative);
    // A category-4 program matches the filter, so it is shown and selected.
    EXPECT_EQ(page->getList().getNumRows(), 1);
    EXPECT_EQ(page->getLibrary().getSelectedRow(), 0);

    // The category-5 program joins the library (3 + 2 = 5) but not the category-4 view, so no row
    // is selected rather than a hidden one.
    setEditProgram(libraryRecord(5, "Five", 5));
    click(page->getButton(LibClass::addCurrentCode));
    answer(TextInputCont::affirmative);
    EXPECT_EQ(page->getLibrary().size(), 5);
    EXPECT_EQ(page->getList().getNumRows(), 1);
    EXPECT_EQ(page->getLibrary().getSelectedRow(), ProgramLibrary::noSelection);
    // Category labels count the whole library and not the filtered rows: 3 in category 2 and 5 in
    // all.
    EXPECT_EQ(page->getCategories().getLabel(2).getText(), "3");
    EXPECT_EQ(page->getCategories().getLabel(CatContainer::listAllIndex).getText(), "Size: 5");

    // List all drops the caption and shows all five records.
    click(page->getCategories().getButton(CatContainer::listAllIndex));
    EXPECT_EQ(page->getCaption().getText(), "");
    EXPECT_EQ(page->getList().getNumRows(), 5);
}

TEST_F(LibClassTest, SelectingARowMakesItsRecordTheCurrentProgram)
{
    // The click below lands 10 pixels into the second row, which is library record 1.
    fill(3);
    const auto expected = page->getLibrary().getRecord(1);
    processor->setCurrentProgram(12);
    // Events are drained first so that the check below sees only what the click sent.
    link().takeEvents();
    window->click(page->getList(), 100, ScrollingRowList::rowHeight + 10);
    EXPECT_EQ(page->getLibrary().getSelectedRecord(), 1);
    EXPECT_EQ(link().getEditProgram(), expected);
    // As when the host restores its current-program chunk: the current host program takes the record too.
    EXPECT_EQ(processor->getCurrentProgram(), 12);
    EXPECT_EQ(link().getProgramBankSlot(12), expected);
    EXPECT_TRUE(link().takeEvents().contains(LinkEvent::programLoaded()));
    EXPECT_TRUE(page->getButton(LibClass::renameCode).isEnabled());
    EXPECT_TRUE(page->getButton(LibClass::deleteCode).isEnabled());

    // A refresh clears the selection and applies nothing.
    setEditProgram(libraryRecord(77, "Edited", 0));
    // The edited program set just before the refresh keeps its name, which shows the refresh did
    // not load record 1 again; rename turns off because nothing is selected.
    page->getList().refreshList(ProgramLibrary::Filter::all);
    EXPECT_EQ(link().getEditProgramName().trimEnd(), "Edited");
    EXPECT_FALSE(page->getButton(LibClass::renameCode).isEnabled());
}

TEST_F(LibClassTest, ButtonsFollowTheRowsAndTheSelection)
{
    // With an empty library Save and Clear are off and Rename needs a selection, while Load and
    // Add current work from nothing.
    EXPECT_FALSE(page->getButton(LibClass::saveCode).isEnabled());
    EXPECT_FALSE(page->getButton(LibClass::clearCode).isEnabled());
    EXPECT_FALSE(page->getButton(LibClass::renameCode).isEnabled());
    EXPECT_TRUE(page->getButton(LibClass::loadCode).isEnabled());
    EXPECT_TRUE(page->getButton(LibClass::addCurrentCode).isEnabled());
    fill(2);
    EXPECT_TRUE(page->getButton(LibClass::saveCode).isEnabled());
    EXPECT_TRUE(page->getButton(LibClass::clearCode).isEnabled());
    EXPECT_EQ(page->getButton(LibClass::loadCode).getTooltip(), "Load Library or Bank Files");
}

TEST_F(LibClassTest, ABankWithDuplicatesImportsEachOnceAndAnAppendMayDuplicate)
{
    // User bank 1 holds the init program in many slots: distinct records only.
    juce::MemoryBlock bank;
    // Seeds slot % 10 give ten distinct records, each repeated in many of the 99 slots.
    for (int slot = 0; slot < 99; ++slot)
    {
        const auto r = libraryRecord(slot % 10, "Slot " + juce::String(slot % 10), 0);
        bank.append(r.getData(), r.getSize());
    }
    // Each slot gets its own 1024-byte record cut from the bank block; e.g. slot 23 starts at byte
    // 23552 and has seed 3.
    for (int slot = 0; slot < 99; ++slot)
        link().storeProgram(true, 0, slot,
                            juce::MemoryBlock(static_cast<const char*>(bank.getData()) + slot * 1024, 1024));

    // Chosen in the LOAD button's menu.
    libraryMenuChooser() = chooseItem(link().getBankName(0));
    // The scripted menu chooser returns the bank's item, so this click runs the same load that
    // choosing it from the menu would.
    click(page->getButton(LibClass::loadCode));
    EXPECT_EQ(page->getLibrary().size(), 10) << "an empty library takes the import without a question";

    // The same bank loaded into a non-empty library asks whether to append; appending adds its ten
    // records again, so the library holds 10 + 10 = 20 with duplicates.
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), link().getBankName(0)));
    ASSERT_TRUE(overlayShows(LibClass::appendQuestion));
    answer(TextInputCont::affirmative);
    EXPECT_EQ(page->getLibrary().size(), 20);
}

TEST_F(LibClassTest, ReplacingAfterACancelledSaveDialogChangesNothing)
{
    fill(2);
    setEditProgram(libraryRecord(3, "x", 0));
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Import from FX Preset Bank"));
    ASSERT_TRUE(overlayShows(LibClass::appendQuestion));
    // Declining to append means replacing, which first asks whether to save the current library.
    answer(TextInputCont::negative);
    ASSERT_TRUE(overlayShows(LibClass::saveBeforeReplaceQuestion));
    // With no answer the scripted save dialog counts as cancelled: the save is opened once and the
    // library keeps its two records.
    dialogs->answer.reset();
    answer(TextInputCont::affirmative);
    EXPECT_EQ(dialogs->saves, 1);
    EXPECT_EQ(page->getLibrary().size(), 2);

    // Saved for real, the library is replaced by the preset bank's distinct records.
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Import from FX Preset Bank"));
    answer(TextInputCont::negative);
    // This time the save dialog returns a file, so the library is written there and becomes the
    // page's current file before it is replaced.
    dialogs->answer = tempFile("before.p12l");
    answer(TextInputCont::affirmative);
    EXPECT_TRUE(tempFile("before.p12l").existsAsFile());
    EXPECT_EQ(page->getCurrentFile(), tempFile("before.p12l"));
    EXPECT_EQ(page->getLibrary().getImportCount(), 0);
    // Record 0 is no longer fill's first record (seed 1000, Prog 0, category 0), and the import
    // count is back to zero.
    EXPECT_NE(page->getLibrary().getRecord(0), libraryRecord(1000, "Prog 0", 0));
}

TEST_F(LibClassTest, ClearAllWithNoThenClosingLeavesTheDefaultFileAlone)
{
    // The default file is saved with three records so its size can be compared after the page is
    // gone.
    fill(3);
    const auto defaultFile = vantle::settings::getLibraryFile();
    ASSERT_TRUE(page->saveLibrary(defaultFile));
    const auto before = defaultFile.getSize();

    click(page->getButton(LibClass::clearCode));
    ASSERT_TRUE(overlayShows(LibClass::clearQuestion));
    // Answering no to the clear question still leaves the library empty; the check is that
    // destroying the page then leaves the saved default file at its size.
    answer(TextInputCont::negative);
    EXPECT_TRUE(page->getLibrary().isEmpty());
    page.reset();
    EXPECT_EQ(defaultFile.getSize(), before);
}

TEST_F(LibClassTest, ADefaultFileThatCouldNotBeReadIsKeptBesideTheNewLibrary)
{
    const auto defaultFile = vantle::settings::getLibraryFile();
    const juce::String unreadable = "not a library of ours";
    // The default file holds text the library cannot read, so loading it leaves the library empty.
    ASSERT_TRUE(defaultFile.replaceWithText(unreadable));
    page->loadDefaultLibrary();
    EXPECT_TRUE(page->getLibrary().isEmpty());

    fill(2);
    // Destroying the page writes the new two-record library to the default path and keeps the
    // unreadable content beside it; for a default file name.ext the copy is name-unread.ext.
    page.reset();
    ProgramLibrary back;
    ASSERT_TRUE(back.load(defaultFile));
    EXPECT_EQ(back.size(), 2);
    const auto kept = defaultFile.getSiblingFile(defaultFile.getFileNameWithoutExtension() + "-unread" +
                                                 defaultFile.getFileExtension());
    EXPECT_EQ(kept.loadFileAsString(), unreadable);
    // Deleted here because TearDown removes only the default file.
    kept.deleteFile();
}

TEST_F(LibClassTest, DeleteAndRenameKeepTheFilter)
{
    fill(4, 3);
    click(page->getCategories().getButton(3));
    // Every record is category 3, so the filtered rows follow library order and row 1 is library
    // record 1.
    page->getList().selectRow(1);
    click(page->getButton(LibClass::renameCode));
    ASSERT_TRUE(overlayShows(LibClass::renameQuestion));
    EXPECT_EQ(overlay().getQuestion().message, "Rename Prog 1:");
    overlay().getField().setText("Renamed");
    answer(TextInputCont::affirmative);
    EXPECT_EQ(page->getLibrary().getName(1).trimEnd(), "Renamed");
    EXPECT_EQ(page->getLibrary().getFilterMode(), ProgramLibrary::Filter::category);
    EXPECT_EQ(page->getList().getNumRows(), 4);

    page->getList().selectRow(0);
    click(page->getButton(LibClass::deleteCode));
    ASSERT_TRUE(overlayShows(LibClass::deleteQuestion));
    // Cancelling the delete question leaves all four records.
    answer(TextInputCont::cancel);
    EXPECT_EQ(page->getLibrary().size(), 4);
    page->getList().selectRow(0);
    click(page->getButton(LibClass::deleteCode));
    answer(TextInputCont::affirmative);
    EXPECT_EQ(page->getLibrary().size(), 3);
    EXPECT_EQ(page->getList().getNumRows(), 3);
}

// The program the user picks in the list is the one each operation works on, whether the list shows
// every program, one category, the programs a search found, or both.
TEST_F(LibClassTest, EachOperationWorksOnThePickedProgramWhateverTheListShows)
{
    // Index: name, category. "Keep Bravo" sits at a different row in every view.
    const std::vector<std::pair<juce::String, int>> programs{{"Other 0", 1},    {"Other 1", 3},
                                                             {"Keep Alpha", 1}, {"Keep Bravo", 3},
                                                             {"Other 2", 3},    {"Keep Charlie", 3}};
    // One way of showing the list: a category button or list all, plus a search string, with the
    // names expected in library order.
    struct View
    {
        const char* name;
        int category; // -1: all
        const char* search;
        std::vector<juce::String> rows;
    };
    // The searches mix upper and lower case, so matching these rows shows the search ignores case.
    const View views[] = {
        {"all", -1, "", {"Other 0", "Other 1", "Keep Alpha", "Keep Bravo", "Other 2", "Keep Charlie"}},
        {"category", 3, "", {"Other 1", "Keep Bravo", "Other 2", "Keep Charlie"}},
        {"search", -1, "kEEp", {"Keep Alpha", "Keep Bravo", "Keep Charlie"}},
        {"category and search", 3, "KEEP", {"Keep Bravo", "Keep Charlie"}},
    };
    enum Operation
    {
        select,
        rename,
        remove
    };
    // Names of the rows as shown, trimmed at the end to compare with the plain names.
    const auto shownNames = [this]
    {
        std::vector<juce::String> names;
        for (int row = 0; row < page->getList().getNumRows(); ++row)
            names.push_back(page->getList().getRowText(row).name.trimEnd());
        return names;
    };
    for (const auto& view : views)
        for (const auto operation : {select, rename, remove})
        {
            SCOPED_TRACE(juce::String(view.name) + ", operation " + juce::String(operation));
            // The library is rebuilt from nothing for each view and operation, so an earlier
            // rename or delete cannot carry over.
            page->getLibrary().clear();
            for (size_t i = 0; i < programs.size(); ++i)
                page->getLibrary().addRecord(libraryRecord(static_cast<int>(i) + 10, {}, programs[i].second),
                                             programs[i].first);
            click(page->getCategories().getButton(view.category < 0 ? CatContainer::listAllIndex
                                                                    : view.category));
            page->findName(view.search);
            ASSERT_EQ(shownNames(), view.rows);

            // Keep Bravo's row in this view: 3, 1, 1 and 0 for the four views, and the click lands
            // 10 pixels into it.
            const int row = static_cast<int>(std::find(view.rows.begin(), view.rows.end(), "Keep Bravo") -
                                             view.rows.begin());
            window->click(page->getList(), 100, row * ScrollingRowList::rowHeight + 10);
            // The selected record is a library index, not a row, and every later step uses it.
            const int picked = page->getLibrary().getSelectedRecord();
            ASSERT_EQ(page->getLibrary().getName(picked).trimEnd(), "Keep Bravo");
            const auto record = page->getLibrary().getRecord(picked);
            EXPECT_EQ(link().getEditProgram(), record) << "selecting applies the program";

            auto expected = view.rows;
            if (operation == rename)
            {
                click(page->getButton(LibClass::renameCode));
                ASSERT_TRUE(overlayShows(LibClass::renameQuestion));
                EXPECT_EQ(overlay().getQuestion().message, "Rename Keep Bravo:");
                overlay().getField().setText("Keep Renamed");
                answer(TextInputCont::affirmative);
                expected[static_cast<size_t>(row)] = "Keep Renamed";
            }
            else if (operation == remove)
            {
                click(page->getButton(LibClass::deleteCode));
                ASSERT_TRUE(overlayShows(LibClass::deleteQuestion));
                EXPECT_EQ(overlay().getQuestion().message, "Delete Keep Bravo ?");
                answer(TextInputCont::affirmative);
                expected.erase(expected.begin() + row);
            }
            EXPECT_EQ(shownNames(), expected);
            // The other programs are untouched, and a new search finds the result.
            EXPECT_EQ(page->getLibrary().size(), operation == remove ? 5 : 6);
            // Only a rename makes renamed match; Keep Charlie is category 3 and matches charlie in
            // every view.
            page->findName("renamed");
            EXPECT_EQ(page->getList().getNumRows(), operation == rename ? 1 : 0);
            page->findName("charlie");
            EXPECT_EQ(page->getList().getNumRows(), 1);
        }
}

TEST_F(LibClassTest, TheSearchFieldFiltersByNameAndKeepsTheCounts)
{
    // Thirty category-1 records named Prog 0 to Prog 29.
    fill(30, 1);
    EXPECT_EQ(page->getSearchField().getTextToShowWhenEmpty(), "Find name...");
    // Bounds inside the 1000 by 528 page, relative to its top left.
    EXPECT_EQ(page->getSearchField().getBounds(), juce::Rectangle<int>(400, 60, 280, 24));
    ASSERT_TRUE(window->focus(page->getSearchField()));
    page->getSearchField().insertTextAtCaret("prog 2");
    // Prog 2 and Prog 20..29; the field reports its change asynchronously.
    EXPECT_TRUE(pumpUntil([this] { return page->getList().getNumRows() == 11; }, 2000));
    // The counts stay at the library's 30 while only 11 rows are shown.
    EXPECT_EQ(page->getCategories().getLabel(1).getText(), "30");
    EXPECT_EQ(page->getCategories().getLabel(CatContainer::listAllIndex).getText(), "Size: 30");

    click(page->getCategories().getButton(2));
    // Category 2 holds none of the records; going back to list all, the search still applies and
    // gives 11 rows again.
    EXPECT_EQ(page->getList().getNumRows(), 0) << "the search stays within the category";
    click(page->getCategories().getButton(CatContainer::listAllIndex));
    EXPECT_EQ(page->getList().getNumRows(), 11);

    // An empty findName also empties the field and shows all 30 rows.
    page->findName({});
    EXPECT_EQ(page->getSearchField().getText(), "");
    EXPECT_EQ(page->getList().getNumRows(), 30);
}

TEST_F(LibClassTest, LibraryFilesLoadWholeRecordsAndForeignFilesNothing)
{
    const auto good = tempFile("good.p12l");
    fill(2);
    ASSERT_TRUE(page->saveLibrary(good));
    // Emptied so that the loads below go into an empty library, which takes an import without the
    // append question.
    page->getLibrary().clear();

    const auto foreign = tempFile("foreign.p12l");
    foreign.replaceWithText(juce::String::repeatedString("not a library ", 200));
    dialogs->answer = foreign;
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Library File"));
    // Text saved under the library extension loads nothing.
    EXPECT_TRUE(page->getLibrary().isEmpty());

    dialogs->answer = good;
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Library File"));
    EXPECT_EQ(page->getLibrary().size(), 2);

    // A cancelled dialog does nothing.
    dialogs->answer.reset();
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Library File"));
    // The library now holds two records, so a load that reached the import would ask to append; no
    // question means the cancelled dialog stopped it first.
    EXPECT_FALSE(overlayShows(LibClass::appendQuestion));
}

TEST_F(LibClassTest, TheLoadMenuListsFilesBanksAndThePresetBank)
{
    const auto menu = page->buildLoadMenu();
    juce::Array<int> ids;
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (!it.getItem().isSeparator)
        {
            ids.add(it.getItem().itemID);
            texts.add(it.getItem().text);
        }
    // Item ids in menu order, separators skipped: 200 and 300 for the two file loads, 100 to 107
    // for the eight banks with user banks before factory banks, 777 for the preset bank.
    EXPECT_EQ(ids, juce::Array<int>({200, 300, 100, 101, 102, 103, 104, 105, 106, 107, 777}));
    EXPECT_EQ(texts[0], "From Library File");
    EXPECT_EQ(texts[2], "User Bank 1");
    EXPECT_EQ(texts[6], "Factory Bank 1");
    EXPECT_EQ(texts[10], "Import from FX Preset Bank");
}

TEST_F(LibClassTest, TheListPaintsOnlyItsVisibleRowsAndTheWheelMovesOneRow)
{
    // 400 rows, far more than the list shows at once.
    fill(400);
    auto& list = page->getList();
    // The snapshot forces a paint, after which the painted row count can be read.
    const auto image = list.createComponentSnapshot(list.getLocalBounds());
    EXPECT_EQ(list.getLastPaintedRowCount(), ScrollingRowList::shownRows);
    EXPECT_TRUE(list.hasScrollBar());
    // A negative wheel step moves the top row down by one; two positive steps bring it back and
    // stop at 0.
    window->wheel(list, 50, 50, -1.0f);
    EXPECT_EQ(list.getTopRow(), 1);
    window->wheel(list, 50, 50, 1.0f);
    window->wheel(list, 50, 50, 1.0f);
    EXPECT_EQ(list.getTopRow(), 0);
}

TEST_F(LibClassTest, BankFilesImportTheirWholeDumpsOnlyEachDistinctOnce)
{
    Bank_Program bank("Test");
    // Seeds slot % 33 give 33 distinct programs, each written in three slots.
    for (int slot = 0; slot < 99; ++slot)
        bank.writeSlot(slot, libraryRecord(slot % 33, "Bank " + juce::String(slot % 33), 2));
    const auto full = tempFile("full.p12b");
    ASSERT_TRUE(FileMan::writeProgramBankFile(full, bank, 0));

    juce::MemoryBlock bytes;
    ASSERT_TRUE(full.loadFileAsData(bytes));
    const auto truncated = tempFile("truncated.p12b");
    ASSERT_TRUE(truncated.replaceWithData(bytes.getData(), 10 * 1178 + 600)); // cut inside dump 11

    dialogs->answer = truncated;
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Program Bank File"));
    // Only the ten dumps before the cut are imported; the partial eleventh is dropped.
    EXPECT_EQ(page->getLibrary().size(), 10);

    page->getLibrary().clear();
    dialogs->answer = full;
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Program Bank File"));
    EXPECT_EQ(page->getLibrary().size(), 33);
    // Distinct records are taken in first-seen order, so library record 5 is slot 5's Bank 5.
    EXPECT_EQ(page->getLibrary().getName(5).trimEnd(), "Bank 5");

    // The library file dialog takes bank files too.
    page->getLibrary().clear();
    // The scripted dialog still answers with full.p12b from above, and the library file load reads
    // it as a bank.
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "From Library File"));
    EXPECT_EQ(page->getLibrary().size(), 33);
}
