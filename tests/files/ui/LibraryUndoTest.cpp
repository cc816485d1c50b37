/*
 * Tests that the library page (LibClass) and the preset bank page (Plugin_Bank) record each change
 * as a named step in the processor's undo control, which undo and redo then reverse and replay.
 * The steps covered are deleting, clearing, adding and loading a row on the library page, and
 * storing into a slot and choosing a preset on the bank page. The fixture builds a fresh library
 * page in SetUp, fills it through an import and drives it with clicks on buttons, list rows and
 * overlay answers. Each test snapshots the records or programs first and compares them after undo.
 */
#include "files/ui/LibraryHarness.h"

#include "files/ui/LibClass.h"
#include "plugin/ui/Plugin_Bank.h"
#include "plugin/ui/TextSetCurCont.h"

using namespace vantle::test;

namespace
{
// The library page's changes as steps of the instance's undo history.
class LibraryUndoTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        openPage();
    }
    void TearDown() override
    {
        // Released before the base teardown, while the link and undo control the page was given
        // are still there.
        page.reset();
        LibraryTest::TearDown();
    }

    void openPage()
    {
        // The page records its steps into the undo control it is given here; openPage builds a new
        // page each time, so one test can call it again after a reset.
        page = std::make_unique<LibClass>(link(), undo());
        page->setSize(1000, 528);
        showInWindow(*page);
    }

    UndoControl& undo() { return processor->getUndoControl(); }

    void fill(int count)
    {
        // Records get ids 2000 + i, names "Prog i" and a third argument cycling 0, 1, 2. For
        // example, fill(4) gives ids 2000 to 2003, and all are imported as one block at position
        // 0.
        juce::MemoryBlock all;
        for (int i = 0; i < count; ++i)
        {
            const auto r = libraryRecord(2000 + i, "Prog " + juce::String(i), i % 3);
            all.append(r.getData(), r.getSize());
        }
        page->getLibrary().importRecords(all, 0);
        page->getLibrary().takeImport(false);
        // The list is told of the change so its rows match the library before any row is clicked.
        page->getList().libraryChanged();
    }

    // Clicks 10 pixels into the row's top edge; row 2 is clicked at y = 2 * rowHeight + 10.
    void selectRow(int row) { window->click(page->getList(), 100, ScrollingRowList::rowHeight * row + 10); }

    void answerYes()
    {
        // A failed ASSERT here returns only from this helper; the calling test carries on.
        ASSERT_NE(page->getOverlay(), nullptr);
        click(page->getOverlay()->getButton(TextInputCont::affirmative));
    }

    std::unique_ptr<LibClass> page;
};
} // namespace

TEST_F(LibraryUndoTest, UndoOfADeleteBringsTheEntryBackAtItsPlaceAndRedoTakesItAgain)
{
    fill(4);
    const auto records = page->getLibrary().getRecords();
    selectRow(2);
    ASSERT_EQ(page->getLibrary().getSelectedRecord(), 2);
    click(page->getButton(LibClass::deleteCode));
    answerYes();
    ASSERT_EQ(page->getLibrary().size(), 3);
    const auto afterDelete = page->getLibrary().getRecords();

    // undoName reports the next step without running it, while undo() runs it and returns its
    // name.
    EXPECT_EQ(undo().undoName(), "Delete from Library");
    EXPECT_EQ(undo().undo(), "Delete from Library");
    EXPECT_EQ(page->getLibrary().getRecords(), records);
    // Undo also refreshes the list, not only the library's records.
    EXPECT_EQ(page->getList().getNumRows(), 4);

    EXPECT_EQ(undo().redo(), "Delete from Library");
    EXPECT_EQ(page->getLibrary().getRecords(), afterDelete);
}

TEST_F(LibraryUndoTest, WithThePageClosedTheUndoGoesToTheLibraryFile)
{
    fill(3);
    const auto records = page->getLibrary().getRecords();
    selectRow(0);
    click(page->getButton(LibClass::deleteCode));
    answerYes();
    ASSERT_EQ(page->getLibrary().size(), 2);
    page.reset(); // writes the default library

    // The undo runs with no page open, so its effect can only be seen in what the reopened page
    // loads from the default library.
    EXPECT_EQ(undo().undo(), "Delete from Library");
    openPage();
    page->loadDefaultLibrary();
    EXPECT_EQ(page->getLibrary().getRecords(), records);
}

TEST_F(LibraryUndoTest, ClearAddAndLoadingARowAreStepsWithTheirNames)
{
    fill(3);
    const auto records = page->getLibrary().getRecords();

    // Loading a row: the edit program and the current host program's slot come back.
    const auto editBefore = link().getEditProgram();
    selectRow(1);
    // Selecting a row loads that record into the edit program, which is what the "Load Program"
    // step reverses.
    ASSERT_NE(link().getEditProgram(), editBefore);
    EXPECT_EQ(undo().undo(), "Load Program");
    EXPECT_EQ(link().getEditProgram(), editBefore);

    click(page->getButton(LibClass::clearCode));
    ASSERT_NE(page->getOverlay(), nullptr);
    click(page->getOverlay()->getButton(TextInputCont::negative)); // clear without saving
    ASSERT_EQ(page->getLibrary().size(), 0);
    EXPECT_EQ(undo().undo(), "Clear Library");
    EXPECT_EQ(page->getLibrary().getRecords(), records);

    // A distinct record (id 99, "Fresh") becomes the edit program so adding it grows the library
    // from 3 to 4.
    link().setEditProgram(libraryRecord(99, "Fresh", 4));
    click(page->getButton(LibClass::addCurrentCode));
    answerYes();
    ASSERT_EQ(page->getLibrary().size(), 4);
    EXPECT_EQ(undo().undoName(), "Add to Library");
    undo().undo();
    EXPECT_EQ(page->getLibrary().getRecords(), records);
}

TEST_F(LibraryUndoTest, StoringIntoAPresetSlotAndChoosingAPresetAreSteps)
{
    // Only the preset page is shown in this test.
    page.reset();
    Plugin_Bank presets(*processor, link(), undo());
    presets.setSize(1000, 528);
    showInWindow(presets);
    processor->setCurrentProgram(2);
    auto edited = link().getEditProgram();
    // Flipping bits of byte 20 makes the edit program differ from slot 2, so the store changes the
    // slot and undo has something to restore.
    static_cast<juce::uint8*>(edited.getData())[20] ^= 0x22;
    link().setEditProgram(edited);
    const auto slotBefore = link().getProgramBankSlot(2);

    click(presets.getButton(Plugin_Bank::setCurrentCode));
    ASSERT_NE(presets.getStorePanel(), nullptr);
    presets.getStorePanel()->getNameEditor().setText("Kept Here");
    click(presets.getStorePanel()->getOkButton());
    ASSERT_EQ(link().getProgramBankSlotName(2).trimEnd(), "Kept Here");
    EXPECT_EQ(undo().undo(), "Store Preset");
    EXPECT_EQ(link().getProgramBankSlot(2), slotBefore);
    EXPECT_EQ(link().getEditProgram(), edited);

    // Clicking row 5 chooses preset 5, and its undo brings back the unsaved edited program rather
    // than slot 5's.
    window->click(presets.getPresetList(), 100, 5 * ScrollingRowList::rowHeight + 10);
    ASSERT_EQ(processor->getCurrentProgram(), 5);
    EXPECT_EQ(undo().undo(), "Load Program");
    EXPECT_EQ(link().getEditProgram(), edited);
}
