/*
 * A fill overlay: flash shows it over an area until its timer hides it, park moves it off screen,
 * and a click, taken only when the colour is not transparent, becomes a synchronous change
 * message.
 */
#include "editor/GroupImg.h"

GroupImg::GroupImg(juce::Colour fillColour) : fill(fillColour)
{
    setOpaque(false);
    // A transparent fill lets clicks pass through to what lies beneath, so only a visible fill
    // takes them.
    setInterceptsMouseClicks(!fill.isTransparent(), false);
}

GroupImg::~GroupImg()
{
    stopTimer();
}

void GroupImg::flash(juce::Rectangle<int> area, int ms)
{
    setBounds(area);
    setVisible(true);
    toFront(false);
    startTimer(ms);
}

void GroupImg::park()
{
    stopTimer();
    setVisible(false);
    setBounds(-100, -100, 2, 2);
}

void GroupImg::paint(juce::Graphics& g)
{
    if (!fill.isTransparent())
        g.fillAll(fill);
}

void GroupImg::mouseDown(const juce::MouseEvent&)
{
    sendSynchronousChangeMessage();
}

void GroupImg::timerCallback()
{
    stopTimer();
    setVisible(false);
}
