#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeyboardActions;

// The velocity selector of the on-screen keyboard: a vertical bar and the number beside it. Dragging in
// the bar sets the velocity of the keys (127 at the top), kept by its KeyboardActions. Below 6 the keys
// take their velocity from where they are pressed instead.
class VelIndClass : public juce::Component
{
public:
    static constexpr int designWidth = 70;
    static constexpr int designHeight = 120;

    explicit VelIndClass(KeyboardActions& actions);

    // Limits v to 0..127; when it changes, shows it and makes it the keyboard velocity.
    void setVelocity(int v);
    int getShownVelocity() const noexcept { return shownVelocity; }
    void setScale(float newScale);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    KeyboardActions& actions;
    juce::SharedResourcePointer<StsResor> pictures;
    float scale = 1.0f;
    int shownVelocity;
    bool pressInBar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VelIndClass)
};
