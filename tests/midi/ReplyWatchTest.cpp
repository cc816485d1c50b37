// Watching for the synthesizer's answers: the checked write and the stalled bank receive, first as
// decisions over a given time, then through the link against the simulated synthesizer.
#include "LinkFixture.h"

using namespace vantle::test;

namespace
{
using Outcome = ReplyWatch::WriteOutcome;

// Byte i is (seed + 13 * i) & 0xFF. For seed 5 that gives 5, 18, 31 and so on, wrapping so that
// byte 20 is 9. Different seeds give different 1024-byte records for the watch to compare.
std::array<std::uint8_t, 1024> patternOf(int seed)
{
    std::array<std::uint8_t, 1024> r{};
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>((seed + i * 13) & 0xFF);
    return r;
}

// Waits end as soon as the awaited event arrives, so this bound only decides when a missing event
// counts as a failure.
constexpr int generous = 20000; // ms; a limit for slow machines, not an expected duration
} // namespace

// ------------------------------------------------------------------------------------------------
// Decisions

class ReplyWatchDecisionTest : public ::testing::Test
{
protected:
    // With these values each write check asks for its slot 500 ms after it begins, and gives up
    // 3000 ms after that request. The same 3000 ms is the limit on an expected bank dump.
    void SetUp() override
    {
        watch.setStoreWaitMs(500);
        watch.setReplyTimeoutMs(3000);
    }
    // The tests pass every time to the watch as an explicit millisecond value, so deadlines are
    // checked exactly and nothing sleeps.
    ReplyWatch watch{ReplyWatch::Polling::byCaller};
    std::array<std::uint8_t, 1024> sent = patternOf(5);
};

// The check begins at 1000 and the store wait is 500, so 1499 is one millisecond early and 1500 is
// the first poll that asks for the slot. A matching dump for 1:9 ends the check, so even a very
// late poll then returns none.
TEST_F(ReplyWatchDecisionTest, AWriteIsAskedForAfterTheStoreWaitAndAMatchingAnswerVerifiesIt)
{
    watch.beginWriteCheck(1, 9, sent.data(), 1000.0);
    EXPECT_TRUE(watch.isCheckingWrite());
    EXPECT_EQ(watch.pollWrite(1499.0), Outcome::none);
    EXPECT_EQ(watch.pollWrite(1500.0), Outcome::requestSlot);
    EXPECT_EQ(watch.pollWrite(1600.0), Outcome::none); // asked once only

    bool consumed = false;
    EXPECT_EQ(watch.onProgramDump(1, 9, sent.data(), consumed), Outcome::verified);
    EXPECT_TRUE(consumed);
    EXPECT_FALSE(watch.isCheckingWrite());
    EXPECT_EQ(watch.pollWrite(99999.0), Outcome::none);
}

// Flipping the low bit of the last byte shows that the comparison reaches byte 1023. A mismatching
// answer is still consumed and still ends the check.
TEST_F(ReplyWatchDecisionTest, AnAnswerThatDiffersInOneByteIsNotConfirmed)
{
    watch.beginWriteCheck(1, 9, sent.data(), 0.0);
    ASSERT_EQ(watch.pollWrite(500.0), Outcome::requestSlot);
    auto changed = sent;
    changed[1023] ^= 1;
    bool consumed = false;
    EXPECT_EQ(watch.onProgramDump(1, 9, changed.data(), consumed), Outcome::notConfirmed);
    EXPECT_TRUE(consumed);
    EXPECT_FALSE(watch.isCheckingWrite());
}

TEST_F(ReplyWatchDecisionTest, DumpsForOtherSlotsOrBeforeTheRequestAreNotTheAnswer)
{
    watch.beginWriteCheck(1, 9, sent.data(), 0.0);
    // consumed starts out true here, which shows that onProgramDump clears it whenever it returns
    // none.
    bool consumed = true;
    // Before the slot has been asked for, even the right slot is not the answer.
    EXPECT_EQ(watch.onProgramDump(1, 9, sent.data(), consumed), Outcome::none);
    EXPECT_FALSE(consumed);
    ASSERT_EQ(watch.pollWrite(500.0), Outcome::requestSlot);
    EXPECT_EQ(watch.onProgramDump(1, 10, sent.data(), consumed), Outcome::none);
    EXPECT_FALSE(consumed);
    EXPECT_EQ(watch.onProgramDump(2, 9, sent.data(), consumed), Outcome::none);
    EXPECT_FALSE(consumed);
    // ... and count as no answer: the timeout still runs from the request.
    EXPECT_EQ(watch.pollWrite(3499.0), Outcome::none);
    // The request went out at 500 and the reply timeout is 3000, so 3499 is still waiting and 3500
    // gives up. The ignored dumps for 1:10 and 2:9 did not restart that clock.
    EXPECT_EQ(watch.pollWrite(3500.0), Outcome::notConfirmed);
    EXPECT_FALSE(watch.isCheckingWrite());
}

TEST_F(ReplyWatchDecisionTest, ANewWriteReplacesARunningCheckAndCancellingEndsIt)
{
    watch.beginWriteCheck(1, 9, sent.data(), 0.0);
    const auto other = patternOf(77);
    watch.beginWriteCheck(3, 98, other.data(), 100.0);
    // The second check began at 100, so its request falls due at 600. It would fall due at 500 if
    // the first check were still running.
    ASSERT_EQ(watch.pollWrite(600.0), Outcome::requestSlot);
    bool consumed = false;
    // The dump for the replaced slot 1:9 is ignored even though its bytes match what was sent for
    // it.
    EXPECT_EQ(watch.onProgramDump(1, 9, sent.data(), consumed), Outcome::none);
    EXPECT_EQ(watch.onProgramDump(3, 98, other.data(), consumed), Outcome::verified);

    watch.beginWriteCheck(0, 0, sent.data(), 0.0);
    // This check is cancelled before its first poll, so it never asks for a slot.
    watch.cancelWriteCheck();
    EXPECT_FALSE(watch.isCheckingWrite());
    EXPECT_EQ(watch.pollWrite(10000.0), Outcome::none);
}

TEST_F(ReplyWatchDecisionTest, AStalledReceiveIsReportedOnceUntilTheNextRequest)
{
    EXPECT_FALSE(watch.pollReceive(1e9)); // nothing expected: never stalled
    watch.expectDump(2, 40, 1000.0);
    EXPECT_FALSE(watch.pollReceive(3999.0));
    // expectDump was called at 1000 with a 3000 ms timeout, so the receive first counts as stalled
    // at 4000. pollReceive reports that once, while isReceiveStalled stays true afterwards.
    EXPECT_TRUE(watch.pollReceive(4000.0));
    EXPECT_TRUE(watch.isReceiveStalled());
    EXPECT_FALSE(watch.pollReceive(9000.0)); // once
    EXPECT_EQ(watch.getDueBank(), 2);
    EXPECT_EQ(watch.getDueProgram(), 40);

    // A new expectDump clears the stall and restarts the deadline, which is now 9000 + 3000 =
    // 12000.
    watch.expectDump(2, 40, 9000.0); // a retry
    EXPECT_FALSE(watch.isReceiveStalled());
    EXPECT_FALSE(watch.pollReceive(11999.0));
    EXPECT_TRUE(watch.pollReceive(12000.0));

    watch.endReceive();
    EXPECT_FALSE(watch.isReceiveStalled());
    EXPECT_FALSE(watch.pollReceive(1e9));
}

// ------------------------------------------------------------------------------------------------
// Through the link

class CheckedWriteTest : public ConnectedLinkTest
{
protected:
    // The link gets shorter waits than the decision tests. A silent slot is therefore given up
    // after about 200 + 1500 ms.
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        link->setStoreWaitMs(200);
        link->setReplyTimeoutMs(1500);
    }
    // The record is a pattern record with byte 402 overwritten. The tests compare what the
    // synthesizer stores, what it answers and what the link mirrors against these exact bytes.
    SimulatedProphet12::Record record = []
    {
        auto r = SimulatedProphet12::patternRecord(6, 6);
        r[402] = 'W';
        return r;
    }();
    const LinkEvent written = LinkEvent::writeVerified(1, 9);
    const LinkEvent notConfirmed = LinkEvent::writeNotConfirmed(1, 9);
};

// A verified write leaves the record stored in slot 1:9 and ends the check. The synthesizer saw
// exactly one program request, and it was for bank 1, program 9.
TEST_F(CheckedWriteTest, AnAnsweringSynthesizerVerifiesTheWrite)
{
    link->writeProgramChecked(recordBlock(record), 1, 9);
    ASSERT_TRUE(log->waitFor(written, generous));
    EXPECT_EQ(log->count(notConfirmed), 0);
    EXPECT_EQ(synth->getProgram(1, 9), record);
    const auto requests = synth->getProgramRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].bank, 1);
    EXPECT_EQ(requests[0].program, 9);
    EXPECT_FALSE(link->isCheckingWrite());
    // The answer is compared, not loaded: the edit program is untouched.
    EXPECT_EQ(log->count(LinkEvent::programLoaded()), 0);
}

TEST_F(CheckedWriteTest, AnAnswerWithAChangedProgramIsNotConfirmedAndTheMirrorKeepsWhatWasSent)
{
    link->writeProgramChecked(recordBlock(record), 1, 9);
    // The dump has reached the synthesizer, but the request comes only after the 200 ms store
    // wait. Changing the stored program now makes the answer differ from what was sent.
    ASSERT_TRUE(synth->waitFor([&] { return synth->getProgramDumpsReceived() == 1; }, generous));
    auto changed = record;
    changed[10] ^= 0x40;
    synth->setProgram(1, 9, changed); // the instrument stored something else
    ASSERT_TRUE(log->waitFor(notConfirmed, generous));
    EXPECT_EQ(log->count(written), 0);
    // After a failed check, the link's copy of the slot still holds the record that was sent and
    // not the answer.
    EXPECT_EQ(link->getBankSlot(1, 9), recordBlock(record));
}

TEST_F(CheckedWriteTest, ASilentSynthesizerIsNotConfirmedAfterTheTimeout)
{
    synth->dropReplyFor(1, 9);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    link->writeProgramChecked(recordBlock(record), 1, 9);
    ASSERT_TRUE(log->waitFor(notConfirmed, generous));
    // Not confirmed can come no earlier than the store wait plus the reply timeout, 200 + 1500 ms.
    // The 30 ms allowance covers timer granularity.
    EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - start, 200.0 + 1500.0 - 30.0);
    EXPECT_EQ(log->count(written), 0);
    EXPECT_EQ(link->getBankSlot(1, 9), recordBlock(record));
}

TEST_F(CheckedWriteTest, AnAnswerForAnotherSlotIsNoAnswer)
{
    // Every answer is numbered one program higher, so the request for 1:9 is answered as 1:10 and
    // the watch never takes it.
    synth->setAnswerNumbering([](int bank, int program) { return std::make_pair(bank, program + 1); });
    link->writeProgramChecked(recordBlock(record), 1, 9);
    ASSERT_TRUE(log->waitFor(notConfirmed, generous));
    EXPECT_EQ(log->count(written), 0);
}

TEST_F(CheckedWriteTest, NothingIsSentOrCheckedWithoutAnOutPort)
{
    // Selecting port 0 leaves the link without an open output, as the next assertion checks.
    link->selectOutputPort(0);
    ASSERT_FALSE(link->isOutputOpen());
    link->writeProgramChecked(recordBlock(record), 1, 9);
    EXPECT_FALSE(link->isCheckingWrite());
    // The 300 ms sleep is longer than the 200 ms store wait, so a request would have had time to
    // go out if one had been sent.
    juce::Thread::sleep(300);
    EXPECT_EQ(synth->getProgramDumpsReceived(), 0);
    EXPECT_TRUE(log->all().empty());
}

class StalledReceiveTest : public ConnectedLinkTest
{
protected:
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        // Each expected program dump is given 600 ms before the receive counts as stalled.
        link->setReplyTimeoutMs(600);
    }
};

TEST_F(StalledReceiveTest, ADroppedRequestIsReportedAndARetryCompletesTheBank)
{
    synth->dropReplyFor(2, 40);
    link->startBankReceive(TransferMode::receiveBank, 2);
    const auto stalled = LinkEvent::receiveStalled(2, 40);
    // The receive runs through bank 2 until the request for 2:40 goes unanswered. It then reports
    // the stall once and stays active rather than ending.
    ASSERT_TRUE(log->waitFor(stalled, generous));
    EXPECT_TRUE(link->isReceiveStalled());
    EXPECT_TRUE(link->isBankReceiveActive());
    EXPECT_EQ(log->count(stalled), 1);

    link->retryBankReceive(); // the simulator drops only the first request for 2:40
    // The retry clears the stall flag at once, before any answer has arrived.
    EXPECT_FALSE(link->isReceiveStalled());
    ASSERT_TRUE(log->waitFor(LinkEvent::bankReceiveDone(), generous));
    EXPECT_EQ(log->count(stalled), 1);
    // Each of the 99 slots in bank 2 must now match the synthesizer's program, including 2:40 and
    // the slots after it.
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ(link->getBankSlot(2, p), recordBlock(synth->getProgram(2, p))) << p;
    EXPECT_FALSE(link->isReceiveStalled());
}

TEST_F(StalledReceiveTest, ASynthesizerThatStopsAnsweringIsReportedAndCancellingLeavesEveryBankWhole)
{
    const auto before = link->getBankData(0);
    // Answer the first 30 programs, then fall silent.
    synth->dropReplyFor(0, 30);
    link->startBankReceive(TransferMode::receiveUserBanks, 0);
    const auto stalled = LinkEvent::receiveStalled(0, 30);
    ASSERT_TRUE(log->waitFor(stalled, generous));
    // From here on every reply is dropped, so the retry for 0:30 stalls as well.
    synth->dropNextReplies(1000000);
    link->retryBankReceive(); // dropped as well: reported once more
    ASSERT_TRUE(waitUntil([&] { return log->count(stalled) == 2; }, generous));

    // Ending the transfer clears the stall and does not report the bank as done.
    link->endTransfer();
    EXPECT_FALSE(link->isReceiveStalled());
    EXPECT_EQ(log->count(LinkEvent::bankReceiveDone()), 0);
    // Each slot holds the old or the new program, never a mix.
    for (int p = 0; p < 99; ++p)
    {
        const auto slot = link->getBankSlot(0, p);
        const auto fresh = recordBlock(synth->getProgram(0, p));
        // The old program for slot p is the 1024 bytes starting at p * 1024 in the bank data
        // copied before the receive began.
        const juce::MemoryBlock old(static_cast<const char*>(before.getData()) + p * 1024, 1024);
        // Slots 0 to 29 were answered before the silence, so they hold the new programs. From slot
        // 30 on, the slots keep their earlier bytes.
        EXPECT_TRUE(slot == (p < 30 ? fresh : old)) << p;
    }
    // No stall is reported after the end.
    juce::Thread::sleep(900);
    EXPECT_EQ(log->count(stalled), 2);
}
