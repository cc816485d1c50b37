// Two plug-in instances in one host process (two tracks, or a host's scan instance beside the user's)
// share the settings file and the bank data file. Each instance stores only what it changed, merged into
// the files as they are when it is deleted, so a bank received in one is not lost when the other, which
// read the files before, is deleted last.

#include "ProcessorHarness.h"

#include <memory>

using namespace vantle::test;
namespace sf = vantle::settings;

namespace
{
constexpr int recordSize = 1024;

juce::MemoryBlock uniformRecord(int value)
{
    juce::MemoryBlock record(recordSize, false);
    record.fillWith(static_cast<juce::uint8>(value));
    return record;
}

juce::MemoryBlock recordInFile(const juce::MemoryBlock& data, int bank, int slot)
{
    return juce::MemoryBlock(static_cast<const char*>(data.getData()) + sf::bankDataRecordStart(bank, slot),
                             recordSize);
}
} // namespace

class TwoInstances : public ProcessorTestBase
{
};

TEST_F(TwoInstances, EachKeepsTheOthersRecordsAndSettingsWhicheverIsDeletedLast)
{
    for (const bool firstDeletedFirst : {true, false})
    {
        SCOPED_TRACE(firstDeletedFirst ? "the first instance is deleted first"
                                       : "the second is deleted first");
        wipeUserFiles();
        makeProcessor().reset(); // the files as a first instance leaves them

        // Both read the files before either changes anything.
        auto first = makeProcessor();
        auto second = makeProcessor();

        first->getLink().storeProgram(true, 2, 7, uniformRecord(0x21)); // as a received program lands
        first->getLink().setClockOn(true);
        second->getLink().storeProgram(true, 5, 40, uniformRecord(0x33));
        second->getLink().setMidiChannel(12);

        if (firstDeletedFirst)
        {
            first.reset();
            second.reset();
        }
        else
        {
            second.reset();
            first.reset();
        }

        const auto data = sf::readWholeFile(sf::getBankDataFile());
        ASSERT_EQ(data.getSize(), static_cast<size_t>(sf::bankDataSize));
        EXPECT_EQ(recordInFile(data, 2, 7), uniformRecord(0x21));
        EXPECT_EQ(recordInFile(data, 5, 40), uniformRecord(0x33));
        const auto settings = sf::readWholeFile(sf::getSettingsFile());
        ASSERT_GT(settings.getSize(), 7u);
        EXPECT_EQ(settings[7], 1) << "the first instance's clock setting";
        EXPECT_EQ(settings[6], 12) << "the second instance's MIDI channel";

        // A new instance starts from what both left.
        auto third = makeProcessor();
        EXPECT_EQ(third->getLink().getBankSlot(2, 7), uniformRecord(0x21));
        EXPECT_EQ(third->getLink().getBankSlot(5, 40), uniformRecord(0x33));
        EXPECT_EQ(third->getLink().getMidiChannel(), 12);
        EXPECT_TRUE(third->getLink().isClockOn());
    }
}
