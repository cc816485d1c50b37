/*
 * Gives the paths of the plug-in's own files under one application-data folder, which
 * overrideAppDataFolder can redirect, and the byte layouts stored in them: a 400-byte settings
 * block, the banks container, port names split by marker bytes, the start-up preset record, window
 * geometry and one option byte. Readers go through readWholeFile, which turns a missing or
 * unreadable file into an empty block that the parsers answer with defaults or nothing. Writers go
 * through replaceFileContent. mergeSettingsBlock goes through mergeIntoFile, whose mutex for the
 * whole process keeps concurrent read-merge-write sequences from interleaving.
 */
#include "files/SettingsFiles.h"

#include "files/FileFormats.h"
#include "model/ProgramRecord.h"

#include <mutex>

namespace vantle::settings
{
namespace
{
// A function-local static, so it exists on first use whatever the initialisation order; a
// default-constructed File means no override is set.
juce::File& appDataOverride()
{
    static juce::File folder;
    return folder;
}
} // namespace

void overrideAppDataFolder(const juce::File& folder)
{
    appDataOverride() = folder;
}

juce::File getAppDataFolder()
{
    // Setting the override to an empty File compares equal to juce::File(), which switches back to
    // the user's application-data folder.
    if (appDataOverride() != juce::File())
        return appDataOverride();
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

juce::File getSettingsFolder()
{
    return getAppDataFolder().getChildFile("Vantlettings");
}

juce::File getSettingsFile()
{
    return getSettingsFolder().getChildFile("ph12plugstV2.dat");
}

juce::File getBankDataFile()
{
    return getSettingsFolder().getChildFile("Ph12_data.dat");
}

juce::File getGeometryFile()
{
    return getSettingsFolder().getChildFile("pro12ltwh.dat");
}

juce::File getLibraryFile()
{
    return getSettingsFolder().getChildFile("p12Lib.p12l");
}

juce::File getPortsFile()
{
    return getSettingsFolder().getChildFile("pro12plports.dat");
}

juce::File getOptionsFile()
{
    return getSettingsFolder().getChildFile("pro12opts.dat");
}

juce::File getStartupPresetFile()
{
    return getAppDataFolder()
        .getChildFile("Library")
        .getChildFile("Prophet 12")
        .getChildFile("preset.prop12patch");
}

juce::MemoryBlock readWholeFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    // A file that exists but fails to load is reset to empty so no partial data is returned; a
    // missing file skips the load and stays empty.
    if (file.existsAsFile() && !file.loadFileAsData(bytes))
        bytes.reset();
    return bytes;
}

bool replaceFileContent(const juce::File& file, const void* data, size_t size)
{
    return vantle::writeFileSafely(file, data, size);
}

bool replaceFileContent(const juce::File& file, const juce::MemoryBlock& data)
{
    return replaceFileContent(file, data.getData(), data.getSize());
}

bool mergeIntoFile(const juce::File& file, const std::function<bool(juce::MemoryBlock& content)>& merge)
{
    // One mutex shared by every file and every caller in this process; the read, the merge and the
    // write all happen while it is held.
    static std::mutex mergeLock;
    const std::lock_guard<std::mutex> hold(mergeLock);
    auto content = readWholeFile(file);
    // Having nothing to write counts as success, so only a failed write returns false.
    if (!merge(content))
        return true;
    return replaceFileContent(file, content);
}

// ------------------------------------------------------------------------------------------------
juce::MemoryBlock defaultSettingsBlock()
{
    juce::MemoryBlock block(settingsBlockSize, true);
    block[0] = static_cast<char>(255);
    block[1] = static_cast<char>(255);
    block[2] = static_cast<char>(255);
    block[3] = static_cast<char>(100);
    return block;
}

juce::MemoryBlock loadSettingsBlock()
{
    const auto file = getSettingsFile();
    if (!file.existsAsFile())
    {
        auto block = defaultSettingsBlock();
        saveSettingsBlock(block);
        return block;
    }
    auto bytes = readWholeFile(file);
    // A short file is not patched: the whole block falls back to the defaults and the file on disk
    // is left untouched.
    if (bytes.getSize() < static_cast<size_t>(settingsBlockSize))
        return defaultSettingsBlock();
    // A longer file is cut to its first 400 bytes.
    bytes.setSize(settingsBlockSize);
    return bytes;
}

bool saveSettingsBlock(const juce::MemoryBlock& block)
{
    juce::MemoryBlock out(block);
    out.setSize(settingsBlockSize, true);
    return replaceFileContent(getSettingsFile(), out);
}

bool mergeSettingsBlock(const juce::MemoryBlock& block, const std::array<bool, settingsBlockSize>& changed)
{
    return mergeIntoFile(getSettingsFile(),
                         [&](juce::MemoryBlock& content)
                         {
                             // A missing file reads as empty and lands here too, so it is created
                             // from the whole block, not only from the flagged bytes.
                             if (content.getSize() < static_cast<size_t>(settingsBlockSize))
                             {
                                 content = block;
                                 content.setSize(settingsBlockSize, true);
                                 return true;
                             }
                             // A file longer than the block was read as its first bytes: it is written
                             // back as a whole block even when nothing changed.
                             bool any = content.getSize() != static_cast<size_t>(settingsBlockSize);
                             content.setSize(settingsBlockSize);
                             for (size_t i = 0; i < changed.size(); ++i)
                             {
                                 // A flagged index beyond a short block is skipped: a 10-byte
                                 // block with flag 20 set leaves byte 20 as the file has it.
                                 if (changed[i] && i < block.getSize())
                                 {
                                     content[i] = block[i];
                                     any = true;
                                 }
                             }
                             return any;
                         });
}

int readInt32(const juce::MemoryBlock& block, int offset)
{
    // The bound is checked in size_t so offset + 4 cannot overflow int; in a 400-byte block offset
    // 396 is the last accepted, 397 reads 0.
    if (offset < 0 || static_cast<size_t>(offset) + 4 > block.getSize())
        return 0;
    const auto* b = static_cast<const juce::uint8*>(block.getData()) + offset;
    // Most significant byte first: 00 00 01 02 gives 258, and FF FF FF FF gives -1 through the
    // unsigned-to-int cast.
    return static_cast<int>((juce::uint32(b[0]) << 24) | (juce::uint32(b[1]) << 16) |
                            (juce::uint32(b[2]) << 8) | juce::uint32(b[3]));
}

void writeInt32(juce::MemoryBlock& block, int offset, int value)
{
    if (offset < 0 || static_cast<size_t>(offset) + 4 > block.getSize())
        return;
    auto* b = static_cast<juce::uint8*>(block.getData()) + offset;
    // Going through uint32 keeps the shifts defined for negative values: -1 writes FF FF FF FF.
    const auto v = static_cast<juce::uint32>(value);
    b[0] = static_cast<juce::uint8>(v >> 24);
    b[1] = static_cast<juce::uint8>(v >> 16);
    b[2] = static_cast<juce::uint8>(v >> 8);
    b[3] = static_cast<juce::uint8>(v);
}

// ------------------------------------------------------------------------------------------------
int wholeBanksInBankData(juce::int64 fileSize)
{
    if (fileSize <= bankDataMinimumSize)
        return 0;
    // Only the opening tag is subtracted; the closing tag and any partial bank are dropped by the
    // integer division and the clamp to 8, so the opening tag plus three and a half banks gives 3.
    const auto banks = (fileSize - containerTagSize) / bankBytes;
    return static_cast<int>(juce::jlimit<juce::int64>(0, mirroredBankCount, banks));
}

juce::MemoryBlock bankFromBankData(const juce::MemoryBlock& data, int bank)
{
    // Only whole banks count, so a truncated file gives empty blocks for the banks it lost.
    if (bank < 0 || bank >= wholeBanksInBankData(static_cast<juce::int64>(data.getSize())))
        return {};
    return juce::MemoryBlock(static_cast<const char*>(data.getData()) + containerTagSize + bank * bankBytes,
                             static_cast<size_t>(bankBytes));
}

juce::MemoryBlock makeBankData(const std::array<juce::MemoryBlock, mirroredBankCount>& banks)
{
    // Each bank takes exactly its 99 records: a short one is padded with zeros, a long one cut.
    juce::MemoryBlock records(static_cast<size_t>(mirroredBankCount * bankBytes), true);
    auto* dest = static_cast<char*>(records.getData());
    for (int i = 0; i < mirroredBankCount; ++i)
    {
        const auto n = juce::jmin(banks[static_cast<size_t>(i)].getSize(), static_cast<size_t>(bankBytes));
        if (n > 0)
            std::memcpy(dest + i * bankBytes, banks[static_cast<size_t>(i)].getData(), n);
    }
    return buildDataContainer(records);
}

// ------------------------------------------------------------------------------------------------
namespace
{
// Each marker byte ends the field before it in the ports file; all four lie below the printable
// range.
constexpr juce::uint8 inputMarker = 0x0F, outputMarker = 0x10, thirdMarker = 0x11, choiceMarker = 0x12;

void appendLatin1(juce::MemoryOutputStream& out, const juce::String& text)
{
    // Keeps only the low 8 bits of each code point, so a character above 255 is stored as a
    // different byte.
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        out.writeByte(static_cast<char>(p.getAndAdvance() & 0xFF));
}

juce::String latin1Text(const juce::uint8* bytes, int start, int end)
{
    juce::String text;
    for (int i = start; i < end; ++i)
        text += juce::String::charToString(static_cast<juce::juce_wchar>(bytes[i]));
    return text;
}
} // namespace

juce::MemoryBlock buildPortSettingsFile(const PortSettings& settings)
{
    juce::MemoryOutputStream out;
    appendLatin1(out, settings.inputName);
    out.writeByte(static_cast<char>(inputMarker));
    appendLatin1(out, settings.outputName);
    out.writeByte(static_cast<char>(outputMarker));
    appendLatin1(out, settings.thirdName);
    out.writeByte(static_cast<char>(thirdMarker));
    appendLatin1(out, settings.sysexChoiceText);
    out.writeByte(static_cast<char>(choiceMarker));
    return out.getMemoryBlock();
}

PortSettings parsePortSettingsFile(const juce::MemoryBlock& bytes)
{
    PortSettings result;
    const auto* b = static_cast<const juce::uint8*>(bytes.getData());
    const int n = static_cast<int>(bytes.getSize());

    // Last position of each marker; 0 when absent (a marker at position 0 delimits an empty name).
    int p15 = 0, p16 = 0, p17 = 0, p18 = 0;
    for (int i = 0; i < n; ++i)
    {
        switch (b[i])
        {
        case inputMarker:
            p15 = i;
            break;
        case outputMarker:
            p16 = i;
            break;
        case thirdMarker:
            p17 = i;
            break;
        case choiceMarker:
            p18 = i;
            break;
        default:
            break;
        }
    }

    // Names are cut out between markers; markers out of order would give nonsense ranges, so such a file
    // is treated as holding nothing.
    if ((p17 > 0 && !(p15 < p16 && p16 < p17)) || (p18 > 0 && p18 <= p17))
        return result;

    // The input name is taken only when its marker lies past position 0; otherwise it keeps the
    // default.
    if (p15 > 0)
        result.inputName = latin1Text(b, 0, p15);
    // Output and third names need the third marker, and the order check above guarantees p15 < p16
    // < p17 here. Example: A 0F B 10 C 11 5 12 gives p15=1, p16=3, p17=5, p18=7 and the names A,
    // B, C.
    if (p17 > 0)
    {
        result.outputName = latin1Text(b, p15 + 1, p16);
        result.thirdName = latin1Text(b, p16 + 1, p17);
    }
    if (p18 > 0)
    {
        // The choice is normalised through its integer value: text 5 gives "5" and 5, while text
        // that reads as no number gives "0" and leaves sysexBufferChoice at 0.
        const int v = latin1Text(b, p17 + 1, p18).getIntValue();
        result.sysexChoiceText = juce::String(v);
        if (v != 0)
            result.sysexBufferChoice = v;
    }
    return result;
}

// ------------------------------------------------------------------------------------------------
std::optional<juce::MemoryBlock> startupPresetRecordFrom(const juce::MemoryBlock& fileBytes)
{
    static constexpr char header[] = "Prophet12VantleSettings";
    static_assert(sizeof(header) - 1 == startupPresetHeaderSize);
    // Length is checked before the header, so the comparison never reads past a short file; at
    // least 33 + 1024 bytes are needed.
    if (fileBytes.getSize() < static_cast<size_t>(startupPresetRecordOffset + record::size))
        return std::nullopt;
    if (std::memcmp(fileBytes.getData(), header, startupPresetHeaderSize) != 0)
        return std::nullopt;
    // The bytes between the 23-character header and byte 33 are not checked.
    return juce::MemoryBlock(static_cast<const char*>(fileBytes.getData()) + startupPresetRecordOffset,
                             static_cast<size_t>(record::size));
}

std::optional<juce::MemoryBlock> readStartupPresetRecord()
{
    const auto file = getStartupPresetFile();
    if (!file.existsAsFile())
        return std::nullopt;
    return startupPresetRecordFrom(readWholeFile(file));
}

// ------------------------------------------------------------------------------------------------
namespace
{
void put16(juce::MemoryBlock& block, int offset, int value)
{
    block[static_cast<size_t>(offset)] = static_cast<char>((value >> 8) & 0xFF);
    block[static_cast<size_t>(offset) + 1] = static_cast<char>(value & 0xFF);
}

int get16(const juce::MemoryBlock& block, int offset)
{
    const auto* b = static_cast<const juce::uint8*>(block.getData());
    const auto size = static_cast<int>(block.getSize());
    // Bytes past the end read as 0, so a short file gives zeros for the fields it lacks.
    const int hi = offset < size ? b[offset] : 0;
    const int lo = offset + 1 < size ? b[offset + 1] : 0;
    return (hi << 8) | lo;
}
} // namespace

juce::MemoryBlock buildGeometryFile(const EditorGeometry& g)
{
    // Bytes 8..11, 16..19 and 28..99 are never written and stay zero from the cleared allocation.
    juce::MemoryBlock out(geometryFileSize, true);
    put16(out, 0, g.mainX);
    put16(out, 2, g.mainY);
    put16(out, 4, g.mainWidth);
    put16(out, 6, g.mainHeight);
    put16(out, 12, g.panelWidth);
    put16(out, 14, g.panelHeight);
    put16(out, 20, g.keyboardWidth);
    put16(out, 22, g.keyboardHeight);
    // Zooms are stored in thousandths: 1.25 becomes 1250 and reads back as 1.25.
    put16(out, 24, juce::roundToInt(g.keyboardZoom1 * 1000.0));
    put16(out, 26, juce::roundToInt(g.keyboardZoom2 * 1000.0));
    return out;
}

std::optional<EditorGeometry> parseGeometryFile(const juce::MemoryBlock& bytes)
{
    // A 3-byte file already parses: mainX whole, mainY from its high byte only, everything else 0.
    if (bytes.getSize() <= 2)
        return std::nullopt;
    EditorGeometry g;
    g.mainX = get16(bytes, 0);
    g.mainY = get16(bytes, 2);
    g.mainWidth = get16(bytes, 4);
    g.mainHeight = get16(bytes, 6);
    g.panelWidth = get16(bytes, 12);
    g.panelHeight = get16(bytes, 14);
    g.keyboardWidth = get16(bytes, 20);
    g.keyboardHeight = get16(bytes, 22);
    g.keyboardZoom1 = get16(bytes, 24) / 1000.0;
    g.keyboardZoom2 = get16(bytes, 26) / 1000.0;
    return g;
}

std::optional<EditorGeometry> loadGeometry()
{
    return parseGeometryFile(readWholeFile(getGeometryFile()));
}

bool saveGeometry(const EditorGeometry& geometry)
{
    return replaceFileContent(getGeometryFile(), buildGeometryFile(geometry));
}
// ------------------------------------------------------------------------------------------------
bool loadShowChanges()
{
    const auto bytes = readWholeFile(getOptionsFile());
    // Anything but exactly one byte of value 1 reads as off, including the empty block of a
    // missing file.
    return bytes.getSize() == static_cast<size_t>(optionsFileSize) && static_cast<juce::uint8>(bytes[0]) == 1;
}

bool saveShowChanges(bool on)
{
    const juce::uint8 byte = on ? 1 : 0;
    return replaceFileContent(getOptionsFile(), &byte, sizeof(byte));
}
} // namespace vantle::settings
