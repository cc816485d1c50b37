/*
 * Paints the keyboard-area pictures: the piano keys in their up and down states, the multi-frame
 * wheel strip, the title strip, the wheel well, the velocity badge and two miniature keyboards.
 * paintKeyboardPicture maps each PictureId to a helper, and each helper draws in design pixels
 * from the origin. wheelStrip places its frames side by side, each clipped to its own column, and
 * gives each frame a wheel position from 0 to 1 derived from its index. miniatureKeyboard is
 * parameterised by size and octave width and paints all white keys before any black key, so the
 * black keys lie on top.
 */
#include "ArtKit.h"

#include <cmath>

namespace art
{
namespace
{
using juce::Colour;
using Rect = juce::Rectangle<float>;

void whiteKey(juce::Graphics& g, bool down)
{
    // A black 25 x 152 background. A pressed key's body is 151 tall instead of 149, so it reaches
    // further down. Only the bottom corners are rounded (the flags are top left, top right, bottom
    // left, bottom right).
    const Rect r{0, 0, 25, 152};
    g.setColour(Colour(0xFF0A0A0B));
    g.fillRect(r);
    const Rect body{0.5f, 0, 24.0f, down ? 151.0f : 149.0f};
    juce::ColourGradient ivory(Colour(down ? 0xFFC9DCDF : 0xFFF4F2EC), 0, 0,
                               Colour(down ? 0xFFB3C8CC : 0xFFE2E0DA), 0, body.getBottom(), false);
    ivory.addColour(0.85, Colour(down ? 0xFFBFD3D6 : 0xFFEDEBE5));
    g.setGradientFill(ivory);
    juce::Path shape;
    shape.addRoundedRectangle(body.getX(), body.getY(), body.getWidth(), body.getHeight(), 2.5f, 2.5f, false,
                              false, true, true);
    g.fillPath(shape);
    // Shade from the key-bed at the top, deeper when the key is down.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(down ? 0.45f : 0.28f), 0, 0,
                                           juce::Colours::black.withAlpha(0.0f), 0, down ? 14.0f : 8.0f,
                                           false));
    // The rectangle is 14 tall in both states, but the gradient becomes transparent at y 8 for an
    // up key, so below that row it adds nothing.
    g.fillRect(body.withHeight(14.0f));
    // Side edges: light left, dark right.
    g.setColour(juce::Colours::white.withAlpha(0.6f));
    // The edge lines stop 2 pixels above the body's bottom so they stay clear of the rounded
    // corners.
    g.drawLine(1.2f, 0, 1.2f, body.getBottom() - 2, 0.8f);
    g.setColour(juce::Colours::black.withAlpha(0.22f));
    g.drawLine(23.7f, 0, 23.7f, body.getBottom() - 2, 1.0f);
    if (!down)
    {
        // Front lip of the key.
        g.setGradientFill(
            juce::ColourGradient(Colour(0xFFFFFFFF), 0, 141, Colour(0xFFCFCDC7), 0, 149, false));
        juce::Path lip;
        // The lip runs from y 142 to 149, ending exactly at the up key's body bottom.
        lip.addRoundedRectangle(1.0f, 142.0f, 23.0f, 7.0f, 2.0f, 2.0f, false, false, true, true);
        g.fillPath(lip);
        g.setColour(juce::Colours::black.withAlpha(0.15f));
        g.drawLine(1.0f, 141.5f, 24.0f, 141.5f, 0.8f);
    }
}

void blackKey(juce::Graphics& g, bool down)
{
    // A 16 x 100 key rounded at the bottom. The face is 89.5 tall when the key is up and 94.5 when
    // it is down, and the front slope fills from face bottom + 0.5 down to 98.5.
    const Rect r{0, 0, 16, 100};
    juce::Path body;
    body.addRoundedRectangle(r.getX(), r.getY(), r.getWidth(), r.getHeight(), 2.0f, 2.0f, false, false, true,
                             true);
    g.setColour(Colour(0xFF050506));
    g.fillPath(body);
    // Top face, shorter front slope when pressed.
    const float front = down ? 4.0f : 9.0f;
    const Rect face{2.0f, 0.0f, 12.0f, 100.0f - front - 1.5f};
    // A played key takes on a cool glow, so it reads as down at a glance on the dark keys too.
    g.setGradientFill(juce::ColourGradient(Colour(down ? 0xFF2B4F58 : 0xFF2C2E33), 0, 0,
                                           Colour(down ? 0xFF15282D : 0xFF17181B), 0, face.getBottom(),
                                           false));
    g.fillRoundedRectangle(face, 1.5f);
    // The highlight fades horizontally from x 3 to x 8 and is drawn over a 4-pixel stripe; it is
    // weaker when the key is pressed.
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(down ? 0.06f : 0.14f), 3, 0,
                                           juce::Colours::white.withAlpha(0.0f), 8, 0, false));
    g.fillRect(Rect{3, 2, 4, face.getBottom() - 6});
    g.setGradientFill(
        juce::ColourGradient(Colour(0xFF3A3C41), 0, face.getBottom(), Colour(0xFF0B0B0C), 0, 100, false));
    g.fillRect(Rect{2.0f, face.getBottom() + 0.5f, 12.0f, front - 0.5f});
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawRoundedRectangle(r.reduced(0.3f), 2.0f, 0.6f);
}

// One wheel position: a dark rubber cylinder with ribs, its centre band marked, seen through the slot.
void wheelFrame(juce::Graphics& g, float x0, float position)
{
    // A 55 x 200 cell starting at x0. The body is inset by 3 and 4 pixels, so its centre is at y
    // 100 and its half height is 96.
    const Rect frame{x0, 0, 55, 200};
    g.setColour(Colour(0xFF050506));
    g.fillRect(frame);
    const Rect body{x0 + 3, 4, 49, 192};
    juce::ColourGradient shade(Colour(0xFF060607), 0, body.getY(), Colour(0xFF060607), 0, body.getBottom(),
                               false);
    shade.addColour(0.18, Colour(0xFF24262B));
    shade.addColour(0.42, Colour(0xFF4C4F56));
    shade.addColour(0.52, Colour(0xFF44474E));
    shade.addColour(0.80, Colour(0xFF1C1D21));
    g.setGradientFill(shade);
    g.fillRoundedRectangle(body, 6.0f);
    // Ribs: equally spaced around the cylinder, moving with the wheel; their spacing shrinks towards
    // the edges as on a round surface.
    const float turn = -position * 1.9f; // radians of wheel travel over the whole range; up rolls up
    const int ribs = 44;
    // Each rib's angle is wrapped into 0 to 2π, and only the front half, 0 to π, is drawn. With y
    // = centre − cos(a) × 93, an angle of 0 sits at the top, π/2 at the centre and π at the
    // bottom. Because y changes with sin(a), the ribs bunch together near the edges. For example,
    // at position 0, rib 11 has a = π/2 and is drawn at y 100 at full brightness.
    for (int i = 0; i < ribs; ++i)
    {
        float a = std::fmod((float)i / (float)ribs * juce::MathConstants<float>::twoPi + turn,
                            juce::MathConstants<float>::twoPi);
        if (a < 0.0f)
            a += juce::MathConstants<float>::twoPi;
        if (a > juce::MathConstants<float>::pi)
            continue;
        const float y = body.getCentreY() - std::cos(a) * (body.getHeight() / 2 - 3);
        const float light = std::sin(a);
        g.setColour(juce::Colours::black.withAlpha(0.55f * light + 0.2f));
        g.drawLine(body.getX() + 2, y, body.getRight() - 2, y, 1.2f);
        g.setColour(juce::Colours::white.withAlpha(0.10f * light));
        g.drawLine(body.getX() + 2, y + 1.1f, body.getRight() - 2, y + 1.1f, 0.7f);
    }
    // The centre mark, a light band that travels with the value.
    const float markAngle = juce::MathConstants<float>::halfPi - (position - 0.5f) * 1.9f;
    const float markY = body.getCentreY() - std::cos(markAngle) * (body.getHeight() / 2 - 3);
    g.setColour(Colour(0xFFE8E8E8).withAlpha(0.4f + 0.5f * std::sin(markAngle)));
    g.fillRect(Rect{body.getX() + 3, markY - 2.0f, body.getWidth() - 6, 4.0f});
    // The wheel's flat sides catch less light than its running surface.
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.45f), body.getX(), 0,
                                           juce::Colours::black.withAlpha(0.0f), body.getX() + 7, 0, false));
    // Each flat side gets a 7-pixel gradient that darkens towards its outer edge.
    g.fillRect(body.withWidth(7));
    g.setGradientFill(juce::ColourGradient(juce::Colours::black.withAlpha(0.0f), body.getRight() - 7, 0,
                                           juce::Colours::black.withAlpha(0.5f), body.getRight(), 0, false));
    g.fillRect(body.withTrimmedLeft(body.getWidth() - 7));
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    g.drawRoundedRectangle(body, 6.0f, 1.2f);
}

void wheelStrip(juce::Graphics& g)
{
    // Frame 0 is drawn at position 0 and the last frame at position 1.
    for (int f = 0; f < vantle::wheelStripFrames; ++f)
    {
        // Frames overlap by one column; each frame's outer columns are the same dark edge.
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(f * vantle::wheelStripPitch, 0, 55, 200);
        wheelFrame(g, (float)(f * vantle::wheelStripPitch), (float)f / (float)(vantle::wheelStripFrames - 1));
    }
}

void titleStrip(juce::Graphics& g)
{
    // Stretched over the panel's width: only vertical shading.
    juce::ColourGradient metal(Colour(0xFF34363B), 0, 0, Colour(0xFF16171A), 0, 20, false);
    metal.addColour(0.5, Colour(0xFF232529));
    g.setGradientFill(metal);
    g.fillRect(Rect{0, 0, 100, 20});
    g.setColour(juce::Colours::white.withAlpha(0.18f));
    g.fillRect(Rect{0, 0, 100, 1});
    // The same colour as colour::header, a band from y 18 to 20, with a half-pixel black line just
    // above it.
    g.setColour(Colour(0xFF700010));
    g.fillRect(Rect{0, 18, 100, 2});
    g.setColour(Colour(0xFF000000));
    g.fillRect(Rect{0, 17.5f, 100, 0.5f});
}

void wheelWell(juce::Graphics& g)
{
    // An 81 x 206 rounded well. The light rim is inset by 1 pixel, and the dark line inset by 4.5
    // separates the inner recess, which is inset by 5.
    const Rect r{0, 0, 81, 206};
    g.setColour(Colour(0xFF0F1012));
    g.fillRoundedRectangle(r, 8.0f);
    g.setGradientFill(juce::ColourGradient(Colour(0xFF000000), 0, 4, Colour(0xFF0A0B0C), 0, 200, false));
    g.fillRoundedRectangle(r.reduced(5.0f), 6.0f);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawRoundedRectangle(r.reduced(1.0f), 7.5f, 1.5f);
    g.setColour(Colour(0xFF000000));
    g.drawRoundedRectangle(r.reduced(4.5f), 6.0f, 1.5f);
}

void velocityBadge(juce::Graphics& g)
{
    // Glass of 27 x 13 with an outline inset by half a pixel so the 0.8 stroke stays inside.
    glass(g, Rect{0, 0, 27, 13}, 2.0f, Colour(0xFF1D262B), Colour(0xFF07090A));
    g.setColour(Colour(0xFF3C4A52));
    g.drawRoundedRectangle(Rect{0.5f, 0.5f, 26, 12}, 2.0f, 0.8f);
}

// A keyboard over notes 0..127 with `octave` pixels per octave: white keys equally wide, black keys
// narrow and short.
void miniatureKeyboard(juce::Graphics& g, float width, float height, float octave)
{
    g.setColour(Colour(0xFF000000));
    g.fillRect(Rect{0, 0, width, height});
    // The width of one white key. The loop counts the 75 white notes in 0..127; k is the index of
    // the current white key.
    const float white = octave / 7.0f;
    const int whiteNotes[] = {0, 2, 4, 5, 7, 9, 11};
    int k = 0;
    for (int note = 0; note < 128; ++note)
    {
        const int inOctave = note % 12;
        if (std::find(std::begin(whiteNotes), std::end(whiteNotes), inOctave) == std::end(whiteNotes))
            continue;
        const float x = (float)k * white;
        ++k;
        // Keys starting beyond the width are skipped. For splitKeyboard (7 pixels per key, width
        // 505), keys 0 to 72 are drawn, the last one starting at x 504 and cut off by the image
        // edge; key 73 would start at 511, so the loop stops there.
        if (x >= width)
            break;
        g.setGradientFill(
            juce::ColourGradient(Colour(0xFFCFCDC7), 0, 0, Colour(0xFFF2F0EA), 0, height, false));
        g.fillRect(Rect{x + 0.25f, 0.5f, white - 0.5f, height - 1.0f});
        if (inOctave == 0)
        {
            g.setColour(Colour(0xFF700010).withAlpha(0.85f));
            // Each C gets a band along its bottom, max(1.5, 10 % of the height) tall: 1.8 for the
            // mini keyboard and 3.4 for the split one.
            g.fillRect(Rect{x + 0.25f, height - juce::jmax(1.5f, height * 0.1f) - 0.5f, white - 0.5f,
                            juce::jmax(1.5f, height * 0.1f)});
        }
    }
    k = 0;
    for (int note = 0; note < 128; ++note)
    {
        const int inOctave = note % 12;
        const bool isWhite =
            std::find(std::begin(whiteNotes), std::end(whiteNotes), inOctave) != std::end(whiteNotes);
        if (isWhite)
        {
            ++k;
            continue;
        }
        // A black key is centred on the boundary after the white keys counted so far; for example,
        // note 1 has k = 1 and sits between the first and second white keys. Black keys are 0.62
        // of a white key wide and 0.6 of the height tall.
        const float boundary = (float)k * white;
        const float bw = white * 0.62f;
        g.setGradientFill(
            juce::ColourGradient(Colour(0xFF2A2C30), 0, 0, Colour(0xFF08080A), 0, height * 0.6f, false));
        g.fillRect(Rect{boundary - bw / 2, 0.0f, bw, height * 0.6f});
    }
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    // A shadow along the top edge, at least 1 pixel tall.
    g.fillRect(Rect{0, 0, width, juce::jmax(1.0f, height * 0.06f)});
}
} // namespace

void paintKeyboardPicture(juce::Graphics& g, vantle::PictureId id)
{
    using vantle::PictureId;
    switch (id)
    {
    case PictureId::whiteKeyUp:
        whiteKey(g, false);
        break;
    case PictureId::whiteKeyDown:
        whiteKey(g, true);
        break;
    case PictureId::blackKeyUp:
        blackKey(g, false);
        break;
    case PictureId::blackKeyDown:
        blackKey(g, true);
        break;
    case PictureId::wheelStrip:
        wheelStrip(g);
        break;
    case PictureId::titleStrip:
        titleStrip(g);
        break;
    case PictureId::wheelWell:
        wheelWell(g);
        break;
    case PictureId::velocityBadge:
        velocityBadge(g);
        break;
    case PictureId::miniKeyboard:
        // 25 pixels per octave gives about 3.57 pixels per white key, so all 75 keys (about 268
        // pixels) fit in the 269 width.
        miniatureKeyboard(g, 269.0f, 18.0f, 25.0f);
        break;
    case PictureId::splitKeyboard:
        // 49 pixels per octave gives 7 pixels per white key; 75 keys would need 525 pixels, more
        // than 505, so the last keys fall outside the picture.
        miniatureKeyboard(g, 505.0f, 34.0f, 49.0f);
        break;
    default:
        jassertfalse;
        break;
    }
}
} // namespace art
