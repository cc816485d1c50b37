// The byte layouts of the settings folder's files and their readers' handling of short, long and
// malformed files.
#include "LinkFixture.h"

using namespace vantle::test;
namespace sf = vantle::settings;

// Every file except the startup preset sits directly in the settings folder. The preset lives
// under a separate Library path of the application data folder.
TEST_F(LinkTest, SettingsFilesLiveInVantlettingsUnderTheApplicationDataFolder)
{
    const auto appData = vantle::settings::getAppDataFolder();
    EXPECT_EQ(sf::getSettingsFolder(), appData.getChildFile("Vantlettings"));
    EXPECT_EQ(sf::getSettingsFile().getFileName(), "ph12plugstV2.dat");
    EXPECT_EQ(sf::getBankDataFile().getFileName(), "Ph12_data.dat");
    EXPECT_EQ(sf::getGeometryFile().getFileName(), "pro12ltwh.dat");
    EXPECT_EQ(sf::getLibraryFile().getFileName(), "p12Lib.p12l");
    EXPECT_EQ(sf::getPortsFile().getFileName(), "pro12plports.dat");
    EXPECT_EQ(sf::getStartupPresetFile(), appData.getChildFile("Library/Prophet 12/preset.prop12patch"));
    // Never the real user's folder: the test main points HOME at a temporary folder.
    EXPECT_TRUE(appData.getFullPathName().contains("vantle-test-home"));
}

// After three replacements, including one with an empty block that still leaves a zero-length
// file, the folder holds exactly one entry. No temporary copy is left behind.
TEST_F(LinkTest, ReplacingAFileKeepsTheOldContentUntilTheNewOneIsComplete)
{
    const auto file = sf::getSettingsFolder().getChildFile("replace.dat");
    ASSERT_TRUE(sf::replaceFileContent(file, juce::MemoryBlock("old", 3)));
    EXPECT_EQ(sf::readWholeFile(file), juce::MemoryBlock("old", 3));
    ASSERT_TRUE(sf::replaceFileContent(file, juce::MemoryBlock("newer", 5)));
    EXPECT_EQ(sf::readWholeFile(file), juce::MemoryBlock("newer", 5));
    ASSERT_TRUE(sf::replaceFileContent(file, juce::MemoryBlock()));
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(file.getSize(), 0);
    EXPECT_EQ(sf::getSettingsFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // A target that cannot be written (its place is taken by a folder that is not empty) stays as it is.
    const auto blocked = sf::getSettingsFolder().getChildFile("blocked.dat");
    ASSERT_TRUE(blocked.getChildFile("inside").create());
    // The write fails and returns false. The folder count of 2 that follows shows that the failed
    // attempt leaves no stray file next to replace.dat and the blocked folder.
    EXPECT_FALSE(sf::replaceFileContent(blocked, juce::MemoryBlock("x", 1)));
    EXPECT_TRUE(blocked.isDirectory());
    EXPECT_EQ(sf::getSettingsFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    // Reading a file that does not exist gives an empty block rather than a failure.
    EXPECT_TRUE(sf::readWholeFile(sf::getSettingsFolder().getChildFile("missing.dat")).isEmpty());
}

TEST_F(LinkTest, TheSettingsBlockDefaultsAndBigEndianNumbers)
{
    // The default block is 400 bytes long. Its bytes are 255, 255, 255 and 100, followed by zeros.
    const auto block = sf::defaultSettingsBlock();
    ASSERT_EQ(block.getSize(), 400u);
    EXPECT_EQ(
        (std::vector<int>{(juce::uint8)block[0], (juce::uint8)block[1], (juce::uint8)block[2], block[3]}),
        (std::vector<int>{255, 255, 255, 100}));
    for (size_t i = 4; i < 400; ++i)
        ASSERT_EQ(block[i], 0) << i;

    auto b = sf::defaultSettingsBlock();
    sf::writeInt32(b, 68, 333);
    // 333 is 0x0000014D, and it is stored most significant byte first at offsets 68 to 71.
    EXPECT_EQ((std::vector<int>{b[68], b[69], b[70], b[71]}), (std::vector<int>{0, 0, 1, 0x4D}));
    EXPECT_EQ(sf::readInt32(b, 68), 333);
    sf::writeInt32(b, 200, -2);
    // Negative values survive the round trip in two's complement.
    EXPECT_EQ(sf::readInt32(b, 200), -2);
    // Offsets 398 to 401 run past byte 399, so the write is skipped and reading back gives 0. A
    // negative offset also reads as 0.
    sf::writeInt32(b, 398, 7); // would run past the end: nothing
    EXPECT_EQ(sf::readInt32(b, 398), 0);
    EXPECT_EQ(sf::readInt32(b, -1), 0);
}

TEST_F(LinkTest, LoadingTheSettingsBlock)
{
    // Missing: defaults, written at once.
    EXPECT_EQ(sf::loadSettingsBlock(), sf::defaultSettingsBlock());
    EXPECT_EQ(sf::readWholeFile(sf::getSettingsFile()), sf::defaultSettingsBlock());
    // Short: defaults in memory, the file left as it was.
    sf::replaceFileContent(sf::getSettingsFile(), juce::MemoryBlock(10, true));
    EXPECT_EQ(sf::loadSettingsBlock(), sf::defaultSettingsBlock());
    EXPECT_EQ(sf::getSettingsFile().getSize(), 10);
    // Longer than the block: the first 400 bytes.
    juce::MemoryBlock longer(500, true);
    longer[6] = 3;
    sf::replaceFileContent(sf::getSettingsFile(), longer);
    const auto loaded = sf::loadSettingsBlock();
    EXPECT_EQ(loaded.getSize(), 400u);
    EXPECT_EQ(loaded[6], 3);
}

TEST_F(LinkTest, BankDataHoldsWholeBanksOnly)
{
    struct Case
    {
        juce::int64 size;
        int banks;
    };
    // The cases show 13 bytes ahead of the first bank. The count is whole banks only: 13 + 3 *
    // bankBytes + 12 gives 3. It is capped at 8, even for three times bankDataSize.
    const Case cases[] = {
        {0, 0},
        {1000, 0},
        {1001, 0},
        {13 + sf::bankBytes - 1, 0},
        {13 + sf::bankBytes, 1},
        {13 + 3 * sf::bankBytes + 12, 3},
        {13 + 8 * sf::bankBytes, 8},
        {sf::bankDataSize, 8},
        {sf::bankDataSize * 3, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sf::wholeBanksInBankData(c.size), c.banks) << c.size;

    std::array<juce::MemoryBlock, 8> banks;
    // A fixed seed makes the random bank contents the same on every run.
    juce::Random random(5);
    for (auto& bank : banks)
    {
        bank.setSize(static_cast<size_t>(sf::bankBytes));
        random.fillBitsRandomly(bank.getData(), bank.getSize());
    }
    // makeBankData pads the 100-byte bank with zeros up to bankBytes, so each of the eight banks
    // reads back padded to full size.
    banks[3].setSize(100); // a short bank is zero-filled
    const auto data = sf::makeBankData(banks);
    ASSERT_EQ(data.getSize(), static_cast<size_t>(sf::bankDataSize));
    for (int i = 0; i < 8; ++i)
    {
        auto expected = banks[static_cast<size_t>(i)];
        expected.setSize(static_cast<size_t>(sf::bankBytes), true);
        EXPECT_EQ(sf::bankFromBankData(data, i), expected) << i;
    }
    // Index 8 is past the last bank, and a zero block of 2000 bytes holds no bank. Both give an
    // empty block.
    EXPECT_TRUE(sf::bankFromBankData(data, 8).isEmpty());
    EXPECT_TRUE(sf::bankFromBankData(juce::MemoryBlock(2000, true), 0).isEmpty());
}

TEST_F(LinkTest, PortSettingsFilesAreReadBackAsWritten)
{
    struct Case
    {
        const char* name;
        sf::PortSettings settings;
    };
    sf::PortSettings plain;
    sf::PortSettings named;
    named.inputName = "Prophet 12 MIDI 1";
    named.outputName = "USB MIDI Interface";
    named.sysexChoiceText = "1";
    named.sysexBufferChoice = 1;
    sf::PortSettings accented;
    accented.inputName = juce::String::fromUTF8("Caf\xc3\xa9 MIDI");
    // Default, named and accented settings each survive building the file and parsing it again,
    // including the number of the sysex buffer choice.
    for (const auto& s : {plain, named, accented})
    {
        const auto file = sf::buildPortSettingsFile(s);
        const auto back = sf::parsePortSettingsFile(file);
        EXPECT_EQ(back.asList(), s.asList());
        EXPECT_EQ(back.sysexBufferChoice, s.sysexBufferChoice);
    }
    // "Caf" fills bytes 0 to 2, so byte 3 is the accented letter. It is stored as the single byte
    // 0xE9, not as a multi-byte sequence.
    EXPECT_EQ(sf::buildPortSettingsFile(accented)[3], static_cast<char>(0xE9)); // one byte per character
}

TEST_F(LinkTest, DamagedPortSettingsFilesGiveDefaults)
{
    // Any field that cannot be read falls back to "NONE", or to "0" for the last one.
    const juce::StringArray defaults{"NONE", "NONE", "NONE", "0"};
    struct Case
    {
        const char* name;
        juce::MemoryBlock file;
        juce::StringArray expected;
    };
    // Each case pairs raw bytes ending in the marker bytes 0x0F, 0x10, 0x11 and 0x12 with the list
    // they must parse to. Markers out of order give all defaults, while a file cut short keeps the
    // fields read before the cut. A choice that is not a number reads as "0", and an empty input
    // name reads as "NONE".
    const Case cases[] = {
        {"no markers", bytes({'a', 'b', 'c', 'd'}), defaults},
        {"empty", juce::MemoryBlock(), defaults},
        {"input only", bytes({'I', 'n', 'p', 0x0F}), {"Inp", "NONE", "NONE", "0"}},
        {"markers out of order", bytes({'A', 0x10, 'B', 0x0F, 'C', 0x11, '0', 0x12}), defaults},
        {"choice before third", bytes({'A', 0x0F, 'B', 0x10, 'C', 0x12, '1', 0x11}), defaults},
        {"choice without third", bytes({'A', 0x0F, '7', 0x12}), {"A", "NONE", "NONE", "0"}},
        {"not a number", bytes({'A', 0x0F, 'B', 0x10, 'C', 0x11, 'x', 0x12}), {"A", "B", "C", "0"}},
        {"empty input name", bytes({0x0F, 'B', 0x10, 'C', 0x11, '0', 0x12}), {"NONE", "B", "C", "0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sf::parsePortSettingsFile(c.file).asList(), c.expected);
    }
}

TEST_F(LinkTest, TheEditorGeometryKeepsSizesAndZeroesPanelAndKeyboardPositions)
{
    sf::EditorGeometry g;
    g.mainX = 10;
    g.mainY = 20;
    g.mainWidth = 1200;
    g.mainHeight = 730;
    g.panelWidth = 1200;
    g.panelHeight = 710;
    g.keyboardWidth = 1200;
    g.keyboardHeight = 172;
    g.keyboardZoom1 = 1.0;
    g.keyboardZoom2 = 0.7;
    // Saving writes a 100-byte file. Bytes 8 to 11 and 16 to 19 stay zero even though the panel
    // and keyboard fields are set.
    ASSERT_TRUE(sf::saveGeometry(g));
    const auto file = sf::readWholeFile(sf::getGeometryFile());
    ASSERT_EQ(file.getSize(), 100u);
    for (int i : {8, 9, 10, 11, 16, 17, 18, 19})
        EXPECT_EQ(file[static_cast<size_t>(i)], 0) << i;
    // Bytes 4 and 5 hold the main width of 1200, which is 0x04B0 in big-endian order.
    EXPECT_EQ((std::vector<int>{(juce::uint8)file[4], (juce::uint8)file[5]}), (std::vector<int>{0x04, 0xB0}));
    const auto back = sf::loadGeometry();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->mainWidth, 1200);
    EXPECT_EQ(back->panelHeight, 710);
    EXPECT_EQ(back->keyboardHeight, 172);
    EXPECT_DOUBLE_EQ(back->keyboardZoom2, 0.7);

    // Two bytes are too few for any geometry. Five bytes still parse as 16-bit big-endian fields:
    // mainX is 5, and the lone high byte 0x04 gives a width of 0x0400. Missing fields read as 0.
    EXPECT_FALSE(sf::parseGeometryFile(juce::MemoryBlock(2, true)).has_value());
    const auto shortOne = sf::parseGeometryFile(bytes({0, 5, 0, 6, 0x04}));
    ASSERT_TRUE(shortOne.has_value());
    EXPECT_EQ(shortOne->mainX, 5);
    EXPECT_EQ(shortOne->mainWidth, 0x0400);
    EXPECT_EQ(shortOne->keyboardWidth, 0);
}

TEST_F(LinkTest, StartUpPresetRecordsNeedTheHeaderAndTheWholeRecord)
{
    // The file is the 33-byte header followed by one 1024-byte record, 1057 bytes in all.
    juce::MemoryBlock file("Prophet12VantleSettingsVersion100", 33);
    juce::MemoryBlock record(1024, true);
    record[0] = 42;
    file.append(record.getData(), record.getSize());
    EXPECT_EQ(sf::startupPresetRecordFrom(file), record);
    auto longer = file;
    longer.append("tail", 4);
    EXPECT_EQ(sf::startupPresetRecordFrom(longer), record);
    auto shorter = file;
    // At 1056 bytes the record lacks its last byte, so no record is returned. A single changed
    // header byte also rejects the file.
    shorter.setSize(1056);
    EXPECT_FALSE(sf::startupPresetRecordFrom(shorter).has_value());
    auto foreign = file;
    foreign[22] = 'z';
    EXPECT_FALSE(sf::startupPresetRecordFrom(foreign).has_value());
    // readStartupPresetRecord returns nothing when no preset file exists.
    EXPECT_FALSE(sf::readStartupPresetRecord().has_value()); // no file
}

TEST_F(LinkTest, TheShowChangesOptionIsOneByteAndAnythingElseReadsAsOff)
{
    const auto file = sf::getOptionsFile();
    EXPECT_EQ(file, sf::getSettingsFolder().getChildFile("pro12opts.dat"));
    EXPECT_FALSE(sf::loadShowChanges()); // missing

    ASSERT_TRUE(sf::saveShowChanges(true));
    // Saving writes exactly one byte, 1 for on and 0 for off.
    EXPECT_EQ(sf::readWholeFile(file), juce::MemoryBlock("\x01", 1));
    EXPECT_TRUE(sf::loadShowChanges());
    ASSERT_TRUE(sf::saveShowChanges(false));
    EXPECT_EQ(sf::readWholeFile(file), juce::MemoryBlock("\x00", 1));
    EXPECT_FALSE(sf::loadShowChanges());

    // Empty files, two-byte files (even those starting with 1), other single values and a 400-byte
    // file all read as off. Only a file of exactly one byte with the value 1 reads as on.
    const std::vector<std::vector<juce::uint8>> damaged{{},  {1, 1}, {1, 0},
                                                        {2}, {255},  std::vector<juce::uint8>(400, 1)};
    for (const auto& bytes : damaged)
    {
        ASSERT_TRUE(sf::replaceFileContent(file, bytes.data(), bytes.size()));
        EXPECT_FALSE(sf::loadShowChanges()) << bytes.size() << " bytes";
    }
    // A folder in the file's place reads as off too.
    ASSERT_TRUE(file.deleteFile());
    ASSERT_TRUE(file.getChildFile("inside").create());
    EXPECT_FALSE(sf::loadShowChanges());
}

TEST_F(LinkTest, SavingTheShowChangesOptionLeavesEveryOtherSettingsFileAsItWas)
{
    auto block = sf::defaultSettingsBlock();
    block[10] = 42;
    ASSERT_TRUE(sf::saveSettingsBlock(block));
    // The geometry, port and bank data files get distinct content, so any rewrite of them by the
    // option save would show up in the comparison below.
    ASSERT_TRUE(sf::saveGeometry({10, 20, 1200, 800, 1200, 710, 1200, 120, 1.0, 1.0}));
    ASSERT_TRUE(sf::replaceFileContent(sf::getPortsFile(), sf::buildPortSettingsFile({})));
    ASSERT_TRUE(sf::replaceFileContent(sf::getBankDataFile(), juce::MemoryBlock("bank data", 9)));
    const juce::File others[] = {sf::getSettingsFile(), sf::getGeometryFile(), sf::getPortsFile(),
                                 sf::getBankDataFile()};
    std::vector<juce::MemoryBlock> before;
    for (const auto& f : others)
        before.push_back(sf::readWholeFile(f));

    ASSERT_TRUE(sf::saveShowChanges(true));
    ASSERT_TRUE(sf::saveShowChanges(false));
    for (size_t i = 0; i < std::size(others); ++i)
        EXPECT_EQ(sf::readWholeFile(others[i]), before[i]) << others[i].getFileName();
    // The five entries are the four files compared above plus the options file. Saving the option
    // leaves no other file behind.
    EXPECT_EQ(sf::getSettingsFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 5);
}
