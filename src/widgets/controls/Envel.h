#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One envelope drawn as a filled outline from its attack, decay, sustain and release values, with three
// handles on the outline: the attack peak (drag sideways: attack), the sustain plateau (sideways:
// decay, up and down: sustain) and the release end (sideways: release). The panel gives it the values
// and reads an action code after each change message (sent synchronously, so no code is lost):
// selected (right click or too small to edit), handleGrabbed, valuesChanged, editFinished.
class Envel : public juce::Component, public juce::ChangeBroadcaster, public juce::Timer
{
public:
    enum Value
    {
        attackValue = 0,
        decayValue = 1,
        sustainValue = 2,
        releaseValue = 3,
    };

    static constexpr int selected = 100;
    static constexpr int handleGrabbed = 67;
    static constexpr int valuesChanged = 1;
    static constexpr int editFinished = 66;

    static constexpr int noHandle = -1, attackHandle = 0, plateauHandle = 1, releaseHandle = 2;

    static constexpr float originX = 16.0f, topY = 16.0f, outlineHeight = 54.0f;
    static constexpr float unitWidth = 48.0f / 127.0f;
    static constexpr float plateauUnits = 100.0f;
    static constexpr int maxTime = 127, maxLevel = 127;
    static constexpr double pixelsPerStep = 1.5;
    static constexpr int finishDelayMs = 100;

    Envel();

    // A value from the panel (clamped to 0..127).
    void setValue(int which, int value);
    int getValue(int which) const;
    int getAttack() const { return static_cast<int>(attack); }
    int getDecay() const { return static_cast<int>(decay); }
    int getSustain() const { return static_cast<int>(sustain); }
    int getRelease() const { return static_cast<int>(release); }

    void setEnvelopeIndex(int index) { envelopeIndex = index; }
    int getEnvelopeIndex() const { return envelopeIndex; }
    void setScale(float newScale);
    float getScale() const { return scale; }
    void setMinEditScale(float s) { minEditScale = s; }
    void setImmediateRepaint(bool shouldRepaint);
    bool isRepaintPending() const { return repaintPending; }

    int getAction() const { return action; }
    int getHandle() const { return handle; }
    bool isDragging() const { return dragging; }
    const juce::String& getReadout() const { return readout; }

    // The outline's corner points in design pixels: start, attack peak, end of decay, end of the
    // sustain plateau, end of release.
    std::array<juce::Point<float>, 5> getOutlinePoints() const { return points; }
    // The handle under a point in component pixels, tested attack peak, release end, then plateau.
    int handleAt(int x, int y) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    float attack = 30.0f, decay = 30.0f, sustain = 30.0f, release = 30.0f;
    int envelopeIndex = 0;
    float scale = 1.0f, minEditScale = 0.6f;
    bool immediateRepaint = true, repaintPending = false;

    int action = 0;
    bool dragging = false;
    int handle = noHandle;
    int downX = 0, downY = 0, lastX = 0, lastY = 0;
    float startAttack = 0, startDecay = 0, startSustain = 0, startRelease = 0;
    bool attackChanged = false, decayChanged = false, sustainChanged = false, releaseChanged = false;
    juce::String readout;

    std::array<juce::Point<float>, 5> points;
    juce::Path outline;

    void layoutOutline();
    void report(int newAction);
    void valuesShown();

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Envel)
};
