#pragma once

#include <cstdint>
#include <string>

// Reading the editor event codes that the MIDI link queues: the kind is the top twelve bits with their
// low four cleared, the sub-code those low four bits (a MIDI channel, or a slider/latch number).
namespace EditorEvents
{
namespace Kind
{
constexpr int noteOff = 0x080;
constexpr int noteOn = 0x090;
constexpr int controller = 0x0B0;
constexpr int pitchBend = 0x0E0;
constexpr int parameter = 0x100;
constexpr int programLoaded = 0x110;
constexpr int globalsArrived = 0x120;
constexpr int globalsRequested = 0x130;
constexpr int bankReceiveDone = 0x160;
constexpr int bankReceiveProgress = 0x170;
constexpr int bankChanged = 0x190;
constexpr int slidersChanged = 0x1A0;
constexpr int latchChanged = 0x1B0;
constexpr int writeVerified = 0x1C0;
constexpr int writeNotConfirmed = 0x1D0;
constexpr int receiveStalled = 0x1E0;
constexpr int keyCommand = 0x210;
} // namespace Kind

constexpr uint32_t bits(int code) noexcept
{
    return static_cast<uint32_t>(code);
}
constexpr int kindOf(int code) noexcept
{
    return static_cast<int>((bits(code) >> 20) & 0xFF0u);
}
constexpr int subCodeOf(int code) noexcept
{
    return static_cast<int>((bits(code) >> 20) & 0x00Fu);
}

// Parameter events: 0x10000000 + offset << 8 (11 bits) + value (8 bits).
constexpr int parameterOffset(int code) noexcept
{
    return static_cast<int>((bits(code) >> 8) & 0x7FFu);
}
constexpr int parameterValue(int code) noexcept
{
    return static_cast<int>(bits(code) & 0xFFu);
}

// Controller events: (0xB0 + channel) << 20 + controller << 7 + value.
constexpr int controllerNumber(int code) noexcept
{
    return static_cast<int>((bits(code) >> 7) & 0x7Fu);
}
constexpr int controllerValue(int code) noexcept
{
    return static_cast<int>(bits(code) & 0x7Fu);
}
// Pitch bend: the 14-bit value; the wheel shows its top 7 bits.
constexpr int pitchBendTop7(int code) noexcept
{
    return static_cast<int>((bits(code) & 0x3FFFu) >> 7);
}

// Progress events: bank << 8 + program.
constexpr int progressBank(int code) noexcept
{
    return static_cast<int>((bits(code) >> 8) & 0xFFu);
}
constexpr int progressProgram(int code) noexcept
{
    return static_cast<int>(bits(code) & 0xFFu);
}

// "U2:37" for banks 0..3, "F2:37" for banks 4..7; anything else clamps into 0..7.
inline std::string progressText(int bank, int program)
{
    bank = bank < 0 ? 0 : (bank > 7 ? 7 : bank);
    const bool user = bank < 4;
    return std::string(user ? "U" : "F") + std::to_string(user ? bank + 1 : bank - 3) + ":" +
           std::to_string(program + 1);
}

static_assert(kindOf(0x10000000 | (600 << 8) | 1) == Kind::parameter);
static_assert(parameterOffset(0x10000000 | (600 << 8) | 1) == 600);
static_assert(kindOf(0x1B100000) == Kind::latchChanged && subCodeOf(0x1B100000) == 1);
static_assert(kindOf(0x210002DE) == Kind::keyCommand);
static_assert(kindOf((0xB0 + 3) << 20 | 1 << 7 | 64) == Kind::controller && subCodeOf((0xB0 + 3) << 20) == 3);
} // namespace EditorEvents
