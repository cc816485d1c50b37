#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The synthesizer maker's packed MS-bit format. SysEx data bytes must stay below 128, so a program
// record travels in groups: every seven record bytes become one byte holding their top bits followed by
// the seven bytes with bit 7 cleared. 1024 bytes make 146 full groups and a final group of two.
namespace vantle
{
inline constexpr std::size_t recordSize = 1024;         // unpacked program record
inline constexpr std::size_t packedSize = 1171;         // 146 * 8 + 3
inline constexpr std::size_t editBufferDumpSize = 1176; // F0 01 2A 03, packed record, F7
inline constexpr std::size_t programDumpSize = 1178;    // F0 01 2A 02 bank program, packed record, F7

// Offsets of the packed record inside the two dump messages.
inline constexpr std::size_t editBufferPayloadOffset = 4;
inline constexpr std::size_t programDumpPayloadOffset = 6;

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
