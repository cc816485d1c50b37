#include "widgets/StsResor.h"

// Placeholder store: blank pictures of the right sizes until the artwork is embedded.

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
    const auto& info = vantle::pictureInfo(id);
    source = source.getIntersection({0, 0, info.width, info.height});
    if (source.isEmpty() || dest.isEmpty())
        return;
    const bool twice = wantsDoubleSize(g, source, dest);
    const auto picture = getPicture(id, twice);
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

void StsResor::paintKnob(juce::Graphics& g, int frame, int knobStyle, int designWidth, float scale) const
{
    const float s = scale;
    const int w = designWidth;
    g.setOpacity(0xBB / 255.0f);
    switch (knobStyle)
    {
    case 0:
        drawPicture(g, vantle::PictureId::knobRing0, {16, 14, 50, 50},
                    {((w - 50) / 2) * s, 0, 50 * s, 50 * s});
        break;
    case 1:
        drawPicture(g, vantle::PictureId::knobRing1, {16, 14, 50, 48},
                    {((w - 50) / 2) * s, 0, 50 * s, 48 * s});
        break;
    case 2:
        drawPicture(g, vantle::PictureId::knobRing2, {6, 14, 70, 60},
                    {((w - 70) / 2) * s, 0, 70 * s, 60 * s});
        break;
    default:
        break;
    }
    g.setColour(juce::Colour(0x88000000));
    g.fillEllipse(((w - 38) / 2 + 7) * s, 15 * s, 30 * s, 30 * s);
    g.setOpacity(1.0f);
    drawPicture(g, vantle::PictureId::knobStrip, {knobStripX(frame), 0, 56, 56},
                {((w - 38) / 2) * s, 8 * s, 56 * s, 56 * s});
}

juce::Typeface::Ptr StsResor::arialTypeface(bool bold)
{
    return juce::Font("Arial", 12.0f, bold ? juce::Font::bold : juce::Font::plain).getTypefacePtr();
}

juce::Font StsResor::arialFont(float height, bool bold)
{
    return juce::Font("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}
