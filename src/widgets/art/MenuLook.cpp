/*
 * Builds a fresh V4 look whose pop-up menu colours come from vantle::menuColours, and the caller
 * owns it. Colours not set here keep the V4 defaults.
 */
#include "widgets/art/MenuLook.h"

std::unique_ptr<juce::LookAndFeel_V4> makeMenuLook()
{
    namespace colours = vantle::menuColours;
    auto look = std::make_unique<juce::LookAndFeel_V4>();
    look->setColour(juce::PopupMenu::backgroundColourId, juce::Colour(colours::background));
    look->setColour(juce::PopupMenu::textColourId, juce::Colour(colours::text));
    look->setColour(juce::PopupMenu::headerTextColourId, juce::Colour(colours::headerText));
    look->setColour(juce::PopupMenu::highlightedBackgroundColourId,
                    juce::Colour(colours::highlightedBackground));
    look->setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(colours::highlightedText));
    return look;
}
