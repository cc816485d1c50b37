#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A line of text that can be clicked: a press inside sends a change message, so an owner can open a
// menu from it (the MIDI channel label of the top bar, for one).
class StsLabel : public juce::Component, public juce::ChangeBroadcaster
{
public:
    enum Background
    {
        noBackground = 0,
        filled = 1,
        filledAndOutlined = 2,
    };

    StsLabel();

    void setup(const juce::String& newText, const juce::String& newFontName, float newFontHeight);
    // Repaints only when the text changed.
    void setText(const juce::String& newText);
    const juce::String& getText() const { return text; }

    void setFontStyle(int newFontStyle);
    void setTextColour(juce::Colour colour);
    void setJustification(juce::Justification newJustification);
    // The background mode with its fill and, for filledAndOutlined, the 1-pixel outline colour.
    void setBackground(int mode, juce::Colour fill, juce::Colour outline = juce::Colours::transparentBlack);

    juce::Colour getTextColour() const { return textColour; }
    int getBackground() const { return background; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    juce::String text;
    juce::String fontName{"Arial"};
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
    juce::Colour textColour{juce::Colours::white};
    juce::Justification justification{juce::Justification::centred};
    int background = noBackground;
    juce::Colour fillColour{juce::Colours::black};
    juce::Colour outlineColour{juce::Colours::transparentBlack};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsLabel)
};
