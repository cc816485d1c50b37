// "Simulated Prophet 12", the synthesizer at the end of the device lists, through the link.
#include "midi/sim/SimulatedDevice.h"
#include "midi/LinkFixture.h"
#include "midi/sim/SimCodec.h"
#include "midi/sim/SimulatedProphet12.h"
#include "model/BankFolder.h"
#include "model/ParameterTable.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
using vantle::sim::SimulatedDevice;

// Every waitFor below uses this as its timeout, so a test fails only after ten seconds without the
// awaited event.
constexpr int generous = 10000; // ms; a limit for slow machines, not an expected duration

// Records lie back to back in 1024-byte steps, so slot 42 starts at byte 43008 of the factory
// bank. The slice is copied into a new block so tests compare it by content.
juce::MemoryBlock factoryRecord(int factoryBank, int slot)
{
    const auto bank = BankFolder::getFactoryBank(factoryBank);
    return juce::MemoryBlock(static_cast<const char*>(bank.getData()) + slot * 1024, 1024);
}

// Each test opens the simulated synthesizer through the device list, as the MIDI setup does.
class SimulatedDeviceTest : public LinkTest
{
protected:
    // The byte rate is static on SimulatedDevice, not per instance. SetUp sets it to 0.0 for every
    // test here, and TearDown restores the cable rate before the base teardown, so one test's
    // setting does not carry into the next.
    void SetUp() override
    {
        LinkTest::SetUp();
        SimulatedDevice::setBytesPerSecondForTests(0.0);
    }
    void TearDown() override
    {
        SimulatedDevice::setBytesPerSecondForTests(vantle::sim::SimulatedProphet12::cableBytesPerSecond);
        LinkTest::TearDown();
    }

    // Port numbers are the list index plus one: a simulator at index 3 is port 4. A missing name
    // gives indexOf -1 and so port 0.
    static int simulatedIn(MidiCntrState& link)
    {
        return link.getInputDevices().indexOf(SimulatedDevice::name) + 1;
    }
    static int simulatedOut(MidiCntrState& link)
    {
        return link.getOutputDevices().indexOf(SimulatedDevice::name) + 1;
    }
    // Opens only the directions asked for, so a test can leave one cable unplugged.
    static void choose(MidiCntrState& link, bool in, bool out)
    {
        if (in)
            link.selectInputPort(simulatedIn(link));
        if (out)
            link.selectOutputPort(simulatedOut(link));
    }
};
} // namespace

// The other virtual device exists before the link lists devices. The simulator must still come
// last in both lists, and its first match must be that last entry, so it appears only once at the
// end.
TEST_F(SimulatedDeviceTest, EndsBothDeviceListsAfterEveryOtherDevice)
{
    SimulatedProphet12 other("Vantle Other Device");
    MidiCntrState link;
    for (const auto& names : {link.getInputDevices(), link.getOutputDevices()})
    {
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names[names.size() - 1], "Simulated Prophet 12");
        EXPECT_EQ(names.indexOf("Simulated Prophet 12"), names.size() - 1);
        EXPECT_LT(names.indexOf("Vantle Other Device"), names.size() - 1);
    }
}

// The first instance opens both directions and stores its choice with loadPortSettings(write).
// Once it is gone the simulator has stopped, and the stored text up to the first 0x0F byte is the
// device name. A fresh instance then reopens both ports without choose, and the answered globals
// request shows that the simulator runs again.
TEST_F(SimulatedDeviceTest, ChosenPortsAreRememberedByNameAndReopened)
{
    {
        MidiCntrState link;
        choose(link, true, true);
        EXPECT_TRUE(link.isInputOpen());
        EXPECT_TRUE(link.isOutputOpen());
        EXPECT_NE(SimulatedDevice::running(), nullptr);
        link.loadPortSettings(MidiCntrState::PortFileAccess::write);
    }
    EXPECT_EQ(SimulatedDevice::running(), nullptr) << "it stops with the last port";
    const auto file = vantle::settings::readWholeFile(vantle::settings::getPortsFile());
    EXPECT_EQ(file.toString().upToFirstOccurrenceOf("\x0f", false, false), "Simulated Prophet 12");

    MidiCntrState again;
    EXPECT_TRUE(again.isInputOpen());
    EXPECT_TRUE(again.isOutputOpen());
    EventLog log(again);
    again.requestGlobals();
    EXPECT_TRUE(log.waitFor(LinkEvent::globalsArrived(), generous));
}

// Link bank 6 answers with factoryRecord(2, ...), so link banks 4 to 7 hold factory banks 0 to 3
// in order. The same record lands in the edit program and in the bank mirror.
TEST_F(SimulatedDeviceTest, AnswersLikeTheInstrumentFromItsFactoryMemory)
{
    MidiCntrState link;
    EventLog log(link);
    choose(link, true, true);

    link.requestProgram(6, 42); // factory bank 3
    ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(link.getEditProgram(), factoryRecord(2, 42));
    EXPECT_EQ(link.getBankSlot(6, 42), factoryRecord(2, 42));

    log.clear();
    link.requestProgram(1, 3); // user banks start as a copy of the factory banks
    ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(link.getEditProgram(), factoryRecord(1, 3));

    link.requestGlobals();
    ASSERT_TRUE(log.waitFor(LinkEvent::globalsArrived(), generous));
    // What the editor needs: parameters sent as NRPN, all received, MIDI control on.
    EXPECT_EQ(link.getGlobal(5), 0);
    EXPECT_EQ(link.getGlobal(6), 0);
    EXPECT_EQ(link.getGlobal(7), 1);
}

// This test restores the cable rate that SetUp switched off. At 3.125 bytes per ms the lower bound
// is 1181 / 3.125 - 5, about 372.9 ms, and 3000 ms is the upper limit.
TEST_F(SimulatedDeviceTest, RepliesTakeTheTimeOfAMidiCable)
{
    SimulatedDevice::setBytesPerSecondForTests(vantle::sim::SimulatedProphet12::cableBytesPerSecond);
    MidiCntrState link;
    EventLog log(link);
    choose(link, true, true);
    const double start = juce::Time::getMillisecondCounterHiRes();
    link.requestEditBuffer();
    ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded(), generous));
    const double took = juce::Time::getMillisecondCounterHiRes() - start;
    // 5 bytes there and 1176 back at 3125 bytes a second.
    EXPECT_GE(took, (5 + 1176) / 3.125 - 5.0);
    EXPECT_LT(took, 3000.0);
}

// One cable unplugged: what is asked is not answered, or the answer reaches nobody.
TEST_F(SimulatedDeviceTest, OneDirectionOnlyLeavesRequestsUnanswered)
{
    // With output only, the test waits until the synthesizer has counted the request and sent its
    // reply, so a missing globalsArrived is not a timing effect. With input only, the request
    // never reaches it. The 100 ms sleep gives any answer time to arrive before the count is
    // checked.
    for (const bool inOnly : {false, true})
    {
        SCOPED_TRACE(inOnly ? "input only" : "output only");
        MidiCntrState link;
        EventLog log(link);
        choose(link, inOnly, !inOnly);
        EXPECT_EQ(link.isInputOpen(), inOnly);
        EXPECT_EQ(link.isOutputOpen(), !inOnly);
        link.requestGlobals();
        if (!inOnly)
        {
            auto synth = SimulatedDevice::running();
            ASSERT_NE(synth, nullptr);
            ASSERT_TRUE(synth->waitFor([&] { return synth->getGlobalRequestCount() == 1; }, generous));
            ASSERT_TRUE(synth->waitUntilSent(generous));
        }
        juce::Thread::sleep(100);
        EXPECT_EQ(log.count(LinkEvent::globalsArrived()), 0);
    }
}

// Byte 100 is set to 77 so the record differs from every factory record. The test waits for the
// dump to be received before the link goes away, because the simulator stops with its last port.
// The memory file must exist afterwards, and the restarted simulator must answer 2:9 with the
// changed record.
TEST_F(SimulatedDeviceTest, KeepsWhatIsWrittenToItAcrossARestart)
{
    auto record = factoryRecord(3, 3);
    static_cast<char*>(record.getData())[100] = 77;
    {
        MidiCntrState link;
        choose(link, true, true);
        link.transmitProgram(record, 2, 9);
        auto synth = SimulatedDevice::running();
        ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramDumpsReceived() == 1; }, generous));
    }
    ASSERT_EQ(SimulatedDevice::running(), nullptr);
    EXPECT_TRUE(SimulatedDevice::memoryFile().existsAsFile());

    MidiCntrState link;
    EventLog log(link);
    choose(link, true, true);
    link.requestProgram(2, 9);
    ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(link.getEditProgram(), record);
}

// Both damaged contents are tried in turn. The settings folder is created first so the memory file
// can be written. Either way, program 0:0 must come back as the factory record.
TEST_F(SimulatedDeviceTest, ADamagedMemoryFileStartsItAfresh)
{
    // A short file, and one of the right size without the synthesizer's tag.
    const size_t rightSize = 16 + (792 + 1) * 1024 + 30;
    for (const auto& content : {juce::MemoryBlock("garbage", 7), juce::MemoryBlock(rightSize, true)})
    {
        vantle::settings::getSettingsFolder().createDirectory();
        ASSERT_TRUE(SimulatedDevice::memoryFile().replaceWithData(content.getData(), content.getSize()));
        MidiCntrState link;
        EventLog log(link);
        choose(link, true, true);
        link.requestProgram(0, 0);
        ASSERT_TRUE(log.waitFor(LinkEvent::programLoaded(), generous));
        EXPECT_EQ(link.getEditProgram(), factoryRecord(0, 0));
    }
}

// The synthesizer's own NRPN map and the editor's parameter table are written apart; they must agree on
// every number the synthesizer can receive.
TEST(SimulatedSynthesizerCodec, NrpnMapAgreesWithTheParameterTable)
{
    // All 1024 NRPN numbers are checked. ASSERT stops at the first mismatch and prints that
    // number.
    const ParameterTable table;
    for (int nrpn = 0; nrpn < 1024; ++nrpn)
        ASSERT_EQ(vantle::sim::recordOffsetForNrpn(nrpn), table.offsetForNrpn(nrpn)) << nrpn;
}
} // namespace vantle::test
