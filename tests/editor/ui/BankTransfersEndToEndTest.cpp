// The bank view's MIDI menu, WRITE and a stalled receive end to end: a real MainComp whose link talks to
// the simulated synthesizer.
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/EditorHarness.h"
#include "support/MenuChoice.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
constexpr int generous = 30000; // ms; a limit for slow machines, not an expected duration

// Each test gets a fresh link from EditorTest, connected to its own simulated synthesizer, plus a
// recording edit entry and a real MainComp shown in a test window.
class BankTransfersEndToEndTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The simulator is named after the running test, so each test's simulated device has a
        // distinct name.
        synth = std::make_unique<SimulatedProphet12>(
            "Vantle Sim " + juce::String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        connect(*link, *synth);
        link->setTransmitIntervalMs(2);
        entry = std::make_unique<RecordingEditEntry>(link.get());
        // The same FakeHistory fills both history parameters.
        main = std::make_unique<MainComp>(link->getRoles(), session, entry.get(), history, history);
        main->setAboutShown(false, 0);
        window = std::make_unique<TestWindow>(main->getWidth(), main->getHeight());
        window->add(*main);
        // Timers and asynchronous updates from construction run for 30 ms before the test body
        // starts.
        pumpMessages(30);
    }
    void TearDown() override
    {
        // Any running transfer is ended before the components go. The resets then run in reverse
        // order of creation: the window holds main, and main was given the entry's raw pointer.
        link->endTransfer();
        window.reset();
        main.reset();
        entry.reset();
        synth.reset();
        EditorTest::TearDown();
    }

    TopBarCommands& commands() { return main->getCommands(); }
    // Chooses the item reading `text` (in the submenu `within`) in the bank view's MIDI menu, opened
    // by its button.
    void chooseInMidiMenu(const juce::String& within, const juce::String& text)
    {
        // The chooser is set before the click, so the menu the click opens is answered by
        // chooseItem instead of waiting for input.
        commands().menuChooser = chooseItem(text, within);
        window->click(commands().getBankView().getMidiButton(), 10, 9);
    }
    // A transfer is over once MainComp no longer has a progress display. This returns false if
    // that does not happen within the limit.
    bool pumpUntilDone()
    {
        return pumpUntil([this] { return main->getTransfers().getProgress() == nullptr; }, generous);
    }

    std::unique_ptr<SimulatedProphet12> synth;
    std::unique_ptr<RecordingEditEntry> entry;
    FakeHistory history;
    std::unique_ptr<MainComp> main;
    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST_F(BankTransfersEndToEndTest, ReceivingOneBankMirrorsIt)
{
    // The banks view comes first so that the bank view's MIDI button is on screen.
    main->command(TopBarCommands::banks);
    // The menu names banks from 1, so User Bank 3 is bank index 2 below. The submenu title keeps
    // its trailing space.
    chooseInMidiMenu("Receive Program Bank ", "User Bank 3");
    ASSERT_NE(main->getTransfers().getProgress(), nullptr);
    ASSERT_TRUE(pumpUntilDone());
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ(link->getBankSlot(2, p), recordBlock(synth->getProgram(2, p))) << p;
    // A whole bank takes exactly one request per program, 99 in all.
    EXPECT_EQ(synth->getProgramRequestCount(), 99);
}

TEST_F(BankTransfersEndToEndTest, ReceivingAllFactoryBanksStartsAtBankFour)
{
    main->command(TopBarCommands::banks);
    // A user bank is saved first to show that receiving factory banks leaves user banks alone.
    const auto userBefore = link->getBankData(0);
    chooseInMidiMenu({}, "Receive All Factory Banks");
    ASSERT_TRUE(pumpUntilDone());
    const auto requests = synth->getProgramRequests();
    // Four factory banks of 99 programs make 396 requests, running from bank 4 up to bank 7.
    ASSERT_EQ(requests.size(), 4u * 99u);
    EXPECT_EQ(requests.front().bank, 4);
    EXPECT_EQ(requests.back().bank, 7);
    for (int b = 4; b < 8; ++b)
        ASSERT_EQ(link->getBankSlot(b, 50), recordBlock(synth->getProgram(b, 50))) << b;
    EXPECT_EQ(link->getBankData(0), userBefore);
}

TEST_F(BankTransfersEndToEndTest, TransmittingABankFillsTheSynthesizersBank)
{
    // Program number 495 is bank 5, program 0: the second factory bank, with banks 0 to 3 being
    // user banks.
    link->programNumberToBankAndProgram(5 * 99); // current bank F2
    main->command(TopBarCommands::banks);
    chooseInMidiMenu("Transmit Program Factory Bank 2 to:", "User Bank 2");
    ASSERT_TRUE(pumpUntilDone());
    // Each program of the link's bank 5 must end up both in the synthesizer's bank 1 and in the
    // link's own mirror of bank 1.
    for (int p = 0; p < 99; ++p)
    {
        auto expected = link->getBankSlot(5, p);
        ASSERT_EQ(recordBlock(synth->getProgram(1, p)), expected) << p;
        ASSERT_EQ(link->getBankSlot(1, p), expected) << p;
    }
}

TEST_F(BankTransfersEndToEndTest, WriteStoresTheProgramAndVerifiesIt)
{
    link->setStoreWaitMs(100);
    link->setReplyTimeoutMs(2000);
    main->command(TopBarCommands::write);
    auto* dialog = commands().getWriteDialog();
    ASSERT_NE(dialog, nullptr);
    // The second bank button selects U2. The click at y 9 * 46 + 20 falls in the tenth 46-pixel
    // row, which is program index 9, shown as U2:10.
    dialog->getBankButton(1).triggerClick();
    window->click(dialog->getGrid(), 100, 9 * 46 + 20);
    dialog->setName("Verified");
    dialog->setCategory(3);
    window->click(dialog->getWriteButton(), 10, 9);
    EXPECT_EQ(commands().getWriteDialog(), nullptr);
    EXPECT_EQ(main->getKeyboard().getStatusText(), "WRITING U2:10...");
    EXPECT_EQ(link->getCurrentBank(), 1);
    EXPECT_EQ(link->getCurrentProgram(), 9);

    ASSERT_TRUE(pumpUntil(
        [this] { return main->getKeyboard().getStatusText() == "WRITTEN U2:10 - VERIFIED"; }, generous));
    const auto slot = synth->getProgram(1, 9);
    // The record's name occupies 16 space-padded bytes from 402, and its category is the byte at
    // 426.
    EXPECT_EQ(juce::String(reinterpret_cast<const char*>(slot.data() + 402), 16), "Verified        ");
    EXPECT_EQ(slot[426], 3);
    EXPECT_EQ(recordBlock(slot), link->getBankSlot(1, 9));
    EXPECT_EQ(main->getMessageBox(), nullptr);
}

TEST_F(BankTransfersEndToEndTest, AWriteThatIsNotAnsweredSaysSoAndKeepsWhatWasSent)
{
    link->setStoreWaitMs(50);
    link->setReplyTimeoutMs(300);
    // The simulator stays silent for bank 0, program 0, so the check after the store runs into the
    // 300 ms reply timeout.
    synth->dropReplyFor(0, 0);
    link->programNumberToBankAndProgram(0);
    main->command(TopBarCommands::write);
    ASSERT_NE(commands().getWriteDialog(), nullptr);
    required(commands().getWriteDialog(), "write dialog").getWriteButton().triggerClick();
    ASSERT_TRUE(pumpUntil([this] { return main->getMessageBox() != nullptr; }, generous));
    EXPECT_EQ(required(main->getMessageBox(), "message box").getText(), "WRITE NOT CONFIRMED: U1:1");
    // The text fits the message box's one line.
    EXPECT_LT(StsResor::arialFont(18.0f).getStringWidthFloat("WRITE NOT CONFIRMED: U4:99"), 460.0f);
    // The link's mirror still equals what the synthesizer holds, so the unconfirmed write is not
    // rolled back.
    EXPECT_EQ(link->getBankSlot(0, 0), recordBlock(synth->getProgram(0, 0)));
}

TEST_F(BankTransfersEndToEndTest, AStalledReceiveShowsRetryAndRetryCompletesIt)
{
    link->setReplyTimeoutMs(400);
    // The reply for program 20 of bank 0 is dropped, stalling the receive partway through the
    // bank.
    synth->dropReplyFor(0, 20);
    main->getTransfers().start(TransferMode::receiveBank, 0);
    auto* progress = main->getTransfers().getProgress();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(pumpUntil([progress] { return progress->isRetryShown(); }, generous));
    EXPECT_EQ(progress->getText(), "NO ANSWER");
    EXPECT_EQ(progress->getRetryButton().getWidth(), 60);
    EXPECT_EQ(progress->getRetryButton().getHeight(), 24);
    EXPECT_LT(progress->getRetryButton().getRight(), progress->getCancelButton().getX());

    // Retry hides the button again, and the receive carries on until all 99 programs match.
    window->click(progress->getRetryButton(), 10, 10);
    EXPECT_FALSE(progress->isRetryShown());
    ASSERT_TRUE(pumpUntilDone());
    for (int p = 0; p < 99; ++p)
        ASSERT_EQ(link->getBankSlot(0, p), recordBlock(synth->getProgram(0, p))) << p;
}
} // namespace vantle::test
