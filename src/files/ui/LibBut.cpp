/*
 * Draws a library-page button: a dialog-style StsBut with a caption height and tooltip, dimmed by
 * a rounded cover while disabled.
 */
#include "files/ui/LibBut.h"

LibBut::LibBut(const juce::String& text, int code, const juce::String& tip)
    : StsBut(text, code, StsBut::dialogStyle)
{
    setFontHeight(captionHeight);
    setTooltip(tip);
}

void LibBut::paintOverChildren(juce::Graphics& g)
{
    StsBut::paintOverChildren(g);
    if (!isEnabled())
    {
        g.setColour(juce::Colour(0xAA2A2A2A));
        g.fillRoundedRectangle(getLocalBounds().toFloat().reduced(0.5f), 3.0f);
    }
}

// The cover depends only on isEnabled(), so a repaint here makes it appear or vanish when
// enablement changes.
void LibBut::enablementChanged()
{
    repaint();
}
