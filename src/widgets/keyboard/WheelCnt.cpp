/*
 * Implements a pitch or modulation wheel whose value is a whole number in 0..127 held as a float.
 * The wheel is shown as one frame of a film strip, chosen by value * framesPerUnit. A drag changes
 * the value by the pixels moved since the press, and a mouse-wheel step changes it by one; each
 * user change goes to KeyboardActions through send(). On release the pitch wheel is set back to
 * the centre and sent, and the destructor sends the centre bend if the wheel goes away while held
 * off centre.
 */
#include "widgets/keyboard/WheelCnt.h"

#include "widgets/keyboard/KeyboardPlay.h"

#include <cmath>

namespace play = vantle::keyboardPlay;

namespace
{
// Design size of the wheel and the size of one frame in the strip picture.
constexpr int designWidth = 31;
constexpr int designHeight = 112;
// Bend is value * 128: the centre 64 sends 8192 and 127 sends 16256.
constexpr int bendPerUnit = 128;
constexpr int frameWidth = 55;
constexpr int frameHeight = 200;
} // namespace

WheelCnt::WheelCnt(KeyboardActions& actionsToUse, bool pitch)
    : actions(actionsToUse), isPitch(pitch), value(pitch ? static_cast<float>(pitchCentre) : 0.0f)
{
    // The frame is truncated: value 64 gives 64 * 34 / 127 = 17.1, so frame 17; value 127 gives
    // 34, the last of 35 frames.
    frame = static_cast<int>(value * framesPerUnit);
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
    setScale(1.0f);
}

WheelCnt::~WheelCnt()
{
    if (isPitch && heldByMouse && static_cast<int>(value) != pitchCentre)
        play::pitchBend(actions, pitchCentre * bendPerUnit);
}

void WheelCnt::setScale(float newScale)
{
    scale = newScale > 0.0f ? newScale : 1.0f;
    setSize(static_cast<int>(designWidth * scale), static_cast<int>(designHeight * scale));
    repaint();
}

void WheelCnt::setValue(float v, bool sendIt)
{
    // Flooring before clamping keeps the value whole: 64.9 becomes 64 and 130 becomes 127.
    v = juce::jlimit(static_cast<float>(minValue), static_cast<float>(maxValue), std::floor(v));
    // An unchanged value returns early, so nothing is sent or repainted.
    if (v == value)
        return;
    value = v;
    frame = static_cast<int>(value * framesPerUnit);
    if (sendIt)
        send();
    repaint();
}

void WheelCnt::send()
{
    if (isPitch)
        play::pitchBend(actions, static_cast<int>(value) * bendPerUnit);
    else
        play::modulation(actions, static_cast<int>(value));
}

void WheelCnt::mouseDown(const juce::MouseEvent& e)
{
    heldByMouse = true;
    downY = e.y;
    startValue = static_cast<int>(value);
}

void WheelCnt::mouseDrag(const juce::MouseEvent& e)
{
    // The value follows the distance from the press in component pixels: 10 pixels up from a start
    // of 64 gives 74.
    const int v = startValue + downY - e.y;
    if (static_cast<float>(v) != value)
        setValue(static_cast<float>(v), true);
}

void WheelCnt::mouseUp(const juce::MouseEvent&)
{
    heldByMouse = false;
    // Springing back goes through setValue, so a bend is sent only if the wheel was off centre.
    if (isPitch)
        setValue(static_cast<float>(pitchCentre), true);
}

void WheelCnt::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY > 0.0f)
        setValue(value + 1.0f, true);
    else if (wheel.deltaY < 0.0f)
        setValue(value - 1.0f, true);
}

void WheelCnt::paint(juce::Graphics& g)
{
    // One frame of the film strip, stretched over the wheel.
    pictures->drawPicture(g, vantle::PictureId::wheelStrip,
                          juce::Rectangle<int>(StsResor::wheelStripX(frame), 0, frameWidth, frameHeight),
                          juce::Rectangle<float>(0.0f, 0.0f, designWidth * scale, designHeight * scale));
}
