#pragma once

#include "midi/TimedMessage.h"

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
// An open MIDI input. Messages reach the callback given at opening, on the port's own thread, between
// start() and stop().
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual juce::String getName() const = 0;
    virtual void start() = 0;
    // Returns once no callback is running any more (unless called from the callback itself).
    virtual void stop() = 0;
};

// An open MIDI output with a background sender thread for timed blocks, as JUCE's MidiOutput has (but
// one that never drops a late message).
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual juce::String getName() const = 0;
    // Sends the message's raw bytes at once on the calling thread.
    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
    // Sends the messages at once on the calling thread, one after the other, with nothing from the
    // sender thread between them (the pieces of one SysEx).
    virtual void sendMessagesTogether(const juce::MidiMessage* messages, int count) = 0;
    // Queues the buffer for the sender thread: each message goes out at
    // millisecondCounterToStartAt + its sample position converted with samplesPerSecondForBuffer.
    virtual void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                     double samplesPerSecondForBuffer) = 0;
    // Queues messages for the sender thread, each at its own due time exactly.
    virtual void sendTimedMessages(const TimedMessage* messages, int count) = 0;
    virtual void clearAllPendingMessages() = 0;
    virtual void startBackgroundThread() = 0;
    // Stops the sender thread; messages still pending are discarded.
    virtual void stopBackgroundThread() = 0;
    virtual bool isBackgroundThreadRunning() const = 0;
};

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
} // namespace vantle
