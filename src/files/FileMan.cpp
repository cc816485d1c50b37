/*
 * Looks up a numbered file kind in a fixed table to set up an open or save dialog through the
 * owned runner, stores the chosen file in `chosenFile`, then runs the load or write step inside a
 * second callback so that the caller's `done` gets one combined result. Loading reads the whole
 * file into `fileBytes`, then either takes the first SysEx message into `programBytes` or collects
 * a bank's program dumps, each time into a fresh `loadedProgram`. Writing builds the bytes with
 * the vantle format functions and hands them to `writeFileSafely`. The load and write callbacks
 * read `chosenFile`, which chooseFile sets just before it reports true.
 */
#include "files/FileMan.h"
#include "files/SettingsFiles.h"

#include "files/FileFormats.h"
#include "model/Bank_Program.h"
#include "model/MsBitPacking.h"

namespace
{
// One dialog setup per kind; the second pattern slot is nullptr when a kind has only one filter,
// and describeKind skips it.
struct KindEntry
{
    int kind;
    const char* title;
    const char* patterns[2];
};

// Searched front to back by describeKind. A kind not listed here (2, for example) makes chooseFile
// call back with false without opening a dialog. The first pattern of each entry is the extension
// a save dialog adds.
constexpr KindEntry kindTable[] = {
    {FileMan::loadSingleProgram, "Load Single Prophet 12 Program", {"*.p12p", "*.syx"}},
    {FileMan::loadProgramBank, "Load Prophet 12 Program Bank", {"*.p12b", "*.syx"}},
    {FileMan::loadLibrary, "Load Program 12 Library", {"*.p12l", "*.p12b"}},
    {FileMan::loadFxPresetBank, "Load FX Preset Bank", {"*.fxb", nullptr}},
    {FileMan::loadFxPreset, "Load FX Preset", {"*.fxp", nullptr}},
    {FileMan::saveSingleProgram, "Save Prophet 12 Program", {"*.p12p", "*.syx"}},
    {FileMan::saveProgramBank, "Save Prophet 12 Program Bank", {"*.p12b", "*.syx"}},
    {FileMan::saveLibrary, "Save Prophet 12 Program Library", {"*.p12l", nullptr}},
    {FileMan::saveFxPresetBank, "Save FX Preset Bank", {"*.fxb", nullptr}},
    {FileMan::saveFxPreset, "Save FX Preset", {"*.fxp", nullptr}},
};

// The smallest file that can hold a program message, and the smallest that can hold a bank.
constexpr size_t minimumProgramFileSize = 10;
// Both loaders reject anything shorter than these sizes before parsing.
constexpr size_t minimumBankFileSize = 10;
} // namespace

// The runner may be null; every chooseFile then calls back with false.
FileMan::FileMan(std::unique_ptr<FileDialogRunner> runner) : dialogRunner(std::move(runner)) {}

// The previous runner, if any, is destroyed here.
void FileMan::setDialogRunner(std::unique_ptr<FileDialogRunner> runner)
{
    dialogRunner = std::move(runner);
}

// Returns on the first matching entry. On success the patterns are cleared before filling, so
// nothing from an earlier kind remains; on failure both outputs stay as they were.
bool FileMan::describeKind(int kind, juce::String& titleOut, juce::StringArray& patternsOut)
{
    for (const auto& entry : kindTable)
    {
        if (entry.kind != kind)
            continue;
        titleOut = entry.title;
        patternsOut.clear();
        for (const auto* pattern : entry.patterns)
            if (pattern != nullptr)
                patternsOut.add(pattern);
        return true;
    }
    return false;
}

juce::File FileMan::getSettingsFolder()
{
    return vantle::settings::getSettingsFolder();
}

// An empty Done, the default of the save functions, is skipped, so callers may pass {}.
void FileMan::finish(const Done& done, bool result)
{
    if (done)
        done(result);
}

void FileMan::chooseFile(Mode mode, int kind, const juce::String& suggestedName, Done done)
{
    juce::String newTitle;
    juce::StringArray newPatterns;
    if (!describeKind(kind, newTitle, newPatterns))
        return finish(done, false);
    title = newTitle;
    patterns = newPatterns;
    // The title and patterns are already set here, so they describe the requested kind even when
    // no dialog can be shown.
    if (dialogRunner == nullptr)
        return finish(done, false);

    FileDialogRunner::Request request;
    request.title = title;
    // For example "*.p12p;*.syx" for kind 1.
    request.filter = patterns.joinIntoString(";");

    // The runner belongs to this FileMan and never calls back once it is gone, so `this` stays valid.
    auto chosen =
        [this, mode, extension = patterns[0], done = std::move(done)](std::optional<juce::File> choice)
    {
        // The captured extension is patterns[0], e.g. "*.p12b"; it is applied before the empty
        // check, on save only.
        if (mode == Mode::save && choice.has_value())
            choice = vantle::withSaveExtension(*choice, extension);
        // An empty juce::File is treated the same as a cancelled dialog.
        if (!choice.has_value() || *choice == juce::File())
            return finish(done, false);
        chosenFile = *choice;
        finish(done, true);
    };

    if (mode == Mode::open)
    {
        dialogRunner->open(request, std::move(chosen));
    }
    else
    {
        // A program name may hold characters such as "/" that would otherwise turn into folders.
        const auto fileName = juce::File::createLegalFileName(suggestedName.trim());
        // An empty or all-illegal suggested name starts the dialog in the settings folder itself.
        request.initialLocation =
            fileName.isEmpty() ? getSettingsFolder() : getSettingsFolder().getChildFile(fileName);
        request.warnAboutOverwriting = true;
        dialogRunner->save(request, std::move(chosen));
    }
}

// A missing file or one over maximumFileSize gives an empty block without being read; a failed
// read is reset to empty. `fileBytes` is overwritten in every case, so an earlier file's bytes
// never remain.
juce::MemoryBlock FileMan::readFileBytes(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (file.existsAsFile() && file.getSize() <= maximumFileSize && !file.loadFileAsData(bytes))
        bytes.reset();
    fileBytes = bytes;
    return bytes;
}

void FileMan::loadSingleProgramFile(Done done)
{
    chooseFile(Mode::open, loadSingleProgram, {},
               [this, done = std::move(done)](bool chosen)
               { finish(done, chosen && loadSingleProgramFrom(chosenFile)); });
}

bool FileMan::loadSingleProgramFrom(const juce::File& file)
{
    readFileBytes(file);
    // Cleared first, so a file under 10 bytes leaves `programBytes` empty.
    programBytes.reset();
    if (fileBytes.getSize() < minimumProgramFileSize)
        return false;

    programBytes = vantle::findFirstSysExMessage(fileBytes);
    // Every load of a file that could hold a message starts a new program, so a failed load never leaves
    // the previous file's program behind.
    loadedProgram = std::make_unique<DSI_Program>();
    // Only the two program messages count. A 1024-byte message would otherwise be taken as a bare record,
    // SysEx framing bytes included.
    const auto length = programBytes.getSize();
    // Accepts exactly 1176 or 1178 bytes. A 1024-byte message fails here and `loadedProgram` stays
    // the new init program.
    if (length != vantle::editBufferDumpSize && length != vantle::programDumpSize)
        return false;
    return loadedProgram->loadProgramData(programBytes);
}

void FileMan::loadProgramBankFile(Done done)
{
    chooseFile(Mode::open, loadProgramBank, {},
               [this, done = std::move(done)](bool chosen)
               { finish(done, chosen && loadProgramBankFrom(chosenFile)); });
}

bool FileMan::loadProgramBankFrom(const juce::File& file)
{
    readFileBytes(file);
    if (fileBytes.getSize() < minimumBankFileSize)
        return false;
    // A new program is made before counting, so a file without dumps still replaces the previous
    // `loadedProgram`; in that case `fileBytes` keeps the raw file bytes.
    loadedProgram = std::make_unique<DSI_Program>();
    if (loadedProgram->collectProgramDumps(fileBytes) < 1)
        return false;
    fileBytes = loadedProgram->data;
    return true;
}

void FileMan::saveSingleProgramFile(const juce::MemoryBlock& editBufferDump, const juce::String& programName,
                                    Done done)
{
    // The dump is captured by value, so the caller's block need not outlive the dialog.
    chooseFile(Mode::save, saveSingleProgram, programName,
               [this, editBufferDump, done = std::move(done)](bool chosen)
               { finish(done, chosen && writeSingleProgramFile(chosenFile, editBufferDump)); });
}

void FileMan::saveProgramBankFile(const Bank_Program& bank, int bankNumber, Done done)
{
    chooseFile(Mode::save, saveProgramBank, bank.bankName,
               [this, slots = bank.slots, bankNumber, done = std::move(done)](bool chosen)
               { finish(done, chosen && writeProgramBankSlots(chosenFile, slots, bankNumber)); });
}

void FileMan::saveLibraryFile(const juce::MemoryBlock& records, const juce::String& suggestedName, Done done)
{
    chooseFile(Mode::save, saveLibrary, suggestedName,
               [this, records, done = std::move(done)](bool chosen)
               { finish(done, chosen && writeLibraryFile(chosenFile, records)); });
}

bool FileMan::writeSingleProgramFile(const juce::File& file, const juce::MemoryBlock& editBufferDump)
{
    // The dump is written exactly as given, with no framing added.
    return vantle::writeFileSafely(file, editBufferDump);
}

bool FileMan::writeProgramBankFile(const juce::File& file, const Bank_Program& bank, int bankNumber)
{
    return writeProgramBankSlots(file, bank.slots, bankNumber);
}

bool FileMan::writeProgramBankSlots(const juce::File& file, const juce::MemoryBlock& slots, int bankNumber)
{
    return vantle::writeFileSafely(file, vantle::buildBankFile(slots, bankNumber));
}

bool FileMan::writeLibraryFile(const juce::File& file, const juce::MemoryBlock& records)
{
    return vantle::writeFileSafely(file, vantle::buildLibraryFile(records));
}

juce::MemoryBlock FileMan::readLibraryFile(const juce::File& file)
{
    return vantle::parseLibraryFile(readFileBytes(file));
}
