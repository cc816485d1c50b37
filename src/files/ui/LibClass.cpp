/*
 * Builds and runs the library page: a row list over a ProgramLibrary, a table-driven column of
 * LibBut buttons, a category filter, a name search field and a lazily made question overlay.
 * Button clicks either act at once or call ask(), and each answer comes back through
 * textMessageAnswered with the question's dialog code. Changes to the library go through
 * libraryStep, so the records are captured before the change and the result is pushed as one undo
 * step. Undo and redo return through spliceLibrary, which edits the records directly without
 * making a new step. File dialogs are run by fileMan and drawn inside this page.
 */
#include "files/ui/LibClass.h"

#include "files/FileFormats.h"
#include "files/SettingsFiles.h"
#include "files/ui/LibraryMenus.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "midi/ProgramAccess.h"
#include "midi/UndoCapture.h"
#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "model/ProgramRecord.h"
#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 background = 0xFF373535;
constexpr juce::uint32 topLine = 0xFF0A0A0A;
constexpr juce::uint32 statusColour = 0xFFCEBDBD;
// Used both to build the LOAD menu and to range-check its ids, so menu ids run from
// fromMirroredBank to fromMirroredBank + 7.
constexpr int mirroredBanks = 8;
constexpr int programDumpSize = vantle::record::programDumpSize;

// One entry per page button; the constructor makes one LibBut per row, and each code must match a
// case in buttonClicked or resized's layout table.
struct ButtonRow
{
    const char* text;
    int code;
    const char* tooltip;
};

constexpr ButtonRow buttonRows[] = {
    {"LOAD", LibClass::loadCode, "Load Library or Bank Files"},
    {"SAVE", LibClass::saveCode, "Save Library File"},
    {"CLEAR ALL", LibClass::clearCode, "Remove all items from Library"},
    {"RENAME", LibClass::renameCode, "Rename selected program in the Library"},
    {"DELETE", LibClass::deleteCode, "Delete selected program from the Library"},
    {"ADD CURRENT", LibClass::addCurrentCode, "Add the current program to the Library"},
    {"DONE", LibClass::doneCode, ""},
};

// A three-answer question; textMessageAnswered tells YES from NO, and takes any other answer as
// cancel.
TextInputCont::Question yesNoCancel(int code, const juce::String& message)
{
    TextInputCont::Question q;
    q.dialogCode = code;
    q.message = message;
    q.affirmativeText = "YES";
    q.negativeText = "NO";
    q.cancelText = "CANCEL";
    return q;
}

// Leaves negativeText unset, so the only answers handled for these codes are the affirmative one
// and cancel.
TextInputCont::Question okCancel(int code, const juce::String& message)
{
    TextInputCont::Question q;
    q.dialogCode = code;
    q.message = message;
    q.affirmativeText = "OK";
    q.cancelText = "CANCEL";
    return q;
}
} // namespace

LibClass::LibClass(ProgramAccess& programs, UndoControl& undoToUse)
    : link(programs), undo(undoToUse), fileMan(std::make_unique<OverlayFileDialogRunner>(*this))
{
    setOpaque(true);
    list.addListener(this);
    addAndMakeVisible(list);

    for (const auto& row : buttonRows)
    {
        auto button = std::make_unique<LibBut>(row.text, row.code, row.tooltip);
        // The button's id is its row code, which buttonClicked switches on.
        button->addIdListener(this);
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }

    caption.setup({}, "Arial", 16.0f);
    caption.setBackground(StsLabel::filled, juce::Colour(background));
    caption.setTextColour(juce::Colour(0xFFEDE9E9));
    addAndMakeVisible(caption);

    status.setup({}, "Arial", 15.0f);
    status.setTextColour(juce::Colour(statusColour));
    addAndMakeVisible(status);

    categories.addListener(this);
    addAndMakeVisible(categories);

    searchField.setFont(StsResor::arialFont(15.0f));
    searchField.setTextToShowWhenEmpty("Find name...", juce::Colour(0xFF8C8C8C));
    searchField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF1E1E22));
    searchField.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    searchField.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF5A5A60));
    searchField.setTitle("Find name");
    // Each keystroke filters the list; findName's own guard keeps this from rewriting the field.
    searchField.onTextChange = [this] { findName(searchField.getText()); };
    addAndMakeVisible(searchField);

    // setSize can run resized(), which looks buttons up by code, so the buttons must already exist
    // at this point.
    setSize(defaultWidth, defaultHeight);
    showCounts();
    updateButtons();
    // Attached last, so undo can only reach the page once every member is set up.
    undo.attachLibrary(this);
}

LibClass::~LibClass()
{
    // Released before the final save, so no undo or redo can reach a page that is being torn down.
    undo.releaseLibrary(this);
    saveDefaultLibrary();
    list.removeListener(this);
    categories.removeListener(this);
    for (auto& button : buttons)
        button->removeIdListener(this);
    if (overlay != nullptr)
        overlay->removeListener(this);
}

void LibClass::loadDefaultLibrary()
{
    // The flag and view reset happen only on a successful load; on failure the library and
    // defaultFileLoaded keep their values, which saveDefaultLibrary relies on.
    if (getLibrary().load(vantle::settings::getLibraryFile()))
    {
        defaultFileLoaded = true;
        lastCategoryChoice = 0;
        caption.setText({});
        list.libraryChanged();
    }
}

void LibClass::saveDefaultLibrary() const
{
    if (list.getLibrary().isEmpty())
        return;
    // A default file this page did not read (it could not) is kept beside the new one rather than
    // replaced: it may hold programs the user still wants.
    const auto file = vantle::settings::getLibraryFile();
    // For example, an unread non-empty library.ext is copied to library-unread.ext, or to a
    // numbered variant of that name if it already exists, before being overwritten.
    if (!defaultFileLoaded && file.getSize() > 0)
        file.copyFileTo(
            file.getSiblingFile(file.getFileNameWithoutExtension() + "-unread" + file.getFileExtension())
                .getNonexistentSibling());
    saveLibrary(file);
}

void LibClass::findName(const juce::String& text)
{
    // The false argument sets the text without a change message, so onTextChange does not call
    // back into this method.
    if (searchField.getText() != text)
        searchField.setText(text, false);
    getLibrary().setSearchText(text);
    list.libraryChanged();
}

// A linear search through the seven buttons; an unknown code asserts in debug builds and falls
// back to the first button.
LibBut& LibClass::getButton(int code) const
{
    for (const auto& button : buttons)
        if (button->getButtonId() == code)
            return *button;
    jassertfalse;
    return *buttons.front();
}

// ---- layout and look

void LibClass::resized()
{
    const int w = getWidth(), h = getHeight();
    list.setBounds(20, 10, ScrollingRowList::designWidth,
                   ScrollingRowList::shownRows * ScrollingRowList::rowHeight);
    // The buttons sit in a right-hand column: LOAD, SAVE and CLEAR are placed from the top, the
    // rest from the bottom. For example, with w = 500 and h = 600, x is 380, ADD CURRENT is at y
    // 390 and DONE at 560.
    const int x = w - 120;
    const std::pair<int, int> places[] = {
        {loadCode, 10},        {saveCode, 50},        {clearCode, 90},   {addCurrentCode, h - 210},
        {deleteCode, h - 170}, {renameCode, h - 130}, {doneCode, h - 40}};
    for (const auto& [code, y] : places)
        getButton(code).setLayout(x, y, 100, 34);
    caption.setBounds(400, 16, 200, 20);
    searchField.setBounds(400, 60, 280, 24);
    categories.setBounds(400, 140, 440, 380);
    status.setBounds(400, h - 30, 400, 24);
    // The overlay covers the whole page so its dimming and input capture follow the page size.
    if (overlay != nullptr)
        overlay->setBounds(getLocalBounds());
}

void LibClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    g.setColour(juce::Colour(topLine));
    g.fillRect(0, 4, getWidth(), 2);
}

// ---- state shown

void LibClass::updateButtons()
{
    // Counted on the list's rows as shown, so a filter or search that shows nothing also disables
    // SAVE and CLEAR ALL; LOAD, ADD CURRENT and DONE stay enabled.
    const bool hasRows = list.getNumRows() > 0;
    const bool hasSelection = getLibrary().getSelectedRecord() >= 0;
    getButton(saveCode).setEnabled(hasRows);
    getButton(clearCode).setEnabled(hasRows);
    getButton(renameCode).setEnabled(hasSelection);
    getButton(deleteCode).setEnabled(hasSelection);
}

void LibClass::showCounts()
{
    juce::Array<int> counts;
    // Copies the library's per-category counts into the Array that CatContainer takes, with the
    // total record count passed alongside.
    for (int c = 0; c < ParDes::numCategories; ++c)
        counts.add(getLibrary().getCategoryCounts()[static_cast<size_t>(c)]);
    categories.showCounts(counts, getLibrary().size());
}

void LibClass::listChanged(StsFile*, int code)
{
    // Only a row selection loads a program; any other list code means the contents changed, so the
    // counts are refreshed instead.
    if (code == StsFileListener::rowSelected)
        applySelectedRecord();
    else
        showCounts();
    updateButtons();
}

void LibClass::applySelectedRecord()
{
    const auto record = getLibrary().getRecord(getLibrary().getSelectedRecord());
    // An empty record, for example when nothing is selected, leaves the edit program and the undo
    // history untouched.
    if (record.isEmpty())
        return;
    // The record also goes into the current host program's slot.
    UndoCapture step(undo, link, UndoAction::loadProgram);
    step.editProgram().presetBank();
    link.loadIntoEditProgram(record);
    step.push();
}

void LibClass::libraryStep(UndoAction action, const std::function<void()>& change)
{
    UndoCapture step(undo, link, action);
    // The records are captured through a callback, and push() after the change records the
    // difference as one step of the given action.
    step.library([this] { return getLibrary().getRecords(); });
    change();
    step.push();
}

void LibClass::spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert)
{
    // This is the undo and redo path, so it edits the library directly; going through libraryStep
    // would record the replay as a new step.
    getLibrary().splice(index, removeCount, insert);
    list.libraryChanged();
    updateButtons();
}

void LibClass::categoryChosen(int index)
{
    lastCategoryChoice = index;
    // Any index outside 0..numCategories-1, for example -1, clears the caption and shows every
    // record; lastCategoryChoice still stores the raw index.
    if (index >= 0 && index < ParDes::numCategories)
    {
        caption.setText(ParDes::categoryName(index));
        getLibrary().setFilterCategory(index);
        list.refreshList(ProgramLibrary::Filter::category);
    }
    else
    {
        caption.setText({});
        list.refreshList(ProgramLibrary::Filter::all);
    }
}

// ---- buttons

void LibClass::buttonClicked(int buttonId)
{
    switch (buttonId)
    {
    case loadCode:
        showLibraryMenu(buildLoadMenu(), getButton(loadCode), [this](int id) { handleLoadChoice(id); });
        break;
    case saveCode:
        runSaveDialog({});
        break;
    case clearCode:
        // Clearing an empty library asks nothing and changes nothing; DONE and unknown ids fall to
        // the default case and do nothing here.
        if (!getLibrary().isEmpty())
            ask(yesNoCancel(clearQuestion, "Save Current Library?"));
        break;
    case deleteCode:
        askDelete();
        break;
    case renameCode:
        askRename();
        break;
    case addCurrentCode:
        addCurrent();
        break;
    default:
        break;
    }
}

juce::PopupMenu LibClass::buildLoadMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(fromLibraryFile, "From Library File");
    menu.addItem(fromBankFile, "From Program Bank File");
    menu.addSeparator();
    for (int bank = 0; bank < mirroredBanks; ++bank)
    {
        // The separator splits the eight banks into two groups of four; bank 5 gets id 105.
        if (bank == 4)
            menu.addSeparator();
        menu.addItem(fromMirroredBank + bank, link.getBankName(bank));
    }
    menu.addSeparator();
    menu.addItem(fromPresetBank, "Import from FX Preset Bank");
    return menu;
}

void LibClass::handleLoadChoice(int id)
{
    auto& library = getLibrary();
    // The dialogs belong to fileMan, a member: they never answer once this page is gone.
    if (id == fromLibraryFile)
        fileMan.chooseFile(FileMan::Mode::open, FileMan::loadLibrary, {},
                           [this](bool chosen)
                           {
                               if (chosen)
                                   importLibraryOrBankFile(fileMan.chosenFile);
                           });
    else if (id == fromBankFile)
        fileMan.loadProgramBankFile(
            [this](bool loaded)
            {
                if (loaded)
                    importLoadedBank();
            });
    else if (id >= fromMirroredBank && id < fromMirroredBank + mirroredBanks)
    {
        library.importRecords(link.getBankData(id - fromMirroredBank), 0);
        continueImport();
    }
    else if (id == fromPresetBank)
    {
        library.importRecords(link.getProgramBankData(), 0);
        continueImport();
    }
}

void LibClass::importLibraryOrBankFile(const juce::File& file)
{
    auto& library = getLibrary();
    // The library format is tried first. Bytes with no library records are retried as a bank file,
    // and if that fails too, an empty import is staged.
    const auto records = ProgramLibrary::recordsOfLibraryFile(fileMan.readFileBytes(file));
    if (!records.isEmpty())
        library.importRecords(records, 0);
    // The dialog also offers bank files: their program dumps are taken as a bank's.
    else if (fileMan.loadProgramBankFrom(file))
        return importLoadedBank();
    else
        library.importRecords({}, 0);
    continueImport();
}

void LibClass::importLoadedBank()
{
    Bank_Program bank("Import");
    bank.importProgramDumps(fileMan.fileBytes);
    // Only whole dumps count, capped at the bank's slot count. For example, bytes for 2.5 dumps
    // give 2, and 2 × vantle::record::size bytes of slots are imported.
    const int dumps =
        juce::jmin(Bank_Program::slotCount, static_cast<int>(fileMan.fileBytes.getSize()) / programDumpSize);
    getLibrary().importRecords(
        juce::MemoryBlock(bank.slots.getData(), static_cast<size_t>(dumps * vantle::record::size)), 0);
    continueImport();
}

void LibClass::continueImport()
{
    auto& library = getLibrary();
    // With nothing staged, nothing is asked and nothing changes.
    if (library.getImportCount() == 0)
        return;
    // An empty library is replaced without a question, as one loadLibrary undo step; otherwise the
    // user chooses between appending and replacing.
    if (library.isEmpty())
    {
        libraryStep(UndoAction::loadLibrary, [&library] { library.takeImport(false); });
        list.libraryChanged();
        return;
    }
    ask(yesNoCancel(appendQuestion, "Append Programs?"));
}

void LibClass::runSaveDialog(std::function<void()> afterSaving)
{
    if (getLibrary().isEmpty())
        return;
    fileMan.chooseFile(FileMan::Mode::save, FileMan::saveLibrary, "Untitled",
                       [this, afterSaving = std::move(afterSaving)](bool chosen)
                       {
                           // A cancelled dialog or a failed write leaves currentFile unchanged and
                           // skips afterSaving, so a change waiting on the save is dropped.
                           if (!chosen || !saveLibrary(fileMan.chosenFile))
                               return;
                           currentFile = fileMan.chosenFile;
                           if (afterSaving)
                               afterSaving();
                       });
}

void LibClass::askDelete()
{
    const int record = getLibrary().getSelectedRecord();
    if (record < 0)
        return;
    // Names are trimmed at the end so padding does not show inside the question.
    ask(okCancel(deleteQuestion, "Delete " + getLibrary().getName(record).trimEnd() + " ?"));
}

void LibClass::askRename()
{
    const int record = getLibrary().getSelectedRecord();
    if (record < 0)
        return;
    const auto name = getLibrary().getName(record).trimEnd();
    auto q = okCancel(renameQuestion, "Rename " + name + ":");
    q.withText = true;
    q.text = name;
    // A stored category outside the range is clamped, so the overlay always opens on a valid
    // category.
    q.category = juce::jlimit(0, ParDes::numCategories - 1, getLibrary().getCategory(record));
    ask(q);
}

void LibClass::addCurrent()
{
    const auto current = link.getEditProgram();
    const auto name = link.getEditProgramName().trimEnd();
    // A program already in the library gets an OK-only notice; addQuestion is never asked for it.
    if (getLibrary().contains(current))
    {
        TextInputCont::Question q;
        q.dialogCode = alreadyExistsMessage;
        q.message = name + " Program already exists in the library.";
        q.affirmativeText = "OK";
        ask(q);
        return;
    }
    auto q = okCancel(addQuestion, "Program name:");
    q.withText = true;
    q.text = name;
    const auto* bytes = static_cast<const juce::uint8*>(current.getData());
    // The category is read from the edit program's byte at categoryOffset when the block reaches
    // it, clamped to a valid category, and is 0 otherwise.
    q.category = current.getSize() > static_cast<size_t>(ProgramLibrary::categoryOffset)
                     ? juce::jlimit(0, ParDes::numCategories - 1,
                                    static_cast<int>(bytes[ProgramLibrary::categoryOffset]))
                     : 0;
    ask(q);
}

// ---- questions

void LibClass::ask(const TextInputCont::Question& question)
{
    // The overlay is made on the first question and added hidden; later questions reuse it, with
    // its bounds refreshed in case the page was resized.
    if (overlay == nullptr)
    {
        overlay = std::make_unique<TextInputCont>();
        overlay->addListener(this);
        addChildComponent(*overlay);
    }
    overlay->setBounds(getLocalBounds());
    overlay->ask(question);
}

void LibClass::afterSavingOrNot(bool yes, bool no, std::function<void()> change)
{
    // Neither YES nor NO, which means cancel, does nothing. YES defers the change to the save
    // callback, which is why that callback updates the buttons itself: it runs after this answer's
    // updateButtons.
    if (no)
        change();
    else if (yes)
        runSaveDialog(
            [this, change]
            {
                change();
                updateButtons();
            });
}

void LibClass::textMessageAnswered(int button, int dialogCode)
{
    auto& library = getLibrary();
    // Any button other than the affirmative and negative ones counts as cancel and matches no
    // branch below.
    const bool yes = button == TextInputCont::affirmative;
    const bool no = button == TextInputCont::negative;
    switch (dialogCode)
    {
    case appendQuestion:
        if (yes)
        {
            libraryStep(UndoAction::loadLibrary, [&library] { library.takeImport(true); });
            list.libraryChanged();
        }
        else if (no)
            ask(yesNoCancel(saveBeforeReplaceQuestion, "Save the Current Library?"));
        break;
    case saveBeforeReplaceQuestion:
        // YES replaces the library only once it has really been saved.
        afterSavingOrNot(yes, no,
                         [this]
                         {
                             libraryStep(UndoAction::loadLibrary, [this] { getLibrary().takeImport(false); });
                             list.libraryChanged();
                         });
        break;
    case clearQuestion:
        afterSavingOrNot(yes, no,
                         [this]
                         {
                             libraryStep(UndoAction::clearLibrary, [this] { getLibrary().clear(); });
                             lastCategoryChoice = 0;
                             caption.setText({});
                             list.libraryChanged();
                         });
        break;
    case deleteQuestion:
        if (yes)
        {
            libraryStep(UndoAction::deleteFromLibrary,
                        [&library] { library.removeRecord(library.getSelectedRecord()); });
            list.libraryChanged();
        }
        break;
    case renameQuestion:
        if (yes && overlay != nullptr)
        {
            const auto text = overlay->getText();
            const int category = overlay->getCategory();
            const int renamed = library.getSelectedRecord();
            // A name left as it was makes the change a category change.
            const bool sameName = text.isEmpty() || text.trimEnd() == library.getName(renamed).trimEnd();
            libraryStep(sameName ? UndoAction::category : UndoAction::rename,
                        [&] { library.renameRecord(renamed, text, category); });
            // The list keeps the filter it had; the counts follow the new category.
            list.refreshList(library.getFilterMode());
        }
        break;
    case addQuestion:
        if (yes && overlay != nullptr)
        {
            auto record = link.getEditProgram();
            // The edit program is resized to the record size; bytes it already holds are kept and
            // any new space is zero-filled. The chosen category is then written into the record.
            record.setSize(static_cast<size_t>(ProgramLibrary::recordSize), true);
            static_cast<juce::uint8*>(record.getData())[ProgramLibrary::categoryOffset] =
                static_cast<juce::uint8>(overlay->getCategory());
            const auto text = overlay->getText();
            bool added = false;
            libraryStep(
                UndoAction::addToLibrary,
                [&] { added = library.addRecord(record, text.isEmpty() ? juce::String("Untitled") : text); });
            if (added)
                list.libraryChanged();
        }
        break;
    default:
        break;
    }
    // Runs after every answer, including cancel, since deletes, adds and clears change which
    // buttons apply.
    updateButtons();
}
