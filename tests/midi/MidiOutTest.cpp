// What the link sends to the synthesizer: NRPN groups and their cache, program selection, sliders,
// notes, host automation, and the routing of the host's MIDI stream.
#include "LinkFixture.h"
#include "widgets/controls/RecordingCable.h"

using namespace vantle::test;

namespace
{
using Messages = std::vector<juce::MemoryBlock>;

// Builds the control-change messages a 1-based channel should carry, in list order. Channel 5
// gives status 0xB0 + 4 = 0xB4, so ccs(5, {{99, 0}}) is B4 63 00.
Messages ccs(int channel, std::initializer_list<std::pair<int, int>> list)
{
    Messages out;
    for (const auto& [cc, v] : list)
        out.push_back(bytes({0xB0 + channel - 1, cc, v}));
    return out;
}
} // namespace

// Each test gets a fresh link with its output opened on the capture device, plus an event log
// built on that link. The ASSERT in SetUp stops the test when no output opened, since every
// expectation below reads what the capture received.
class MidiOutTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        link = std::make_unique<MidiCntrState>();
        log = std::make_unique<EventLog>(*link);
        capture.attachTo(*link);
        ASSERT_TRUE(link->isOutputOpen());
    }
    void TearDown() override
    {
        // The log was built from the link, so it is dropped first and never outlives it.
        log.reset();
        link.reset();
        LinkTest::TearDown();
    }
    // What was sent since the last call; timed sends are waited for.
    Messages sent(size_t atLeast = 0)
    {
        // With atLeast 0 the condition holds at once, so a default call returns only what has
        // already arrived. A larger count waits up to 5 seconds for delayed sends. Clearing
        // afterwards makes each call report only the messages since the previous one.
        waitUntil([&] { return capture.count() >= atLeast; }, 5000);
        auto all = capture.all();
        capture.clear();
        return all;
    }

    CaptureDevice capture{"Vantle Out Capture"};
    std::unique_ptr<MidiCntrState> link;
    std::unique_ptr<EventLog> log;
};

TEST_F(MidiOutTest, TheNrpnCacheSendsOnlyWhatChanged)
{
    struct Step
    {
        const char* what;
        std::function<void(MidiCntrState&)> action;
        Messages expected;
    };
    // The steps share one link, so each depends on the NRPN the step before left selected. A group
    // is CC 99 = number / 128, CC 98 = number % 128, CC 6 = value / 128 and CC 38 = value % 128:
    // offset 8 is NRPN 2, offset 32 is NRPN 7, 512 gives 4 and 0, and 1030 gives 8 and 6. While
    // the same NRPN stays selected, only the changed bytes go out (200 = 1*128 + 72; 201 then
    // changes only CC 38, to 73), and an unchanged value sends nothing. Once another NRPN was
    // selected, even an unchanged value resends the whole group.
    const Step steps[] = {
        {"Level 1 = 100", [](auto& l) { l.sendParameterNrpn(8, 100, 0, 0); },
         ccs(1, {{99, 0}, {98, 2}, {6, 0}, {38, 100}})},
        {"Level 1 = 101", [](auto& l) { l.sendParameterNrpn(8, 101, 0, 0); }, ccs(1, {{38, 101}})},
        {"Level 1 = 101 again", [](auto& l) { l.sendParameterNrpn(8, 101, 0, 0); }, {}},
        {"FM 1 = 100", [](auto& l) { l.sendParameterNrpn(32, 100, 0, 0); },
         ccs(1, {{99, 0}, {98, 7}, {6, 0}, {38, 100}})},
        {"FM 1 = 200", [](auto& l) { l.sendParameterNrpn(32, 200, 0, 0); }, ccs(1, {{6, 1}, {38, 72}})},
        {"FM 1 = 201", [](auto& l) { l.sendParameterNrpn(32, 201, 0, 0); }, ccs(1, {{38, 73}})},
        {"layer-B Pitch 1 = 24", [](auto& l) { l.sendParameterNrpn(512, 24, 0, 0); },
         ccs(1, {{99, 4}, {98, 0}, {6, 0}, {38, 24}})},
        {"global 6 = 2", [](auto& l) { l.sendNrpn(1030, 2); }, ccs(1, {{99, 8}, {98, 6}, {6, 0}, {38, 2}})},
        {"layer-B Pitch 1 = 24 after the global", [](auto& l) { l.sendParameterNrpn(512, 24, 0, 0); },
         ccs(1, {{99, 4}, {98, 0}, {6, 0}, {38, 24}})},
        {"offset 24 has no NRPN", [](auto& l) { l.sendParameterNrpn(24, 1, 0, 0); }, {}},
        {"offset 1024 is no record byte", [](auto& l) { l.sendParameterNrpn(1024, 1, 0, 0); }, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.action(*link);
        // Waiting for the expected count lets the comparison see the whole group. An empty
        // expectation returns at once.
        EXPECT_EQ(sent(step.expected.size()), step.expected);
    }
}

TEST_F(MidiOutTest, ADelayedNrpnGroupGoesOutWholeThroughTheSenderThread)
{
    link->setMidiChannel(5);
    // A delayed group goes out whole on the link's channel. 300 = 2*128 + 44, so CC 6 carries 2
    // and CC 38 carries 44, and status 0xB4 is channel 5.
    link->sendParameterNrpn(8, 300, 20.0, 48000.0);
    EXPECT_EQ(sent(4), ccs(5, {{99, 0}, {98, 2}, {6, 2}, {38, 44}}));
}

TEST_F(MidiOutTest, ReopeningTheOutputForgetsWhichNrpnTheSynthesizerHasSelected)
{
    link->sendParameterNrpn(8, 100, 0, 0);
    // Leaves NRPN 2 selected with value 100. Draining the group here means the next check sees
    // only the new one.
    sent(4);
    // Attaching again reopens the output. After that, the 101 edit, which alone would change only
    // CC 38, goes out as the full four-message group.
    capture.attachTo(*link);
    link->sendParameterNrpn(8, 101, 0, 0);
    EXPECT_EQ(sent(4), ccs(1, {{99, 0}, {98, 2}, {6, 0}, {38, 101}}));
}

TEST_F(MidiOutTest, WithTheOutputClosedNothingIsSentButStateAndEventsStillChange)
{
    // Port 0 closes the output, shown as "NONE" in the port settings.
    link->selectOutputPort(0);
    EXPECT_FALSE(link->isOutputOpen());
    EXPECT_EQ(link->getPortSettings()[1], "NONE");
    link->sendParameterNrpn(8, 100, 0, 0);
    link->sendNrpn(1027, 1);
    link->selectProgram(203, true, false);
    link->setSliderValue(1026, 64);
    link->sendNoteOn(1, 60, 100);
    link->requestProgram(0, 0);
    link->requestEditBuffer();
    link->requestGlobals();
    link->transmitEditProgram();
    link->applyHostParameter(8, 55);
    EXPECT_TRUE(capture.all().empty());
    // 203 still splits into bank 2 and program 5, and the host value 55 overwrites the 100 set
    // before. The stored state follows every call even though no byte left.
    EXPECT_EQ(link->getCurrentBank(), 2);
    EXPECT_EQ(link->getParameterValue(8), 55);
    EXPECT_EQ(log->count(LinkEvent::parameterChanged(8, 55)), 1);
    EXPECT_EQ(log->count(LinkEvent::globalsRequested()), 1);
}

TEST_F(MidiOutTest, SelectingAProgramLoadsItAndSendsBankSelectAndProgramChange)
{
    // Read before selecting, so the edit program can be compared with the slot it was loaded from.
    const auto expected = link->getBankSlot(2, 5);
    // 203 = 2*99 + 5, so bank select CC 32 carries 2 and the program change carries 5.
    link->selectProgram(203, true, false);
    EXPECT_EQ(sent(), (Messages{bytes({0xB0, 32, 2}), bytes({0xC0, 5})}));
    EXPECT_EQ(link->getCurrentBank(), 2);
    EXPECT_EQ(link->getCurrentProgram(), 5);
    EXPECT_EQ(link->getEditProgram(), expected);
    EXPECT_EQ(log->count(LinkEvent::programLoaded()), 1);

    // A negative number clears bank and program to -1 and sends nothing.
    link->selectProgram(-4, true, true);
    EXPECT_EQ(link->getCurrentBank(), -1);
    EXPECT_EQ(link->getCurrentProgram(), -1);
    EXPECT_TRUE(sent().empty());
}

// The program menu and the bank view choose a program this way: the choice itself sends it, so the edit
// entry that reports it to the host is not asked to send it as well.
TEST_F(MidiOutTest, AChosenProgramGoesOutOnceAndTheEditEntryIsNotAskedToSendIt)
{
    RecordingCable cable;
    link->addCableListener(&cable);
    // The false round runs first and chooses 204 (bank 2, program 6); the true round then chooses
    // 203. Both rounds send bank select and program change exactly once. Only with automation on
    // does the cable get one step entry for host parameter 1024 carrying the program number, with
    // origin programSent.
    for (const bool automation : {false, true})
    {
        SCOPED_TRACE(automation);
        link->setProgramChangeWithAutomation(automation);
        cable.calls.clear();
        link->selectProgram(automation ? 203 : 204, true, true);
        EXPECT_EQ(sent(2), (Messages{bytes({0xB0, 32, 2}), bytes({0xC0, automation ? 5 : 6})}));
        if (automation)
            EXPECT_EQ(cable.calls, (std::vector<RecordingCable::Call>{
                                       {1024, 203, Edit::Origin::programSent, Edit::Phase::step}}));
        else
            EXPECT_TRUE(cable.calls.empty());
    }
    link->removeCableListener(&cable);
}

TEST_F(MidiOutTest, ProgramNumbersSplitIntoBankAndProgram)
{
    // Each bank holds 99 programs: 99 starts bank 1, 203 = 2*99 + 5, 693 = 7*99, and 791 = 7*99 +
    // 98 is the last program of the eight banks.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 0}}, {98, {0, 98}}, {99, {1, 0}}, {203, {2, 5}}, {693, {7, 0}}, {791, {7, 98}},
    };
    for (const auto& [number, expected] : cases)
    {
        link->programNumberToBankAndProgram(number);
        EXPECT_EQ(link->getCurrentBank(), expected.first) << number;
        EXPECT_EQ(link->getCurrentProgram(), expected.second) << number;
    }
    link->programNumberToBankAndProgram(792); // beyond the last program: nothing changes
    // The previous case left bank 7, program 98, which the out-of-range number must keep.
    EXPECT_EQ(link->getCurrentBank(), 7);
    EXPECT_EQ(link->getCurrentProgram(), 98);
}

TEST_F(MidiOutTest, SlidersSendTheirControllersOnTheLinkChannel)
{
    link->setMidiChannel(3);
    // Offsets 1025, 1026 and 1027 map to controllers 14, 15 and 17; on channel 3 the status is
    // 0xB2. Clearing the log each round makes the slidersChanged count belong to this slider
    // alone.
    const std::tuple<int, int, int> cases[] = {{1025, 14, 10}, {1026, 15, 64}, {1027, 17, 127}};
    for (const auto& [offset, cc, value] : cases)
    {
        log->clear();
        link->setSliderValue(offset, value);
        EXPECT_EQ(sent(), (Messages{bytes({0xB2, cc, value})}));
        EXPECT_EQ(log->count(LinkEvent::slidersChanged()), 1);
    }
    EXPECT_EQ(link->getEditorSlider1(), 10);
    EXPECT_EQ(link->getEditorSlider2(), 64);
    EXPECT_EQ(link->getEditorSliderPress(), 127);
    link->sendSliderController(17, 1025, 1); // channel 17: nothing
    EXPECT_TRUE(sent().empty());
}

TEST_F(MidiOutTest, HostAutomationOfTheProgramNumberFollowsTheAutomationOption)
{
    // With the option off, host value 400 = 4*99 + 4 only moves bank and program: nothing is sent
    // and nothing is loaded.
    link->setProgramChangeWithAutomation(false);
    link->applyHostParameter(1024, 400);
    EXPECT_EQ(link->getCurrentBank(), 4);
    EXPECT_EQ(link->getCurrentProgram(), 4);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(log->count(LinkEvent::programLoaded()), 0);

    link->setProgramChangeWithAutomation(true);
    // With the option on, 203 is selected as from the menu: bank select 2, program change 5 and
    // one load.
    link->applyHostParameter(1024, 203);
    EXPECT_EQ(sent(), (Messages{bytes({0xB0, 32, 2}), bytes({0xC0, 5})}));
    EXPECT_EQ(log->count(LinkEvent::programLoaded()), 1);

    // -1 clears both to -1, as selectProgram does with a negative number.
    link->applyHostParameter(1024, -1);
    EXPECT_EQ(link->getCurrentBank(), -1);
    EXPECT_EQ(link->getCurrentProgram(), -1);
}

TEST_F(MidiOutTest, HostAutomationOfAProgramParameterStoresSendsAndShowsIt)
{
    // With this sample rate set, the test waits below for the automated group with sent(4) instead
    // of reading at once.
    link->setSampleRate(48000);
    link->applyHostParameter(8, 77);
    EXPECT_EQ(link->getParameterValue(8), 77);
    EXPECT_EQ(link->getEditProgram()[8], static_cast<char>(77));
    EXPECT_EQ(log->count(LinkEvent::parameterChanged(8, 77)), 1);
    // 77 is below 128, so CC 6 is 0 and CC 38 is 77.
    EXPECT_EQ(sent(4), ccs(1, {{99, 0}, {98, 2}, {6, 0}, {38, 77}}));

    // Host values 1028 and 1029 set the two latches and 1025 sets slider 1. Only the slider
    // message is expected, as CC 14 = 90 on channel 1, and the value also shows in the editor's
    // slider.
    link->applyHostParameter(1028, 1);
    link->applyHostParameter(1029, 1);
    link->applyHostParameter(1025, 90);
    EXPECT_EQ(link->getSliderLatch1(), 1);
    EXPECT_EQ(link->getSliderLatch2(), 1);
    EXPECT_EQ(link->getSlider1(), 90);
    EXPECT_EQ(link->getEditorSlider1(), 90);
    EXPECT_EQ(log->count(LinkEvent::latchChanged(1)), 1);
    EXPECT_EQ(log->count(LinkEvent::latchChanged(2)), 1);
    EXPECT_EQ(sent(), (Messages{bytes({0xB0, 14, 90})}));
}

TEST_F(MidiOutTest, NotesFromTheOnScreenKeyboard)
{
    link->sendNoteOn(1, 60, 100);
    link->sendNoteOn(2, 61, 200); // velocity with bit 7 set goes out as 127
    // Channel 17 and note 128 are out of range and send nothing, so four of the six calls produce
    // a message.
    link->sendNoteOn(17, 60, 100);
    link->sendNoteOn(1, 128, 100);
    // 0x2001 splits into 7-bit halves: LSB 0x01 and MSB 0x40, since 0x40*128 = 0x2000.
    link->sendPitchWheel(1, 0x2001);
    link->sendNoteOff(1, 60);
    EXPECT_EQ(sent(), (Messages{bytes({0x90, 60, 100}), bytes({0x91, 61, 127}), bytes({0xE0, 0x01, 0x40}),
                                bytes({0x80, 60, 0})}));
    ASSERT_EQ(link->getMessagesWaitingForHost().size(), 1u); // the pitch bend is queued for the host as well
}

// ------------------------------------------------------------------------------------------------
TEST_F(MidiOutTest, HostMidiIsForwardedExceptProgramSelectionAndNrpn)
{
    // The same buffer is processed twice: once with thru on, once with it off.
    juce::MidiBuffer host;
    host.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
    host.addEvent(juce::MidiMessage::controllerEvent(1, 7, 90), 1);
    // Controllers 6, 32, 38, 98 and 99 and the program change are kept off the output. Pitch wheel
    // 100 goes out as LSB 100, MSB 0.
    for (int cc : {6, 32, 38, 98, 99})
        host.addEvent(juce::MidiMessage::controllerEvent(1, cc, 0), 2);
    host.addEvent(juce::MidiMessage::programChange(1, 0), 3);
    host.addEvent(juce::MidiMessage::pitchWheel(1, 100), 4);
    host.addEvent(juce::MidiMessage::noteOff(1, 60), 5);

    link->setSampleRate(48000);
    juce::MidiBuffer block(host);
    link->processHostMidi(block, 64, 48000.0);
    EXPECT_TRUE(block.isEmpty()); // host MIDI never passes through to the host's output
    EXPECT_EQ(sent(4), (Messages{bytes({0x90, 60, 100}), bytes({0xB0, 7, 90}), bytes({0xE0, 100, 0}),
                                 bytes({0x80, 60, 0})}));

    // Turning thru off clears settings byte 4. The note is still logged, but nothing reaches the
    // output.
    link->setThruHostToMidiOut(false);
    EXPECT_EQ(link->getSettingsByte(4), 0);
    log->clear();
    block = host;
    link->processHostMidi(block, 64, 48000.0);
    EXPECT_TRUE(capture.all().empty());
    EXPECT_EQ(log->count(LinkEvent::noteOn(1, 60, 100)), 1); // still interpreted
}

TEST_F(MidiOutTest, AHostProgramChangeSelectsFromTheMirrorWithTheLastBankSelect)
{
    juce::MidiBuffer block;
    // The host's bank select 2 is remembered and used by the program change 5 that follows.
    block.addEvent(juce::MidiMessage::controllerEvent(1, 32, 2), 0);
    block.addEvent(juce::MidiMessage::programChange(1, 5), 1);
    link->processHostMidi(block, 64, 44100.0);
    EXPECT_EQ(link->getCurrentBank(), 2);
    EXPECT_EQ(link->getCurrentProgram(), 5);
    EXPECT_EQ(link->getEditProgram(), link->getBankSlot(2, 5));
    // The test fixes only the last two messages, the bank select and the program change.
    const auto out = sent();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], bytes({0xB0, 32, 2}));
    EXPECT_EQ(out.back(), bytes({0xC0, 5}));
}

TEST_F(MidiOutTest, AHostNrpnSequenceIsNeitherForwardedNorAssembled)
{
    const auto before = link->getEditProgram();
    juce::MidiBuffer block;
    // A complete host NRPN for offset 8 (NRPN 2 = 100). It must change neither the output nor the
    // edit program, and must not land in the incoming NRPN queue.
    for (const auto& [cc, v] : std::vector<std::pair<int, int>>{{99, 0}, {98, 2}, {6, 0}, {38, 100}})
        block.addEvent(juce::MidiMessage::controllerEvent(1, cc, v), 0);
    link->processHostMidi(block, 64, 44100.0);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(link->getEditProgram(), before);
    EXPECT_TRUE(link->takeIncomingNrpns().isEmpty());
    EXPECT_EQ(log->countKind(LinkEvent::Kind::controller), 4); // each posted as a controller event
}

TEST_F(MidiOutTest, WaitingMidiInMessagesAreSpreadOverTheBlockInOrder)
{
    struct Case
    {
        std::vector<int> arrivalMs;
        int samples;
        std::vector<int> expectedPositions;
    };
    // Arrival times are milliseconds after a base of 100000. Positions never go backwards and stay
    // inside the block, and a one-sample block puts every message at 0. Notes are numbered 1, 2, 3
    // in arrival order, so the note check confirms order as well as count.
    const Case cases[] = {
        {{0}, 512, {0}},
        {{0, 50, 100}, 512, {0, 253, 507}},
        {{0, 0, 1}, 100, {0, 0, 50}},
        {{10, 20}, 1, {0, 0}},
    };
    for (const auto& c : cases)
    {
        HostThruQueue queue;
        int added = 0;
        for (int t : c.arrivalMs)
        {
            const auto m = juce::MidiMessage::noteOn(1, ++added, (juce::uint8)1);
            queue.add(m.getRawData(), m.getRawDataSize(), 100000u + static_cast<std::uint32_t>(t));
        }
        juce::MidiBuffer block;
        queue.drainInto(block, c.samples);
        std::vector<int> positions;
        int note = 0;
        for (const auto metadata : block)
        {
            positions.push_back(metadata.samplePosition);
            EXPECT_EQ(metadata.getMessage().getNoteNumber(), ++note);
        }
        EXPECT_EQ(positions, c.expectedPositions);
        // Draining leaves the queue empty, so nothing repeats in the next block.
        EXPECT_TRUE(queue.isEmpty());
    }
}

TEST_F(MidiOutTest, MidiInMessagesReachTheHostInTheNextBlock)
{
    link->setThruMidiInToHost(true);
    link->handleIncomingMidiMessage(nullptr, juce::MidiMessage::noteOn(2, 64, (juce::uint8)99));
    juce::MidiBuffer block;
    // The message taken from MIDI in is placed in the next block the host processes. The empty log
    // shows that delivering it to the host posts no link event.
    link->processHostMidi(block, 256, 44100.0);
    ASSERT_EQ(block.getNumEvents(), 1);
    EXPECT_TRUE((*block.begin()).getMessage().isNoteOn());
    EXPECT_TRUE(log->all().empty());
}

// ------------------------------------------------------------------------------------------------
TEST_F(MidiOutTest, OutputDelaysFollowTheSampleRateAndAreStoredInTheSettings)
{
    EXPECT_EQ(link->outputDelayMs(), 0.0); // first start: no delay
    // The first six entries go with 44100, 48000, 88200, 96000, 176400 and 192000 in that order. A
    // rate outside the table, such as 32000, reads 0: here 44100 reads 0, 48000 reads 25 and 96000
    // reads 0.
    link->setOutputDelays(0, {0, 25, 0, 0, 0, 0, 9});
    const std::pair<int, double> rates[] = {{44100, 0.0}, {48000, 25.0}, {32000, 0.0}, {96000, 0.0}};
    for (const auto& [rate, delay] : rates)
    {
        link->setSampleRate(rate);
        EXPECT_EQ(link->outputDelayMs(), delay) << rate;
    }
    link->setSampleRate(48000);
    // Saving writes a 400-byte file. The 48000 entry shows as bytes 176..179 = 0, 0, 0, 25, and
    // the seventh entry, 9, as the int at offset 200.
    link->saveSettings();
    const auto file = vantle::settings::readWholeFile(vantle::settings::getSettingsFile());
    ASSERT_EQ(file.getSize(), 400u);
    const auto* b = static_cast<const juce::uint8*>(file.getData());
    EXPECT_EQ(vantle::settings::readInt32(file, 68), 333);
    EXPECT_EQ((std::vector<int>{b[176], b[177], b[178], b[179]}), (std::vector<int>{0, 0, 0, 25}));
    EXPECT_EQ(vantle::settings::readInt32(file, 196), 0);
    EXPECT_EQ(vantle::settings::readInt32(file, 200), 9);

    link->setOutputDelays(400, {0, 25});
    EXPECT_EQ(link->outputDelayMs(), 0.0); // modes from 100 up give no delay
    // -50 and 5000 are clamped, so 44100 reads 0 and 48000 reads 1000.
    link->setOutputDelays(0, {-50, 5000});
    link->setSampleRate(44100);
    EXPECT_EQ(link->outputDelayMs(), 0.0);
    link->setSampleRate(48000);
    EXPECT_EQ(link->outputDelayMs(), 1000.0);
}
