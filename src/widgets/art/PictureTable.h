#pragma once

// Every picture of the user interface: its id, the file it is stored in (resources/pictures, at twice
// the size as <file>@2x.png), its design size in pixels and what it is for. The artwork generator
// draws exactly these pictures and the picture store loads them by this table; a test checks that the
// committed files have these sizes.

#include <array>
#include <cstddef>
#include <string_view>

namespace vantle
{
enum class PictureId : int
{
    // Parameter controls
    listStrip,    // list display: dark glass strip behind the value text
    listEndCap,   // list display: right end with the menu arrow
    listGloss,    // list display: highlight laid over the strip (first 100 x 17 used)
    switchStrip,  // switch frame: off at x 0, on at x 20, each 20 x 12
    knobRing0,    // knob ring, unipolar (scale and ticks); centre at (44, 44)
    knobRing1,    // knob ring, bipolar: centre mark at the top; centre at (44, 44)
    knobRing2,    // knob ring, wide: for the large knobs; centre at (44, 44)
    knobStrip,    // knob cap film strip: 61 frames of 56 x 56 (see StsResor::knobStripX)
    sliderStrip,  // touch slider strip behind the two lamp columns
    pad,          // X/Y pad of both touch sliders
    rateBar,      // rate slider: bar with two arrow buttons
    rateBarLit,   // rate slider: the same bar with both arrows lit
    scrollThumb,  // horizontal scroll bar: thumb and end-button slice (source x 5, width 2)
    zoomGrip,     // zoom read-out and resize grip
    checkOn,      // check box: on
    checkOff,     // check box: off
    checkPressed, // check box: held down
    lampStrip,    // small lamp: off at x 0, on at x 15, each 14 x 9

    // Envelope and shape displays
    envelopeGrid,  // envelope display: dotted grid
    envelopeGlass, // envelope display: glass laid over the outline
    shapeFrame,    // wave shape icon frame

    // Keyboard
    whiteKeyUp,
    whiteKeyDown,
    blackKeyUp,
    blackKeyDown,
    wheelStrip,    // pitch / modulation wheel film strip: 35 frames of 55 x 200, 54 pixels apart
    titleStrip,    // keyboard panel title strip (stretched over the panel's width)
    wheelWell,     // recess behind each wheel
    velocityBadge, // window behind the velocity number
    miniKeyboard,  // miniature keyboard over the whole MIDI note range (octave and split choosers)
    splitKeyboard, // large keyboard on which the split point is picked

    // Global settings panel
    globalKnobStrip, // knob film strip: 55 frames of 56 x 56, 58 pixels apart
    closeBox,        // close box

    // Status and small widgets
    display,    // program display glass
    gridRow,    // program list row background
    gridThumb,  // program list scroll bar thumb
    aboutPanel, // about box
    aboutLogo,  // about box logo strip

    // Top bar, editor top area, bank view
    windowTools,      // minimise, full screen, close (close-only form: source x 37, width 17)
    windowToolsLit,   // the same with every button highlighted
    topAreaWordmark,  // editor top area, right: product wordmark
    topAreaBadge,     // editor top area, right: engraved badge
    bankViewWordmark, // bank view: product wordmark
    bankViewPlate,    // bank view: engraved side plate

    count
};

struct PictureInfo
{
    PictureId id;
    std::string_view file; // file stem in resources/pictures
    int width;             // design size; the @2x file is twice as wide and high
    int height;
    std::string_view role;
};

// Knob geometry shared by the ring pictures, the knob strips and the knob painter (design pixels).
// A knob turns through 300 degrees, from 150 degrees left of the top (minimum) to 150 degrees right.
namespace knobLook
{
inline constexpr float minAngleDegrees = -150.0f;
inline constexpr float sweepDegrees = 300.0f;
inline constexpr float ringCentre = 44.0f;                   // centre of every ring picture, both axes
inline constexpr float arcRadius[3] = {17.5f, 17.5f, 27.0f}; // value arc of ring styles 0, 1, 2
inline constexpr float arcThickness[3] = {2.4f, 2.4f, 2.8f};
inline constexpr float capCentre = 22.0f; // knob centre in every frame of the knob strip
inline constexpr float capRadius = 14.5f;
inline constexpr unsigned int arcColour = 0xFF3CCFE0;
} // namespace knobLook

inline constexpr int knobStripFrames = 61;
inline constexpr int knobStripFrameSize = 56;
inline constexpr int globalKnobStripFrames = 55;
inline constexpr int globalKnobStripPitch = 58;
inline constexpr int wheelStripFrames = 35;
inline constexpr int wheelStripPitch = 54;

inline constexpr std::array<PictureInfo, static_cast<std::size_t>(PictureId::count)> pictureTable{{
    {PictureId::listStrip, "list_strip", 200, 18, "list display strip"},
    {PictureId::listEndCap, "list_end_cap", 14, 18, "list display end cap with arrow"},
    {PictureId::listGloss, "list_gloss", 100, 17, "list display gloss"},
    {PictureId::switchStrip, "switch_strip", 40, 12, "switch frame, off | on"},
    {PictureId::knobRing0, "knob_ring_0", 88, 88, "knob ring, unipolar"},
    {PictureId::knobRing1, "knob_ring_1", 88, 88, "knob ring, bipolar with centre mark"},
    {PictureId::knobRing2, "knob_ring_2", 88, 88, "knob ring, wide"},
    {PictureId::knobStrip, "knob_strip", 60 * 60 - 5 + 56, 56, "knob cap film strip, 61 frames"},
    {PictureId::sliderStrip, "slider_strip", 36, 130, "touch slider strip"},
    {PictureId::pad, "pad", 90, 90, "touch slider X/Y pad"},
    {PictureId::rateBar, "rate_bar", 200, 18, "rate slider bar"},
    {PictureId::rateBarLit, "rate_bar_lit", 200, 18, "rate slider bar, arrows lit"},
    {PictureId::scrollThumb, "scroll_thumb", 12, 14, "scroll bar thumb"},
    {PictureId::zoomGrip, "zoom_grip", 50, 14, "zoom read-out and resize grip"},
    {PictureId::checkOn, "check_on", 20, 11, "check box on"},
    {PictureId::checkOff, "check_off", 20, 11, "check box off"},
    {PictureId::checkPressed, "check_pressed", 20, 11, "check box pressed"},
    {PictureId::lampStrip, "lamp_strip", 29, 9, "lamp, off | on"},
    {PictureId::envelopeGrid, "envelope_grid", 218, 73, "envelope dotted grid"},
    {PictureId::envelopeGlass, "envelope_glass", 210, 66, "envelope glass"},
    {PictureId::shapeFrame, "shape_frame", 36, 21, "wave shape icon frame"},
    {PictureId::whiteKeyUp, "white_key_up", 25, 152, "white key, up"},
    {PictureId::whiteKeyDown, "white_key_down", 25, 152, "white key, down"},
    {PictureId::blackKeyUp, "black_key_up", 16, 100, "black key, up"},
    {PictureId::blackKeyDown, "black_key_down", 16, 100, "black key, down"},
    {PictureId::wheelStrip, "wheel_strip", 34 * 54 + 55, 200, "wheel film strip, 35 frames"},
    {PictureId::titleStrip, "title_strip", 100, 20, "keyboard title strip"},
    {PictureId::wheelWell, "wheel_well", 81, 206, "wheel well"},
    {PictureId::velocityBadge, "velocity_badge", 27, 13, "velocity number window"},
    {PictureId::miniKeyboard, "mini_keyboard", 269, 18, "miniature keyboard, notes 0..127"},
    {PictureId::splitKeyboard, "split_keyboard", 505, 34, "split point keyboard"},
    {PictureId::globalKnobStrip, "global_knob_strip", 54 * 58 + 56, 56,
     "global settings knob strip, 55 frames"},
    {PictureId::closeBox, "close_box", 30, 30, "close box"},
    {PictureId::display, "display", 240, 62, "program display"},
    {PictureId::gridRow, "grid_row", 240, 62, "program list row"},
    {PictureId::gridThumb, "grid_thumb", 14, 31, "program list thumb"},
    {PictureId::aboutPanel, "about_panel", 467, 300, "about box"},
    {PictureId::aboutLogo, "about_logo", 389, 162, "about box logo"},
    {PictureId::windowTools, "window_tools", 54, 30, "window tools"},
    {PictureId::windowToolsLit, "window_tools_lit", 54, 30, "window tools, highlighted"},
    {PictureId::topAreaWordmark, "top_wordmark", 200, 46, "editor top area wordmark"},
    {PictureId::topAreaBadge, "top_badge", 64, 46, "editor top area badge"},
    {PictureId::bankViewWordmark, "bank_wordmark", 300, 64, "bank view wordmark"},
    {PictureId::bankViewPlate, "bank_plate", 90, 400, "bank view side plate"},
}};

constexpr const PictureInfo& pictureInfo(PictureId id)
{
    return pictureTable[static_cast<std::size_t>(id)];
}

constexpr bool pictureTableIsInIdOrder()
{
    for (std::size_t i = 0; i < pictureTable.size(); ++i)
        if (static_cast<std::size_t>(pictureTable[i].id) != i)
            return false;
    return true;
}
static_assert(pictureTableIsInIdOrder(), "picture table rows must follow the id order");
static_assert(pictureInfo(PictureId::knobStrip).width == 3651);
static_assert(pictureInfo(PictureId::globalKnobStrip).width == 3188);
static_assert(pictureInfo(PictureId::wheelStrip).width == 1891);
} // namespace vantle
