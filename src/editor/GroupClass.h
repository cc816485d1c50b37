#pragma once

#include "editor/LinkTouchStrip.h"
#include "midi/ParameterAccess.h"
#include "widgets/controls/Envel.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/ShapeClass.h"
#include "widgets/controls/StsCont.h"
#include "widgets/controls/StsContListener.h"
#include "widgets/keyboard/ZoneKeyClass.h"
#include "widgets/keyboard/ZoneKeyClassB.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// One framed section of the editor panel (oscillators, filters, envelopes, ...) for one layer: its
// parameter controls, built from the section's layout table, and its special widgets (shape icons,
// envelope display, touch sliders, split keyboards). It shows values that the panel routes to it and
// asks the panel, by a change message, to lift it when the user selects it.
//
// A section that is not shown defers its controls' repaints until it is shown again, so a stream of
// incoming values costs nothing for hidden sections.
class GroupClass : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster,
                   public StsContListener
{
public:
    static constexpr float zoomThreshold = 0.6f;

    // Builds the controls of `type` (-1: an empty box) for layer 0 (A) or 1 (B). Edits go to editEntry.
    GroupClass(ParameterAccess& link, CableListener* editEntry, int type, int layer);
    ~GroupClass() override;

    int getType() const noexcept { return type; }
    int getLayer() const noexcept { return layer; }
    float getScale() const noexcept { return scale; }
    bool isShown() const noexcept { return shown; }
    juce::Rectangle<int> getDesignBounds() const noexcept { return {x, y, w, h}; }
    int getLastTag() const noexcept { return lastTag; }

    void setScale(float newScale);
    // Unscaled bounds relative to the strip; the 54-pixel top area is added.
    void place(int newX, int newY, int newW, int newH);
    // Shown sections repaint their controls at once; hidden ones defer it.
    void setShown(bool shouldBeShown);

    // Shows a value on a control (clamped to its range, with its value text) and keeps the special
    // widgets in step with it.
    void showControlValue(StsCont* control, int value);
    // Finds the control of a layer offset; with force a value equal to the shown one is redrawn too.
    // Returns false when the section has no such control.
    bool showValue(int layerOffset, int value, bool force);

    // Marks each control whose record byte differs between the edit program and the stored program
    // (both whole 1024-byte records; no stored program clears every mark). Returns how many carry it.
    int markChanges(const juce::uint8* editRecord, const juce::uint8* storedRecord);
    int getNumChanged() const noexcept { return numChanged; }

    int getNumControls() const noexcept { return controls.size(); }
    StsCont* getControl(int index) const noexcept { return controls[index]; }
    StsCont* findControl(int layerOffset) const noexcept;

    // The special widgets, null where the type has none.
    Envel* getEnvelope() const noexcept { return envelope.get(); }
    ShapeClass* getShapeDisplay(int oscillator) const noexcept;
    P_Slider* getSlider(int number) const noexcept;
    P_Pad* getPad() const noexcept { return pad.get(); }
    ZoneKeyClass* getSplitStrip() const noexcept { return splitStrip.get(); }
    ZoneKeyClassB* getSplitKeyboard() const noexcept { return splitKeyboard.get(); }

    // The AB MODE section's two forms: compact in the top area, enlarged while lifted.
    void setCompactForm();
    void setEnlargedForm();
    bool isEnlarged() const noexcept { return enlarged; }

    // The SLIDERS section's performance values from the link (display only).
    void showSliderValues();
    void showLatch(int latchNumber);

    void controlSelected(int tag) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    ParameterAccess& link;
    CableListener* editEntry;
    const int type;
    const int layer;
    float scale = 1.0f;
    bool shown = false;
    bool enlarged = false;
    int x = 0, y = 0, w = 0, h = 0;
    int lastTag = 0;
    int numChanged = 0;

    juce::OwnedArray<StsCont> controls;
    std::array<std::unique_ptr<ShapeClass>, 4> shapeDisplays;
    std::unique_ptr<Envel> envelope;
    // What the strips and the pad read and announce their values through.
    LinkTouchStrip touchStrip{link};
    std::array<std::unique_ptr<P_Slider>, 2> sliders;
    std::unique_ptr<P_Pad> pad;
    std::unique_ptr<ZoneKeyClass> splitStrip;
    std::unique_ptr<ZoneKeyClassB> splitKeyboard;

    void createControls();
    void createSpecialWidgets();
    void placeSpecialWidgets();
    void requestZoom();
    void editThroughControl(int layerOffset, int value);
    void keepDisplaysInStep(int layerOffset, int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GroupClass)
};
