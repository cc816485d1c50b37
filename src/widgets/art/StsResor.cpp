#include "widgets/art/StsResor.h"

#include "VantleFontData.h"
#include "VantlePictureData.h"

#include <cmath>

namespace
{
// The embedded file of a picture, or nothing when the build has none of that name.
juce::Image decodeEmbedded(const std::string_view stem, bool doubleSize)
{
    const auto wanted = juce::String(std::string(stem)) + (doubleSize ? "@2x.png" : ".png");
    for (int i = 0; i < VantlePictures::namedResourceListSize; ++i)
        if (wanted == VantlePictures::originalFilenames[i])
        {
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
    if (index >= pictureCount)
        return {};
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
    const float density =
        juce::jmin(dest.getWidth() / (float)source.getWidth(), dest.getHeight() / (float)source.getHeight());
    return density * g.getInternalContext().getPhysicalPixelScaleFactor() > 1.001f;
}

void StsResor::drawPicture(juce::Graphics& g, vantle::PictureId id, juce::Rectangle<int> source,
                           juce::Rectangle<float> dest) const
{
    if (static_cast<std::size_t>(id) >= pictureCount)
        return;
    const auto& info = vantle::pictureInfo(id);
    source = source.getIntersection({0, 0, info.width, info.height});
    if (source.isEmpty() || dest.isEmpty())
        return;

    // At a scale other than 1 or 2 device pixels per design pixel (a zoomed editor, a 125 % screen, a
    // picture stretched to a width), resampling the picture on every paint is slow and soft: the part
    // is resampled once, in high quality, to exactly that size and then copied pixel for pixel.
    const float physical = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (!(physical > 0.0f) || !std::isfinite(dest.getWidth()) || !std::isfinite(dest.getHeight()))
        return;
    const float scaleX = dest.getWidth() / (float)source.getWidth() * physical;
    const float scaleY = dest.getHeight() / (float)source.getHeight() * physical;
    auto near = [](float a, float b) { return std::abs(a - b) <= 0.005f * b; };
    const bool direct =
        (near(scaleX, 1.0f) && near(scaleY, 1.0f)) || (near(scaleX, 2.0f) && near(scaleY, 2.0f));
    if (!direct && scaleX > 0.05f && scaleY > 0.05f && scaleX < 8.0f && scaleY < 8.0f)
    {
        const auto& part = resampledPart(id, source, scaleX, scaleY);
        const float x = std::round(dest.getX() * physical) / physical;
        const float y = std::round(dest.getY() * physical) / physical;
        g.drawImageTransformed(part, juce::AffineTransform::scale(1.0f / physical).translated(x, y));
        return;
    }

    const bool twice = wantsDoubleSize(g, source, dest);
    const auto picture = getPicture(id, twice);
    const auto src = twice ? source * 2 : source;
    g.drawImage(picture, dest.getX(), dest.getY(), dest.getWidth(), dest.getHeight(), (float)src.getX(),
                (float)src.getY(), (float)src.getWidth(), (float)src.getHeight());
}

const juce::Image& StsResor::resampledPart(vantle::PictureId id, juce::Rectangle<int> source, float scaleX,
                                           float scaleY) const
{
    const int w = juce::jmax(1, juce::roundToInt((float)source.getWidth() * scaleX));
    const int h = juce::jmax(1, juce::roundToInt((float)source.getHeight() * scaleY));
    const PartKey key{(int)id, source.getX(), source.getY(), source.getWidth(), source.getHeight(), w, h};
    if (const auto found = resampledParts.find(key); found != resampledParts.end())
        return found->second;
    // Bounded: dragging the zoom through many scales must not grow the store without end.
    if (resampledBytes > maxResampledBytes)
    {
        resampledParts.clear();
        resampledBytes = 0;
    }

    const bool twice = juce::jmax(scaleX, scaleY) > 1.0f;
    const auto picture = getPicture(id, twice);
    const auto from = twice ? source * 2 : source;
    juce::Image part(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    {
        juce::Graphics pg(part);
        pg.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        pg.drawImage(picture, 0.0f, 0.0f, (float)w, (float)h, (float)from.getX(), (float)from.getY(),
                     (float)from.getWidth(), (float)from.getHeight());
    }
    resampledBytes += (size_t)w * (size_t)h * 4;
    return resampledParts.emplace(key, std::move(part)).first->second;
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
    frame = juce::jlimit(0, vantle::knobStripFrames - 1, frame);
    int x = frame * 60;
    for (int threshold : {6, 18, 30, 42, 54})
        if (frame > threshold)
            --x;
    return x;
}

int StsResor::globalKnobStripX(int frame)
{
    return juce::jlimit(0, vantle::globalKnobStripFrames - 1, frame) * vantle::globalKnobStripPitch;
}

int StsResor::wheelStripX(int frame)
{
    return juce::jlimit(0, vantle::wheelStripFrames - 1, frame) * vantle::wheelStripPitch;
}

const juce::Path& StsResor::valueArc(int knobStyle, int frame) const
{
    namespace look = vantle::knobLook;
    auto& path = valueArcs[(size_t)(knobStyle * vantle::knobStripFrames + frame)];
    if (path.isEmpty())
    {
        // Unipolar knobs fill from the minimum, bipolar ones from the centre mark at the top.
        const float to =
            look::minAngleDegrees + look::sweepDegrees * (float)frame / (float)(vantle::knobStripFrames - 1);
        const float from = knobStyle == 1 ? 0.0f : look::minAngleDegrees;
        if (std::abs(to - from) < 0.01f)
            return path;
        juce::Path arc;
        const float r = look::arcRadius[knobStyle];
        arc.addCentredArc(0.0f, 0.0f, r, r, 0.0f, juce::degreesToRadians(juce::jmin(from, to)),
                          juce::degreesToRadians(juce::jmax(from, to)), true);
        juce::PathStrokeType(look::arcThickness[knobStyle]).createStrokedPath(path, arc);
    }
    return path;
}

namespace
{
// Where the ring of a style sits in the knob's box, and which part of its picture shows: the rings are
// all centred on the knob's axis, whatever the control's width.
struct RingPlacement
{
    vantle::PictureId picture;
    juce::Rectangle<int> source;
    int boxWidth; // the ring's box is centred by ((w - boxWidth) / 2)
};

RingPlacement ringPlacement(int knobStyle)
{
    using vantle::PictureId;
    switch (knobStyle)
    {
    case 0:
        return {PictureId::knobRing0, {16, 14, 50, 50}, 50};
    case 1:
        return {PictureId::knobRing1, {16, 14, 50, 48}, 50};
    default:
        return {PictureId::knobRing2, {6, 14, 70, 60}, 70};
    }
}
} // namespace

const juce::Image& StsResor::knobBase(int knobStyle, float deviceScale) const
{
    const auto key = std::make_pair(knobStyle, juce::roundToInt(deviceScale * 1000.0f));
    if (const auto found = knobBases.find(key); found != knobBases.end())
        return found->second;
    if (knobBases.size() > 64)
        knobBases.clear();

    // The ring at 0xBB opacity and the dark disc over it, as one picture at the device scale: the disc
    // sits 15 pixels down and, from the ring box's left edge, 13 pixels in (23 for the wide ring), so the
    // two stay coaxial for every control width. Without a ring, the disc alone.
    const bool hasRing = knobStyle >= 0 && knobStyle <= 2;
    const auto ring = ringPlacement(knobStyle);
    const float ds = deviceScale;
    const float boxW = hasRing ? (float)ring.source.getWidth() : 30.0f;
    const float boxH = hasRing ? (float)ring.source.getHeight() : 30.0f;
    const float discX = hasRing ? (float)(ring.boxWidth == 50 ? 13 : 23) : 0.0f;
    const float discY = hasRing ? 15.0f : 0.0f;
    juce::Image base(juce::Image::ARGB, juce::roundToInt(boxW * ds), juce::roundToInt(boxH * ds), true,
                     juce::SoftwareImageType());
    {
        juce::Graphics bg(base);
        if (hasRing)
        {
            bg.setOpacity(0xBB / 255.0f);
            drawPicture(bg, ring.picture, ring.source, {0, 0, boxW * ds, boxH * ds});
        }
        bg.setColour(juce::Colour(0x88000000));
        bg.fillEllipse(discX * ds, discY * ds, 30 * ds, 30 * ds);
    }
    return knobBases.emplace(key, std::move(base)).first->second;
}

void StsResor::paintKnob(juce::Graphics& g, int frame, int knobStyle, int designWidth, float scale) const
{
    using vantle::PictureId;
    if (!(scale > 0.0f) || !std::isfinite(scale) || scale > 16.0f)
        return;
    const float physical = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (!(physical > 0.0f) || !std::isfinite(physical))
        return;
    const float s = scale;
    const int w = juce::jlimit(0, 10000, designWidth);
    frame = juce::jlimit(0, vantle::knobStripFrames - 1, frame);
    const bool hasRing = knobStyle >= 0 && knobStyle <= 2;

    // 1 and 2: the ring at 0xBB opacity and the dark disc, prepared once per style and device scale and
    // copied on whole device pixels.
    const auto ring = ringPlacement(knobStyle);
    const float baseX = hasRing ? (float)((w - ring.boxWidth) / 2) * s : (float)((w - 38) / 2 + 7) * s;
    const float baseY = hasRing ? 0.0f : 15.0f * s;
    const auto& base = knobBase(knobStyle, s * physical);
    g.setOpacity(1.0f);
    g.drawImageTransformed(base, juce::AffineTransform::scale(1.0f / physical)
                                     .translated(std::round(baseX * physical) / physical,
                                                 std::round(baseY * physical) / physical));

    // The value arc is drawn as a shape, so it stays sharp at every zoom. It lies outside the disc.
    if (hasRing)
    {
        const auto& arc = valueArc(knobStyle, frame);
        if (!arc.isEmpty())
        {
            g.setColour(juce::Colour(vantle::knobLook::arcColour));
            g.fillPath(arc,
                       juce::AffineTransform::scale(s).translated((float)((w - 38) / 2 + 22) * s, 30 * s));
        }
    }

    // 3: the knob cap of the frame.
    g.setOpacity(1.0f);
    drawPicture(g, PictureId::knobStrip, {knobStripX(frame), 0, 56, 56},
                {(float)((w - 38) / 2) * s, 8 * s, 56 * s, 56 * s});
}

juce::Typeface::Ptr StsResor::arialTypeface(bool bold)
{
#if JUCE_WINDOWS || JUCE_MAC
    // The system's own Arial, asked of the platform directly: going through the font cache would come
    // back through ArialLook::getTypefaceForFont and so here again.
    static const juce::Typeface::Ptr regular =
        juce::Font::getDefaultTypefaceForFont(juce::Font("Arial", 12.0f, juce::Font::plain));
    static const juce::Typeface::Ptr boldFace =
        juce::Font::getDefaultTypefaceForFont(juce::Font("Arial", 12.0f, juce::Font::bold));
    return bold ? boldFace : regular;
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
    return juce::Font(arialTypeface(bold)).withHeight(height);
#endif
}
