/*
 * Holds one program record in `data` and moves it between its byte forms. The constructor and
 * loadProgramData unpack a packed payload or copy a bare record into `data`. packEditBufferDump
 * and getRecordBytes produce the outgoing forms, and the name accessors read and write the name
 * bytes inside the record. collectProgramDumps reuses the same `data` block for whole dump
 * messages found in a stream, so afterwards `data` holds no record until a loader replaces it. The
 * constructor and a successful loadProgramData refresh `name`; unpackPayload and setRecordBytes
 * alone leave it as it was.
 */
#include "model/DSI_Program.h"

#include "model/BankFolder.h"
#include "model/MsBitPacking.h"
#include "model/ProgramRecord.h"
#include "model/Prophet12Sysex.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr uint8_t sysexStart = vantle::sysex::start;
constexpr uint8_t sysexEnd = vantle::sysex::end;

// The int constant in the class and the size_t constant used for byte work must agree, or the
// std::array buffers here and the record size the class reports would differ.
static_assert(DSI_Program::recordSize == static_cast<int>(vantle::recordSize));
} // namespace

DSI_Program::DSI_Program()
{
    // The init program is treated as a full program dump, so its packed payload starts at
    // programDumpPayloadOffset.
    const auto dump = BankFolder::getInitProgramDump();
    const auto size = dump.getSize();
    const auto offset = vantle::programDumpPayloadOffset;
    // A dump no longer than its header gives an all-zero record instead of reading past the end; a
    // short one unpacks what it has and zero-fills the tail.
    if (size > offset)
        unpackPayload(static_cast<const uint8_t*>(dump.getData()) + offset, size - offset);
    else
        unpackPayload(nullptr, 0);
    getProgramName();
}

bool DSI_Program::loadProgramData(const juce::MemoryBlock& bytes)
{
    const auto* in = static_cast<const uint8_t*>(bytes.getData());
    // Only the size picks the form; the header and trailer bytes are not inspected.
    switch (bytes.getSize())
    {
    case vantle::recordSize:
        setRecordBytes(in, vantle::recordSize);
        break;
    case vantle::editBufferDumpSize:
        // Exactly packedSize bytes are passed, so the closing F7 is not unpacked: 4 + 1171 ends at
        // byte 1175 of a 1176-byte message.
        unpackPayload(in + vantle::editBufferPayloadOffset, vantle::packedSize);
        break;
    case vantle::programDumpSize:
        unpackPayload(in + vantle::programDumpPayloadOffset, vantle::packedSize);
        break;
    default:
        // Returns before getProgramName, so both `name` and `data` stay as they were.
        return false;
    }
    getProgramName();
    return true;
}

void DSI_Program::unpackPayload(const juce::MemoryBlock& packed)
{
    unpackPayload(packed.getData(), packed.getSize());
}

void DSI_Program::unpackPayload(const void* packed, size_t packedLength)
{
    // Unpack into a local first: the input may point into `data` itself.
    std::array<uint8_t, vantle::recordSize> record;
    // unpackRecord clamps the length to packedSize and zeroes whatever it cannot fill, so a null
    // or short input still yields a fully defined record.
    vantle::unpackRecord(static_cast<const uint8_t*>(packed), packedLength, record.data());
    // replaceAll leaves `data` exactly recordSize bytes long, discarding any dumps collected
    // earlier.
    data.replaceAll(record.data(), record.size());
}

juce::MemoryBlock DSI_Program::packEditBufferDump() const
{
    // Zero-initialised so a short or empty `data` packs as a record padded with zeros; a longer
    // `data`, such as collected dumps, contributes only its first recordSize bytes.
    std::array<uint8_t, vantle::recordSize> record{};
    if (!data.isEmpty())
        std::memcpy(record.data(), data.getData(), std::min(data.getSize(), record.size()));
    return vantle::sysex::editBufferDump(record.data());
}

juce::String DSI_Program::getProgramName()
{
    // Reads through byteAt, which gives 0 past the end of `data`, so an empty or short block still
    // yields a full-length name.
    std::uint8_t bytes[nameLength];
    for (int i = 0; i < nameLength; ++i)
        bytes[i] = byteAt(static_cast<size_t>(nameOffset + i));
    // Cached in `name` as well as returned, which is why this getter is not const.
    name = vantle::record::programName(bytes);
    return name;
}

void DSI_Program::setProgramName(const juce::String& newName)
{
    // Example: "Pad" becomes "Pad" followed by 13 spaces; a 20-character text keeps its first 16.
    name = newName.substring(0, nameLength).paddedRight(' ', nameLength);
    // A short `data` grows to a full record, with its bytes kept and the new space zeroed, so the
    // name write stays inside the block; a longer `data` keeps its size.
    if (data.getSize() < static_cast<size_t>(recordSize))
        data.setSize(static_cast<size_t>(recordSize), true);
    vantle::record::writeName(name, static_cast<uint8_t*>(data.getData()) + nameOffset);
}

void DSI_Program::setRecordBytes(const juce::MemoryBlock& bytes)
{
    setRecordBytes(bytes.getData(), bytes.getSize());
}

void DSI_Program::setRecordBytes(const void* bytes, size_t length)
{
    // Zeroed first so the bytes past a short input end up 0, and all of them for a null pointer;
    // input beyond recordSize is ignored.
    std::array<uint8_t, vantle::recordSize> record{};
    if (bytes != nullptr)
        std::memcpy(record.data(), bytes, std::min(length, record.size()));
    data.replaceAll(record.data(), record.size());
}

juce::MemoryBlock DSI_Program::getRecordBytes() const
{
    // Allocated zero-filled, so only the first min(size, recordSize) bytes of `data` are copied
    // over and the rest stays zero.
    juce::MemoryBlock record(vantle::recordSize, true);
    record.copyFrom(data.getData(), 0, std::min(data.getSize(), vantle::recordSize));
    return record;
}

int DSI_Program::collectProgramDumps(const juce::MemoryBlock& stream)
{
    return collectProgramDumps(stream.getData(), stream.getSize());
}

int DSI_Program::collectProgramDumps(const void* stream, size_t length)
{
    // The result replaces `data`, so a stream that lives inside `data` is copied out first.
    const auto* begin = static_cast<const uint8_t*>(data.getData());
    const auto* asBytes = static_cast<const uint8_t*>(stream);
    // Only the start pointer is tested; a stream starting inside `data` is copied to a local block
    // and the scan runs again on that copy.
    if (asBytes != nullptr && data.getSize() > 0 && asBytes >= begin && asBytes < begin + data.getSize())
    {
        const juce::MemoryBlock copy(stream, length);
        return collectProgramDumps(copy.getData(), copy.getSize());
    }

    const auto* in = asBytes;
    constexpr auto dumpSize = vantle::programDumpSize;

    // Start positions of every dump, found in one pass; the copy then needs a single allocation.
    juce::Array<size_t> starts;
    // A null stream or one shorter than a single dump finds nothing, leaving `data` empty and
    // dumpCount 0.
    if (in != nullptr && length >= dumpSize)
    {
        // The last index a whole dump can begin at: a 2356-byte stream gives 1178, room for two
        // dumps back to back.
        const auto lastStart = length - dumpSize;
        size_t i = 0;
        while (i <= lastStart)
        {
            // memchr searches only up to lastStart, so an F0 too near the end to hold a full dump
            // is never examined.
            const auto* f0 = static_cast<const uint8_t*>(std::memchr(in + i, sysexStart, lastStart + 1 - i));
            if (f0 == nullptr)
                break;
            i = static_cast<size_t>(f0 - in);
            // Only the two end bytes are checked: an F0 at i and an F7 at i + 1177 count as one
            // dump, whatever lies between.
            if (in[i + dumpSize - 1] == sysexEnd)
            {
                starts.add(i);
                // Jumps past the whole dump, so an F0 inside its body is not taken as another
                // start.
                i += dumpSize;
            }
            else
            {
                // On a false start the scan resumes at the next byte, so a real dump beginning
                // right after it is not missed.
                ++i;
            }
        }
    }

    // Sized for exactly the dumps found, back to back; with none found `data` becomes empty.
    data.setSize(static_cast<size_t>(starts.size()) * dumpSize);
    auto* out = static_cast<uint8_t*>(data.getData());
    for (auto start : starts)
    {
        std::memcpy(out, in + start, dumpSize);
        out += dumpSize;
    }
    dumpCount = starts.size();
    return dumpCount;
}
