#pragma once

#include "files/SettingsFiles.h"
#include "midi/EditorSession.h"
#include "midi/MidiCntrState.h"
#include "model/Bank_Program.h"
#include "support/SimulatedSynth.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vantle::test
{
inline juce::MemoryBlock bytes(std::initializer_list<int> list)
{
    juce::MemoryBlock b;
    for (int v : list)
    {
        const auto c = static_cast<char>(v);
        b.append(&c, 1);
    }
    return b;
}

inline juce::MidiMessage message(std::initializer_list<int> list)
{
    const auto b = bytes(list);
    return juce::MidiMessage(b.getData(), static_cast<int>(b.getSize()));
}

inline juce::MemoryBlock recordBlock(const SimulatedProphet12::Record& r)
{
    return juce::MemoryBlock(r.data(), r.size());
}

// A virtual output device that records every message the link sends through it.
class CaptureDevice
{
public:
    explicit CaptureDevice(const juce::String& deviceName)
        : sink(deviceName,
               [this](const juce::MidiMessage& m)
               {
                   std::lock_guard<std::mutex> lock(mutex);
                   messages.emplace_back(m.getRawData(), static_cast<size_t>(m.getRawDataSize()));
               })
    {
    }

    juce::String getName() const { return sink.getName(); }
    std::vector<juce::MemoryBlock> all() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages.size();
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        messages.clear();
    }
    // Opens this device as the link's MIDI Out port.
    void attachTo(MidiCntrState& link) const
    {
        link.selectOutputPort(link.getOutputDevices().indexOf(sink.getName()) + 1);
    }

private:
    mutable std::mutex mutex;
    std::vector<juce::MemoryBlock> messages;
    VirtualMidiSink sink;
};

// Removes every file the link reads or writes, so each test starts from a first start.
inline void clearAppData()
{
    settings::getSettingsFolder().deleteRecursively();
    settings::getAppDataFolder().getChildFile("Library").deleteRecursively();
}

// Accumulates the link's editor events as they are taken from its queue.
class EventLog
{
public:
    explicit EventLog(MidiCntrState& s) : state(s) {}

    std::vector<LinkEvent> all()
    {
        collect();
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    int count(const LinkEvent& event)
    {
        const auto e = all();
        return static_cast<int>(std::count(e.begin(), e.end(), event));
    }
    int countKind(LinkEvent::Kind kind)
    {
        const auto e = all();
        return static_cast<int>(
            std::count_if(e.begin(), e.end(), [kind](const LinkEvent& event) { return event.kind == kind; }));
    }
    bool waitFor(const LinkEvent& event, int timeoutMs = 10000)
    {
        return waitUntil([&] { return count(event) > 0; }, timeoutMs);
    }
    void clear()
    {
        collect();
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
    }

private:
    void collect()
    {
        const auto taken = state.takeEvents();
        std::lock_guard<std::mutex> lock(mutex);
        events.insert(events.end(), taken.begin(), taken.end());
    }

    MidiCntrState& state;
    std::mutex mutex;
    std::vector<LinkEvent> events;
};

// Every test of the link starts without settings or data files and ends by removing what it wrote.
class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        messageThread();
        clearAppData();
    }
    void TearDown() override { clearAppData(); }

    static void connect(MidiCntrState& link, const SimulatedProphet12& synth)
    {
        link.selectInputPort(link.getInputDevices().indexOf(synth.getName()) + 1);
        link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
        ASSERT_TRUE(link.isInputOpen());
        ASSERT_TRUE(link.isOutputOpen());
    }
};

// A link connected to a simulated synthesizer.
class ConnectedLinkTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        synth = std::make_unique<SimulatedProphet12>(
            "Vantle Sim " + juce::String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        link = std::make_unique<MidiCntrState>();
        log = std::make_unique<EventLog>(*link);
        connect(*link, *synth);
    }
    void TearDown() override
    {
        log.reset();
        link.reset();
        synth.reset();
        LinkTest::TearDown();
    }

    std::unique_ptr<SimulatedProphet12> synth;
    std::unique_ptr<MidiCntrState> link;
    // What the processor keeps for the editor between two openings of its window.
    EditorSession session;
    std::unique_ptr<EventLog> log;
};
} // namespace vantle::test
