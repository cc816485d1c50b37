// The link against the simulated Prophet 12 over virtual ports: bank receives, misbehaving replies,
// knobs and program changes from the synthesizer, globals, and sending programs and banks.
#include "LinkFixture.h"

using namespace vantle::test;

namespace
{
// Copies at most the record's size into a zero-filled Record: a shorter block leaves zeros at the
// end and a longer one is cut. This lets link blocks be compared with the synthesizer's records.
SimulatedProphet12::Record recordOf(const juce::MemoryBlock& b)
{
    SimulatedProphet12::Record r{};
    std::memcpy(r.data(), b.getData(), std::min(b.getSize(), r.size()));
    return r;
}

// Bank receives here cover up to 792 programs, so the limit is twice that of the device tests.
constexpr int generous = 20000; // ms; a limit for slow machines, not an expected duration
} // namespace

// ------------------------------------------------------------------------------------------------
struct ReceiveCase
{
    // Also gives the instance's test name, through PrintTo and the name generator below.
    const char* name;
    TransferMode mode;
    // Passed to startBankReceive; for group modes the banks received need not start here.
    int firstBank;
    std::vector<int> banks; // in request order

    // Printing only the name keeps gtest output short instead of dumping the vector.
    friend void PrintTo(const ReceiveCase& c, std::ostream* os) { *os << c.name; }
};

class BankReceiveTest : public ConnectedLinkTest, public ::testing::WithParamInterface<ReceiveCase>
{
};

// Requests must come bank by bank, programs 0 to 98 in turn: AllBanks expects 8 * 99 = 792
// requests. The event log must hold exactly one progress event per program, then a single
// bankChanged and bankReceiveDone. Records are spot-checked every 7th program (0, 7, ..., 98). The
// edit program must be untouched, and the link must be back to idle.
TEST_P(BankReceiveTest, RequestsEveryProgramInTurnAndMirrorsTheBanks)
{
    const auto& c = GetParam();
    const auto editBefore = link->getEditProgram();
    link->startBankReceive(c.mode, c.firstBank);
    ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));

    const auto requests = synth->getProgramRequests();
    ASSERT_EQ(requests.size(), c.banks.size() * 99);
    size_t k = 0;
    for (int bank : c.banks)
        for (int p = 0; p < 99; ++p, ++k)
        {
            ASSERT_EQ(requests[k].bank, bank) << k;
            ASSERT_EQ(requests[k].program, p) << k;
        }

    // One progress event per program, in order, then bankChanged and bankReceiveDone.
    const auto events = log->all();
    std::vector<LinkEvent> expected;
    for (int bank : c.banks)
        for (int p = 0; p < 99; ++p)
            expected.push_back(LinkEvent::bankReceiveProgress(bank, p));
    expected.push_back(LinkEvent::bankChanged());
    expected.push_back(LinkEvent::bankReceiveDone());
    EXPECT_EQ(events, expected);

    for (int bank : c.banks)
        for (int p = 0; p < 99; p += 7)
            EXPECT_EQ(recordOf(link->getBankSlot(bank, p)), synth->getProgram(bank, p)) << bank << ":" << p;
    EXPECT_EQ(link->getEditProgram(), editBefore);
    EXPECT_FALSE(link->isBankReceiveActive());
    EXPECT_FALSE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
}

// The lambda names each instance after its case. Gtest accepts only letters, digits and
// underscores in such names, which is why the case names are written as single words.
INSTANTIATE_TEST_SUITE_P(
    Modes, BankReceiveTest,
    ::testing::Values(
        ReceiveCase{"OneBank", TransferMode::receiveBank, 2, {2}},
        ReceiveCase{"UserBanks", TransferMode::receiveUserBanks, 0, {0, 1, 2, 3}},
        ReceiveCase{"AllBanks", TransferMode::receiveAllBanks, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        // A receive of a group of banks covers the banks of its mode, whatever bank it is given.
        ReceiveCase{"FactoryBanks", TransferMode::receiveFactoryBanks, 0, {4, 5, 6, 7}},
        ReceiveCase{"UserBanksGivenAFactoryBank", TransferMode::receiveUserBanks, 6, {0, 1, 2, 3}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ------------------------------------------------------------------------------------------------
TEST_F(ConnectedLinkTest, AReceiveWorksWhateverTheDumpsLookLikeOnTheWay)
{
    // Each case fills its own bank, 4 to 7, with patternRecord seeds 14 to 17. A record received
    // in an earlier case therefore cannot pass for one of this case.
    struct Case
    {
        const char* name;
        std::function<void(SimulatedProphet12&)> setUp;
    };
    const Case cases[] = {
        {"split into pieces of 256", [](auto& s) { s.splitReplies(256); }},
        {"split into pieces of 100", [](auto& s) { s.splitReplies(100); }},
        {"from a module", [](auto& s) { s.setModule(true); }},
        {"late answers", [](auto& s) { s.setReplyDelayMs(3.0); }},
    };
    int bank = 4;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.setUp(*synth);
        for (int p = 0; p < 99; ++p)
            synth->setProgram(bank, p, SimulatedProphet12::patternRecord(bank + 10, p));
        log->clear();
        link->startBankReceive(TransferMode::receiveBank, bank);
        ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
        // Exactly 99 progress events: pieces, module replies or delays must not turn one dump into
        // two, or into none.
        EXPECT_EQ(log->countKind(LinkEvent::Kind::bankReceiveProgress), 99);
        for (int p = 0; p < 99; ++p)
            ASSERT_EQ(recordOf(link->getBankSlot(bank, p)), synth->getProgram(bank, p)) << p;
        ++bank;
    }
}

// The synthesizer never answers 1:40. The receive must have sent 41 requests (0 to 40) and
// reported 40 programs (0 to 39), and then wait there rather than skip ahead. endTransfer must
// return to idle without a done event.
TEST_F(ConnectedLinkTest, AReceiveWaitsForADroppedReplyAndCancellingReturnsToIdle)
{
    synth->dropReplyFor(1, 40);
    link->startBankReceive(TransferMode::receiveBank, 1);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramRequestCount() == 41; }, generous));
    ASSERT_TRUE(
        waitUntil([&] { return log->countKind(LinkEvent::Kind::bankReceiveProgress) == 40; }, generous));
    EXPECT_TRUE(link->isBankReceiveActive());
    EXPECT_TRUE(link->isSequentialReceive());

    link->endTransfer();
    EXPECT_FALSE(link->isBankReceiveActive());
    EXPECT_FALSE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
    EXPECT_EQ(log->count(LinkEvent::bankReceiveDone()), 0);

    // Idle again: a dump now is the synthesizer's current program, and no further request goes out.
    synth->sendProgramDump(1, 40);
    ASSERT_TRUE(log->waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(synth->getProgramRequestCount(), 41);
    EXPECT_EQ(link->getCurrentBank(), 1);
    EXPECT_EQ(link->getCurrentProgram(), 40);

    // A new receive starts cleanly.
    link->startBankReceive(TransferMode::receiveBank, 3);
    EXPECT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
}

// With the first reply cut short, one request goes out, no progress is reported, and slot 6:0
// keeps what it held. The test then cancels the waiting receive.
TEST_F(ConnectedLinkTest, ATruncatedReplyIsIgnoredAndTheReceiveWaits)
{
    synth->truncateNextReplies(1, 600);
    const auto before = link->getBankSlot(6, 0);
    link->startBankReceive(TransferMode::receiveBank, 6);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramRequestCount() == 1; }, generous));
    ASSERT_TRUE(synth->waitUntilSent(generous));
    EXPECT_EQ(log->countKind(LinkEvent::Kind::bankReceiveProgress), 0);
    EXPECT_EQ(link->getBankSlot(6, 0), before);
    link->endTransfer();
}

// Requests 0 to 10 make 11, and the answer numbered 20 moves the sequence on to 21. Requests 21 to
// 98 add 78, for 89 in all; requests[11] is therefore 21.
TEST_F(ConnectedLinkTest, AnAnswerForAnotherSlotIsStoredWhereItSaysAndDrivesTheSequence)
{
    // Asked for (2, 10), the synthesizer answers with program 10 numbered as (2, 20).
    synth->setAnswerNumbering([](int bank, int program)
                              { return std::make_pair(bank, program == 10 ? 20 : program); });
    link->startBankReceive(TransferMode::receiveBank, 2);
    ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
    const auto requests = synth->getProgramRequests();
    ASSERT_EQ(requests.size(), 89u);
    EXPECT_EQ(requests[11].program, 21); // 11..20 are skipped
    EXPECT_EQ(recordOf(link->getBankSlot(2, 20)), synth->getProgram(2, 10));
    EXPECT_EQ(recordOf(link->getBankSlot(2, 21)), synth->getProgram(2, 21));
    EXPECT_EQ(log->countKind(LinkEvent::Kind::bankReceiveProgress), 89);
}

// Banks 0 and 1 take 99 requests each. The answer for 1:98 numbered bank 9 ends the receive, so
// slot 1:98 keeps its old content (bytes from 100352 on, or an empty block if bank 1 held fewer
// than 99 records), and banks 2 to 7 stay unchanged.
TEST_F(ConnectedLinkTest, AnAnswerFromBeyondTheLastBankFinishesTheReceive)
{
    // In the user-bank receive, the last program of bank 1 comes back numbered as bank 9, a bank that
    // does not exist and lies beyond the last bank of the mode.
    synth->setAnswerNumbering([](int bank, int program)
                              { return std::make_pair(bank == 1 && program == 98 ? 9 : bank, program); });
    std::array<juce::MemoryBlock, 8> before;
    for (int b = 0; b < 8; ++b)
        before[static_cast<size_t>(b)] = link->getBankData(b);
    link->startBankReceive(TransferMode::receiveUserBanks, 0);
    ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
    EXPECT_EQ(synth->getProgramRequestCount(), 99 + 99);
    EXPECT_EQ(link->getBankSlot(1, 98),
              before[1].getSize() >= 99 * 1024
                  ? juce::MemoryBlock(static_cast<const char*>(before[1].getData()) + 98 * 1024, 1024)
                  : juce::MemoryBlock());
    for (int b = 2; b < 8; ++b)
        EXPECT_EQ(link->getBankData(b), before[static_cast<size_t>(b)]) << b;
    EXPECT_FALSE(link->isBankReceiveActive());
}

// ------------------------------------------------------------------------------------------------
TEST_F(ConnectedLinkTest, ADumpSentByTheSynthesizerWhileIdleBecomesTheEditProgram)
{
    synth->sendProgramDump(5, 17);
    ASSERT_TRUE(log->waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(link->getCurrentBank(), 5);
    EXPECT_EQ(link->getCurrentProgram(), 17);
    EXPECT_EQ(recordOf(link->getEditProgram()), synth->getProgram(5, 17));
    EXPECT_EQ(recordOf(link->getBankSlot(5, 17)), synth->getProgram(5, 17));
    EXPECT_EQ(log->all(), (std::vector<LinkEvent>{LinkEvent::bankChanged(), LinkEvent::programLoaded()}));
}

// The count is atomic, and pumpUntil runs the message loop, because JUCE change messages arrive
// asynchronously. Queue entries pack number << 16 plus value: the first knob comes through as 8 <<
// 16 + 100 = 524388. The global parameter 1030 leaves no entry.
TEST_F(ConnectedLinkTest, AKnobTurnedOnTheSynthesizerReachesTheIncomingQueue)
{
    struct Changes : juce::ChangeListener
    {
        std::atomic<int> count{0};
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    } changes;
    link->addChangeListener(&changes);
    synth->turnKnob(2, 100);   // Level 1
    synth->turnKnob(512, 30);  // layer-B Pitch 1
    synth->turnKnob(1030, 2);  // a global parameter: not a program parameter
    synth->turnKnob(0, 0x155); // Pitch 1, value above 255 passes as it came
    ASSERT_TRUE(synth->waitUntilSent(generous));
    EXPECT_EQ(link->takeIncomingNrpns(), juce::Array<int>({(8 << 16) + 100, (512 << 16) + 30, 0x155}));
    EXPECT_TRUE(pumpUntil([&] { return changes.count.load() > 0; }, generous));
    link->removeChangeListener(&changes);
}

// A program change from the synthesizer is served from the mirror. The editor's number 203 is 2 *
// 99 + 5, so the synthesizer must end up with program 2:5 in its edit buffer.
TEST_F(ConnectedLinkTest, ProgramChangesGoBothWays)
{
    synth->selectProgram(1, 10);
    ASSERT_TRUE(log->waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(link->getEditProgram(), link->getBankSlot(1, 10));
    EXPECT_EQ(synth->getProgramRequestCount(), 0); // taken from the mirror, not requested

    link->selectProgram(203, true, false);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBuffer() == synth->getProgram(2, 5); }, generous));
}

// The clock message yields no event; the log holds only the four listed, all on channel 1.
TEST_F(ConnectedLinkTest, NotesBendAndModWheelFromTheSynthesizerBecomeEditorEvents)
{
    synth->noteOn(60, 90);
    synth->noteOff(60);
    synth->controller(1, 33);
    synth->pitchBend(0x2001);
    synth->clock();
    ASSERT_TRUE(synth->waitUntilSent(generous));
    EXPECT_EQ(log->all(),
              (std::vector<LinkEvent>{LinkEvent::noteOn(1, 60, 90), LinkEvent::noteOff(1, 60),
                                      LinkEvent::controller(1, 1, 33), LinkEvent::pitchBend(1, 0x2001)}));
}

// Global 7 starts at 0 so that sendNrpn(1024 + 7, 1) shows a visible change: globals are addressed
// from NRPN 1024 up. Every global must match, and globalsRequested must be the first event.
TEST_F(ConnectedLinkTest, GlobalsEditBufferAndIdentityAreRequestedAndReceived)
{
    synth->setGlobal(7, 0);
    link->requestGlobals();
    ASSERT_TRUE(log->waitFor(LinkEvent::globalsArrived(), generous));
    EXPECT_TRUE(link->isGlobalsReceived());
    for (int i = 0; i < SimulatedProphet12::globalCount; ++i)
        EXPECT_EQ(link->getGlobal(i), synth->getGlobal(i)) << i;
    EXPECT_EQ(log->all().front(), LinkEvent::globalsRequested());

    link->sendNrpn(1024 + 7, 1);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getGlobal(7) == 1; }, generous));

    auto edit = SimulatedProphet12::patternRecord(9, 9);
    synth->setEditBuffer(edit);
    link->requestEditBuffer();
    ASSERT_TRUE(log->waitFor(LinkEvent::programLoaded(), generous));
    EXPECT_EQ(recordOf(link->getEditProgram()), edit);

    synth->sendDeviceIdentity(0x2A, 0x15, 0x12);
    ASSERT_TRUE(waitUntil([&] { return link->getDeviceIdentityText().isNotEmpty(); }, generous));
    EXPECT_EQ(link->getDeviceIdentityText(), " DSI - Prophet 12 Kbd - Main: 1.5 Voice: 1.2");
}

// Two edits to byte 8 in a row: the later value, 34, must be the one that stays.
TEST_F(ConnectedLinkTest, EditsFromTheEditorChangeTheSynthesizersEditBuffer)
{
    link->sendEdit(8, 33);
    link->sendEdit(8, 34);
    link->sendEdit(32, 250);
    ASSERT_TRUE(synth->waitFor(
        [&]
        {
            const auto e = synth->getEditBuffer();
            return e[8] == 34 && e[32] == 250;
        },
        generous));
}

// ------------------------------------------------------------------------------------------------
TEST_F(ConnectedLinkTest, TheEditProgramAndSingleProgramsAreTransmitted)
{
    // Byte 100 is changed so the sent record is not just the stored pattern. What
    // storeProgram(false, 0, 0, ...) stores is what transmitEditProgram sends.
    auto record = SimulatedProphet12::patternRecord(3, 3);
    record[100] = 0xFF;
    link->storeProgram(false, 0, 0, recordBlock(record));
    link->transmitEditProgram();
    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBufferDumpsReceived() == 1; }, generous));
    EXPECT_EQ(synth->getEditBuffer(), record);

    log->clear();
    // Sending to 3:7 updates both the synthesizer and the mirror, with one bankChanged.
    link->transmitProgram(recordBlock(record), 3, 7);
    ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramDumpsReceived() == 1; }, generous));
    EXPECT_EQ(synth->getProgram(3, 7), record);
    EXPECT_EQ(recordOf(link->getBankSlot(3, 7)), record);
    EXPECT_EQ(log->count(LinkEvent::bankChanged()), 1);

    // A dump goes out in pieces of at most 256 bytes.
    for (const auto& chunk : synth->getReceivedChunks())
        EXPECT_LE(chunk.getSize(), 256u);
}

// At 3 ms pacing, 99 dumps have 98 gaps, so the send must take at least 294 ms less 1 ms of
// tolerance. Source bank 0 goes to bank 2: both the synthesizer and the mirror's bank 2 receive
// it, and progress events name bank 2.
TEST_F(ConnectedLinkTest, ABankIsTransmittedPacedAndReportedLikeAReceive)
{
    link->setTransmitIntervalMs(3);
    for (int p = 0; p < 99; ++p)
        link->storeProgram(true, 0, p, recordBlock(SimulatedProphet12::patternRecord(20, p)));
    log->clear();
    const double start = juce::Time::getMillisecondCounterHiRes();
    link->startBankTransmit(TransferMode::transmitBank, 0, 2);
    EXPECT_TRUE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::transmitBank);
    ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
    const double elapsed = juce::Time::getMillisecondCounterHiRes() - start;
    EXPECT_GE(elapsed, 98 * 3.0 - 1.0); // never faster than the pacing allows

    ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramDumpsReceived() == 99; }, generous));
    for (int p = 0; p < 99; ++p)
    {
        ASSERT_EQ(synth->getProgram(2, p), SimulatedProphet12::patternRecord(20, p)) << p;
        ASSERT_EQ(recordOf(link->getBankSlot(2, p)), SimulatedProphet12::patternRecord(20, p)) << p;
    }
    std::vector<LinkEvent> expected;
    for (int p = 0; p < 99; ++p)
        expected.push_back(LinkEvent::bankReceiveProgress(2, p));
    expected.push_back(LinkEvent::bankChanged());
    expected.push_back(LinkEvent::bankReceiveDone());
    EXPECT_EQ(log->all(), expected);
    EXPECT_FALSE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
}

// Both bank arguments are 0, yet user banks land in 0 to 3 and factory banks in 4 to 7: 4 * 99 =
// 396 dumps each. clearReceived restarts the synthesizer's counts between the modes.
TEST_F(ConnectedLinkTest, AllUserOrFactoryBanksAreTransmittedIntoTheirOwnPlaces)
{
    link->setTransmitIntervalMs(0);
    for (const auto& [mode, first] : std::vector<std::pair<TransferMode, int>>{
             {TransferMode::transmitUserBanks, 0}, {TransferMode::transmitFactoryBanks, 4}})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        synth->clearReceived();
        log->clear();
        link->startBankTransmit(mode, 0, 0);
        ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
        ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramDumpsReceived() == 396; }, generous));
        EXPECT_EQ(log->countKind(LinkEvent::Kind::bankReceiveProgress), 396);
        for (int b = first; b < first + 4; ++b)
            for (int p = 0; p < 99; p += 11)
                EXPECT_EQ(synth->getProgram(b, p), recordOf(link->getBankSlot(b, p))) << b << ":" << p;
    }
}

// The 50 ms pacing keeps the first transmit running. A start with bank equal to bankCount, and
// another with source -1, must both leave it running in its own mode.
TEST_F(ConnectedLinkTest, ATransmitThatCannotStartLeavesARunningOneAlone)
{
    link->setTransmitIntervalMs(50);
    link->startBankTransmit(TransferMode::transmitUserBanks, 0, 0);
    link->startBankTransmit(TransferMode::transmitBank, 0, MidiCntrState::bankCount);
    link->startBankTransmit(TransferMode::transmitBank, -1, 0);
    EXPECT_TRUE(link->isTransmitting());
    EXPECT_EQ(link->getTransferMode(), TransferMode::transmitUserBanks);
    link->endTransfer();
    EXPECT_FALSE(link->isTransmitting());
}

// After at least two paced dumps the test cancels. Fewer than 10 may have arrived, and no done
// event comes. The 200 ms wait, four times the pacing, gives any further dump time to show before
// the count is checked again.
TEST_F(ConnectedLinkTest, CancellingATransmitStopsItAtOnce)
{
    link->setTransmitIntervalMs(50);
    link->startBankTransmit(TransferMode::transmitUserBanks, 0, 0);
    ASSERT_TRUE(
        waitUntil([&] { return log->countKind(LinkEvent::Kind::bankReceiveProgress) >= 2; }, generous));
    link->endTransfer();
    EXPECT_FALSE(link->isTransmitting());
    EXPECT_FALSE(link->isSequentialReceive());
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
    // What went out before the cancel is handled on the synthesizer's own thread; count once it is.
    ASSERT_TRUE(synth->waitUntilSent(generous));
    const int sent = synth->getProgramDumpsReceived();
    EXPECT_LT(sent, 10);
    EXPECT_EQ(log->count(LinkEvent::bankReceiveDone()), 0);
    // Nothing more goes out after the cancel (checked after a pause longer than the pacing).
    synth->waitFor([] { return false; }, 200);
    EXPECT_EQ(synth->getProgramDumpsReceived(), sent);
}
