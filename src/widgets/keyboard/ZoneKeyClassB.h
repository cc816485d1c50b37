#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The large keyboard of the layer-mode panel on which the split point is picked by clicking or dragging;
// the keys below the split point are shaded. Each step is reported by an action code and a change
// message: 65 when pressed or released, 68 while dragging; the listener reads getSplitNote().
class ZoneKeyClassB : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int pressedAction = 65;
    static constexpr int draggedAction = 68;
    static constexpr int maxNote = 127;

    ZoneKeyClassB();

    void setSplitNote(int note);
    int getSplitNote() const noexcept { return splitNote; }
    // The note under x (component pixels), limited to 0..127.
    int noteAt(int x) const;
    void setScale(float newScale);
    int getAction() const noexcept { return action; }
    bool isDragging() const noexcept { return dragging; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    void follow(int x);

    juce::SharedResourcePointer<StsResor> pictures;
    int splitNote = 60;
    int lastNote = 60;
    bool dragging = false;
    int action = pressedAction;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZoneKeyClassB)
};
