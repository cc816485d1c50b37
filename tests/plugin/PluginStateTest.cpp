/*
 * Checks the two binary state chunks of PluginState. A full chunk holds a 29-byte header, 99
 * program records of 1024 bytes, the current record and one byte of program index, 102430 bytes in
 * all; a program chunk holds a 33-byte header and one record, 1057 bytes. Records come from
 * patternRecord, whose bytes depend on the seed and on the position, so a slot written in the
 * wrong place fails a byte compare. The tests fix the offsets, the padding and cutting of records,
 * which input sizes are read, that the bank header is not compared, and that input of any size is
 * read only within its length.
 */
#include "files/PluginState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// The bytes are (seed * 31 + i * 7) & 0xFF, so records of different seeds differ and a record
// shifted by a byte does not match.
juce::MemoryBlock patternRecord(int seed, size_t size = PluginState::recordSize)
{
    juce::MemoryBlock record(size);
    for (size_t i = 0; i < size; ++i)
        record[i] = static_cast<char>((seed * 31 + static_cast<int>(i) * 7) & 0xFF);
    return record;
}

// Reading the byte as unsigned keeps comparisons such as 300 & 0xFF = 44 free of char's sign.
juce::uint8 byteAt(const juce::MemoryBlock& block, size_t i)
{
    return static_cast<juce::uint8>(block[i]);
}

TEST(FullChunk, LayoutIsByteExact)
{
    const auto current = patternRecord(500);
    const auto chunk = PluginState::writeFull([](int slot) { return patternRecord(slot); }, current, 7);

    // 29 + 99 * 1024 + 1024 + 1 = 102430; the current record starts at 29 + 99 * 1024 = 101405,
    // and the index byte sits at 102429.
    ASSERT_EQ(chunk.getSize(), 102430u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), 29),
              "Prophet12VantleBankVersion100");
    for (int slot : {0, 1, 50, 98})
        EXPECT_EQ(std::memcmp(chunk.begin() + 29 + slot * 1024, patternRecord(slot).getData(), 1024), 0)
            << "slot " << slot;
    EXPECT_EQ(std::memcmp(chunk.begin() + 101405, current.getData(), 1024), 0);
    EXPECT_EQ(byteAt(chunk, 102429), 7);
}

TEST(FullChunk, ShortAndLongRecordsAreZeroFilledOrCut)
{
    // Slot 3 gets 10 bytes, the others 2000, and the current record is empty. Each is padded with
    // zeros or cut to 1024, so the chunk size stays the same.
    const auto chunk = PluginState::writeFull(
        [](int slot) { return slot == 3 ? patternRecord(3, 10) : patternRecord(slot, 2000); },
        juce::MemoryBlock(), 300);
    ASSERT_EQ(chunk.getSize(), 102430u);
    const size_t slot3 = 29 + 3 * 1024;
    EXPECT_EQ(std::memcmp(chunk.begin() + slot3, patternRecord(3, 10).getData(), 10), 0);
    for (size_t i = 10; i < 1024; ++i)
        ASSERT_EQ(byteAt(chunk, slot3 + i), 0) << i;
    for (size_t i = 0; i < 1024; ++i)
        ASSERT_EQ(byteAt(chunk, 101405 + i), 0) << "empty current record reads as zeros";
    EXPECT_EQ(byteAt(chunk, 102429), 300 & 0xFF) << "only the low byte of the index is kept";
}

TEST(FullChunk, ReadsBackWhatWasWritten)
{
    const auto chunk =
        PluginState::writeFull([](int slot) { return patternRecord(slot); }, patternRecord(77), 42);
    const auto content = PluginState::readFull(chunk.getData(), static_cast<int>(chunk.getSize()));
    ASSERT_TRUE(content.has_value());
    // The 99 records come back as one block, slot after slot.
    ASSERT_EQ(content->programs.getSize(), 99u * 1024u);
    for (int slot = 0; slot < 99; ++slot)
        ASSERT_EQ(std::memcmp(content->programs.begin() + slot * 1024, patternRecord(slot).getData(), 1024),
                  0);
    EXPECT_TRUE(content->whole);
    EXPECT_EQ(content->current, patternRecord(77));
    EXPECT_EQ(content->programIndex, 42);
}

TEST(FullChunk, SizeDecidesWhatIsRead)
{
    const auto chunk =
        PluginState::writeFull([](int slot) { return patternRecord(slot); }, patternRecord(77), 5);
    struct Case
    {
        int size;
        bool read, whole;
    };
    // The cases expect a read from 101405 bytes on, the header plus 99 records; whole is set only
    // at 102430, once the current record and the index byte are there.
    for (const Case& c : {Case{0, false, false}, Case{29, false, false}, Case{101404, false, false},
                          Case{101405, true, false}, Case{102429, true, false}, Case{102430, true, true}})
    {
        const auto content = PluginState::readFull(chunk.getData(), c.size);
        EXPECT_EQ(content.has_value(), c.read) << c.size;
        if (content)
        {
            EXPECT_EQ(content->whole, c.whole) << c.size;
        }
    }
    // A longer chunk (some later version) still gives its first 102430 bytes.
    juce::MemoryBlock longer(chunk);
    longer.append("extra", 5);
    const auto content = PluginState::readFull(longer.getData(), static_cast<int>(longer.getSize()));
    ASSERT_TRUE(content && content->whole);
    EXPECT_EQ(content->programIndex, 5);
    // A null pointer or a negative size gives no content.
    EXPECT_FALSE(PluginState::readFull(nullptr, 200000).has_value());
    EXPECT_FALSE(PluginState::readFull(chunk.getData(), -1).has_value());
}

TEST(FullChunk, MagicIsNotCompared)
{
    auto chunk = PluginState::writeFull([](int slot) { return patternRecord(slot); }, patternRecord(1), 2);
    // The header is overwritten, yet the chunk still reads.
    std::memset(chunk.getData(), 'x', 29);
    EXPECT_TRUE(PluginState::readFull(chunk.getData(), static_cast<int>(chunk.getSize())).has_value());
}

TEST(ProgramChunk, LayoutAndRoundTrip)
{
    const auto record = patternRecord(9);
    const auto chunk = PluginState::writeProgram(record);
    ASSERT_EQ(chunk.getSize(), 1057u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(chunk.getData()), 33),
              "Prophet12VantleSettingsVersion100");
    EXPECT_EQ(std::memcmp(chunk.begin() + 33, record.getData(), 1024), 0);

    const auto back = PluginState::readProgram(chunk.getData(), static_cast<int>(chunk.getSize()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);

    // Any size below 1057, including a negative one, gives nothing.
    for (int size : {-5, 0, 33, 1056})
        EXPECT_FALSE(PluginState::readProgram(chunk.getData(), size).has_value()) << size;
    EXPECT_FALSE(PluginState::readProgram(nullptr, 1057).has_value());
    // A 3-byte record is still written at the full chunk length.
    EXPECT_EQ(PluginState::writeProgram(patternRecord(1, 3)).getSize(), 1057u);
}

TEST(ProgramChunk, PresetSignatureIsTheFirst23Bytes)
{
    const auto chunk = PluginState::writeProgram(patternRecord(1));
    // Only the first 23 bytes count: a different version suffix still matches, while 22 bytes or
    // the bank header do not.
    EXPECT_TRUE(PluginState::hasPresetSignature(chunk.getData(), chunk.getSize()));
    EXPECT_TRUE(PluginState::hasPresetSignature("Prophet12VantleSettings", 23));
    EXPECT_TRUE(PluginState::hasPresetSignature("Prophet12VantleSettingsVersion999", 33));
    EXPECT_FALSE(PluginState::hasPresetSignature("Prophet12VantleSetting", 22));
    EXPECT_FALSE(PluginState::hasPresetSignature("Prophet12VantleBankVersion100", 29));
    EXPECT_FALSE(PluginState::hasPresetSignature(nullptr, 1057));
}

TEST(ChunkFuzz, RandomBytesOfAnySizeNeverReadPastTheEnd)
{
    std::mt19937 rng(4242);
    for (int run = 0; run < 200; ++run)
    {
        // Sizes cluster around the two chunk sizes and their boundaries.
        static const int anchors[] = {0, 1, 29, 33, 1056, 1057, 1058, 101404, 101405, 102429, 102430, 102431};
        // Each size is an anchor plus or minus 2, clamped at 0.
        const int size = std::max(0, anchors[rng() % 12] + static_cast<int>(rng() % 5) - 2);
        // Exactly sized heap block, so a sanitizer or guard page would see any overread.
        std::vector<char> bytes(static_cast<size_t>(size));
        for (auto& b : bytes)
            b = static_cast<char>(rng());
        const auto full = PluginState::readFull(bytes.data(), size);
        // The read rules depend only on size and hold for any content, since the header is not
        // compared.
        EXPECT_EQ(full.has_value(), size >= 101405);
        if (full)
        {
            EXPECT_EQ(full->programs.getSize(), 99u * 1024u);
            EXPECT_EQ(full->whole, size >= 102430);
            if (full->whole)
            {
                EXPECT_EQ(full->current.getSize(), 1024u);
            }
        }
        const auto program = PluginState::readProgram(bytes.data(), size);
        EXPECT_EQ(program.has_value(), size >= 1057);
    }
}
} // namespace
