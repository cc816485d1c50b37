#pragma once

#include "widgets/art/StretchedPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The about box: the product's panel with its version and logo over a lightly dimmed editor. A click
// anywhere, or the timer when the panel was made to close by itself, sends a change message; the owner
// then removes the panel.
class AboutPanel : public juce::Component, public juce::ChangeBroadcaster, private juce::Timer
{
public:
    static constexpr int boxWidth = 460;
    static constexpr int boxHeight = 260;
    static constexpr int defaultBoxY = 150;
    static constexpr const char* version = "2.7.0";

    // The box is centred in an owner of ownerWidth at y 150; closeAfterMs > 0 closes after that time.
    AboutPanel(int ownerWidth, int closeAfterMs);
    ~AboutPanel() override;

    // Moves the box (top-left corner in this component) where the owner wants it.
    void setBoxPosition(int x, int y);
    juce::Rectangle<int> getBox() const { return box; }
    bool isAutoClose() const { return autoClose; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    // While the panel is up, no key reaches what it covers.
    bool keyPressed(const juce::KeyPress&) override { return true; }

private:
    void timerCallback() override;

    juce::Rectangle<int> box;
    bool autoClose = false;
    juce::SharedResourcePointer<StsResor> pictures;
    StretchedPicture panel{vantle::PictureId::aboutPanel};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutPanel)
};
