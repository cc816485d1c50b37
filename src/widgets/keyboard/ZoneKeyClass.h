#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The miniature keyboard of the layer-mode panel that shows a layer's zone of a split: the keys beyond
// the split point are shaded, above it for side 0 and below it for side 1. A click reports action 0
// (the panel then opens the large split-point keyboard).
class ZoneKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int clickedAction = 0;
    static constexpr int shadeAbove = 0;
    static constexpr int shadeBelow = 1;

    ZoneKeyClass();

    void setSplitNote(int note);
    int getSplitNote() const noexcept { return splitNote; }
    void setSide(int newSide);
    int getSide() const noexcept { return side; }
    void setScale(float newScale);
    int getAction() const noexcept { return action; }

    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<StsResor> pictures;
    int splitNote = 60;
    int side = shadeAbove;
    float scale = 1.0f;
    int action = clickedAction;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClass)
};
