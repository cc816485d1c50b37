#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An overlay of the editor panel while a section is lifted: a plain fill (the dimming around the lifted
// section, its brief flash, or nothing for the placeholder left in its place). A click on it is told
// to the panel through a change message.
class GroupImg : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    explicit GroupImg(juce::Colour fillColour);
    ~GroupImg() override;

    // Shows the overlay over an area and hides it again after ms milliseconds.
    void flash(juce::Rectangle<int> area, int ms);
    // Hides it out of the way.
    void park();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    juce::Colour fill;

    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GroupImg)
};
