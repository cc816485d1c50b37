#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// One Prophet 12 program: the 1024-byte program record (layer A in bytes 0..511, layer B in 512..1023)
// with its name. Accepts the three byte forms a program arrives in (bare record, edit-buffer dump,
// program dump), packs itself into an edit-buffer dump, and doubles as the scanner that pulls every
// program dump out of a multi-program byte stream.
//
// Owned by value or by a single owner; not shared between threads and therefore without locks.
class DSI_Program
{
public:
    static constexpr int recordSize = vantle::record::size;
    static constexpr int nameOffset = vantle::record::nameOffset;
    static constexpr int nameLength = vantle::record::nameLength;
    static constexpr int splitPointOffset = vantle::record::splitPointOffset;
    static constexpr int abModeOffset = vantle::record::abModeOffset;
    static constexpr int categoryOffset = vantle::record::categoryOffset;

    // Holds the built-in init program ("Basic Program").
    DSI_Program();

    // Takes a program by its length alone: 1024 bytes as a bare record, 1176 as an edit-buffer dump
    // (packed bytes 4..1174), 1178 as a program dump (packed bytes 6..1176; bank and program numbers are
    // ignored). Any other length returns false and changes nothing. On success `name` is refreshed.
    bool loadProgramData(const juce::MemoryBlock& bytes);

    // Unpacks packed MS-bit data into the record; a short input leaves the missing tail at zero. The
    // record is always 1024 bytes afterwards.
    void unpackPayload(const juce::MemoryBlock& packed);
    void unpackPayload(const void* packed, size_t packedLength);

    // The record as the 1176-byte message F0 01 2A 03, 1171 packed bytes, F7.
    juce::MemoryBlock packEditBufferDump() const;

    // Bytes 402..417 as 16 characters: a byte below 32 reads as 'A', any other byte as the character
    // with that code. Also stores the result in `name`.
    juce::String getProgramName();

    // Cuts the text to 16 characters and pads it with spaces; stores that in `name` and writes it to
    // bytes 402..417, where a character outside code points 20..159 becomes a space. Bytes 418..421
    // are left alone.
    void setProgramName(const juce::String& newName);

    // Replaces the record by the first min(length, 1024) bytes of the input; a shorter input leaves
    // the rest of the record at zero.
    void setRecordBytes(const juce::MemoryBlock& bytes);
    void setRecordBytes(const void* bytes, size_t length);

    // A 1024-byte copy of the record (zero past the end of a shorter `data`).
    juce::MemoryBlock getRecordBytes() const;

    // Scans `stream` for program dumps: wherever byte i is F0 and byte i + 1177 is F7 the 1178 bytes
    // i..i + 1177 are appended to `data` and the scan continues after them; otherwise it moves on by one
    // byte. `data` is emptied first. Returns the number of dumps, also kept in `dumpCount`.
    int collectProgramDumps(const juce::MemoryBlock& stream);
    int collectProgramDumps(const void* stream, size_t length);

    // The program name as last read from or written to the record.
    juce::String name;
    // The program record; after collectProgramDumps the collected dump messages instead.
    juce::MemoryBlock data;
    // Number of dumps found by the last collectProgramDumps.
    int32_t dumpCount = 0;

private:
    uint8_t byteAt(size_t index) const noexcept
    {
        return index < data.getSize() ? static_cast<const uint8_t*>(data.getData())[index] : uint8_t{0};
    }

    JUCE_LEAK_DETECTOR(DSI_Program)
};
