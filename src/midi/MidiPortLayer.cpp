/*
 * Builds the MIDI input and output device lists and opens a device by its 0-based position in
 * them. Each list has the same order: JUCE's system devices, then the listed virtual devices, then
 * the simulated synthesizer. Opening checks the system devices first and hands any later position,
 * offset past them, to the virtual-device opener along with a function that opens the simulated
 * device. System devices are wrapped in small port classes that own the JUCE object.
 */
#include "midi/MidiPortLayer.h"

#include "midi/port/SenderOutputPort.h"
#include "midi/sim/SimulatedDevice.h"

namespace vantle
{
namespace
{
using detail::SenderOutputPort;

class JuceInputPort final : public MidiInputPort
{
public:
    explicit JuceInputPort(std::unique_ptr<juce::MidiInput> in) : device(std::move(in)) {}
    // Stops the device before the member releases it, so its callback is not fed during
    // destruction.
    ~JuceInputPort() override { device->stop(); }
    juce::String getName() const override { return device->getName(); }
    void start() override { device->start(); }
    void stop() override { device->stop(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

class JuceOutputPort final : public SenderOutputPort
{
public:
    // The send function reaches `device` through `this`, so it must not run before `device` is set
    // in the member list.
    explicit JuceOutputPort(std::unique_ptr<juce::MidiOutput> out)
        : SenderOutputPort([this](const juce::MidiMessage& m) { device->sendMessageNow(m); }),
          device(std::move(out))
    {
    }
    // Members are destroyed before the base, so the sender is stopped here while `device` still
    // exists for its send function.
    ~JuceOutputPort() override { sender.stop(); }
    juce::String getName() const override { return device->getName(); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};
} // namespace

// ------------------------------------------------------------------------------------------------
juce::StringArray MidiDeviceList::getInputNames()
{
    juce::StringArray names;
    for (const auto& info : juce::MidiInput::getAvailableDevices())
        names.add(info.name);
    // The order must match openInput, which counts system devices first and then virtual ones.
    names.addArray(listedVirtualInputNames());
    names.add(sim::SimulatedDevice::name);
    return names;
}

juce::StringArray MidiDeviceList::getOutputNames()
{
    juce::StringArray names;
    for (const auto& info : juce::MidiOutput::getAvailableDevices())
        names.add(info.name);
    names.addArray(listedVirtualOutputNames());
    names.add(sim::SimulatedDevice::name);
    return names;
}

std::unique_ptr<MidiInputPort> MidiDeviceList::openInput(int index, juce::MidiInputCallback& callback)
{
    // Position 0 (no port) arrives here as -1 and opens nothing.
    if (index < 0)
        return nullptr;
    const auto system = juce::MidiInput::getAvailableDevices();
    if (index < system.size())
    {
        auto device = juce::MidiInput::openDevice(system[index].identifier, &callback);
        if (device == nullptr)
            return nullptr;
        return std::make_unique<JuceInputPort>(std::move(device));
    }
    // Past the system devices the index is counted from the first virtual device. With three
    // system devices, index 4 becomes virtual index 1.
    return openListedVirtualInput(static_cast<size_t>(index - system.size()), callback,
                                  [&callback] { return sim::SimulatedDevice::openInput(callback); });
}

std::unique_ptr<MidiOutputPort> MidiDeviceList::openOutput(int index)
{
    if (index < 0)
        return nullptr;
    const auto system = juce::MidiOutput::getAvailableDevices();
    if (index < system.size())
    {
        auto device = juce::MidiOutput::openDevice(system[index].identifier);
        if (device == nullptr)
            return nullptr;
        return std::make_unique<JuceOutputPort>(std::move(device));
    }
    // Uses the same offset as openInput, with the simulated output's opener passed along.
    return openListedVirtualOutput(static_cast<size_t>(index - system.size()),
                                   [] { return sim::SimulatedDevice::openOutput(); });
}
} // namespace vantle
