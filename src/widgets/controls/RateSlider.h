#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A millisecond value (0..1000) on a 200 x 18 bar: drag on the bar to set it, hold an arrow at either
// end to count down or up by one every 100 ms. The owner reads `getValue()` after each change message.
class RateSlider : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    static constexpr int width = 200, height = 18;
    static constexpr int repeatIntervalMs = 100;

    RateSlider();

    // Limits to [0, maxValue]; a real change repaints and sends a change message.
    void setValue(int newValue);
    int getValue() const { return static_cast<int>(value); }
    int getMaxValue() const { return static_cast<int>(maxValue); }
    bool isLeftPressed() const { return leftPressed; }
    bool isRightPressed() const { return rightPressed; }
    bool isDragging() const { return dragging; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void timerCallback() override;

private:
    float value = 0.0f;
    float maxValue = 1000.0f;
    float pixelsPerUnit = 164.0f / 1000.0f;
    bool leftPressed = false, rightPressed = false, dragging = false;
    int repeatStep = 1;
    int downX = 0;

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RateSlider)
};
