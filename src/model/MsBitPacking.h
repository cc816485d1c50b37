#pragma once

#include "model/ProgramRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The synthesizer maker's packed MS-bit format. SysEx data bytes must stay below 128, so a program
// record travels in groups: every seven record bytes become one byte holding their top bits followed by
// the seven bytes with bit 7 cleared. 1024 bytes make 146 full groups and a final group of two.
namespace vantle
{
// The record's sizes, as unsigned sizes for byte work (their home is ProgramRecord.h).
inline constexpr std::size_t recordSize = record::size;
inline constexpr std::size_t packedSize = record::packedSize;
inline constexpr std::size_t editBufferDumpSize = record::editBufferDumpSize;
inline constexpr std::size_t programDumpSize = record::programDumpSize;
inline constexpr std::size_t editBufferPayloadOffset = record::editBufferPayloadOffset;
inline constexpr std::size_t programDumpPayloadOffset = record::programDumpPayloadOffset;

using PackedRecord = std::array<std::uint8_t, packedSize>;

// Packs recordSize bytes from `record` into packedSize bytes at `packed`. The two ranges must not overlap.
void packRecord(const std::uint8_t* record, std::uint8_t* packed) noexcept;

// Same, returning the packed bytes by value.
PackedRecord packRecord(const std::uint8_t* record) noexcept;

// Unpacks `packedLength` bytes of packed data into recordSize bytes at `record`. Input beyond packedSize
// is ignored; a shorter input leaves the missing tail of the record at zero (a group cut short keeps
// the bytes it does have, with the top bits its MS byte gives them). Each data byte is copied as it is
// and gets bit 7 set where its MS byte says so. `packed` may be null when `packedLength` is 0.
void unpackRecord(const std::uint8_t* packed, std::size_t packedLength, std::uint8_t* record) noexcept;
} // namespace vantle
