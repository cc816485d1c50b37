#pragma once

#include "files/FileDialogRunner.h"
#include "model/DSI_Program.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

class Bank_Program;

// Asks the user for a file (an open or a save dialog set up by a numbered file kind), reads the chosen file
// whole, turns single-program and bank files into program records, and writes program, bank and library
// files. The dialogs go through a FileDialogRunner; without one every dialog counts as cancelled.
//
// The dialog functions return at once and finish in their `done` callback (called once, possibly before
// they return); it is never called once this FileMan (and so its runner and dialog) is gone, so a page
// that owns its FileMan may let the callback use the page.
//
// Used on the message thread only.
class FileMan
{
public:
    enum class Mode
    {
        open,
        save
    };

    // File kinds: below 100 open, from 101 save.
    enum Kind
    {
        loadSingleProgram = 1,
        loadProgramBank = 3,
        loadLibrary = 4,
        loadFxPresetBank = 10,
        loadFxPreset = 11,
        saveSingleProgram = 101,
        saveProgramBank = 103,
        saveLibrary = 104,
        saveFxPresetBank = 110,
        saveFxPreset = 111
    };

    // A file larger than this is not read (it cannot be any file of this system and would only exhaust
    // memory); it reads as empty.
    static constexpr juce::int64 maximumFileSize = 128 * 1024 * 1024;

    // Called with true when the dialog's work was done (a file chosen, loaded or written).
    using Done = std::function<void(bool)>;

    explicit FileMan(std::unique_ptr<FileDialogRunner> runner = nullptr);

    void setDialogRunner(std::unique_ptr<FileDialogRunner> runner);
    FileDialogRunner* getDialogRunner() const noexcept { return dialogRunner.get(); }

    // The dialog title and file patterns of a kind; false for a kind not in the table.
    static bool describeKind(int kind, juce::String& titleOut, juce::StringArray& patternsOut);

    // Sets `title` and `patterns` from the kind and shows the dialog. Open: no initial location. Save: the
    // settings folder joined with the suggested name (made a legal file name), with an overwrite warning;
    // a chosen name whose extension is shorter than 3 characters gets the first pattern's extension.
    // Calls back with true and sets `chosenFile` when the user chose a file; a cancelled dialog (or an
    // unknown kind) calls back with false and leaves `chosenFile` as it was.
    void chooseFile(Mode mode, int kind, const juce::String& suggestedName, Done done);

    // The whole file when it exists (and is not larger than maximumFileSize), else an empty block; the
    // result also replaces `fileBytes`.
    juce::MemoryBlock readFileBytes(const juce::File& file);

    // Open dialog of kind 1, then loadSingleProgramFrom. True when a program was loaded into loadedProgram.
    void loadSingleProgramFile(Done done);
    // Reads a single-program file: the first complete SysEx message of a file of more than 9 bytes goes to
    // `programBytes`, and `loadedProgram` becomes a new program that takes the message when it is a 1176-byte
    // edit-buffer dump or a 1178-byte program dump (otherwise it keeps the init program and the result is
    // false). A shorter file loads nothing.
    bool loadSingleProgramFrom(const juce::File& file);

    // Open dialog of kind 3, then loadProgramBankFrom. True when at least one program dump was found.
    void loadProgramBankFile(Done done);
    // Reads a bank file of at least 10 bytes and collects its 1178-byte program dumps into a new
    // `loadedProgram`; with one or more, `fileBytes` is replaced by the collected dumps (ready for
    // Bank_Program::importProgramDumps) and the result is true.
    bool loadProgramBankFrom(const juce::File& file);

    // Save dialog of kind 101 with the program name as suggested file name, then writes the 1176-byte
    // edit-buffer dump. False when cancelled or not written.
    void saveSingleProgramFile(const juce::MemoryBlock& editBufferDump, const juce::String& programName,
                               Done done = {});
    // Save dialog of kind 103 with the bank's name as suggested file name, then writes the bank as 99
    // program dumps numbered with `bankNumber` and the slot.
    // The bank is copied when the dialog opens: what is written is the bank as it was then.
    void saveProgramBankFile(const Bank_Program& bank, int bankNumber, Done done = {});
    // Save dialog of kind 104, then writes a library file around the records.
    void saveLibraryFile(const juce::MemoryBlock& records, const juce::String& suggestedName, Done done = {});

    // The plain writers and readers behind the dialogs. Files are replaced safely (temporary file, then
    // rename), so a failed write leaves the old file in place.
    static bool writeSingleProgramFile(const juce::File& file, const juce::MemoryBlock& editBufferDump);
    static bool writeProgramBankFile(const juce::File& file, const Bank_Program& bank, int bankNumber);
    static bool writeLibraryFile(const juce::File& file, const juce::MemoryBlock& records);
    // The whole records of a library file (count * 1024 bytes); empty for a missing or short file.
    juce::MemoryBlock readLibraryFile(const juce::File& file);

    // The folder that save dialogs start in: "Vantlettings" in the user's application-data folder.
    static juce::File getSettingsFolder();

    juce::String title;
    juce::StringArray patterns;
    juce::File chosenFile;
    juce::MemoryBlock fileBytes;
    juce::MemoryBlock programBytes;
    std::unique_ptr<DSI_Program> loadedProgram;

private:
    static void finish(const Done& done, bool result);
    static bool writeProgramBankSlots(const juce::File& file, const juce::MemoryBlock& slots, int bankNumber);

    std::unique_ptr<FileDialogRunner> dialogRunner;

    JUCE_LEAK_DETECTOR(FileMan)
};
