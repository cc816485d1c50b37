/*
 * Tests ProgramLibrary, a list of fixed-size program records (1024 bytes each in these tests) that
 * each carry a 16-character name and a category byte. Records arrive one at a time through
 * addRecord, or in bulk through importRecords followed by takeImport, and are changed with
 * renameRecord, removeRecord, splice and clear. A category filter and a search text decide which
 * records are visible and which row is selected. save, load and recordsOfLibraryFile move the
 * records to and from a library file built by vantle::buildLibraryFile.
 */
#include "files/ProgramLibrary.h"
#include "files/FileFormats.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

#include <cstring>

namespace
{
// A record with a recognisable body (seed), a name and a category.
juce::MemoryBlock makeRecord(int seed, const char* name, int category)
{
    // Zero-filled, so any byte the loop, the name and the category leave alone is 0.
    juce::MemoryBlock record(1024, true);
    auto* bytes = static_cast<juce::uint8*>(record.getData());
    // The first 400 bytes get (seed * 31 + i) & 0x7F, so they stay below 0x80 and each seed gives
    // its own body; seed 1 starts at 31 and seed 2 at 62.
    for (int i = 0; i < 400; ++i)
        bytes[i] = static_cast<juce::uint8>((seed * 31 + i) & 0x7F);
    // Name and category are written after the body, so they win wherever the two overlap.
    ProgramLibrary::writeName(record, name);
    bytes[ProgramLibrary::categoryOffset] = static_cast<juce::uint8>(category);
    return record;
}

juce::MemoryBlock concat(std::initializer_list<juce::MemoryBlock> parts)
{
    juce::MemoryBlock all;
    for (const auto& p : parts)
        all.append(p.getData(), p.getSize());
    return all;
}

juce::File tempFile(const char* name)
{
    return juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile(name);
}
} // namespace

TEST(ProgramLibrary, AddingTheSameProgramTwiceKeepsOneCopy)
{
    ProgramLibrary library;
    const auto record = makeRecord(1, "Brass", 3);
    // The first add returns true; the same bytes under the same name are refused, so the count
    // stays 1.
    EXPECT_TRUE(library.addRecord(record, "Brass"));
    EXPECT_FALSE(library.addRecord(record, "Brass"));
    EXPECT_EQ(library.size(), 1);
    // The name is part of the record: another name makes another program.
    EXPECT_TRUE(library.addRecord(record, "Brass 2"));
    EXPECT_EQ(library.size(), 2);
    // The program just added is the one selected: row 1 of two.
    EXPECT_EQ(library.getSelectedRow(), 1);
}

TEST(ProgramLibrary, NamesShowHighAndControlBytesAsA)
{
    auto record = makeRecord(1, "", 0);
    auto* bytes = static_cast<juce::uint8*>(record.getData());
    // Sixteen raw name bytes, including bytes at or above 0x80 and a control byte, with 0x7F at
    // the end.
    const char raw[] = "Caf\xE9 Pad\x01      \x7F";
    std::memcpy(bytes + ProgramLibrary::nameOffset, raw, 16);
    ProgramLibrary library;
    library.importRecords(record, 0);
    library.takeImport(false);
    // As the expectation shows, the high byte and the control byte read back as 'A', while the
    // spaces and the closing 0x7F are kept.
    EXPECT_EQ(library.getName(0), "CafA PadA      \x7F");
}

TEST(ProgramLibrary, WrittenNamesAreCutPaddedAndKeepOnlyPrintableCodes)
{
    juce::MemoryBlock record(1024, true);
    ProgramLibrary::writeName(record, juce::String::fromUTF8("A\xe2\x82\xac"
                                                             "B") +
                                          "0123456789abcdefXYZ");
    // The multi-byte character between A and B is written as one space, and the 20 characters that
    // remain are cut to the 16 a name holds.
    EXPECT_EQ(ProgramLibrary::displayName(static_cast<const juce::uint8*>(record.getData())),
              "A B0123456789abc");
    ProgramLibrary::writeName(record, "Lo");
    // A short name is padded with spaces to 16: "Lo" plus 14 spaces.
    EXPECT_EQ(ProgramLibrary::displayName(static_cast<const juce::uint8*>(record.getData())),
              "Lo              ");
}

TEST(ProgramLibrary, CategoryFilterSelectsANewProgramOnlyOfItsCategory)
{
    ProgramLibrary library;
    library.addRecord(makeRecord(1, "One", 4), "One");
    library.setFilterCategory(4);
    // From here on only category 4 is visible.
    library.refresh(ProgramLibrary::Filter::category);

    ASSERT_TRUE(library.addRecord(makeRecord(2, "Four", 4), "Four"));
    // A new program of the filtered category is visible and selected. It is record 1, after "One".
    EXPECT_EQ(library.getSelectedRecord(), 1);
    EXPECT_EQ(library.getVisibleCount(), 2);

    ASSERT_TRUE(library.addRecord(makeRecord(3, "Five", 5), "Five"));
    // A program outside the filter is added but not selected, and the visible count stays 2.
    EXPECT_EQ(library.getSelectedRow(), ProgramLibrary::noSelection);
    EXPECT_EQ(library.getVisibleCount(), 2);
    // The category counts cover every record, whatever the filter shows.
    EXPECT_EQ(library.getCategoryCounts()[4], 2);
    EXPECT_EQ(library.getCategoryCounts()[5], 1);
}

TEST(ProgramLibrary, ImportTakesEachDistinctRecordOnceButAnAppendMayDuplicate)
{
    const auto a = makeRecord(1, "A", 0);
    const auto b = makeRecord(2, "B", 0);
    ProgramLibrary library;
    // Five records in one block: duplicates inside a single import count once, so only a and b are
    // taken.
    library.importRecords(concat({a, b, a, a, b}), 0);
    EXPECT_EQ(library.getImportCount(), 2);
    library.takeImport(false);
    EXPECT_EQ(library.size(), 2);

    library.importRecords(concat({b}), 0);
    // With true, b is taken even though the library already holds it. The third record is a copy
    // of record 1.
    library.takeImport(true);
    EXPECT_EQ(library.size(), 3);
    EXPECT_EQ(library.getName(2), library.getName(1));
}

TEST(ProgramLibrary, ImportIgnoresPartialRecordsAndBadStarts)
{
    const auto a = makeRecord(1, "A", 0);
    ProgramLibrary library;
    // Each case gives the bytes, the offset to start reading at, and how many whole records should
    // be imported.
    struct Case
    {
        juce::MemoryBlock bytes;
        int start;
        int expected;
    };
    // Cases: 1023 bytes is one byte short of a record, so nothing is taken. Thirteen bytes of
    // padding then a, read from 13, gives one record. A 500-byte tail is a partial record and is
    // dropped. Starting at 1 leaves 1023 bytes. An offset below zero or past the end takes
    // nothing.
    const Case cases[] = {
        {juce::MemoryBlock(1023, true), 0, 0},
        {concat({juce::MemoryBlock(13, true), a}), 13, 1},
        {concat({juce::MemoryBlock(13, true), a, juce::MemoryBlock(500, true)}), 13, 1},
        {a, 1, 0},
        {a, -5, 0},
        {a, 5000, 0},
    };
    // The library is reused, and each import's count reflects that import alone.
    for (const auto& c : cases)
    {
        library.importRecords(c.bytes, c.start);
        EXPECT_EQ(library.getImportCount(), c.expected)
            << "start " << c.start << " size " << c.bytes.getSize();
    }
}

TEST(ProgramLibrary, SearchMatchesNamesIgnoringCaseWithinTheCategory)
{
    ProgramLibrary library;
    library.addRecord(makeRecord(1, "", 2), "Warm Pad");
    library.addRecord(makeRecord(2, "", 3), "Glass PAD");
    library.addRecord(makeRecord(3, "", 2), "Bass");
    library.addRecord(makeRecord(4, "", 2), "padded lead");

    library.setSearchText("pad");
    // The match ignores case: "Pad", "PAD" and "padded" all contain "pad", and "Bass" is left out.
    EXPECT_EQ(library.getVisible(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(library.getCategoryCounts()[2], 3) << "counts stay those of the whole library";

    library.setFilterCategory(2);
    library.refresh(ProgramLibrary::Filter::category);
    // Search and category filter apply together: of rows 0, 2 and 3 in category 2, only "Warm Pad"
    // and "padded lead" match.
    EXPECT_EQ(library.getVisible(), (std::vector<int>{0, 3}));

    library.setSearchText(juce::String::fromUTF8("p\xc3\xa9"));
    // No name contains "pé", so nothing is visible.
    EXPECT_EQ(library.getVisibleCount(), 0);

    library.setSearchText({});
    // Clearing the search leaves only the category filter: rows 0, 2 and 3.
    EXPECT_EQ(library.getVisible(), (std::vector<int>{0, 2, 3}));
    library.refresh(ProgramLibrary::Filter::all);
    EXPECT_EQ(library.getVisibleCount(), 4);
}

TEST(ProgramLibrary, RenameDeleteAndClear)
{
    ProgramLibrary library;
    library.addRecord(makeRecord(1, "", 1), "First");
    library.addRecord(makeRecord(2, "", 1), "Second");
    // An empty name keeps the old name and changes only the category.
    library.renameRecord(0, "", 7);
    // Names come back padded to 16 characters, hence trimEnd.
    EXPECT_EQ(library.getName(0).trimEnd(), "First");
    EXPECT_EQ(library.getCategory(0), 7);
    library.renameRecord(0, "Renamed", 8);
    EXPECT_EQ(library.getName(0).trimEnd(), "Renamed");
    library.setSearchText("ren");
    // The search sees the new name straight after the rename.
    EXPECT_EQ(library.getVisible(), (std::vector<int>{0}));
    library.setSearchText({});

    library.removeRecord(0);
    EXPECT_EQ(library.size(), 1);
    EXPECT_EQ(library.getName(0).trimEnd(), "Second");
    // An index past the end removes nothing.
    library.removeRecord(5);
    EXPECT_EQ(library.size(), 1);
    library.clear();
    EXPECT_TRUE(library.isEmpty());
    EXPECT_EQ(library.getVisibleCount(), 0);
}

TEST(ProgramLibrary, SaveAndLoadRoundTripAndAnEmptyLibraryWritesNothing)
{
    const auto file = tempFile("roundtrip.p12l");
    file.deleteFile();
    ProgramLibrary library;
    // An empty library writes no file and returns false.
    EXPECT_FALSE(library.save(file));
    EXPECT_FALSE(file.exists());

    library.addRecord(makeRecord(1, "", 1), "One");
    library.addRecord(makeRecord(2, "", 2), "Two");
    ASSERT_TRUE(library.save(file));
    // A 26-byte file part followed by the two 1024-byte records.
    EXPECT_EQ(file.getSize(), 26 + 2 * 1024);

    ProgramLibrary loaded;
    ASSERT_TRUE(loaded.load(file));
    EXPECT_EQ(loaded.getRecords(), library.getRecords());

    library.clear();
    EXPECT_FALSE(library.save(file));
    // Saving the cleared library fails and leaves the earlier file as it was.
    EXPECT_EQ(file.getSize(), 26 + 2 * 1024);
    file.deleteFile();
}

TEST(ProgramLibrary, BadLibraryFilesLoadNothingAndKeepTheLibrary)
{
    const auto record = makeRecord(1, "Keep", 0);
    const auto good = vantle::buildLibraryFile(concat({record, makeRecord(2, "Two", 0)}));
    // Cut after 13 + 1024 + 600 bytes, so the copy holds at most one whole record.
    juce::MemoryBlock truncated(good.getData(), 13 + 1024 + 600);
    juce::MemoryBlock foreign(good);
    // Changing the first byte makes the header unrecognised.
    static_cast<char*>(foreign.getData())[0] = 'X';
    juce::Random random(7);
    // 5000 seeded random bytes, so the noise is the same on every run.
    juce::MemoryBlock noise(5000, false);
    random.fillBitsRandomly(noise.getData(), noise.getSize());

    EXPECT_EQ(ProgramLibrary::recordsOfLibraryFile(truncated).getSize(), 1024u) << "whole records only";
    EXPECT_TRUE(ProgramLibrary::recordsOfLibraryFile(foreign).isEmpty());
    EXPECT_TRUE(ProgramLibrary::recordsOfLibraryFile(noise).isEmpty());
    // The 13-byte header alone yields no records.
    EXPECT_TRUE(ProgramLibrary::recordsOfLibraryFile(juce::MemoryBlock(vantle::libraryHeader, 13)).isEmpty());
    EXPECT_TRUE(ProgramLibrary::recordsOfLibraryFile({}).isEmpty());

    const auto file = tempFile("bad.p12l");
    // Each bad file fails to load, and the library keeps the one record it had before.
    for (const auto* bad : {&foreign, &noise})
    {
        ProgramLibrary library;
        library.addRecord(record, "Keep");
        ASSERT_TRUE(file.replaceWithData(bad->getData(), bad->getSize()));
        EXPECT_FALSE(library.load(file));
        EXPECT_EQ(library.size(), 1);
    }
    ProgramLibrary library;
    EXPECT_FALSE(library.load(tempFile("missing.p12l")));
    file.deleteFile();
}

TEST(ProgramLibrary, SelectingOutsideTheRowsSelectsNothing)
{
    ProgramLibrary library;
    library.addRecord(makeRecord(1, "", 0), "A");
    // Rows below zero or at or past the single row are refused, and the selection is cleared
    // rather than kept.
    for (int row : {-1, 1, 1000})
    {
        EXPECT_FALSE(library.selectRow(row));
        EXPECT_EQ(library.getSelectedRecord(), ProgramLibrary::noSelection);
    }
    EXPECT_TRUE(library.selectRow(0));
    EXPECT_EQ(library.getSelectedRecord(), 0);
}

// What undo hands the library: records out and in at one place, the rest unmoved; counts beyond the
// library are cut, a place outside it and a part of a record change nothing.
TEST(ProgramLibrary, SpliceReplacesRecordsInPlace)
{
    // Five records whose categories differ, so every one is distinct.
    const auto a = makeRecord(1, "A", 0);
    const auto b = makeRecord(2, "B", 1);
    const auto c = makeRecord(3, "C", 2);
    const auto x = makeRecord(4, "X", 3);
    const auto y = makeRecord(5, "Y", 4);
    struct Case
    {
        const char* what;
        int index;
        int remove;
        juce::MemoryBlock insert;
        juce::MemoryBlock expected;
    };
    // For example, "remove beyond the end" at index 2 removing 5 removes only c, the one record
    // there, and leaves a and b. Index 3 equals the size and appends, while index 4 is past it and
    // changes nothing.
    const std::vector<Case> cases{
        {"insert in the middle", 1, 0, x, concat({a, x, b, c})},
        {"insert at the end", 3, 0, concat({x, y}), concat({a, b, c, x, y})},
        {"remove one", 1, 1, {}, concat({a, c})},
        {"replace one by two", 0, 1, concat({x, y}), concat({x, y, b, c})},
        {"remove beyond the end", 2, 5, {}, concat({a, b})},
        {"index beyond the library", 4, 0, x, concat({a, b, c})},
        {"negative index", -1, 1, x, concat({a, b, c})},
        {"part of a record", 1, 0, juce::MemoryBlock(x.getData(), 500), concat({a, b, c})},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.what);
        ProgramLibrary library;
        library.importRecords(concat({a, b, c}), 0);
        library.takeImport(false);
        library.splice(t.index, t.remove, t.insert);
        EXPECT_EQ(library.getRecords(), t.expected);
        // After every splice the visible list is rebuilt to show all records.
        EXPECT_EQ(library.getVisibleCount(), library.size());
    }
}
