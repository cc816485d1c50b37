#pragma once

#include "widgets/status/StsBut.h"
#include "widgets/status/StsLabel.h"

// The progress overlay of bank transfers: it dims the whole owner and shows a bar, a short text and a
// "CANCEL" button (id 999) in a box in the middle. The owner sets the progress and listens to CANCEL.
class ProgBar : public juce::Component
{
public:
    static constexpr int cancelId = 999;
    static constexpr int retryId = 998;
    static constexpr int boxWidth = 400;
    static constexpr int boxHeight = 40;
    static constexpr int trackWidth = 384;
    static constexpr int trackHeight = 24;
    static constexpr int pixelsPerStep = 3;

    ProgBar();
    ~ProgBar() override;

    // Limits the value to minimum..maximum, shows the text and sizes the bar to 3 pixels per step.
    // Also hides RETRY: progress has resumed.
    void setProgress(int value, const juce::String& text);
    // The transfer waits for an answer that does not come: shows the text and RETRY (left of CANCEL).
    void showStalled(const juce::String& text);
    void hideRetry();
    bool isRetryShown() const { return retryButton.isVisible(); }
    void setRange(int newMinimum, int newMaximum);

    int getCurrent() const { return current; }
    int getMinimum() const { return minimum; }
    int getMaximum() const { return maximum; }
    juce::String getText() const { return label.getText(); }
    int getBarWidth() const { return bar.getWidth(); }
    juce::Rectangle<int> getBox() const;

    StsBut& getCancelButton() { return cancelButton; }
    StsBut& getRetryButton() { return retryButton; }
    // CANCEL and RETRY report to the listener.
    void addListener(stsbutChangeListener* listener)
    {
        cancelButton.addListener(listener);
        retryButton.addListener(listener);
    }
    void removeListener(stsbutChangeListener* listener)
    {
        cancelButton.removeListener(listener);
        retryButton.removeListener(listener);
    }

    void paint(juce::Graphics& g) override;
    void resized() override;
    // While a transfer runs, no key reaches what the overlay covers.
    bool keyPressed(const juce::KeyPress&) override { return true; }

private:
    int barWidth() const;

    int current = 0;
    int minimum = 0;
    int maximum = 127;
    juce::TextButton track;
    juce::TextButton bar;
    StsLabel label;
    StsBut cancelButton{"CANCEL", cancelId, StsBut::dialogStyle};
    StsBut retryButton{"RETRY", retryId, StsBut::dialogStyle};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgBar)
};
