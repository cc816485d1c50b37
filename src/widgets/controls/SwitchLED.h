#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A small lamp (14 x 9 at (0, 5)) with a caption beside it; a click on the lamp switches it and sends
// a change message, after which the owner reads isOn().
class SwitchLED : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int lampHitWidth = 20;

    SwitchLED();

    void setCaption(const juce::String& text, juce::Colour colour, float height);
    void setOn(bool shouldBeOn);
    bool isOn() const { return on; }
    const juce::String& getCaption() const { return caption; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    bool on = false;
    juce::String caption;
    juce::Colour captionColour = juce::Colours::white;
    float captionHeight = 12.0f;

    void flip();

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SwitchLED)
};
