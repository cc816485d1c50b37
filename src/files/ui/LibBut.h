#pragma once

#include "widgets/status/StsBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A button of the library pages: a dialog-style StsBut with a tooltip that is drawn dimmed while it is
// disabled. Clicks reach the page through the StsBut's id listeners (the id is the button's action code).
class LibBut : public StsBut, public juce::SettableTooltipClient
{
public:
    static constexpr float captionHeight = 12.0f;

    LibBut(const juce::String& text, int code, const juce::String& tip = {});

    void paintOverChildren(juce::Graphics& g) override;
    void enablementChanged() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibBut)
};
