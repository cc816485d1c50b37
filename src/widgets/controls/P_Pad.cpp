/*
 * Maps mouse positions on the pad to the two touch-slider values and paints them back as crosshair
 * lines. Pixels are divided by the scale to get design pixels, and the 88 usable design pixels map
 * onto 0..127 on each axis. While the mouse is down, changes are announced through the Touch
 * object; otherwise each is announced alone. Every change is also stored into the TouchStrip,
 * which paint reads.
 */
#include "widgets/controls/P_Pad.h"

#include "model/ParameterTable.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/TouchSliders.h"

#include <cmath>

namespace sliders = vantle::touchSliders;

namespace
{
// 88 usable pixels spread over the 128 values.
constexpr double valuesPerPixel = 1.4545455;
constexpr double pixelsPerValue = 0.6875;
constexpr juce::uint32 crossColour = 0xFFC8C8C8;

int toDesign(int pixels, float scale)
{
    // Truncates toward zero, so pixel 45 at scale 2 becomes design pixel 22.
    return static_cast<int>(std::trunc(static_cast<float>(pixels) / scale));
}

int padValue(int designPixels)
{
    // 44 design pixels give 64; 88 or more give 127, and anything left of 0 gives 0.
    return static_cast<int>(juce::jlimit(0.0, 127.0, designPixels * valuesPerPixel));
}
} // namespace

P_Pad::P_Pad(TouchStrip& stripToUse) : strip(stripToUse)
{
    setSize(designSize, designSize);
}

// A touch cut short by the panel going away must not leave the host's gestures open.
P_Pad::~P_Pad()
{
    touch.release(strip);
}

void P_Pad::announce(int offset, int value)
{
    if (touching)
        touch.announce(strip, offset, value);
    else
        sliders::announce(strip, offset, value);
}

void P_Pad::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    repaint();
}

void P_Pad::setFromMouse(int a, int b)
{
    a = juce::jlimit(0, sliders::maxValue, a);
    b = juce::jlimit(0, sliders::maxValue, b);
    // Announcements, stores, repaint and the change message only follow a real change on either
    // axis.
    if (a == positionY && b == positionX)
        return;
    if (a != positionY)
        announce(ParameterTable::slider1Index, a);
    if (b != positionX)
        announce(ParameterTable::slider2Index, b);
    positionY = a;
    positionX = b;
    // The pad draws the TouchStrip's values; keep them in step even before the edit entry has stored them.
    sliders::store(strip, ParameterTable::slider1Index, a);
    sliders::store(strip, ParameterTable::slider2Index, b);
    repaint();
    sendChangeMessage();
}

void P_Pad::followMouse(const juce::MouseEvent& e)
{
    // The y axis is flipped so the top of the pad gives the largest slider 1 value: design y 0
    // becomes 88, which maps to 127.
    setFromMouse(padValue(88 - toDesign(e.y, scale)), padValue(toDesign(e.x, scale)));
}

void P_Pad::mouseDown(const juce::MouseEvent& e)
{
    touching = true;
    followMouse(e);
}

void P_Pad::mouseDrag(const juce::MouseEvent& e)
{
    followMouse(e);
}

void P_Pad::mouseUp(const juce::MouseEvent&)
{
    // Runs while touching is still true, so a spring-back to zero belongs to the same gesture that
    // release then closes.
    if (sliders::latch(strip, 1) == 0)
        setFromMouse(0, positionX);
    if (sliders::latch(strip, 2) == 0)
        setFromMouse(positionY, 0);
    touching = false;
    touch.release(strip);
}

void P_Pad::paint(juce::Graphics& g)
{
    const auto s = scale;
    pictures->drawPicture(g, vantle::PictureId::pad, {0, 0, designSize, designSize},
                          {0.0f, 0.0f, designSize * s, designSize * s});

    g.setColour(juce::Colour(crossColour));
    const auto lineWidth = juce::jmax(1.0f, s);
    const int slider1 = sliders::position(strip, 1);
    const int slider2 = sliders::position(strip, 2);
    if (slider1 > 0)
    {
        // Slider 1 at 127 draws at design y 1 (88 - 87.3 + 1, truncated); a value of 0 draws no
        // line at all.
        const auto y =
            static_cast<float>(juce::jmax(1, static_cast<int>(88 - slider1 * pixelsPerValue + 1))) * s;
        g.fillRect(juce::Rectangle<float>(s, y, 88.0f * s, lineWidth));
    }
    if (slider2 > 0)
    {
        const auto x = static_cast<float>(static_cast<int>(slider2 * pixelsPerValue + 1)) * s;
        g.fillRect(juce::Rectangle<float>(x, s, lineWidth, 88.0f * s));
    }
}

std::unique_ptr<juce::AccessibilityHandler> P_Pad::createAccessibilityHandler()
{
    return createIgnoredAccessibilityHandler(*this);
}
