/*
 * Tests the MS-bit packing that turns a record into seven-bit bytes and back. The record is taken
 * seven bytes at a time. Each group becomes an MS byte, whose bit k holds bit 7 of data byte k,
 * followed by those data bytes with bit 7 cleared. The record's last two bytes, 1022 and 1023,
 * form a final group of three packed bytes at 1168. The tests check fixed byte positions, random
 * round trips and the pointer and array forms of packRecord. They also feed unpackRecord short,
 * null, overlong, damaged and random input, and check that it never writes outside the record.
 */
#include "model/MsBitPacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace
{
using Record = std::array<uint8_t, vantle::recordSize>;

// Builds a zeroed record with only the listed offsets set. If an offset is listed twice, the later
// value wins.
Record recordWith(std::initializer_list<std::pair<int, uint8_t>> bytes)
{
    Record r{};
    for (auto [offset, value] : bytes)
        r[static_cast<size_t>(offset)] = value;
    return r;
}

// Keeps the low 8 bits of each 32-bit draw. The fixed seeds used below make every run see the same
// records.
Record randomRecord(std::mt19937& rng)
{
    Record r;
    for (auto& b : r)
        b = static_cast<uint8_t>(rng());
    return r;
}

// One expectation for packRecord: a record, and the packed bytes it must produce from packedAt
// onward.
struct PackCase
{
    const char* what;
    Record record;
    size_t packedAt;
    std::vector<uint8_t> expected; // bytes expected at packedAt; every other packed byte is 0
};

TEST(MsBitPacking, PacksKnownGroups)
{
    // In "first group mixed", byte 0 is 0x80 and byte 2 is 0xFF, so MS bits 0 and 2 give 0x05 and
    // the data bytes become 0x00, 0x01, 0x7F. In "last full group", byte 1021 falls in group 145
    // (1021 / 7) at position 6 (1021 - 1015). Its MS bit is 0x40 at 1160, and its low bits land at
    // 1160 + 1 + 6 = 1167.
    const PackCase cases[] = {
        {"all zero", Record{}, 0, {}},
        {"first group mixed",
         recordWith({{0, 0x80}, {1, 0x01}, {2, 0xFF}}),
         0,
         {0x05, 0x00, 0x01, 0x7F, 0x00, 0x00, 0x00, 0x00}},
        {"bit 7 of byte 6", recordWith({{6, 0x80}}), 0, {0x40, 0, 0, 0, 0, 0, 0, 0}},
        {"byte 7 opens the second group", recordWith({{7, 0x81}}), 8, {0x01, 0x01}},
        {"last full group", recordWith({{1021, 0xC3}}), 1160, {0x40, 0, 0, 0, 0, 0, 0, 0x43}},
        {"final group, byte 1023", recordWith({{1023, 0xFF}}), 1168, {0x02, 0x00, 0x7F}},
        {"final group, byte 1022", recordWith({{1022, 0x81}}), 1168, {0x01, 0x01, 0x00}},
    };
    for (const auto& c : cases)
    {
        // All cases share one EXPECT, so the trace names the failing case.
        SCOPED_TRACE(c.what);
        const auto packed = vantle::packRecord(c.record.data());
        // The whole expected packing starts as zeros, with the case's bytes placed at packedAt, so
        // a stray bit anywhere else also fails.
        std::vector<uint8_t> expected(vantle::packedSize, 0);
        std::copy(c.expected.begin(), c.expected.end(), expected.begin() + static_cast<long>(c.packedAt));
        EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.end()), expected);
    }
}

TEST(MsBitPacking, RandomRecordsRoundTripAndStaySevenBit)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 500; ++round)
    {
        const auto record = randomRecord(rng);
        const auto packed = vantle::packRecord(record.data());
        // No packed byte may reach 0x80, because every top bit has moved into an MS byte.
        ASSERT_TRUE(std::all_of(packed.begin(), packed.end(), [](uint8_t b) { return b < 0x80; }));

        Record back;
        // The 0xAA fill shows that unpackRecord writes every record byte instead of leaving old
        // contents behind.
        back.fill(0xAA);
        vantle::unpackRecord(packed.data(), packed.size(), back.data());
        ASSERT_EQ(back, record) << "round " << round;
    }
}

TEST(MsBitPacking, PointerAndArrayFormsAgree)
{
    std::mt19937 rng(7);
    const auto record = randomRecord(rng);
    std::array<uint8_t, vantle::packedSize> viaPointer{};
    // The pointer form writes into a caller's buffer and must give exactly the bytes the
    // array-returning form gives.
    vantle::packRecord(record.data(), viaPointer.data());
    EXPECT_EQ(viaPointer, vantle::packRecord(record.data()));
}

// How many record bytes a packed input of `length` bytes fully determines.
size_t coveredBytes(size_t length)
{
    // Input past the packed size adds nothing.
    length = std::min(length, vantle::packedSize);
    // There are at most 146 full eight-byte groups; anything after them belongs to the final group
    // of three.
    const size_t fullGroups = std::min<size_t>(length / 8, 146);
    const size_t rest = length - fullGroups * 8;
    // In a partial group, the first byte present is the MS byte, so rest - 1 data bytes are there,
    // capped at 7, or at 2 in the final group.
    const size_t inGroup = fullGroups == 146 ? 2 : 7;
    // For example, length 15 gives 7 + (7 - 1) = 13 bytes, length 1169 gives 146 * 7 + 0 = 1022,
    // and length 1171 gives 1022 + 2 = 1024.
    return fullGroups * 7 + std::min(rest > 0 ? rest - 1 : 0, inGroup);
}

TEST(MsBitPacking, ShortInputKeepsWhatItHasAndZeroesTheRest)
{
    std::mt19937 rng(99);
    const auto record = randomRecord(rng);
    const auto packed = vantle::packRecord(record.data());

    // The lengths cover empty input, an MS byte alone, both sides of the first and second group
    // ends, the middle, and each step into the final group.
    for (size_t length :
         {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{8}, size_t{9}, size_t{15}, size_t{16},
          size_t{600}, size_t{1167}, size_t{1168}, size_t{1169}, size_t{1170}, size_t{1171}})
    {
        SCOPED_TRACE(length);
        Record back;
        back.fill(0xAA);
        // The packed buffer is complete, but the shorter length must stop the reading.
        vantle::unpackRecord(packed.data(), length, back.data());

        const auto covered = coveredBytes(length);
        // Bytes of the group cut short keep their top bit from the MS byte, so they match as well.
        EXPECT_TRUE(std::equal(record.begin(), record.begin() + static_cast<long>(covered), back.begin()));
        // Past the covered bytes everything must be zero, even where an MS byte that was read
        // holds a bit for a data byte that was cut off.
        EXPECT_TRUE(std::all_of(back.begin() + static_cast<long>(covered), back.end(),
                                [](uint8_t b) { return b == 0; }));
    }
}

TEST(MsBitPacking, NullInputGivesZeroRecord)
{
    Record back;
    back.fill(0x55);
    // A null pointer with a nonzero length must still clear every record byte.
    vantle::unpackRecord(nullptr, 1171, back.data());
    EXPECT_EQ(back, Record{});
}

TEST(MsBitPacking, BytesBeyondThePackedSizeAreIgnored)
{
    std::mt19937 rng(5);
    const auto record = randomRecord(rng);
    const auto packed = vantle::packRecord(record.data());
    std::vector<uint8_t> longer(packed.begin(), packed.end());
    // The 0xFF padding would set bits if it were read, so an exact match shows the input past the
    // packed size is ignored.
    longer.resize(4000, 0xFF);

    Record back{};
    vantle::unpackRecord(longer.data(), longer.size(), back.data());
    EXPECT_EQ(back, record);
}

TEST(MsBitPacking, DataBytesAreCopiedAndTheMsByteOnlyAddsBitSeven)
{
    // Packed input whose data bytes have bit 7 set cannot come from the synthesizer, but damaged files can
    // hold it: such a byte is copied as it is. The MS byte only sets bit 7, and its own bit 7 means nothing.
    struct Case
    {
        const char* what;
        std::vector<uint8_t> packedStart;   // the first packed bytes; the rest of the input is 0
        std::vector<uint8_t> expectedStart; // the first record bytes; the rest of the record is 0
    };
    // In "bit 7 of the MS byte", 0x80 sets no data bit, so 0x05 and 0x06 come back unchanged. In
    // "second group", the MS byte at 8 is 0x02, which marks its second data byte; 0x92 already
    // carries bit 7 and stays 0x92.
    const Case cases[] = {
        {"data byte with bit 7, MS bit clear", {0x00, 0x85}, {0x85}},
        {"data byte with bit 7, MS bit set", {0x01, 0x85}, {0x85}},
        {"data byte without bit 7, MS bit set", {0x01, 0x05}, {0x85}},
        {"bit 7 of the MS byte", {0x80, 0x05, 0x06}, {0x05, 0x06}},
        {"bit 7 on the last data byte of the group",
         {0x00, 0, 0, 0, 0, 0, 0, 0xF0},
         {0, 0, 0, 0, 0, 0, 0xF0}},
        {"second group", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x11, 0x92}, {0, 0, 0, 0, 0, 0, 0, 0x11, 0x92}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> packed(vantle::packedSize, 0);
        std::copy(c.packedStart.begin(), c.packedStart.end(), packed.begin());
        Record expected{};
        std::copy(c.expectedStart.begin(), c.expectedStart.end(), expected.begin());
        Record back{};
        vantle::unpackRecord(packed.data(), packed.size(), back.data());
        EXPECT_EQ(back, expected);
    }

    // The final group of three in the same way.
    std::vector<uint8_t> packed(vantle::packedSize, 0);
    // MS byte 0x01 at 1168 sets bit 7 on record byte 1022, turning 0x22 into 0xA2.
    packed[1168] = 0x01;
    packed[1169] = 0x22;
    // 0xA3 already has bit 7 and is copied to record byte 1023 as it is.
    packed[1170] = 0xA3;
    Record back{};
    vantle::unpackRecord(packed.data(), packed.size(), back.data());
    EXPECT_EQ(back, recordWith({{1022, 0xA2}, {1023, 0xA3}}));

    // With every byte 0xFF, each data byte is copied as 0xFF, so the whole record is 0xFF.
    std::fill(packed.begin(), packed.end(), uint8_t{0xFF});
    vantle::unpackRecord(packed.data(), packed.size(), back.data());
    EXPECT_TRUE(std::all_of(back.begin(), back.end(), [](uint8_t b) { return b == 0xFF; }));

    // With every byte 0x80, the MS bytes set nothing and each data byte is copied as 0x80.
    std::fill(packed.begin(), packed.end(), uint8_t{0x80});
    vantle::unpackRecord(packed.data(), packed.size(), back.data());
    EXPECT_TRUE(std::all_of(back.begin(), back.end(), [](uint8_t b) { return b == 0x80; }));
}

TEST(MsBitPacking, RandomPackedInputUnpacksWithoutTouchingMemoryOutsideTheRecord)
{
    std::mt19937 rng(2024);
    for (int round = 0; round < 300; ++round)
    {
        // Lengths 0..1399 reach empty, cut-short, exact and overlong input.
        const auto length = static_cast<size_t>(rng() % 1400);
        std::vector<uint8_t> packed(length);
        for (auto& b : packed)
            b = static_cast<uint8_t>(rng());

        // Guard bytes around the record catch any write outside it.
        std::vector<uint8_t> buffer(vantle::recordSize + 64, 0xEE);
        // The record starts 32 bytes into the buffer, so 32 guard bytes lie on each side.
        vantle::unpackRecord(packed.data(), packed.size(), buffer.data() + 32);
        ASSERT_TRUE(std::all_of(buffer.begin(), buffer.begin() + 32, [](uint8_t b) { return b == 0xEE; }));
        ASSERT_TRUE(std::all_of(buffer.end() - 32, buffer.end(), [](uint8_t b) { return b == 0xEE; }));

        // A full-length random input repacks to itself once its meaningless bits are cleared; a data byte
        // whose own bit 7 was set comes back with its MS bit set.
        if (length >= vantle::packedSize)
        {
            const auto repacked = vantle::packRecord(buffer.data() + 32);
            for (size_t i = 0; i < vantle::packedSize; ++i)
            {
                // MS bytes sit at each multiple of 8 below 1168, and at 1168 itself.
                const bool msByte = (i < 1168 && i % 8 == 0) || i == 1168;
                // A data byte loses bit 7 on repacking, because its MS byte carries that bit.
                uint8_t expected = static_cast<uint8_t>(packed[i] & 0x7F);
                if (msByte)
                {
                    const size_t dataBytes = i == 1168 ? 2 : 7; // the final MS byte carries two bits only
                    // Only the bits for existing data bytes survive: mask 0x7F for seven, 0x03 for
                    // the final group. The data bytes' own top bits are then ORed in. MS byte 0x00
                    // followed by 0x85 repacks as 0x01, 0x05.
                    expected = static_cast<uint8_t>(expected & ((1u << dataBytes) - 1));
                    for (size_t k = 0; k < dataBytes; ++k)
                        if ((packed[i + 1 + k] & 0x80) != 0)
                            expected = static_cast<uint8_t>(expected | (1u << k));
                }
                ASSERT_EQ(repacked[i], expected) << "byte " << i << (msByte ? " (MS byte)" : "");
            }
        }
    }
}
} // namespace
