/*
 * Builds the preset-bank page: a list of the plug-in presets, plus a column of buttons that open
 * load and save menus, a rename panel or a store panel. Every change to the presets or the edit
 * program is wrapped in an UndoCapture. It captures the named parts before the change and pushes
 * one step after it. Loads and saves go through the processor's host state calls or through the
 * link. Each load ends in presetsChanged, so the list redraws and reselects the host's current
 * program.
 */
#include "plugin/ui/Plugin_Bank.h"

#include "files/FileFormats.h"
#include "files/PluginState.h"
#include "files/ProgramLibrary.h"
#include "files/ui/LibraryMenus.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "midi/ProgramAccess.h"
#include "midi/UndoCapture.h"
#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "model/ProgramRecord.h"

#include <cstring>

namespace
{
constexpr juce::uint32 background = 0xFF373535;
constexpr juce::uint32 topLine = 0xFF0A0A0A;
// The link's banks offered in the load menu, shown as two groups of four.
constexpr int mirroredBanks = 8;
constexpr int programDumpSize = vantle::record::programDumpSize;

struct ButtonRow
{
    const char* text;
    int code;
    const char* tooltip;
};

// Each row becomes one LibBut in this order; resized and buttonClicked find buttons by code, not
// by place in this table, and the DONE row has no tooltip.
constexpr ButtonRow buttonRows[] = {
    {"LOAD", Plugin_Bank::loadCode, "Load preset or preset bank from files."},
    {"SAVE", Plugin_Bank::saveCode, "Save th current preset or preset bank."},
    {"APPLY", Plugin_Bank::applyCode, "Apply the current preset from the preset bank."},
    {"RENAME", Plugin_Bank::renameCode, "Rename the current preset."},
    {"SET CURRENT", Plugin_Bank::setCurrentCode, "Import current preset to the preset bank."},
    {"DONE", Plugin_Bank::doneCode, ""},
};

// True only when bytes is at least length long and begins with magic; a shorter block is rejected
// before memcmp could read past its end.
bool startsWith(const juce::MemoryBlock& bytes, const char* magic, int length)
{
    return bytes.getSize() >= static_cast<size_t>(length) &&
           std::memcmp(bytes.getData(), magic, static_cast<size_t>(length)) == 0;
}
} // namespace

Plugin_Bank::Plugin_Bank(juce::AudioProcessor& processorToUse, ProgramAccess& programs,
                         UndoControl& undoToUse)
    : processor(processorToUse), link(programs), undo(undoToUse),
      fileMan(std::make_unique<OverlayFileDialogRunner>(*this)), presetList(programs)
{
    setOpaque(true);
    presetList.addListener(this);
    addAndMakeVisible(presetList);
    for (const auto& row : buttonRows)
    {
        auto button = std::make_unique<LibBut>(row.text, row.code, row.tooltip);
        button->addIdListener(this);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    // updateButtons runs last, because getButton needs every button in place.
    setSize(defaultWidth, defaultHeight);
    updateButtons();
}

Plugin_Bank::~Plugin_Bank()
{
    presetList.removeListener(this);
    for (auto& button : buttons)
        button->removeIdListener(this);
    if (renamePanel != nullptr)
        renamePanel->removeListener(this);
    if (storePanel != nullptr)
        storePanel->removeListener(this);
}

// Linear search by code. An unknown code asserts in debug builds and falls back to the first
// button, which always exists once the constructor has added the six rows.
LibBut& Plugin_Bank::getButton(int code) const
{
    for (const auto& button : buttons)
        if (button->getButtonId() == code)
            return *button;
    jassertfalse;
    return *buttons.front();
}

void Plugin_Bank::resized()
{
    const int w = getWidth(), h = getHeight();
    // The list keeps its design size; only the button column follows the page, e.g. at width 800
    // the buttons sit at x 680.
    presetList.setBounds(20, 10, ScrollingRowList::designWidth,
                         ScrollingRowList::shownRows * ScrollingRowList::rowHeight);
    const int x = w - 120;
    getButton(loadCode).setLayout(x, 10, 100, 34);
    getButton(saveCode).setLayout(x, 50, 100, 34);
    // Selecting a row already applies it, so APPLY stays out of sight.
    getButton(applyCode).setLayout(-1000, -1000, 100, 34);
    // The lower three buttons hang from the bottom edge: at height 500, SET CURRENT is at y 330,
    // RENAME at 370 and DONE at 460.
    getButton(setCurrentCode).setLayout(x, h - 170, 100, 34);
    getButton(renameCode).setLayout(x, h - 130, 100, 34);
    getButton(doneCode).setLayout(x, h - 40, 100, 34);
    // Open overlays are stretched to cover the whole page again.
    if (renamePanel != nullptr)
        renamePanel->setBounds(getLocalBounds());
    if (storePanel != nullptr)
        storePanel->setBounds(getLocalBounds());
}

void Plugin_Bank::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    g.setColour(juce::Colour(topLine));
    g.fillRect(0, 4, getWidth(), 2);
}

void Plugin_Bank::updateButtons()
{
    // SAVE needs at least one row and RENAME a selected row; APPLY stays disabled because
    // selection already applies.
    getButton(saveCode).setEnabled(presetList.getNumRows() > 0);
    getButton(renameCode).setEnabled(presetList.getSelectedRow() >= 0);
    getButton(applyCode).setEnabled(false);
}

juce::String Plugin_Bank::currentPresetName() const
{
    // A program index of -1, meaning none chosen, names slot 0; trailing spaces are cut.
    return link.getProgramBankSlotName(juce::jmax(0, link.getPluginProgramIndex())).trimEnd();
}

void Plugin_Bank::selectCurrentPreset()
{
    // An out-of-range program or a row already selected leaves the selection alone; the buttons
    // are refreshed either way.
    const int current = processor.getCurrentProgram();
    if (current >= 0 && current < Plugin_File::slotCount && current != presetList.getSelectedRow())
        presetList.selectSlot(current, false);
    updateButtons();
}

// ---- buttons and menus

void Plugin_Bank::buttonClicked(int buttonId)
{
    switch (buttonId)
    {
    case loadCode:
        // The menu answers later through the callback with the chosen item id.
        showLibraryMenu(buildLoadMenu(), getButton(loadCode), [this](int id) { handleLoadChoice(id); });
        break;
    case saveCode:
        showLibraryMenu(buildSaveMenu(), getButton(saveCode), [this](int id) { handleSaveChoice(id); });
        break;
    case renameCode:
        askRename();
        break;
    case setCurrentCode:
        openStorePanel();
        break;
    default:
        break;
    }
}

juce::PopupMenu Plugin_Bank::buildLoadMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(loadPresetFile, "Load Single Preset File");
    menu.addItem(loadPresetBankFile, "Load Preset Bank File");
    menu.addSeparator();
    menu.addItem(loadProgramBankFile, "Load Program Bank From File");
    // Item ids run from loadFromMirroredBank to loadFromMirroredBank + 7, one per bank; separators
    // before banks 0 and 4 split them into two groups of four.
    for (int bank = 0; bank < mirroredBanks; ++bank)
    {
        if (bank == 0 || bank == 4)
            menu.addSeparator();
        menu.addItem(loadFromMirroredBank + bank, "Load From " + link.getBankName(bank));
    }
    return menu;
}

juce::PopupMenu Plugin_Bank::buildSaveMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(savePresetFile, "Save " + currentPresetName() + " Preset as");
    menu.addItem(savePresetBankFile, "Save Preset Bank as");
    return menu;
}

void Plugin_Bank::handleLoadChoice(int id)
{
    // The dialogs belong to fileMan, a member: they never answer once this page is gone.
    if (id == loadPresetFile || id == loadPresetBankFile)
    {
        const bool single = id == loadPresetFile;
        fileMan.chooseFile(FileMan::Mode::open, single ? FileMan::loadFxPreset : FileMan::loadFxPresetBank,
                           {},
                           [this, single](bool chosen)
                           {
                               if (chosen)
                                   loadPresetChunk(single);
                           });
    }
    else if (id == loadProgramBankFile)
        fileMan.loadProgramBankFile(
            [this](bool loaded)
            {
                if (loaded)
                    loadProgramBank();
            });
    else if (id >= loadFromMirroredBank && id < loadFromMirroredBank + mirroredBanks)
    {
        // The preset bank is captured before the chosen bank's data overwrites it from slot 0, so
        // one undo restores the former presets; id loadFromMirroredBank + 3 loads bank 3.
        UndoCapture step(undo, link, UndoAction::loadBank);
        step.presetBank();
        link.writeProgramBankSlots(0, link.getBankData(id - loadFromMirroredBank));
        step.push();
        presetsChanged();
    }
}

void Plugin_Bank::loadPresetChunk(bool single)
{
    const auto bytes = fileMan.readFileBytes(fileMan.chosenFile);
    // Both the edit program and the preset bank are captured, because a single preset replaces the
    // edit program and a bank file replaces the slots.
    UndoCapture step(undo, link, single ? UndoAction::loadProgram : UndoAction::loadBank);
    step.editProgram().presetBank();
    // Only a file that carries its chunk's magic text is handed to the processor.
    if (single && startsWith(bytes, PluginState::programMagic, PluginState::programMagicSize))
        processor.setCurrentProgramStateInformation(bytes.getData(), static_cast<int>(bytes.getSize()));
    else if (!single && startsWith(bytes, PluginState::fullMagic, PluginState::fullMagicSize))
    {
        // A bank file brings its 99 presets only. Its edit program and index stay behind: taking them
        // would show a program the synthesizer is not playing and drop the panel's unsaved edits. A chunk
        // cut after the programs is one the processor reads as programs alone (a host restoring its
        // project still hands over the whole chunk).
        processor.setStateInformation(
            bytes.getData(), juce::jmin(static_cast<int>(bytes.getSize()), PluginState::fullCurrentOffset));
    }
    else
        return;
    // Reached only when a chunk was handed to the processor; a file without the matching magic
    // returned above without pushing the captured step.
    step.push();
    presetsChanged();
}

void Plugin_Bank::loadProgramBank()
{
    Bank_Program bank("Import");
    bank.importProgramDumps(fileMan.fileBytes);
    // Counts the whole dumps in the file, capped at the bank's slot count, and hands only that
    // many records to the link from slot 0; e.g. a file three and a half dumps long writes three
    // records.
    const int dumps =
        juce::jmin(Bank_Program::slotCount, static_cast<int>(fileMan.fileBytes.getSize()) / programDumpSize);
    UndoCapture step(undo, link, UndoAction::loadBank);
    step.presetBank();
    link.writeProgramBankSlots(
        0, juce::MemoryBlock(bank.slots.getData(), static_cast<size_t>(dumps) * Bank_Program::recordSize));
    step.push();
    presetsChanged();
}

void Plugin_Bank::presetsChanged()
{
    // Repaint so the list shows the new names, then follow the host's current program.
    presetList.repaint();
    selectCurrentPreset();
}

bool Plugin_Bank::writeChosenFile(const juce::MemoryBlock& bytes)
{
    return vantle::writeFileSafely(fileMan.chosenFile, bytes);
}

void Plugin_Bank::handleSaveChoice(int id)
{
    // Any id other than the two save items does nothing.
    if (id != savePresetFile && id != savePresetBankFile)
        return;
    const bool single = id == savePresetFile;
    // A single preset suggests the current preset's name as the file name; a bank suggests the
    // fixed bank name.
    fileMan.chooseFile(FileMan::Mode::save, single ? FileMan::saveFxPreset : FileMan::saveFxPresetBank,
                       single ? currentPresetName() : juce::String("Prophet 12 Preset Bank"),
                       [this, single](bool chosen)
                       {
                           if (!chosen)
                               return;
                           juce::MemoryBlock chunk;
                           // Saving a preset commits the edit program into its slot.
                           if (single)
                               processor.getCurrentProgramStateInformation(chunk);
                           else
                               processor.getStateInformation(chunk);
                           writeChosenFile(chunk);
                           // Repaints because saving a single preset rewrites its slot with the
                           // edit program.
                           presetList.repaint();
                       });
}

// ---- rename

void Plugin_Bank::askRename()
{
    const int slot = presetList.getSelectedRow();
    if (slot < 0)
        return;
    // Remembered so that the later answer in textMessageAnswered renames the row that was selected
    // now, even if the selection moves meanwhile.
    renameSlot = slot;
    // The panel is made on first use and reused after that.
    if (renamePanel == nullptr)
    {
        renamePanel = std::make_unique<TextInputCont>();
        renamePanel->addListener(this);
        addChildComponent(*renamePanel);
    }
    const auto record = link.getProgramBankSlot(slot);
    // The category byte is read straight from the slot record; a record too short to hold it
    // counts as category 0, and the value is clamped below into the categories the panel offers.
    const int category =
        record.getSize() > static_cast<size_t>(ProgramLibrary::categoryOffset)
            ? static_cast<const juce::uint8*>(record.getData())[ProgramLibrary::categoryOffset]
            : 0;
    TextInputCont::Question q;
    q.dialogCode = renameQuestion;
    const auto name = link.getProgramBankSlotName(slot).trimEnd();
    q.message = "Rename " + name + ":";
    q.withText = true;
    q.text = name;
    q.category = juce::jlimit(0, ParDes::numCategories - 1, category);
    q.affirmativeText = "OK";
    q.cancelText = "CANCEL";
    renamePanel->setBounds(getLocalBounds());
    renamePanel->ask(q);
}

void Plugin_Bank::textMessageAnswered(int button, int dialogCode)
{
    // Only the OK answer to this page's rename question, with a slot remembered, goes on.
    if (dialogCode != renameQuestion || button != TextInputCont::affirmative || renamePanel == nullptr ||
        renameSlot < 0)
        return;
    const auto text = renamePanel->getText();
    const int category = renamePanel->getCategory();

    // An empty or unchanged name means only the category can change, so the step is named for the
    // category; e.g. a slot named "Pad  " answered with "Pad" counts as the same name.
    const bool sameName =
        text.isEmpty() || text.trimEnd() == link.getProgramBankSlotName(renameSlot).trimEnd();
    UndoCapture step(undo, link, sameName ? UndoAction::category : UndoAction::rename);
    step.editProgram().presetBank();
    auto record = link.getProgramBankSlot(renameSlot);
    // Growing the record to full size with zero bytes keeps the name and category writes inside
    // it.
    record.setSize(static_cast<size_t>(Bank_Program::recordSize), true);
    // An empty text keeps the old name, but the category is written in any case.
    if (text.isNotEmpty())
        ProgramLibrary::writeName(record, text);
    static_cast<juce::uint8*>(record.getData())[ProgramLibrary::categoryOffset] =
        static_cast<juce::uint8>(category);
    link.writeProgramBankSlots(renameSlot, record);

    // The edit program of the current slot takes the new name too, so that the next commit keeps it.
    if (renameSlot == link.getPluginProgramIndex())
    {
        auto edit = link.getEditProgram();
        edit.setSize(static_cast<size_t>(Bank_Program::recordSize), true);
        if (text.isNotEmpty())
            ProgramLibrary::writeName(edit, text);
        static_cast<juce::uint8*>(edit.getData())[ProgramLibrary::categoryOffset] =
            static_cast<juce::uint8>(category);
        link.replaceEditProgram(edit);
    }
    step.push();
    presetList.repaint();
    updateButtons();
}

// ---- store

void Plugin_Bank::openStorePanel()
{
    if (storePanel == nullptr)
    {
        storePanel = std::make_unique<TextSetCurCont>(link);
        storePanel->addListener(this);
        addChildComponent(*storePanel);
    }
    auto name = link.getEditProgramName().trimEnd();
    // A blank name, or one starting with "---", is offered as "Untitled".
    if (name.trim().isEmpty() || name.startsWith("---"))
        name = "Untitled";
    storePanel->setBounds(getLocalBounds());
    // The slot offered first is the host's program, or 0 if none was chosen.
    storePanel->open(name, juce::jmax(0, link.getPluginProgramIndex()));
}

void Plugin_Bank::storeConfirmed(int slot)
{
    UndoCapture step(undo, link, UndoAction::storePreset);
    step.editProgram().presetBank();
    // The stored record is the edit program, padded to full size and carrying the panel's name.
    // setCurrentProgram then makes that slot the host's program and loads it through the link.
    auto record = link.getEditProgram();
    record.setSize(static_cast<size_t>(Bank_Program::recordSize), true);
    ProgramLibrary::writeName(record, storePanel != nullptr ? storePanel->getName() : juce::String());
    link.writeProgramBankSlots(slot, record);
    processor.setCurrentProgram(slot);
    step.push();
    presetList.selectSlot(slot, false);
    updateButtons();
}

void Plugin_Bank::storeCancelled() {}

// ---- selection

void Plugin_Bank::presetSelected(Plugin_File* list)
{
    updateButtons();
    // A cleared selection (-1) only refreshes the buttons; a selected row becomes the host's
    // program and leaves one undo step.
    if (const int slot = list->getSelectedRow(); slot >= 0)
    {
        UndoCapture step(undo, link, UndoAction::loadProgram);
        step.editProgram();
        processor.setCurrentProgram(slot);
        step.push();
    }
}

// Returns a maker that builds a fresh page for a given undo control; processor and programs are
// captured by reference, so both must outlive every page it builds.
std::function<std::unique_ptr<PresetBankPage>(UndoControl&)>
Plugin_Bank::makerFor(juce::AudioProcessor& processor, ProgramAccess& programs)
{
    return [&processor, &programs](UndoControl& history)
    { return std::unique_ptr<PresetBankPage>(std::make_unique<Plugin_Bank>(processor, programs, history)); };
}
