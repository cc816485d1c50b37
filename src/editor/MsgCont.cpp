/*
 * Builds and draws the message box. The constructor styles a centred label, adds both buttons and
 * hooks them to the owner's listener, and the destructor unhooks them. resized and paint both work
 * from getBox, so the label, the buttons and the drawn box stay together wherever the component is
 * sized.
 */
#include "editor/MsgCont.h"

#include "widgets/art/StsResor.h"

MsgCont::MsgCont(const juce::String& textToShow, stsbutChangeListener* ownerToTell)
    : text(textToShow), owner(ownerToTell)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(StsResor::arialFont(18.0f));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(0xFFFCF5F5));
    // The label takes no clicks, so a click on the text goes to the box itself.
    label.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(label);
    addAndMakeVisible(okButton);
    addChildComponent(cancelButton);
    if (owner != nullptr)
    {
        okButton.addListener(owner);
        cancelButton.addListener(owner);
    }
}

MsgCont::~MsgCont()
{
    if (owner != nullptr)
    {
        okButton.removeListener(owner);
        cancelButton.removeListener(owner);
    }
}

juce::Rectangle<int> MsgCont::getBox() const
{
    // The box is centred in the component: in an 800 x 600 component it lies at (170, 250), from
    // (800 - 460) / 2 and (600 - 100) / 2.
    return {(getWidth() - boxWidth) / 2, (getHeight() - boxHeight) / 2, boxWidth, boxHeight};
}

void MsgCont::resized()
{
    const auto box = getBox();
    label.setBounds(box.getX(), box.getY() + 10, boxWidth, 24);
    okButton.setLayout(box.getX() + 368, box.getY() + 64, 60, 24);
    cancelButton.setLayout(box.getX() + 280, box.getY() + 64, 60, 24);
}

void MsgCont::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0x55000000));
    const auto box = getBox().toFloat();
    g.setColour(juce::Colour(0x56000000));
    // The shadow is drawn 10 pixels down and right before the box, so the box covers all of it
    // except the offset edge.
    g.fillRoundedRectangle(box.translated(10.0f, 10.0f), 10.0f);
    g.setColour(juce::Colours::black);
    g.fillRoundedRectangle(box, 10.0f);
    g.setColour(juce::Colour(0xFF777777));
    g.drawRoundedRectangle(box.reduced(1.0f), 10.0f, 2.0f);
}
