#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The library button of the editor's top area: three short bars; a release of a press on it broadcasts
// a change with code 128 (the owner opens the library window).
class AppSetBarBut : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int releaseCode = 128;
    static constexpr int designSize = 36;

    AppSetBarBut();

    // The code of the last broadcast; 0 before the first.
    int getCode() const { return code; }

    void paint(juce::Graphics& g) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    int code = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AppSetBarBut)
};
