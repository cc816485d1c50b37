// Scenes of the picture store: every picture, and the knob painter in each style.

#include "SceneRegistry.h"

#include "widgets/StsResor.h"

using vantle::PictureId;

namespace
{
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
    g.drawText(value, juce::Rectangle<float>(-2, 16, (float)w, (float)h) * s, juce::Justification::centred,
               false);
    g.setFont(StsResor::arialFont(12.0f * s));
    g.drawText(caption, juce::Rectangle<float>(0, 26, (float)w, (float)h) * s, juce::Justification::centred,
               false);
}
} // namespace

SNAPSHOT_SCENE(pictures, "every picture of the store, drawn through the drawing helper (long strips cut)")
{
    const float s = scale;
    const int columnWidth = 640;
    return snapshot::paintedScene(
        (int)(2 * columnWidth * s), (int)(1380 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(panelColour);
            float x = 10, y = 10, rowHeight = 0;
            for (const auto& info : vantle::pictureTable)
            {
                const int w = juce::jmin(info.width, columnWidth - 20), h = juce::jmin(info.height, 420);
                if (x + (float)w > 2.0f * (float)columnWidth - 10)
                {
                    x = 10;
                    y += rowHeight + 22;
                    rowHeight = 0;
                }
                g.setColour(juce::Colour(0xFF8A8D92));
                g.setFont(StsResor::arialFont(10.0f * s));
                g.drawText(juce::String(std::string(info.file)) + " " + juce::String(info.width) + "x" +
                               juce::String(info.height),
                           juce::Rectangle<float>(x, y, 300, 12) * s, juce::Justification::left, false);
                store->drawPicture(g, info.id, {0, 0, w, h},
                                   juce::Rectangle<float>(x, y + 13, (float)w, (float)h) * s);
                x += (float)juce::jmax(w, 120) + 16;
                rowHeight = juce::jmax(rowHeight, (float)h + 13);
            }
        });
}

SNAPSHOT_SCENE(knob_painter, "the shared knob painter: styles 0, 1, 2 and 3 at minimum, quarter, middle, "
                             "three quarters and maximum")
{
    const float s = scale;
    return snapshot::paintedScene((int)(420 * s), (int)(4 * 80 * s + 10 * s),
                                  [s](juce::Graphics& g)
                                  {
                                      juce::SharedResourcePointer<StsResor> store;
                                      g.fillAll(panelColour);
                                      const int frames[] = {0, 15, 30, 45, 60};
                                      const char* const unipolar[] = {"0", "32", "64", "95", "127"};
                                      const char* const bipolar[] = {"-64", "-32", "0", "+31", "+63"};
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
    const float s = scale;
    return snapshot::paintedScene(
        (int)(420 * s), (int)(90 * s),
        [s](juce::Graphics& g)
        {
            juce::SharedResourcePointer<StsResor> store;
            g.fillAll(juce::Colour(0xFF000000));
            const int frames[] = {0, 13, 27, 40, 54};
            for (int i = 0; i < 5; ++i)
            {
                const float x = 10 + 80 * (float)i, w = 70;
                store->drawPicture(g, PictureId::globalKnobStrip,
                                   {StsResor::globalKnobStripX(frames[i]), 0, 56, 56},
                                   juce::Rectangle<float>(x + w / 2 - 15, 10, 50, 50) * s);
                g.setColour(juce::Colours::white);
                g.setFont(StsResor::arialFont(11.0f * s));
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
            for (float x : {109.0f, 169.0f})
                store->drawPicture(g, PictureId::wheelWell, juce::Rectangle<float>(x, 43, 43, 116) * s);
            store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(17), 0, 55, 200},
                               juce::Rectangle<float>(115, 45, 31, 112) * s);
            store->drawPicture(g, PictureId::wheelStrip, {StsResor::wheelStripX(8), 0, 55, 200},
                               juce::Rectangle<float>(175, 45, 31, 112) * s);
            const int pattern[] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
            const float blackOffset[] = {0, 15, 0, 44, 0, 0, 90, 0, 117, 0, 144, 0};
            int white = 0;
            for (int k = 0; k < 36; ++k)
                if (pattern[k % 12] == 0)
                    store->drawPicture(
                        g, (k == 7 || k == 16) ? PictureId::whiteKeyDown : PictureId::whiteKeyUp,
                        juce::Rectangle<float>(232.0f + 25.0f * (float)white++, 20, 25, 152) * s);
            for (int k = 0; k < 36; ++k)
                if (pattern[k % 12] == 1)
                    store->drawPicture(
                        g, k == 13 ? PictureId::blackKeyDown : PictureId::blackKeyUp,
                        juce::Rectangle<float>(232.0f + blackOffset[k % 12] + (float)(k / 12) * 175.0f, 20,
                                               16, 100) *
                            s);
            store->drawPicture(g, PictureId::velocityBadge, juce::Rectangle<float>(26 + 30, 40, 27, 13) * s);
            store->drawPicture(g, PictureId::miniKeyboard, juce::Rectangle<float>(800, 40, 269, 18) * s);
            store->drawPicture(g, PictureId::splitKeyboard, juce::Rectangle<float>(600, 100, 505, 34) * s);
        });
}
