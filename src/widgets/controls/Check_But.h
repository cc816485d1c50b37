#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off box (20 x 11 at (2, 2)) with a caption. Every click flips it and sends a change message;
// the owner reads isOn(). The caption is drawn by the box itself or, after setCaption(), by the owner
// through drawCaption() so that it may reach beyond the box's bounds.
class Check_But : public juce::Component, public juce::ChangeBroadcaster
{
public:
    Check_But();

    // Stores the caption and its height, makes it white, leaves its drawing to the owner and places
    // the box at (20, y, width, 15).
    void setCaption(const juce::String& text, int y, int width, float captionHeight);
    // Draws the caption in the owner's coordinates, 30 pixels right of the box.
    void drawCaption(juce::Graphics& g) const;
    void setDrawsCaption(bool drawsItself);

    void setOn(bool shouldBeOn);
    bool isOn() const { return on; }
    bool isPressed() const { return pressed; }
    bool drawsOwnCaption() const { return drawsCaption; }
    const juce::String& getCaption() const { return caption; }
    juce::Colour getCaptionColour() const { return captionColour; }
    float getCaptionHeight() const { return captionHeight; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    bool on = false;
    bool pressed = false;
    juce::String caption;
    juce::Colour captionColour = juce::Colours::black;
    float captionHeight = 14.0f;
    bool drawsCaption = false;

    void flip();

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Check_But)
};
