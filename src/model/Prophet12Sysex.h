#pragma once

#include "model/MsBitPacking.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// Every SysEx message of the Prophet 12 that this system builds or recognises, in one place: the
// requests, the program and edit-buffer dumps, the global parameter dump and the device identity reply.
// Plain functions over bytes; no state.
namespace vantle::sysex
{
inline constexpr std::uint8_t start = 0xF0;
inline constexpr std::uint8_t end = 0xF7;
inline constexpr std::uint8_t manufacturerDsi = 0x01;
inline constexpr std::uint8_t keyboardId = 0x2A; // Prophet 12 keyboard; the only id this system sends
inline constexpr std::uint8_t moduleId = 0x2B;   // Prophet 12 module; accepted on receive
inline constexpr std::uint8_t universalNonRealtime = 0x7E;

enum class Command : std::uint8_t
{
    programDump = 0x02,
    editBufferDump = 0x03,
    requestProgram = 0x05,
    requestEditBuffer = 0x06,
    requestGlobals = 0x0E,
    globalDump = 0x0F
};

inline constexpr int requestProgramSize = 7;
inline constexpr int shortRequestSize = 5;
// Global parameter dump: F0 01 dd 0F, one byte per global parameter, F7.
inline constexpr int globalDumpPayloadOffset = 4;

// ---- messages sent
juce::MemoryBlock requestProgram(int bank, int program);
juce::MemoryBlock requestEditBuffer();
juce::MemoryBlock requestGlobals();
// F0 01 2A 02 bank program, packed record, F7. `record` holds recordSize bytes.
void writeProgramDump(const std::uint8_t* record, int bank, int program, std::uint8_t* out) noexcept;
juce::MemoryBlock programDump(const std::uint8_t* record, int bank, int program);
// F0 01 2A 03, packed record, F7.
void writeEditBufferDump(const std::uint8_t* record, std::uint8_t* out) noexcept;
juce::MemoryBlock editBufferDump(const std::uint8_t* record);

// ---- messages recognised
enum class Kind
{
    none,           // foreign, unknown command or too short to be what it says
    programDump,    // bank, program and the packed record
    editBufferDump, // the packed record
    globalDump,     // the global values
    deviceIdentity  // the identity reply
};

struct Message
{
    Kind kind = Kind::none;
    int bank = 0, program = 0;             // program dump only
    const std::uint8_t* payload = nullptr; // packed record, or the global values
    int payloadSize = 0;
};

// What a complete SysEx message (F0 .. F7) is. Byte 1 of a DSI message plays no part; bytes 2 (device)
// and 3 (command) decide. A program dump needs programDumpSize bytes, an edit buffer dump
// editBufferDumpSize; longer messages are accepted and their extra bytes ignored.
Message recognise(const std::uint8_t* data, int size) noexcept;

// " DSI - Prophet 12 Kbd - Main: 1.2 Voice: 3.4" (or "Mdl" for the module) from a device identity
// reply; "Connected - Device Unknown" for any other family.
juce::String deviceIdentityText(const std::uint8_t* data, int size);
} // namespace vantle::sysex
