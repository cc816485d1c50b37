#pragma once

#include "midi/LinkEvent.h"
#include "midi/ProgramAccess.h"
#include "midi/TransferControl.h"
#include "widgets/keyboard/KeyBrd.h"
#include "widgets/status/ProgBar.h"
#include "widgets/status/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The editor's side of the synthesizer's transfers: bank receives and transmits with their progress
// overlay, CANCEL, a stalled receive with its RETRY, and what the checked writes of single programs
// report. Everything the link reports about a transfer reaches it through handleEvent.
class TransferController : private stsbutChangeListener
{
public:
    // host is covered by the progress overlay; keyboard shows the status texts; showMessage puts up
    // the editor's message box.
    TransferController(juce::Component& host, KeyBrd& keyboard, TransferControl& link,
                       const ProgramAccess& programs, std::function<void(const juce::String&)> showMessage);
    ~TransferController() override;

    // A receive (receiveBank of `bank`, or a group of banks) or a transmit (transmitBank of the current
    // bank into `bank`, or a group of banks), under the progress overlay.
    void start(TransferMode mode, int bank);
    // A receive that started before this editor opened shows its overlay too.
    void showRunning();
    // Stops the transfer, returns the link to idle and takes the overlay away.
    void end();
    ProgBar* getProgress() const noexcept { return progress.get(); }
    // The overlay covers the host whatever its size.
    void layout();

    // A checked write of one program went out; its answer comes as an event.
    void checkedWriteSent(int bank, int program);

    // A link event; true when it was a transfer's (progress, end, stall, checked write results).
    bool handleEvent(const LinkEvent& event);

private:
    void buttonChanged(StsBut* button) override;
    void openOverlay();
    void showProgress(int bank, int program);
    void showStatus(const juce::String& text);

    juce::Component& host;
    KeyBrd& keyboard;
    TransferControl& link;
    const ProgramAccess& programs;
    std::function<void(const juce::String&)> showMessage;
    std::unique_ptr<ProgBar> progress;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TransferController)
};
