/*
 * Checks the built-in data against what the generator code builds: the initial program's record
 * and its framed dump, the program object's starting state, and the factory data's layout of
 * 13-byte markers around the program area and a zeroed list. BankFolder's embedded copies are
 * compared with freshly built ones, and its factory banks with slices of the whole data. Its
 * getters are called again after one returned copy is altered, to show that each call returns its
 * own copy. When the build defines a generator executable and a committed data folder, one more
 * test runs the generator and compares its two output files byte for byte.
 */
#include "generators/BuiltinData.h"
#include "model/BankFolder.h"
#include "model/DSI_Program.h"
#include "model/MsBitPacking.h"
#include "support/ExpectedInitProgram.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

namespace
{
const uint8_t* bytesOf(const juce::MemoryBlock& block)
{
    return static_cast<const uint8_t*>(block.getData());
}

std::vector<uint8_t> toVector(const juce::MemoryBlock& block)
{
    return {bytesOf(block), bytesOf(block) + block.getSize()};
}

std::vector<uint8_t> unpackedInitDump(const juce::MemoryBlock& dump)
{
    std::vector<uint8_t> record(1024);
    // Skips the six header bytes and passes the rest, including the last byte, to unpackRecord,
    // which fills the 1024-byte record.
    vantle::unpackRecord(bytesOf(dump) + 6, dump.getSize() - 6, record.data());
    return record;
}
} // namespace

TEST(InitProgram, RecordHoldsExactlyTheBasicProgramValues)
{
    const auto record = vantle::buildInitProgramRecord();
    const auto expected = vantle::test::expectedInitRecord();
    // Compared byte by byte, so a failure reports each differing index in the record rather than a
    // single mismatch.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(record[i], expected[i]) << "record byte " << i;
}

TEST(InitProgram, DumpIsAFramedProgramDumpOfTheRecord)
{
    const auto dump = vantle::buildInitProgramDump();
    // 1178 bytes in all: six fixed header bytes at the start and 0xF7 at index 1177, with the body
    // between them.
    ASSERT_EQ(dump.getSize(), 1178u);
    const auto* b = bytesOf(dump);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 6), (std::vector<uint8_t>{0xF0, 0x01, 0x2A, 0x02, 0x00, 0x00}));
    EXPECT_EQ(b[1177], 0xF7);
    // Every byte between the first and the last must be below 0x80, the range MIDI allows for
    // SysEx data.
    for (size_t i = 1; i < 1177; ++i)
        ASSERT_LT(b[i], 0x80) << "SysEx data byte " << i;
    EXPECT_EQ(unpackedInitDump(dump), vantle::test::expectedInitRecord());
}

TEST(InitProgram, DsiProgramStartsWithItAndNamesIt)
{
    DSI_Program program;
    EXPECT_EQ(toVector(program.getRecordBytes()), vantle::test::expectedInitRecord());
    EXPECT_EQ(program.name, "Basic Program   ");
}

TEST(BuiltinData, FactoryDataLayout)
{
    const auto data = vantle::buildFactoryData();
    ASSERT_EQ(data.getSize(), 405876u);
    const auto* b = bytesOf(data);
    // Reads 13 bytes at an offset, which is the length of each of the four markers checked here.
    auto text = [b](size_t at) { return std::string(reinterpret_cast<const char*>(b) + at, 13); };
    EXPECT_EQ(text(0), "Proph12 Data>");
    // The program area runs from byte 13 to 13 + 405504. The data's closing marker and then the
    // list's opening marker follow it.
    EXPECT_EQ(text(13 + 405504), "<Proph12 Data");
    EXPECT_EQ(text(13 + 405504 + 13), "Proph12pList>");
    EXPECT_EQ(text(405876 - 13), "<Proph12pList");
    // The 320 bytes between the list's two markers, from 405543 up to 405863, must all be zero.
    for (size_t i = 13 + 405504 + 26; i < 405876 - 13; ++i)
        ASSERT_EQ(b[i], 0) << "list byte " << i;

    const auto programs = vantle::buildFactoryPrograms();
    for (size_t p = 0; p < programs.size(); ++p)
        ASSERT_EQ(std::memcmp(b + 13 + p * 1024, programs[p].data(), 1024), 0) << "program " << p;
}

TEST(BuiltinData, EmbeddedDataIsWhatTheDesignCodeBuilds)
{
    EXPECT_EQ(BankFolder::getInitProgramDump(), vantle::buildInitProgramDump());
    EXPECT_EQ(BankFolder::getFactoryData(), vantle::buildFactoryData());
}

TEST(BuiltinData, FactoryBanksAreSlicesOfTheFactoryData)
{
    const auto data = BankFolder::getFactoryData();
    // Four banks of 101376 bytes fill 4 × 101376 = 405504 bytes, which is the whole program area,
    // so bank k starts at 13 + k × 101376.
    for (int k = 0; k < 4; ++k)
    {
        const auto bank = BankFolder::getFactoryBank(k);
        ASSERT_EQ(bank.getSize(), 101376u) << "bank " << k;
        EXPECT_EQ(std::memcmp(bank.getData(), bytesOf(data) + 13 + k * 101376, 101376), 0) << "bank " << k;
    }
    // An index outside 0..3, negative or far too large, gives an empty block rather than failing.
    for (int k : {-1, 4, 1000})
        EXPECT_EQ(BankFolder::getFactoryBank(k).getSize(), 0u) << "bank " << k;
}

TEST(BuiltinData, EveryCallHandsOutAFreshCopy)
{
    auto first = BankFolder::getInitProgramDump();
    // Flips byte 10 of one copy. A later call must still match a freshly built dump, so the getter
    // cannot be handing out storage that this copy could change.
    static_cast<uint8_t*>(first.getData())[10] ^= 0xFF;
    EXPECT_EQ(BankFolder::getInitProgramDump(), vantle::buildInitProgramDump());
}

#if defined(VANTLE_DATA_GENERATOR) && defined(VANTLE_COMMITTED_DATA_DIR)
TEST(BuiltinData, GeneratorReproducesTheCommittedFilesByteForByte)
{
    // createTempFile only names an unused path; the next line turns that path into a directory.
    const auto folder = juce::File::createTempFile("generated");
    ASSERT_TRUE(folder.createDirectory().wasOk());

    juce::ChildProcess generator;
    ASSERT_TRUE(generator.start(juce::StringArray{VANTLE_DATA_GENERATOR, folder.getFullPathName()}));
    // Waits up to 120000 ms, two minutes, for the generator to exit before reading its exit code.
    ASSERT_TRUE(generator.waitForProcessToFinish(120000));
    ASSERT_EQ(generator.getExitCode(), 0u);

    const juce::File committed(VANTLE_COMMITTED_DATA_DIR);
    for (const char* name : {"init_program.syx", "factory_data.dat"})
    {
        juce::MemoryBlock fresh, stored;
        ASSERT_TRUE(folder.getChildFile(name).loadFileAsData(fresh)) << name;
        ASSERT_TRUE(committed.getChildFile(name).loadFileAsData(stored)) << name;
        EXPECT_TRUE(fresh == stored) << name
                                     << " differs from the committed file: run the generator and commit";
    }
    // Only the two data files are written; no temporary file is left behind.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    // Removes the temporary folder together with both generated files.
    folder.deleteRecursively();
}
#endif
