#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeyboardActions;

// The miniature keyboard over the whole MIDI range on which the on-screen keyboard's 65-key window is
// chosen: clicking or dragging picks the window's first C (0, 12, ... 72), which sets the keyboard
// octave its KeyboardActions keep. Outside the window the picture is shaded. A change message follows
// every octave change.
class OctaveKeyClass : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int keyCount = 65;
    static constexpr int highestFirstNote = 72;
    static constexpr int designHeight = 16;

    explicit OctaveKeyClass(KeyboardActions& actions);

    // n below 12 becomes 0, anything else is rounded down to a C, 84 and above become 72.
    void setFirstNote(int n);
    int getFirstNote() const noexcept { return firstNote; }
    // The note a press at x (component pixels) picks, x limited to the widget.
    int noteAt(int x) const;
    void setScale(float newScale);
    float getScale() const noexcept { return scale; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;

private:
    void pick(int x);

    KeyboardActions& actions;
    juce::SharedResourcePointer<StsResor> pictures;
    int firstNote;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OctaveKeyClass)
};
