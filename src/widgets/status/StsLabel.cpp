/*
 * Draws one line of text with an optional fill or fill-and-outline, and turns any press into an
 * asynchronous change message. Each setter stores its value and repaints; setup and setText also
 * set the accessibility title to the text.
 */
#include "widgets/status/StsLabel.h"

#include "widgets/art/StsResor.h"

StsLabel::StsLabel()
{
    setAccessible(true);
}

void StsLabel::setup(const juce::String& newText, const juce::String& newFontName, float newFontHeight)
{
    fontName = newFontName;
    fontHeight = newFontHeight;
    text = newText;
    setTitle(text);
    repaint();
}

void StsLabel::setText(const juce::String& newText)
{
    if (text == newText)
        return;
    text = newText;
    setTitle(text);
    repaint();
}

void StsLabel::setFontStyle(int newFontStyle)
{
    fontStyle = newFontStyle;
    repaint();
}

void StsLabel::setTextColour(juce::Colour colour)
{
    textColour = colour;
    repaint();
}

void StsLabel::setJustification(juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void StsLabel::setBackground(int mode, juce::Colour fill, juce::Colour outline)
{
    background = mode;
    fillColour = fill;
    outlineColour = outline;
    repaint();
}

void StsLabel::paint(juce::Graphics& g)
{
    if (background == filled || background == filledAndOutlined)
    {
        g.setColour(fillColour);
        g.fillRect(getLocalBounds());
    }
    if (background == filledAndOutlined)
    {
        g.setColour(outlineColour);
        g.drawRect(getLocalBounds(), 1);
    }
    g.setColour(textColour);
    // An empty font name or "Arial" goes through StsResor's font with the bold bit of fontStyle.
    // Any other name builds a juce::Font from name, height and style.
    g.setFont(fontName.isEmpty() || fontName == "Arial"
                  ? StsResor::arialFont(fontHeight, (fontStyle & juce::Font::bold) != 0)
                  : juce::Font(fontName, fontHeight, fontStyle));
    // When a background is drawn, the text is inset 2 pixels on the left and right.
    g.drawText(text, getLocalBounds().reduced(background == noBackground ? 0 : 2, 0), justification, true);
}

void StsLabel::mouseDown(const juce::MouseEvent&)
{
    // A press with any mouse button sends the message.
    sendChangeMessage();
}
