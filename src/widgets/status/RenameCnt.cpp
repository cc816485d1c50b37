/*
 * Shows an edit field holding the current name, trimmed, above Cancel and OK, and passes both
 * buttons' clicks to the owner's listener. Return and Escape in the field go through the buttons'
 * triggerClick, so a keyboard answer reaches listeners the same way a mouse click does.
 */
#include "widgets/status/RenameCnt.h"

#include "widgets/art/StsResor.h"

RenameCnt::RenameCnt(const juce::String& currentName)
{
    textField.setFont(StsResor::arialFont(14.0f));
    textField.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40FFFFFF));
    textField.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFF0C0A0A));
    textField.setColour(juce::TextEditor::textColourId, juce::Colour(0xFFF0F0F0));
    textField.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF5A4444));
    textField.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xFF9A7070));
    textField.setColour(juce::CaretComponent::caretColourId, juce::Colours::white);
    // Limits typing and pasting to 16 characters, the same length the initial text is cut to
    // below.
    textField.setInputRestrictions(maxNameLength);
    // The stored name is padded with spaces; the padding is put back when the name is stored.
    textField.setText(currentName.substring(0, maxNameLength).trimEnd(), false);
    // Selecting everything on focus lets a new name replace the old one straight away.
    textField.setSelectAllWhenFocused(true);
    textField.addListener(this);
    textField.setTitle("Program name");
    textField.setBounds(0, 0, designWidth, 24);
    addAndMakeVisible(textField);

    cancelButton.setLayout(0, 26, 50, 18);
    // OK's right edge, 130 + 50, meets the component's width of 180.
    okButton.setLayout(130, 26, 50, 18);
    addAndMakeVisible(cancelButton);
    addAndMakeVisible(okButton);
    setSize(designWidth, designHeight);
}

RenameCnt::~RenameCnt()
{
    textField.removeListener(this);
}

void RenameCnt::addListener(stsbutChangeListener* listener)
{
    okButton.addListener(listener);
    cancelButton.addListener(listener);
}

void RenameCnt::removeListener(stsbutChangeListener* listener)
{
    okButton.removeListener(listener);
    cancelButton.removeListener(listener);
}

void RenameCnt::textEditorReturnKeyPressed(juce::TextEditor&)
{
    okButton.triggerClick();
}

void RenameCnt::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    cancelButton.triggerClick();
}

void RenameCnt::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFF221414));
}
