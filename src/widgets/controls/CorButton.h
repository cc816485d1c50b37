#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The zoom read-out and resize grip in the editor's bottom right corner (52 x 14). The left part shows
// the zoom in percent; dragging the grip at the right proposes a new editor height. Each step is
// reported with an action code that the owner reads when it is told (synchronously, so no step of a
// resize is lost): resizeStarted, then resizing for every new height, then resizeEnded.
class CorButton : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 52, height = 14;
    static constexpr int gripStartX = 39;

    static constexpr int resizeStarted = 320;
    static constexpr int resizing = 321;
    static constexpr int resizeEnded = 322;
    static constexpr int readoutZone = 97;
    static constexpr int gripZone = 99;

    CorButton();

    void setPercent(int newPercent);
    int getPercent() const { return percent; }
    // The owner keeps this equal to the editor panel's current height.
    void setStartHeight(int h) { startHeight = h; }
    int getStartHeight() const { return startHeight; }

    int getAction() const { return action; }
    int getZone() const { return zone; }
    int getProposedHeight() const { return proposedHeight; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    int percent = 100;
    int action = 0;
    int zone = 0;
    int downY = 0;
    int startHeight = 0;
    int proposedHeight = 0;
    int lastReportedHeight = 0;

    void report(int newAction);

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CorButton)
};
