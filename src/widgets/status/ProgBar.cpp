/*
 * Draws a dimmed overlay with a centred 400 x 40 box holding a progress track, a bar, a text label
 * and the CANCEL and RETRY buttons. setRange and setProgress clamp the current value. setProgress
 * and showStalled set the text and whether RETRY is visible. These three then call resized, which
 * works out the bar width and the label position from that state.
 */
#include "widgets/status/ProgBar.h"

namespace
{
// (400 - 384) / 2 = 8, so the track sits 8 pixels inside the box on the left and at the top.
constexpr int trackInset = (ProgBar::boxWidth - ProgBar::trackWidth) / 2;
constexpr int belowBar = 40; // the text and CANCEL sit this far below the bar
constexpr int labelWidth = 88;
constexpr int cancelX = 319;
constexpr int cancelWidth = 60;
// 319 - 60 - 6 = 253, so RETRY, as wide as CANCEL, ends 6 pixels left of CANCEL.
constexpr int retryX = cancelX - cancelWidth - 6;
constexpr int stalledLabelWidth = 120; // room for "NO ANSWER" beside RETRY

// The track and bar are TextButtons used only as coloured plates, so they never take clicks or
// keyboard focus.
void colourButton(juce::TextButton& button, juce::uint32 colour, juce::uint32 onColour)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(colour));
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colour(onColour));
    button.setInterceptsMouseClicks(false, false);
    button.setWantsKeyboardFocus(false);
}
} // namespace

ProgBar::ProgBar()
{
    colourButton(track, 0xFF767681, 0xFF9B9BA6);
    colourButton(bar, 0xFF37A6C8, 0xFF113F48);
    label.setup("-", "Arial", 18.0f);
    label.setFontStyle(juce::Font::bold);
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(track);
    addAndMakeVisible(bar);
    addAndMakeVisible(label);
    addAndMakeVisible(cancelButton);
    // RETRY starts hidden, and showStalled reveals it.
    addChildComponent(retryButton);
    setTitle("Transfer progress");
}

ProgBar::~ProgBar() = default;

void ProgBar::setRange(int newMinimum, int newMaximum)
{
    minimum = newMinimum;
    // A maximum given below the minimum is raised to the minimum. The current value is then
    // clamped into the new range.
    maximum = juce::jmax(newMinimum, newMaximum);
    current = juce::jlimit(minimum, maximum, current);
    resized();
}

void ProgBar::setProgress(int value, const juce::String& text)
{
    current = juce::jlimit(minimum, maximum, value);
    label.setText(text);
    // RETRY is hidden before resized runs, so the label goes back to its centred place.
    retryButton.setVisible(false);
    resized();
}

void ProgBar::showStalled(const juce::String& text)
{
    // The current value is kept, so the bar stays where the transfer stalled.
    label.setText(text);
    retryButton.setVisible(true);
    resized();
}

void ProgBar::hideRetry()
{
    retryButton.setVisible(false);
}

int ProgBar::barWidth() const
{
    // 3 pixels per step (127 fills 381 of the 384 track pixels); never wider than the track.
    const long long width = static_cast<long long>(current) * pixelsPerStep;
    return static_cast<int>(juce::jlimit(0LL, static_cast<long long>(trackWidth), width));
}

juce::Rectangle<int> ProgBar::getBox() const
{
    // The box is centred in the component. With an odd amount of spare space, the extra pixel
    // falls to the right and below.
    return {(getWidth() - boxWidth) / 2, (getHeight() - boxHeight) / 2, boxWidth, boxHeight};
}

void ProgBar::resized()
{
    const auto box = getBox();
    const juce::Rectangle<int> trackArea(box.getX() + trackInset, box.getY() + trackInset, trackWidth,
                                         trackHeight);
    track.setBounds(trackArea);
    bar.setBounds(trackArea.withWidth(barWidth()));
    // The label and buttons sit 40 pixels below the track's top, which is 48 below the box's top
    // and so under the 40-pixel box.
    const int belowY = trackArea.getY() + belowBar;
    if (retryButton.isVisible())
        label.setBounds(box.getX() + retryX - 8 - stalledLabelWidth, belowY, stalledLabelWidth, trackHeight);
    else
        label.setBounds(box.getX() + (boxWidth - labelWidth) / 2, belowY, labelWidth, trackHeight);
    cancelButton.setLayout(box.getX() + cancelX, belowY, cancelWidth, trackHeight);
    retryButton.setLayout(box.getX() + retryX, belowY, cancelWidth, trackHeight);
}

void ProgBar::paint(juce::Graphics& g)
{
    // Semi-transparent black dims everything the overlay covers. paint runs before the children
    // draw, so the dark plates lie under the label and CANCEL.
    g.fillAll(juce::Colour(0xAA000000));
    g.setColour(juce::Colour(0xFF050606));
    g.fillRoundedRectangle(getBox().toFloat(), 10.0f);
    g.fillRoundedRectangle(label.getBounds().expanded(6, 4).toFloat(), 5.0f);
    g.setColour(juce::Colours::black);
    g.fillRect(cancelButton.getBounds().expanded(4, 4));
}
