/*
 * Runs open and save requests as a FileDialogOverlay placed over the host component and kept the
 * host's size through its resize notices. show creates the overlay and stores the caller's
 * callback. The overlay answers through finished, which detaches it, keeps it in finishedDialog
 * until the next async update deletes it, and then calls the stored callback.
 */
#include "files/ui/OverlayFileDialogRunner.h"

OverlayFileDialogRunner::OverlayFileDialogRunner(juce::Component& hostToCover) : host(hostToCover)
{
    host.addComponentListener(this);
}

OverlayFileDialogRunner::~OverlayFileDialogRunner()
{
    // The dialog goes unanswered: nothing that waits for it may run once its page is going away.
    pendingDone = nullptr;
    host.removeComponentListener(this);
    // The overlay is taken off the host before it is deleted.
    if (dialog != nullptr)
        host.removeChildComponent(dialog.get());
    dialog.reset();
    finishedDialog.reset();
}

void OverlayFileDialogRunner::open(const Request& request, Done done)
{
    show(request, false, std::move(done));
}

void OverlayFileDialogRunner::save(const Request& request, Done done)
{
    show(request, true, std::move(done));
}

void OverlayFileDialogRunner::show(const Request& request, bool forSaving, Done done)
{
    // A second request while a dialog is open gets std::nullopt at once, and the open dialog and
    // its callback are left untouched.
    if (dialog != nullptr)
    {
        if (done)
            done(std::nullopt);
        return;
    }
    pendingDone = std::move(done);
    // The dialog belongs to this runner, which never outlives it, so `this` is valid whenever it answers.
    dialog = std::make_unique<FileDialogOverlay>(
        request, forSaving, [this](std::optional<juce::File> result) { finished(result); });
    dialog->setAlwaysOnTop(true);
    host.addAndMakeVisible(*dialog);
    dialog->setBounds(host.getLocalBounds());
    dialog->toFront(false);
    // Focus is taken only when the overlay is really on screen.
    if (dialog->isShowing())
        dialog->grabKeyboardFocus();
}

void OverlayFileDialogRunner::finished(std::optional<juce::File> result)
{
    // The overlay is still inside its own click handler here, so it is only moved aside; deleting
    // it now would destroy code that is still running.
    host.removeChildComponent(dialog.get());
    finishedDialog = std::move(dialog);
    triggerAsyncUpdate();
    // The callback is moved out and the member cleared before the call, so the callback may start
    // a new dialog through show.
    auto done = std::move(pendingDone);
    pendingDone = nullptr;
    if (done)
        done(std::move(result));
}

void OverlayFileDialogRunner::componentMovedOrResized(juce::Component&, bool, bool wasResized)
{
    if (wasResized && dialog != nullptr)
        dialog->setBounds(host.getLocalBounds());
}

void OverlayFileDialogRunner::handleAsyncUpdate()
{
    finishedDialog.reset();
}
