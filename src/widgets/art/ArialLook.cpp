/*
 * Maps Arial and default sans-serif fonts to StsResor's Arial typeface. installAsDefault saves the
 * previous default look so the destructor can hand it back.
 */
#include "widgets/art/ArialLook.h"

#include "widgets/art/StsResor.h"

ArialLook::ArialLook() = default;

ArialLook::~ArialLook()
{
    // Restores the previous look only while this look is still the default, so a look installed
    // later is left in place.
    if (installed && &juce::LookAndFeel::getDefaultLookAndFeel() == this)
    {
        juce::LookAndFeel::setDefaultLookAndFeel(previousDefault);
        // Fonts resolved through this look must not outlive it.
        juce::Typeface::clearTypefaceCache();
    }
}

juce::Typeface::Ptr ArialLook::getTypefaceForFont(const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    if (name == "Arial" || name == juce::Font::getDefaultSansSerifFontName())
        return StsResor::arialTypeface(font.isBold());
    return LookAndFeel_V4::getTypefaceForFont(font);
}

void ArialLook::installAsDefault()
{
    if (installed)
        return;
    previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel(this);
    // Drops typefaces cached under the old look, so fonts now resolve through this one.
    juce::Typeface::clearTypefaceCache();
    installed = true;
}
