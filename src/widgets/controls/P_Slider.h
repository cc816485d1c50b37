#pragma once

#include "widgets/controls/TouchSliders.h"

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One touch slider of the synthesizer as a vertical strip (36 x 130 design pixels): the height of the
// mouse sets the position (top = 127), dragging out to the right of the strip adds pressure. The values
// live in the owner's TouchStrip, so both strips, the pad and host automation always agree; an edit is
// announced to its edit entries, and an unlatched slider springs back to zero on release.
class P_Slider : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int designWidth = 36, designHeight = 130;

    P_Slider(TouchStrip& strip, int sliderIndex);
    ~P_Slider() override;

    void setScale(float newScale);
    float getScale() const { return scale; }
    int getSliderIndex() const { return sliderIndex; }

    // A position and pressure set by the user: the changed ones are announced (position first), then
    // both are stored.
    void setFromMouse(int position, int pressure);
    // Values from the synthesizer: stored without announcing.
    void showValues(int position, int pressure);

    int getPosition() const;
    int getPressure() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Whether the lamp of `row` (0 bottom .. 8 top) is lit for a value.
    static bool lampLit(int row, int value);

private:
    TouchStrip& strip;
    int sliderIndex;
    float scale = 1.0f;
    // While the mouse is down, values belong to the touch's gestures; otherwise each is a step.
    bool touching = false;
    vantle::touchSliders::Touch touch;

    void followMouse(const juce::MouseEvent& e);
    void announce(int offset, int value);

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(P_Slider)
};
