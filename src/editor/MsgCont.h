#pragma once

#include "widgets/status/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's message box: a text and an OK button (a CANCEL button exists, hidden) in a black box in
// the middle of a dimmed owner. Both buttons report to the owner's button listener, which closes it.
class MsgCont : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int boxWidth = 460, boxHeight = 100;
    // Ids of their own, beside the bank view's OK and the write dialog's buttons: no other button of the
    // editor or the library window shares them.
    static constexpr int okId = 1304, cancelId = 1305;

    MsgCont(const juce::String& text, stsbutChangeListener* owner);
    ~MsgCont() override;

    const juce::String& getText() const noexcept { return text; }
    juce::Rectangle<int> getBox() const;
    StsBut& getOkButton() noexcept { return okButton; }
    StsBut& getCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // While the box is up, no key reaches what it covers.
    bool keyPressed(const juce::KeyPress&) override { return true; }

private:
    juce::String text;
    stsbutChangeListener* owner;
    juce::Label label;
    StsBut okButton{"OK", okId, StsBut::dialogStyle};
    StsBut cancelButton{"CANCEL", cancelId, StsBut::dialogStyle};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MsgCont)
};
