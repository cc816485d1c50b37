#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KeyboardActions;

// The pitch or modulation wheel of the on-screen keyboard: values 0..127, one unit per pixel of vertical
// drag (up raises) or per mouse-wheel step. The pitch wheel sends pitch bend (value x 128) and springs
// back to the centre 64 when let go; the modulation wheel sends controller 1 and stays where it is left.
class WheelCnt : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int minValue = 0;
    static constexpr int maxValue = 127;
    static constexpr int pitchCentre = 64;
    static constexpr float framesPerUnit = 34.0f / 127.0f;
    static constexpr int frameCount = 35;

    WheelCnt(KeyboardActions& actions, bool isPitch);
    // A pitch wheel held by the mouse when it goes away returns the bend to the centre.
    ~WheelCnt() override;

    // Limits v to 0..127; when it changes, stores it, moves the picture and, with send, sends it.
    // The editor follows incoming bend and modulation with send = false.
    void setValue(float v, bool send);
    float getValue() const noexcept { return value; }
    int getFrame() const noexcept { return frame; }
    bool isPitchWheel() const noexcept { return isPitch; }
    void setScale(float newScale);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;

private:
    void send();

    KeyboardActions& actions;
    juce::SharedResourcePointer<StsResor> pictures;
    const bool isPitch;
    float value;
    int frame = 0;
    int downY = 0;
    int startValue = 0;
    bool heldByMouse = false;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WheelCnt)
};
