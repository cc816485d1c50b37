/*
 * Draws three grey horizontal bars for the library button. Every mouse-up, wherever the pointer is
 * released, sets the code to releaseCode and sends a change message.
 */
#include "widgets/status/AppSetBarBut.h"

AppSetBarBut::AppSetBarBut()
{
    setSize(designSize, designSize);
    setTitle("Library");
    setMouseCursor(juce::MouseCursor::PointingHandCursor);
}

void AppSetBarBut::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xFF999999));
    for (const int y : {8, 14, 20})
        g.fillRect(8, y, 20, 3);
}

void AppSetBarBut::mouseUp(const juce::MouseEvent&)
{
    code = releaseCode;
    sendChangeMessage();
}
