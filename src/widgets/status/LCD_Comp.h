#pragma once

#include "widgets/art/StretchedPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The program display: a small dark glass screen with the program's location (U1 P 1 .. F4 P 99), its
// name, its category text, the layer-mode text and the arpeggiator mark. A press on the name, the
// category or the location sends a change message; the owner reads clickedArea.
class LCD_Comp : public juce::Component, public juce::ChangeBroadcaster
{
public:
    static constexpr int designWidth = 217;
    static constexpr int designHeight = 46;

    enum Area
    {
        noArea = 0,
        numberArea = 1,
        nameArea = 2,
        infoArea = 3,
    };

    LCD_Comp();

    // Everything at once: location, category value with its text, name, layer-mode text and arp mark.
    void show(int bank, int program, int value, const juce::String& name, const juce::String& info,
              const juce::String& layer, const juce::String& arp);
    void showNumber(int bank, int program);
    // Replaces the location text only (the write dialog shows its destination as "U2:10").
    void showNumberText(const juce::String& text);
    void showInfo(int value, const juce::String& info);
    void showName(const juce::String& name);
    // While Compare is on, "COMPARE" stands where the layer-mode text is; the program's own texts come
    // back when it goes off.
    void showComparing(bool on);
    bool isShowingCompare() const noexcept { return comparing; }
    static inline const juce::String compareText{"COMPARE"};

    // The drawing scale; the component's size becomes 217 x 46 times the scale.
    void setScale(float newScale);
    float getScale() const { return scale; }

    // "U" 1..4 for banks 0..3, "F" 1..4 for banks 4..7, then " P " and the program 1..99. Out-of-range
    // numbers are shown as the nearest valid ones.
    static juce::String locationText(int bank, int program);

    int getClickedArea() const { return clickedArea; }
    // The area a press at (x, y) hits, tested name, category, location in this order; noArea elsewhere.
    int areaAt(juce::Point<float> position) const;

    int getBank() const { return bank; }
    int getProgram() const { return program; }
    int getValue() const { return value; }
    const juce::String& getNumberText() const { return numberText; }
    const juce::String& getNameText() const { return nameText; }
    const juce::String& getInfoText() const { return infoText; }
    const juce::String& getLayerText() const { return layerText; }
    const juce::String& getArpText() const { return arpText; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    juce::String numberText, nameText, infoText, layerText, arpText;
    int bank = 0, program = 0, value = 0;
    int clickedArea = noArea;
    bool comparing = false;
    float scale = 1.0f;
    StretchedPicture glass{vantle::PictureId::display};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LCD_Comp)
};
