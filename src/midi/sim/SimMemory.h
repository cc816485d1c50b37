#pragma once

#include "midi/sim/SimCodec.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace vantle::sim
{
// What the simulated synthesizer remembers: its eight banks, its edit buffer and its global settings.
struct SimMemory
{
    std::vector<Record> programs = std::vector<Record>(static_cast<size_t>(programCount)); // bank * 99 + slot
    Record editBuffer{};
    std::array<int, globalCount> globals{};

    Record& program(int bank, int slot)
    {
        return programs[static_cast<size_t>(bank * programsPerBank + slot)];
    }
    const Record& program(int bank, int slot) const
    {
        return programs[static_cast<size_t>(bank * programsPerBank + slot)];
    }

    // As an instrument leaves the factory: the user banks hold a copy of the factory programs, the edit
    // buffer the first of them, and the global settings are those the editor works with (parameters
    // sent as NRPN and all received, MIDI control and SysEx on, over USB).
    static SimMemory factoryState();

    // Every program with a recognisable content of its own, for checks: byte i of bank b slot p is
    // (b * 99 + p + i * 7) & 0xFF and its name reads "Sim B<b> P<p>".
    static SimMemory patternState();
    static Record patternRecord(int bank, int program);

    // The memory file: a tag, the programs, the edit buffer and the globals. Anything else (missing,
    // shorter, longer, another tag) reads as false and leaves `into` alone.
    static bool load(const juce::File& file, SimMemory& into);
    // Written to a temporary file beside it and then moved over it, so a crash never leaves half a file.
    static bool save(const juce::File& file, const SimMemory& memory);
};
} // namespace vantle::sim
