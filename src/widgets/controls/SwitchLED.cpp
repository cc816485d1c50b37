/*
 * Implements the lamp toggle. A click on the lamp area, or a screen reader's toggle or press
 * action, goes through flip(), which inverts the state, sends a change message, repaints and tells
 * accessibility clients. setOn() changes the state for the owner without a change message. paint()
 * chooses the lamp frame by the state.
 */
#include "widgets/controls/SwitchLED.h"

#include "widgets/art/StsResor.h"

SwitchLED::SwitchLED()
{
    setSize(100, 15);
}

void SwitchLED::setCaption(const juce::String& text, juce::Colour colour, float height)
{
    caption = text;
    captionColour = colour;
    captionHeight = height;
    setTitle(text);
    repaint();
}

void SwitchLED::setOn(bool shouldBeOn)
{
    // An equal state returns at once, so repeated updates from the owner neither repaint nor
    // announce anything.
    if (on == shouldBeOn)
        return;
    on = shouldBeOn;
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void SwitchLED::flip()
{
    on = !on;
    // Only flip() broadcasts, so the owner hears the user's switches and not the values it set
    // itself through setOn().
    sendChangeMessage();
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void SwitchLED::mouseDown(const juce::MouseEvent& e)
{
    // Only the leftmost 20 pixels react; a click on the caption does nothing.
    if (e.x < lampHitWidth)
        flip();
}

void SwitchLED::paint(juce::Graphics& g)
{
    // The source rectangle starts at x 15 when on and at x 0 when off; either frame lands at (0,
    // 5).
    pictures->drawPicture(g, vantle::PictureId::lampStrip, {on ? 15 : 0, 0, 14, 9},
                          {0.0f, 5.0f, 14.0f, 9.0f});
    g.setColour(captionColour);
    g.setFont(StsResor::arialFont(captionHeight));
    g.drawText(caption, juce::Rectangle<int>(20, 0, 140, 18), juce::Justification::centredLeft, true);
}

std::unique_ptr<juce::AccessibilityHandler> SwitchLED::createAccessibilityHandler()
{
    juce::AccessibilityActions actions;
    actions.addAction(juce::AccessibilityActionType::toggle, [this] { flip(); });
    actions.addAction(juce::AccessibilityActionType::press, [this] { flip(); });
    class Handler : public juce::AccessibilityHandler
    {
    public:
        Handler(SwitchLED& l, juce::AccessibilityActions a)
            : juce::AccessibilityHandler(l, juce::AccessibilityRole::toggleButton, std::move(a)), lamp(l)
        {
        }
        juce::AccessibleState getCurrentState() const override
        {
            // Always checkable, so the toggle state is reported even while off; checked follows
            // isOn() at each query.
            auto state = juce::AccessibilityHandler::getCurrentState().withCheckable();
            return lamp.isOn() ? state.withChecked() : state;
        }

    private:
        SwitchLED& lamp;
    };
    return std::make_unique<Handler>(*this, std::move(actions));
}
