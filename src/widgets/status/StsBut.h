#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class StsBut;

// Told when a StsBut was clicked, with the button itself.
class stsbutChangeListener
{
public:
    virtual ~stsbutChangeListener() = default;
    virtual void buttonChanged(StsBut* button) = 0;
};

// Told when a StsBut was clicked, with the button's id only.
class stsbutIdListener
{
public:
    virtual ~stsbutIdListener() = default;
    virtual void buttonClicked(int buttonId) = 0;
};

// The general push button of the editor's windows. Its style decides how it looks and takes the mouse:
// - checkBoxStyle: a small on/off box with the caption to its right; only the box (x <= 25) takes a press.
// - commandStyle, pageStyle, dialogStyle: a framework TextButton child draws the body and takes the
//   clicks, the caption is drawn on top of it.
// - any other style: a flat bevelled button drawn here.
// A click reports to the change listeners and then to the id listeners, each list last-added first.
// Without a TextButton child, a click is a mouse-up that follows this button's own mouse-down.
class StsBut : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int checkBoxStyle = 1;
    static constexpr int flatStyle = 5;
    static constexpr int commandStyle = 130;
    static constexpr int pageStyle = 135;
    static constexpr int dialogStyle = 140;

    // Only a button with this id tracks the pointer in `hover`.
    static constexpr int hoverTrackingId = 777;
    static constexpr int hoverOutside = 778;

    struct Colours
    {
        juce::Colour fillUp{0xFF34373C};
        juce::Colour fillDown{0xFF1C1E21};
        juce::Colour text{0xFFE4E4E4};
        juce::Colour bevelLight{0xFF5E636B};
        juce::Colour bevelDark{0xFF0B0C0D};
    };

    StsBut(const juce::String& caption, int buttonId, int style);
    ~StsBut() override;

    // Places the button; with applyBounds false only remembers the layout. A fontHeight above 0 replaces
    // the caption's font height.
    void setLayout(int x, int y, int w, int h, float newFontHeight = 0.0f, bool applyBounds = true);
    juce::Rectangle<int> getLayout() const { return layout; }

    void addListener(stsbutChangeListener* listener);
    void removeListener(stsbutChangeListener* listener);
    void addIdListener(stsbutIdListener* listener);
    void removeIdListener(stsbutIdListener* listener);

    void setCaption(const juce::String& newCaption);
    const juce::String& getCaption() const { return caption; }
    int getButtonId() const { return buttonId; }
    int getStyle() const { return style; }
    bool isPressed() const { return pressed; }
    int getHover() const { return hover; }

    void setToggledOn(bool on);
    bool isToggledOn() const { return toggledOn; }

    void setColours(const Colours& newColours);
    const Colours& getColours() const { return colours; }
    void setFontHeight(float height);
    float getFontHeight() const { return fontHeight; }

    // Reports a click as if the user had made one (used for keyboard shortcuts of dialogs).
    void triggerClick();

    // The child that draws and takes the clicks of the command, page and dialog styles; null otherwise.
    juce::TextButton* getChildButton() const { return child.get(); }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void buttonClicked(juce::Button* button) override;
    // A screen reader sees a button with the caption that it can press; with a TextButton child, the
    // child is that button.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    class ChildLook;

    bool hasChild() const { return child != nullptr; }
    bool childTakesMouse() const { return style == commandStyle || style == pageStyle; }
    void notifyClick();
    void paintFlat(juce::Graphics& g);
    void paintCheckBox(juce::Graphics& g);

    juce::String caption;
    const int buttonId;
    const int style;
    bool pressed = false;
    bool toggledOn = false;
    int hover = hoverOutside;
    Colours colours;
    float fontHeight = 12.0f;
    juce::Colour captionColour{0xFFE4E4E4};
    juce::Rectangle<int> layout;

    std::unique_ptr<juce::TextButton> child;
    juce::SharedResourcePointer<ChildLook> childLook;
    juce::SharedResourcePointer<StsResor> pictures;

    juce::Array<stsbutChangeListener*> listeners;
    juce::Array<stsbutIdListener*> idListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsBut)
};
