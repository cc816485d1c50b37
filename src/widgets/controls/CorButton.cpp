/*
 * Implements the corner read-out and grip. A press left of gripStartX only marks readoutZone. A
 * press on the grip records downY, resets the proposed height to startHeight and reports
 * resizeStarted. Each drag then reports resizing only when the proposed height (startHeight plus
 * vertical travel) differs from the last one reported. The release reports resizeEnded and clears
 * the zone.
 */
#include "widgets/controls/CorButton.h"

#include "widgets/art/StsResor.h"

CorButton::CorButton()
{
    setSize(width, height);
}

void CorButton::setPercent(int newPercent)
{
    if (newPercent == percent)
        return;
    percent = newPercent;
    repaint();
}

void CorButton::report(int newAction)
{
    action = newAction;
    sendSynchronousChangeMessage();
}

void CorButton::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(e.x >= gripStartX ? juce::MouseCursor::UpDownResizeCursor
                                     : juce::MouseCursor::NormalCursor);
}

void CorButton::mouseDown(const juce::MouseEvent& e)
{
    if (e.x < gripStartX)
    {
        zone = readoutZone;
        return;
    }
    zone = gripZone;
    downY = e.y;
    proposedHeight = lastReportedHeight = startHeight;
    report(resizeStarted);
}

void CorButton::mouseDrag(const juce::MouseEvent& e)
{
    if (zone != gripZone)
        return;
    action = resizing;
    // Example: startHeight 400, pressed at y 5 and dragged to y 35 gives 430; no limit is applied
    // here.
    proposedHeight = startHeight + (e.y - downY);
    if (proposedHeight != lastReportedHeight)
    {
        lastReportedHeight = proposedHeight;
        report(resizing);
    }
}

void CorButton::mouseUp(const juce::MouseEvent& e)
{
    if (zone != gripZone)
        return;
    zone = 0;
    proposedHeight = startHeight + (e.y - downY);
    report(resizeEnded);
}

void CorButton::paint(juce::Graphics& g)
{
    pictures->drawPicture(g, vantle::PictureId::zoomGrip, {0, 0, 50, 14}, {0.0f, 0.0f, 50.0f, 14.0f});
    g.setColour(juce::Colours::black);
    g.setFont(StsResor::arialFont(12.0f));
    // The percent text is centred in the 38 pixels left of the grip.
    g.drawText(juce::String(percent) + "%", juce::Rectangle<int>(0, 0, 38, 14), juce::Justification::centred,
               false);
}
