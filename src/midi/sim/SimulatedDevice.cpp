/*
 * Shares one SimulatedProphet12 across the whole process. The shared slot is a weak pointer
 * guarded by a mutex: acquire returns the living instance, or builds a new one from factory
 * content, the current cable speed and the memory file in the settings folder. openInput and
 * openOutput wrap the synthesizer's own ports in SimInputPort and SimOutputPort, which forward
 * every call and hold a shared pointer to it. The synthesizer therefore stays alive while any
 * wrapper, or a pointer taken from running, still holds it.
 */
#include "midi/sim/SimulatedDevice.h"

#include "files/SettingsFiles.h"
#include "midi/sim/SimulatedProphet12.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace vantle::sim
{
namespace
{
std::mutex instanceMutex;
// A weak pointer, so this slot never keeps the synthesizer alive itself. Once the last holder lets
// go, lock() yields null and the next acquire builds a fresh one, which reloads the memory file.
std::weak_ptr<SimulatedProphet12> instance;
// Read only when a synthesizer is created, so a change reaches later instances and leaves a
// running one at its speed.
std::atomic<double> bytesPerSecond{SimulatedProphet12::cableBytesPerSecond};

std::shared_ptr<SimulatedProphet12> acquire()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    // Checked and replaced under the mutex, so two threads opening ports at once end up with the
    // same instance.
    if (auto existing = instance.lock())
        return existing;
    SimulatedProphet12::Options options;
    options.content = SimulatedProphet12::Content::factory;
    options.bytesPerSecond = bytesPerSecond.load();
    options.memoryFile = SimulatedDevice::memoryFile();
    options.listed = false; // it is listed once, by name, at the end of the device list
    auto created = std::make_shared<SimulatedProphet12>(SimulatedDevice::name, options);
    instance = created;
    return created;
}

// The ports keep the synthesizer alive; each is declared after it, so it closes before the synthesizer
// can go.
class SimInputPort final : public MidiInputPort
{
public:
    SimInputPort(std::shared_ptr<SimulatedProphet12> s, std::unique_ptr<MidiInputPort> p)
        : synth(std::move(s)), port(std::move(p))
    {
    }
    juce::String getName() const override { return SimulatedDevice::name; }
    void start() override { port->start(); }
    void stop() override { port->stop(); }

private:
    std::shared_ptr<SimulatedProphet12> synth;
    std::unique_ptr<MidiInputPort> port;
};

class SimOutputPort final : public MidiOutputPort
{
public:
    SimOutputPort(std::shared_ptr<SimulatedProphet12> s, std::unique_ptr<MidiOutputPort> p)
        : synth(std::move(s)), port(std::move(p))
    {
    }
    juce::String getName() const override { return SimulatedDevice::name; }
    void sendMessageNow(const juce::MidiMessage& message) override { port->sendMessageNow(message); }
    void sendMessagesTogether(const juce::MidiMessage* messages, int count) override
    {
        port->sendMessagesTogether(messages, count);
    }
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) override
    {
        port->sendBlockOfMessages(buffer, startMs, sampleRate);
    }
    void sendTimedMessages(const TimedMessage* messages, int count) override
    {
        port->sendTimedMessages(messages, count);
    }
    void clearAllPendingMessages() override { port->clearAllPendingMessages(); }
    void startBackgroundThread() override { port->startBackgroundThread(); }
    void stopBackgroundThread() override { port->stopBackgroundThread(); }
    bool isBackgroundThreadRunning() const override { return port->isBackgroundThreadRunning(); }

private:
    std::shared_ptr<SimulatedProphet12> synth;
    std::unique_ptr<MidiOutputPort> port;
};
} // namespace

std::unique_ptr<MidiInputPort> SimulatedDevice::openInput(juce::MidiInputCallback& callback)
{
    auto synth = acquire();
    auto port = synth->openInputPort(callback);
    // On failure the local shared pointer is dropped here; if nothing else holds the synthesizer,
    // it is destroyed at once.
    if (port == nullptr)
        return nullptr;
    return std::make_unique<SimInputPort>(std::move(synth), std::move(port));
}

std::unique_ptr<MidiOutputPort> SimulatedDevice::openOutput()
{
    auto synth = acquire();
    auto port = synth->openOutputPort();
    return std::make_unique<SimOutputPort>(std::move(synth), std::move(port));
}

std::shared_ptr<SimulatedProphet12> SimulatedDevice::running()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    return instance.lock();
}

juce::File SimulatedDevice::memoryFile()
{
    return vantle::settings::getSettingsFolder().getChildFile(memoryFileName);
}

void SimulatedDevice::setBytesPerSecondForTests(double rate)
{
    // Negative rates become 0, which means messages take no cable time.
    bytesPerSecond = std::max(0.0, rate);
}
} // namespace vantle::sim
