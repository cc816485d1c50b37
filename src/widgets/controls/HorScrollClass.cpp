/*
 * Draws and drives a horizontal scroll bar whose value runs 0..maxValue. The thumb's left edge
 * sits endWidth pixels plus value times travel()/maxValue from the left, where travel is the width
 * left after the thumb and both end buttons; the hit test, drag and paint all place the thumb this
 * way. Each real change goes through setValue, which clamps, sends a change message, repaints and
 * tells the accessibility handler.
 */
#include "widgets/controls/HorScrollClass.h"

#include "widgets/art/StsResor.h"
#include "widgets/controls/RangedValueAccess.h"

#include <cmath>

namespace
{
constexpr juce::uint32 trackColour = 0xFF808080;
constexpr juce::uint32 trackFrameColour = 0xFF616161;
constexpr juce::uint32 arrowColour = 0xFFD8D8D8;
constexpr int sliceX = 5, sliceWidth = 2, barHeight = 14;

// Fills a triangle 7 pixels tall centred in box, its tip 2.5 pixels from the centre toward the
// side it points to.
void drawArrow(juce::Graphics& g, juce::Rectangle<float> box, bool pointsRight)
{
    const auto c = box.getCentre();
    juce::Path p;
    const float dx = pointsRight ? 2.5f : -2.5f;
    p.addTriangle(c.x + dx, c.y, c.x - dx, c.y - 3.5f, c.x - dx, c.y + 3.5f);
    g.setColour(juce::Colour(arrowColour));
    g.fillPath(p);
}
} // namespace

HorScrollClass::HorScrollClass()
{
    setSize(40, barHeight);
}

void HorScrollClass::setMaxValue(int newMax)
{
    // At least 1, so every division by maxValue in the thumb mapping stays defined.
    maxValue = juce::jmax(1, newMax);
    if (value > maxValue)
        setValue(maxValue);
    invalidateAccessibilityHandler(); // its range changed
    repaint();
}

void HorScrollClass::setValue(int newValue)
{
    newValue = juce::jlimit(0, maxValue, newValue);
    // An unchanged value sends nothing, so setting the same value twice broadcasts once.
    if (newValue == value)
        return;
    value = newValue;
    sendChangeMessage();
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

float HorScrollClass::getThumbX() const
{
    // travel()/maxValue divides integers before the cast, so each step is a whole number of
    // pixels: a 200-wide bar has travel 112 and steps of 10, and value 3 puts the edge at 44.
    return static_cast<float>(travel() / maxValue) * static_cast<float>(value) + endWidth;
}

void HorScrollClass::mouseDown(const juce::MouseEvent& e)
{
    const auto x = static_cast<float>(e.x);
    const auto thumbX = getThumbX();
    // The end buttons are taken as squares as wide as the bar is high; a click on the track either
    // side of the thumb moves by pageStep.
    if (e.x < getHeight())
        setValue(value - 1);
    else if (e.x > getWidth() - getHeight())
        setValue(value + 1);
    else if (x < thumbX)
        setValue(value - pageStep);
    else if (x > thumbX + static_cast<float>(thumbWidth))
        setValue(value + pageStep);
}

void HorScrollClass::mouseDrag(const juce::MouseEvent& e)
{
    const float pixelsPerValue = static_cast<float>(travel()) / static_cast<float>(maxValue);
    if (pixelsPerValue <= 0.0f)
        return; // too narrow to have a track
    // Centres the thumb on the pointer: on a 200-wide bar, x 100 gives (100 - 30 - 14) / 10.18 =
    // 5.5, truncated to 5; limiting to -1..maxValue+1 keeps the float in int range before setValue
    // clamps it.
    const float v = static_cast<float>(e.x - thumbWidth / 2 - endWidth) / pixelsPerValue;
    setValue(static_cast<int>(std::trunc(juce::jlimit(-1.0f, static_cast<float>(maxValue) + 1.0f, v))));
}

void HorScrollClass::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const juce::Rectangle<int> slice{sliceX, 0, sliceWidth, barHeight};
    // One 2-pixel column of the thumb picture is stretched over the whole bar as its ground.
    pictures->drawPicture(g, vantle::PictureId::scrollThumb, slice, {0.0f, 0.0f, w, barHeight});
    drawArrow(g, {0.0f, 0.0f, endWidth, barHeight}, false);
    drawArrow(g, {w - endWidth, 0.0f, endWidth, barHeight}, true);

    const auto track = juce::Rectangle<float>(endWidth, 0.0f, w - 2 * endWidth, barHeight);
    g.setColour(juce::Colour(trackColour));
    g.fillRect(track);
    g.setColour(juce::Colour(trackFrameColour));
    g.drawRect(track, 1.0f);

    // Uses the floating step travel/maxValue, 10.18 pixels on a 200-wide bar.
    const float thumbLeft =
        endWidth + static_cast<float>(value) * (static_cast<float>(travel()) / static_cast<float>(maxValue));
    const auto thumb = juce::Rectangle<float>(thumbLeft, 0.0f, static_cast<float>(thumbWidth), barHeight);
    pictures->drawPicture(g, vantle::PictureId::scrollThumb, slice, thumb);
    g.setColour(juce::Colour(trackColour));
    g.fillRect(thumb.withWidth(1.0f));
}

std::unique_ptr<juce::AccessibilityHandler> HorScrollClass::createAccessibilityHandler()
{
    // The range is captured when the handler is made, which is why setMaxValue invalidates it.
    auto access = std::make_unique<RangedValueAccess>(
        0, maxValue, [this] { return getValue(); }, [](int v) { return juce::String(v); },
        [this](int v) { setValue(v); });
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::scrollBar, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::move(access)});
}
