// The transfer controller on its own: a plain host component, a keyboard for the status texts and a link
// with no ports, so every event is handed in by the test.
#include "editor/TransferController.h"
#include "editor/ui/EditorHarness.h"
#include "midi/ui/LinkKeyboardActions.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
using Kind = LinkEvent::Kind;

class TransferControllerTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        host.setSize(1200, 730);
        keyboardActions = std::make_unique<LinkKeyboardActions>(*link, session);
        keyboard = std::make_unique<KeyBrd>(*keyboardActions);
        transfers = std::make_unique<TransferController>(
            host, *keyboard, *link, *link, [this](const juce::String& text) { messages.add(text); });
    }
    void TearDown() override
    {
        transfers.reset();
        keyboard.reset();
        keyboardActions.reset();
        link->endTransfer();
        pumpMessages(10); // a retired overlay is deleted once the message loop runs
        EditorTest::TearDown();
    }

    juce::Component host;
    std::unique_ptr<LinkKeyboardActions> keyboardActions;
    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<TransferController> transfers;
    juce::StringArray messages;
};

// MainComp hands every event here first: the transfer's kinds are taken, every other kind goes on to
// the rest of the editor, also while no transfer runs.
TEST_F(TransferControllerTest, TakesTheTransfersEventsAndLeavesEveryOtherKind)
{
    const struct
    {
        LinkEvent event;
        bool taken;
    } cases[] = {
        {LinkEvent::bankReceiveProgress(1, 2), true}, {LinkEvent::receiveStalled(1, 2), true},
        {LinkEvent::writeVerified(0, 0), true},       {LinkEvent::writeNotConfirmed(0, 0), true},
        {LinkEvent::bankReceiveDone(), true},         {LinkEvent::bankChanged(), false},
        {LinkEvent::programLoaded(), false},          {LinkEvent::globalsArrived(), false},
        {LinkEvent::controller(1, 1, 64), false},     {LinkEvent::keyCommand(3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfers->handleEvent(c.event), c.taken) << static_cast<int>(c.event.kind);
    EXPECT_EQ(transfers->getProgress(), nullptr); // no event opens the overlay by itself
}

TEST_F(TransferControllerTest, AStallShowsRetryRetryHidesItAndProgressGoesOn)
{
    transfers->start(TransferMode::receiveBank, 2);
    auto* progress = transfers->getProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getParentComponent(), &host);
    EXPECT_EQ(progress->getBounds(), host.getLocalBounds());

    transfers->handleEvent(LinkEvent::receiveStalled(2, 4));
    EXPECT_EQ(progress->getText(), "NO ANSWER");
    EXPECT_TRUE(progress->isRetryShown());
    progress->getRetryButton().triggerClick();
    EXPECT_FALSE(progress->isRetryShown());
    EXPECT_EQ(transfers->getProgress(), progress); // RETRY keeps the transfer running
    EXPECT_TRUE(link->isSequentialReceive());

    transfers->handleEvent(LinkEvent::bankReceiveProgress(2, 5));
    EXPECT_EQ(progress->getText(), "U3:6");

    host.setSize(800, 500);
    transfers->layout();
    EXPECT_EQ(progress->getBounds(), host.getLocalBounds());

    transfers->handleEvent(LinkEvent::bankReceiveDone());
    EXPECT_EQ(transfers->getProgress(), nullptr);
    EXPECT_EQ(host.getNumChildComponents(), 0);
    EXPECT_EQ(link->getTransferMode(), TransferMode::idle);
}

TEST_F(TransferControllerTest, ARunningReceiveGetsItsOverlayOnlyWhenOneRuns)
{
    transfers->showRunning();
    EXPECT_EQ(transfers->getProgress(), nullptr);
    link->startBankReceive(TransferMode::receiveUserBanks, 0);
    transfers->showRunning();
    ASSERT_NE(transfers->getProgress(), nullptr);
    auto* first = transfers->getProgress();
    transfers->showRunning(); // never a second overlay
    EXPECT_EQ(transfers->getProgress(), first);
    EXPECT_EQ(host.getNumChildComponents(), 1);
}

TEST_F(TransferControllerTest, ACheckedWriteReportsOnTheKeyboardAndAFailureInAMessage)
{
    transfers->checkedWriteSent(1, 9);
    EXPECT_EQ(keyboard->getStatusText(), "WRITING U2:10...");
    transfers->handleEvent(LinkEvent::writeVerified(1, 9));
    EXPECT_EQ(keyboard->getStatusText(), "WRITTEN U2:10 - VERIFIED");
    EXPECT_TRUE(messages.isEmpty());

    transfers->checkedWriteSent(3, 98);
    transfers->handleEvent(LinkEvent::writeNotConfirmed(3, 98));
    EXPECT_EQ(keyboard->getStatusText(), "");
    EXPECT_EQ(messages, juce::StringArray{"WRITE NOT CONFIRMED: U4:99"});
}
} // namespace
} // namespace vantle::test
