#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The simulated synthesizer's own reading and writing of the instrument's messages. It is written from
// the maker's message description alone and shares no code with the plug-in's packing, so each of the
// two checks the other.
namespace vantle::sim
{
constexpr int bankCount = 8;
constexpr int programsPerBank = 99;
constexpr int programCount = bankCount * programsPerBank;
constexpr int recordSize = 1024;
constexpr int packedSize = 1171; // 1024 bytes in groups of seven, each group led by its top bits
constexpr int globalCount = 30;
constexpr int programDumpSize = 6 + packedSize + 1;    // F0 01 id 02 bank program ... F7
constexpr int editBufferDumpSize = 4 + packedSize + 1; // F0 01 id 03 ... F7

constexpr juce::uint8 keyboardId = 0x2A, moduleId = 0x2B;

using Record = std::array<juce::uint8, recordSize>;

std::vector<juce::uint8> pack(const Record& record);
// Reads up to `length` packed bytes; what is missing stays 0.
Record unpack(const juce::uint8* packed, size_t length);

juce::MemoryBlock programDump(juce::uint8 deviceId, int bank, int program, const Record& record);
juce::MemoryBlock editBufferDump(juce::uint8 deviceId, const Record& record);
juce::MemoryBlock globalDump(juce::uint8 deviceId, const std::array<int, globalCount>& globals);
// The answer to a Device Inquiry: family byte, main and voice software versions.
juce::MemoryBlock identityReply(int family, int mainVersion, int voiceVersion);

// The record byte a program parameter's NRPN number addresses (layer B: the layer-A number + 512), -1 for
// none.
int recordOffsetForNrpn(int nrpn);

// Length of a channel message by its status byte (program change and channel pressure are short).
int channelMessageLength(int status);
} // namespace vantle::sim
