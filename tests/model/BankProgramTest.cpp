/*
 * Checks Bank_Program, which keeps up to 99 program records of 1024 bytes in `slots` and one
 * `current` record, through its reading, writing, naming, tagging and import methods. Most tests
 * fill slots from patternRecord, whose bytes depend on a seed, so a misplaced or shifted byte
 * shows up when the bank is compared with a copy of what it should hold. Program dumps are built
 * with vantle::buildProgramDump, and edit-buffer dumps are loaded back through DSI_Program, which
 * ties the bank's packing and import to the program's own readers. Out-of-range slots, short banks
 * and oversized inputs are checked to leave slots at 99 records and current at 1024 bytes.
 */
#include "model/BankFolder.h"
#include "files/FileFormats.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Size of a full bank: 99 slots of 1024 bytes, 101376 bytes.
constexpr size_t bankBytes = 99 * 1024;

uint8_t* bytesOf(juce::MemoryBlock& block)
{
    return static_cast<uint8_t*>(block.getData());
}

const uint8_t* bytesOf(const juce::MemoryBlock& block)
{
    return static_cast<const uint8_t*>(block.getData());
}

// A record whose every byte tells where it came from: byte i is (seed + i) mod 251.
juce::MemoryBlock patternRecord(int seed, size_t length = 1024)
{
    juce::MemoryBlock record(length, false);
    for (size_t i = 0; i < length; ++i)
        bytesOf(record)[i] = static_cast<uint8_t>((static_cast<size_t>(seed) + i) % 251);
    return record;
}

// A bank whose slot i is patternRecord(i).
Bank_Program patternBank()
{
    Bank_Program bank("User Bank 1");
    // Appending in order puts record i at bytes i*1024 through i*1024+1023, giving a bank of
    // exactly bankBytes.
    for (int i = 0; i < 99; ++i)
        bank.slots.append(patternRecord(i).getData(), 1024);
    return bank;
}

juce::MemoryBlock dumpsOf(int count, int firstSeed, int bankNumber = 0)
{
    juce::MemoryBlock dumps;
    for (int k = 0; k < count; ++k)
    {
        const auto record = patternRecord(firstSeed + k);
        // Program numbers count down from 98, so a reader that placed dumps by number instead of
        // by position would reverse them; firstSeed + k gives each dump its own recognisable
        // record.
        const auto dump = vantle::buildProgramDump(record.getData(), record.getSize(), bankNumber, 98 - k);
        dumps.append(dump.getData(), dump.getSize());
    }
    return dumps;
}

juce::MemoryBlock recordWithNameBytes(std::vector<uint8_t> nameBytes)
{
    juce::MemoryBlock record(1024, true);
    // The record starts all zero, so a name shorter than 16 bytes is followed by zeros within the
    // name field; callers here pass at most 16 bytes.
    std::memcpy(bytesOf(record) + 402, nameBytes.data(), nameBytes.size());
    return record;
}
} // namespace

TEST(BankProgram, NewBankIsNamedEmptyWithABlankCurrentRecord)
{
    // A bank made only with a name holds no slots; reading any slot gives an empty block, and the
    // padded read turns that into a blank 1024-byte record.
    const Bank_Program bank("Program Bank");
    EXPECT_EQ(bank.bankName, "Program Bank");
    EXPECT_EQ(bank.slots.getSize(), 0u);
    EXPECT_EQ(bank.current, juce::MemoryBlock(1024, true));
    EXPECT_EQ(bank.getSlotName(0), "");
    EXPECT_EQ(bank.readSlot(0).getSize(), 0u);
    EXPECT_EQ(bank.readSlotPadded(0), juce::MemoryBlock(1024, true));
}

TEST(BankProgram, InitialiseFillsEverySlotAndTheCurrentWithTheInitProgram)
{
    Bank_Program bank("User Bank 1");
    // Setting a pattern first shows that initialising overwrites the current record as well as the
    // slots.
    bank.setCurrent(patternRecord(3));
    bank.initialiseWithInitProgram();
    const auto init = DSI_Program().getRecordBytes();
    ASSERT_EQ(bank.slots.getSize(), bankBytes);
    EXPECT_EQ(bank.getCurrent(), init);
    for (int slot = 0; slot < 99; ++slot)
    {
        EXPECT_EQ(bank.readSlot(slot), init) << slot;
        EXPECT_EQ(bank.getSlotName(slot), "Basic Program   ") << slot;
        EXPECT_EQ(bank.getSlotLayerTag(slot), "A + B") << slot;
        EXPECT_EQ(bank.getSlotArpTag(slot), "") << slot;
    }
    EXPECT_EQ(bank.getCurrentName(), "Basic Program   ");
}

TEST(BankProgram, LoadFactoryBankTakesTheBuiltInBankAndKeepsTheCurrent)
{
    Bank_Program bank("Factory Bank 1");
    bank.setCurrent(patternRecord(7));
    for (int k = 0; k < 4; ++k)
    {
        // Indices 0 to 3 succeed and copy the built-in bank into slots while current stays as set;
        // the first slot name of each factory bank is 16 characters long.
        ASSERT_TRUE(bank.loadFactoryBank(k));
        EXPECT_EQ(bank.slots, BankFolder::getFactoryBank(k)) << k;
        EXPECT_EQ(bank.getCurrent(), patternRecord(7));
        EXPECT_EQ(bank.getSlotName(0).length(), 16);
    }
    const auto before = bank.slots;
    // Rejected indices, INT_MAX included, return false and leave the last loaded bank untouched.
    for (int k : {-1, 4, INT_MAX})
    {
        EXPECT_FALSE(bank.loadFactoryBank(k)) << k;
        EXPECT_EQ(bank.slots, before) << k;
    }
}

TEST(BankProgram, SlotNamesReadRawBytesSkippingZeros)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> nameBytes;
        juce::String expected;
    };
    // The bank's name reader takes one code point per byte from the 16 bytes at offset 402 and
    // drops zero bytes wherever they sit, so it returns fewer than 16 characters when zeros are
    // present.
    const Case cases[] = {
        {"short name, zero padded", {'P', 'a', 'd'}, "Pad"},
        {"zero in the middle is skipped", {'A', 0, 'B'}, "AB"},
        {"control bytes are kept",
         {'X', 1, 31},
         juce::String("X") + juce::String::charToString(1) + juce::String::charToString(31)},
        {"high bytes are Latin-1",
         {0xE9, 0x80, 0xFF},
         juce::String::charToString(0xE9) + juce::String::charToString(0x80) +
             juce::String::charToString(0xFF)},
        {"full sixteen", std::vector<uint8_t>(16, 'Q'), juce::String::repeatedString("Q", 16)},
    };
    for (const auto& c : cases)
    {
        Bank_Program bank("b");
        // Initialising first makes slot 5 exist, so writeSlot replaces a record instead of growing
        // the bank.
        bank.initialiseWithInitProgram();
        const auto record = recordWithNameBytes(c.nameBytes);
        bank.writeSlot(5, record);
        EXPECT_EQ(bank.getSlotName(5), c.expected) << c.what;
        bank.setCurrent(record);
        EXPECT_EQ(bank.getCurrentName(), c.expected) << c.what;
    }

    // The program itself reads zero bytes as "A".
    DSI_Program program;
    program.setRecordBytes(recordWithNameBytes({'P', 'a', 'd'}));
    EXPECT_EQ(program.getProgramName(), "PadAAAAAAAAAAAAA");
}

TEST(BankProgram, SlotNamesOfSlotsTheBankDoesNotHoldAreEmptyOrCut)
{
    Bank_Program bank("b");
    bank.writeSlot(0, patternRecord(0, 410)); // ends inside the name
    // Bytes 402 to 409 of a seed-0 pattern are 151 to 158, none zero, so all of them are kept: 410
    // - 402 = 8 characters.
    EXPECT_EQ(bank.getSlotName(0).length(), 8);
    // Slot 1 lies past the 410 bytes written, and -1, 99 and INT_MAX are outside the 99 slots;
    // each reads as an empty name.
    EXPECT_EQ(bank.getSlotName(1), "");
    EXPECT_EQ(bank.getSlotName(-1), "");
    EXPECT_EQ(bank.getSlotName(99), "");
    EXPECT_EQ(bank.getSlotName(INT_MAX), "");
}

TEST(BankProgram, SetSlotNameCutsPadsAndFiltersCharacters)
{
    struct Case
    {
        juce::String text;
        std::vector<uint8_t> stored;
    };
    auto padded = [](std::string s)
    {
        s.resize(16, ' ');
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    // Writing cuts the text to 16 characters, pads it with spaces and stores a character as its
    // own byte only inside the storable range; code points 0x13, 0xE9 and the snowman fall outside
    // it and become a space, while 0x14 and 0x85 are kept.
    const Case cases[] = {
        {"Pad", padded("Pad")},
        {"Twenty characters!!!", padded("Twenty character")},
        {"", padded("")},
        {juce::String::charToString(0xE9) + "x", padded(" x")}, // code point 233: not storable
        {juce::String::charToString(0x85) + "x", padded(std::string("\x85") + "x")}, // 133: stored as is
        {juce::String::charToString(0x2603) + "y", padded(" y")},                    // snowman
        {juce::String::charToString(0x14) + juce::String::charToString(0x13), padded("\x14 ")},
    };
    for (const auto& c : cases)
    {
        Bank_Program bank("b");
        bank.initialiseWithInitProgram();
        // This copy gets the expected name bytes patched in below, so the final comparison covers
        // every other byte of the bank.
        auto before = bank.slots;
        bank.setSlotName(3, c.text);
        const auto* slot = bytesOf(bank.slots) + 3 * 1024;
        EXPECT_EQ(std::vector<uint8_t>(slot + 402, slot + 418), c.stored) << c.text;
        // Only the 16 name bytes change; 418..421 and the other slots keep their content.
        std::memcpy(bytesOf(before) + 3 * 1024 + 402, slot + 402, 16);
        EXPECT_EQ(bank.slots, before) << c.text;
    }
}

TEST(BankProgram, SetSlotNameOutsideTheBankChangesNothing)
{
    auto bank = patternBank();
    const auto before = bank.slots;
    // Negative, past-the-end and extreme indices must not touch any slot.
    for (int slot : {-1, 99, 1000, INT_MIN, INT_MAX})
        bank.setSlotName(slot, "Nowhere");
    EXPECT_EQ(bank.slots, before);

    Bank_Program empty("b");
    // On an empty bank, naming slot 0 does not create the slot.
    empty.setSlotName(0, "Nowhere");
    EXPECT_EQ(empty.slots.getSize(), 0u);
}

TEST(BankProgram, LayerAndArpTags)
{
    struct Case
    {
        int mode;
        int arpA;
        int arpB;
        const char* layerTag;
        const char* arpTag;
    };
    // Byte 425 picks the layer tag: 0, 1 and 2 give their own tags and any other value gives none.
    // The arp tag appears when byte 296 or byte 808 is non-zero, whatever the value.
    const Case cases[] = {
        {0, 0, 0, "NOR", ""},    {1, 0, 0, "A + B", ""},    {2, 0, 0, "A | B", ""},
        {3, 0, 0, "", ""},       {255, 0, 0, "", ""},       {0, 1, 0, "NOR", "(A)"},
        {0, 0, 1, "NOR", "(A)"}, {1, 1, 1, "A + B", "(A)"}, {0, 0, 200, "NOR", "(A)"},
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock record(1024, true);
        bytesOf(record)[425] = static_cast<uint8_t>(c.mode);
        bytesOf(record)[296] = static_cast<uint8_t>(c.arpA);
        bytesOf(record)[808] = static_cast<uint8_t>(c.arpB);
        Bank_Program bank("b");
        bank.initialiseWithInitProgram();
        // The same record goes to a slot and to current, so both readers must decode it alike.
        bank.writeSlot(42, record);
        bank.setCurrent(record);
        EXPECT_EQ(bank.getSlotLayerTag(42), c.layerTag) << "mode " << c.mode;
        EXPECT_EQ(bank.getCurrentLayerTag(), c.layerTag) << "mode " << c.mode;
        EXPECT_EQ(bank.getSlotArpTag(42), c.arpTag) << c.arpA << "/" << c.arpB;
        EXPECT_EQ(bank.getCurrentArpTag(), c.arpTag) << c.arpA << "/" << c.arpB;
    }
}

TEST(BankProgram, TagsOfMissingBytesReadAsZero)
{
    Bank_Program bank("b");
    // An empty bank has nothing at slot 0 or at -3; the missing bytes count as zero, which gives
    // mode 0's tag.
    EXPECT_EQ(bank.getSlotLayerTag(0), "NOR");
    EXPECT_EQ(bank.getSlotLayerTag(-3), "NOR");
    EXPECT_EQ(bank.getSlotArpTag(98), "");
    bank.current.setSize(100); // a current record cut short counts as mode 0, arpeggiator off
    EXPECT_EQ(bank.getCurrentLayerTag(), "NOR");
    EXPECT_EQ(bank.getCurrentArpTag(), "");
}

TEST(BankProgram, WriteSlotStaysInsideTheNinetyNineSlots)
{
    struct Case
    {
        const char* what;
        int slot;
        size_t length;
        bool accepted;
        size_t firstChanged; // bank bytes [firstChanged, lastChanged) take the written bytes
        size_t lastChanged;
    };
    // Writes start at slot*1024 and are cut at bankBytes: slot 98 with 2048 bytes changes only its
    // own 1024, and slot 97 with 200000 bytes changes the last 2048. Slots outside 0 to 98 return
    // false; an empty write returns true and changes nothing.
    const Case cases[] = {
        {"one record", 10, 1024, true, 10 * 1024, 11 * 1024},
        {"part of a record", 10, 100, true, 10 * 1024, 10 * 1024 + 100},
        {"several records from one slot", 5, 3000, true, 5 * 1024, 5 * 1024 + 3000},
        {"last slot", 98, 1024, true, 98 * 1024, bankBytes},
        {"past the last slot: cut", 98, 2048, true, 98 * 1024, bankBytes},
        {"whole bank plus more from slot 97", 97, 200000, true, 97 * 1024, bankBytes},
        {"negative slot", -1, 1024, false, 0, 0},
        {"slot 99", 99, 1024, false, 0, 0},
        {"huge slot", INT_MAX, 1024, false, 0, 0},
        {"most negative slot", INT_MIN, 1024, false, 0, 0},
        {"nothing", 4, 0, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        auto bank = patternBank();
        auto expected = bank.slots;
        // Seed 200 differs from every slot seed 0 to 98, so a write landing in the wrong place or
        // with the wrong bytes shows as a mismatch.
        const auto bytes = patternRecord(200, c.length);
        EXPECT_EQ(bank.writeSlot(c.slot, bytes), c.accepted) << c.what;
        // Only non-empty ranges are copied into the expectation, so rejected and empty writes
        // expect an unchanged bank.
        if (c.lastChanged > c.firstChanged)
            std::memcpy(bytesOf(expected) + c.firstChanged, bytes.getData(), c.lastChanged - c.firstChanged);
        // No write, accepted or not, changes the bank's size.
        ASSERT_EQ(bank.slots.getSize(), bankBytes) << c.what;
        EXPECT_EQ(bank.slots, expected) << c.what;
    }
}

TEST(BankProgram, WriteSlotIntoAnUnfilledBankZeroFillsTheGap)
{
    Bank_Program bank("b");
    // Writing slot 2 of an empty bank grows it to three records and leaves slots 0 and 1 zero.
    ASSERT_TRUE(bank.writeSlot(2, patternRecord(9)));
    ASSERT_EQ(bank.slots.getSize(), 3u * 1024);
    EXPECT_EQ(bank.readSlot(0), juce::MemoryBlock(1024, true));
    EXPECT_EQ(bank.readSlot(2), patternRecord(9));
}

TEST(BankProgram, ReadSlotBounds)
{
    auto bank = patternBank();
    EXPECT_EQ(bank.readSlot(0), patternRecord(0));
    EXPECT_EQ(bank.readSlot(98), patternRecord(98));
    // Negative indices read slot 0 and indices from 99 up read nothing; writing to a negative slot
    // is rejected instead, as the writeSlotAndCurrent check below shows.
    EXPECT_EQ(bank.readSlot(-5), patternRecord(0));
    EXPECT_EQ(bank.readSlot(INT_MIN), patternRecord(0));
    EXPECT_EQ(bank.readSlot(99).getSize(), 0u);
    EXPECT_EQ(bank.readSlot(INT_MAX).getSize(), 0u);
    EXPECT_EQ(bank.readSlotPadded(99), juce::MemoryBlock(1024, true));

    bank.slots.setSize(2 * 1024 + 300); // a bank that ends inside slot 2
    // A partly held slot reads as just the bytes present, here 300, and the padded read zero-fills
    // the remaining 724.
    EXPECT_EQ(bank.readSlot(2), patternRecord(2, 300));
    auto padded = juce::MemoryBlock(1024, true);
    padded.copyFrom(patternRecord(2, 300).getData(), 0, 300);
    EXPECT_EQ(bank.readSlotPadded(2), padded);
    EXPECT_EQ(bank.readSlot(3).getSize(), 0u);
}

TEST(BankProgram, SlotAsEditBufferDumpPacksTheSlot)
{
    auto bank = patternBank();
    for (int slot : {0, 17, 98})
    {
        // The dump is 1176 bytes: a four-byte header, 1171 bytes of packed record and the closing
        // F7; loading it into DSI_Program must give back the slot's record.
        const auto dump = bank.slotAsEditBufferDump(slot);
        ASSERT_EQ(dump.getSize(), 1176u);
        EXPECT_EQ(std::vector<uint8_t>(bytesOf(dump), bytesOf(dump) + 4),
                  (std::vector<uint8_t>{0xF0, 1, 0x2A, 3}));
        EXPECT_EQ(bytesOf(dump)[1175], 0xF7);
        DSI_Program program;
        ASSERT_TRUE(program.loadProgramData(dump));
        EXPECT_EQ(program.getRecordBytes(), patternRecord(slot)) << slot;
    }
    // A slot the bank does not hold packs as an empty record.
    DSI_Program program;
    ASSERT_TRUE(program.loadProgramData(Bank_Program("b").slotAsEditBufferDump(4)));
    EXPECT_EQ(program.getRecordBytes(), juce::MemoryBlock(1024, true));
}

TEST(BankProgram, ImportOfNinetyNineDumpsReplacesTheBankInFileOrder)
{
    auto bank = patternBank();
    bank.slots.setSize(5000); // even a bank cut short comes out whole
    // Bank number 3 and the reversed program numbers from dumpsOf are both ignored in placement.
    bank.importProgramDumps(dumpsOf(99, 100, 3));
    ASSERT_EQ(bank.slots.getSize(), bankBytes);
    // The dumps carry program numbers 98..0, which do not matter: file order decides.
    for (int slot = 0; slot < 99; ++slot)
        EXPECT_EQ(bank.readSlot(slot), patternRecord(100 + slot)) << slot;
}

TEST(BankProgram, ImportOfOtherCountsOverwritesTheFirstSlotsOnly)
{
    struct Case
    {
        int dumps;
        int written;
    };
    // With 100 or 150 dumps only the first 99 are taken; with fewer, slots past the last dump keep
    // their pattern records.
    for (const auto c : {Case{1, 1}, Case{98, 98}, Case{100, 99}, Case{150, 99}})
    {
        auto bank = patternBank();
        bank.importProgramDumps(dumpsOf(c.dumps, 100));
        ASSERT_EQ(bank.slots.getSize(), bankBytes) << c.dumps;
        for (int slot = 0; slot < 99; ++slot)
            EXPECT_EQ(bank.readSlot(slot), patternRecord(slot < c.written ? 100 + slot : slot))
                << c.dumps << " dumps, slot " << slot;
    }
}

TEST(BankProgram, ImportIgnoresTrailingBytesAndShortInput)
{
    auto bank = patternBank();
    const auto before = bank.slots;
    // 1177 bytes is one short of a 1178-byte program dump, so nothing is imported, and neither is
    // anything from an empty block.
    bank.importProgramDumps(juce::MemoryBlock(1177, true));
    bank.importProgramDumps({});
    EXPECT_EQ(bank.slots, before);

    auto dumps = dumpsOf(2, 100);
    // The 1000 trailing bytes cannot hold a 1178-byte dump, so slot 2 keeps its pattern.
    dumps.append(juce::MemoryBlock(1000, true).getData(), 1000); // less than one more dump
    bank.importProgramDumps(dumps);
    EXPECT_EQ(bank.readSlot(1), patternRecord(101));
    EXPECT_EQ(bank.readSlot(2), patternRecord(2));
}

TEST(BankProgram, CurrentRecordOperations)
{
    Bank_Program bank("b");
    bank.initialiseWithInitProgram();

    // A 300-byte current is padded with zeros to 1024; a 3000-byte one keeps only its first 1024.
    bank.setCurrent(patternRecord(5, 300));
    auto expected = juce::MemoryBlock(1024, true);
    expected.copyFrom(patternRecord(5, 300).getData(), 0, 300);
    EXPECT_EQ(bank.getCurrent(), expected);

    bank.setCurrent(patternRecord(6, 3000));
    EXPECT_EQ(bank.getCurrent(), patternRecord(6));

    // storeCurrentToSlot returns the current record whether or not the slot exists.
    EXPECT_EQ(bank.storeCurrentToSlot(12), patternRecord(6));
    EXPECT_EQ(bank.readSlot(12), patternRecord(6));
    EXPECT_EQ(bank.storeCurrentToSlot(99), patternRecord(6)); // returns the record, writes nowhere
    EXPECT_EQ(bank.slots.getSize(), bankBytes);

    bank.writeSlotAndCurrent(20, patternRecord(8));
    EXPECT_EQ(bank.readSlot(20), patternRecord(8));
    EXPECT_EQ(bank.getCurrent(), patternRecord(8));

    // A rejected slot still updates current, and slot 0 keeps the init program, so the negative
    // index is not turned into slot 0 for writing.
    bank.writeSlotAndCurrent(-1, patternRecord(9));
    EXPECT_EQ(bank.getCurrent(), patternRecord(9));
    EXPECT_EQ(bank.slots.getSize(), bankBytes);
    EXPECT_EQ(bank.readSlot(0), DSI_Program().getRecordBytes());
}

// Random slots, lengths and byte streams never make the bank larger than 99 slots or crash.
TEST(BankProgram, RandomWritesAndImportsKeepTheBankWhole)
{
    // A fixed seed draws the same 400 rounds on every run, so a failing round number can be
    // replayed.
    std::mt19937 rng(20260101);
    auto bank = patternBank();
    for (int round = 0; round < 400; ++round)
    {
        const auto length = static_cast<size_t>(rng() % 5000);
        juce::MemoryBlock bytes(length, false);
        for (size_t i = 0; i < length; ++i)
            bytesOf(bytes)[i] = static_cast<uint8_t>(rng());
        // Slots from -80 to 179 cover negatives, the 99 valid slots and indices far past the end.
        const int slot = static_cast<int>(rng() % 260) - 80;
        switch (rng() % 5)
        {
        case 0:
            bank.writeSlot(slot, bytes);
            break;
        case 1:
            bank.importProgramDumps(bytes);
            break;
        case 2:
            // Up to 119 well-formed dumps, more than the bank holds, with first seeds below 50.
            bank.importProgramDumps(dumpsOf(static_cast<int>(rng() % 120), static_cast<int>(rng() % 50)));
            break;
        case 3:
            bank.setSlotName(slot,
                             juce::String::createStringFromData(bytes.getData(), static_cast<int>(length)));
            break;
        default:
            bank.writeSlotAndCurrent(slot, bytes);
            break;
        }
        // After every operation the bank must still be exactly 99 records and current exactly one
        // record.
        ASSERT_EQ(bank.slots.getSize(), bankBytes) << "round " << round;
        ASSERT_EQ(bank.current.getSize(), 1024u) << "round " << round;
        (void)bank.getSlotName(slot);
        (void)bank.readSlotPadded(slot);
    }
}
