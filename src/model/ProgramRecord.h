#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

// The Prophet 12 program record, in one place: its size and layout, the bank it is kept in, the sizes of
// its packed form and of the two dumps that carry it, and the rules for the name it holds. Every other
// part of the system takes these from here.
namespace vantle::record
{
inline constexpr int size = 1024; // unpacked: layer A in bytes 0..511, layer B in 512..1023
inline constexpr int layerSize = 512;
inline constexpr int slotsPerBank = 99;
inline constexpr int bankSize = size * slotsPerBank; // 101376

inline constexpr int nameOffset = 402;
inline constexpr int nameLength = 16;
inline constexpr int splitPointOffset = 424;
inline constexpr int abModeOffset = 425; // 0 normal, 1 stack, 2 split
inline constexpr int categoryOffset = 426;
inline constexpr int arpeggiatorOnOffset = 296; // layer A; layer B at + layerSize
inline constexpr int arpeggiatorOnOffsetB = arpeggiatorOnOffset + layerSize;

inline constexpr int packedSize = 1171;         // 146 groups of 8 bytes and a last group of 3
inline constexpr int editBufferDumpSize = 1176; // F0 01 2A 03, packed record, F7
inline constexpr int programDumpSize = 1178;    // F0 01 2A 02 bank program, packed record, F7
inline constexpr int editBufferPayloadOffset = 4;
inline constexpr int programDumpPayloadOffset = 6;

static_assert(arpeggiatorOnOffsetB == 808);
static_assert(packedSize == (size / 7) * 8 + (size % 7) + 1);
static_assert(editBufferDumpSize == editBufferPayloadOffset + packedSize + 1);
static_assert(programDumpSize == programDumpPayloadOffset + packedSize + 1);

// ---- name rules. A name is 16 single-byte characters padded with spaces.

// The program's own reading (a program loaded for the editor or from a file): always 16 characters, a
// byte below 32 reads as 'A'. `bytes` holds nameLength bytes.
juce::String programName(const std::uint8_t* bytes);

// A bank slot's reading (lists, host program names): up to 16 characters; a byte 0, or a byte the bank
// does not hold (`available` counts the name bytes present, 0..16), adds nothing.
juce::String slotName(const std::uint8_t* bytes, int available);

// Whether a name byte can hold the character: code points 20..159 are stored as themselves.
constexpr bool canStoreInName(juce::juce_wchar c) noexcept
{
    return c >= 20 && c <= 159;
}

// The name the record keeps for a typed text: cut to 16 characters, padded with spaces, every character
// a name byte cannot hold replaced by a space. Every place that turns text into a name goes through here.
juce::String storedName(const juce::String& text);

// Writes storedName(text) into nameLength bytes.
void writeName(const juce::String& text, std::uint8_t* bytes);
} // namespace vantle::record
