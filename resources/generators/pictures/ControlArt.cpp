/*
 * Paints the control pictures: the list display pieces, the switch and lamp strips, the slider
 * sockets, the pad, the rate bar, scroll thumb, zoom grip, check boxes, the envelope grid and
 * glass, and the shape frame. Every helper draws at fixed design-pixel coordinates from the
 * origin, so the caller's transform alone decides whether the 1x or 2x file is produced.
 * paintControlPicture is the file's one outside entry point and maps each PictureId to a helper.
 * The two-state strips are built by calling one frame helper twice at different x offsets, off
 * state first, then on.
 */
#include "ArtKit.h"

namespace art
{
namespace
{
using juce::Colour;
using Rect = juce::Rectangle<float>;

// List display: dark glass with a thin light rim, as a recessed read-out.
void listStrip(juce::Graphics& g)
{
    // The plain fill becomes a 1-pixel rim once the inner area, reduced by 1 on every side, is
    // painted over it with a gradient running from y 1 to y 17.
    const Rect r{0, 0, 200, 18};
    g.setColour(Colour(0xFF2E3236));
    g.fillRect(r);
    g.setGradientFill(juce::ColourGradient(Colour(0xFF1C2326), 0, 1, Colour(0xFF06090A), 0, 17, false));
    g.fillRect(r.reduced(1.0f));
    g.setColour(Colour(0xFF000000));
    // A 1-pixel line centred on y 1.5 covers exactly pixel row 1 (rows 2 and 3 at scale 2), giving
    // a dark inner top edge; the light line at 17.5 colours the bottom row.
    g.drawLine(1, 1.5f, 200, 1.5f, 1.0f);
    g.setColour(Colour(0xFF45505A));
    g.drawLine(0, 17.5f, 200, 17.5f, 1.0f);
}

// Same height and rim rows as listStrip, but there is no left rim and the inner fill stops at x
// 13, so the cap joins the strip on its left and keeps a rim column only on the right.
void listEndCap(juce::Graphics& g)
{
    const Rect r{0, 0, 14, 18};
    g.setColour(Colour(0xFF2E3236));
    g.fillRect(r);
    g.setGradientFill(juce::ColourGradient(Colour(0xFF1C2326), 0, 1, Colour(0xFF06090A), 0, 17, false));
    g.fillRect(Rect{0, 1, 13, 16});
    g.setColour(Colour(0xFF000000));
    g.drawLine(0, 1.5f, 13, 1.5f, 1.0f);
    g.setColour(Colour(0xFF45505A));
    g.drawLine(0, 17.5f, 14, 17.5f, 1.0f);
    juce::Path arrow;
    // The apex at (6.5, 11) lies below the base at y 7, so the arrow points down.
    arrow.addTriangle(3.0f, 7.0f, 10.0f, 7.0f, 6.5f, 11.0f);
    g.setColour(Colour(0xFF7FCFD6));
    g.fillPath(arrow);
}

void listGloss(juce::Graphics& g)
{
    // Translucent white only, fading from alpha 0.13 at y 2 to 0.02 at y 8.5, so it tints whatever
    // lies under it; the 0.8-pixel band then brightens the top edge.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.13f), 0, 2,
                                           juce::Colours::white.withAlpha(0.02f), 0, 8.5f, false));
    g.fillRect(Rect{1, 2, 98, 6.5f});
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    g.fillRect(Rect{1, 2, 98, 0.8f});
}

// A red panel switch in a dark bezel; lit when on.
void switchFrame(juce::Graphics& g, float x, bool on)
{
    // Half-pixel offset so the 0.9 outline falls on whole pixels. switchStrip calls this at x 0
    // and x 20, so each 19-wide bezel sits in its own 20-pixel cell.
    const Rect bezel{x + 0.5f, 0.5f, 19.0f, 11.0f};
    g.setColour(Colour(0xFF050505));
    g.fillRoundedRectangle(bezel, 1.5f);
    g.setColour(Colour(0xFF5C5F64));
    g.drawRoundedRectangle(bezel, 1.5f, 0.9f);
    // The lamp is 12.6 x 5.2, starting at (x + 3.7, 3.4).
    const Rect lamp = bezel.reduced(3.2f, 2.9f);
    if (on)
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xFFFF5A5A), lamp.getX(), lamp.getY(),
                                               Colour(0xFFC4101A), lamp.getX(), lamp.getBottom(), false));
        g.fillRect(lamp);
        g.setColour(juce::Colours::white.withAlpha(0.35f));
        // A 1-pixel highlight across the lamp's top, inset 1 pixel at each end, so it is 10.6
        // wide; it is drawn only in the on state.
        g.fillRect(lamp.withHeight(1.0f).reduced(1.0f, 0));
    }
    else
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xFF4A2226), lamp.getX(), lamp.getY(),
                                               Colour(0xFF2A1013), lamp.getX(), lamp.getBottom(), false));
        g.fillRect(lamp);
    }
}

void lamp(juce::Graphics& g, float x, bool on)
{
    // A 13 x 8 lamp starting at x + 0.5. lampStrip places two of them at x 0 and 15, which leaves
    // a 2-pixel gap between the bezels.
    const Rect r{x + 0.5f, 0.5f, 13.0f, 8.0f};
    g.setColour(Colour(0xFF050505));
    g.fillRoundedRectangle(r, 1.5f);
    g.setColour(Colour(0xFF55585D));
    g.drawRoundedRectangle(r, 1.5f, 0.8f);
    const Rect glassArea = r.reduced(2.2f, 2.0f);
    // Both gradients are vertical, so the x coordinate of 0 has no visible effect; the glass is
    // 8.6 x 4 after the reduction.
    g.setGradientFill(on ? juce::ColourGradient(Colour(0xFFFF6060), 0, glassArea.getY(), Colour(0xFFD01018),
                                                0, glassArea.getBottom(), false)
                         : juce::ColourGradient(Colour(0xFF45252A), 0, glassArea.getY(), Colour(0xFF26121A),
                                                0, glassArea.getBottom(), false));
    g.fillRect(glassArea);
}

void sliderStrip(juce::Graphics& g)
{
    // The nine rows step 13 pixels from y 113 up to y 9. Each 10 x 10 socket covers x 5 to 15 or x
    // 20 to 30, so no two sockets overlap and the drawing order does not matter.
    const Rect r{0, 0, 36, 130};
    bevelBox(g, r.reduced(0.5f), 3.0f, Colour(0xFF23252A), Colour(0xFF141518), Colour(0xFF000000));
    // Sockets for the two lamp columns (pressure at x 6, position at x 21).
    for (float y : {113.0f, 100.0f, 87.0f, 74.0f, 61.0f, 48.0f, 35.0f, 22.0f, 9.0f})
        for (float x : {6.0f, 21.0f})
        {
            g.setColour(Colour(0xFF050506));
            g.fillRect(Rect{x - 1, y - 1, 10, 10});
            g.setColour(Colour(0xFF33363B));
            g.drawRect(Rect{x - 1, y - 1, 10, 10}, 0.6f);
            g.setColour(Colour(0xFF1E1F23));
            g.fillRect(Rect{x, y, 8, 8});
        }
}

void pad(juce::Graphics& g)
{
    // A 90 x 90 square with a 1-pixel black border; the inner gradient runs diagonally from the
    // top left to the bottom right.
    const Rect r{0, 0, 90, 90};
    g.setColour(Colour(0xFF000000));
    g.fillRect(r);
    g.setGradientFill(juce::ColourGradient(Colour(0xFF1E2227), 0, 0, Colour(0xFF0B0D0F), 90, 90, false));
    g.fillRect(r.reduced(1.0f));
    g.setColour(juce::Colours::white.withAlpha(0.05f));
    // Faint grid lines at 11, 22 … 88, eight in each direction; the loop stops at 99. The outline
    // drawn afterwards covers the ends of the lines.
    for (float p = 11.0f; p < 90.0f; p += 11.0f)
    {
        g.drawLine(p, 2, p, 88, 0.5f);
        g.drawLine(2, p, 88, p, 0.5f);
    }
    g.setColour(Colour(0xFF4A4F57));
    g.drawRect(r.reduced(0.5f), 1.0f);
}

void rateBar(juce::Graphics& g, bool lit)
{
    // 200 x 18. The 17-pixel buttons sit at x 0 and x 182, and the bar fills the 164 pixels
    // between them (18 to 182) in full.
    g.setColour(Colour(0xFF000000));
    g.fillRect(Rect{0, 0, 200, 18});
    // Filled bar: the widget covers the part beyond the value in black.
    g.setGradientFill(juce::ColourGradient(Colour(0xFF3FB7CC), 0, 1, Colour(0xFF10505C), 0, 17, false));
    g.fillRect(Rect{18, 1, 164, 16});
    g.setColour(juce::Colours::white.withAlpha(0.18f));
    g.fillRect(Rect{18, 1, 164, 1});
    for (int side = 0; side < 2; ++side)
    {
        const float x = side == 0 ? 0.0f : 182.0f;
        // lit changes both the button gradient and the arrow colour.
        bevelBox(g, Rect{x + 0.5f, 0.5f, 17, 17}, 2.0f, Colour(lit ? 0xFF5A6068 : 0xFF3A3E44),
                 Colour(lit ? 0xFF30343A : 0xFF1A1C20), Colour(0xFF000000));
        juce::Path arrow;
        // The left arrow's apex is at x + 5.5, so it points left; the right arrow mirrors it with
        // its apex at x + 12.5.
        if (side == 0)
            arrow.addTriangle(x + 5.5f, 9.0f, x + 11.5f, 5.0f, x + 11.5f, 13.0f);
        else
            arrow.addTriangle(x + 12.5f, 9.0f, x + 6.5f, 5.0f, x + 6.5f, 13.0f);
        g.setColour(lit ? Colour(0xFF7FF4FF) : Colour(0xFFB0B4BA));
        g.fillPath(arrow);
    }
}

void scrollThumb(juce::Graphics& g)
{
    // 12 x 14. The gradient is topped by a 1-pixel highlight row and ended by a dark bottom row at
    // y 13.
    g.setGradientFill(juce::ColourGradient(Colour(0xFF8C9096), 0, 0, Colour(0xFF3A3D42), 0, 14, false));
    g.fillRect(Rect{0, 0, 12, 14});
    g.setColour(juce::Colours::white.withAlpha(0.3f));
    g.fillRect(Rect{0, 0, 12, 1});
    g.setColour(Colour(0xFF1A1B1E));
    g.fillRect(Rect{0, 13, 12, 1});
}

void zoomGrip(juce::Graphics& g)
{
    // A light 37 x 13 handle with a separate dark 10 x 13 end piece at x 39.5; the grip ridges
    // below are drawn only on the end piece.
    bevelBox(g, Rect{0.5f, 0.5f, 37, 13}, 2.0f, Colour(0xFFD2D5D9), Colour(0xFF9EA2A8), Colour(0xFF2A2C30));
    bevelBox(g, Rect{39.5f, 0.5f, 10, 13}, 2.0f, Colour(0xFF4A4E55), Colour(0xFF25282C), Colour(0xFF000000));
    for (float y : {4.0f, 6.5f, 9.0f})
    {
        g.setColour(Colour(0xFF0E0F11));
        g.drawLine(41.5f, y, 47.5f, y, 0.9f);
        g.setColour(juce::Colours::white.withAlpha(0.25f));
        g.drawLine(41.5f, y + 0.9f, 47.5f, y + 0.9f, 0.5f);
    }
}

// Check box: the visible part is the left 15 x 11 (the on/off button uses only that much).
void checkBox(juce::Graphics& g, bool on, bool pressed)
{
    // Starting at 0.5 with a size of 14 x 10, the box covers pixels 0 to 15 by 0 to 11, the 15 x
    // 11 area named above.
    const Rect box{0.5f, 0.5f, 14.0f, 10.0f};
    g.setColour(Colour(0xFF050505));
    g.fillRoundedRectangle(box, 1.5f);
    // pressed lightens the outline in both states; in the off state it also changes the fill.
    g.setColour(pressed ? Colour(0xFF8FA0AA) : Colour(0xFF5C6066));
    g.drawRoundedRectangle(box, 1.5f, 0.9f);
    // The inner light is 8.8 x 5.2.
    const Rect inner = box.reduced(2.6f, 2.4f);
    if (on)
    {
        g.setGradientFill(juce::ColourGradient(Colour(0xFFFF5A5A), 0, inner.getY(), Colour(0xFFC4101A), 0,
                                               inner.getBottom(), false));
        g.fillRect(inner);
    }
    else
    {
        g.setColour(pressed ? Colour(0xFF3A2A2E) : Colour(0xFF2A1418));
        g.fillRect(inner);
    }
}

void envelopeGrid(juce::Graphics& g)
{
    const Rect r{0, 0, 218, 73};
    g.setColour(Colour(0xFF121315));
    g.fillRoundedRectangle(r, 2.0f);
    g.setColour(Colour(0xFF2C2E33));
    g.drawRoundedRectangle(r.reduced(0.5f), 2.0f, 1.0f);
    // 1-pixel dots every 6 pixels, starting at 5: 36 columns (x 5 to 215) and 12 rows (y 5 to 71).
    for (float y = 5.0f; y < 72.0f; y += 6.0f)
        for (float x = 5.0f; x < 217.0f; x += 6.0f)
        {
            g.setColour(Colour(0xFF3A3E45));
            g.fillRect(Rect{x, y, 1.0f, 1.0f});
        }
}

void envelopeGlass(juce::Graphics& g)
{
    // Drawn at 20 % opacity over the outline: a bright top fading down, and a rim.
    const Rect r{0, 0, 210, 66};
    // The alpha falls from 0.9 at the top to 0.25 at the bottom edge, y 66; the rim is inset by
    // half a pixel so its 1-pixel stroke stays inside the 210 x 66 area.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.9f), 0, 0,
                                           juce::Colours::white.withAlpha(0.25f), 0, 66, false));
    g.fillRoundedRectangle(r, 2.0f);
    g.setColour(juce::Colours::white);
    g.drawRoundedRectangle(r.reduced(0.5f), 2.0f, 1.0f);
}

void shapeFrame(juce::Graphics& g)
{
    const Rect r{0, 0, 36, 21};
    // The black 32 x 17 window leaves 2 pixels of the 36 x 21 bevel visible on every side.
    bevelBox(g, r.reduced(0.5f), 2.0f, Colour(0xFF4A4E55), Colour(0xFF202226), Colour(0xFF000000));
    g.setColour(Colour(0xFF000000));
    g.fillRect(Rect{2, 2, 32, 17});
}
} // namespace

void paintControlPicture(juce::Graphics& g, vantle::PictureId id)
{
    using vantle::PictureId;
    // Ids of other groups reach the default: jassertfalse stops debug builds, and in release
    // nothing is drawn.
    switch (id)
    {
    case PictureId::listStrip:
        listStrip(g);
        break;
    case PictureId::listEndCap:
        listEndCap(g);
        break;
    case PictureId::listGloss:
        listGloss(g);
        break;
    case PictureId::switchStrip:
        // Off frame on the left, on frame on the right.
        switchFrame(g, 0.0f, false);
        switchFrame(g, 20.0f, true);
        break;
    case PictureId::sliderStrip:
        sliderStrip(g);
        break;
    case PictureId::pad:
        pad(g);
        break;
    case PictureId::rateBar:
        rateBar(g, false);
        break;
    case PictureId::rateBarLit:
        rateBar(g, true);
        break;
    case PictureId::scrollThumb:
        scrollThumb(g);
        break;
    case PictureId::zoomGrip:
        zoomGrip(g);
        break;
    case PictureId::checkOn:
        checkBox(g, true, false);
        break;
    case PictureId::checkOff:
        checkBox(g, false, false);
        break;
    case PictureId::checkPressed:
        checkBox(g, true, true);
        break;
    case PictureId::lampStrip:
        lamp(g, 0.0f, false);
        lamp(g, 15.0f, true);
        break;
    case PictureId::envelopeGrid:
        envelopeGrid(g);
        break;
    case PictureId::envelopeGlass:
        envelopeGlass(g);
        break;
    case PictureId::shapeFrame:
        shapeFrame(g);
        break;
    default:
        jassertfalse;
        break;
    }
}
} // namespace art
