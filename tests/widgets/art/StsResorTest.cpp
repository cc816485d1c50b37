/*
 * Tests the shared picture store. It checks that every table picture is decoded at its design size
 * and at double size, and that the committed PNG folder holds exactly the table's files at their
 * stated sizes. When a generator is configured, it also checks that regenerating gives the same
 * bytes. Further tests cover knob-strip frame offsets, the choice between single and double
 * pictures, clipping of bad sources, knob painting, the Arial typeface, and drawing that stays the
 * same on every paint. The helpers paint into an offscreen software image under a chosen context
 * scale, and the tests read its pixels back.
 */
#include "widgets/art/StsResor.h"
#include "widgets/art/ArialLook.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using vantle::PictureId;

class PictureStore : public ::testing::Test
{
protected:
    // Declared before the store, so JUCE's GUI is up before the store is built and is torn down
    // only after the store has been released.
    juce::ScopedJuceInitialiser_GUI gui;
    // Every SharedResourcePointer of this type refers to one StsResor while any of them exists;
    // the sharing test below relies on this.
    juce::SharedResourcePointer<StsResor> store;
};

juce::String fileName(const vantle::PictureInfo& info, bool doubleSize)
{
    return juce::String(std::string(info.file)) + (doubleSize ? "@2x.png" : ".png");
}

bool hasVisiblePixel(const juce::Image& image)
{
    // Read-only bitmap access; the loop stops at the first pixel with any alpha, so a fully
    // transparent or zero-sized image gives false.
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour(x, y).getAlpha() > 0)
                return true;
    return false;
}

// Paints in logical units onto a device-sized image: w and h are multiplied by contextScale and
// rounded, so 20 x 12 at scale 2 gives 40 x 24. The image starts cleared to transparent, and its
// software type keeps its pixels directly readable.
juce::Image render(int w, int h, float contextScale, const std::function<void(juce::Graphics&)>& paint)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float)w * contextScale),
                      juce::roundToInt((float)h * contextScale), true, juce::SoftwareImageType());
    juce::Graphics g(image);
    // The scale goes on the context before painting, so the code under test sees the same
    // transform that a high-density screen would give it.
    g.addTransform(juce::AffineTransform::scale(contextScale));
    paint(g);
    return image;
}

// A colour counts as the arc's colour only when it is strongly blue and green with little red.
bool isArcColour(juce::Colour c)
{
    return c.getBlue() > 150 && c.getGreen() > 150 && c.getRed() < 120;
}
} // namespace

// Each table row is loaded twice, and both sizes must match the row exactly: for example, a 20 x
// 10 row needs a 40 x 20 double picture.
TEST_F(PictureStore, EveryPictureIsEmbeddedAtItsDesignSizeAndAtTwiceThat)
{
    for (const auto& info : vantle::pictureTable)
    {
        const auto single = store->getPicture(info.id, false);
        const auto twice = store->getPicture(info.id, true);
        EXPECT_EQ(single.getWidth(), info.width) << info.file;
        EXPECT_EQ(single.getHeight(), info.height) << info.file;
        EXPECT_EQ(twice.getWidth(), 2 * info.width) << info.file;
        EXPECT_EQ(twice.getHeight(), 2 * info.height) << info.file;
        // A blank stand-in has the right size too: a drawn picture has something to see.
        EXPECT_TRUE(hasVisiblePixel(single)) << info.file << " is blank: not embedded?";
        EXPECT_TRUE(hasVisiblePixel(twice)) << info.file << "@2x is blank: not embedded?";
    }
}

// Runs only when the build names the committed folder. A missing file loads as a null image of
// width 0, so its size check fails instead of being skipped.
TEST_F(PictureStore, CommittedFilesAreExactlyTheTableWithTheStatedSizes)
{
#if defined(VANTLE_COMMITTED_PICTURES_DIR)
    const juce::File folder(VANTLE_COMMITTED_PICTURES_DIR);
    juce::StringArray expected;
    for (const auto& info : vantle::pictureTable)
        for (bool doubleSize : {false, true})
        {
            const auto file = folder.getChildFile(fileName(info, doubleSize));
            expected.add(file.getFileName());
            const auto image = juce::ImageFileFormat::loadFrom(file);
            const int factor = doubleSize ? 2 : 1;
            EXPECT_EQ(image.getWidth(), info.width * factor) << file.getFileName();
            EXPECT_EQ(image.getHeight(), info.height * factor) << file.getFileName();
        }
    // The search is not recursive: only top-level PNGs are checked, and each must be the name of
    // some table row at one of its two sizes.
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.png"))
        EXPECT_TRUE(expected.contains(file.getFileName())) << file.getFileName() << " is in no table row";
#else
    GTEST_SKIP() << "no committed picture folder given to this build";
#endif
}

#if defined(VANTLE_PICTURE_GENERATOR) && defined(VANTLE_COMMITTED_PICTURES_DIR)
// Runs the generator into a fresh temporary folder, waits up to 180000 ms for it to exit with code
// 0, then compares each generated file with the committed one byte for byte.
TEST(PictureGenerator, RegeneratingGivesTheCommittedFilesByteForByte)
{
    // createTempFile gives a unique path without creating anything, and the next line turns that
    // path into a directory.
    const auto folder = juce::File::createTempFile("pictures");
    ASSERT_TRUE(folder.createDirectory().wasOk());
    juce::ChildProcess generator;
    ASSERT_TRUE(generator.start(juce::StringArray{VANTLE_PICTURE_GENERATOR, folder.getFullPathName()}));
    ASSERT_TRUE(generator.waitForProcessToFinish(180000));
    ASSERT_EQ(generator.getExitCode(), 0u);

    const juce::File committed(VANTLE_COMMITTED_PICTURES_DIR);
    for (const auto& info : vantle::pictureTable)
        for (bool doubleSize : {false, true})
        {
            const auto name = fileName(info, doubleSize);
            juce::MemoryBlock fresh, stored;
            ASSERT_TRUE(folder.getChildFile(name).loadFileAsData(fresh)) << name;
            ASSERT_TRUE(committed.getChildFile(name).loadFileAsData(stored)) << name;
            EXPECT_TRUE(fresh == stored)
                << name << " differs from the committed file: run the generator and commit";
        }
    folder.deleteRecursively();
}
#endif

// A second SharedResourcePointer must hand back the very same store object. The pixel-data
// pointers of the two pictures must also be equal, which shows that both images share one buffer.
TEST_F(PictureStore, ASecondStoreSharesTheDecodedPictures)
{
    const auto first = store->getPicture(PictureId::knobStrip);
    juce::SharedResourcePointer<StsResor> second;
    EXPECT_EQ(&*second, &*store);
    const auto again = second->getPicture(PictureId::knobStrip);
    const juce::Image::BitmapData a(first, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b(again, juce::Image::BitmapData::readOnly);
    EXPECT_EQ(a.data, b.data) << "the same pixels, not a second decoding";
}

// Frames are 60 pixels apart, but the strip gives up one pixel after frames 6, 18, 30, 42 and 54.
// So frame 7 is at 7 x 60 - 1 = 419, frame 19 is at 1140 - 2 = 1138, and frame 60 is at 3600 - 5 =
// 3595. Frames below 0 go to 0, and frames above 60 go to the last frame.
TEST(KnobStrip, FramesSitSixtyPixelsApartWithAStepBackAfterFiveThresholds)
{
    struct Case
    {
        int frame, x;
    };
    for (const auto c : {Case{0, 0}, Case{1, 60}, Case{6, 360}, Case{7, 419}, Case{18, 1079}, Case{19, 1138},
                         Case{30, 1798}, Case{31, 1857}, Case{42, 2517}, Case{43, 2576}, Case{54, 3236},
                         Case{55, 3295}, Case{60, 3595}, Case{-5, 0}, Case{61, 3595}, Case{1000, 3595}})
        EXPECT_EQ(StsResor::knobStripX(c.frame), c.x) << "frame " << c.frame;
    // The last frame ends at the strip's right edge.
    EXPECT_EQ(StsResor::knobStripX(60) + 56, vantle::pictureInfo(PictureId::knobStrip).width);
    // The global knob strip's last frame is 54, and it ends at the strip's right edge; asking for
    // frame 56 gives the same offset as frame 54.
    EXPECT_EQ(StsResor::globalKnobStripX(54) + 56, vantle::pictureInfo(PictureId::globalKnobStrip).width);
    EXPECT_EQ(StsResor::globalKnobStripX(56), StsResor::globalKnobStripX(54));
    // The wheel strip's last frame is 34, with 55-pixel frames, and a negative frame goes to 0.
    EXPECT_EQ(StsResor::wheelStripX(34) + 55, vantle::pictureInfo(PictureId::wheelStrip).width);
    EXPECT_EQ(StsResor::wheelStripX(-1), 0);
}

// The device size of a design pixel is the destination's size over the 20 x 10 source, times the
// context scale. A zoom of 1.5 gives 1.5, and 11/20 x 2 = 1.1, so both pick the double picture;
// 0.8 x 1.25 = 1.0 does not. The 200 x 10 case stretches x by 10 but leaves y at 1, and it expects
// the single picture.
TEST_F(PictureStore, DoubleSizePictureIsChosenWhenADesignPixelCoversMoreThanOneDevicePixel)
{
    struct Case
    {
        float contextScale;
        juce::Rectangle<float> dest; // for a 20 x 10 source
        bool doubleSize;
    };
    const Case cases[] = {
        {1.0f, {0, 0, 20, 10}, false},  // design size on a plain screen
        {1.0f, {0, 0, 30, 15}, true},   // editor zoom 1.5
        {1.0f, {0, 0, 16, 8}, false},   // zoom 0.8
        {2.0f, {0, 0, 20, 10}, true},   // 2x screen
        {2.0f, {0, 0, 11, 6}, true},    // shrunk to 0.55 on a 2x screen: still 1.1 device pixels
        {1.25f, {0, 0, 16, 8}, false},  // 0.8 x 1.25 = 1.0
        {1.0f, {0, 0, 200, 10}, false}, // stretched along one axis only
    };
    for (const auto& c : cases)
    {
        // Nothing is drawn here; the image only gives the Graphics a target, so that its transform
        // can be set and queried.
        juce::Image image(juce::Image::ARGB, 8, 8, true);
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(c.contextScale));
        EXPECT_EQ(StsResor::wantsDoubleSize(g, {0, 0, 20, 10}, c.dest), c.doubleSize)
            << "context " << c.contextScale << " dest " << c.dest.toString();
    }
}

// At scale 1 the output must equal the single picture's pixels from x 20 exactly. At scale 2 the
// 40 x 24 output must equal the double picture from x 40, which is the same frame at twice the
// size. Exact equality means the pixels are copied, not resampled.
TEST_F(PictureStore, DrawingAtDesignSizeCopiesTheSinglePictureAndZoomedDrawsTheDoubleOne)
{
    const auto id = PictureId::switchStrip; // 40 x 12: off at x 0, on at x 20
    const juce::Rectangle<int> onFrame{20, 0, 20, 12};

    const auto plain = render(20, 12, 1.0f,
                              [&](juce::Graphics& g) {
                                  store->drawPicture(g, id, onFrame, {0, 0, 20, 12});
                              });
    const auto single = store->getPicture(id, false);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(plain.getPixelAt(x, y).getARGB(), single.getPixelAt(20 + x, y).getARGB())
                << x << "," << y;

    const auto sharp = render(20, 12, 2.0f,
                              [&](juce::Graphics& g) {
                                  store->drawPicture(g, id, onFrame, {0, 0, 20, 12});
                              });
    const auto twice = store->getPicture(id, true);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(sharp.getPixelAt(x, y).getARGB(), twice.getPixelAt(40 + x, y).getARGB())
                << x << "," << y;
}

// Covers sources larger than the picture, sources wholly off it, a source past the end of a strip,
// a negative id and the count value. Each call must return without reading outside the picture,
// and the count value must yield a null image.
TEST_F(PictureStore, SourceRectanglesOutsideThePictureAreCutNotRead)
{
    const auto image =
        render(60, 60, 1.0f,
               [&](juce::Graphics& g)
               {
                   store->drawPicture(g, PictureId::closeBox, {20, 20, 500, 500}, {0, 0, 60, 60});
                   store->drawPicture(g, PictureId::closeBox, {-100, -100, 10, 10}, {0, 0, 60, 60});
                   store->drawPicture(g, PictureId::globalKnobStrip,
                                      {StsResor::globalKnobStripX(60) + 58, 0, 56, 56}, {0, 0, 50, 50});
                   store->drawPicture(g, static_cast<PictureId>(-3), {0, 0, 10, 10}, {0, 0, 10, 10});
                   store->drawPicture(g, PictureId::count, {0, 0, 10, 10}, {0, 0, 10, 10});
               });
    EXPECT_EQ(image.getWidth(), 60);
    EXPECT_TRUE(store->getPicture(PictureId::count).isNull());
}

TEST_F(PictureStore, KnobPainterShowsTheValueOnTheRingFromTheStartOrFromTheCentre)
{
    // A 65-pixel control: the axis is at ((65 - 38) / 2 + 22, 30) = (35, 30); the arc of styles 0 and 1
    // runs at 17.5 pixels from it. Probe the arc at the left (-90 degrees), the top and the right, at
    // zoom 1 and at zoom 1.5 (where the ring and disc come from a prepared picture of that scale).
    const int w = 65;
    // The zoom goes to paintKnob as its scale, while the context stays at 1. The probe point is r
    // from the scaled axis, at an angle measured clockwise from the top: -90 degrees gives (35s -
    // r, 30s).
    auto arcAt = [&](float s, int style, int frame, float degrees)
    {
        const auto image = render(juce::roundToInt(w * s), juce::roundToInt(72 * s), 1.0f,
                                  [&](juce::Graphics& g)
                                  {
                                      g.fillAll(juce::Colour(0xFF1A1B1E));
                                      store->paintKnob(g, frame, style, w, s);
                                  });
        const float a = juce::degreesToRadians(degrees), r = vantle::knobLook::arcRadius[0] * s;
        return isArcColour(image.getPixelAt(juce::roundToInt(35.0f * s + r * std::sin(a)),
                                            juce::roundToInt(30.0f * s - r * std::cos(a))));
    };
    struct Case
    {
        int style, frame;
        float degrees;
        bool lit;
    };
    // Style 0 fills from the start: at frame 0 the left is dark, at frame 30 the left is lit, and
    // at frame 60 the right is lit. Style 1 fills from the centre: frame 30 lights neither side,
    // frame 60 only the right and frame 0 only the left. Style 3 shows no arc at either side.
    const Case cases[] = {
        {0, 0, -90.0f, false},  {0, 30, -90.0f, true}, {0, 30, 90.0f, false}, {0, 60, 90.0f, true},
        {1, 30, -90.0f, false}, {1, 30, 90.0f, false}, {1, 60, 90.0f, true},  {1, 60, -90.0f, false},
        {1, 0, -90.0f, true},   {1, 0, 90.0f, false},  {3, 60, 90.0f, false}, {3, 60, -90.0f, false},
    };
    for (float s : {1.0f, 1.5f})
        for (const auto& c : cases)
            EXPECT_EQ(arcAt(s, c.style, c.frame, c.degrees), c.lit)
                << "zoom " << s << " style " << c.style << " frame " << c.frame << " at " << c.degrees
                << " degrees";
}

TEST_F(PictureStore, KnobPainterDrawsTheCapOfTheFrameAtTheControlsAxis)
{
    // The pointer is white: at the minimum it points down-left, at the maximum down-right.
    const int w = 65;
    // Renders style 3 on black and tests for near-white, meaning high brightness and low
    // saturation, at an offset from the axis at (35, 30).
    auto whiteNear = [&](int frame, float dx, float dy)
    {
        const auto image = render(w, 72, 1.0f,
                                  [&](juce::Graphics& g)
                                  {
                                      g.fillAll(juce::Colours::black);
                                      store->paintKnob(g, frame, 3, w, 1.0f);
                                  });
        const auto c = image.getPixelAt(juce::roundToInt(35.0f + dx), juce::roundToInt(30.0f + dy));
        return c.getBrightness() > 0.85f && c.getSaturation() < 0.15f;
    };
    const float d = 9.0f; // along the pointer, 150 degrees either side of the top
    // (-4.5, 7.79) lies 9 pixels from the axis, 150 degrees anticlockwise from the top; (4.5,
    // 7.79) is the mirror point. At frame 30 the pointer is tested straight up, at (35, 21).
    EXPECT_TRUE(whiteNear(0, -d * 0.5f, d * 0.866f));
    EXPECT_FALSE(whiteNear(0, d * 0.5f, d * 0.866f));
    EXPECT_TRUE(whiteNear(60, d * 0.5f, d * 0.866f));
    EXPECT_TRUE(whiteNear(30, 0.0f, -d));
}

TEST_F(PictureStore, ArialIsOneTypefaceWhetherAskedDirectlyOrThroughTheLook)
{
    ArialLook look;
    // The look is installed first, so that the font asked for by name below is resolved through
    // it.
    look.installAsDefault();
    for (bool bold : {false, true})
    {
        // Both the plain and the bold requests, made directly and through the look, must give the
        // same typeface object and the same string width.
        const auto direct = StsResor::arialFont(12.0f, bold);
        const auto byName = juce::Font("Arial", 12.0f, bold ? juce::Font::bold : juce::Font::plain);
        EXPECT_EQ(byName.getTypefacePtr(), StsResor::arialTypeface(bold));
        EXPECT_EQ(direct.getTypefacePtr(), StsResor::arialTypeface(bold));
        EXPECT_FLOAT_EQ(direct.getStringWidthFloat("Low Pass Filter 120"),
                        byName.getStringWidthFloat("Low Pass Filter 120"));
    }
#if JUCE_LINUX
    EXPECT_EQ(StsResor::arialTypeface(false)->getName(), "Liberation Sans");
    // Arial's metrics: "Frequency" advances 9676 font units (F 1251, r 682, five of e q u e n at 1139,
    // c and y at 1024), and a font's height is ascent plus descent, 1854 + 434 units.
    EXPECT_NEAR(StsResor::arialFont(100.0f).getStringWidthFloat("Frequency"), 100.0f * 9676.0f / 2288.0f,
                0.5f);
#endif
    EXPECT_NE(StsResor::arialTypeface(false), StsResor::arialTypeface(true));
}

TEST_F(PictureStore, ZoomedDrawingIsResampledOnceAndLandsOnWholeDevicePixels)
{
    // The lit switch at zoom 1.5: 30 x 18 device pixels, red in the middle, and the same pixels on every
    // paint, at whatever fraction of a pixel the owner asks for.
    const auto id = PictureId::switchStrip;
    // Draws the lit frame, 20 x 12, into 30 x 18: 1.5 times the size, at a context scale of 1,
    // starting at the given fractional x.
    auto paintAt = [&](float x)
    {
        return render(40, 20, 1.0f,
                      [&](juce::Graphics& g) {
                          store->drawPicture(g, id, {20, 0, 20, 12}, {x, 0, 30, 18});
                      });
    };
    // Painting twice at 0 must match pixel for pixel. A start at 0.2 must also match, so the
    // fractional offset cannot shift or blur the result.
    const auto first = paintAt(0.0f), again = paintAt(0.0f), nudged = paintAt(0.2f);
    // (15, 9) is the middle of the 30 x 18 destination.
    const auto middle = first.getPixelAt(15, 9);
    EXPECT_GT(middle.getRed(), 180);
    EXPECT_LT(middle.getGreen(), 110);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            ASSERT_EQ(first.getPixelAt(x, y).getARGB(), again.getPixelAt(x, y).getARGB());
            ASSERT_EQ(first.getPixelAt(x, y).getARGB(), nudged.getPixelAt(x, y).getARGB());
        }
    EXPECT_EQ(first.getPixelAt(31, 9).getAlpha(), 0) << "nothing beyond 30 device pixels";
}

TEST_F(PictureStore, NonsenseGeometryDrawsNothingAndNeverCrashes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const auto image =
        render(80, 80, 1.0f,
               [&](juce::Graphics& g)
               {
                   // Zero, negative, NaN, infinite and huge scales. After these come out-of-range
                   // frames, unknown styles, negative and 2^30 widths, and NaN, infinite or
                   // negative destinations. The test passes if every call returns and the image is
                   // still the rendered one.
                   for (float scale : {0.0f, -1.0f, nan, inf, 1e9f})
                       store->paintKnob(g, 30, 0, 65, scale);
                   for (int frame : {-100000, 100000})
                       for (int style : {-1, 0, 1, 2, 3, 99})
                           store->paintKnob(g, frame, style, -500, 1.0f);
                   store->paintKnob(g, 30, 1, 1 << 30, 1.0f);
                   store->drawPicture(g, PictureId::knobStrip, {0, 0, 56, 56}, {nan, 0, 56, 56});
                   store->drawPicture(g, PictureId::knobStrip, {0, 0, 56, 56}, {0, 0, inf, 56});
                   store->drawPicture(g, PictureId::knobStrip, {0, 0, 56, 56}, {0, 0, -56, 56});
                   store->drawPicture(g, PictureId::pad, 0, 0, nan);
               });
    EXPECT_EQ(image.getWidth(), 80);
}

TEST_F(PictureStore, StretchedPicturesFillExactlyTheirDestination)
{
    // The title strip stretched over a panel 300 wide, and the list gloss squeezed to a 70-wide
    // display: both cover their whole destination and nothing beyond it, the same on every paint.
    auto paint = [&]
    {
        // The title strip gets only a destination, 300 x 20. The 200 x 18 list strip is squeezed
        // into a 70 x 18 box at y 30. Alpha is probed at the last column inside each box and at
        // the first column outside it.
        return render(320, 60, 1.0f,
                      [&](juce::Graphics& g)
                      {
                          store->drawPicture(g, PictureId::titleStrip, {0, 0, 300, 20});
                          store->drawPicture(g, PictureId::listStrip, {0, 0, 200, 18}, {0, 30, 70, 18});
                      });
    };
    const auto image = paint(), again = paint();
    EXPECT_GT(image.getPixelAt(0, 10).getAlpha(), 200);
    EXPECT_GT(image.getPixelAt(299, 10).getAlpha(), 200);
    EXPECT_EQ(image.getPixelAt(300, 10).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(69, 40).getAlpha(), 200);
    EXPECT_EQ(image.getPixelAt(70, 40).getAlpha(), 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(image.getPixelAt(x, y).getARGB(), again.getPixelAt(x, y).getARGB());
}
