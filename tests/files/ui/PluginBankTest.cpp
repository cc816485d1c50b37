/*
 * Tests the preset bank page (Plugin_Bank) on its own. The tests cover saving and loading bank
 * (.fxb) and single preset (.fxp) files, loading a whole user bank, storing the edit program into
 * a slot through the store panel, renaming slots and selecting rows. File dialogs are answered by
 * scripted dialogs the fixture attaches to the page, and each test sets the file to hand back
 * before a load or save. Menu choices are made by item id, found by text with menuIdOf or picked
 * through libraryMenuChooser when a button opens the menu. Checks compare the link's slot data,
 * edit program and current program before and after each action.
 */
#include "files/ui/LibraryHarness.h"

#include "files/PluginState.h"
#include "plugin/ui/Plugin_Bank.h"
#include "support/TypedNames.h"

using namespace vantle::test;

namespace
{
class PluginBankTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Built from the processor and link only, without an undo control.
        page = std::make_unique<Plugin_Bank>(*processor, link());
        page->setSize(1000, 528);
        // Attached before the page is shown; the test sets answer before each file action, and
        // opens counts the dialogs shown.
        dialogs = &scriptDialogs(*page);
        showInWindow(*page);
    }
    void TearDown() override
    {
        page.reset();
        LibraryTest::TearDown();
    }

    // The whole bank of preset slots as one block, so a single comparison covers every slot.
    juce::MemoryBlock slots() { return link().getProgramBankData(); }

    std::unique_ptr<Plugin_Bank> page;
    ScriptedDialogs* dialogs = nullptr;
};

// Walks only the menu's top level in order, skipping separators; items inside submenus are not
// listed.
std::vector<int> menuIds(const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (!it.getItem().isSeparator)
            ids.push_back(it.getItem().itemID);
    return ids;
}
} // namespace

TEST_F(PluginBankTest, SavingAndLoadingThePresetBankLeavesSlotsAndEditProgramUnchanged)
{
    const auto file = tempFile("bank.fxb");
    dialogs->answer = file;
    page->handleSaveChoice(menuIdOf(page->buildSaveMenu(), "Save Preset Bank as"));
    // A bank file has this fixed size, the same size the bad-file test gives its foreign block.
    ASSERT_EQ(file.getSize(), 102430);

    const auto slotsBefore = slots();
    const auto editBefore = link().getEditProgram();
    dialogs->answer = file;
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Load Preset Bank File"));
    // Loading back the file just saved leaves every slot and the edit program as they were.
    EXPECT_EQ(slots(), slotsBefore);
    EXPECT_EQ(link().getEditProgram(), editBefore);
}

// A bank file written by another session: other presets, another edit program, another index.
TEST_F(PluginBankTest, LoadingAPresetBankFileReplacesThePresetsOnlyWhileAHostRestoreTakesEverything)
{
    juce::MemoryBlock chunk, otherSlots, otherEdit;
    {
        // A second processor, destroyed at the end of this block, writes the bytes for the file;
        // its 99 slots get ids 700 to 798, and it uses current program 40 with its own edit.
        VantleAudioProcessor other;
        for (int slot = 0; slot < 99; ++slot)
            other.getLink().writeProgramBankSlots(
                slot, libraryRecord(700 + slot, "Other " + juce::String(slot), 2));
        other.setCurrentProgram(40);
        auto edit = other.getLink().getEditProgram();
        static_cast<juce::uint8*>(edit.getData())[12] ^= 0x33;
        other.getLink().setEditProgram(edit);
        // The whole state chunk becomes the bank file, so the file carries presets, an edit
        // program and a current index.
        other.getStateInformation(chunk);
        otherSlots = other.getLink().getProgramBankData();
        otherEdit = other.getLink().getEditProgram();
    }
    const auto file = tempFile("other.fxb");
    ASSERT_TRUE(file.replaceWithData(chunk.getData(), chunk.getSize()));

    processor->setCurrentProgram(6);
    page->selectCurrentPreset();
    auto edited = link().getEditProgram();
    static_cast<juce::uint8*>(edited.getData())[30] ^= 0x44; // an unsaved panel edit
    link().setEditProgram(edited);
    // Drains earlier events so the check after the load sees only events the load raised.
    link().takeEvents();

    dialogs->answer = file;
    page->handleLoadChoice(Plugin_Bank::loadPresetBankFile);
    ASSERT_EQ(dialogs->opens, 1);
    EXPECT_EQ(slots(), otherSlots);
    // A bank file load replaces the slots only: the edit program, current program 6 and selected
    // row 6 stay, and no program-loaded event is raised.
    EXPECT_EQ(link().getEditProgram(), edited) << "the panel keeps what the synthesizer plays";
    EXPECT_EQ(processor->getCurrentProgram(), 6);
    EXPECT_EQ(page->getPresetList().getSelectedRow(), 6);
    EXPECT_FALSE(link().takeEvents().contains(LinkEvent::programLoaded()));

    // The same bytes from a host restoring its project bring the edit program and the index too.
    processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    EXPECT_EQ(slots(), otherSlots);
    EXPECT_EQ(link().getEditProgram(), otherEdit);
    EXPECT_EQ(processor->getCurrentProgram(), 40);
    EXPECT_TRUE(link().takeEvents().contains(LinkEvent::programLoaded()));
}

TEST_F(PluginBankTest, SavingAPresetFromSlotFourCommitsTheEdits)
{
    processor->setCurrentProgram(4);
    auto edited = link().getEditProgram();
    // Byte 10 is flipped so the edited program differs from slot 4 until the save commits it.
    static_cast<juce::uint8*>(edited.getData())[10] ^= 0x11;
    link().setEditProgram(edited);

    const auto file = tempFile("one.fxp");
    dialogs->answer = file;
    // The item text carries the slot's trimmed name, as "Save <name> Preset as".
    page->handleSaveChoice(
        menuIdOf(page->buildSaveMenu(), "Save " + link().getProgramBankSlotName(4).trimEnd() + " Preset as"));
    EXPECT_EQ(link().getProgramBankSlot(4), edited);
    juce::MemoryBlock saved;
    ASSERT_TRUE(file.loadFileAsData(saved));
    // A 1057-byte file holds the 1024-byte record after 33 leading bytes: 33 + 1024 = 1057.
    ASSERT_EQ(saved.getSize(), 1057u);
    EXPECT_EQ(juce::MemoryBlock(static_cast<const char*>(saved.getData()) + 33, 1024), edited);
}

TEST_F(PluginBankTest, LoadFromUserBankTwoReplacesEverySlot)
{
    juce::MemoryBlock bank;
    // Stores 99 records (ids 500 to 598) with storeProgram(true, 1, slot, r), and builds their
    // concatenation as the expected slot data.
    for (int slot = 0; slot < 99; ++slot)
    {
        const auto r = libraryRecord(500 + slot, "U2 " + juce::String(slot), 1);
        link().storeProgram(true, 1, slot, r);
        bank.append(r.getData(), r.getSize());
    }
    EXPECT_EQ(menuIds(page->buildLoadMenu()),
              (std::vector<int>{11, 10, 14, 100, 101, 102, 103, 104, 105, 106, 107}));
    // Set before the click so the menu the load button opens picks the item named after bank 1.
    libraryMenuChooser() = chooseItem("Load From " + link().getBankName(1));
    click(page->getButton(Plugin_Bank::loadCode));
    EXPECT_EQ(slots(), bank);
}

TEST_F(PluginBankTest, BadPresetFilesAreIgnored)
{
    const auto slotsBefore = slots();
    const auto editBefore = link().getEditProgram();
    // Three bad inputs: zeros of bank size, the first 29 bytes at PluginState::fullMagic, and
    // zeros of preset size. Each is offered to both the bank load and the single preset load.
    juce::MemoryBlock foreign(102430, true);
    juce::MemoryBlock shortFile(PluginState::fullMagic, 29);
    juce::MemoryBlock wrongPreset(1057, true);
    for (const auto* bytes : {&foreign, &shortFile, &wrongPreset})
    {
        const auto file = tempFile("bad.bin");
        ASSERT_TRUE(file.replaceWithData(bytes->getData(), bytes->getSize()));
        dialogs->answer = file;
        page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Load Preset Bank File"));
        page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Load Single Preset File"));
        EXPECT_EQ(slots(), slotsBefore);
        EXPECT_EQ(link().getEditProgram(), editBefore);
    }
    // A file that does not exist also leaves the slots unchanged.
    dialogs->answer = tempFile("missing.fxb");
    page->handleLoadChoice(menuIdOf(page->buildLoadMenu(), "Load Preset Bank File"));
    EXPECT_EQ(slots(), slotsBefore);
}

TEST_F(PluginBankTest, SetCurrentProposesUntitledForDashNamesAndOffersNinetyNineSlots)
{
    auto edit = link().getEditProgram();
    // A dashed name makes the store panel propose "Untitled".
    ProgramLibrary::writeName(edit, "--- empty ---");
    link().setEditProgram(edit);
    click(page->getButton(Plugin_Bank::setCurrentCode));
    auto* store = page->getStorePanel();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->getName(), "Untitled");
    const auto ids = menuIds(store->buildReplaceMenu());
    // One entry per slot, 99 in all, from id 1000 to id 1098.
    ASSERT_EQ(ids.size(), 99u);
    EXPECT_EQ(ids.front(), 1000);
    EXPECT_EQ(ids.back(), 1098);

    // The Replace menu opens on the target box; the eighth slot is chosen in it.
    libraryMenuChooser() = chooseItem(TextSetCurCont::slotText(7, link().getProgramBankSlotName(7)));
    const auto box = store->getTargetBox();
    window->click(*store, box.getCentreX(), box.getCentreY());
    EXPECT_EQ(store->getTargetSlot(), 7);
    // Slot index 7 shows as "8", then four spaces, then the slot's name.
    EXPECT_EQ(store->getTargetText(), "8    " + link().getProgramBankSlotName(7));
    store->getNameEditor().setText("Stored Here");
    click(store->getOkButton());
    EXPECT_FALSE(store->isVisible());
    EXPECT_EQ(link().getProgramBankSlotName(7).trimEnd(), "Stored Here");
    // Storing also makes the target slot current and selects its row.
    EXPECT_EQ(processor->getCurrentProgram(), 7);
    EXPECT_EQ(page->getPresetList().getSelectedRow(), 7);
}

TEST_F(PluginBankTest, SelectingARowAppliesThePresetButOpeningDoesNot)
{
    processor->setCurrentProgram(3);
    auto edited = link().getEditProgram();
    static_cast<juce::uint8*>(edited.getData())[20] ^= 0x22;
    link().setEditProgram(edited);

    // Opening only selects the current row and does not reload the slot over the edits.
    page->selectCurrentPreset();
    EXPECT_EQ(page->getPresetList().getSelectedRow(), 3);
    EXPECT_EQ(link().getEditProgram(), edited) << "unsaved edits survive opening the page";

    // Row 5 is clicked at y = 5 * rowHeight + 10, which loads slot 5 into the edit program.
    window->click(page->getPresetList(), 100, 5 * ScrollingRowList::rowHeight + 10);
    EXPECT_EQ(processor->getCurrentProgram(), 5);
    EXPECT_EQ(link().getEditProgram(), link().getProgramBankSlot(5));
    EXPECT_TRUE(page->getButton(Plugin_Bank::renameCode).isEnabled());
    EXPECT_FALSE(page->getButton(Plugin_Bank::applyCode).isEnabled());
}

TEST_F(PluginBankTest, RenamingTheCurrentSlotRenamesTheEditProgram)
{
    processor->setCurrentProgram(2);
    page->selectCurrentPreset();
    click(page->getButton(Plugin_Bank::renameCode));
    auto* panel = page->getRenamePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getQuestion().message, "Rename " + link().getProgramBankSlotName(2).trimEnd() + ":");
    panel->getField().setText("New Name");
    // The category set on the panel is read back from the slot with categoryOf.
    panel->setCategory(11);
    click(panel->getButton(TextInputCont::affirmative));
    EXPECT_EQ(link().getProgramBankSlotName(2).trimEnd(), "New Name");
    EXPECT_EQ(categoryOf(link().getProgramBankSlot(2)), 11);
    EXPECT_EQ(link().getEditProgramName().trimEnd(), "New Name");

    // An empty name keeps the old one but takes the category.
    click(page->getButton(Plugin_Bank::renameCode));
    // An empty field keeps the name, while the new category is still applied.
    panel->getField().setText({});
    panel->setCategory(12);
    click(panel->getButton(TextInputCont::affirmative));
    EXPECT_EQ(link().getProgramBankSlotName(2).trimEnd(), "New Name");
    EXPECT_EQ(categoryOf(link().getProgramBankSlot(2)), 12);
}

// Renaming a preset, storing the edit program under a typed name, and a host renaming a program all
// keep what a name byte can hold and put a space for the rest.
TEST_F(PluginBankTest, TypedPresetNamesFollowTheRecordsNameRule)
{
    processor->setCurrentProgram(2);
    page->selectCurrentPreset();
    // Each entry pairs typed text with the name bytes expected after storing, and is applied by
    // rename, by store and by a host rename.
    for (const auto& name : typedNames())
    {
        SCOPED_TRACE(name.typed);
        click(page->getButton(Plugin_Bank::renameCode));
        auto* panel = page->getRenamePanel();
        ASSERT_NE(panel, nullptr);
        panel->getField().setText(name.typed);
        click(panel->getButton(TextInputCont::affirmative));
        EXPECT_EQ(nameBytes(link().getProgramBankSlot(2)), name.stored);
        EXPECT_EQ(nameBytes(link().getEditProgram()), name.stored);

        click(page->getButton(Plugin_Bank::setCurrentCode));
        auto* store = page->getStorePanel();
        ASSERT_NE(store, nullptr);
        // Targets slot 8 directly instead of through the Replace menu.
        store->setTargetSlot(8);
        store->getNameEditor().setText(name.typed);
        click(store->getOkButton());
        EXPECT_EQ(nameBytes(link().getProgramBankSlot(8)), name.stored);

        // A host rename goes through the processor, here for slot 11.
        processor->changeProgramName(11, name.typed);
        EXPECT_EQ(nameBytes(link().getProgramBankSlot(11)), name.stored);

        // Storing into slot 8 makes it current, so slot 2 is made current and selected again for
        // the next rename.
        processor->setCurrentProgram(2);
        page->selectCurrentPreset();
    }
}
