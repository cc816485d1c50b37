#pragma once

#include "widgets/art/PictureTable.h"
#include "widgets/art/StsResor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A picture of the store stretched to a box whose width and height scale differently (a list row, the
// program display's glass). Resampling such a stretch on every paint costs far more than the rest of
// the widget, so the stretched picture is kept for the last box size and device scale and copied pixel
// for pixel. One per widget; message thread only.
class StretchedPicture
{
public:
    explicit StretchedPicture(vantle::PictureId id);

    // Draws the whole picture stretched over `box` (coordinates of g).
    void draw(juce::Graphics& g, juce::Rectangle<int> box);

private:
    const vantle::PictureId id;
    juce::SharedResourcePointer<StsResor> pictures;
    juce::Image stretched;
    int width = 0, height = 0;
    float deviceScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StretchedPicture)
};
