/*
 * Tests FileMan, which opens load and save dialogs through a replaceable FileDialogRunner, reads
 * program, bank and library files, and writes them back. ScriptedDialogs stands in for the
 * dialogs: each test sets its answer, and it records every request so titles, filters and start
 * locations can be checked. FileMan reports through a Done callback. resultOf captures that
 * report, and choose, loadSingle and loadBank expect it to be there as soon as the call returns.
 * FileManTest gives each test a new folder, hands the runner to FileMan and keeps a raw pointer to
 * steer it; fileWith writes test content into that folder.
 */
#include "files/FileMan.h"
#include "files/FileFormats.h"
#include "files/SettingsFiles.h"
#include "model/Bank_Program.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Answers every dialog with a prepared choice and remembers what it was asked. It answers at once, inside
// the call that opened the dialog, unless `holding` is set: then the answer waits for answerHeld().
class ScriptedDialogs : public FileDialogRunner
{
public:
    // One recorded dialog: whether it was a save dialog, and the request exactly as passed.
    struct Call
    {
        bool save;
        Request request;
    };

    // Given to each dialog as its answer. Leaving it empty answers the way a cancelled dialog
    // would.
    std::optional<juce::File> answer;
    std::vector<Call> calls;
    bool holding = false;
    // The callback of the dialog currently held open; it is set only while holding is true.
    Done held;

    void open(const Request& request, Done done) override { ask(false, request, std::move(done)); }
    void save(const Request& request, Done done) override { ask(true, request, std::move(done)); }

    // Call this only while a callback is held; calling an empty std::function throws
    // bad_function_call. The callback is moved out and cleared before it runs. That leaves held in
    // a known empty state, and the callback may itself open another dialog that is held.
    void answerHeld()
    {
        auto done = std::move(held);
        held = nullptr;
        done(answer);
    }

private:
    void ask(bool saving, const Request& request, Done done)
    {
        // The request is recorded before answering, including requests that end cancelled.
        calls.push_back({saving, request});
        if (holding)
            held = std::move(done);
        else
            done(answer);
    }
};

// What an asynchronous FileMan call called back with; nothing when it has not called back (yet).
std::optional<bool> resultOf(const std::function<void(FileMan::Done)>& call)
{
    // result stays empty unless the callback runs before call returns; this is how a held dialog
    // shows up as no result.
    std::optional<bool> result;
    int calls = 0;
    call(
        [&](bool r)
        {
            result = r;
            ++calls;
        });
    // A FileMan call that reported more than once would fail here.
    EXPECT_LE(calls, 1);
    return result;
}

// The calls as the scripted dialogs answer them: at once, so the result is there when the call returns.
bool choose(FileMan& files, FileMan::Mode mode, int kind, const juce::String& name = {})
{
    // A missing report fails the expectation below and counts as false.
    const auto result = resultOf([&](auto done) { files.chooseFile(mode, kind, name, done); });
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
}

bool loadSingle(FileMan& files)
{
    const auto result = resultOf([&](auto done) { files.loadSingleProgramFile(done); });
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
}

bool loadBank(FileMan& files)
{
    const auto result = resultOf([&](auto done) { files.loadProgramBankFile(done); });
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
}

juce::MemoryBlock patternRecord(int seed)
{
    // Fills 1024 bytes with (i * 13 + seed) % 256; seed 7 starts 7, 20, 33. Different seeds below
    // 256 give different records, so a load can be checked against its exact source.
    juce::MemoryBlock record(1024, false);
    for (size_t i = 0; i < 1024; ++i)
        static_cast<uint8_t*>(record.getData())[i] =
            static_cast<uint8_t>((i * 13 + static_cast<size_t>(seed)) % 256);
    return record;
}

// Wraps a record as an edit-buffer dump by handing it to a DSI_Program and packing it.
juce::MemoryBlock editBufferDumpOf(const juce::MemoryBlock& record)
{
    DSI_Program program;
    program.setRecordBytes(record);
    return program.packEditBufferDump();
}

// Builds a program dump for bank 0 and the given program number.
juce::MemoryBlock programDumpOf(const juce::MemoryBlock& record, int program = 0)
{
    return vantle::buildProgramDump(record.getData(), record.getSize(), 0, program);
}

// Appends the blocks, in the order given, into one block.
juce::MemoryBlock concat(std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock all;
    for (const auto& part : parts)
        all.append(part.getData(), part.getSize());
    return all;
}

juce::MemoryBlock raw(const Bytes& bytes)
{
    return juce::MemoryBlock(bytes.data(), bytes.size());
}

class FileManTest : public ::testing::Test
{
protected:
    juce::File folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                            .getChildFile("file-man-test")
                            .getNonexistentSibling();
    // Points at the runner that FileMan owns after SetUp, so it stays valid as long as files does.
    ScriptedDialogs* dialogs = nullptr;
    FileMan files;

    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory().wasOk());
        auto runner = std::make_unique<ScriptedDialogs>();
        // The pointer is taken before the unique_ptr is moved away, since runner is empty
        // afterwards.
        dialogs = runner.get();
        files.setDialogRunner(std::move(runner));
    }
    void TearDown() override { folder.deleteRecursively(); }

    // Writes content to the named file in the test folder, replacing any earlier file of that
    // name, and returns that file. Cases can therefore reuse input.syx.
    juce::File fileWith(const juce::MemoryBlock& content, const char* name = "input.syx")
    {
        const auto file = folder.getChildFile(name);
        EXPECT_TRUE(file.replaceWithData(content.getData(), content.getSize()));
        return file;
    }
};
} // namespace

TEST(FileManKinds, TitlesAndPatterns)
{
    struct Case
    {
        int kind;
        const char* title;
        juce::StringArray patterns;
    };
    // The load kinds are 1, 3, 4, 10 and 11, and each save kind adds 100. Each kind gives a dialog
    // title and the file patterns offered.
    const Case cases[] = {
        {1, "Load Single Prophet 12 Program", {"*.p12p", "*.syx"}},
        {3, "Load Prophet 12 Program Bank", {"*.p12b", "*.syx"}},
        {4, "Load Program 12 Library", {"*.p12l", "*.p12b"}},
        {10, "Load FX Preset Bank", {"*.fxb"}},
        {11, "Load FX Preset", {"*.fxp"}},
        {101, "Save Prophet 12 Program", {"*.p12p", "*.syx"}},
        {103, "Save Prophet 12 Program Bank", {"*.p12b", "*.syx"}},
        {104, "Save Prophet 12 Program Library", {"*.p12l"}},
        {110, "Save FX Preset Bank", {"*.fxb"}},
        {111, "Save FX Preset", {"*.fxp"}},
    };
    for (const auto& c : cases)
    {
        juce::String title;
        juce::StringArray patterns;
        ASSERT_TRUE(FileMan::describeKind(c.kind, title, patterns)) << c.kind;
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(patterns, c.patterns) << c.kind;
    }
    juce::String title;
    juce::StringArray patterns;
    // The kinds listed here, which include 100 and numbers between the valid kinds, are refused.
    for (int kind : {0, 2, 5, 100, 102, 105, 112, -1})
        EXPECT_FALSE(FileMan::describeKind(kind, title, patterns)) << kind;
}

TEST_F(FileManTest, OpenDialogHasNoInitialLocation)
{
    dialogs->answer = folder.getChildFile("chosen.p12b");
    ASSERT_TRUE(choose(files, FileMan::Mode::open, 3));
    ASSERT_EQ(dialogs->calls.size(), 1u);
    const auto& call = dialogs->calls[0];
    EXPECT_FALSE(call.save);
    EXPECT_EQ(call.request.title, "Load Prophet 12 Program Bank");
    // The patterns are joined with ';' into one filter string.
    EXPECT_EQ(call.request.filter, "*.p12b;*.syx");
    // An open dialog is given no starting location.
    EXPECT_EQ(call.request.initialLocation, juce::File());
    // After the answer, FileMan keeps both the chosen file and the dialog title.
    EXPECT_EQ(files.chosenFile, folder.getChildFile("chosen.p12b"));
    EXPECT_EQ(files.title, "Load Prophet 12 Program Bank");
}

TEST_F(FileManTest, SaveDialogStartsInTheSettingsFolderWithTheSuggestedName)
{
    dialogs->answer = folder.getChildFile("Lib");
    // Kind 104 saves a library. Its dialog warns before overwriting, offers *.p12l, and starts on
    // the suggested name inside the Vantlettings settings folder.
    ASSERT_TRUE(choose(files, FileMan::Mode::save, 104, "Untitled"));
    const auto& call = dialogs->calls.at(0);
    EXPECT_TRUE(call.save);
    EXPECT_TRUE(call.request.warnAboutOverwriting);
    EXPECT_EQ(call.request.filter, "*.p12l");
    const auto settings = vantle::settings::getAppDataFolder().getChildFile("Vantlettings");
    EXPECT_EQ(call.request.initialLocation, settings.getChildFile("Untitled"));
    // The chosen "Lib" is stored with the kind's extension.
    EXPECT_EQ(files.chosenFile, folder.getChildFile("Lib.p12l"));

    // A program name with a slash stays one file name inside the settings folder.
    ASSERT_TRUE(choose(files, FileMan::Mode::save, 101, "Split Bass/Pad  "));
    // The starting location's parent must still be the settings folder, so the slash did not
    // create a subfolder.
    EXPECT_EQ(dialogs->calls.at(1).request.initialLocation.getParentDirectory(), settings);
}

TEST_F(FileManTest, SaveExtensionFollowsTheKind)
{
    struct Case
    {
        int kind;
        const char* chosen;
        const char* stored;
    };
    // The kind decides the pattern that the extension rule uses. For kind 101, "Lead" becomes
    // Lead.p12p while "Lead.syx" is kept.
    const Case cases[] = {
        {103, "Bank", "Bank.p12b"},     {103, "Bank.a", "Bank.a.p12b"}, {104, "Sounds.p12l", "Sounds.p12l"},
        {104, "Sounds", "Sounds.p12l"}, {101, "Lead", "Lead.p12p"},     {101, "Lead.syx", "Lead.syx"},
        {110, "Set", "Set.fxb"},        {111, "One.fxp", "One.fxp"},
    };
    for (const auto& c : cases)
    {
        dialogs->answer = folder.getChildFile(c.chosen);
        ASSERT_TRUE(choose(files, FileMan::Mode::save, c.kind, "x")) << c.chosen;
        EXPECT_EQ(files.chosenFile, folder.getChildFile(c.stored)) << c.chosen;
    }
}

TEST_F(FileManTest, CancelledOrImpossibleDialogsChooseNothing)
{
    files.chosenFile = folder.getChildFile("before");
    dialogs->answer.reset();
    // With no answer, each of these calls reports false, and the earlier chosenFile survives the
    // cancelled dialogs.
    EXPECT_FALSE(choose(files, FileMan::Mode::open, 1));
    EXPECT_FALSE(choose(files, FileMan::Mode::save, 103, "Bank"));
    EXPECT_FALSE(loadSingle(files));
    EXPECT_FALSE(loadBank(files));
    EXPECT_EQ(files.chosenFile, folder.getChildFile("before"));

    dialogs->answer = folder.getChildFile("x");
    dialogs->calls.clear();
    EXPECT_FALSE(choose(files, FileMan::Mode::open, 2)); // no such kind: no dialog at all
    EXPECT_TRUE(dialogs->calls.empty());

    FileMan withoutDialogs;
    // A FileMan with no runner reports false for both calls.
    EXPECT_FALSE(choose(withoutDialogs, FileMan::Mode::open, 1));
    EXPECT_FALSE(loadSingle(withoutDialogs));
}

TEST_F(FileManTest, ReadFileBytesReadsWholeFilesOnly)
{
    const auto content = patternRecord(1);
    // The bytes read are also kept in fileBytes. A missing file leaves fileBytes empty rather than
    // holding the previous content.
    EXPECT_EQ(files.readFileBytes(fileWith(content)), content);
    EXPECT_EQ(files.fileBytes, content);
    EXPECT_EQ(files.readFileBytes(folder.getChildFile("missing")).getSize(), 0u);
    EXPECT_EQ(files.fileBytes.getSize(), 0u);
    // Reading a folder gives nothing.
    EXPECT_EQ(files.readFileBytes(folder).getSize(), 0u);
}

TEST_F(FileManTest, SingleProgramFiles)
{
    const auto record = patternRecord(7);
    const auto editBuffer = editBufferDumpOf(record);
    // An identity reply: a short SysEx message that is not a program message.
    const auto identityReply = raw({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x01, 0x2A, 0x00, 0x00, 0x00, 0xF7});
    juce::MemoryBlock bareSysEx(1024, true); // a 1024-byte message is no program message
    static_cast<uint8_t*>(bareSysEx.getData())[0] = 0xF0;
    static_cast<uint8_t*>(bareSysEx.getData())[1023] = 0xF7;
    // truncated drops the final byte of the 1176-byte dump. unterminated keeps the length but
    // overwrites that final byte with 0.
    auto truncated = editBuffer;
    truncated.setSize(1175);
    auto unterminated = editBuffer;
    static_cast<uint8_t*>(unterminated.getData())[1175] = 0x00;

    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
        bool loads;
    };
    // Both edit-buffer and program dumps load. Stray bytes around the dump and a message after it
    // do not stop the load, but an identity reply in front of the dump does. Messages of the wrong
    // size fail.
    const Case cases[] = {
        {"edit-buffer dump", editBuffer, true},
        {"program dump", programDumpOf(record, 42), true},
        {"garbage before and after", concat({raw({1, 2, 3}), editBuffer, raw({9, 9})}), true},
        {"edit-buffer dump then identity reply", concat({editBuffer, identityReply}), true},
        {"identity reply first", concat({identityReply, editBuffer}), false},
        {"no F0", juce::MemoryBlock(2000, true), false},
        {"F0 without F7", unterminated, false},
        {"message cut short", truncated, false},
        {"1024-byte message", bareSysEx, false},
        {"nine bytes", raw({0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7}), false},
        {"empty", {}, false},
    };
    for (const auto& c : cases)
    {
        dialogs->answer = fileWith(c.content);
        EXPECT_EQ(loadSingle(files), c.loads) << c.what;
        // Each case goes through the dialog, so the load title is checked every time.
        EXPECT_EQ(dialogs->calls.back().request.title, "Load Single Prophet 12 Program");
        if (c.loads)
        {
            ASSERT_NE(files.loadedProgram, nullptr);
            EXPECT_EQ(files.loadedProgram->getRecordBytes(), record) << c.what;
        }
    }
    // Loading directly from a missing file fails.
    EXPECT_FALSE(files.loadSingleProgramFrom(folder.getChildFile("missing.p12p")));
}

TEST_F(FileManTest, EveryLoadOfAProgramFileStartsANewProgram)
{
    // A failed load must not leave the program of an earlier file behind.
    const auto record = patternRecord(11);
    juce::MemoryBlock bareSysEx(1024, true);
    static_cast<uint8_t*>(bareSysEx.getData())[0] = 0xF0;
    static_cast<uint8_t*>(bareSysEx.getData())[1023] = 0xF7;

    // A freshly made DSI_Program is the reference for the program a failed load must leave behind.
    const DSI_Program init;
    struct Case
    {
        const char* what;
        juce::MemoryBlock content;
    };
    const Case cases[] = {
        {"identity reply first",
         concat({raw({0xF0, 0x7E, 0x00, 0x06, 0x02, 0xF7}), editBufferDumpOf(record)})},
        {"no F0", juce::MemoryBlock(2000, true)},
        {"1024-byte message", bareSysEx},
        {"message cut short", raw({0xF0, 0x01, 0x2A, 0x03, 0, 0, 0, 0, 0, 0, 0xF7})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A good load comes first, so the failed load below has an earlier program it could
        // wrongly keep.
        ASSERT_TRUE(files.loadSingleProgramFrom(fileWith(editBufferDumpOf(record), "good.p12p")));
        ASSERT_EQ(files.loadedProgram->getRecordBytes(), record);

        EXPECT_FALSE(files.loadSingleProgramFrom(fileWith(c.content, "bad.syx")));
        // After a failed load a program still exists, and it is the init program named "Basic
        // Program   ", not the earlier record.
        ASSERT_NE(files.loadedProgram, nullptr);
        EXPECT_EQ(files.loadedProgram->getRecordBytes(), init.getRecordBytes());
        EXPECT_EQ(files.loadedProgram->name, "Basic Program   ");
    }
}

TEST_F(FileManTest, BankFileWithGarbageBetweenDumpsYieldsAllDumps)
{
    juce::MemoryBlock content;
    for (int k = 0; k < 99; ++k)
    {
        // Builds 99 program dumps numbered by slot, with five junk bytes after dump 10.
        const auto dump = programDumpOf(patternRecord(k), k);
        content.append(dump.getData(), dump.getSize());
        if (k == 10)
            content.append("\x01\x02\x03\x04\x05", 5);
    }
    dialogs->answer = fileWith(content, "bank.p12b");
    ASSERT_TRUE(loadBank(files));
    EXPECT_EQ(dialogs->calls.back().request.title, "Load Prophet 12 Program Bank");
    // fileBytes holds only the 99 dumps, 99 * 1178 bytes; the junk between them is not kept.
    ASSERT_EQ(files.fileBytes.getSize(), 99u * 1178);
    EXPECT_EQ(files.loadedProgram->dumpCount, 99);

    Bank_Program bank("User Bank 1");
    bank.initialiseWithInitProgram();
    // Importing puts each dump in the slot given by its program number, so slot k holds
    // patternRecord(k).
    bank.importProgramDumps(files.fileBytes);
    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ(bank.readSlot(slot), patternRecord(slot)) << slot;
}

TEST_F(FileManTest, BankFilesWithoutDumpsLoadNothing)
{
    const auto edit = editBufferDumpOf(patternRecord(1));
    // The inputs are an empty file, an F0 without an F7, a lone edit-buffer dump and 5000 zero
    // bytes. None holds a program dump, so each bank load fails.
    for (const auto& content :
         {juce::MemoryBlock(), raw({0xF0, 1, 2, 3, 4, 5, 6, 7, 8}), edit, juce::MemoryBlock(5000, true)})
        EXPECT_FALSE(files.loadProgramBankFrom(fileWith(content))) << content.getSize();
    EXPECT_FALSE(files.loadProgramBankFrom(folder.getChildFile("missing")));
}

TEST_F(FileManTest, SavedProgramLoadsBack)
{
    const auto record = patternRecord(3);
    dialogs->answer = folder.getChildFile("My Lead");
    // The answer "My Lead" has no extension, so the file is stored as My Lead.p12p.
    ASSERT_EQ(
        resultOf([&](auto done) { files.saveSingleProgramFile(editBufferDumpOf(record), "My Lead", done); }),
        true);
    const auto saved = folder.getChildFile("My Lead.p12p");
    ASSERT_TRUE(saved.existsAsFile());
    // The saved file is the 1176-byte edit-buffer dump itself.
    EXPECT_EQ(saved.getSize(), 1176);
    EXPECT_EQ(dialogs->calls.back().request.title, "Save Prophet 12 Program");

    dialogs->answer = saved;
    ASSERT_TRUE(loadSingle(files));
    EXPECT_EQ(files.loadedProgram->getRecordBytes(), record);
}

TEST_F(FileManTest, SavedBankLoadsBack)
{
    Bank_Program source("User Bank 2");
    for (int slot = 0; slot < 99; ++slot)
        source.writeSlot(slot, patternRecord(slot * 3));
    dialogs->answer = folder.getChildFile("Bank");
    // The bank is saved as bank 1, and the dialog starts on a file named after the bank.
    ASSERT_EQ(resultOf([&](auto done) { files.saveProgramBankFile(source, 1, done); }), true);
    EXPECT_EQ(dialogs->calls.back().request.initialLocation.getFileName(), "User Bank 2");
    const auto saved = folder.getChildFile("Bank.p12b");
    ASSERT_EQ(saved.getSize(), 99 * 1178);

    dialogs->answer = saved;
    ASSERT_TRUE(loadBank(files));
    Bank_Program target("User Bank 3");
    target.importProgramDumps(files.fileBytes);
    // Loading the file and importing it back reproduces all 99 slots exactly.
    EXPECT_EQ(target.slots, source.slots);
}

TEST_F(FileManTest, LibraryFilesSaveAndReadBack)
{
    juce::MemoryBlock records;
    for (int k = 0; k < 4; ++k)
        records.append(patternRecord(k).getData(), 1024);
    dialogs->answer = folder.getChildFile("Sounds");
    ASSERT_EQ(resultOf([&](auto done) { files.saveLibraryFile(records, "Untitled", done); }), true);
    const auto saved = folder.getChildFile("Sounds.p12l");
    // The file is 26 bytes of header and footer around four 1024-byte records.
    EXPECT_EQ(saved.getSize(), 26 + 4 * 1024);
    EXPECT_EQ(files.readLibraryFile(saved), records);

    // 26 zero bytes parse as no records. 1050 bytes parse as one, since 1050 - 13 = 1037 holds one
    // whole record.
    EXPECT_EQ(files.readLibraryFile(fileWith(juce::MemoryBlock(26, true))).getSize(), 0u);
    EXPECT_EQ(files.readLibraryFile(fileWith(juce::MemoryBlock(1050, true))).getSize(), 1024u);
    EXPECT_EQ(files.readLibraryFile(folder.getChildFile("missing.p12l")).getSize(), 0u);
}

TEST_F(FileManTest, DialogWorkWaitsForTheAnswerAndUsesWhatWasAskedFor)
{
    // The dialogs do not block: each call returns with its dialog still open and finishes when answered.
    dialogs->holding = true;
    Bank_Program source("User Bank 4");
    for (int slot = 0; slot < 99; ++slot)
        source.writeSlot(slot, patternRecord(slot));
    const auto asked = source.slots;
    std::vector<bool> results;
    // The call returns with the dialog still held and no result yet.
    files.saveProgramBankFile(source, 2, [&results](bool saved) { results.push_back(saved); });
    const auto saved = folder.getChildFile("Later.p12b");
    EXPECT_TRUE(results.empty());
    ASSERT_NE(dialogs->held, nullptr);

    // What was asked for is written, not what the bank became while the dialog was open.
    source.writeSlot(0, patternRecord(200));
    dialogs->answer = folder.getChildFile("Later");
    // Answering the held dialog runs the save, which reports true once.
    dialogs->answerHeld();
    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(saved.existsAsFile());
    Bank_Program target("User Bank 1");
    dialogs->holding = false;
    dialogs->answer = saved;
    ASSERT_TRUE(loadBank(files));
    target.importProgramDumps(files.fileBytes);
    // The file holds the bank as it was when the save was asked for, so the change to slot 0 made
    // later is not in it.
    EXPECT_EQ(target.slots, asked);

    // A held load that is cancelled reads nothing and says so once.
    dialogs->holding = true;
    // loadedProgram is cleared so that a cancelled load can be seen to leave it empty.
    files.loadedProgram.reset();
    files.loadSingleProgramFile([&results](bool loaded) { results.push_back(loaded); });
    // While the dialog is held, only the earlier save result is present.
    EXPECT_EQ(results.size(), 1u);
    dialogs->answer.reset();
    dialogs->answerHeld();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The cancelled load reports false and reads no program.
    EXPECT_EQ(files.loadedProgram, nullptr);
}

// Malformed, truncated and random files through every reader: nothing crashes, loaded programs are whole
// records and banks keep 99 slots of 1024 bytes.
TEST_F(FileManTest, RandomFilesNeverBreakTheReaders)
{
    // A fixed seed makes the 300 rounds the same on every run.
    std::mt19937 rng(424242);
    // 99 zero records framed as a bank file, used as a known-good base to cut and corrupt.
    const auto validBank = vantle::buildBankFile(juce::MemoryBlock(99 * 1024, true), 0);
    const auto validProgram = editBufferDumpOf(patternRecord(5));

    Bank_Program bank("User Bank 1");
    bank.initialiseWithInitProgram();
    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock content;
        // round % 4 cycles through four kinds of damaged input, 75 rounds each.
        switch (round % 4)
        {
        case 0: // random bytes, rich in F0 and F7
        {
            content.setSize(rng() % 4000);
            auto* p = static_cast<uint8_t*>(content.getData());
            for (size_t i = 0; i < content.getSize(); ++i)
                p[i] = (rng() % 8 == 0) ? static_cast<uint8_t>(0xF0 + (rng() % 2) * 7)
                                        : static_cast<uint8_t>(rng());
            break;
        }
        case 1: // a valid bank cut anywhere
            content = validBank;
            // Cuts the bank to a random length strictly shorter than the whole.
            content.setSize(rng() % validBank.getSize());
            break;
        case 2: // a valid bank with flipped bytes
        {
            content = validBank;
            auto* p = static_cast<uint8_t*>(content.getData());
            for (int flips = 0; flips < 50; ++flips)
                p[rng() % content.getSize()] = static_cast<uint8_t>(rng());
            break;
        }
        default: // a valid program with stray bytes around it
        {
            // A random prefix of 0 to 19 bytes, placed on both sides of the program.
            Bytes prefix(rng() % 20);
            for (auto& b : prefix)
                b = static_cast<uint8_t>(rng());
            content = concat({raw(prefix), validProgram, raw(prefix)});
            break;
        }
        }
        const auto file = fileWith(content);

        // Every reader is tried on the same file, and any reader that succeeds must give
        // well-formed output.
        if (files.loadSingleProgramFrom(file))
        {
            ASSERT_EQ(files.loadedProgram->getRecordBytes().getSize(), 1024u) << round;
        }
        if (files.loadProgramBankFrom(file))
        {
            ASSERT_EQ(files.fileBytes.getSize() % 1178, 0u) << round;
            bank.importProgramDumps(files.fileBytes);
        }
        // The raw content is imported whether or not a reader accepted it; the bank must still
        // keep 99 slots of 1024 bytes.
        bank.importProgramDumps(content);
        ASSERT_EQ(bank.slots.getSize(), 99u * 1024) << round;

        const auto records = files.readLibraryFile(file);
        ASSERT_EQ(records.getSize() % 1024, 0u) << round;
        // A library read never yields more bytes than the file holds.
        ASSERT_LE(records.getSize(), content.getSize()) << round;
    }
}
