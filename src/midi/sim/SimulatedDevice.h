#pragma once

#include "midi/port/MidiPorts.h"
#include "midi/port/VirtualMidiDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace vantle::sim
{
class SimulatedProphet12;

// The "Simulated Prophet 12" at the end of both device lists, for trying the editor without the
// instrument. One synthesizer serves the whole process, as one instrument on one cable would: it starts
// when a port is opened on it and stops when the last one closes. It starts from its memory file in the
// settings folder (or fresh, as from the factory) and keeps what is written to it there.
class SimulatedDevice
{
public:
    static constexpr const char* name = "Simulated Prophet 12";
    static constexpr const char* memoryFileName = "Simulated Prophet 12.dat";

    static std::unique_ptr<MidiInputPort> openInput(juce::MidiInputCallback& callback);
    static std::unique_ptr<MidiOutputPort> openOutput();

    // The synthesizer while a port is open on it, else null.
    static std::shared_ptr<SimulatedProphet12> running();
    static juce::File memoryFile();

    // For checks only: the cable speed of synthesizers started from now on, in bytes per second (0: no
    // cable time). Users always get the cable's speed.
    static void setBytesPerSecondForTests(double bytesPerSecond);
};
} // namespace vantle::sim
