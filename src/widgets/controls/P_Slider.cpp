/*
 * Drives one touch slider strip: the mouse height sets the slider's position and the horizontal
 * place, counted from designWidth, sets the shared pressure, each limited to 0..127. Values live
 * in the TouchStrip: the getters read it, and each edit is announced, through the Touch object
 * while the mouse is down, then stored back so paint and the getters see it. Paint lights a column
 * of nine lamps for the position and another for the pressure, from the bottom up. showValues
 * updates the display without announcing, and a screen reader reaches the position through a
 * ranged value interface.
 */
#include "widgets/controls/P_Slider.h"

#include "model/ParameterTable.h"
#include "widgets/art/StsResor.h"
#include "widgets/controls/RangedValueAccess.h"
#include "widgets/controls/TouchSliders.h"

#include <array>
#include <cmath>

namespace sliders = vantle::touchSliders;

namespace
{
constexpr std::array<int, 9> lampY{113, 100, 87, 74, 61, 48, 35, 22, 9};
constexpr int positionColumnX = 21, pressureColumnX = 6, lampSize = 8;
constexpr juce::uint32 positionLampColour = 0xFF800000;
constexpr juce::uint32 pressureLampColour = 0xFFA3A3A3;

int toDesign(int pixels, float scale)
{
    return static_cast<int>(std::trunc(static_cast<float>(pixels) / scale));
}
} // namespace

// Any index other than 2 is treated as slider 1.
P_Slider::P_Slider(TouchStrip& stripToUse, int index) : strip(stripToUse), sliderIndex(index == 2 ? 2 : 1)
{
    setSize(designWidth, designHeight);
    // A screen reader names the strip as the host does its parameter.
    setTitle(
        strip.parameterName(sliderIndex == 1 ? ParameterTable::slider1Index : ParameterTable::slider2Index));
}

// A touch cut short by the panel going away must not leave the host's gestures open.
P_Slider::~P_Slider()
{
    touch.release(strip);
}

void P_Slider::announce(int offset, int value)
{
    if (touching)
        touch.announce(strip, offset, value);
    else
        sliders::announce(strip, offset, value);
}

void P_Slider::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    repaint();
}

int P_Slider::getPosition() const
{
    return sliders::position(strip, sliderIndex);
}

int P_Slider::getPressure() const
{
    return sliders::pressure(strip);
}

void P_Slider::setFromMouse(int position, int pressure)
{
    position = juce::jlimit(0, sliders::maxValue, position);
    pressure = juce::jlimit(0, sliders::maxValue, pressure);
    // Compared with the strip's values before they are stored below, so only the changed ones are
    // announced.
    const bool positionChanged = position != getPosition();
    const bool pressureChanged = pressure != getPressure();
    if (!positionChanged && !pressureChanged)
        return;
    if (positionChanged)
        announce(sliders::positionOffset(sliderIndex), position);
    if (pressureChanged)
        announce(ParameterTable::sliderPressIndex, pressure);
    sliders::store(strip, sliders::positionOffset(sliderIndex), position);
    sliders::store(strip, ParameterTable::sliderPressIndex, pressure);
    repaint();
    sendChangeMessage();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

// Stores the values without announcing them or sending a change message, repainting only if either
// differed.
void P_Slider::showValues(int position, int pressure)
{
    position = juce::jlimit(0, sliders::maxValue, position);
    pressure = juce::jlimit(0, sliders::maxValue, pressure);
    const bool changed = position != getPosition() || pressure != getPressure();
    sliders::store(strip, sliders::positionOffset(sliderIndex), position);
    sliders::store(strip, ParameterTable::sliderPressIndex, pressure);
    if (changed)
        repaint();
}

void P_Slider::followMouse(const juce::MouseEvent& e)
{
    // Design y 0 (the top) gives 127 and y 127 gives 0; pressure is x minus designWidth, so any x
    // left of designWidth is negative and limits to 0.
    setFromMouse(127 - toDesign(e.y, scale), toDesign(e.x, scale) - designWidth);
}

// Touching the strip sets the value at once, as on the instrument.
void P_Slider::mouseDown(const juce::MouseEvent& e)
{
    touching = true;
    followMouse(e);
}

void P_Slider::mouseDrag(const juce::MouseEvent& e)
{
    followMouse(e);
}

void P_Slider::mouseUp(const juce::MouseEvent&)
{
    // An unlatched slider drops both position and pressure to 0 while touching is still set, so
    // the drop is part of the gesture that release then closes.
    if (sliders::latch(strip, sliderIndex) < 1)
        setFromMouse(0, 0);
    touching = false;
    touch.release(strip);
}

// Row 0 is the bottom lamp; value 60 lights rows 0 to 4, since row 5 needs at least 64.
bool P_Slider::lampLit(int row, int value)
{
    switch (row)
    {
    case 0:
        return value > 0;
    case 1:
        return value > 12;
    case 2:
        return value > 24;
    case 3:
        return value > 33;
    case 4:
        return value > 50;
    case 5:
        return value >= 64;
    case 6:
        return value > 88;
    case 7:
        return value > 100;
    case 8:
        return value > 113;
    default:
        return false;
    }
}

void P_Slider::paint(juce::Graphics& g)
{
    const auto s = scale;
    pictures->drawPicture(g, vantle::PictureId::sliderStrip, {0, 0, designWidth, designHeight},
                          {0.0f, 0.0f, designWidth * s, designHeight * s});

    const int position = getPosition();
    const int pressure = getPressure();
    // lampY runs from 113 down to 9, so lit rows climb the strip as the value grows.
    for (int row = 0; row < static_cast<int>(lampY.size()); ++row)
    {
        const auto y = static_cast<float>(lampY[static_cast<size_t>(row)]) * s;
        if (lampLit(row, position))
        {
            g.setColour(juce::Colour(positionLampColour));
            g.fillRect(juce::Rectangle<float>(positionColumnX * s, y, lampSize * s, lampSize * s));
        }
        if (lampLit(row, pressure))
        {
            g.setColour(juce::Colour(pressureLampColour));
            g.fillRect(juce::Rectangle<float>(pressureColumnX * s, y, lampSize * s, lampSize * s));
        }
    }
}

// A screen reader reads and sets the slider's position; the pressure stays as it is.
std::unique_ptr<juce::AccessibilityHandler> P_Slider::createAccessibilityHandler()
{
    // The setter keeps the current pressure, so only the position changes, within
    // 0..sliders::maxValue.
    auto access = std::make_unique<RangedValueAccess>(
        0, sliders::maxValue, [this] { return getPosition(); }, [](int v) { return juce::String(v); },
        [this](int v) { setFromMouse(v, getPressure()); });
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::slider, juce::AccessibilityActions{},
        juce::AccessibilityHandler::Interfaces{std::move(access)});
}
