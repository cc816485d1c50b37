/*
 * Builds the Prophet 12 SysEx requests and dumps, and classifies received messages. Dump builders
 * write a fixed header, pack the 1024-byte record after it with packRecord, and close with F7. The
 * MemoryBlock versions allocate the exact size and call the write versions. recognise returns a
 * Message whose payload points into the caller's buffer, so it is valid only while that buffer
 * lives.
 */
#include "model/Prophet12Sysex.h"

namespace vantle::sysex
{
namespace
{
juce::MemoryBlock shortRequest(Command command)
{
    const std::uint8_t bytes[] = {start, manufacturerDsi, keyboardId, static_cast<std::uint8_t>(command),
                                  end};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

std::uint8_t byteAt(const std::uint8_t* data, int size, int index) noexcept
{
    // Indices out of range read as 0. A reply too short to hold byte 6 gives family 0, which
    // matches neither id.
    return index >= 0 && index < size ? data[index] : std::uint8_t{0};
}

juce::String versionText(std::uint8_t b)
{
    // The high nibble is the major number and the low nibble the minor: 0x12 reads as "1.2".
    return juce::String((b >> 4) & 0x0F) + "." + juce::String(b & 0x0F);
}
} // namespace

juce::MemoryBlock requestProgram(int bank, int program)
{
    // Bank and program are masked to 7 bits so no data byte looks like a status byte. Bank 130 is
    // sent as 2.
    const std::uint8_t bytes[] = {start,
                                  manufacturerDsi,
                                  keyboardId,
                                  static_cast<std::uint8_t>(Command::requestProgram),
                                  static_cast<std::uint8_t>(bank & 0x7F),
                                  static_cast<std::uint8_t>(program & 0x7F),
                                  end};
    return juce::MemoryBlock(bytes, sizeof(bytes));
}

juce::MemoryBlock requestEditBuffer()
{
    return shortRequest(Command::requestEditBuffer);
}

juce::MemoryBlock requestGlobals()
{
    return shortRequest(Command::requestGlobals);
}

void writeProgramDump(const std::uint8_t* record, int bank, int program, std::uint8_t* out) noexcept
{
    out[0] = start;
    out[1] = manufacturerDsi;
    out[2] = keyboardId;
    out[3] = static_cast<std::uint8_t>(Command::programDump);
    out[4] = static_cast<std::uint8_t>(bank & 0x7F);
    out[5] = static_cast<std::uint8_t>(program & 0x7F);
    packRecord(record, out + programDumpPayloadOffset);
    out[programDumpSize - 1] = end;
}

juce::MemoryBlock programDump(const std::uint8_t* record, int bank, int program)
{
    // Left uninitialised because the header, the packed record and the end byte together cover all
    // 1178 bytes.
    juce::MemoryBlock dump(programDumpSize, false);
    writeProgramDump(record, bank, program, static_cast<std::uint8_t*>(dump.getData()));
    return dump;
}

void writeEditBufferDump(const std::uint8_t* record, std::uint8_t* out) noexcept
{
    out[0] = start;
    out[1] = manufacturerDsi;
    out[2] = keyboardId;
    out[3] = static_cast<std::uint8_t>(Command::editBufferDump);
    packRecord(record, out + editBufferPayloadOffset);
    out[editBufferDumpSize - 1] = end;
}

juce::MemoryBlock editBufferDump(const std::uint8_t* record)
{
    juce::MemoryBlock dump(editBufferDumpSize, false);
    writeEditBufferDump(record, static_cast<std::uint8_t*>(dump.getData()));
    return dump;
}

Message recognise(const std::uint8_t* m, int size) noexcept
{
    Message result;
    // Four bytes are the least that reach the device and command bytes.
    if (m == nullptr || size < 4)
        return result;
    // This universal message is checked before the device bytes because its byte 2 is not a DSI
    // id.
    if (m[3] == 0x06 && m[1] == universalNonRealtime)
    {
        result.kind = Kind::deviceIdentity;
        return result;
    }
    if (m[2] != keyboardId && m[2] != moduleId)
        return result;
    switch (static_cast<Command>(m[3]))
    {
    case Command::programDump:
        // A shorter dump stays Kind::none. Bank and program are taken as sent.
        if (size >= static_cast<int>(programDumpSize))
        {
            result.kind = Kind::programDump;
            result.bank = m[4];
            result.program = m[5];
            result.payload = m + programDumpPayloadOffset;
            result.payloadSize = static_cast<int>(packedSize);
        }
        break;
    case Command::editBufferDump:
        if (size >= static_cast<int>(editBufferDumpSize))
        {
            result.kind = Kind::editBufferDump;
            result.payload = m + editBufferPayloadOffset;
            result.payloadSize = static_cast<int>(packedSize);
        }
        break;
    case Command::globalDump:
        result.kind = Kind::globalDump;
        // No minimum size applies: jmax keeps a four-byte message at 0, and a size of 10 gives 5
        // values.
        result.payload = m + globalDumpPayloadOffset;
        // Every byte between the command and the closing F7.
        result.payloadSize = juce::jmax(0, size - globalDumpPayloadOffset - 1);
        break;
    default:
        break;
    }
    return result;
}

juce::String deviceIdentityText(const std::uint8_t* m, int size)
{
    const auto family = byteAt(m, size, 6);
    // Byte 6 is the family, and bytes 10 and 11 hold the main and voice versions.
    if (family != keyboardId && family != moduleId)
        return "Connected - Device Unknown";
    return juce::String(family == keyboardId ? " DSI - Prophet 12 Kbd - Main: "
                                             : " DSI - Prophet 12 Mdl - Main: ") +
           versionText(byteAt(m, size, 10)) + " Voice: " + versionText(byteAt(m, size, 11));
}
} // namespace vantle::sysex
