/*
 * Checks DSI_Program, which keeps one 1024-byte program record in `data` with its 16-character
 * `name`, and the readers that fill it: loadProgramData picks a form by length alone,
 * unpackPayload turns packed bytes back into a record, and collectProgramDumps gathers whole
 * program dumps from a byte stream into `data` and `dumpCount`. Dumps are built here with
 * vantle::packRecord behind a six-byte program header or a four-byte edit-buffer header and closed
 * by F7. Name tests fix how characters map to and from the 16 bytes at offset 402. A reference
 * scanner and seeded random input check that every reader keeps its size rules on arbitrary bytes.
 */
#include "model/DSI_Program.h"
#include "model/BankFolder.h"
#include "model/MsBitPacking.h"
#include "support/ByteHelpers.h"
#include "support/ExpectedInitProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
using vantle::test::block;
using vantle::test::Bytes;
using vantle::test::bytesOf;

Bytes randomBytes(std::mt19937& rng, size_t n)
{
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(rng());
    return out;
}

// Six header bytes carrying bank and program, the packed record and F7: 1178 bytes for a 1024-byte
// record.
Bytes programDump(const Bytes& record, uint8_t bank = 0, uint8_t program = 0)
{
    Bytes dump{0xF0, 0x01, 0x2A, 0x02, bank, program};
    const auto packed = vantle::packRecord(record.data());
    dump.insert(dump.end(), packed.begin(), packed.end());
    dump.push_back(0xF7);
    return dump;
}

// Four header bytes, the packed record and F7: 1176 bytes.
Bytes editBufferDump(const Bytes& record)
{
    Bytes dump{0xF0, 0x01, 0x2A, 0x03};
    const auto packed = vantle::packRecord(record.data());
    dump.insert(dump.end(), packed.begin(), packed.end());
    dump.push_back(0xF7);
    return dump;
}

// A record with a recognisable name, so loads can be told apart.
Bytes namedRecord(std::mt19937& rng, const char* name)
{
    auto record = randomBytes(rng, 1024);
    // Copies the name into bytes 402 to 417; once the name's terminating zero is reached the
    // pointer stops advancing and the remaining bytes are spaces.
    for (int i = 0; i < 16; ++i)
        record[static_cast<size_t>(402 + i)] = static_cast<uint8_t>(*name != 0 ? *name++ : ' ');
    return record;
}

// The slow, obvious scan that collectProgramDumps must agree with.
int referenceDumpCount(const Bytes& s)
{
    int count = 0;
    size_t i = 0;
    while (i < s.size())
    {
        // A match needs F0 here and F7 exactly 1177 bytes later, inside the stream; a match skips
        // the whole 1178-byte dump, so an F0 inside it never starts another, and otherwise the
        // scan moves on by one byte.
        if (s[i] == 0xF0 && i + 1177 < s.size() && s[i + 1177] == 0xF7)
        {
            ++count;
            i += 1178;
        }
        else
        {
            ++i;
        }
    }
    return count;
}

class DSI_ProgramTest : public ::testing::Test
{
protected:
    // Seed 42 makes the random records the same in every run; each test gets a fresh program.
    std::mt19937 rng{42};
    DSI_Program program;
};

// ---- the built-in init program

TEST_F(DSI_ProgramTest, StartsWithTheInitProgram)
{
    // The built-in init program is kept as a 1178-byte program dump.
    ASSERT_EQ(BankFolder::getInitProgramDump().getSize(), 1178u);

    // The name is padded with spaces to 16 characters, and each record byte must equal the
    // expected init record.
    EXPECT_EQ(program.name, "Basic Program   ");
    EXPECT_EQ(program.data.getSize(), 1024u);
    const auto* r = static_cast<const uint8_t*>(program.data.getData());
    const auto expected = vantle::test::expectedInitRecord();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r[i], expected[i]) << "record byte " << i;
}

TEST_F(DSI_ProgramTest, FreshProgramIsAWholeRecord)
{
    EXPECT_EQ(program.data.getSize(), 1024u);
    EXPECT_EQ(program.name.length(), 16);
    // A fresh program has collected no dumps.
    EXPECT_EQ(program.dumpCount, 0);
}

// ---- loadProgramData

TEST_F(DSI_ProgramTest, LoadsEachFormByLength)
{
    const auto record = namedRecord(rng, "Loaded");

    struct Form
    {
        const char* what;
        Bytes bytes;
    };
    // The six header bytes and the closing byte are overwritten, yet the load must still succeed,
    // because the form is chosen by length and only the packed payload is used.
    auto foreignHeader = programDump(record);
    std::fill(foreignHeader.begin(), foreignHeader.begin() + 6, uint8_t{0x33});
    foreignHeader.back() = 0x00;
    const Form forms[] = {
        {"bare record", record},
        {"edit-buffer dump", editBufferDump(record)},
        {"program dump", programDump(record, 3, 98)},
        {"program dump with a foreign header", foreignHeader},
    };
    for (const auto& form : forms)
    {
        SCOPED_TRACE(form.what);
        DSI_Program p;
        ASSERT_TRUE(p.loadProgramData(block(form.bytes)));
        EXPECT_EQ(bytesOf(p.data), record);
        // The name is read again from the loaded record and padded to 16.
        EXPECT_EQ(p.name, "Loaded          ");
    }
}

TEST_F(DSI_ProgramTest, RefusesEveryOtherLengthAndChangesNothing)
{
    const auto record = namedRecord(rng, "Keep me");
    ASSERT_TRUE(program.loadProgramData(block(record)));
    // A non-zero count shows that a refused load leaves dumpCount alone too.
    program.dumpCount = 7;

    // Lengths just around the accepted 1024, 1176 and 1178, plus 0 and a mebibyte, are all
    // refused.
    for (size_t length : {size_t{0}, size_t{1}, size_t{1023}, size_t{1025}, size_t{1171}, size_t{1175},
                          size_t{1177}, size_t{1179}, size_t{2048}, size_t{1 << 20}})
    {
        SCOPED_TRACE(length);
        EXPECT_FALSE(program.loadProgramData(block(randomBytes(rng, length))));
        EXPECT_EQ(bytesOf(program.data), record);
        EXPECT_EQ(program.name, "Keep me         ");
        EXPECT_EQ(program.dumpCount, 7);
    }
}

TEST_F(DSI_ProgramTest, EditBufferDumpRoundTrips)
{
    const auto record = randomBytes(rng, 1024);
    program.setRecordBytes(block(record));
    const auto dump = bytesOf(program.packEditBufferDump());

    ASSERT_EQ(dump.size(), 1176u);
    EXPECT_EQ((Bytes{dump[0], dump[1], dump[2], dump[3]}), (Bytes{0xF0, 0x01, 0x2A, 0x03}));
    EXPECT_EQ(dump.back(), 0xF7);
    // Every byte between the leading F0 and the trailing F7 stays below 0x80, so the packing keeps
    // payload bytes to seven bits.
    EXPECT_TRUE(std::all_of(dump.begin() + 1, dump.end() - 1, [](uint8_t b) { return b < 0x80; }));

    DSI_Program other;
    ASSERT_TRUE(other.loadProgramData(block(dump)));
    EXPECT_EQ(bytesOf(other.data), record);
}

TEST_F(DSI_ProgramTest, BlankRecordPacksToZeros)
{
    program.setRecordBytes(block(Bytes(1024, 0)));
    Bytes expected{0xF0, 0x01, 0x2A, 0x03};
    // 4 header bytes, then 1171 packed bytes that are all zero for an all-zero record, then F7.
    expected.resize(4 + 1171, 0);
    expected.push_back(0xF7);
    EXPECT_EQ(bytesOf(program.packEditBufferDump()), expected);
}

TEST_F(DSI_ProgramTest, PacksOnlyTheFirstRecordWhenDataHoldsSomethingElse)
{
    // After collecting dumps `data` is a stream of messages; packing still reads 1024 bytes, zero past
    // the end, and never reads beyond `data`.
    program.collectProgramDumps(juce::MemoryBlock());
    const auto dump = bytesOf(program.packEditBufferDump());
    ASSERT_EQ(dump.size(), 1176u);
    // With no collected bytes to read, the whole packed payload is zero.
    EXPECT_TRUE(std::all_of(dump.begin() + 4, dump.end() - 1, [](uint8_t b) { return b == 0; }));
}

// ---- unpackPayload

TEST_F(DSI_ProgramTest, UnpackPayloadAlwaysLeavesAWholeRecord)
{
    const auto record = randomBytes(rng, 1024);
    const auto packed = vantle::packRecord(record.data());

    for (size_t length :
         {size_t{0}, size_t{1}, size_t{8}, size_t{1170}, size_t{1171}, size_t{1172}, size_t{5000}})
    {
        SCOPED_TRACE(length);
        Bytes input(packed.begin(), packed.end());
        // Longer inputs pad the packed bytes with 0x7F, which must be ignored past 1171; shorter
        // ones cut the payload off.
        input.resize(length, 0x7F);
        program.unpackPayload(block(input));
        ASSERT_EQ(program.data.getSize(), 1024u);
        // Only the full 1171 packed bytes restore the record, and 0 or 1 byte restore nothing;
        // lengths in between are only checked for leaving 1024 bytes.
        if (length >= 1171)
        {
            EXPECT_EQ(bytesOf(program.data), record);
        }
        if (length <= 1)
        {
            EXPECT_EQ(bytesOf(program.data), Bytes(1024, 0));
        }
    }
}

TEST_F(DSI_ProgramTest, UnpackPayloadFromItsOwnData)
{
    const auto record = randomBytes(rng, 1024);
    const auto packed = vantle::packRecord(record.data());
    program.data.replaceAll(packed.data(), packed.size());
    // The input is the program's own data, which the call replaces, and the result must still be
    // the original record.
    program.unpackPayload(program.data);
    EXPECT_EQ(bytesOf(program.data), record);
}

// ---- names

TEST_F(DSI_ProgramTest, SetProgramNamePadsCutsAndLeavesFurtherNameBytes)
{
    auto record = Bytes(1024, 0);
    // Bytes 418 to 421 get 0xE0 to 0xE3, so the test can see that setProgramName writes only the
    // 16 bytes at 402.
    for (int i = 418; i < 422; ++i)
        record[static_cast<size_t>(i)] = static_cast<uint8_t>(i - 418 + 0xE0);
    program.setRecordBytes(block(record));

    struct Case
    {
        const char* input;
        const char* stored;
    };
    const Case cases[] = {
        {"Pad", "Pad             "},
        {"", "                "},
        {"Exactly sixteen!", "Exactly sixteen!"},
        {"Twenty characters...", "Twenty character"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.input);
        program.setProgramName(c.input);
        EXPECT_EQ(program.name, c.stored);
        const auto* r = static_cast<const uint8_t*>(program.data.getData());
        // The stored bytes read back as the padded name.
        EXPECT_EQ(juce::String(reinterpret_cast<const char*>(r + 402), 16), c.stored);
        for (int i = 418; i < 422; ++i)
            EXPECT_EQ(r[i], i - 418 + 0xE0);
        EXPECT_EQ(program.getProgramName(), c.stored);
    }
}

TEST_F(DSI_ProgramTest, NameCharactersOutsideTheStorableRangeBecomeSpaces)
{
    struct Case
    {
        juce::juce_wchar in;
        uint8_t stored;
    };
    // At the edges, code points 19 and 160 become spaces while 20 and 159 are stored, and anything
    // higher, such as 0xE9, 0x20AC or 0x1F600, becomes a space.
    const Case cases[] = {
        {19, 32},   {20, 20},   {31, 31},  {'A', 'A'}, {'z', 'z'},   {127, 127},
        {128, 128}, {159, 159}, {160, 32}, {0xE9, 32}, {0x20AC, 32}, {0x1F600, 32},
    };
    for (auto c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.in));
        program.setProgramName(juce::String::charToString(c.in) + "x");
        EXPECT_EQ(static_cast<const uint8_t*>(program.data.getData())[402], c.stored);
        EXPECT_EQ(static_cast<const uint8_t*>(program.data.getData())[403], 'x');
        // The name field keeps the character as given.
        EXPECT_EQ(program.name[0], c.in);
    }
}

TEST_F(DSI_ProgramTest, GetProgramNameMapsEveryByte)
{
    struct Case
    {
        uint8_t byte;
        juce::juce_wchar read;
    };
    // Bytes 0, 19 and 31 read as 'A'; from 32 up a byte reads as the code point of the same value,
    // up to 255.
    const Case cases[] = {{0, 'A'},    {19, 'A'},   {31, 'A'},    {32, ' '},  {'q', 'q'},
                          {127, 0x7F}, {128, 0x80}, {0xA9, 0xA9}, {255, 0xFF}};
    for (auto c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.byte));
        // The rest of the record is 'x', so only byte 402 varies.
        auto record = Bytes(1024, 'x');
        record[402] = c.byte;
        program.setRecordBytes(block(record));
        const auto n = program.getProgramName();
        EXPECT_EQ(n.length(), 16);
        EXPECT_EQ(n[0], c.read);
        // Reading the name also refreshes the name field.
        EXPECT_EQ(program.name, n);
    }
}

TEST_F(DSI_ProgramTest, BlankRecordIsNamedWithSixteenLetterA)
{
    program.setRecordBytes(block(Bytes(1024, 0)));
    EXPECT_EQ(program.getProgramName(), "AAAAAAAAAAAAAAAA");
}

TEST_F(DSI_ProgramTest, NameOfAnEmptyDataBlockReadsAsBlank)
{
    program.collectProgramDumps(juce::MemoryBlock());
    ASSERT_EQ(program.data.getSize(), 0u);
    // An empty data block names like a blank record, and setting a name grows data to a whole
    // 1024-byte record.
    EXPECT_EQ(program.getProgramName(), "AAAAAAAAAAAAAAAA");
    program.setProgramName("Fresh");
    EXPECT_EQ(program.data.getSize(), 1024u);
    EXPECT_EQ(program.getProgramName(), "Fresh           ");
}

// ---- record bytes

TEST_F(DSI_ProgramTest, SetRecordBytesTakesAtMostOneRecord)
{
    const auto source = randomBytes(rng, 1500);
    for (size_t length : {size_t{0}, size_t{1}, size_t{500}, size_t{1024}, size_t{1500}})
    {
        SCOPED_TRACE(length);
        // Each prefix of the 1500-byte source is stored cut to 1024 bytes, or zero padded up to
        // 1024.
        program.setRecordBytes(block(Bytes(source.begin(), source.begin() + static_cast<long>(length))));
        auto expected =
            Bytes(source.begin(), source.begin() + static_cast<long>(std::min<size_t>(length, 1024)));
        expected.resize(1024, 0);
        EXPECT_EQ(bytesOf(program.getRecordBytes()), expected);
    }
}

TEST_F(DSI_ProgramTest, GetRecordBytesIsAlwaysOneRecord)
{
    Bytes stream = programDump(randomBytes(rng, 1024));
    program.collectProgramDumps(block(stream));
    // After collecting, data holds the raw 1178-byte dump, and getRecordBytes returns its first
    // 1024 bytes as they are, without unpacking.
    ASSERT_EQ(program.data.getSize(), 1178u);
    EXPECT_EQ(bytesOf(program.getRecordBytes()), Bytes(stream.begin(), stream.begin() + 1024));

    program.collectProgramDumps(juce::MemoryBlock());
    // With nothing collected, the record reads as 1024 zeros.
    EXPECT_EQ(bytesOf(program.getRecordBytes()), Bytes(1024, 0));
}

// ---- collectProgramDumps

TEST_F(DSI_ProgramTest, CollectsDumpsFromStreams)
{
    const auto a = programDump(randomBytes(rng, 1024), 0, 1);
    const auto b = programDump(randomBytes(rng, 1024), 2, 3);
    auto join = [](std::initializer_list<Bytes> parts)
    {
        Bytes out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    auto brokenEnd = a;
    // Changing the closing F7 to F6 leaves no F7 at +1177, so the dump is not found.
    brokenEnd.back() = 0xF6;
    auto f0Inside = a;
    f0Inside[600] = 0xF0; // an F0 inside a found dump is passed over with the dump

    struct Case
    {
        const char* what;
        Bytes stream;
        Bytes expected;
    };
    // The edit-buffer dump is 1176 bytes, so its F7 sits at +1175 and never matches, and a lone F0
    // with 1176 bytes after it is one byte short. The last case shows that an F0 with an F7 1177
    // bytes later counts as a dump whatever lies between.
    const Case cases[] = {
        {"empty", {}, {}},
        {"single byte", {0xF0}, {}},
        {"one dump", a, a},
        {"two dumps with three stray bytes between", join({a, {0x00, 0xF7, 0x42}, b}), join({a, b})},
        {"junk before, between and after", join({{0xF0, 0xF0, 0x01}, a, {0xF0}, b, {0xF0, 0xF7}}),
         join({a, b})},
        {"edit-buffer dump is not a program dump", editBufferDump(randomBytes(rng, 1024)), {}},
        {"dump without its F7", brokenEnd, {}},
        {"dump cut one byte short", Bytes(a.begin(), a.end() - 1), {}},
        {"F0 at the very end", join({a, {0xF0}}), a},
        {"F0 whose F7 would be one past the end", join({{0xF0}, Bytes(1176, 0x11)}), {}},
        {"F0 inside a found dump", join({f0Inside, b}), join({f0Inside, b})},
        {"F7 at +1177 of a stray F0 wins over a later dump", join({{0xF0}, Bytes(1176, 0), {0xF7}}),
         join({{0xF0}, Bytes(1176, 0), {0xF7}})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto count = program.collectProgramDumps(block(c.stream));
        // Collected data is the found dumps back to back, so its size divided by 1178 is the
        // count.
        EXPECT_EQ(count, static_cast<int>(c.expected.size() / 1178));
        EXPECT_EQ(program.dumpCount, count);
        EXPECT_EQ(bytesOf(program.data), c.expected);
    }
}

TEST_F(DSI_ProgramTest, CollectsAFullSetOfBanks)
{
    Bytes stream;
    std::vector<Bytes> records;
    // 792 dumps are 8 banks of 99, with bank i/99 and program i%99, and three stray bytes follow
    // every fifth dump.
    for (int i = 0; i < 792; ++i)
    {
        records.push_back(randomBytes(rng, 1024));
        const auto dump =
            programDump(records.back(), static_cast<uint8_t>(i / 99), static_cast<uint8_t>(i % 99));
        stream.insert(stream.end(), dump.begin(), dump.end());
        if (i % 5 == 0)
            stream.insert(stream.end(), {0xF7, 0xF0, 0x00});
    }
    ASSERT_EQ(program.collectProgramDumps(block(stream)), 792);

    // Every collected dump loads back into its record.
    const auto* p = static_cast<const uint8_t*>(program.data.getData());
    // Every 97th dump samples each of the 8 banks; the strays were dropped, so dump i starts at
    // i*1178.
    for (int i = 0; i < 792; i += 97)
    {
        DSI_Program one;
        ASSERT_TRUE(one.loadProgramData(juce::MemoryBlock(p + static_cast<size_t>(i) * 1178, 1178)));
        EXPECT_EQ(bytesOf(one.data), records[static_cast<size_t>(i)]) << "dump " << i;
    }
}

TEST_F(DSI_ProgramTest, CollectFromItsOwnData)
{
    const auto dump = programDump(randomBytes(rng, 1024));
    Bytes twice = dump;
    twice.insert(twice.end(), dump.begin(), dump.end());
    program.data = block(twice);
    // Collecting from the program's own data must find both dumps even though data is replaced by
    // the result.
    EXPECT_EQ(program.collectProgramDumps(program.data), 2);
    EXPECT_EQ(bytesOf(program.data), twice);
}

// ---- random input against every reader

TEST_F(DSI_ProgramTest, RandomInputNeverBreaksTheReaders)
{
    std::mt19937 fuzz(20240601);
    // Sizes at and around a header alone, a record and the accepted dump sizes, plus two dumps
    // (2356 = 2 * 1178).
    const size_t interesting[] = {0, 1, 6, 1023, 1024, 1025, 1171, 1175, 1176, 1177, 1178, 1179, 2356, 5000};

    for (int round = 0; round < 400; ++round)
    {
        // Even rounds use those sizes; odd rounds take any length below 12000.
        const size_t length = round % 2 == 0 ? interesting[fuzz() % std::size(interesting)] : fuzz() % 12000;
        auto input = randomBytes(fuzz, length);
        // Sprinkle message bounds so the scanner finds dumps now and then.
        for (size_t i = 0; i < length / 200; ++i)
        {
            // The loop runs only when length is at least 200, so the modulus is never zero; an F7
            // is placed only where it fits.
            const auto at = fuzz() % length;
            input[at] = 0xF0;
            if (at + 1177 < length)
                input[at + 1177] = 0xF7;
        }
        const auto in = block(input);

        DSI_Program p;
        const bool loaded = p.loadProgramData(in);
        // Loading succeeds for exactly the three accepted lengths; refused or not, the fresh
        // program keeps a whole record and a 16-character name.
        EXPECT_EQ(loaded, length == 1024 || length == 1176 || length == 1178);
        EXPECT_EQ(p.data.getSize(), 1024u);
        EXPECT_EQ(p.getProgramName().length(), 16);

        // unpackPayload takes any length and still leaves a whole record, which packs to a full
        // 1176-byte dump.
        p.unpackPayload(in);
        EXPECT_EQ(p.data.getSize(), 1024u);
        EXPECT_EQ(p.packEditBufferDump().getSize(), 1176u);

        const auto count = p.collectProgramDumps(in);
        // The count must match the reference scan, and data must be exactly that many dumps, each
        // beginning with F0 and ending with F7.
        ASSERT_EQ(count, referenceDumpCount(input)) << "round " << round;
        ASSERT_EQ(p.data.getSize(), static_cast<size_t>(count) * 1178);
        const auto* d = static_cast<const uint8_t*>(p.data.getData());
        for (int k = 0; k < count; ++k)
        {
            ASSERT_EQ(d[static_cast<size_t>(k) * 1178], 0xF0);
            ASSERT_EQ(d[static_cast<size_t>(k) * 1178 + 1177], 0xF7);
        }
        // Data holding many dumps or none still yields one record and a 16-character name.
        EXPECT_EQ(p.getRecordBytes().getSize(), 1024u);
        EXPECT_EQ(p.getProgramName().length(), 16);
    }
}

TEST_F(DSI_ProgramTest, HugeStreamOfJunkFindsNothing)
{
    // The scan passes over all 8 << 20 bytes without a match, so the count is zero and data is
    // left empty.
    Bytes junk(8 << 20, 0xF0); // every byte a start, none with its end
    EXPECT_EQ(program.collectProgramDumps(block(junk)), 0);
    EXPECT_EQ(program.data.getSize(), 0u);
}
} // namespace
