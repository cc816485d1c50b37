// Scenes of the picture store: every picture, and the knob painter in each style.

#include "SceneRegistry.h"

#include "widgets/art/StsResor.h"

using vantle::PictureId;

namespace
{
// Background shared by the pictures, knob_painter and small_pictures scenes.
const juce::Colour panelColour{0xFF1A1B1E};

// Draws a knob the way a parameter control of design size w x h does: painter, value text, caption.
void knobControl(juce::Graphics& g, const StsResor& store, float x, float y, int w, int h, float s, int frame,
                 int style, const juce::String& value, const juce::String& caption)
{
    juce::Graphics::ScopedSaveState state(g);
    g.setOrigin(juce::Point<float>(x, y).toInt());
    store.paintKnob(g, frame, style, w, s);
    g.setColour(juce::Colours::white);
    g.setFont(StsResor::arialFont(11.0f * s));
    // Value and caption boxes use the same offsets as Mock::knob: 2 units left and 16 down, and 26
    // down, both w x h.
    g.drawText(value, juce::Rectangle<float>(-2, 16, (float)w, (float)h) * s, juce::Justification::centred,
               false);
    g.setFont(StsResor::arialFont(12.0f * s));
    g.drawText(caption, juce::Rectangle<float>(0, 26, (float)w, (float)h) * s, juce::Justification::centred,
               false);
}
} // namespace

SNAPSHOT_SCENE(pictures, "every picture of the store, drawn through the drawing helper (long strips cut)")
{
    // Two columns of 640 units give a 1280-unit-wide canvas. Its height is fixed at 1560 units,
    // whatever the table holds.
    const float s = scale;
    const int columnWidth = 640;
    return snapshot::paintedScene(
        (int)(2 * columnWidth * s), (int)(1560 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(panelColour);
            float x = 10, y = 10, rowHeight = 0;
            for (const auto& info : vantle::pictureTable)
            {
                // Shows at most the top-left 620 x 420 units of each picture, so long strips are
                // cut.
                const int w = juce::jmin(info.width, columnWidth - 20), h = juce::jmin(info.height, 420);
                // Starts a new row when this picture would pass 10 units from the right edge
                // (1270). The next row starts below the tallest item plus a 22-unit gap.
                if (x + (float)w > 2.0f * (float)columnWidth - 10)
                {
                    x = 10;
                    y += rowHeight + 22;
                    rowHeight = 0;
                }
                g.setColour(juce::Colour(0xFF8A8D92));
                g.setFont(StsResor::arialFont(10.0f * s));
                // The caption gives the picture's full width and height, even when the drawing is
                // cut.
                g.drawText(juce::String(std::string(info.file)) + " " + juce::String(info.width) + "x" +
                               juce::String(info.height),
                           juce::Rectangle<float>(x, y, 300, 12) * s, juce::Justification::left, false);
                // Draws the cut part at one design unit per picture pixel, 13 units below its
                // caption.
                store->drawPicture(g, info.id, {0, 0, w, h},
                                   juce::Rectangle<float>(x, y + 13, (float)w, (float)h) * s);
                // Advances at least 120 units plus a 16-unit gap, so a narrow picture still leaves
                // room for its caption; e.g. a 50-wide picture at x 10 moves x to 146.
                x += (float)juce::jmax(w, 120) + 16;
                rowHeight = juce::jmax(rowHeight, (float)h + 13);
            }
        });
}

SNAPSHOT_SCENE(knob_painter, "the shared knob painter: styles 0, 1, 2 and 3 at minimum, quarter, middle, "
                             "three quarters and maximum")
{
    const float s = scale;
    // Four rows of 80 units plus a 10-unit margin, one row per style.
    return snapshot::paintedScene((int)(420 * s), (int)(4 * 80 * s + 10 * s),
                                  [s](juce::Graphics& g)
                                  {
                                      juce::SharedResourcePointer<StsResor> store;
                                      g.fillAll(panelColour);
                                      // Frames 0..60 in steps of 15, captioned as minimum to
                                      // maximum.
                                      const int frames[] = {0, 15, 30, 45, 60};
                                      const char* const unipolar[] = {"0", "32", "64", "95", "127"};
                                      const char* const bipolar[] = {"-64", "-32", "0", "+31", "+63"};
                                      // Style 1 gets the signed labels (-64..+63) and the other
                                      // styles 0..127. Positions are scaled here because
                                      // knobControl does not scale its origin.
                                      for (int style = 0; style < 4; ++style)
                                          for (int i = 0; i < 5; ++i)
                                              knobControl(g, *store, (10 + 80 * (float)i) * s,
                                                          (26 + 80 * (float)style) * s, 65, 72, s, frames[i],
                                                          style, style == 1 ? bipolar[i] : unipolar[i],
                                                          "Style " + juce::String(style));
                                  });
}

SNAPSHOT_SCENE(global_knobs,
               "the global settings knob strip, frames 0, 13, 27, 40 and 54 as the panel draws them")
{
    // Shows the same 56x56-to-50x50 drawing as the list_mock settings box, for five frames.
    const float s = scale;
    return snapshot::paintedScene(
        (int)(420 * s), (int)(90 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF000000));
            // 0, 13, 27, 40 and 54 split the range 0..54 roughly into quarters.
            const int frames[] = {0, 13, 27, 40, 54};
            for (int i = 0; i < 5; ++i)
            {
                const float x = 10 + 80 * (float)i, w = 70;
                store->drawPicture(g, PictureId::globalKnobStrip,
                                   {StsResor::globalKnobStripX(frames[i]), 0, 56, 56},
                                   juce::Rectangle<float>(x + w / 2 - 15, 10, 50, 50) * s);
                g.setColour(juce::Colours::white);
                g.setFont(StsResor::arialFont(11.0f * s));
                // The label shows the raw frame number, not the 0..127 value that list_mock
                // derives from it.
                g.drawText(juce::String(frames[i]), juce::Rectangle<float>(x, 19, w, 60) * s,
                           juce::Justification::centred, false);
            }
        });
}

SNAPSHOT_SCENE(keyboard_pictures,
               "key, wheel and keyboard pictures put together roughly as the keyboard panel does")
{
    const float s = scale;
    return snapshot::paintedScene(
        (int)(1200 * s), (int)(250 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF111214));
            store->drawPicture(g, PictureId::titleStrip, juce::Rectangle<float>(0, 0, 1200, 20) * s);
            g.setColour(juce::Colour(0xFFF0E5E5));
            g.setFont(StsResor::arialFont(12.0f * s));
            g.drawText("Prophet 12 Vantle", juce::Rectangle<float>(20, 0, 200, 20) * s,
                       juce::Justification::left, false);
            // Wheel wells at 109 and 169. Each wheel strip below sits 6 units in and 2 down from
            // its well.
            for (float x : {109.0f, 169.0f})
                store->drawPicture(g, PictureId::wheelWell, juce::Rectangle<float>(x, 43, 43, 116) * s);
            store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(17), 0, 55, 200},
                               juce::Rectangle<float>(115, 45, 31, 112) * s);
            store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(8), 0, 55, 200},
                               juce::Rectangle<float>(175, 45, 31, 112) * s);
            // Marks the black keys of an octave with 1, at semitones 1, 3, 6, 8 and 10.
            const int pattern[] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
            // The 175-unit octave width used below is 7 white keys of 25 units.
            const float blackOffset[] = {0,  15, 0,   44, 0,   0,
                                         90, 0,  117, 0,  144, 0}; // left edges in an octave
            int white = 0;
            // 36 keys make three octaves. white counts only white keys, so they sit side by side
            // from x 232, and keys 7 and 16 are drawn pressed.
            for (int k = 0; k < 36; ++k)
                if (pattern[k % 12] == 0)
                    store->drawPicture(
                        g, (k == 7 || k == 16) ? PictureId::whiteKeyDown : PictureId::whiteKeyUp,
                        juce::Rectangle<float>(232.0f + 25.0f * (float)white++, 20, 25, 152) * s);
            // Black keys are drawn in a second pass so they cover the white keys. Example: key 13
            // (pressed) is semitone 1 of octave 1, so x = 232 + 15 + 175 = 422.
            for (int k = 0; k < 36; ++k)
                if (pattern[k % 12] == 1)
                    store->drawPicture(
                        g, k == 13 ? PictureId::blackKeyDown : PictureId::blackKeyUp,
                        juce::Rectangle<float>(232.0f + blackOffset[k % 12] + (float)(k / 12) * 175.0f, 20,
                                               16, 100) *
                            s);
            store->drawPicture(g, PictureId::velocityBadge, juce::Rectangle<float>(26 + 30, 40, 27, 13) * s);
            g.setColour(juce::Colour(0xFF76BDD2));
            g.setFont(StsResor::arialFont(11.0f * s));
            g.drawText("100", juce::Rectangle<float>(26 + 30, 40, 25, 13) * s, juce::Justification::centred,
                       false);
            store->drawPicture(g, PictureId::miniKeyboard, juce::Rectangle<float>(800, 40, 269, 18) * s);
            store->drawPicture(g, PictureId::splitKeyboard, juce::Rectangle<float>(600, 100, 505, 34) * s);

            // Touch strips and pad with values, drawn as their widgets do.
            const float lampY[] = {113, 100, 87, 74, 61, 48, 35, 22, 9};
            // Lamp i lights when the value is strictly above threshold[i]. Position 70 lights
            // lamps 0..5 (63 < 70 < 88), pressure 30 lights 0..2, position 120 lights all nine,
            // and pressure 0 lights none.
            const int threshold[] = {0, 12, 24, 33, 50, 63, 88, 100, 113};
            for (int strip = 0; strip < 2; ++strip)
            {
                const float x0 = 1000.0f + 46.0f * (float)strip, y0 = 110.0f;
                const int position = strip == 0 ? 70 : 120, pressure = strip == 0 ? 30 : 0;
                store->drawPicture(g, PictureId::sliderStrip, juce::Rectangle<float>(x0, y0, 36, 130) * s);
                for (int i = 0; i < 9; ++i)
                {
                    // Position lamps go in the right column (x0 + 21).
                    if (position > threshold[i])
                    {
                        g.setColour(juce::Colour(0xFF800000).brighter(0.6f));
                        g.fillRect(juce::Rectangle<float>(x0 + 21, y0 + lampY[i], 8, 8) * s);
                    }
                    // Pressure lamps go in the left column (x0 + 6).
                    if (pressure > threshold[i])
                    {
                        g.setColour(juce::Colour(0xFFA3A3A3));
                        g.fillRect(juce::Rectangle<float>(x0 + 6, y0 + lampY[i], 8, 8) * s);
                    }
                }
            }
            store->drawPicture(g, PictureId::pad, juce::Rectangle<float>(1100, 150, 90, 90) * s);
            g.setColour(juce::Colour(0xFFC8C8C8));
            g.fillRect(juce::Rectangle<float>(1101, 150 + 40, 88, 1) * s);
            g.fillRect(juce::Rectangle<float>(1100 + 55, 151, 1, 88) * s);
        });
}

SNAPSHOT_SCENE(small_pictures, "the pictures up to 100 pixels wide, on the panel colour, to look at closely")
{
    const float s = scale;
    return snapshot::paintedScene(
        (int)(620 * s), (int)(190 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(panelColour);
            float x = 6, y = 6, rowHeight = 0;
            for (const auto& info : vantle::pictureTable)
            {
                // Skips any picture over 100 units in either direction. Those that pass are drawn
                // whole, at their own size, with no cut.
                if (info.width > 100 || info.height > 100)
                    continue;
                // Wraps at 614, 6 units from the 620 right edge. Rows are separated by the tallest
                // picture plus 8.
                if (x + (float)info.width > 614)
                {
                    x = 6;
                    y += rowHeight + 8;
                    rowHeight = 0;
                }
                store->drawPicture(g, info.id,
                                   juce::Rectangle<float>(x, y, (float)info.width, (float)info.height) * s);
                x += (float)info.width + 8;
                rowHeight = juce::jmax(rowHeight, (float)info.height);
            }
        });
}

SNAPSHOT_SCENE(about_pictures, "the about box pictures with the version text, as the about panel draws them")
{
    const float s = scale;
    return snapshot::paintedScene(
        (int)(560 * s), (int)(620 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF000000));
            // The logo below is placed 280 units down from the box's top, so it falls below the
            // 260-tall box, ending at y 592 inside the 620 canvas.
            const juce::Rectangle<float> box(50, 150, 460, 260);
            store->drawPicture(g, PictureId::aboutPanel, box * s);
            g.setColour(juce::Colour(0xFFDCDCDC));
            g.setFont(StsResor::arialFont(15.0f * s));
            g.drawText("Version 2.7.0",
                       juce::Rectangle<float>(box.getX() + 36, box.getY() + 100, 200, 30) * s,
                       juce::Justification::left, false);
            store->drawPicture(g, PictureId::aboutLogo,
                               juce::Rectangle<float>(box.getX() + 34, box.getY() + 280, 389, 162) * s);
            store->drawPicture(g, PictureId::topAreaWordmark, juce::Rectangle<float>(20, 10, 200, 46) * s);
            store->drawPicture(g, PictureId::topAreaBadge, juce::Rectangle<float>(230, 10, 64, 46) * s);
            store->drawPicture(g, PictureId::bankViewWordmark, juce::Rectangle<float>(20, 70, 300, 64) * s);
        });
}

SNAPSHOT_SCENE(wheel_frames,
               "wheel frames 0, 8, 17, 25 and 34: in their wells as the keyboard panel draws them, and "
               "at full picture size")
{
    const float s = scale;
    return snapshot::paintedScene(
        (int)(660 * s), (int)(230 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF111214));
            // Each frame is drawn twice: shrunk to 31x112 in a well as in keyboard_pictures, and
            // at its full 55x200 from x 300, 70 units apart.
            const int frames[] = {0, 8, 17, 25, 34};
            for (int i = 0; i < 5; ++i)
            {
                // Wells step 56 units. The strip sits 6 units in and 2 units down from its well.
                const float x = 10 + 56 * (float)i;
                store->drawPicture(g, PictureId::wheelWell, juce::Rectangle<float>(x, 43, 43, 116) * s);
                store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(frames[i]), 0, 55, 200},
                                   juce::Rectangle<float>(x + 6, 45, 31, 112) * s);
                store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(frames[i]), 0, 55, 200},
                                   juce::Rectangle<float>(300 + 70 * (float)i, 15, 55, 200) * s);
            }
        });
}
