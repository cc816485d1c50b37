// The link used from all its threads at once: editor edits on the message thread, host automation and
// host MIDI on an audio-like thread, NRPN from the synthesizer on a MIDI-like thread, while the editor
// drains its events. Afterwards the edit program, the queued events, the incoming queue and the NRPN
// stream the synthesizer received must all tell the same story.
#include "LinkFixture.h"
#include "SynthSideDecoder.h"

#include <algorithm>
#include <map>
#include <thread>

using namespace vantle::test;

namespace
{
struct CountingListener : LinkEventListener
{
    std::atomic<int> calls{0};
    void eventPosted(LinkEventSource*) override { ++calls; }
};

// Values that never repeat one after the other, so every edit has to reach the synthesizer.
int nthValue(int n, int max)
{
    return n % (max + 1);
}
} // namespace

TEST_F(LinkTest, EditsAutomationHostMidiAndIncomingNrpnsAtOnceStayConsistent)
{
    SynthSideDecoder synth("Vantle Hammer");
    MidiCntrState link;
    link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
    ASSERT_TRUE(link.isOutputOpen());
    link.setSampleRate(48000);
    link.setOutputDelays(0, {4, 4, 4, 4, 4, 4, 4});
    CountingListener listener;
    link.addStateListener(&listener);

    const std::vector<int> editorOffsets{8, 32};     // Level 1, FM 1
    const std::vector<int> automationOffsets{0, 13}; // Pitch 1, Shape 2
    const std::vector<int> synthOffsets{9, 33};      // turned on the synthesizer
    for (int o : {8, 32, 0, 13, 9, 33})
        ASSERT_GE(link.nrpnForOffset(o), 0) << o;
    constexpr int rounds = 1500;

    std::atomic<bool> go{false};
    std::vector<int> incomingSent; // (offset << 16) + value, MIDI thread only until joined
    std::thread midiThread(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            for (int n = 0; n < rounds; ++n)
            {
                const int offset = synthOffsets[static_cast<size_t>(n % 2)];
                const int number = link.nrpnForOffset(offset);
                const int value = nthValue(n, link.getParamMax(offset));
                link.handleIncomingMidiMessage(nullptr,
                                               juce::MidiMessage::controllerEvent(1, 99, number >> 7));
                link.handleIncomingMidiMessage(nullptr,
                                               juce::MidiMessage::controllerEvent(1, 98, number & 0x7F));
                link.handleIncomingMidiMessage(nullptr, juce::MidiMessage::controllerEvent(1, 6, value >> 7));
                link.handleIncomingMidiMessage(nullptr,
                                               juce::MidiMessage::controllerEvent(1, 38, value & 0x7F));
                incomingSent.push_back((offset << 16) + value);
            }
        });
    std::thread audioThread(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            for (int n = 0; n < rounds; ++n)
            {
                const int offset = automationOffsets[static_cast<size_t>(n % 2)];
                link.applyHostParameter(offset, nthValue(n / 2, link.getParamMax(offset)));
                juce::MidiBuffer block;
                block.addEvent(juce::MidiMessage::noteOn(2, 60, static_cast<juce::uint8>(100)), 0);
                block.addEvent(juce::MidiMessage::noteOff(2, 60), 100);
                link.processHostMidi(block, 256, 48000.0);
                // Blocks follow each other quickly, though not faster than a host's.
                if (n % 4 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });

    std::vector<LinkEvent> events;
    std::vector<int> incomingTaken;
    go = true;
    for (int n = 0; n < rounds; ++n)
    {
        // What the processor does for an editor edit: store, send, tell the editor.
        const int offset = editorOffsets[static_cast<size_t>(n % 2)];
        const int value = nthValue(n / 2, link.getParamMax(offset));
        link.storeParameter(offset, value);
        link.sendEdit(offset, value);
        link.postEvent(LinkEvent::parameterChanged(offset, value));
        if (n % 50 == 0)
        {
            const auto e = link.takeEvents();
            events.insert(events.end(), e.begin(), e.end());
            const auto in = link.takeIncomingNrpns();
            incomingTaken.insert(incomingTaken.end(), in.begin(), in.end());
        }
    }
    midiThread.join();
    audioThread.join();
    {
        const auto e = link.takeEvents();
        events.insert(events.end(), e.begin(), e.end());
        const auto in = link.takeIncomingNrpns();
        incomingTaken.insert(incomingTaken.end(), in.begin(), in.end());
    }
    link.removeStateListener(&listener);

    // The edit program holds the last value of every edited and automated parameter.
    const auto edit = link.getEditProgram();
    auto lastValue = [&](int offset, int last) { return nthValue(last, link.getParamMax(offset)); };
    EXPECT_EQ(static_cast<const juce::uint8*>(edit.getData())[8], lastValue(8, (rounds - 2) / 2));
    EXPECT_EQ(static_cast<const juce::uint8*>(edit.getData())[32], lastValue(32, (rounds - 1) / 2));
    EXPECT_EQ(static_cast<const juce::uint8*>(edit.getData())[0], lastValue(0, (rounds - 2) / 2));
    EXPECT_EQ(static_cast<const juce::uint8*>(edit.getData())[13], lastValue(13, (rounds - 1) / 2));

    // The synthesizer's knob turns arrived whole and in order.
    EXPECT_EQ(incomingTaken, incomingSent);

    // Every parameter event is there, each parameter's in the order of its changes; so is every note.
    std::map<int, std::vector<int>> eventValues;
    int notesOn = 0, notesOff = 0;
    for (const auto& event : events)
    {
        if (event.kind == LinkEvent::Kind::parameterChanged)
            eventValues[event.parameter].push_back(event.value);
        else if (event == LinkEvent::noteOn(2, 60, 100))
            ++notesOn;
        else if (event == LinkEvent::noteOff(2, 60))
            ++notesOff;
    }
    EXPECT_EQ(notesOn, rounds);
    EXPECT_EQ(notesOff, rounds);
    std::map<int, std::vector<int>> issued;
    for (int n = 0; n < rounds; ++n)
    {
        const int e = editorOffsets[static_cast<size_t>(n % 2)],
                  a = automationOffsets[static_cast<size_t>(n % 2)];
        issued[e].push_back(nthValue(n / 2, link.getParamMax(e)));
        issued[a].push_back(nthValue(n / 2, link.getParamMax(a)));
    }
    for (const auto& [offset, values] : issued)
    {
        std::vector<int> low;
        for (int v : values)
            low.push_back(v & 0xFF);
        EXPECT_EQ(eventValues[offset], low) << "events of offset " << offset;
    }
    EXPECT_GE(listener.calls.load(), static_cast<int>(events.size()));

    // The synthesizer received every change, each meant for its parameter, in the order it was made.
    const size_t expectedChanges = 2 * static_cast<size_t>(rounds);
    ASSERT_TRUE(waitUntil([&] { return synth.changes().size() >= expectedChanges; }, 20000))
        << synth.changes().size() << " of " << expectedChanges;
    EXPECT_EQ(synth.errors(), std::vector<std::string>{});
    std::map<int, std::vector<int>> received;
    for (const auto& c : synth.changes())
    {
        EXPECT_EQ(c.channel, 1);
        received[c.number].push_back(c.value);
    }
    for (const auto& [offset, values] : issued)
        EXPECT_EQ(received[link.nrpnForOffset(offset)], values) << "NRPN stream of offset " << offset;
}

// Host automation and host program changes on an audio-like thread while the message thread copies and
// saves the whole mirror again and again and a MIDI-like thread keeps storing records into it. The
// audio side never waits for the bulk copies; every automated value lands, every program it selects
// arrives as a record that was stored, and the file ends with the mirror's last state.
TEST_F(LinkTest, AutomationAndProgramChangesRunWhileTheMirrorIsCopiedAndSaved)
{
    MidiCntrState link;
    constexpr int rounds = 2000;
    constexpr int slots = 4; // bank 0, programs 0..3
    auto uniform = [](int value)
    {
        juce::MemoryBlock record(1024, false);
        record.fillWith(static_cast<juce::uint8>(value));
        return record;
    };
    for (int p = 0; p < slots; ++p)
        link.storeProgram(true, 0, p, uniform(1));

    std::atomic<bool> go{false}, audioDone{false};
    std::atomic<int> saves{0};
    std::thread midiThread(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            for (int n = 0; !audioDone.load(); ++n)
                link.storeProgram(true, 0, n % slots, uniform(1 + n % 200));
        });

    int wrongAutomation = 0, tornPrograms = 0;
    std::thread audioThread(
        [&]
        {
            while (!go.load())
                std::this_thread::yield();
            juce::MidiBuffer block;
            // At least `rounds` blocks, and on until a good number of saves ran alongside.
            for (int n = 0; n < rounds || saves.load() < 20; ++n)
            {
                block.clear();
                block.addEvent(juce::MidiMessage::programChange(1, (n + 1) % slots), 0);
                link.processHostMidi(block, 256, 48000.0);
                const auto edit = link.getEditProgram();
                const auto* bytes = static_cast<const juce::uint8*>(edit.getData());
                if (std::any_of(bytes, bytes + 1024, [&](juce::uint8 b) { return b != bytes[0]; }))
                    ++tornPrograms;
                const int value = n % 100;
                link.applyHostParameter(0, value);
                if (link.getParameterValue(0) != value)
                    ++wrongAutomation;
            }
            audioDone = true;
        });

    go = true;
    do
    {
        link.saveBankData();
        for (int b = 0; b < 8; ++b)
            (void)link.getBankData(b);
        (void)link.takeEvents();
        ++saves;
    } while (!audioDone.load());
    audioThread.join();
    midiThread.join();

    EXPECT_EQ(wrongAutomation, 0);
    // Never half of one record and half of another, even with a writer stopped halfway by the scheduler.
    EXPECT_EQ(tornPrograms, 0);

    link.saveBankData();
    const auto data = vantle::settings::readWholeFile(vantle::settings::getBankDataFile());
    ASSERT_EQ(data.getSize(), static_cast<size_t>(vantle::settings::bankDataSize));
    for (int p = 0; p < slots; ++p)
        EXPECT_EQ(juce::MemoryBlock(static_cast<const char*>(data.getData()) +
                                        vantle::settings::bankDataRecordStart(0, p),
                                    1024),
                  link.getBankSlot(0, p))
            << p;
}
