#pragma once

#include "widgets/controls/TouchSliders.h"

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Both touch-slider positions as one X/Y pad (90 x 90 design pixels): the height of the mouse sets
// slider 1 (top = 127), its horizontal place slider 2. Edits are announced to the TouchStrip's edit entries;
// unlatched sliders spring back to zero on release.
class P_Pad : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int designSize = 90;

    explicit P_Pad(TouchStrip& strip);
    ~P_Pad() override;

    void setScale(float newScale);
    float getScale() const { return scale; }

    // Slider 1 and slider 2 values set by the user; the changed ones are announced (slider 1 first).
    void setFromMouse(int slider1Value, int slider2Value);

    int getPositionY() const { return positionY; }
    int getPositionX() const { return positionX; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // The pad shows and sets the two slider positions that the strips beside it already offer a
    // screen reader one by one, so it stays out of the accessibility tree.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    TouchStrip& strip;
    int positionY = 0, positionX = 0;
    float scale = 1.0f;
    // While the mouse is down, values belong to the touch's gestures; otherwise each is a step.
    bool touching = false;
    vantle::touchSliders::Touch touch;

    void followMouse(const juce::MouseEvent& e);
    void announce(int offset, int value);

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(P_Pad)
};
