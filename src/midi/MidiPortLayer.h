#pragma once

#include "midi/port/MidiPorts.h"
#include "midi/port/VirtualMidiDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

// The MIDI devices the link can open. In the product these are the system's MIDI ports (JUCE's
// MidiInput / MidiOutput) and, last, the simulated synthesizer ("Simulated Prophet 12", SimulatedDevice),
// which is there on every machine. Between the two the list holds in-process virtual devices that exist
// for as long as their owner keeps them (the synthesizers of the tests). The device list shows the system
// devices first, the virtual devices after them in the order they were created, and the simulated
// synthesizer at the end; a device is opened by its position in that list, the way the port settings
// remember it by name.
namespace vantle
{
// The device list: system devices first, then the listed virtual ones, then the simulated synthesizer.
class MidiDeviceList
{
public:
    static juce::StringArray getInputNames();
    static juce::StringArray getOutputNames();

    // Opens device `index` of the input list with `callback` as its receiver (not started yet).
    // Returns null when there is no such device or it cannot be opened.
    static std::unique_ptr<MidiInputPort> openInput(int index, juce::MidiInputCallback& callback);

    // Opens device `index` of the output list (sender thread not started yet); null when impossible.
    static std::unique_ptr<MidiOutputPort> openOutput(int index);
};
} // namespace vantle
