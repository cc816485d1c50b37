#pragma once

#include "files/FileMan.h"
#include "files/ui/LibBut.h"
#include "files/ui/StsFile.h"
#include "files/ui/TextInputCont.h"
#include "midi/LiveLibrary.h"
#include "midi/NoUndo.h"
#include "widgets/status/CatContainer.h"
#include "widgets/status/StsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class ProgramAccess;

// The "LIBRARY" page of the library manager: the program list with its buttons, the category filter with
// counts, the find-by-name field and the question overlay. Selecting a row loads its program into the edit
// program as the current host program (ProgramAccess::loadIntoEditProgram). The default library is read
// by loadDefaultLibrary (when the page is first shown) and written when the page goes away; an empty
// library is never written. While the page exists, undo and redo of library steps change its library.
class LibClass : public juce::Component,
                 private stsbutIdListener,
                 private textmsgListener,
                 private StsFileListener,
                 private CatListener,
                 private LiveLibrary
{
public:
    // Button codes.
    static constexpr int loadCode = 1319;
    static constexpr int saveCode = 1209;
    static constexpr int clearCode = 1205;
    static constexpr int renameCode = 1203;
    static constexpr int deleteCode = 1204;
    static constexpr int addCurrentCode = 1207;
    static constexpr int doneCode = 1201;

    // Dialog codes of the overlay's questions.
    static constexpr int appendQuestion = 256;
    static constexpr int saveBeforeReplaceQuestion = 257;
    static constexpr int clearQuestion = 768;
    static constexpr int deleteQuestion = 1024;
    static constexpr int renameQuestion = 1280;
    static constexpr int addQuestion = 1536;
    static constexpr int alreadyExistsMessage = 1537;

    // LOAD menu ids: the library and bank files, the mirrored banks (100 + bank) and the preset bank.
    static constexpr int fromLibraryFile = 200;
    static constexpr int fromBankFile = 300;
    static constexpr int fromMirroredBank = 100;
    static constexpr int fromPresetBank = 777;

    static constexpr int defaultWidth = 500;
    static constexpr int defaultHeight = 600;

    // The user's changes of the library and loads from it become steps of `undo`.
    explicit LibClass(ProgramAccess& programs, UndoControl& undo = NoUndo::instance());
    ~LibClass() override;

    // Reads the default library file (when it is a library file with at least one record) and shows it
    // with the filter off.
    void loadDefaultLibrary();
    bool saveLibrary(const juce::File& file) const { return list.getLibrary().save(file); }
    // What the page does when it goes away: the library into the default file.
    void saveDefaultLibrary() const;

    // Shows the records whose name holds the text (ignoring case), within the category filter; an empty
    // text shows every record the filter lets through. The search field shows the text.
    void findName(const juce::String& text);

    // The LOAD menu, built for inspection; handleLoadChoice runs one of its entries.
    juce::PopupMenu buildLoadMenu() const;
    void handleLoadChoice(int id);

    StsFile& getList() noexcept { return list; }
    ProgramLibrary& getLibrary() noexcept { return list.getLibrary(); }
    LibBut& getButton(int code) const;
    CatContainer& getCategories() noexcept { return categories; }
    juce::TextEditor& getSearchField() noexcept { return searchField; }
    StsLabel& getCaption() noexcept { return caption; }
    // Null until the first question.
    TextInputCont* getOverlay() const noexcept { return overlay.get(); }
    FileMan& getFileMan() noexcept { return fileMan; }
    const juce::File& getCurrentFile() const noexcept { return currentFile; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void buttonClicked(int buttonId) override;
    void textMessageAnswered(int button, int dialogCode) override;
    void listChanged(StsFile* source, int code) override;
    void categoryChosen(int index) override;
    void spliceLibrary(int index, int removeCount, const juce::MemoryBlock& insert) override;
    // Carries out a change of the library as one undo step.
    void libraryStep(UndoAction action, const std::function<void()>& change);

    void ask(const TextInputCont::Question& question);
    void importLibraryOrBankFile(const juce::File& file);
    void importLoadedBank();
    void continueImport();
    // Runs the save dialog (not for an empty library) and writes the library; `afterSaving` runs once it
    // has been written, and never when the dialog was cancelled or the file not written.
    void runSaveDialog(std::function<void()> afterSaving);
    // NO: the change at once; YES: the change once the library has been saved.
    void afterSavingOrNot(bool yes, bool no, std::function<void()> change);
    void askDelete();
    void askRename();
    void addCurrent();
    void applySelectedRecord();
    void updateButtons();
    void showCounts();

    ProgramAccess& link;
    UndoControl& undo;
    FileMan fileMan;
    StsFile list;
    std::vector<std::unique_ptr<LibBut>> buttons;
    StsLabel caption;
    StsLabel status;
    CatContainer categories;
    juce::TextEditor searchField;
    std::unique_ptr<TextInputCont> overlay;
    juce::File currentFile;
    int lastCategoryChoice = 0;
    bool defaultFileLoaded = false; // the default file's programs are in the library

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibClass)
};
