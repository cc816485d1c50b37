#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <optional>

// The byte layouts of program, bank, library and data files, as plain functions without dialogs or
// state, so that every reader and writer can be tested on its own.
namespace vantle
{
inline constexpr int fileRecordSize = record::size;
inline constexpr int fileSlotsPerBank = record::slotsPerBank;
inline constexpr int fileBankSize = record::bankSize;
inline constexpr int fileTagSize = 13;

// Library file: header, N records of 1024 bytes, trailer (26 + N * 1024 bytes).
inline constexpr const char* libraryHeader = "Zerav  Libr >";
inline constexpr const char* libraryTrailer = "< Zerav  Libr";

// Data container (the bank data file and the built-in factory data).
inline constexpr const char* dataHeader = "Proph12 Data>";
inline constexpr const char* dataTrailer = "<Proph12 Data";

// The list section that follows the built-in factory data's container; no reader uses it.
inline constexpr const char* listHeader = "Proph12pList>";
inline constexpr const char* listTrailer = "<Proph12pList";
inline constexpr int listPayloadSize = 320;

// The first complete SysEx message of `bytes`: from the first F0 up to and including the next F7. Empty when
// there is no F0, or no F7 after it.
juce::MemoryBlock findFirstSysExMessage(const juce::MemoryBlock& bytes);

// A 1178-byte program dump F0 01 2A 02 bank program, the packed record, F7. `record` is read as 1024 bytes
// (missing bytes count as 0); bank and program are kept to 7 bits.
juce::MemoryBlock buildProgramDump(const void* record, size_t recordLength, int bank, int program);

// A bank file: one program dump per slot of `slots` (99 records of 1024 bytes, read with zero padding), in
// slot order, numbered `bank` and 0..98.
juce::MemoryBlock buildBankFile(const juce::MemoryBlock& slots, int bank);

// Number of whole records in a library file: (length - 13) / 1024, 0 for a file shorter than 13 + 1024.
int libraryRecordCount(const juce::MemoryBlock& file);

// The whole records of a library file (count * 1024 bytes after the 13-byte header); the header is not
// compared, and the trailer and any other tail shorter than a record are ignored.
juce::MemoryBlock parseLibraryFile(const juce::MemoryBlock& file);

// A library file around `records`; a trailing partial record is dropped, so the file always holds whole
// records.
juce::MemoryBlock buildLibraryFile(const juce::MemoryBlock& records);

// A data container: header, `records` (whole records only), trailer.
juce::MemoryBlock buildDataContainer(const juce::MemoryBlock& records);

// Bank `index` of a data container: the 101376 bytes at 13 + index * 101376, or nothing when the container
// does not hold that bank whole.
std::optional<juce::MemoryBlock> dataContainerBank(const juce::MemoryBlock& container, int index);

// The name a save dialog's choice is stored under: when the extension (with its dot) has fewer than three
// characters, `firstPattern` without its leading "*" is appended to the full path ("Bank" -> "Bank.p12b",
// "Bank.a" -> "Bank.a.p12b"); a longer extension is kept as chosen.
juce::File withSaveExtension(const juce::File& chosen, const juce::String& firstPattern);

// Writes `bytes` to `target` without ever leaving a half-written or missing file behind: the data goes into
// a temporary file in the same folder, which then replaces the target in one rename. Creates the folder when
// needed. Returns false (and leaves the target as it was) when anything fails.
bool writeFileSafely(const juce::File& target, const void* bytes, size_t length);
bool writeFileSafely(const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace vantle
