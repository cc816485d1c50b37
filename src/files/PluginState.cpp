/*
 * Serialises the host's two state chunks by streaming magic text and fixed-size records into a
 * MemoryBlock, and reads them back by copying from fixed offsets after a size check alone.
 * appendPadded keeps every record at exactly 1024 bytes, which is what keeps the offsets in the
 * header true; jasserts check the totals. Only hasPresetSignature compares magic bytes.
 */
#include "files/PluginState.h"

#include <cstring>

namespace PluginState
{
namespace
{
// Cuts a longer record and zero-fills a shorter one: a 1000-byte record gets 24 zero bytes, a
// 1100-byte record loses its last 76.
void appendPadded(juce::MemoryOutputStream& out, const juce::MemoryBlock& record)
{
    const size_t n = std::min(record.getSize(), static_cast<size_t>(recordSize));
    out.write(record.getData(), n);
    out.writeRepeatedByte(0, static_cast<size_t>(recordSize) - n);
}

// No bounds check: callers make sure offset + size lies within the data.
juce::MemoryBlock copyOf(const void* data, int offset, int size)
{
    return juce::MemoryBlock(static_cast<const char*>(data) + offset, static_cast<size_t>(size));
}
} // namespace

juce::MemoryBlock writeFull(const std::function<juce::MemoryBlock(int slot)>& slotRecord,
                            const juce::MemoryBlock& currentRecord, int programIndex)
{
    juce::MemoryBlock chunk;
    // The size is reserved up front; the inner scope ends the stream before the size is checked,
    // since the stream sets the block's final size when it is destroyed.
    chunk.ensureSize(fullSize);
    {
        juce::MemoryOutputStream out(chunk, false);
        out.write(fullMagic, fullMagicSize);
        for (int slot = 0; slot < numPrograms; ++slot)
            appendPadded(out, slotRecord(slot));
        appendPadded(out, currentRecord);
        // Only the low byte is kept, e.g. index 300 is stored as 44.
        out.writeByte(static_cast<char>(programIndex & 0xFF));
    }
    jassert(chunk.getSize() == static_cast<size_t>(fullSize));
    return chunk;
}

std::optional<FullContent> readFull(const void* data, int sizeInBytes)
{
    // Fewer than 101405 bytes cannot hold all 99 programs.
    if (data == nullptr || sizeInBytes < fullCurrentOffset)
        return std::nullopt;
    FullContent content;
    content.programs = copyOf(data, fullProgramsOffset, numPrograms * recordSize);
    // A chunk of 101405 to 102429 bytes keeps `whole` false, an empty `current` and programIndex
    // 0.
    if (sizeInBytes >= fullSize)
    {
        content.whole = true;
        content.current = copyOf(data, fullCurrentOffset, recordSize);
        content.programIndex = static_cast<const juce::uint8*>(data)[fullIndexOffset];
    }
    return content;
}

juce::MemoryBlock writeProgram(const juce::MemoryBlock& record)
{
    juce::MemoryBlock chunk;
    chunk.ensureSize(programSize);
    {
        juce::MemoryOutputStream out(chunk, false);
        out.write(programMagic, programMagicSize);
        appendPadded(out, record);
    }
    jassert(chunk.getSize() == static_cast<size_t>(programSize));
    return chunk;
}

std::optional<juce::MemoryBlock> readProgram(const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < programSize)
        return std::nullopt;
    // Bytes past 1057 are ignored.
    return copyOf(data, programMagicSize, recordSize);
}

bool hasPresetSignature(const void* data, size_t sizeInBytes)
{
    // Only the first 23 bytes are compared, so any text after "Settings" is accepted.
    return data != nullptr && sizeInBytes >= static_cast<size_t>(presetSignatureSize) &&
           std::memcmp(data, programMagic, presetSignatureSize) == 0;
}
} // namespace PluginState
