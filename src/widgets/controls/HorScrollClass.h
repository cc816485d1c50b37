#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A horizontal scroll bar over the values 0..maxValue: an end button at each end steps by one, a click
// on the track beside the thumb pages, dragging moves the thumb. The owner reads `getValue()` after
// each change message.
class HorScrollClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int endWidth = 14;

    HorScrollClass();

    // Limits to [0, maxValue]; a real change sends a change message and repaints.
    void setValue(int newValue);
    int getValue() const { return value; }
    // The largest value (at least 1); the value is limited to it.
    void setMaxValue(int newMax);
    int getMaxValue() const { return maxValue; }
    void setPageStep(int step) { pageStep = step; }
    int getPageStep() const { return pageStep; }
    int getThumbWidth() const { return thumbWidth; }

    // Left edge of the thumb as the hit test sees it.
    float getThumbX() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    int maxValue = 11;
    int value = 0;
    int pageStep = 2;
    int thumbWidth = 60;

    int travel() const { return getWidth() - thumbWidth - 2 * endWidth; }

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HorScrollClass)
};
