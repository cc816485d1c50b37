/*
 * Shows the host's sample rate and a slider for the output delay that belongs to it, and keeps an
 * editable copy of the whole delay table. setup loads the table and the rate index and moves the
 * slider to that rate's entry. Slider changes come back through changeListenerCallback, which
 * writes the entry and notifies this component's own listeners, who read the table back with
 * getDelays.
 */
#include "midi/ui/MIDI_Sync.h"

#include "widgets/art/StsResor.h"

#include <iterator>

namespace
{
constexpr juce::uint32 textColour = 0xFFF3F3F3;
constexpr int maxDelayMs = 1000;
} // namespace

MIDI_Sync::MIDI_Sync()
{
    // Fills the table with tableSize zeros, so every index 0..tableSize-1 can be read and written
    // before setup is called.
    delays.insertMultiple(0, 0, tableSize);

    rateLabel.setup({}, "Arial", 12.0f);
    rateLabel.setTextColour(juce::Colour(textColour));
    rateLabel.setJustification(juce::Justification::centredLeft);
    rateLabel.setBounds(76, 30, 60, 14);
    addAndMakeVisible(rateLabel);

    delayLabel.setup("Delay:", "Arial", 12.0f);
    delayLabel.setTextColour(juce::Colour(textColour));
    delayLabel.setJustification(juce::Justification::centredLeft);
    delayLabel.setBounds(26, 48, 150, 24);
    // The label's bounds overlap the slider's, so the label must let clicks through to the slider.
    delayLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(delayLabel);

    delaySlider.setTitle("Delay");
    delaySlider.setBounds(76, 50, RateSlider::width, RateSlider::height);
    delaySlider.addChangeListener(this);
    addAndMakeVisible(delaySlider);

    setSize(width, height);
}

MIDI_Sync::~MIDI_Sync()
{
    delaySlider.removeChangeListener(this);
}

juce::String MIDI_Sync::rateText(int sampleRateIndex)
{
    static const char* const texts[] = {"44100 Hz", "48000 Hz",  "88200 Hz",
                                        "96000 Hz", "176400 Hz", "192000 Hz"};
    // Both ends are checked, so an index of 6 (still inside the 7-entry table) or -1 gives the
    // empty string.
    if (sampleRateIndex < 0 || sampleRateIndex >= static_cast<int>(std::size(texts)))
        return {};
    return texts[sampleRateIndex];
}

void MIDI_Sync::setup(int, int mode, int sampleRateIndex, const juce::Array<int>& delayTable)
{
    delayMode = mode;
    rateIndex = sampleRateIndex;
    delays.clearQuick();
    // Always exactly tableSize entries: a shorter table is padded with zeros and extra entries are
    // dropped, e.g. 3 values give those 3 plus 4 zeros.
    for (int i = 0; i < tableSize; ++i)
        delays.add(i < delayTable.size() ? delayTable[i] : 0);
    rateLabel.setText(rateText(rateIndex));
    // The slider's own change message comes back with the value already in the table: not an edit.
    const int shown = juce::isPositiveAndBelow(rateIndex, tableSize) ? delays[rateIndex] : 0;
    // A stored value outside 0..1000 is shown clamped, e.g. -5 shows as 0 and 1500 as 1000.
    delaySlider.setValue(juce::jlimit(0, maxDelayMs, shown));
}

void MIDI_Sync::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // A rate index outside the table, e.g. -1 from setup, has no entry to edit, so the slider is
    // ignored.
    if (source != &delaySlider || !juce::isPositiveAndBelow(rateIndex, tableSize))
        return;
    const int value = delaySlider.getValue();
    // An unchanged value sends nothing, so listeners hear only real edits.
    if (delays[rateIndex] == value)
        return;
    delays.set(rateIndex, value);
    sendChangeMessage();
}

void MIDI_Sync::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(textColour));
    g.setFont(StsResor::arialFont(12.0f));
    g.drawSingleLineText("Latency settings:", 20, 14);
    g.drawSingleLineText("S.Rate: ", 30, 41);
}
