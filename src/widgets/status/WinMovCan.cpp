/*
 * Draws the window-tool strip from the windowTools picture, scaling design pixels to the control's
 * bounds, and lays the windowToolsLit picture over the hovered zone. zoneAt maps component pixels
 * back to design pixels to pick a zone. sourceOfZone gives a zone's rectangle in the picture, and
 * destinationOf maps such a rectangle onto the control. A press remembered in pressedZone,
 * followed by a release in that same zone, is passed to the listeners by relay.
 */
#include "widgets/status/WinMovCan.h"

#include "widgets/art/StsResor.h"

namespace
{
// Zone edges of the full strip, in design pixels: minimise below 20, close above 37.
constexpr int minimiseRight = 20;
constexpr int closeLeft = 37;
} // namespace

WinMovCan::WinMovCan(Form toolForm) : form(toolForm)
{
    // This is the design size, which the owner may later change.
    setSize(form == Form::full ? fullWidth : closeOnlyWidth, designHeight);
    setTitle(form == Form::full ? "Window tools" : "Close");
}

int WinMovCan::zoneAt(juce::Point<int> position) const
{
    if (!getLocalBounds().contains(position))
        return noZone;
    if (form == Form::closeOnly)
        return closeCode;
    // Zones are measured on the strip as drawn, so they follow a control narrower or wider than 54.
    const float x =
        static_cast<float>(position.x) * fullWidth / static_cast<float>(juce::jmax(1, getWidth()));
    if (x < static_cast<float>(minimiseRight))
        return minimiseCode;
    if (x > static_cast<float>(closeLeft))
        return closeCode;
    return fullScreenCode;
}

void WinMovCan::addListener(winToolListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void WinMovCan::removeListener(winToolListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void WinMovCan::relay(int code)
{
    // The listeners are copied, told last-added first, and the loop stops if a listener deletes
    // this control.
    const juce::Component::SafePointer<WinMovCan> safeThis(this);
    const auto toTell = listeners;
    for (int i = toTell.size(); --i >= 0;)
    {
        toTell.getUnchecked(i)->windowTool(this, code);
        if (safeThis == nullptr)
            return;
    }
}

void WinMovCan::setHoveredZone(int zone)
{
    if (zone != hoveredZone)
    {
        hoveredZone = zone;
        repaint();
    }
}

void WinMovCan::mouseEnter(const juce::MouseEvent& e)
{
    setHoveredZone(zoneAt(e.getPosition()));
}

void WinMovCan::mouseMove(const juce::MouseEvent& e)
{
    setHoveredZone(zoneAt(e.getPosition()));
}

void WinMovCan::mouseExit(const juce::MouseEvent&)
{
    setHoveredZone(noZone);
}

void WinMovCan::mouseDown(const juce::MouseEvent& e)
{
    pressedZone = zoneAt(e.getPosition());
}

void WinMovCan::mouseUp(const juce::MouseEvent& e)
{
    const int pressed = pressedZone;
    // The pressed zone is cleared before relaying, so each press relays at most once.
    pressedZone = noZone;
    const int released = zoneAt(e.getPosition());
    // A release in a different zone or outside the control tells nobody.
    if (released != noZone && released == pressed)
        relay(released);
}

juce::Rectangle<int> WinMovCan::sourceOfZone(int zone) const
{
    switch (zone)
    {
    case minimiseCode:
        return {0, 0, minimiseRight, designHeight};
    case fullScreenCode:
        return {minimiseRight, 0, closeLeft - minimiseRight, designHeight};
    case closeCode:
        // The close zone is 54 - 37 = 17 wide, which equals closeOnlyWidth, so in the close-only
        // form it covers the whole control.
        return {closeLeft, 0, fullWidth - closeLeft, designHeight};
    default:
        return {};
    }
}

juce::Rectangle<float> WinMovCan::destinationOf(juce::Rectangle<int> source) const
{
    // The strip (or the close button alone) is stretched over the control.
    const float stripLeft = form == Form::full ? 0.0f : static_cast<float>(closeLeft);
    // For example, in the close-only form a 34 x 60 control gives sx = sy = 2, so the close source
    // {37, 0, 17, 30} lands on {0, 0, 34, 60}.
    const float stripWidth = form == Form::full ? fullWidth : closeOnlyWidth;
    const float sx = static_cast<float>(getWidth()) / stripWidth;
    const float sy = static_cast<float>(getHeight()) / designHeight;
    return {(static_cast<float>(source.getX()) - stripLeft) * sx, static_cast<float>(source.getY()) * sy,
            static_cast<float>(source.getWidth()) * sx, static_cast<float>(source.getHeight()) * sy};
}

void WinMovCan::paint(juce::Graphics& g)
{
    const juce::Rectangle<int> strip =
        form == Form::full ? juce::Rectangle<int>(0, 0, fullWidth, designHeight) : sourceOfZone(closeCode);
    pictures->drawPicture(g, vantle::PictureId::windowTools, strip, destinationOf(strip));
    if (hoveredZone != noZone)
    {
        const auto lit = sourceOfZone(hoveredZone);
        // The lit picture is drawn over the plain strip for the hovered zone only.
        pictures->drawPicture(g, vantle::PictureId::windowToolsLit, lit, destinationOf(lit));
    }
}
