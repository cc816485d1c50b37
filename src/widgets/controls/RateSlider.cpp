/*
 * Shows a 0..1000 ms value on a bar and changes it by mouse, timer or screen reader. A press
 * between the arrows starts a drag that maps x to a value. A press on an end arrow starts a 100 ms
 * timer that steps by one until release. Every change goes through setValue, which clamps, drops
 * unchanged values, repaints, sends a change message and notifies screen readers.
 */
#include "widgets/controls/RateSlider.h"

#include "widgets/art/StsResor.h"
#include "widgets/controls/RangedValueAccess.h"

#include <cmath>

namespace
{
constexpr int arrowWidth = 18;
constexpr int barLength = 164;
constexpr juce::uint32 textColour = 0xFFFFF2FF;
} // namespace

RateSlider::RateSlider()
{
    setSize(width, height);
}

void RateSlider::setValue(int newValue)
{
    // Clamped as an int and stored as a float; value only ever holds whole numbers, so the
    // equality test is exact.
    const auto limited = static_cast<float>(juce::jlimit(0, static_cast<int>(maxValue), newValue));
    if (limited == value)
        return;
    value = limited;
    repaint();
    sendChangeMessage();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void RateSlider::mouseDown(const juce::MouseEvent& e)
{
    leftPressed = rightPressed = dragging = false;
    // x 18..182 is the bar; 17 and below is the left arrow, 183 and above the right one.
    if (e.x > 17 && e.x < 183)
    {
        downX = e.x;
        dragging = true;
    }
    else
    {
        rightPressed = e.x >= 183;
        leftPressed = !rightPressed;
        repeatStep = rightPressed ? 1 : -1;
        // The first step comes after one interval, not on the press itself.
        startTimer(repeatIntervalMs);
        repaint();
    }
}

void RateSlider::mouseDrag(const juce::MouseEvent& e)
{
    // The x past the left arrow is divided by 0.164 pixels per ms and truncated: x = 100 gives 82
    // / 0.164 = 500. Positions beyond either end are clamped by setValue.
    if (dragging)
        setValue(static_cast<int>(std::trunc(static_cast<float>(e.x - arrowWidth) / pixelsPerUnit)));
}

void RateSlider::mouseUp(const juce::MouseEvent&)
{
    leftPressed = rightPressed = dragging = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    // At either limit setValue ignores the repeat, so holding an arrow simply stops there.
    setValue(static_cast<int>(std::trunc(value + static_cast<float>(repeatStep))));
}

void RateSlider::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::white);
    pictures->drawPicture(g, vantle::PictureId::rateBar, {0, 0, width, height}, {0.0f, 0.0f, width, height});
    if (leftPressed)
        pictures->drawPicture(g, vantle::PictureId::rateBarLit, {0, 0, arrowWidth, height},
                              {0.0f, 0.0f, arrowWidth, height});
    if (rightPressed)
        pictures->drawPicture(g, vantle::PictureId::rateBarLit, {width - arrowWidth, 0, arrowWidth, height},
                              {static_cast<float>(width - arrowWidth), 0.0f, arrowWidth, height});

    // Covers the bar right of the value in black: at 500 ms filled = 82, so black runs from x 100
    // over the remaining 82 of 164 pixels.
    const int filled = static_cast<int>(pixelsPerUnit * value);
    g.setColour(juce::Colours::black);
    g.fillRect(filled + arrowWidth, 1, barLength - filled, 16);

    g.setColour(juce::Colour(textColour));
    g.setFont(StsResor::arialFont(13.0f));
    g.drawText(juce::String(juce::roundToInt(value)) + " ms", juce::Rectangle<int>(28, 0, 140, 18),
               juce::Justification::centred, false);
}

std::unique_ptr<juce::AccessibilityHandler> RateSlider::createAccessibilityHandler()
{
    auto access = std::make_unique<RangedValueAccess>(
        0, getMaxValue(), [this] { return getValue(); }, [](int v) { return juce::String(v) + " ms"; },
        [this](int v) { setValue(v); });
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::move(access)});
}
