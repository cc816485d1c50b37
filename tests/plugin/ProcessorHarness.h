#pragma once

// Shared pieces of the processor tests: a message manager, a fresh settings folder per test, virtual
// MIDI devices standing in for the synthesizer's cable, a controllable play head and a recorder of what
// the processor tells the host.

#include "files/SettingsFiles.h"
#include "midi/MidiPortLayer.h"
#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vantle::test
{
// One message manager, on the main thread, for the whole test program.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { init = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { init.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> init;
};
inline ::testing::Environment* const juceEnvironment =
    ::testing::AddGlobalTestEnvironment(new JuceEnvironment);

// Runs the message loop for a while, so timers and asynchronous updates are delivered.
inline void pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Pumps the message loop until the condition holds or the time is up; returns the condition.
inline bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pumpMessages(5);
    }
    return true;
}

inline juce::String uniqueDeviceName(const char* what)
{
    static std::atomic<int> counter{0};
    return juce::String("Vantle test ") + what + " " + juce::String(++counter);
}

// A virtual MIDI Out device that records every message sent to it (the synthesizer's MIDI input).
class MidiCapture
{
public:
    MidiCapture()
        : sink(std::make_unique<vantle::VirtualMidiSink>(uniqueDeviceName("synth in"),
                                                         [this](const juce::MidiMessage& m)
                                                         {
                                                             std::lock_guard<std::mutex> l(mutex);
                                                             messages.push_back(m);
                                                         }))
    {
    }
    ~MidiCapture() { sink.reset(); }

    juce::String name() const { return sink->getName(); }

    std::vector<juce::MidiMessage> snapshot() const
    {
        std::lock_guard<std::mutex> l(mutex);
        return messages;
    }
    std::vector<juce::MidiMessage> take()
    {
        std::lock_guard<std::mutex> l(mutex);
        std::vector<juce::MidiMessage> taken;
        taken.swap(messages);
        return taken;
    }
    // Waits (pumping the message loop) until at least `count` messages arrived.
    bool waitForCount(size_t count, int timeoutMs = 2000)
    {
        return pumpUntil([&] { return snapshot().size() >= count; }, timeoutMs);
    }

private:
    mutable std::mutex mutex;
    std::vector<juce::MidiMessage> messages;
    std::unique_ptr<vantle::VirtualMidiSink> sink;
};

// A play head whose transport the test sets; `reports` false makes it report nothing.
class TestPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (!reports)
            return {};
        return info;
    }

    PositionInfo info;
    bool reports = true;
};

// What the processor tells the host through its listener interface.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    enum Kind
    {
        begin,
        value,
        end
    };
    struct Call
    {
        Kind kind;
        int index;
        float value;
        juce::uint32 timeMs;
    };

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float newValue) override
    {
        add({value, index, newValue, juce::Time::getMillisecondCounter()});
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        add({begin, index, 0.0f, juce::Time::getMillisecondCounter()});
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        add({end, index, 0.0f, juce::Time::getMillisecondCounter()});
    }

    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> l(mutex);
        return recorded;
    }
    std::vector<Call> callsFor(int index) const
    {
        std::vector<Call> out;
        for (const auto& c : calls())
            if (c.index == index)
                out.push_back(c);
        return out;
    }
    void clear()
    {
        std::lock_guard<std::mutex> l(mutex);
        recorded.clear();
    }

private:
    void add(const Call& c)
    {
        std::lock_guard<std::mutex> l(mutex);
        recorded.push_back(c);
    }
    mutable std::mutex mutex;
    std::vector<Call> recorded;
};

// Each test starts from no settings, no stored banks and no start-up preset, with a message manager.
class ProcessorTestBase : public ::testing::Test
{
protected:
    static void wipeUserFiles()
    {
        vantle::settings::getSettingsFolder().deleteRecursively();
        vantle::settings::getStartupPresetFile().deleteFile();
    }

    void SetUp() override { wipeUserFiles(); }

    std::unique_ptr<VantleAudioProcessor> makeProcessor() { return std::make_unique<VantleAudioProcessor>(); }

    // Opens the capture device as the processor's MIDI Out port.
    static void connectOutput(VantleAudioProcessor& p, const MidiCapture& capture)
    {
        const int n = p.getLink().getOutputDevices().indexOf(capture.name()) + 1;
        ASSERT_GT(n, 0) << "virtual output device not listed";
        p.getLink().selectOutputPort(n);
        ASSERT_TRUE(p.getLink().isOutputOpen());
    }

    // Opens a virtual source as the processor's MIDI In port.
    static void connectInput(VantleAudioProcessor& p, const vantle::VirtualMidiSource& source)
    {
        const int n = p.getLink().getInputDevices().indexOf(source.getName()) + 1;
        ASSERT_GT(n, 0) << "virtual input device not listed";
        p.getLink().selectInputPort(n);
        ASSERT_TRUE(p.getLink().isInputOpen());
    }

    static void runBlock(VantleAudioProcessor& p, int numSamples, juce::MidiBuffer& midi)
    {
        juce::AudioBuffer<float> buffer(2, numSamples);
        buffer.clear();
        p.processBlock(buffer, midi);
    }

    static void runBlock(VantleAudioProcessor& p, int numSamples)
    {
        juce::MidiBuffer midi;
        runBlock(p, numSamples, midi);
    }

    // Status bytes, in order, of captured messages (channel voice messages with their channel removed).
    static std::vector<int> statuses(const std::vector<juce::MidiMessage>& messages)
    {
        std::vector<int> out;
        for (const auto& m : messages)
        {
            const int s = m.getRawData()[0];
            out.push_back(s < 0xF0 ? (s & 0xF0) : s);
        }
        return out;
    }
};
} // namespace vantle::test
