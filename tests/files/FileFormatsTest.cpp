/*
 * Tests the byte formats the program reads and writes. These are: finding the first SysEx message,
 * framing one 1024-byte record as a program dump, bank files of 99 dumps, library files with a
 * 13-byte header and footer, data containers cut into banks of 99 records, extension rules for
 * saved files, and writeFileSafely. Record content comes from patternRecords. The helpers bytesOf
 * and block convert between MemoryBlock and byte vectors, so cases can be written as literals.
 * File tests run in TempFolder, which gives each test its own new folder and removes it
 * afterwards.
 */
#include "files/FileFormats.h"
#include "model/DSI_Program.h"
#include "support/ByteHelpers.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

namespace
{
using vantle::test::block;
using vantle::test::Bytes;
using vantle::test::bytesOf;

// Fills count records of 1024 bytes with (i * 7 + seed) % 256; with seed 3 the bytes start 3, 10,
// 17. Because 1024 * 7 is a multiple of 256, all records in one block carry the same bytes, and
// only the seed changes them.
juce::MemoryBlock patternRecords(int count, int seed)
{
    juce::MemoryBlock records(static_cast<size_t>(count) * 1024, false);
    auto* p = static_cast<uint8_t*>(records.getData());
    for (size_t i = 0; i < records.getSize(); ++i)
        p[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed)) % 256);
    return records;
}

// A folder inside the test run's home folder, removed again at the end of each test.
class TempFolder : public ::testing::Test
{
protected:
    // getNonexistentSibling picks a name not yet on disk, so a folder left behind by an earlier
    // run does not clash. The name is chosen when the fixture is constructed, before SetUp creates
    // the folder.
    juce::File folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                            .getChildFile("file-formats-test")
                            .getNonexistentSibling();
    void SetUp() override { ASSERT_TRUE(folder.createDirectory().wasOk()); }
    void TearDown() override { folder.deleteRecursively(); }

    // Counts the files and subfolders directly inside the folder, not deeper ones.
    int filesInFolder() const { return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories); }
};
} // namespace

TEST(FileFormats, FindFirstSysExMessage)
{
    struct Case
    {
        const char* what;
        Bytes input;
        Bytes expected;
    };
    // The expected message runs from the first F0 to the first F7 after it, both included. An F0
    // in between stays in the body, and an F7 before the first F0 ends nothing.
    const Case cases[] = {
        {"empty", {}, {}},
        {"no F0", {0x01, 0x02, 0xF7}, {}},
        {"F0 without F7", {0xF0, 0x01, 0x02}, {}},
        {"F7 only before the F0", {0xF7, 0xF0, 0x01}, {}},
        {"whole message", {0xF0, 0x01, 0xF7}, {0xF0, 0x01, 0xF7}},
        {"shortest message", {0xF0, 0xF7}, {0xF0, 0xF7}},
        {"bytes around it are dropped", {0x11, 0x22, 0xF0, 0x05, 0xF7, 0x33}, {0xF0, 0x05, 0xF7}},
        {"first of two", {0xF0, 0x01, 0xF7, 0xF0, 0x02, 0x03, 0xF7}, {0xF0, 0x01, 0xF7}},
        {"second F0 before the F7 belongs to the first",
         {0xF0, 0x01, 0xF0, 0x02, 0xF7},
         {0xF0, 0x01, 0xF0, 0x02, 0xF7}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytesOf(vantle::findFirstSysExMessage(block(c.input))), c.expected) << c.what;
}

TEST(FileFormats, ProgramDumpFraming)
{
    const auto record = patternRecords(1, 3);
    const auto dump = vantle::buildProgramDump(record.getData(), record.getSize(), 2, 97);
    const auto b = bytesOf(dump);
    // 1178 bytes: the six header bytes checked next, 1171 body bytes and the closing F7.
    ASSERT_EQ(b.size(), 1178u);
    // The header is F0 and three fixed bytes, followed by the bank number (2) and program number
    // (97) as given.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 6), (Bytes{0xF0, 0x01, 0x2A, 0x02, 2, 97}));
    EXPECT_EQ(b.back(), 0xF7);
    // Only the first and last bytes may have the top bit set; every byte between them must be
    // below 0x80.
    for (size_t i = 1; i < 1177; ++i)
        ASSERT_LT(b[i], 0x80) << i;

    DSI_Program program;
    // Reading the dump back with DSI_Program must give the original record, so writing and reading
    // round-trip.
    ASSERT_TRUE(program.loadProgramData(dump));
    EXPECT_EQ(program.getRecordBytes(), record);

    // Numbers are kept to seven bits, and a short or missing record is packed with zeros.
    const auto odd = bytesOf(vantle::buildProgramDump(record.getData(), 10, 200, -1));
    // Bank 200 is written as 200 & 0x7F = 72, and program -1 is written as 0x7F.
    EXPECT_EQ(odd[4], 200 & 0x7F);
    EXPECT_EQ(odd[5], 0x7F);
    ASSERT_TRUE(program.loadProgramData(block(odd)));
    // Only the ten given bytes are kept; the rest of the 1024-byte record reads back as zeros.
    auto expected = juce::MemoryBlock(1024, true);
    expected.copyFrom(record.getData(), 0, 10);
    EXPECT_EQ(program.getRecordBytes(), expected);
    // A null record of size 0 still gives a dump that loads, and it reads back as 1024 zero bytes.
    ASSERT_TRUE(program.loadProgramData(vantle::buildProgramDump(nullptr, 0, 0, 0)));
    EXPECT_EQ(program.getRecordBytes(), juce::MemoryBlock(1024, true));
}

TEST(FileFormats, BankFileHoldsNinetyNineNumberedDumpsInSlotOrder)
{
    const auto slots = patternRecords(99, 1);
    const auto file = vantle::buildBankFile(slots, 3);
    // The file is 99 dumps of 1178 bytes each, back to back, with nothing between them.
    ASSERT_EQ(file.getSize(), 99u * 1178);

    DSI_Program scanner;
    ASSERT_EQ(scanner.collectProgramDumps(file), 99);
    for (int slot = 0; slot < 99; ++slot)
    {
        // Slot k's dump starts at k * 1178. Its header carries bank 3 and the slot index as the
        // program number.
        const juce::MemoryBlock dump(static_cast<const uint8_t*>(file.getData()) + slot * 1178, 1178);
        const auto b = bytesOf(dump);
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 6),
                  (Bytes{0xF0, 0x01, 0x2A, 0x02, 3, static_cast<uint8_t>(slot)}));
        DSI_Program program;
        ASSERT_TRUE(program.loadProgramData(dump));
        // Slot k's record must match the source bytes from k * 1024 onward.
        EXPECT_EQ(std::memcmp(program.getRecordBytes().getData(),
                              static_cast<const uint8_t*>(slots.getData()) + slot * 1024, 1024),
                  0)
            << slot;
    }

    // A bank that holds fewer slots is written with empty records for the rest.
    const auto shortFile = vantle::buildBankFile(patternRecords(2, 1), 0);
    // Built from only two records, the file is still 99 dumps long, and slot 98 holds an all-zero
    // record.
    ASSERT_EQ(shortFile.getSize(), 99u * 1178);
    DSI_Program last;
    ASSERT_TRUE(last.loadProgramData(
        juce::MemoryBlock(static_cast<const uint8_t*>(shortFile.getData()) + 98 * 1178, 1178)));
    EXPECT_EQ(last.getRecordBytes(), juce::MemoryBlock(1024, true));
}

TEST(FileFormats, LibraryRecordCount)
{
    struct Case
    {
        size_t size;
        int records;
    };
    // The count is (size - 13) / 1024, rounded down and never below zero. For example, 1037 - 13 =
    // 1024 gives 1 and 1036 gives 0. Size 26 + 5 * 1024 - 14 leaves 5 * 1024 - 1 and gives 4. The
    // footer need not be present, as the case 13 + 3 * 1024 shows.
    const Case cases[] = {{0, 0},
                          {12, 0},
                          {13, 0},
                          {26, 0},
                          {1036, 0},
                          {1037, 1},
                          {1050, 1},
                          {26 + 2 * 1024, 2},
                          {26 + 5 * 1024 - 14, 4},
                          {13 + 3 * 1024, 3}};
    for (const auto& c : cases)
    {
        const juce::MemoryBlock file(c.size, true);
        EXPECT_EQ(vantle::libraryRecordCount(file), c.records) << c.size;
        // parseLibraryFile must return exactly that many whole records.
        EXPECT_EQ(vantle::parseLibraryFile(file).getSize(), static_cast<size_t>(c.records) * 1024) << c.size;
    }
}

TEST(FileFormats, LibraryFileRoundTrip)
{
    const auto records = patternRecords(3, 9);
    const auto file = vantle::buildLibraryFile(records);
    // The 26 extra bytes are the 13-byte header and the 13-byte footer around the records.
    ASSERT_EQ(file.getSize(), 26u + 3 * 1024);
    const auto* b = static_cast<const char*>(file.getData());
    EXPECT_EQ(std::string(b, 13), "Zerav  Libr >");
    EXPECT_EQ(std::string(b + file.getSize() - 13, 13), "< Zerav  Libr");
    EXPECT_EQ(vantle::parseLibraryFile(file), records);

    // The header is not checked when reading; a partial record is dropped when writing.
    auto foreign = file;
    std::memset(foreign.getData(), 'x', 13);
    EXPECT_EQ(vantle::parseLibraryFile(foreign), records);
    auto ragged = records;
    // Three extra bytes after the last whole record are dropped, so the file equals the one built
    // from the three records alone.
    ragged.append("abc", 3);
    EXPECT_EQ(vantle::buildLibraryFile(ragged), file);
    // With no records, the file is still 26 bytes of header and footer.
    EXPECT_EQ(vantle::buildLibraryFile({}).getSize(), 26u);
}

TEST(FileFormats, DataContainerBanks)
{
    const auto records = patternRecords(2 * 99, 4);
    const auto container = vantle::buildDataContainer(records);
    // 101376 = 99 * 1024, which is one bank of records. The container is a 13-byte header, two
    // banks and a 13-byte footer.
    ASSERT_EQ(container.getSize(), 13u + 2 * 101376 + 13);
    const auto* b = static_cast<const char*>(container.getData());
    EXPECT_EQ(std::string(b, 13), "Proph12 Data>");
    EXPECT_EQ(std::string(b + container.getSize() - 13, 13), "<Proph12 Data");

    for (int bank = 0; bank < 2; ++bank)
    {
        const auto slice = vantle::dataContainerBank(container, bank);
        ASSERT_TRUE(slice.has_value()) << bank;
        EXPECT_EQ(std::memcmp(slice->getData(),
                              static_cast<const uint8_t*>(records.getData()) + bank * 101376, 101376),
                  0);
    }
    // A negative bank, the bank just past the end and a very large bank number each give no slice.
    for (int bank : {-1, 2, 1 << 30})
        EXPECT_FALSE(vantle::dataContainerBank(container, bank).has_value()) << bank;
    // A container one byte short of a full bank gives no bank 0.
    EXPECT_FALSE(vantle::dataContainerBank(juce::MemoryBlock(13 + 101375, true), 0).has_value());
}

TEST(FileFormats, SaveExtensionRule)
{
    const auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    struct Case
    {
        const char* chosen;
        const char* pattern;
        const char* stored;
    };
    // Each case lists the file chosen in the dialog, the dialog's pattern and the file actually
    // stored. A name without an extension gains the pattern's extension, and so does "Bank.a".
    // "Sounds.p12l", "Lead.syx" and "x.ab" are stored as chosen.
    const Case cases[] = {
        {"Bank", "*.p12b", "Bank.p12b"},
        {"Bank.a", "*.p12b", "Bank.a.p12b"},
        {"Sounds.p12l", "*.p12l", "Sounds.p12l"},
        {"Sounds", "*.p12l", "Sounds.p12l"},
        {"Lead.syx", "*.p12p", "Lead.syx"},
        {"x.ab", "*.p12p", "x.ab"},
        {"Set", "*.fxb", "Set.fxb"},
        {"My Bank 2", "*.p12b", "My Bank 2.p12b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vantle::withSaveExtension(folder.getChildFile(c.chosen), c.pattern),
                  folder.getChildFile(c.stored))
            << c.chosen;
}

TEST_F(TempFolder, WriteFileSafelyCreatesAndReplaces)
{
    // writeFileSafely has to create two levels of missing parent folders here.
    const auto target = folder.getChildFile("sub").getChildFile("deeper").getChildFile("bank.p12b");
    ASSERT_TRUE(vantle::writeFileSafely(target, patternRecords(2, 0)));
    juce::MemoryBlock read;
    ASSERT_TRUE(target.loadFileAsData(read));
    EXPECT_EQ(read, patternRecords(2, 0));

    // A shorter new content replaces the old one entirely.
    ASSERT_TRUE(vantle::writeFileSafely(target, patternRecords(1, 5)));
    read.reset();
    ASSERT_TRUE(target.loadFileAsData(read));
    EXPECT_EQ(read, patternRecords(1, 5));
    ASSERT_TRUE(vantle::writeFileSafely(target, juce::MemoryBlock()));
    // Writing an empty block leaves a file of size zero, not a missing file.
    EXPECT_EQ(target.getSize(), 0);

    // No temporary file is left behind.
    EXPECT_EQ(target.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(TempFolder, WriteFileSafelyFailsWithoutHarm)
{
    const auto existing = folder.getChildFile("keep.p12l");
    ASSERT_TRUE(existing.replaceWithText("old content"));
    const auto aFolder = folder.getChildFile("a folder");
    ASSERT_TRUE(aFolder.createDirectory().wasOk());

    // Each call must fail: the target is a folder, the parent is a file, the File is empty, or the
    // source is null with a nonzero size.
    EXPECT_FALSE(vantle::writeFileSafely(aFolder, patternRecords(1, 0))); // target is a folder
    EXPECT_FALSE(
        vantle::writeFileSafely(existing.getChildFile("x"), patternRecords(1, 0))); // parent is a file
    EXPECT_FALSE(vantle::writeFileSafely(juce::File(), patternRecords(1, 0)));
    EXPECT_FALSE(vantle::writeFileSafely(existing, nullptr, 10));

    // After these failures the old file keeps its text, the folder remains, and the test folder
    // holds just these two entries.
    EXPECT_EQ(existing.loadFileAsString(), "old content");
    EXPECT_TRUE(aFolder.isDirectory());
    EXPECT_EQ(filesInFolder(), 2);
}
