// The files the link reads when it starts: the settings block, the port choice, the mirrored banks' data
// and the start-up preset. Each input writes them, starts a link, checks what it loaded, closes it and
// checks what it wrote back.
//
// Input: a byte saying which files exist (bit 0 settings, 1 ports, 2 bank data, 3 preset), a byte giving
// the bank data's size (0: as given; k = 1..8: 13 + k whole banks, plus the next byte - 128 bytes, filled
// by repeating the given bytes), that byte, then the four files, each a 2-byte length (low 12 bits) and
// its bytes.
#include "FolderChecks.h"
#include "FuzzHarness.h"
#include "FuzzInput.h"
#include "LinkChecks.h"

#include "files/FileFormats.h"
#include "files/SettingsFiles.h"

#include <cstring>

namespace vantle::fuzz
{
namespace
{
namespace sf = vantle::settings;

juce::MemoryBlock repeatedTo(const juce::MemoryBlock& pattern, size_t size)
{
    juce::MemoryBlock out(size, true);
    if (pattern.isEmpty())
        return out;
    auto* dest = static_cast<char*>(out.getData());
    for (size_t done = 0; done < size;)
    {
        const auto n = std::min(pattern.getSize(), size - done);
        std::memcpy(dest + done, pattern.getData(), n);
        done += n;
    }
    return out;
}

class LinkStartupHarness final : public FuzzHarness
{
public:
    void run(const std::uint8_t* data, std::size_t size) override
    {
        FuzzInput in(data, size);
        const int present = in.byte();
        const int sizeClass = in.byte() % 9;
        const int sizeDelta = static_cast<int>(in.byte()) - 128;
        std::array<juce::MemoryBlock, 4> files;
        for (auto& file : files)
        {
            size_t n = 0;
            const auto* bytes = in.bytes(in.word() & 0xFFF, n);
            file = juce::MemoryBlock(bytes, n);
        }
        auto& [settingsBytes, portBytes, bankData, preset] = files;
        if (sizeClass > 0)
            bankData =
                repeatedTo(bankData, static_cast<size_t>(juce::jmax(
                                         0, sf::containerTagSize + sizeClass * sf::bankBytes + sizeDelta)));

        sf::getSettingsFolder().deleteRecursively();
        sf::getStartupPresetFile().deleteFile();
        const std::array<juce::File, 4> places{sf::getSettingsFile(), sf::getPortsFile(),
                                               sf::getBankDataFile(), sf::getStartupPresetFile()};
        for (size_t i = 0; i < places.size(); ++i)
            if ((present >> i) & 1)
                sf::replaceFileContent(places[i], files[i]);

        {
            MidiCntrState link;
            checkLinkPrograms(link);
            VANTLE_FUZZ_CHECK(link.getSettingsByte(6) >= 1 &&
                              link.getSettingsByte(6) <= 16); // the MIDI channel
            for (const int delay : link.getOutputDelays())
                VANTLE_FUZZ_CHECK(delay >= 0 && delay <= 1000);
            VANTLE_FUZZ_CHECK(link.getPortSettings().size() == 4);
            VANTLE_FUZZ_CHECK(link.getSettingsBlock().getSize() ==
                              static_cast<size_t>(sf::settingsBlockSize));

            // Whole banks of the stored data are used as they stand.
            const int whole = (present & 4) != 0
                                  ? sf::wholeBanksInBankData(static_cast<juce::int64>(bankData.getSize()))
                                  : 0;
            for (int b = 0; b < whole; ++b)
                VANTLE_FUZZ_CHECK(link.getBankData(b) == sf::bankFromBankData(bankData, b));

            // A preset with the right signature and a whole record becomes the edit program.
            if ((present & 8) != 0)
                if (const auto record = sf::startupPresetRecordFrom(preset))
                    VANTLE_FUZZ_CHECK(link.getEditProgram() == *record);
            link.takeEvents();
        }

        // Closing wrote a whole settings block and the data of all eight banks.
        VANTLE_FUZZ_CHECK(sf::getSettingsFile().getSize() == sf::settingsBlockSize);
        const auto written = sf::readWholeFile(sf::getBankDataFile());
        VANTLE_FUZZ_CHECK(written.getSize() == static_cast<size_t>(sf::bankDataSize));
        VANTLE_FUZZ_CHECK(std::memcmp(written.getData(), dataHeader, sf::containerTagSize) == 0);
        VANTLE_FUZZ_CHECK(
            std::memcmp(static_cast<const char*>(written.getData()) + sf::bankDataSize - sf::containerTagSize,
                        dataTrailer, sf::containerTagSize) == 0);
        checkOnlyOwnFilesWritten();
    }
};
} // namespace

std::unique_ptr<FuzzHarness> makeLinkStartupHarness()
{
    return std::make_unique<LinkStartupHarness>();
}
} // namespace vantle::fuzz
