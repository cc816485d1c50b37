#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// Builders of the data that is compiled into the plug-in (the init program dump and the factory data).
// The generator program writes their output to resources/data, and the tests compare the committed files
// with a fresh build, so the data files can always be reproduced from this code.
namespace vantle
{
using ProgramRecord = std::array<std::uint8_t, record::size>;

// Record byte offsets that carry program-wide meaning (layer A; layer B is at + record::layerSize), as the
// design code names them.
namespace record
{
inline constexpr int arpOn = arpeggiatorOnOffset;
inline constexpr int nameStart = nameOffset;
inline constexpr int nameAreaEnd = 421; // name bytes 402..421, of which 418..421 are never shown
inline constexpr int splitPoint = splitPointOffset;
inline constexpr int abMode = abModeOffset;
inline constexpr int category = categoryOffset;
} // namespace record

inline constexpr int categoryCount = 26;
inline constexpr int factoryBankCount = 4;
inline constexpr int programsPerBank = record::slotsPerBank;
inline constexpr int factoryProgramCount = factoryBankCount * programsPerBank; // 396

// The init program "Basic Program", unpacked.
ProgramRecord buildInitProgramRecord();

// The init program as a 1178-byte program dump: F0 01 2A 02 00 00, the packed record, F7.
juce::MemoryBlock buildInitProgramDump();

// The 396 factory programs, bank after bank, in slot order.
std::array<ProgramRecord, factoryProgramCount> buildFactoryPrograms();

// The factory data: "Proph12 Data>", the 396 records, "<Proph12 Data", then the list section
// "Proph12pList>", 320 zero bytes, "<Proph12pList" (405876 bytes).
juce::MemoryBlock buildFactoryData();
} // namespace vantle
