#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

// The two state chunks the host keeps in its project, as plain byte layouts.
//
// Full state (the whole plug-in), 102430 bytes:
//   0       29 bytes   "Prophet12VantleBankVersion100"
//   29      99 x 1024  the records of the 99 host programs, each zero-filled to 1024 bytes
//   101405  1024       the current program record
//   102429  1          the host program index (low byte)
//
// Current program, 1057 bytes:
//   0       33 bytes   "Prophet12VantleSettingsVersion100"
//   33      1024       the program record
//
// The magic texts are written but not compared on reading: chunks are judged by their size.
namespace PluginState
{
constexpr int recordSize = vantle::record::size;
constexpr int numPrograms = vantle::record::slotsPerBank; // the host programs are the "Program Bank"

constexpr const char fullMagic[] = "Prophet12VantleBankVersion100";
constexpr int fullMagicSize = 29;
constexpr int fullProgramsOffset = fullMagicSize;
constexpr int fullCurrentOffset = fullProgramsOffset + numPrograms * recordSize; // 101405
constexpr int fullIndexOffset = fullCurrentOffset + recordSize;                  // 102429
constexpr int fullSize = fullIndexOffset + 1;                                    // 102430

constexpr const char programMagic[] = "Prophet12VantleSettingsVersion100";
constexpr int programMagicSize = 33;
constexpr int programSize = programMagicSize + recordSize; // 1057

// A start-up preset file is recognised by this many leading bytes of the program magic
// ("Prophet12VantleSettings").
constexpr int presetSignatureSize = 23;

static_assert(sizeof(fullMagic) == fullMagicSize + 1 && sizeof(programMagic) == programMagicSize + 1);
static_assert(fullSize == 102430 && programSize == 1057);

// The full chunk: slotRecord(i) gives the record of host program i (cut or zero-filled to 1024 bytes),
// currentRecord the current program record, programIndex the index whose low byte ends the chunk.
juce::MemoryBlock writeFull(const std::function<juce::MemoryBlock(int slot)>& slotRecord,
                            const juce::MemoryBlock& currentRecord, int programIndex);

struct FullContent
{
    juce::MemoryBlock programs; // 99 records of 1024 bytes, in slot order
    // A whole chunk also carries the current program and the program index; a chunk that ends
    // between the programs and its last byte carries neither.
    bool whole = false;
    juce::MemoryBlock current;
    int programIndex = 0; // the low byte as stored, 0..255
};

// Reads a full chunk; nothing when it is too short to hold the 99 programs (or there is no data).
std::optional<FullContent> readFull(const void* data, int sizeInBytes);

// The current-program chunk for a record (cut or zero-filled to 1024 bytes).
juce::MemoryBlock writeProgram(const juce::MemoryBlock& record);

// The 1024-byte record of a current-program chunk; nothing when the data is shorter than 1057 bytes.
std::optional<juce::MemoryBlock> readProgram(const void* data, int sizeInBytes);

// True when the bytes start with "Prophet12VantleSettings", as a start-up preset file must.
bool hasPresetSignature(const void* data, size_t sizeInBytes);
} // namespace PluginState
