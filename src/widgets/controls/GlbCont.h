#pragma once

#include "widgets/controls/GlobalSettingAccess.h"
#include "widgets/controls/GlobalSettingsTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One global setting of the synthesizer in the global settings panel: a list display with a choice
// menu, an on/off switch or a knob. It keeps no value of its own: every paint reads the setting's byte of
// the global block behind its access (as a signed byte), so values that arrive in a global dump show at the
// next repaint. An edit is limited to the setting's range, stored in the global block and sent to the
// synthesizer as NRPN 1024 + index.
class GlbCont : public juce::Component
{
public:
    GlbCont(GlobalSettingAccess& settings, int index);

    int getIndex() const noexcept { return index; }
    const GlobalSettings::Setting& getSetting() const noexcept { return setting; }
    GlobalSettings::Look getLook() const noexcept { return setting.look; }
    int getMinValue() const noexcept { return minValue; }
    int getMaxValue() const noexcept { return maxValue; }

    // The setting's byte of the global block, read as a signed byte.
    int getValue() const;
    // Limits v to the range; a value different from the stored one is stored, sent and repainted.
    void setValue(int v);
    juce::String getValueText() const;

    void setScale(float newScale);
    float getScale() const noexcept { return scale; }

    // The film-strip frame the knob shows for a value (0 .. the strip's last frame).
    static int knobFrameFor(int value, int knobMax);
    // The choice menu of a list display: one item per value with a text, identifier value + 1.
    static juce::PopupMenu buildChoiceMenu(int index, int maxValue);
    // Instead of showing the choice menu, hand it to this function and take the id it returns (tests).
    std::function<int(const juce::PopupMenu&)> menuChooser;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    GlobalSettingAccess& settings;
    const int index;
    const GlobalSettings::Setting& setting;
    const int minValue = 0;
    const int maxValue;
    float scale = 1.0f;

    bool dragging = false;
    bool menuPressed = false;
    int dragStartValue = 0;
    int downX = 0, downY = 0;

    void openChoiceMenu();
    void menuChosen(int chosen);
    void paintList(juce::Graphics& g);
    void paintSwitch(juce::Graphics& g);
    void paintKnob(juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GlbCont)
};
