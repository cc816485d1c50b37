// Parameter changes reach the synthesizer as the values of the parameters they were meant for, in the
// order they were made, whatever mix of immediate editor edits, delayed automation, global settings,
// channel changes and program dumps produced them.
#include "LinkFixture.h"
#include "SynthSideDecoder.h"

#include <thread>

using namespace vantle::test;

namespace
{
using Change = SynthSideDecoder::Change;

juce::MemoryBlock programDumpBytes(const SimulatedProphet12::Record& record, int bank, int slot)
{
    juce::MemoryOutputStream m;
    for (int b : {0xF0, 0x01, 0x2A, 0x02, bank, slot})
        m.writeByte(static_cast<char>(b));
    const auto packed = SimulatedProphet12::pack(record);
    m.write(packed.data(), packed.size());
    m.writeByte(static_cast<char>(0xF7));
    return m.getMemoryBlock();
}
} // namespace

class NrpnOrderTest : public LinkTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(NrpnOrderTest, TheSynthesizerGetsEveryChangeAsMeantInTheOrderMade)
{
    SynthSideDecoder synth("Vantle Order " + juce::String(GetParam()));
    MidiCntrState link;
    link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
    ASSERT_TRUE(link.isOutputOpen());
    link.setSampleRate(48000);
    link.setOutputDelays(0, {12, 12, 12, 12, 12, 12, 12});
    ASSERT_GT(link.outputDelayMs(), 0.0);
    link.setTransmitIntervalMs(0);

    // A few parameters, so that the same one comes back often and groups get shortened: Level 1, FM 1,
    // layer-B Pitch 1 and two with values above 127.
    std::vector<int> offsets;
    for (int offset : {8, 32, 512, 0, 13})
        if (link.nrpnForOffset(offset) >= 0 && link.getParamMax(offset) > 0)
            offsets.push_back(offset);
    ASSERT_GE(offsets.size(), 3u);

    juce::Random r(GetParam());
    std::vector<Change> expected;
    std::vector<juce::MemoryBlock> expectedDumps;
    int lastOffset = -1, lastValue = -1;
    for (int i = 0; i < 700; ++i)
    {
        const int channel = link.getMidiChannel();
        const int choice = r.nextInt(100);
        if (choice < 3)
        {
            link.setMidiChannel(1 + r.nextInt(16));
        }
        else if (choice < 8)
        {
            const int index = r.nextInt(26);
            const int value = r.nextInt(128);
            link.setGlobalSetting(index, value);
            expected.push_back({channel, 1024 + index, value});
            lastOffset = -1;
        }
        else if (choice < 10)
        {
            const int bank = r.nextInt(8), slot = r.nextInt(99);
            const auto record = SimulatedProphet12::patternRecord(bank, slot);
            link.transmitProgram(recordBlock(record), bank, slot);
            expectedDumps.push_back(programDumpBytes(record, bank, slot));
        }
        else
        {
            const int offset = offsets[static_cast<size_t>(r.nextInt(static_cast<int>(offsets.size())))];
            const int max = link.getParamMax(offset);
            int value = r.nextInt(max + 1);
            if (offset == lastOffset && value == lastValue)
                value = (value + 1) % (max + 1); // a repeat would rightly send nothing
            switch (r.nextInt(3))
            {
            case 0:
                link.sendEdit(offset, value); // the editor: at once
                break;
            case 1:
                link.applyHostParameter(offset, value); // automation: with the output delay
                break;
            default:
                link.sendParameterNrpn(offset, value, r.nextInt(25), 48000.0);
                break;
            }
            expected.push_back({channel, link.nrpnForOffset(offset), value});
            lastOffset = offset;
            lastValue = value;
        }
        if (r.nextInt(8) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(r.nextInt(3000)));
    }

    ASSERT_TRUE(waitUntil([&] { return synth.changes().size() >= expected.size(); }, 20000));
    ASSERT_TRUE(waitUntil([&] { return synth.sysexMessages().size() >= expectedDumps.size(); }, 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // nothing more may follow
    EXPECT_EQ(synth.errors(), std::vector<std::string>{});
    const auto changes = synth.changes();
    ASSERT_EQ(changes.size(), expected.size());
    if (std::getenv("VANTLE_DEBUG_ORDER") != nullptr)
        for (size_t k = 0; k < juce::jmin<size_t>(30, changes.size()); ++k)
            std::printf("%zu: got %d/%d=%d meant %d/%d=%d\n", k, changes[k].channel, changes[k].number,
                        changes[k].value, expected[k].channel, expected[k].number, expected[k].value);
    for (size_t k = 0; k < changes.size(); ++k)
        ASSERT_EQ(changes[k], expected[k])
            << "change " << k << ": channel " << changes[k].channel << " NRPN " << changes[k].number << " = "
            << changes[k].value << ", meant NRPN " << expected[k].number << " = " << expected[k].value;
    EXPECT_EQ(synth.sysexMessages(), expectedDumps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NrpnOrderTest, ::testing::Values(11, 12, 13));

// After another channel is chosen nothing is selected on it yet: the first edit sends the whole group.
TEST_F(LinkTest, ChangingTheChannelMakesTheNextEditSendItsWholeGroup)
{
    SynthSideDecoder synth("Vantle Channel Change");
    MidiCntrState link;
    link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
    link.sendEdit(8, 100);
    link.setMidiChannel(2);
    link.sendEdit(8, 101);
    link.setMidiChannel(2); // the same channel again changes nothing
    link.sendEdit(8, 102);
    ASSERT_TRUE(waitUntil([&] { return synth.changes().size() >= 3; }, 5000));
    EXPECT_EQ(synth.errors(), std::vector<std::string>{});
    EXPECT_EQ(synth.changes(), (std::vector<Change>{{1, 2, 100}, {2, 2, 101}, {2, 2, 102}}));
    EXPECT_EQ(synth.messageCount(), 4u + 4u + 1u);
}

// The global settings panel's write: the byte is kept and sent as NRPN 1024 + index.
TEST_F(LinkTest, WritingAGlobalSettingStoresItAndSendsItsNrpn)
{
    SynthSideDecoder synth("Vantle Global Write");
    MidiCntrState link;
    link.selectOutputPort(link.getOutputDevices().indexOf(synth.getName()) + 1);
    link.setMidiChannel(3);
    link.setGlobalSetting(6, 2);
    link.setGlobalSetting(25, 127);
    link.setGlobalSetting(100, 1); // no such global: nothing
    link.setGlobalSetting(-1, 1);
    // Beyond a byte: what is kept is what is sent.
    link.setGlobalSetting(10, 300);
    link.setGlobalSetting(11, -5);
    ASSERT_TRUE(waitUntil([&] { return synth.changes().size() >= 4; }, 5000));
    EXPECT_EQ(synth.changes(),
              (std::vector<Change>{{3, 1030, 2}, {3, 1049, 127}, {3, 1034, 255}, {3, 1035, 0}}));
    EXPECT_EQ(link.getGlobal(6), 2);
    EXPECT_EQ(link.getGlobal(25), 127);
    EXPECT_EQ(link.getGlobal(10), 255);
    EXPECT_EQ(link.getGlobal(11), 0);
    EXPECT_EQ(synth.messageCount(), 16u);

    // With the output closed the value is still kept.
    link.selectOutputPort(0);
    link.setGlobalSetting(7, 1);
    EXPECT_EQ(link.getGlobal(7), 1);
}
