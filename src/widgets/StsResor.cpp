/*
 * Supplies the embedded pictures, decoded on first use and cached separately for single and double
 * size, and draws regions of them, picking the double-size picture when the target has more than
 * one physical pixel per picture pixel. It also gives the x offset of a frame in the knob, global
 * knob and wheel strips, and builds and caches knob value arcs as stroked paths. paintKnob layers
 * ring, arc, shadow and strip frame. Fonts are Arial on Windows and Mac and embedded typefaces
 * elsewhere.
 */
#include "widgets/StsResor.h"

#include "VantleFontData.h"
#include "VantlePictureData.h"

namespace
{
// The embedded file of a picture, or nothing when the build has none of that name.
juce::Image decodeEmbedded(const std::string_view stem, bool doubleSize)
{
    const auto wanted = juce::String(std::string(stem)) + (doubleSize ? "@2x.png" : ".png");
    for (int i = 0; i < VantlePictures::namedResourceListSize; ++i)
        if (wanted == VantlePictures::originalFilenames[i])
        {
            // When getNamedResource returns null the search moves on to later entries.
            int size = 0;
            if (const auto* data =
                    VantlePictures::getNamedResource(VantlePictures::namedResourceList[i], size))
                return juce::ImageCache::getFromMemory(data, size);
        }
    return {};
}
} // namespace

StsResor::StsResor() = default;
StsResor::~StsResor() = default;

juce::Image StsResor::getPicture(vantle::PictureId id, bool doubleSize) const
{
    const auto index = static_cast<std::size_t>(id);
    // Ids outside the picture table give an empty image.
    if (index >= pictureCount)
        return {};
    // The reference points into the cache, so the decoded picture is kept for later calls.
    auto& slot = doubleSize ? doubleSizePictures[index] : singleSize[index];
    if (slot.isNull())
    {
        const auto& info = vantle::pictureInfo(id);
        const int factor = doubleSize ? 2 : 1;
        slot = decodeEmbedded(info.file, doubleSize);
        // A missing or damaged file leaves a transparent picture of the right size, never a crash.
        if (slot.getWidth() != info.width * factor || slot.getHeight() != info.height * factor)
            slot = juce::Image(juce::Image::ARGB, info.width * factor, info.height * factor, true);
    }
    return slot;
}

bool StsResor::wantsDoubleSize(const juce::Graphics& g, juce::Rectangle<int> source,
                               juce::Rectangle<float> dest)
{
    if (source.isEmpty())
        return false;
    // Density is the smaller of the two scale ratios, times the physical pixel scale. A 56-pixel
    // source drawn 56 wide at scale 2 gives 2, so double size; at scale 1 it gives 1, and the
    // 1.001 margin keeps rounding from choosing double.
    const float density =
        juce::jmin(dest.getWidth() / (float)source.getWidth(), dest.getHeight() / (float)source.getHeight());
    return density * g.getInternalContext().getPhysicalPixelScaleFactor() > 1.001f;
}

void StsResor::drawPicture(juce::Graphics& g, vantle::PictureId id, juce::Rectangle<int> source,
                           juce::Rectangle<float> dest) const
{
    const auto& info = vantle::pictureInfo(id);
    // The source is clipped to the picture; nothing is drawn when the clip or the destination is
    // empty.
    source = source.getIntersection({0, 0, info.width, info.height});
    if (source.isEmpty() || dest.isEmpty())
        return;
    const bool twice = wantsDoubleSize(g, source, dest);
    const auto picture = getPicture(id, twice);
    // Coordinates in the double-size picture are twice those of the single one.
    const auto src = twice ? source * 2 : source;
    g.drawImage(picture, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), (float)src.getX(),
                (float)src.getY(), (float)src.getWidth(), (float)src.getHeight());
}

void StsResor::drawPicture(juce::Graphics& g, vantle::PictureId id, juce::Rectangle<float> dest) const
{
    const auto& info = vantle::pictureInfo(id);
    drawPicture(g, id, {0, 0, info.width, info.height}, dest);
}

void StsResor::drawPicture(juce::Graphics& g, vantle::PictureId id, float x, float y, float scale) const
{
    const auto& info = vantle::pictureInfo(id);
    drawPicture(g, id, {x, y, info.width * scale, info.height * scale});
}

int StsResor::knobStripX(int frame)
{
    // Frames sit 60 pixels apart, one pixel closer for each threshold passed: frame 7 gives 419,
    // frame 20 gives 1198.
    frame = juce::jlimit(0, vantle::knobStripFrames - 1, frame);
    int x = frame * 60;
    for (int threshold : {6, 18, 30, 42, 54})
        if (frame > threshold)
            --x;
    return x;
}

int StsResor::globalKnobStripX(int frame)
{
    // The clamped frame times the strip's pitch.
    return juce::jlimit(0, vantle::globalKnobStripFrames - 1, frame) * vantle::globalKnobStripPitch;
}

int StsResor::wheelStripX(int frame)
{
    return juce::jlimit(0, vantle::wheelStripFrames - 1, frame) * vantle::wheelStripPitch;
}

const juce::Path& StsResor::valueArc(int knobStyle, int frame) const
{
    namespace look = vantle::knobLook;
    // Cached per style and frame; paintKnob clamps the frame and calls this only for styles 0 to
    // 2.
    auto& path = valueArcs[(size_t)(knobStyle * vantle::knobStripFrames + frame)];
    if (path.isEmpty())
    {
        // Unipolar knobs fill from the minimum, bipolar ones from the centre mark at the top.
        const float to =
            look::minAngleDegrees + look::sweepDegrees * (float)frame / (float)(vantle::knobStripFrames - 1);
        const float from = knobStyle == 1 ? 0.0f : look::minAngleDegrees;
        // An arc under 0.01 degrees leaves the path empty, so it is tried again next call and
        // nothing is drawn.
        if (std::abs(to - from) < 0.01f)
            return path;
        juce::Path arc;
        const float r = look::arcRadius[knobStyle];
        // The smaller angle goes first so arcs on both sides of the centre mark draw the same way.
        arc.addCentredArc(0.0f, 0.0f, r, r, 0.0f, juce::degreesToRadians(juce::jmin(from, to)),
                          juce::degreesToRadians(juce::jmax(from, to)), true);
        // The outline is built around the origin; paintKnob scales and moves it into place.
        juce::PathStrokeType(look::arcThickness[knobStyle]).createStrokedPath(path, arc);
    }
    return path;
}

void StsResor::paintKnob(juce::Graphics& g, int frame, int knobStyle, int designWidth, float scale) const
{
    using vantle::PictureId;
    const float s = scale;
    const int w = designWidth;
    frame = juce::jlimit(0, vantle::knobStripFrames - 1, frame);
    // Other styles get only the shadow and the strip frame.
    const bool hasRing = knobStyle >= 0 && knobStyle <= 2;
    if (hasRing)
    {
        // The ring is drawn partly transparent; opacity is set back to 1 before the strip.
        g.setOpacity(0xBB / 255.0f);
        if (knobStyle == 0)
            drawPicture(g, PictureId::knobRing0, {16, 14, 50, 50},
                        {(float)((w - 50) / 2) * s, 0, 50 * s, 50 * s});
        else if (knobStyle == 1)
            drawPicture(g, PictureId::knobRing1, {16, 14, 50, 48},
                        {(float)((w - 50) / 2) * s, 0, 50 * s, 48 * s});
        else
            drawPicture(g, PictureId::knobRing2, {6, 14, 70, 60},
                        {(float)((w - 70) / 2) * s, 0, 70 * s, 60 * s});

        // The value arc is drawn as a shape, so it stays sharp at every zoom.
        const auto& arc = valueArc(knobStyle, frame);
        if (!arc.isEmpty())
        {
            g.setColour(juce::Colour(vantle::knobLook::arcColour));
            g.fillPath(arc,
                       juce::AffineTransform::scale(s).translated((float)((w - 38) / 2 + 22) * s, 30 * s));
        }
    }
    g.setColour(juce::Colour(0x88000000));
    // A dark disc drawn under the strip frame as its shadow.
    g.fillEllipse((float)((w - 38) / 2 + 7) * s, 15 * s, 30 * s, 30 * s);
    g.setOpacity(1.0f);
    drawPicture(g, PictureId::knobStrip, {knobStripX(frame), 0, 56, 56},
                {(float)((w - 38) / 2) * s, 8 * s, 56 * s, 56 * s});
}

juce::Typeface::Ptr StsResor::arialTypeface(bool bold)
{
#if JUCE_WINDOWS || JUCE_MAC
    // The 12-point size only serves to obtain the typeface.
    return juce::Font("Arial", 12.0f, bold ? juce::Font::bold : juce::Font::plain).getTypefacePtr();
#else
    // Created once per process from the embedded files; JUCE keeps the typefaces alive while used.
    static const juce::Typeface::Ptr regular = juce::Typeface::createSystemTypefaceFor(
        VantleFonts::LiberationSansRegular_ttf, (size_t)VantleFonts::LiberationSansRegular_ttfSize);
    static const juce::Typeface::Ptr boldFace = juce::Typeface::createSystemTypefaceFor(
        VantleFonts::LiberationSansBold_ttf, (size_t)VantleFonts::LiberationSansBold_ttfSize);
    return bold ? boldFace : regular;
#endif
}

juce::Font StsResor::arialFont(float height, bool bold)
{
#if JUCE_WINDOWS || JUCE_MAC
    return juce::Font("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
#else
    // The cached typeface is reused, only the height changes.
    return juce::Font(arialTypeface(bold)).withHeight(height);
#endif
}
