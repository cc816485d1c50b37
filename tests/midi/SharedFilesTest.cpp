// Several instances share the settings file and the bank data file: each stores only what it changed
// itself, into the file as it is when it saves, so nobody's change is lost whoever closes last.
#include "LinkFixture.h"

#include <memory>

using namespace vantle::test;
namespace sf = vantle::settings;

namespace
{
// A record whose every byte is `value`, so a record from one place is never taken for one from another.
juce::MemoryBlock uniformRecord(int value)
{
    juce::MemoryBlock record(1024, false);
    record.fillWith(static_cast<juce::uint8>(value));
    return record;
}

juce::MemoryBlock recordInFile(const juce::MemoryBlock& data, int bank, int slot)
{
    return juce::MemoryBlock(static_cast<const char*>(data.getData()) + sf::bankDataRecordStart(bank, slot),
                             1024);
}

void writeFile(const juce::File& f, const juce::MemoryBlock& b)
{
    ASSERT_TRUE(f.getParentDirectory().createDirectory());
    ASSERT_TRUE(f.replaceWithData(b.getData(), b.getSize()));
}

// Both files as a first instance leaves them: whole, with the factory banks.
void makeBothFiles()
{
    MidiCntrState first;
    first.saveSettings();
    first.saveBankData();
}
} // namespace

TEST_F(LinkTest, TwoInstancesKeepEachOthersChangesWhicheverClosesLast)
{
    for (const bool aClosesFirst : {true, false})
    {
        SCOPED_TRACE(aClosesFirst ? "A closes first" : "B closes first");
        clearAppData();
        makeBothFiles();
        auto a = std::make_unique<MidiCntrState>();
        auto b = std::make_unique<MidiCntrState>();

        SimulatedProphet12 synth("Vantle Shared Files");
        connect(*a, synth);
        EventLog log(*a);
        synth.sendProgramDump(2, 7); // A receives a record
        ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded()));
        a->setClockOn(true);

        b->storeProgram(true, 5, 40, uniformRecord(0x33)); // B stores another record
        b->setMidiChannel(12);

        if (aClosesFirst)
        {
            a.reset();
            b.reset();
        }
        else
        {
            b.reset();
            a.reset();
        }

        const auto data = sf::readWholeFile(sf::getBankDataFile());
        ASSERT_EQ(data.getSize(), static_cast<size_t>(sf::bankDataSize));
        EXPECT_EQ(recordInFile(data, 2, 7), recordBlock(synth.getProgram(2, 7)));
        EXPECT_EQ(recordInFile(data, 5, 40), uniformRecord(0x33));
        const auto settings = sf::readWholeFile(sf::getSettingsFile());
        ASSERT_EQ(settings.getSize(), 400u);
        EXPECT_EQ(settings[7], 1);
        EXPECT_EQ(settings[6], 12);
    }
}

TEST_F(LinkTest, AChangeWrittenBehindAnInstancesBackSurvivesItsSave)
{
    makeBothFiles();
    auto owned = std::make_unique<MidiCntrState>();
    auto& link = *owned;
    link.storeProgram(true, 1, 1, uniformRecord(0x11));
    link.setMidiChannel(3);

    // Another instance stores a record and a setting after this one read the files.
    auto data = sf::readWholeFile(sf::getBankDataFile());
    data.copyFrom(uniformRecord(0x55).getData(), sf::bankDataRecordStart(6, 98), 1024);
    writeFile(sf::getBankDataFile(), data);
    auto settings = sf::readWholeFile(sf::getSettingsFile());
    settings[10] = 1;
    writeFile(sf::getSettingsFile(), settings);

    link.saveBankData();
    link.saveSettings();
    const auto dataNow = sf::readWholeFile(sf::getBankDataFile());
    EXPECT_EQ(recordInFile(dataNow, 6, 98), uniformRecord(0x55));
    EXPECT_EQ(recordInFile(dataNow, 1, 1), uniformRecord(0x11));
    const auto settingsNow = sf::readWholeFile(sf::getSettingsFile());
    EXPECT_EQ(settingsNow[10], 1);
    EXPECT_EQ(settingsNow[6], 3);

    // What was saved is not this instance's change any more: a later change by another instance stays
    // when this one goes away.
    data = dataNow;
    data.copyFrom(uniformRecord(0x66).getData(), sf::bankDataRecordStart(1, 1), 1024);
    writeFile(sf::getBankDataFile(), data);
    settings = settingsNow;
    settings[6] = 14;
    writeFile(sf::getSettingsFile(), settings);
    owned.reset();
    EXPECT_EQ(recordInFile(sf::readWholeFile(sf::getBankDataFile()), 1, 1), uniformRecord(0x66));
    EXPECT_EQ(sf::readWholeFile(sf::getSettingsFile())[6], 14);
}

TEST_F(LinkTest, AnInstanceThatChangedNothingLeavesBothFilesAlone)
{
    juce::Random random(77);
    juce::MemoryBlock data(static_cast<size_t>(sf::bankDataSize), false);
    random.fillBitsRandomly(data.getData(), data.getSize());
    writeFile(sf::getBankDataFile(), data);
    auto settings = sf::defaultSettingsBlock();
    random.fillBitsRandomly(settings.getData(), settings.getSize());
    for (const auto& [index, value] : {std::pair{4, 1}, {6, 4}, {7, 1}, {10, 0}, {11, 1}})
        settings[index] = static_cast<char>(value); // options as the link stores them
    sf::writeInt32(settings, 68, 333);              // a valid delay table in mode 0: nothing to correct
    for (int i = 0; i < 7; ++i)
        sf::writeInt32(settings, i < 6 ? 172 + 4 * i : 200, 10 * i);
    sf::writeInt32(settings, 196, 0);
    writeFile(sf::getSettingsFile(), settings);
    const auto longAgo = juce::Time(2001, 0, 1, 0, 0);
    for (const auto& f : {sf::getBankDataFile(), sf::getSettingsFile()})
        ASSERT_TRUE(f.setLastModificationTime(longAgo));

    {
        MidiCntrState link;
        // Restating what is there already changes nothing, and neither does reading.
        link.setMidiChannel(4);
        link.setClockOn(link.isClockOn());
        link.setOutputDelays(link.getDelayMode(), link.getOutputDelays());
        (void)link.getBankData(3);
        link.saveSettings();
        link.saveBankData();
    }

    EXPECT_EQ(sf::readWholeFile(sf::getBankDataFile()), data);
    EXPECT_EQ(sf::readWholeFile(sf::getSettingsFile()), settings);
    for (const auto& f : {sf::getBankDataFile(), sf::getSettingsFile()})
        EXPECT_EQ(f.getLastModificationTime(), longAgo) << f.getFileName();
}

TEST_F(LinkTest, AMissingOrBrokenBankDataFileGetsTheWholeMirror)
{
    for (const int size : {-1, 5000, sf::bankDataSize + 1})
    {
        SCOPED_TRACE(size);
        clearAppData();
        if (size >= 0)
            writeFile(sf::getBankDataFile(), juce::MemoryBlock(static_cast<size_t>(size), true));
        juce::MemoryBlock mirror;
        {
            MidiCntrState link;
            link.storeProgram(true, 0, 0, uniformRecord(0x22));
            for (int b = 0; b < 8; ++b)
                mirror.append(link.getBankData(b).getData(), static_cast<size_t>(sf::bankBytes));
        }
        const auto data = sf::readWholeFile(sf::getBankDataFile());
        ASSERT_EQ(data.getSize(), static_cast<size_t>(sf::bankDataSize));
        EXPECT_EQ(juce::MemoryBlock(static_cast<const char*>(data.getData()) + 13, mirror.getSize()), mirror);
    }
}

// A settings file longer than the block is read as its first bytes; closing leaves a whole block with
// them, even when the instance changed nothing.
TEST_F(LinkTest, ASettingsFileLongerThanTheBlockIsCutToTheBlockOnClosing)
{
    clearAppData();
    auto longer = sf::defaultSettingsBlock();
    longer.setSize(static_cast<size_t>(sf::settingsBlockSize + 37), true);
    longer[6] = 5; // MIDI channel 5
    writeFile(sf::getSettingsFile(), longer);
    {
        MidiCntrState link;
        EXPECT_EQ(link.getSettingsByte(6), 5);
    }
    const auto written = sf::readWholeFile(sf::getSettingsFile());
    ASSERT_EQ(written.getSize(), static_cast<size_t>(sf::settingsBlockSize));
    EXPECT_EQ(static_cast<int>(written[6]), 5);
}
