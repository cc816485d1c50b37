/*
 * Drives a component's mouse and wheel handlers directly, without the desktop. press records the
 * buttons, the position and the time, and clears the drag flag; drag sets that flag; release sends
 * mouse-up and then clears the buttons. Each event carries the press position, press time, held
 * buttons and drag flag, so a handler sees consistent values. Calls are meant to run press, then
 * drags, then release. Wheel events are always delivered at (1, 1).
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Synthesized mouse and wheel events, delivered to a component's own handlers as JUCE would deliver
// them: one press, any number of drag steps and a release, all in the component's pixels.
namespace vantle::test
{
class ControlMouse
{
public:
    explicit ControlMouse(juce::Component& target) : component(target) {}

    void press(int x, int y, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        held = buttons;
        downAt = {static_cast<float>(x), static_cast<float>(y)};
        downTime = juce::Time::getCurrentTime();
        dragged = false;
        component.mouseDown(event(x, y));
    }
    void drag(int x, int y)
    {
        dragged = true;
        component.mouseDrag(event(x, y));
    }
    void release(int x, int y)
    {
        component.mouseUp(event(x, y));
        // Cleared only after mouseUp, so the up event still reports which button was held.
        held = {};
    }
    void click(int x, int y, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        press(x, y, buttons);
        release(x, y);
    }
    void rightClick(int x, int y) { click(x, y, juce::ModifierKeys::rightButtonModifier); }
    void move(int x, int y) { component.mouseMove(event(x, y)); }
    void wheel(float deltaY, float deltaX = 0.0f)
    {
        juce::MouseWheelDetails details{};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        component.mouseWheelMove(event(1, 1), details);
    }

private:
    juce::Component& component;
    juce::ModifierKeys held;
    juce::Point<float> downAt;
    juce::Time downTime;
    bool dragged = false;

    juce::MouseEvent event(int x, int y) const
    {
        const auto now = juce::Time::getCurrentTime();
        // The target is both the event's component and its originator, so positions are already in
        // its own pixels.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(),
                                {static_cast<float>(x), static_cast<float>(y)}, held, 1.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, &component, &component, now, downAt, downTime, 1, dragged);
    }
};
} // namespace vantle::test
