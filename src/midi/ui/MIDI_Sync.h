#pragma once

#include "widgets/controls/RateSlider.h"
#include "widgets/status/StsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The output-delay part of the MIDI setup panel: the host's sample rate and a slider for the delay
// (0..1000 ms) that the clock and the forwarded host MIDI get at that rate. It edits a copy of the
// link's whole delay table; after each change the owner hands the copy back to the link.
class MIDI_Sync : public juce::Component, public juce::ChangeListener, public juce::ChangeBroadcaster
{
public:
    static constexpr int width = 300, height = 80;
    static constexpr int tableSize = 7;

    MIDI_Sync();
    ~MIDI_Sync() override;

    // The mode (0: one delay per sample rate), the sample-rate index (0..5) and the delay table.
    // `kind` selects the form of the panel; only 0 (the delay per sample rate) exists.
    void setup(int kind, int mode, int sampleRateIndex, const juce::Array<int>& delayTable);

    // The text shown for a sample-rate index ("44100 Hz" .. "192000 Hz"; empty for other indices).
    static juce::String rateText(int sampleRateIndex);

    int getDelayMode() const noexcept { return delayMode; }
    int getRateIndex() const noexcept { return rateIndex; }
    const juce::Array<int>& getDelays() const noexcept { return delays; }
    RateSlider& getSlider() noexcept { return delaySlider; }
    const StsLabel& getRateLabel() const noexcept { return rateLabel; }

    void paint(juce::Graphics& g) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    int delayMode = 0;
    int rateIndex = 0;
    juce::Array<int> delays;
    StsLabel rateLabel;
    StsLabel delayLabel;
    RateSlider delaySlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_Sync)
};
