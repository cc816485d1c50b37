/*
 * Runs the editor's side of bank transfers. start opens a progress overlay over the host and hands
 * the mode to the link. Link events arriving through handleEvent then update, stall or close that
 * overlay, or set the keyboard's status text for checked writes. The overlay exists only between
 * openOverlay and end, and each method that touches it checks progress first, so events for a
 * transfer without an overlay change nothing on screen. CANCEL and RETRY come back through
 * buttonChanged, because the controller is the overlay's button listener.
 */
#include "editor/TransferController.h"

#include "editor/EditorLink.h"
#include "editor/EditorOverlay.h"
#include "editor/ProgressText.h"
#include "editor/WriteSnd.h"

TransferController::TransferController(juce::Component& hostToCover, KeyBrd& keyboardToUse,
                                       TransferControl& linkToUse, const ProgramAccess& programsToUse,
                                       std::function<void(const juce::String&)> showMessageToUse)
    : host(hostToCover), keyboard(keyboardToUse), link(linkToUse), programs(programsToUse),
      showMessage(std::move(showMessageToUse))
{
}

TransferController::~TransferController()
{
    // Unhooks the controller from the overlay it owns before both are destroyed.
    if (progress != nullptr)
        progress->removeListener(this);
}

void TransferController::start(TransferMode mode, int bank)
{
    // The overlay opens for every mode, idle included; openOverlay does nothing when one is
    // already up.
    openOverlay();
    const int lastBank = ProgramAccess::bankCount - 1;
    switch (mode)
    {
    case TransferMode::receiveBank:
    case TransferMode::receiveUserBanks:
    case TransferMode::receiveFactoryBanks:
    case TransferMode::receiveAllBanks:
        // Receives take `bank` clamped to the valid range, so -1 becomes 0; group modes get the
        // clamped value too.
        link.startBankReceive(mode, juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::transmitBank:
    case TransferMode::transmitUserBanks:
    case TransferMode::transmitFactoryBanks:
        // A transmit sends from the current bank into `bank`, both clamped to 0..bankCount-1.
        link.startBankTransmit(mode, juce::jlimit(0, lastBank, EditorLink::currentBank(programs)),
                               juce::jlimit(0, lastBank, bank));
        break;
    case TransferMode::idle:
        break;
    }
}

void TransferController::showRunning()
{
    // Only a sequential receive already running on the link gets an overlay; otherwise nothing is
    // shown.
    if (link.isSequentialReceive())
        openOverlay();
}

void TransferController::openOverlay()
{
    // One overlay at a time: a second start keeps the one already covering the host.
    if (progress != nullptr)
        return;
    progress = std::make_unique<ProgBar>();
    progress->addListener(this);
    EditorOverlay::cover(host, *progress);
}

void TransferController::end()
{
    // The link is returned to idle even when no overlay is up.
    link.endTransfer();
    if (progress != nullptr)
    {
        progress->removeListener(this);
        EditorOverlay::retire(std::move(progress));
    }
}

void TransferController::layout()
{
    if (progress != nullptr)
        progress->setBounds(host.getLocalBounds());
}

void TransferController::showProgress(int bank, int program)
{
    if (progress == nullptr)
        return; // no overlay: nothing to show
    // The bar's value is the program number, and its label comes from progressText for the same
    // bank and program.
    progress->setProgress(program, progressText(bank, program));
}

void TransferController::checkedWriteSent(int bank, int program)
{
    showStatus("WRITING " + WriteSnd::locationText(bank, program) + "...");
}

void TransferController::showStatus(const juce::String& text)
{
    keyboard.setStatusText(text);
    keyboard.repaint();
}

bool TransferController::handleEvent(const LinkEvent& event)
{
    switch (event.kind)
    {
    case LinkEvent::Kind::bankReceiveProgress:
        showProgress(event.bank, event.program);
        return true;
    case LinkEvent::Kind::bankReceiveDone:
        // Only a transfer with an overlay is ended, so a done event without one never calls
        // link.endTransfer.
        if (progress != nullptr)
            end();
        return true;
    case LinkEvent::Kind::receiveStalled:
        if (progress != nullptr)
            progress->showStalled("NO ANSWER");
        return true;
    case LinkEvent::Kind::writeVerified:
        showStatus("WRITTEN " + WriteSnd::locationText(event.bank, event.program) + " - VERIFIED");
        return true;
    case LinkEvent::Kind::writeNotConfirmed:
        // Clears the "WRITING ..." text before the message box reports that the check failed.
        showStatus({});
        showMessage("WRITE NOT CONFIRMED: " + WriteSnd::locationText(event.bank, event.program));
        return true;
    default:
        // Any other event is not a transfer's; false leaves it to the caller.
        return false;
    }
}

void TransferController::buttonChanged(StsBut* button)
{
    if (progress == nullptr || button == nullptr)
        return;
    // Buttons are told apart by address against the overlay's own CANCEL and RETRY.
    if (button == &progress->getCancelButton())
    {
        end();
        return;
    }
    if (button == &progress->getRetryButton())
    {
        // The link retries the stalled receive, and the RETRY button is hidden until the next
        // stall.
        link.retryBankReceive();
        progress->hideRetry();
    }
}
