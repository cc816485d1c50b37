/*
 * Keeps the texts of the program display and draws them at fixed places in a 217 x 46 design
 * space, which paint scales to the component's size. The show methods replace some or all of the
 * texts and repaint. showComparing swaps the layer-mode text for COMPARE. A mouse press is mapped
 * by areaAt to the location, name or category area, stored in clickedArea and announced with a
 * change message, so the owner reads getClickedArea in its change callback.
 */
#include "widgets/status/LCD_Comp.h"

#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 textColour = 0xFFDDDDDD;
constexpr juce::uint32 layerColour = 0xFFFFC2A6;
constexpr juce::uint32 arpColour = 0xFFFF5E5E;
} // namespace

LCD_Comp::LCD_Comp()
{
    setSize(designWidth, designHeight);
    numberText = locationText(0, 0);
    setTitle("Program display");
}

juce::String LCD_Comp::locationText(int bank, int program)
{
    // Example: bank 5, program 9 gives the tag F2 and the text F2 P 10. Bank 9 is clamped to 7
    // (F4), and program 120 to 98 (P 99).
    const int b = juce::jlimit(0, 7, bank);
    const int p = juce::jlimit(0, 98, program);
    const juce::String tag = b < 4 ? "U" + juce::String(b + 1) : "F" + juce::String(b - 3);
    return tag + " " + "P " + juce::String(p + 1);
}

void LCD_Comp::show(int newBank, int newProgram, int newValue, const juce::String& name,
                    const juce::String& info, const juce::String& layer, const juce::String& arp)
{
    // The raw numbers are stored and only the text uses clamped values, so getBank and getProgram
    // can return out-of-range numbers.
    bank = newBank;
    program = newProgram;
    value = newValue;
    numberText = locationText(bank, program);
    nameText = name;
    infoText = info;
    layerText = layer;
    arpText = arp;
    repaint();
}

void LCD_Comp::showNumber(int newBank, int newProgram)
{
    bank = newBank;
    program = newProgram;
    numberText = locationText(bank, program);
    repaint();
}

// Bank and program stay untouched, so the getters keep the last numbers while the text shows
// something else.
void LCD_Comp::showNumberText(const juce::String& text)
{
    numberText = text;
    repaint();
}

void LCD_Comp::showComparing(bool on)
{
    // Nothing is repainted when the state does not change.
    if (comparing == on)
        return;
    comparing = on;
    repaint();
}

void LCD_Comp::showInfo(int newValue, const juce::String& info)
{
    value = newValue;
    infoText = info;
    repaint();
}

void LCD_Comp::showName(const juce::String& name)
{
    nameText = name;
    repaint();
}

void LCD_Comp::setScale(float newScale)
{
    // Example: a scale of 2 gives a size of 434 x 92. A scale of 10 is clamped to 4.
    scale = juce::jlimit(0.1f, 4.0f, newScale);
    setSize(juce::roundToInt(designWidth * scale), juce::roundToInt(designHeight * scale));
    repaint();
}

int LCD_Comp::areaAt(juce::Point<float> p) const
{
    // The lower bounds follow the scale; the upper bounds are fixed pixels.
    const float s = scale;
    // Example at scale 1: the point (100, 10) lies in both the category box and the location box.
    // It is reported as infoArea because that test comes before the location test.
    if (p.y > 26.0f * s && p.y < 38.0f && p.x > 9.0f * s && p.x < 179.0f)
        return nameArea;
    if (p.y > 5.0f * s && p.y < 18.0f && p.x > 76.0f * s && p.x < 184.0f)
        return infoArea;
    if (p.y > 4.0f * s && p.y < 18.0f && p.x > 9.0f * s && p.x <= 112.0f)
        return numberArea;
    return noArea;
}

void LCD_Comp::mouseDown(const juce::MouseEvent& e)
{
    const int area = areaAt(e.position);
    if (area == noArea)
        return;
    // A press outside every area leaves clickedArea as it was and sends nothing.
    clickedArea = area;
    sendChangeMessage();
}

void LCD_Comp::paint(juce::Graphics& g)
{
    // The black fill covers the whole component before the scale transform. Everything drawn after
    // it uses 217 x 46 design coordinates.
    g.fillAll(juce::Colours::black);
    g.addTransform(juce::AffineTransform::scale(scale));
    glass.draw(g, {0, 0, designWidth, designHeight});

    // Sets the colour and Arial at the given height, then draws one string in the box without
    // ellipses.
    const auto text = [&g](const juce::String& s, float height, juce::Colour colour, juce::Rectangle<int> box,
                           juce::Justification justification)
    {
        g.setColour(colour);
        g.setFont(StsResor::arialFont(height));
        g.drawText(s, box, justification, false);
    };
    text(numberText, 14.0f, juce::Colour(textColour), {9, 4, 104, 14}, juce::Justification::centredLeft);
    // A long name stops where the layer-mode text (or the wider compare mark) begins instead of running
    // through it.
    const int nameWidth = comparing ? 127 : layerText.isEmpty() && arpText.isEmpty() ? 170 : 147;
    // Example: 9 + 147 = 156 is where the layer text box starts, and 9 + 127 = 136 stays left of
    // the compare box at 138.
    text(nameText, 16.0f, juce::Colour(textColour), {9, 26, nameWidth, 12}, juce::Justification::centredLeft);
    text(infoText, 12.0f, juce::Colour(textColour), {76, 5, 131, 13}, juce::Justification::centredRight);
    if (comparing)
    {
        // Ends where the layer-mode text ends, so the arpeggiator mark keeps its place.
        g.setColour(juce::Colour(layerColour));
        g.setFont(StsResor::arialFont(11.0f));
        // The word may be squeezed to as little as 80 percent of its width to fit the 48-pixel box
        // on one line.
        g.drawFittedText(compareText, {138, 26, 48, 12}, juce::Justification::centredRight, 1, 0.8f);
    }
    else
    {
        // The layer text is centred in a 30-pixel box spanning x 156..186.
        text(layerText, 12.0f, juce::Colour(layerColour), {156, 26, 30, 12}, juce::Justification::centred);
    }
    // The arpeggiator mark is drawn whether or not Compare is on.
    text(arpText, 12.0f, juce::Colour(arpColour), {190, 26, 20, 12}, juce::Justification::centred);
}
