/*
 * Implements a push button in several styles. The command, page and dialog styles put a framework
 * TextButton child, drawn by the shared ChildLook, under a caption painted on top. The check box
 * and flat styles draw themselves and track presses themselves. Clicks from the child, from a
 * press and release on the button itself, from triggerClick and from a screen reader all pass
 * through notifyClick, which tells the change listeners and then the id listeners. The style is
 * fixed at construction and decides which of these paths are used.
 */
#include "widgets/status/StsBut.h"

#include "widgets/art/StsResor.h"

namespace
{
// Child geometry and colours of the styles that carry a TextButton.
struct ChildStyle
{
    // dy moves the child up from the button's top, and extraHeight makes it taller. Example: a 100
    // x 18 command button gets a child at y -3 that is 24 high, and a dialog button gets one at y
    // -5 that is 21 high.
    int dy, extraHeight;
    juce::uint32 fill, fillOn, caption;
    float fontHeight;
};

constexpr ChildStyle commandChild{-3, 6, 0xFFACAAAE, 0xFFACAAAE, 0xFF000000, 12.0f};
constexpr ChildStyle dialogChild{-5, 3, 0xFF5A6163, 0xFF000000, 0xFFFFFFFF, 13.0f};

// The check box, flat and any other style get no child and draw themselves.
const ChildStyle* childStyleFor(int style)
{
    switch (style)
    {
    case StsBut::commandStyle:
    case StsBut::pageStyle:
        return &commandChild;
    case StsBut::dialogStyle:
        return &dialogChild;
    default:
        return nullptr;
    }
}

// The check box takes presses on its box and the margin before the caption only.
constexpr int checkBoxHitWidth = 25;
constexpr int checkBoxCaptionX = 25;
} // namespace

// The body of the TextButton children: a softly lit rounded plate in the button colour, lighter under
// the pointer and darker while held. The caption is drawn by the StsBut on top.
class StsBut::ChildLook : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                              bool highlighted, bool down) override
    {
        // Shrinking by half a pixel puts the 1-pixel outline on whole pixels.
        const auto area = button.getLocalBounds().toFloat().reduced(0.5f);
        auto base = background;
        if (down)
            base = base.darker(0.25f);
        else if (highlighted)
            base = base.brighter(0.12f);
        g.setGradientFill(juce::ColourGradient::vertical(base.brighter(0.10f), area.getY(),
                                                         base.darker(0.12f), area.getBottom()));
        g.fillRoundedRectangle(area, 3.0f);
        g.setColour(base.darker(0.55f));
        g.drawRoundedRectangle(area, 3.0f, 1.0f);
    }
};

StsBut::StsBut(const juce::String& newCaption, int id, int buttonStyle)
    : caption(newCaption), buttonId(id), style(buttonStyle)
{
    // Childless styles draw their caption in colours.text. Styles with a child take their caption
    // colour and font height from their ChildStyle.
    captionColour = colours.text;
    if (const auto* childStyle = childStyleFor(style))
    {
        child = std::make_unique<juce::TextButton>();
        // The look-and-feel object is shared by every StsBut through SharedResourcePointer.
        child->setLookAndFeel(&childLook.get());
        child->setColour(juce::TextButton::buttonColourId, juce::Colour(childStyle->fill));
        child->setColour(juce::TextButton::buttonOnColourId, juce::Colour(childStyle->fillOn));
        child->setWantsKeyboardFocus(false);
        child->setTitle(caption);
        child->addListener(this);
        captionColour = juce::Colour(childStyle->caption);
        fontHeight = childStyle->fontHeight;
        addAndMakeVisible(*child);
    }
    setTitle(caption);
}

StsBut::~StsBut()
{
    if (child != nullptr)
    {
        child->removeListener(this);
        // Members are destroyed in reverse order, so childLook is released before child. Clearing
        // the child's look-and-feel here keeps the child from referring to a released object.
        child->setLookAndFeel(nullptr);
    }
}

void StsBut::setLayout(int x, int y, int w, int h, float newFontHeight, bool applyBounds)
{
    layout = {x, y, w, h};
    // A height of zero or less keeps the current font height.
    if (newFontHeight > 0.0f)
        setFontHeight(newFontHeight);
    if (applyBounds)
        setBounds(layout);
}

void StsBut::addListener(stsbutChangeListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void StsBut::removeListener(stsbutChangeListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void StsBut::addIdListener(stsbutIdListener* listener)
{
    if (listener != nullptr)
        idListeners.addIfNotAlreadyThere(listener);
}

void StsBut::removeIdListener(stsbutIdListener* listener)
{
    idListeners.removeFirstMatchingValue(listener);
}

void StsBut::setCaption(const juce::String& newCaption)
{
    // An unchanged caption skips the title updates and the repaint.
    if (caption == newCaption)
        return;
    caption = newCaption;
    setTitle(caption);
    if (child != nullptr)
        child->setTitle(caption);
    repaint();
}

void StsBut::setToggledOn(bool on)
{
    if (toggledOn == on)
        return;
    toggledOn = on;
    if (child != nullptr)
        child->setToggleState(on, juce::dontSendNotification);
    repaint();
}

void StsBut::setColours(const Colours& newColours)
{
    colours = newColours;
    if (child == nullptr)
        captionColour = colours.text;
    repaint();
}

void StsBut::setFontHeight(float height)
{
    fontHeight = height;
    repaint();
}

void StsBut::triggerClick()
{
    notifyClick();
}

void StsBut::notifyClick()
{
    // A listener may remove itself (or delete this button's owner's content) while being told; walk
    // copies, last added first.
    const juce::Component::SafePointer<StsBut> safeThis(this);
    const auto changeListeners = listeners;
    for (int i = changeListeners.size(); --i >= 0;)
    {
        changeListeners.getUnchecked(i)->buttonChanged(this);
        if (safeThis == nullptr)
            return;
    }
    // Id listeners are told only after every change listener has run, and only while the button
    // still exists.
    const auto clickListeners = idListeners;
    for (int i = clickListeners.size(); --i >= 0;)
    {
        clickListeners.getUnchecked(i)->buttonClicked(buttonId);
        if (safeThis == nullptr)
            return;
    }
}

void StsBut::resized()
{
    // Keeps the child matched to the button's size on every resize, shifted by the style's dy and
    // extraHeight.
    if (const auto* childStyle = childStyleFor(style); childStyle != nullptr && child != nullptr)
        child->setBounds(0, childStyle->dy, getWidth(), getHeight() + childStyle->extraHeight);
}

void StsBut::mouseDown(const juce::MouseEvent& e)
{
    // Command and page styles leave presses to the child.
    if (childTakesMouse())
        return;
    // Example: on a check box, a press at x 30 is ignored and a press at x 20 hits the box.
    if (style == checkBoxStyle && e.x > checkBoxHitWidth)
        return;
    pressed = true;
    repaint();
}

void StsBut::mouseUp(const juce::MouseEvent&)
{
    // A click needs this button's own earlier press, so a release after an ignored press does
    // nothing.
    if (childTakesMouse() || !pressed)
        return;
    pressed = false;
    repaint();
    // pressed is cleared and the repaint requested before listeners run, because a listener may
    // delete the button.
    notifyClick();
}

void StsBut::mouseEnter(const juce::MouseEvent&)
{
    // Only id 777 records hover: 777 while inside, 778 after leaving.
    if (buttonId == hoverTrackingId)
    {
        hover = hoverTrackingId;
        repaint();
    }
}

void StsBut::mouseExit(const juce::MouseEvent&)
{
    if (buttonId == hoverTrackingId)
    {
        hover = hoverOutside;
        repaint();
    }
}

void StsBut::buttonClicked(juce::Button* button)
{
    // Only clicks from this button's own child are passed on.
    if (button == child.get())
        notifyClick();
}

std::unique_ptr<juce::AccessibilityHandler> StsBut::createAccessibilityHandler()
{
    // With a child, this component is ignored by screen readers, and the TextButton child is
    // reported instead.
    if (hasChild())
        return std::make_unique<juce::AccessibilityHandler>(*this, juce::AccessibilityRole::ignored);
    return std::make_unique<juce::AccessibilityHandler>(
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction(juce::AccessibilityActionType::press,
                                               [this] { triggerClick(); }));
}

void StsBut::paint(juce::Graphics& g)
{
    // Styles with a child leave the body to the child, and their caption comes from
    // paintOverChildren.
    if (hasChild())
        return;
    if (style == checkBoxStyle)
        paintCheckBox(g);
    else
        paintFlat(g);
}

void StsBut::paintOverChildren(juce::Graphics& g)
{
    if (!hasChild() || caption.isEmpty())
        return;
    g.setColour(captionColour);
    g.setFont(StsResor::arialFont(fontHeight));
    g.drawText(caption, getLocalBounds(), juce::Justification::centred, false);
}

void StsBut::paintFlat(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    // A button that is toggled on is drawn held down.
    const bool down = pressed || toggledOn;
    const float right = area.getRight() - 1.0f, bottom = area.getBottom() - 1.0f;
    auto textArea = getLocalBounds();
    if (down)
    {
        g.setColour(colours.fillDown);
        g.fillRoundedRectangle(area, 4.0f);
        // The caption moves one pixel right and down so the button looks pressed.
        textArea.translate(1, 1);
    }
    else
    {
        g.setColour(colours.fillUp);
        g.fillRoundedRectangle(area.reduced(1.0f), 1.0f);
    }
    // The bevel: light above and left, dark below and right; swapped while held down.
    g.setColour(down ? colours.bevelDark : colours.bevelLight);
    // Half-pixel coordinates put each 1-pixel line on a single pixel row or column. Example: on a
    // 100-wide button, right is 99 and the right edge line runs at 99.5.
    g.drawLine(1.0f, 0.5f, right, 0.5f);
    g.drawLine(0.5f, 1.0f, 0.5f, bottom);
    g.setColour(down ? colours.bevelLight : colours.bevelDark);
    g.drawLine(1.0f, bottom + 0.5f, right, bottom + 0.5f);
    g.drawLine(right + 0.5f, 1.0f, right + 0.5f, bottom);

    g.setColour(colours.text);
    g.setFont(StsResor::arialFont(fontHeight));
    g.drawText(caption, textArea, juce::Justification::centred, false);
}

void StsBut::paintCheckBox(juce::Graphics& g)
{
    // The box is the left 15 x 11 of the 20 x 11 picture.
    const auto picture = pressed ? vantle::PictureId::checkPressed
                                 : (toggledOn ? vantle::PictureId::checkOn : vantle::PictureId::checkOff);
    pictures->drawPicture(g, picture, {0, 0, 15, 11}, {2.0f, 5.0f, 15.0f, 11.0f});
    g.setColour(colours.text);
    g.setFont(StsResor::arialFont(fontHeight));
    // The caption starts at x 25, right of the box, and gets an ellipsis when it is too long.
    g.drawText(caption, getLocalBounds().withTrimmedLeft(checkBoxCaptionX), juce::Justification::centredLeft,
               true);
}
