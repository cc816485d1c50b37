#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Told when a window tool was used: minimise (120), full screen (121) or close (122).
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void windowTool(juce::Component* source, int code) = 0;
};

// The window tools: a strip of minimise, full-screen and close buttons (the full form, 54 x 30 in design
// pixels) or the close button alone (17 x 30). The zone under the pointer is drawn lit; a release in the
// zone that was pressed tells the listeners, last added first. The strip is drawn into whatever bounds
// its window gives it, and the zones follow the drawing.
class WinMovCan : public juce::Component
{
public:
    enum class Form
    {
        full,
        closeOnly
    };

    static constexpr int noZone = 0;
    static constexpr int minimiseCode = 120;
    static constexpr int fullScreenCode = 121;
    static constexpr int closeCode = 122;

    static constexpr int fullWidth = 54;
    static constexpr int closeOnlyWidth = 17;
    static constexpr int designHeight = 30;

    explicit WinMovCan(Form form = Form::full);

    Form getForm() const { return form; }
    // The code of the zone at x (component pixels), or noZone outside the control.
    int zoneAt(juce::Point<int> position) const;
    int getHoveredZone() const { return hoveredZone; }

    void addListener(winToolListener* listener);
    void removeListener(winToolListener* listener);
    // Tells the listeners `code` as if its zone had been clicked (a window's own DONE button, for one).
    void relay(int code);

    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    void setHoveredZone(int zone);
    juce::Rectangle<int> sourceOfZone(int zone) const;
    juce::Rectangle<float> destinationOf(juce::Rectangle<int> source) const;

    const Form form;
    int hoveredZone = noZone;
    int pressedZone = noZone;
    juce::Array<winToolListener*> listeners;
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WinMovCan)
};
