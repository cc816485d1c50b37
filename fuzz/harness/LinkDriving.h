#pragma once

#include "FuzzCheck.h"

#include "files/FileFormats.h"
#include "midi/MidiCntrState.h"

#include <array>
#include <cstdint>

namespace vantle::fuzz
{
// Brings a link that earlier inputs have driven back to one known state, through its own operations:
// no transfer, no SysEx being assembled, NRPN header pointing at no parameter, program 0 of bank 0,
// empty queues and no MIDI waiting for the host.
inline void resetLinkInput(MidiCntrState& link)
{
    link.endTransfer();
    link.setThruMidiInToHost(false);
    link.setProgramChangeWithAutomation(false);
    const std::uint8_t sysexStart[] = {0xF0};
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage(sysexStart, 1));
    link.handlePartialSysexMessage(nullptr, sysexStart, 1, 0.0); // hands the lone F0 over, which is ignored
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 99, 127));
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 98, 127));
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 6, 0));
    link.storeParameter(1024, 0);
    link.clearHostThruBuffer();
    link.takeEvents();
    link.takeIncomingNrpns();
}

// A record whose every byte differs from its neighbours, so a dump that lands anywhere else shows.
inline juce::MemoryBlock markerRecord(int seed)
{
    juce::MemoryBlock record(static_cast<size_t>(MidiCntrState::recordSize));
    auto* bytes = static_cast<std::uint8_t*>(record.getData());
    for (int i = 0; i < MidiCntrState::recordSize; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 37 + seed * 11 + (i >> 8)) & 0xFF);
    return record;
}

// Whatever came before, the link still takes a program dump: it becomes the edit program and lands in
// the mirrored bank and slot it names.
inline void checkLinkStillReceives(MidiCntrState& link)
{
    link.endTransfer();
    const std::uint8_t sysexStart[] = {0xF0};
    link.handleIncomingMidiMessage(nullptr, juce::MidiMessage(sysexStart, 1));
    const auto record = markerRecord(5);
    const auto dump = buildProgramDump(record.getData(), record.getSize(), 6, 42);
    link.handleIncomingMidiMessage(nullptr,
                                   juce::MidiMessage(dump.getData(), static_cast<int>(dump.getSize())));
    VANTLE_FUZZ_CHECK(link.getEditProgram() == record);
    VANTLE_FUZZ_CHECK(link.getBankSlot(6, 42) == record);
    link.takeEvents();
}
} // namespace vantle::fuzz
