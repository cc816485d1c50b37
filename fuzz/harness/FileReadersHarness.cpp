// Every reader of a file that the plug-in may be handed: a single program, a bank, a library, a .syx file,
// and the settings, bank data, geometry, port and start-up preset files of the settings folder.
//
// Input: one byte choosing the reader (modulo the number of readers), then the file's content.
#include "FolderChecks.h"
#include "FuzzHarness.h"
#include "FuzzInput.h"

#include "files/FileFormats.h"
#include "files/FileMan.h"
#include "files/SettingsFiles.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"

#include <cmath>

namespace vantle::fuzz
{
namespace
{
namespace sf = vantle::settings;

// The first input byte picks a reader modulo readerCount, so readerCount must stay last.
// Reordering the entries changes which reader each existing seed or corpus input reaches. For
// example, a byte of 12 gives 12 % 9 = 3, which is libraryFile.
enum Reader
{
    singleProgram,
    syxFile,
    bankFile,
    libraryFile,
    settingsFile,
    bankDataFile,
    geometryFile,
    portsFile,
    startupPreset,
    readerCount
};

class FileReadersHarness final : public FuzzHarness
{
public:
    // One scratch folder with a fresh name is created per harness object and reused for every
    // input. Each input overwrites its fixed file names inside it.
    FileReadersHarness()
        : scratch(juce::File::getSpecialLocation(juce::File::tempDirectory)
                      .getNonexistentChildFile("vantle-fuzz-files", "", false))
    {
        scratch.createDirectory();
    }
    // Removing the scratch folder here keeps its files out of the temporary directory after the
    // run.
    ~FileReadersHarness() override { scratch.deleteRecursively(); }

    void run(const std::uint8_t* data, std::size_t size) override
    {
        FuzzInput in(data, size);
        // An empty input reads byte 0 and an empty rest, so it drives singleProgram with empty
        // content.
        const int reader = in.byte() % readerCount;
        size_t n = 0;
        const auto* bytes = in.rest(n);
        const juce::MemoryBlock content(bytes, n);

        switch (reader)
        {
        case singleProgram:
            readSingleProgram(write("program.p12p", content), content);
            break;
        // A .syx file is given to both the single-program and the bank loader from the same file
        // on disk. Either one may accept it.
        case syxFile:
        {
            const auto file = write("dump.syx", content);
            readSingleProgram(file, content);
            readBank(file);
            break;
        }
        case bankFile:
            readBank(write("bank.p12b", content));
            break;
        case libraryFile:
            readLibrary(write("sounds.p12l", content));
            break;
        case settingsFile:
            readSettings(content);
            break;
        case bankDataFile:
            readBankData(content);
            break;
        case geometryFile:
            readGeometry(content);
            break;
        case portsFile:
            readPorts(content);
            break;
        case startupPreset:
            readStartupPreset(content);
            break;
        // Never reached, because the modulo keeps reader below readerCount.
        default:
            break;
        }
        // A failed check only returns from the reader helper that made it. The folder check
        // therefore still runs after every reader, whether its checks passed or failed.
        checkOnlyOwnFilesWritten();
    }

private:
    // The file's whole content is replaced on each call, so bytes from an earlier input never
    // remain.
    juce::File write(const char* name, const juce::MemoryBlock& content) const
    {
        const auto file = scratch.getChildFile(name);
        file.replaceWithData(content.getData(), content.getSize());
        return file;
    }

    static void readSingleProgram(const juce::File& file, const juce::MemoryBlock& content)
    {
        FileMan files;
        const bool loaded = files.loadSingleProgramFrom(file);
        // FileMan must hold exactly the bytes on disk even when loading fails. This check comes
        // before the early return so it covers both outcomes.
        VANTLE_FUZZ_CHECK(files.fileBytes == content);
        if (!loaded)
            return;
        // Only a whole edit-buffer or program dump loads, and the record is whole afterwards.
        const auto size = files.programBytes.getSize();
        VANTLE_FUZZ_CHECK(size == 1176 || size == 1178);
        VANTLE_FUZZ_CHECK(files.programBytes[0] == static_cast<char>(0xF0));
        VANTLE_FUZZ_CHECK(files.programBytes[size - 1] == static_cast<char>(0xF7));
        VANTLE_FUZZ_CHECK(files.loadedProgram != nullptr);
        VANTLE_FUZZ_CHECK(files.loadedProgram->data.getSize() ==
                          static_cast<size_t>(DSI_Program::recordSize));
        VANTLE_FUZZ_CHECK(files.loadedProgram->getProgramName().length() == DSI_Program::nameLength);
    }

    static void readBank(const juce::File& file)
    {
        FileMan files;
        if (!files.loadProgramBankFrom(file))
            return;
        // The collected dumps are whole 1178-byte messages, and importing them keeps a bank of 99.
        VANTLE_FUZZ_CHECK(files.fileBytes.getSize() > 0 && files.fileBytes.getSize() % 1178 == 0);
        // The bank starts from init programs so the import has a full bank to write into. The
        // checks then require the slot array and the current record to keep their fixed sizes
        // whatever dumps were imported.
        Bank_Program bank("Bank");
        bank.initialiseWithInitProgram();
        bank.importProgramDumps(files.fileBytes);
        VANTLE_FUZZ_CHECK(bank.slots.getSize() == static_cast<size_t>(Bank_Program::bankSize));
        VANTLE_FUZZ_CHECK(bank.current.getSize() == static_cast<size_t>(Bank_Program::recordSize));
    }

    static void readLibrary(const juce::File& file)
    {
        FileMan files;
        const auto records = files.readLibraryFile(file);
        // The library reader must return whole fixed-size records, and their number must match
        // what libraryRecordCount finds in the raw file bytes.
        VANTLE_FUZZ_CHECK(records.getSize() % fileRecordSize == 0);
        VANTLE_FUZZ_CHECK(static_cast<int>(records.getSize() / fileRecordSize) ==
                          libraryRecordCount(files.fileBytes));
        // What was read is written back the same way and reads back unchanged.
        VANTLE_FUZZ_CHECK(parseLibraryFile(buildLibraryFile(records)) == records);
    }

    static void readSettings(const juce::MemoryBlock& content)
    {
        // The settings file written here lies in the redirected application-data folder, so the
        // real settings are never touched.
        sf::replaceFileContent(sf::getSettingsFile(), content);
        const auto block = sf::loadSettingsBlock();
        VANTLE_FUZZ_CHECK(block.getSize() == static_cast<size_t>(sf::settingsBlockSize));
        // Content at least as long as the block supplies the block from its leading bytes, and any
        // extra bytes are ignored. Shorter content must give exactly the default block.
        if (content.getSize() >= static_cast<size_t>(sf::settingsBlockSize))
            VANTLE_FUZZ_CHECK(block == juce::MemoryBlock(content.getData(), sf::settingsBlockSize));
        else
            VANTLE_FUZZ_CHECK(block == sf::defaultSettingsBlock());
        // The offsets run -4, 33, 70 and so on, up to settingsBlockSize. They include a negative
        // offset and reads that straddle the end, so readInt32 is driven out of range; its results
        // are discarded.
        for (int offset = -4; offset <= sf::settingsBlockSize; offset += 37)
            sf::readInt32(block, offset);
    }

    static void readBankData(const juce::MemoryBlock& content)
    {
        const int whole = sf::wholeBanksInBankData(static_cast<juce::int64>(content.getSize()));
        VANTLE_FUZZ_CHECK(whole >= 0 && whole <= sf::mirroredBankCount);
        // Banks -1 and mirroredBankCount lie just outside the valid range at each end. A bank
        // yields a full bankBytes block only for 0 <= bank < whole, and is empty otherwise.
        for (int bank = -1; bank <= sf::mirroredBankCount; ++bank)
        {
            const auto bytes = sf::bankFromBankData(content, bank);
            VANTLE_FUZZ_CHECK(bytes.isEmpty() || bytes.getSize() == static_cast<size_t>(sf::bankBytes));
            VANTLE_FUZZ_CHECK(bytes.isEmpty() == (bank < 0 || bank >= whole));
            // dataContainerBank may give nothing. When it gives a bank, that bank must be exactly
            // fileBankSize long.
            const auto fromContainer = dataContainerBank(content, bank);
            VANTLE_FUZZ_CHECK(!fromContainer ||
                              fromContainer->getSize() == static_cast<size_t>(fileBankSize));
        }
    }

    static void readGeometry(const juce::MemoryBlock& content)
    {
        sf::replaceFileContent(sf::getGeometryFile(), content);
        const auto geometry = sf::loadGeometry();
        // Geometry loads exactly when the file has more than 2 bytes. Two bytes or fewer must give
        // nothing.
        VANTLE_FUZZ_CHECK(geometry.has_value() == (content.getSize() > 2));
        if (!geometry)
            return;
        // Saved and read again, the geometry is the same.
        VANTLE_FUZZ_CHECK(sf::saveGeometry(*geometry));
        const auto again = sf::loadGeometry();
        VANTLE_FUZZ_CHECK(again.has_value());
        VANTLE_FUZZ_CHECK(
            again->mainX == geometry->mainX && again->mainY == geometry->mainY &&
            again->mainWidth == geometry->mainWidth && again->mainHeight == geometry->mainHeight &&
            again->panelWidth == geometry->panelWidth && again->panelHeight == geometry->panelHeight &&
            again->keyboardWidth == geometry->keyboardWidth &&
            again->keyboardHeight == geometry->keyboardHeight);
        VANTLE_FUZZ_CHECK(std::abs(again->keyboardZoom1 - geometry->keyboardZoom1) < 1e-9);
        VANTLE_FUZZ_CHECK(std::abs(again->keyboardZoom2 - geometry->keyboardZoom2) < 1e-9);
    }

    static void readPorts(const juce::MemoryBlock& content)
    {
        sf::replaceFileContent(sf::getPortsFile(), content);
        // The ports are parsed from the file read back from disk rather than from content, so the
        // write and the read are both exercised.
        const auto ports = sf::parsePortSettingsFile(sf::readWholeFile(sf::getPortsFile()));
        VANTLE_FUZZ_CHECK(ports.asList().size() == 4);
        // The sysex choice text must be canonical integer text. For example, "07" fails because it
        // reads back as "7".
        VANTLE_FUZZ_CHECK(ports.sysexChoiceText == juce::String(ports.sysexChoiceText.getIntValue()));
    }

    static void readStartupPreset(const juce::MemoryBlock& content)
    {
        sf::replaceFileContent(sf::getStartupPresetFile(), content);
        const auto record = sf::readStartupPresetRecord();
        // A record is expected only when the content reaches 1024 bytes past
        // startupPresetRecordOffset and its first startupPresetHeaderSize bytes match the
        // signature. The length test comes first, so memcmp is skipped on short content.
        const bool expected =
            content.getSize() >= static_cast<size_t>(sf::startupPresetRecordOffset + 1024) &&
            std::memcmp(content.getData(), "Prophet12VantleSettings",
                        static_cast<size_t>(sf::startupPresetHeaderSize)) == 0;
        VANTLE_FUZZ_CHECK(record.has_value() == expected);
        // A loaded record must be exactly the 1024 content bytes that start at
        // startupPresetRecordOffset.
        if (record)
            VANTLE_FUZZ_CHECK(*record == juce::MemoryBlock(static_cast<const char*>(content.getData()) +
                                                               sf::startupPresetRecordOffset,
                                                           1024));
    }

    juce::File scratch;
};
} // namespace

// makeHarness returns this for the name "file_readers".
std::unique_ptr<FuzzHarness> makeFileReadersHarness()
{
    return std::make_unique<FileReadersHarness>();
}
} // namespace vantle::fuzz
