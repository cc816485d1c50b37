/*
 * Implements a toggle box whose state lives in two flags, on and pressed. A mouse press sets
 * pressed and flips on through flip(), which repaints, broadcasts a change message and notifies
 * any accessibility handler; the release clears pressed again. paint() chooses one of three
 * pictures from those two flags. It draws the caption itself only while drawsCaption is set;
 * otherwise the owner calls drawCaption() in its own coordinates. setOn() changes the state for
 * the owner without sending a change message.
 */
#include "widgets/controls/Check_But.h"

#include "widgets/art/StsResor.h"

Check_But::Check_But()
{
    // 22 x 15 leaves room for the 20 x 11 picture that paint() draws at offset (2, 2).
    setSize(22, 15);
}

void Check_But::setCaption(const juce::String& text, int y, int width, float height)
{
    caption = text;
    captionHeight = height;
    captionColour = juce::Colours::white;
    drawsCaption = false;
    setTitle(text);
    // Only y and width come from the caller: x is always 20 and the height always 15, whatever
    // captionHeight is.
    setBounds(20, y, width, 15);
}

void Check_But::setDrawsCaption(bool drawsItself)
{
    drawsCaption = drawsItself;
    repaint();
}

void Check_But::setOn(bool shouldBeOn)
{
    // Returning early means an unchanged value neither repaints nor raises an accessibility event;
    // unlike flip(), no change message is sent, so the owner's listeners are not called back.
    if (on == shouldBeOn)
        return;
    on = shouldBeOn;
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void Check_But::drawCaption(juce::Graphics& g) const
{
    g.setColour(captionColour);
    g.setFont(StsResor::arialFont(captionHeight));
    // getX() and getY() shift the 300 x 15 text area into the parent's coordinates.
    g.drawText(caption, juce::Rectangle<int>(getX() + 30, getY(), 300, 15), juce::Justification::centredLeft,
               true);
}

void Check_But::flip()
{
    on = !on;
    repaint();
    sendChangeMessage();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void Check_But::mouseDown(const juce::MouseEvent&)
{
    // Set before flip() so the pressed picture shows from this repaint until mouseUp() clears the
    // flag.
    pressed = true;
    flip();
}

void Check_But::mouseUp(const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint(juce::Graphics& g)
{
    if (drawsCaption)
    {
        g.setColour(captionColour);
        g.setFont(StsResor::arialFont(captionHeight));
        g.drawText(caption, juce::Rectangle<int>(30, 0, 300, 15), juce::Justification::centredLeft, true);
    }
    // pressed takes priority over on, so a held click always shows checkPressed whatever the new
    // state is.
    const auto picture = pressed ? vantle::PictureId::checkPressed
                                 : (on ? vantle::PictureId::checkOn : vantle::PictureId::checkOff);
    pictures->drawPicture(g, picture, {0, 0, 20, 11}, {2.0f, 2.0f, 20.0f, 11.0f});
}

std::unique_ptr<juce::AccessibilityHandler> Check_But::createAccessibilityHandler()
{
    juce::AccessibilityActions actions;
    // Both assistive actions go through flip(), so they broadcast a change exactly as a click
    // does, but they never touch pressed.
    actions.addAction(juce::AccessibilityActionType::toggle, [this] { flip(); });
    actions.addAction(juce::AccessibilityActionType::press, [this] { flip(); });
    class Handler : public juce::AccessibilityHandler
    {
    public:
        Handler(Check_But& b, juce::AccessibilityActions a)
            : juce::AccessibilityHandler(b, juce::AccessibilityRole::toggleButton, std::move(a)), box(b)
        {
        }
        juce::AccessibleState getCurrentState() const override
        {
            // Always reported as checkable; checked is read live from the box at each query.
            auto state = juce::AccessibilityHandler::getCurrentState().withCheckable();
            return box.isOn() ? state.withChecked() : state;
        }

    private:
        Check_But& box;
    };
    return std::make_unique<Handler>(*this, std::move(actions));
}
