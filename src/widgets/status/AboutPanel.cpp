/*
 * Paints a light dim over the whole component, then the stretched panel picture, the version line
 * and the logo, all placed relative to box. A click, or a single expiry of the timer, sends a
 * change message for the owner to act on.
 */
#include "widgets/status/AboutPanel.h"

#include "widgets/art/StsResor.h"

AboutPanel::AboutPanel(int ownerWidth, int closeAfterMs)
    : box((ownerWidth - boxWidth) / 2, defaultBoxY, boxWidth, boxHeight), autoClose(closeAfterMs > 0)
{
    // The height reaches the bottom of the box at its default y: 150 + 260 = 410. A negative owner
    // width becomes 0.
    setSize(juce::jmax(ownerWidth, 0), defaultBoxY + boxHeight);
    setTitle("About");
    if (autoClose)
        startTimer(closeAfterMs);
}

AboutPanel::~AboutPanel()
{
    // The timer is stopped before the component is destroyed.
    stopTimer();
}

void AboutPanel::setBoxPosition(int x, int y)
{
    box.setPosition(x, y);
    repaint();
}

void AboutPanel::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x2A000000));
    panel.draw(g, box);
    g.setColour(juce::Colour(0xFFDCDCDC));
    g.setFont(StsResor::arialFont(15.0f));
    g.drawText(juce::String("Version ") + version, box.getX() + 36, box.getY() + 100, 200, 30,
               juce::Justification::left, false);
    pictures->drawPicture(g, vantle::PictureId::aboutLogo, static_cast<float>(box.getX() + 34),
                          static_cast<float>(box.getY() + 280));
}

void AboutPanel::mouseDown(const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    // Stopping first makes the timer fire only once.
    stopTimer();
    sendChangeMessage();
}
