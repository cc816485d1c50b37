#pragma once

#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A small icon (36 x 21 design pixels) of an oscillator's wave shape as its shape modulation bends it.
// The icon is drawn once per change into an image of its own (32 x 17, and twice that for sharp
// drawing above scale 1), so painting only copies pictures.
class ShapeClass : public juce::Component
{
public:
    static constexpr int designX = 214;
    static constexpr int width = 36, height = 21;
    static constexpr int iconWidth = 32, iconHeight = 17;

    explicit ShapeClass(int designY);

    void setScale(float newScale);
    float getScale() const { return scale; }
    // Shape 0..19 and shape modulation 0..127 (clamped); each redraws the icon.
    void setShape(int newShape);
    void setShapeMod(int newShapeMod);
    int getShape() const { return shape; }
    int getShapeMod() const { return shapeMod; }

    void redrawIcon();
    // The 32 x 17 icon as last drawn.
    const juce::Image& getIcon() const { return icon; }

    // Draws the icon of a shape into a 32 x 17 area of g (any transform).
    static void drawIcon(juce::Graphics& g, int shape, int shapeMod);

    void paint(juce::Graphics& g) override;

private:
    int shape = 0, shapeMod = 0;
    int designY;
    float scale = 1.0f;
    juce::Image icon, icon2x;

    // Held for the widget's lifetime, so the store and what it has prepared outlive each paint.
    juce::SharedResourcePointer<StsResor> pictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ShapeClass)
};
