/*
 * Drawing helpers for the generated picture assets, built on JUCE graphics. Fonts come from
 * embedded Liberation Sans data, and geometry uses one angle convention throughout. In that
 * convention, 0 degrees points straight up and angles grow clockwise, shared by polar, arcPath and
 * knobAngle. The composite routines (knobCap, screw, wordmark) layer simpler pieces: softShadow
 * first, then gradient fills, then highlight and shadow strokes, so draw order decides what covers
 * what. The only shared state is the pair of static typefaces inside font.
 */
#include "ArtKit.h"

#include "VantleFontData.h"

#include <cmath>

namespace art
{
juce::Font font(float height, bool bold)
{
    // Function-local statics, so each typeface is created once on the first call and reused by
    // every later call, including from wordmark.
    static const auto regular = juce::Typeface::createSystemTypefaceFor(
        VantleFonts::LiberationSansRegular_ttf, (size_t)VantleFonts::LiberationSansRegular_ttfSize);
    static const auto boldFace = juce::Typeface::createSystemTypefaceFor(
        VantleFonts::LiberationSansBold_ttf, (size_t)VantleFonts::LiberationSansBold_ttfSize);
    return juce::Font(bold ? boldFace : regular).withHeight(height);
}

juce::Point<float> polar(float cx, float cy, float r, float degrees)
{
    const float a = juce::degreesToRadians(degrees);
    // Sine for x and minus cosine for y put 0 degrees at the top and turn clockwise on a y-down
    // screen: r=10 at 90 degrees gives (cx+10, cy).
    return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

float knobAngle(float position)
{
    // Linear map: position 0 gives minAngleDegrees and 1 gives minAngleDegrees plus sweepDegrees;
    // nothing here clamps position.
    return vantle::knobLook::minAngleDegrees + vantle::knobLook::sweepDegrees * position;
}

juce::Path arcPath(float cx, float cy, float r, float a0, float a1)
{
    juce::Path p;
    // JUCE's addCentredArc measures angles clockwise from 12 o'clock, matching polar, so arc
    // endpoints line up with points from polar.
    p.addCentredArc(cx, cy, r, r, 0.0f, juce::degreesToRadians(a0), juce::degreesToRadians(a1), true);
    return p;
}

void bevelBox(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top,
              juce::Colour bottom, juce::Colour outline)
{
    g.setGradientFill(juce::ColourGradient(top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle(r, corner);
    g.setColour(juce::Colours::white.withAlpha(0.16f));
    // The highlight is inset by the corner radius at each end so it stays on the straight part of
    // the top edge.
    g.drawLine(r.getX() + corner, r.getY() + 0.75f, r.getRight() - corner, r.getY() + 0.75f, 0.6f);
    g.setColour(outline);
    // Shrinking by 0.25 keeps the 0.5-wide outline inside the filled box.
    g.drawRoundedRectangle(r.reduced(0.25f), corner, 0.5f);
}

void glass(juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour top, juce::Colour bottom)
{
    g.setGradientFill(juce::ColourGradient(top, r.getX(), r.getY(), bottom, r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle(r, corner);
    // The top 45% of the box, inset by 1, gets a white-to-clear fade for the glass reflection.
    auto upper = r.reduced(1.0f).withHeight(r.getHeight() * 0.45f);
    g.setGradientFill(juce::ColourGradient(juce::Colours::white.withAlpha(0.10f), upper.getX(), upper.getY(),
                                           juce::Colours::white.withAlpha(0.0f), upper.getX(),
                                           upper.getBottom(), false));
    g.fillRoundedRectangle(upper, corner);
}

void softShadow(juce::Graphics& g, juce::Point<float> centre, float radius, float strength)
{
    // Radial gradient (last argument true) from the centre out to radius. The stop added at 0.6
    // holds 75% strength before the fade to clear.
    juce::ColourGradient shadow(juce::Colours::black.withAlpha(strength), centre.x, centre.y,
                                juce::Colours::black.withAlpha(0.0f), centre.x + radius, centre.y, true);
    shadow.addColour(0.6, juce::Colours::black.withAlpha(strength * 0.75f));
    g.setGradientFill(shadow);
    g.fillEllipse(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
}

void knobCap(juce::Graphics& g, juce::Point<float> c, float radius, float angle)
{
    // Every offset and width below scales with k: radius 29 gives k=2, so all of them double.
    const float k = radius / 14.5f; // proportions are set for the parameter knob's 14.5 radius
    softShadow(g, c.translated(1.3f * k, 2.2f * k), radius + 2.8f * k, 0.75f);

    // Knurled skirt: a dark metal ring whose ridges turn with the knob; the light comes from the top
    // left, so ridges facing it are brighter.
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF55585D), c.x - radius * 0.6f, c.y - radius * 0.8f,
                                           juce::Colour(0xFF141517), c.x + radius * 0.7f, c.y + radius,
                                           false));
    g.fillEllipse(c.x - radius, c.y - radius, radius * 2, radius * 2);
    const int ridges = 36;
    for (int i = 0; i < ridges; ++i)
    {
        const float a = angle + 360.0f * (float)i / (float)ridges;
        // cos(a+45) peaks at a=-45, the top-left direction, giving alpha 0.27 there and 0.05 on
        // the opposite side.
        const float facing = 0.5f + 0.5f * std::cos(juce::degreesToRadians(a + 45.0f));
        const auto p0 = polar(c.x, c.y, radius * 0.80f, a);
        const auto p1 = polar(c.x, c.y, radius - 0.35f * k, a);
        g.setColour(juce::Colours::white.withAlpha(0.05f + 0.22f * facing));
        g.drawLine({p0, p1}, 0.55f * k);
        const auto q0 = polar(c.x, c.y, radius * 0.80f, a + 5.0f);
        const auto q1 = polar(c.x, c.y, radius - 0.35f * k, a + 5.0f);
        g.setColour(juce::Colours::black.withAlpha(0.55f));
        g.drawLine({q0, q1}, 0.6f * k);
    }
    g.setColour(juce::Colour(0xFF08090A));
    g.drawEllipse(c.x - radius + 0.3f, c.y - radius + 0.3f, radius * 2 - 0.6f, radius * 2 - 0.6f, 0.6f * k);

    // Top face: brushed metal, slightly domed, bevelled edge.
    const float face = radius * 0.72f;
    const auto faceBox = juce::Rectangle<float>(face * 2, face * 2).withCentre(c);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.fillEllipse(faceBox.expanded(0.9f * k));
    juce::ColourGradient metal(juce::Colour(0xFF808389), c.x - face * 0.7f, c.y - face * 0.9f,
                               juce::Colour(0xFF2E3034), c.x + face * 0.6f, c.y + face, false);
    metal.addColour(0.45, juce::Colour(0xFF55585E));
    g.setGradientFill(metal);
    g.fillEllipse(faceBox);
    // Concentric rings every 0.9k; the fmod test lights only some of them, giving a fixed brushed
    // pattern for a given radius.
    for (float r = face * 0.25f; r < face; r += 0.9f * k)
    {
        g.setColour(juce::Colours::white.withAlpha(std::fmod(r * 7.3f, 1.0f) > 0.5f ? 0.035f : 0.0f));
        g.drawEllipse(juce::Rectangle<float>(r * 2, r * 2).withCentre(c), 0.35f * k);
    }
    g.setColour(juce::Colours::white.withAlpha(0.38f));
    // A light arc over the upper left (-100 to 10) and a dark one over the lower right (80 to 190)
    // form the bevel.
    g.strokePath(arcPath(c.x, c.y, face - 0.35f * k, -100.0f, 10.0f), juce::PathStrokeType(0.7f * k));
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.strokePath(arcPath(c.x, c.y, face - 0.35f * k, 80.0f, 190.0f), juce::PathStrokeType(0.7f * k));
    // Radial sheen centred up and left of the face, fading out over 0.8 of the face radius.
    juce::ColourGradient sheen(juce::Colours::white.withAlpha(0.20f), c.x - face * 0.35f, c.y - face * 0.45f,
                               juce::Colours::white.withAlpha(0.0f), c.x - face * 0.35f + face * 0.8f,
                               c.y - face * 0.45f, true);
    g.setGradientFill(sheen);
    g.fillEllipse(faceBox);

    // Pointer: a white line from near the middle out over the skirt.
    const auto from = polar(c.x, c.y, radius * 0.22f, angle);
    const auto to = polar(c.x, c.y, radius - 1.1f * k, angle);
    g.setColour(juce::Colours::black.withAlpha(0.55f));
    // The shadow copy is shifted down and right and drawn wider before the white pointer, so it
    // shows as a dark edge.
    g.drawLine({from.translated(0.45f * k, 0.6f * k), to.translated(0.45f * k, 0.6f * k)}, 2.3f * k);
    juce::Path pointer;
    pointer.startNewSubPath(from);
    pointer.lineTo(to);
    g.setColour(juce::Colour(0xFFF7F7F7));
    g.strokePath(pointer,
                 juce::PathStrokeType(2.0f * k, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void screw(juce::Graphics& g, juce::Point<float> c, float radius, float slotDegrees)
{
    // Same shadow, gradient body and slot layering as knobCap, with fixed offsets instead of k
    // scaling.
    softShadow(g, c.translated(0.4f, 0.6f), radius + 1.2f, 0.6f);
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFF7C7F85), c.x - radius, c.y - radius,
                                           juce::Colour(0xFF26272A), c.x + radius, c.y + radius, false));
    g.fillEllipse(juce::Rectangle<float>(radius * 2, radius * 2).withCentre(c));
    g.setColour(juce::Colour(0xFF0C0C0D));
    // The slot runs through the centre, from slotDegrees to the point opposite it.
    g.drawLine(
        {polar(c.x, c.y, radius * 0.75f, slotDegrees), polar(c.x, c.y, radius * 0.75f, slotDegrees + 180.0f)},
        radius * 0.32f);
}

void wordmark(juce::Graphics& g, juce::Rectangle<float> r, float height, juce::Colour ink)
{
    // "PROPHET 12" in bold, spaced, and "VANTLE" lighter beside it, as one line centred in r.
    const auto strong = font(height, true).withExtraKerningFactor(0.08f);
    const auto light = font(height * 0.78f, false).withExtraKerningFactor(0.32f);
    const juce::String first = "PROPHET 12", second = "VANTLE";
    const float gap = height * 0.45f;
    const float w1 = strong.getStringWidthFloat(first), w2 = light.getStringWidthFloat(second);
    // Both widths plus the gap are measured first so the two words together are centred
    // horizontally in r.
    const float x = r.getCentreX() - (w1 + gap + w2) / 2;
    // Dropping the baseline by 0.36 of the ascent brings the capitals near r's vertical centre.
    const float baseline = r.getCentreY() + strong.getAscent() * 0.36f;
    juce::GlyphArrangement a;
    a.addLineOfText(strong, first, x, baseline);
    a.addLineOfText(light, second, x + w1 + gap, baseline);
    g.setColour(juce::Colours::black.withAlpha(0.7f));
    // A dark copy one pixel lower is drawn first as a drop shadow under the coloured text.
    a.draw(g, juce::AffineTransform::translation(0.0f, 1.0f));
    g.setColour(ink);
    a.draw(g);
}
} // namespace art
