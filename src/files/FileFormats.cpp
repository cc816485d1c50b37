/*
 * Handles the byte-level formats of the program files. It finds a SysEx message in raw bytes,
 * builds program dumps and bank files from fixed-size records, and wraps whole records between a
 * fixed header and trailer for library files and data containers. The readers count and slice
 * records by fileTagSize and fileRecordSize, and return an empty block or nullopt when the input
 * is too short. writeFileSafely writes through a hidden temporary file that replaces the target
 * only after a complete write.
 */
#include "files/FileFormats.h"

#include "model/Prophet12Sysex.h"

#include "model/MsBitPacking.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantle
{
namespace
{
constexpr std::uint8_t sysExStart = sysex::start;
constexpr std::uint8_t sysExEnd = sysex::end;

const std::uint8_t* bytesOf(const juce::MemoryBlock& block)
{
    return static_cast<const std::uint8_t*>(block.getData());
}

// Whole 1024-byte records between a 13-byte header and trailer: the library file and data container.
juce::MemoryBlock wrapRecords(const juce::MemoryBlock& records, const char* header, const char* trailer)
{
    // Allocated once at its final size: the data container is 811 KB, and growing it piece by piece
    // would copy it again for every piece.
    const auto whole = records.getSize() / fileRecordSize * fileRecordSize;
    const auto tag = static_cast<size_t>(fileTagSize);
    // The final size is the whole records plus one tag for the header and one for the trailer.
    juce::MemoryBlock wrapped(whole + 2 * tag);
    auto* out = static_cast<char*>(wrapped.getData());
    std::memcpy(out, header, tag);
    // An empty records block yields the header followed directly by the trailer.
    if (whole > 0)
        std::memcpy(out + tag, records.getData(), whole);
    std::memcpy(out + tag + whole, trailer, tag);
    return wrapped;
}
} // namespace

juce::MemoryBlock findFirstSysExMessage(const juce::MemoryBlock& bytes)
{
    const auto* data = bytesOf(bytes);
    const auto* end = data + bytes.getSize();
    // The message runs from the first start byte to the first end byte after it, both included; if
    // either is missing the result is empty.
    const auto* start = std::find(data, end, sysExStart);
    if (start == end)
        return {};
    const auto* stop = std::find(start + 1, end, sysExEnd);
    if (stop == end)
        return {};
    return juce::MemoryBlock(start, static_cast<size_t>(stop - start + 1));
}

juce::MemoryBlock buildProgramDump(const void* record, size_t recordLength, int bank, int program)
{
    // Zero-filled, so a short record is padded with zeros, a long one is cut to recordSize, and a
    // null record dumps all zeros.
    std::array<std::uint8_t, recordSize> padded{};
    if (record != nullptr)
        std::memcpy(padded.data(), record, std::min(recordLength, recordSize));

    return sysex::programDump(padded.data(), bank, program);
}

juce::MemoryBlock buildBankFile(const juce::MemoryBlock& slots, int bank)
{
    juce::MemoryBlock file;
    const auto available = slots.getSize();
    for (int slot = 0; slot < fileSlotsPerBank; ++slot)
    {
        const auto start = static_cast<size_t>(slot) * fileRecordSize;
        // Every bank file holds fileSlotsPerBank dumps. A slot past the end of `slots` is dumped
        // as zeros, and a partial last slot is zero-padded.
        const auto length = start < available ? std::min<size_t>(fileRecordSize, available - start) : 0;
        const auto dump = buildProgramDump(length > 0 ? bytesOf(slots) + start : nullptr, length, bank, slot);
        file.append(dump.getData(), dump.getSize());
    }
    return file;
}

int libraryRecordCount(const juce::MemoryBlock& file)
{
    const auto size = file.getSize();
    // Input shorter than one tag plus one record counts as empty.
    if (size < static_cast<size_t>(fileTagSize + fileRecordSize))
        return 0;
    // Integer division after the header drops the trailer and any partial record at the end.
    return static_cast<int>((size - fileTagSize) / fileRecordSize);
}

juce::MemoryBlock parseLibraryFile(const juce::MemoryBlock& file)
{
    const auto count = libraryRecordCount(file);
    if (count == 0)
        return {};
    // The records are sliced from just after the header, leaving the trailer out.
    return juce::MemoryBlock(bytesOf(file) + fileTagSize, static_cast<size_t>(count) * fileRecordSize);
}

juce::MemoryBlock buildLibraryFile(const juce::MemoryBlock& records)
{
    return wrapRecords(records, libraryHeader, libraryTrailer);
}

juce::MemoryBlock buildDataContainer(const juce::MemoryBlock& records)
{
    return wrapRecords(records, dataHeader, dataTrailer);
}

std::optional<juce::MemoryBlock> dataContainerBank(const juce::MemoryBlock& container, int index)
{
    if (index < 0)
        return std::nullopt;
    // Banks are counted in fileBankSize blocks after the header; a bank that does not fit entirely
    // gives nullopt.
    const auto start = static_cast<size_t>(fileTagSize) + static_cast<size_t>(index) * fileBankSize;
    if (container.getSize() < start + fileBankSize)
        return std::nullopt;
    return juce::MemoryBlock(bytesOf(container) + start, static_cast<size_t>(fileBankSize));
}

juce::File withSaveExtension(const juce::File& chosen, const juce::String& firstPattern)
{
    if (chosen == juce::File() || firstPattern.isEmpty())
        return chosen;
    // The extension includes its dot, so "a.ab" is kept, while "a.b" becomes "a.b.abc" for the
    // pattern "*.abc".
    if (chosen.getFileExtension().length() >= 3)
        return chosen;
    // A leading '*' is stripped, so "*.abc" appends ".abc".
    const auto extension = firstPattern.startsWithChar('*') ? firstPattern.substring(1) : firstPattern;
    return juce::File(chosen.getFullPathName() + extension);
}

bool writeFileSafely(const juce::File& target, const void* bytes, size_t length)
{
    // An empty target or a directory fails without touching the disk.
    if (target == juce::File() || target.isDirectory())
        return false;
    // Creates the parent directory when it is missing.
    if (target.getParentDirectory().createDirectory().failed())
        return false;

    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        // The stream lives in its own block, so the file is closed before the temporary replaces
        // the target.
        juce::FileOutputStream out(temporary.getFile());
        if (!out.openedOk())
            return false;
        // A length of 0 writes an empty file; null bytes with a non-zero length fail.
        if (length > 0 && (bytes == nullptr || !out.write(bytes, length)))
            return false;
        out.flush(); // also syncs the data to the disk before the rename makes it visible
        if (out.getStatus().failed())
            return false;
    }
    // The temporary file is deleted by its destructor if the rename does not happen.
    return temporary.overwriteTargetFileWithTemporary();
}

bool writeFileSafely(const juce::File& target, const juce::MemoryBlock& bytes)
{
    // Writes the block's whole contents; an empty block gives an empty file.
    return writeFileSafely(target, bytes.getData(), bytes.getSize());
}
} // namespace vantle
