#include "ArtKit.h"

namespace art
{
namespace
{
namespace look = vantle::knobLook;

// The fixed part of a knob ring: a dark groove along the knob's travel and engraved scale ticks. The
// value arc is drawn over the groove by the knob painter.
void ring(juce::Graphics& g, int style)
{
    const float c = look::ringCentre;
    const float r = look::arcRadius[style];
    const float t = look::arcThickness[style];
    const float a0 = look::minAngleDegrees, a1 = a0 + look::sweepDegrees;

    g.setColour(juce::Colour(0xFF050506));
    g.strokePath(arcPath(c, c, r, a0, a1), juce::PathStrokeType(t + 1.2f));
    g.setColour(juce::Colour(0xFF2B2D31));
    g.strokePath(arcPath(c, c, r, a0, a1), juce::PathStrokeType(t - 0.2f));
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    g.strokePath(arcPath(c, c, r + t / 2 + 0.2f, a0, a1), juce::PathStrokeType(0.5f));

    const bool wide = style == 2;
    const float tickIn = r + t / 2 + (wide ? 1.3f : 1.1f);
    const int ticks = wide ? 21 : 11;
    for (int i = 0; i < ticks; ++i)
    {
        const float a = a0 + look::sweepDegrees * (float)i / (float)(ticks - 1);
        const bool major = !wide || i % 2 == 0;
        const float len = major ? (wide ? 2.4f : 1.8f) : 1.3f;
        g.setColour(juce::Colour(major ? 0xFFB4B7BC : 0xFF74777C));
        g.drawLine({polar(c, c, tickIn, a), polar(c, c, tickIn + len, a)}, major ? 1.0f : 0.7f);
    }
    if (style == 1)
    {
        // Centre mark of the bipolar knobs: the value arc grows from here.
        g.setColour(juce::Colour(0xFFF2F2F2));
        g.drawLine({polar(c, c, r - t / 2 - 0.2f, 0.0f), polar(c, c, tickIn + 3.4f, 0.0f)}, 1.2f);
    }
}

void knobStrip(juce::Graphics& g)
{
    for (int f = 0; f < vantle::knobStripFrames; ++f)
    {
        int x = f * 60;
        for (int threshold : {6, 18, 30, 42, 54})
            if (f > threshold)
                --x;
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion(x, 0, vantle::knobStripFrameSize, vantle::knobStripFrameSize);
        knobCap(g, {(float)x + look::capCentre, look::capCentre}, look::capRadius,
                knobAngle((float)f / (float)(vantle::knobStripFrames - 1)));
    }
}

// The global settings knobs carry their whole look in each frame: groove, value arc and a smaller cap,
// centred at (17, 22) so that the panel's placement puts them over the middle of the control.
void globalKnobStrip(juce::Graphics& g)
{
    const float cx = 17.0f, cy = 22.0f, r = 14.8f;
    for (int f = 0; f < vantle::globalKnobStripFrames; ++f)
    {
        const float x = (float)(f * vantle::globalKnobStripPitch);
        juce::Graphics::ScopedSaveState state(g);
        g.reduceClipRegion((int)x, 0, vantle::knobStripFrameSize, vantle::knobStripFrameSize);
        const float a0 = look::minAngleDegrees;
        const float a = knobAngle((float)f / (float)(vantle::globalKnobStripFrames - 1));
        g.setColour(juce::Colour(0xFF050506));
        g.strokePath(arcPath(x + cx, cy, r, a0, a0 + look::sweepDegrees), juce::PathStrokeType(3.2f));
        g.setColour(juce::Colour(0xFF2B2D31));
        g.strokePath(arcPath(x + cx, cy, r, a0, a0 + look::sweepDegrees), juce::PathStrokeType(1.9f));
        if (f > 0)
        {
            g.setColour(colour::arc);
            g.strokePath(arcPath(x + cx, cy, r, a0, a), juce::PathStrokeType(2.1f));
        }
        knobCap(g, {x + cx, cy}, 11.6f, a);
    }
}
} // namespace

void paintKnobPicture(juce::Graphics& g, vantle::PictureId id)
{
    using vantle::PictureId;
    switch (id)
    {
    case PictureId::knobRing0:
        ring(g, 0);
        break;
    case PictureId::knobRing1:
        ring(g, 1);
        break;
    case PictureId::knobRing2:
        ring(g, 2);
        break;
    case PictureId::knobStrip:
        knobStrip(g);
        break;
    case PictureId::globalKnobStrip:
        globalKnobStrip(g);
        break;
    default:
        jassertfalse;
        break;
    }
}
} // namespace art
