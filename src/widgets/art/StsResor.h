#pragma once

#include "widgets/art/PictureTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>
#include <tuple>
#include <utility>

// The picture store of the user interface: every picture of the editor, its keyboard and its windows,
// decoded once per process through the image cache and shared by every editor (hold it through a
// juce::SharedResourcePointer<StsResor>, so a second editor costs no decoding). Each picture exists at
// its design size and at twice that size; drawPicture picks the one that suits the pixels it lands on,
// so widgets only ever speak in design pixels. Message thread only.
class StsResor
{
public:
    StsResor();
    ~StsResor();

    // The picture at its design size, or at twice its design size. Decoded on first use.
    juce::Image getPicture(vantle::PictureId id, bool doubleSize = false) const;

    // Draws the part `source` (design pixels of the picture) into `dest` (coordinates of g), with the
    // current opacity of g. When one design pixel of the source covers more than one device pixel
    // (the widget's zoom times the context's own scale, as on a 2x screen or a zoomed snapshot), the
    // double-size picture is drawn from the doubled source rectangle instead. At any other scale (zoom
    // 1.5, a 125 % screen, a picture stretched to a width) the part is resampled once from the fitting
    // picture to its device size and kept, so a paint only copies pixels, on whole device pixels.
    // Source rectangles that reach outside the picture are cut to it.
    void drawPicture(juce::Graphics& g, vantle::PictureId id, juce::Rectangle<int> source,
                     juce::Rectangle<float> dest) const;
    // The whole picture into dest.
    void drawPicture(juce::Graphics& g, vantle::PictureId id, juce::Rectangle<float> dest) const;
    // The whole picture at (x, y), at its design size times scale.
    void drawPicture(juce::Graphics& g, vantle::PictureId id, float x, float y, float scale = 1.0f) const;

    // Whether drawPicture takes the double-size picture for this source and destination in g.
    static bool wantsDoubleSize(const juce::Graphics& g, juce::Rectangle<int> source,
                                juce::Rectangle<float> dest);

    // The knob of a parameter control of design width designWidth, drawn in the control's own
    // coordinates at the given scale: the ring of knobStyle (0 unipolar, 1 bipolar with a centre mark,
    // 2 wide; any other style draws neither ring nor value arc) at 0xBB opacity with the value arc
    // for frame, a dark disc, and the knob cap of frame (0 = minimum .. 60 = maximum). The knob's axis
    // sits at ((designWidth - 38) / 2 + 22, 30) design pixels.
    void paintKnob(juce::Graphics& g, int frame, int knobStyle, int designWidth, float scale) const;

    // Left edge of a frame in the knob strip: 60 pixels apart, one pixel back after each of the
    // frames 6, 18, 30, 42 and 54. Frames are limited to 0..60.
    static int knobStripX(int frame);
    // Left edge of a frame in the global settings knob strip (58 pixels apart, frames 0..54).
    static int globalKnobStripX(int frame);
    // Left edge of a frame in the wheel film strip (54 pixels apart, frames 0..34).
    static int wheelStripX(int frame);

    // Text is drawn in Arial. Where the system has no Arial, the embedded Liberation Sans (same
    // metrics) stands in, so text sits in the same place on every machine.
    static juce::Font arialFont(float height, bool bold = false);
    static juce::Typeface::Ptr arialTypeface(bool bold = false);

private:
    const juce::Path& valueArc(int knobStyle, int frame) const;
    const juce::Image& knobBase(int knobStyle, float deviceScale) const;
    const juce::Image& resampledPart(vantle::PictureId id, juce::Rectangle<int> source, float scaleX,
                                     float scaleY) const;

    // Picture, source x, y, w, h, and the device size it was resampled to.
    using PartKey = std::tuple<int, int, int, int, int, int, int>;
    mutable std::map<PartKey, juce::Image> resampledParts;
    mutable std::size_t resampledBytes = 0;
    // Ring and disc of each knob style at each device scale (style, scale x 1000).
    mutable std::map<std::pair<int, int>, juce::Image> knobBases;
    static constexpr std::size_t maxResampledBytes = 24 * 1024 * 1024;

    static constexpr std::size_t pictureCount = static_cast<std::size_t>(vantle::PictureId::count);
    mutable std::array<juce::Image, pictureCount> singleSize;
    mutable std::array<juce::Image, pictureCount> doubleSizePictures;
    mutable std::array<juce::Path, 3 * vantle::knobStripFrames> valueArcs; // per ring style and frame

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsResor)
};
