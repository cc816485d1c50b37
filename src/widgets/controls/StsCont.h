#pragma once

#include "model/Edit.h"
#include "widgets/controls/StsContListener.h"

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The control that shows and edits one synthesizer parameter, in one of several looks (list display,
// switch, knob, three-way selector, centred lamp button, and three invisible kinds for custom
// drawings). It never owns the truth about its value: the mouse and the wheel only request a value
// from the owner's edit entry, and the owner shows the accepted value through setValue().
//
// Everything is laid out in design pixels and multiplied by `scale` for drawing and hit testing.
class StsCont : public juce::Component
{
public:
    enum DisplayKind
    {
        listDisplay = 0,
        switchButton = 1,
        knob = 3,
        fader = 4,
        toggle = 5,
        dragOnly = 9,
        threeWay = 12,
        lampButton = 101,
    };

    // The owner receives every edit; it may be null (nothing is sent then).
    StsCont(CableListener* owner, int layer);
    ~StsCont() override;

    // Stores the parameter, caption, place and range, shows value 0 and places the control at
    // (x, y - 16, w, h) times the scale.
    void setup(int paramId, const juce::String& label, int x, int y, int w, int h, int minValue, int maxValue,
               int displayKind, int textKind);
    void setDesignPosition(int x, int y);
    void setScale(float newScale);

    // Asks the owner for a value (clamped to the range) as one step of its own (a click, a wheel step,
    // a menu choice); a value equal to the shown one is dropped.
    void requestValue(int value);
    // The same for a value within a drag: the first value sent begins the edit's gesture, which stays
    // open until endGesture().
    void requestGestureValue(int value);
    void endGesture();
    bool isGestureOpen() const { return gestureOpen; }
    // The accepted value and its text, from the owner.
    void setValue(int value, const juce::String& text);

    void addSelectionListener(StsContListener* listener);
    void removeSelectionListener(StsContListener* listener);
    void setListenerTag(int tag) { listenerTag = tag; }
    int getListenerTag() const { return listenerTag; }

    // Marks the control as differing from the stored program: a dot in the highlight colour beside
    // the caption. Setting the flag it already has repaints nothing.
    void setChanged(bool isChanged);
    bool isChanged() const { return changed; }
    // Where the mark is drawn, in the control's own pixels (empty while not marked).
    juce::Rectangle<float> getChangeMarkArea() const;

    // A hidden panel turns immediate repainting off; turning it back on repaints a pending change.
    void setImmediateRepaint(bool shouldRepaint);
    bool isRepaintPending() const { return repaintPending; }

    void setKnobStyle(int style);
    void setMinEditScale(float s) { minEditScale = s; }
    void setBackgroundImage(const juce::Image& image);
    void setBackgroundColour(juce::Colour colour);

    int getLayer() const { return layer; }
    int getParamId() const { return paramId; }
    int getParameterIndex() const { return layer * 512 + paramId; }
    const juce::String& getLabel() const { return label; }
    const juce::String& getValueText() const { return valueText; }
    // True from setup until the owner shows its first value (setup shows 0 without a text).
    bool isAwaitingFirstValue() const { return awaitingFirstValue; }
    int getMinValue() const { return minValue; }
    int getMaxValue() const { return maxValue; }
    int getCurrentValue() const { return currentValue; }
    int getRequestedValue() const { return requestedValue; }
    int getDisplayKind() const { return displayKind; }
    int getTextKind() const { return textKind; }
    int getKnobStyle() const { return knobStyle; }
    int getKnobFrame() const { return knobFrame; }
    int getFaderStep() const { return faderStep; }
    int getFaderPos() const { return faderPos; }
    float getScale() const { return scale; }
    juce::Rectangle<int> getDesignBounds() const { return {designX, designY, designW, designH}; }
    bool isDragging() const { return dragging; }
    bool isMenuPressed() const { return menuPressed; }

    // The knob picture's frame (0..60) for a value: the value's place in the range in 61 steps,
    // rounded to the nearest frame (ties to even).
    static int knobFrameFor(int value, int minValue, int maxValue);
    // The value menu of a list display: one item per value 0..maxValue with identifier value + 1 and
    // the value's text; values whose text is "*/*" get no item.
    static juce::PopupMenu buildChoiceMenu(int textKind, int maxValue);
    // The same menu over any source of value texts.
    static juce::PopupMenu buildChoiceMenu(int maxValue, const std::function<juce::String(int)>& textOf);

    // Opens the value menu at the control; a chosen entry is requested as one step.
    void openChoiceMenu();

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    class ValueAccess;

    CableListener* owner;
    int layer;
    int paramId = 0;
    juce::String label, valueText;
    int minValue = 0, maxValue = 0;
    int currentValue = -1, requestedValue = -1;
    bool awaitingFirstValue = false;
    int displayKind = listDisplay, textKind = 0;
    int knobStyle = 0;
    int designX = 0, designY = 0, designW = 0, designH = 0;
    float scale = 1.0f, minEditScale = 0.6f;
    bool immediateRepaint = true, repaintPending = false;
    bool drawBackgroundImage = false, fillBackground = false;
    juce::Image backgroundImage;
    juce::Colour backgroundColour;
    bool dragging = false, menuPressed = false;
    bool changed = false;
    bool gestureOpen = false; // a begin went to the owner and its end did not yet
    int dragStartValue = 0, downX = 0, downY = 0;
    int knobFrame = 0, faderStep = 1, faderPos = 1;
    static constexpr int faderHandleSize = 31;
    juce::Array<StsContListener*> selectionListeners;
    int listenerTag = 0;

    juce::Font captionFont, smallFont;
    float valueBoxWidth = 0.0f;

    void makeFonts();
    void fitValueText();
    void placeAtScale();
    void toggleValue();
    void request(int value, Edit::Phase phase);
    void valueShown();
    void repaintSoon();
    // The caption's box in design pixels and how it is set in that box, per display kind.
    juce::Rectangle<float> captionBox() const;
    bool captionCentred() const { return displayKind != switchButton; }
    void paintListDisplay(juce::Graphics& g);
    void paintSwitch(juce::Graphics& g);
    void paintKnob(juce::Graphics& g);
    void paintThreeWay(juce::Graphics& g);
    void paintLampButton(juce::Graphics& g);

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsCont)
};
