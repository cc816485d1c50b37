#pragma once

#include "files/FileDialogRunner.h"
#include "files/ui/FileDialogOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// FileMan's dialogs for a page of the plug-in: each dialog is a FileDialogOverlay laid over the host
// component (the page or window content that asked), never a modal loop, a modal component or a window
// of its own, so the host may close the editor while a dialog is open. The page owns its FileMan and so
// this runner and its dialog: when the page goes, the dialog goes with it and its callback is never called.
//
// One dialog at a time: a request made while one is open is answered with nothing at once.
class OverlayFileDialogRunner : public FileDialogRunner,
                                private juce::ComponentListener,
                                private juce::AsyncUpdater
{
public:
    // The host must outlive the runner (it is the page that owns it, or a component the page owns).
    explicit OverlayFileDialogRunner(juce::Component& host);
    ~OverlayFileDialogRunner() override;

    void open(const Request& request, Done done) override;
    void save(const Request& request, Done done) override;

    // The dialog on screen; null when none is open.
    FileDialogOverlay* getOpenDialog() const noexcept { return dialog.get(); }

private:
    void show(const Request& request, bool forSaving, Done done);
    void finished(std::optional<juce::File> result);
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    void handleAsyncUpdate() override;

    juce::Component& host;
    std::unique_ptr<FileDialogOverlay> dialog;
    // A finished dialog: it answered from inside one of its own clicks, so it is deleted a moment later.
    std::unique_ptr<FileDialogOverlay> finishedDialog;
    Done pendingDone;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OverlayFileDialogRunner)
};
