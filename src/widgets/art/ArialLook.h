#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look that makes every "Arial" (and the default sans-serif) font of the interface use the same
// typeface as StsResor::arialFont: the system's Arial where there is one, else the embedded Liberation
// Sans. Install one as the default look for the lifetime of the editor (or of a tool or test), so text
// that JUCE's own components draw lines up with ours. Message thread only.
class ArialLook : public juce::LookAndFeel_V4
{
public:
    ArialLook();
    ~ArialLook() override;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    // Makes this look the default until it is destroyed; the previous default comes back then.
    void installAsDefault();

private:
    juce::LookAndFeel* previousDefault = nullptr;
    bool installed = false;
};
