#pragma once

#include "midi/port/MidiPorts.h"

#include <functional>
#include <memory>

namespace vantle
{
namespace detail
{
struct VirtualSourceCore;
struct VirtualSinkCore;
} // namespace detail

// A virtual device that appears in the INPUT list. What its owner pushes arrives at the callback of the
// port opened on it, in push order, on a delivery thread of its own (like a MIDI driver's thread).
// Messages pushed while no port is open and started are lost, as on a cable nobody listens to.
// An unlisted device is left out of the device list; it is opened through openPort only.
class VirtualMidiSource
{
public:
    explicit VirtualMidiSource(const juce::String& deviceName, bool listed = true);
    ~VirtualMidiSource();

    juce::String getName() const;

    // Opens a port on this device with `callback` as its receiver (not started yet); null when a port
    // is already open on it.
    std::unique_ptr<MidiInputPort> openPort(juce::MidiInputCallback& callback);

    // Delivers the message's bytes, unchanged, as one handleIncomingMidiMessage call, after delayMs.
    void push(const juce::MidiMessage& message, double delayMs = 0.0);
    // Delivers the bytes as one handlePartialSysexMessage call, after delayMs.
    void pushPartialSysex(const juce::MemoryBlock& bytes, double delayMs = 0.0);

    // True while a port is open on this device and started.
    bool isListening() const;
    // Waits until everything pushed so far has been delivered (or dropped); false on timeout.
    bool waitUntilDelivered(int timeoutMs) const;

private:
    std::shared_ptr<detail::VirtualSourceCore> core;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VirtualMidiSource)
};

// A virtual device that appears in the OUTPUT list. Every message sent through a port opened on it
// reaches the receiver, one call per message with its raw bytes, in the order it went out: on the
// sending thread for immediate sends and on the port's sender thread for timed blocks. Calls to the
// receiver never overlap, like bytes on one cable.
class VirtualMidiSink
{
public:
    using Receiver = std::function<void(const juce::MidiMessage&)>;

    VirtualMidiSink(const juce::String& deviceName, Receiver receiver, bool listed = true);
    // Returns once no receiver call is running any more.
    ~VirtualMidiSink();

    juce::String getName() const;
    // Opens a port on this device (sender thread not started yet).
    std::unique_ptr<MidiOutputPort> openPort();
    // True while a port is open on this device.
    bool isConnected() const;

private:
    std::shared_ptr<detail::VirtualSinkCore> core;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VirtualMidiSink)
};

// The listed virtual devices, in the order they were created, as the device list shows them.
juce::StringArray listedVirtualInputNames();
juce::StringArray listedVirtualOutputNames();
// Opens listed virtual device `position` (0: the first created). The position just after the last listed
// device is `afterLast`'s, which is called with no lock held; null further on or when the device has a
// port open already.
std::unique_ptr<MidiInputPort>
openListedVirtualInput(size_t position, juce::MidiInputCallback& callback,
                       const std::function<std::unique_ptr<MidiInputPort>()>& afterLast);
std::unique_ptr<MidiOutputPort>
openListedVirtualOutput(size_t position, const std::function<std::unique_ptr<MidiOutputPort>()>& afterLast);
} // namespace vantle
