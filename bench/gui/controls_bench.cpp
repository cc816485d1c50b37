// Painting the parameter controls and the envelope and shape displays: each kind at zoom 1.0 and 1.5,
// and a full visible page of 120 knobs and 40 list displays at 1.0.

#include "editor/LinkTouchStrip.h"
#include "files/SettingsFiles.h"
#include "midi/MidiCntrState.h"
#include "model/ParDes.h"
#include "widgets/controls/Check_But.h"
#include "widgets/controls/CorButton.h"
#include "widgets/controls/Envel.h"
#include "widgets/controls/HorScrollClass.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/RateSlider.h"
#include "widgets/controls/ShapeClass.h"
#include "widgets/controls/StsCont.h"
#include "widgets/controls/SwitchLED.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Each side is clamped to at least 1 pixel, so a component whose scaled size rounds to 0 still
// gets an image to paint into. The image starts cleared, and its software type keeps every paint
// on JUCE's CPU renderer.
juce::Image canvas(int w, int h)
{
    return juce::Image(juce::Image::ARGB, juce::jmax(1, w), juce::jmax(1, h), true,
                       juce::SoftwareImageType());
}

// The argument at index arg is a percentage turned into a factor: 100 gives 1.0f and 150 gives
// 1.5f.
float scaleOf(const benchmark::State& state, int arg)
{
    return static_cast<float>(state.range(arg)) / 100.0f;
}

// Paints a component (and its children) into an image of its size, as often as the benchmark asks.
void paintLoop(benchmark::State& state, juce::Component& c, float transformScale = 1.0f)
{
    // The image is the component's size times transformScale, rounded. For example, a 200 x 14 bar
    // at 1.5 gives 300 x 21, and the scale added in the loop maps the component's own coordinates
    // onto that larger image.
    auto image = canvas(juce::roundToInt((float)c.getWidth() * transformScale),
                        juce::roundToInt((float)c.getHeight() * transformScale));
    for (auto _ : state)
    {
        // A new context is made on each pass because addTransform composes with the current
        // transform. Reusing one context would compound the zoom, to 1.5 and then 2.25.
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(transformScale));
        // Passing false keeps the component's own alpha level applied while it and its children
        // paint.
        c.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelData());
    }
}

// One link and one touch strip serve every benchmark in the process, and both are built on the
// first call. The lambda overrides the settings folder before MidiCntrState is constructed, so the
// override is already in place when the link is made. The link is finished before strips, so as a
// static it is destroyed after strips.
TouchStrip& sharedStrips()
{
    static std::unique_ptr<MidiCntrState> link = []
    {
        vantle::settings::overrideAppDataFolder(
            juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("vantle-bench-home"));
        return std::make_unique<MidiCntrState>();
    }();
    static LinkTouchStrip strips{*link};
    return strips;
}

// ---- StsCont, one of each kind

void BM_StsContPaint(benchmark::State& state)
{
    // The first argument is a StsCont kind code from the ArgsProduct list below. It is compared
    // only with StsCont::knob, StsCont::listDisplay and StsCont::threeWay.
    const int kind = (int)state.range(0);
    const float scale = scaleOf(state, 1);
    StsCont control(nullptr, 0);
    control.setScale(scale);
    const bool knob = kind == StsCont::knob;
    const bool list = kind == StsCont::listDisplay;
    // The setup arguments are chosen per kind. The fifth and sixth are 65 and 72 for a knob, 90
    // and 36 for a list display, and 95 and 20 for any other kind. The eighth is 164, 98, 2 or 1.
    // Only a list display gets ParDes::modDestination as its last argument.
    control.setup(85, "Frequency", 0, 16, knob ? 65 : (list ? 90 : 95), knob ? 72 : (list ? 36 : 20), 0,
                  list ? 98 : (knob ? 164 : (kind == StsCont::threeWay ? 2 : 1)), kind,
                  list ? ParDes::modDestination : 0);
    // A list display shows the text ParDes gives for entry 66 of the mod-destination list, and
    // every other kind shows "1".
    control.setValue(1, list ? ParDes::valueText(ParDes::modDestination, 66) : "1");
    paintLoop(state, control);
}
// ArgsProduct crosses the 8 kind codes with the 2 scales, which gives 16 runs.
BENCHMARK(BM_StsContPaint)
    ->ArgNames({"kind", "scale%"})
    ->ArgsProduct({{0, 1, 3, 4, 5, 9, 12, 101}, {100, 150}})
    ->Unit(benchmark::kMicrosecond);

// ---- the other controls

void BM_P_SliderPaint(benchmark::State& state)
{
    const float scale = scaleOf(state, 0);
    P_Slider slider(sharedStrips(), 1);
    slider.setScale(scale);
    // The size is set in already-scaled pixels: 36 x 130 at 1.0 and 54 x 195 at 1.5. Because the
    // zoom goes through setScale, paintLoop adds no transform.
    slider.setSize(juce::roundToInt(36 * scale), juce::roundToInt(130 * scale));
    slider.showValues(100, 60);
    paintLoop(state, slider);
}
BENCHMARK(BM_P_SliderPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_P_PadPaint(benchmark::State& state)
{
    const float scale = scaleOf(state, 0);
    P_Pad pad(sharedStrips());
    pad.setScale(scale);
    // The pad is 90 x 90 at 1.0 and 135 x 135 at 1.5.
    pad.setSize(juce::roundToInt(90 * scale), juce::roundToInt(90 * scale));
    paintLoop(state, pad);
}
BENCHMARK(BM_P_PadPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// Widgets of a fixed pixel size, zoomed by the context as the editor's transform would.
template <typename Widget> void fixedSizePaint(benchmark::State& state, Widget& w)
{
    // Unlike the slider and pad, the widget's bounds stay the same and only the context is scaled.
    // The image therefore grows with the zoom while the widget does not.
    paintLoop(state, w, scaleOf(state, 0));
}

void BM_RateSliderPaint(benchmark::State& state)
{
    RateSlider rate;
    rate.setValue(400);
    fixedSizePaint(state, rate);
}
BENCHMARK(BM_RateSliderPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_HorScrollClassPaint(benchmark::State& state)
{
    HorScrollClass bar;
    bar.setSize(200, 14);
    bar.setValue(5);
    // The bar stays 200 x 14 and is drawn into a 300 x 21 image at 1.5.
    fixedSizePaint(state, bar);
}
BENCHMARK(BM_HorScrollClassPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_CorButtonPaint(benchmark::State& state)
{
    CorButton grip;
    grip.setPercent(125);
    fixedSizePaint(state, grip);
}
BENCHMARK(BM_CorButtonPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_Check_ButPaint(benchmark::State& state)
{
    Check_But box;
    box.setSize(200, 15);
    box.setCaption("Send Clock", 0, 200, 13.0f);
    box.setDrawsCaption(true);
    box.setOn(true);
    fixedSizePaint(state, box);
}
BENCHMARK(BM_Check_ButPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_SwitchLEDPaint(benchmark::State& state)
{
    SwitchLED lamp;
    lamp.setSize(140, 18);
    lamp.setCaption("Use Loaded Data", juce::Colour(0xFFFEFEFE), 10.0f);
    lamp.setOn(true);
    fixedSizePaint(state, lamp);
}
BENCHMARK(BM_SwitchLEDPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// ---- envelope and shape displays

void BM_EnvelPaint(benchmark::State& state)
{
    const float scale = scaleOf(state, 0);
    Envel env;
    env.setScale(scale);
    // The display is 226 x 82 at 1.0 and 339 x 123 at 1.5.
    env.setSize(juce::roundToInt(226 * scale), juce::roundToInt(82 * scale));
    env.setValue(Envel::attackValue, 10);
    env.setValue(Envel::decayValue, 50);
    env.setValue(Envel::sustainValue, 80);
    env.setValue(Envel::releaseValue, 30);
    paintLoop(state, env);
}
BENCHMARK(BM_EnvelPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_ShapeClassPaint(benchmark::State& state)
{
    // No size is set here, so the image takes whatever size the icon has after setScale.
    ShapeClass icon(0);
    icon.setScale(scaleOf(state, 0));
    icon.setShape(2);
    icon.setShapeMod(40);
    paintLoop(state, icon);
}
BENCHMARK(BM_ShapeClassPaint)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// Drawing a new icon when the shape or its modulation changes.
void BM_ShapeClassRedrawIcon(benchmark::State& state)
{
    // Only setShape is timed and nothing is painted. The shape cycles through 0 to 19.
    ShapeClass icon(0);
    int shape = 0;
    for (auto _ : state)
    {
        icon.setShape(shape);
        shape = (shape + 1) % 20;
    }
}
BENCHMARK(BM_ShapeClassRedrawIcon)->Unit(benchmark::kMicrosecond);

// ---- a full visible page: 120 knobs and 40 list displays at zoom 1.0

class Page : public juce::Component
{
public:
    // There are 120 knobs on a 15-column grid, 68 px apart across and 80 px down from y 16. For
    // example, knob 17 sits at column 2, row 1, which is (136, 96). The 40 list displays are in 3
    // columns from x 1030, 95 px apart, with rows 45 px apart. The last one ends at y 637, inside
    // the 660-px page.
    explicit Page(bool buffered = false)
    {
        for (int i = 0; i < 120; ++i)
        {
            auto& c = *controls.add(std::make_unique<StsCont>(nullptr, 0));
            c.setup(i, "Knob " + juce::String(i), 68 * (i % 15), 16 + 80 * (i / 15), 65, 72, 0, 127,
                    StsCont::knob, 0);
            // The knob styles cycle through 0 to 3. The values spread as (i * 37) % 128, so knob 5
            // shows 57.
            c.setKnobStyle(i % 4);
            c.setValue((i * 37) % 128, juce::String((i * 37) % 128));
            addAndMakeVisible(c);
        }
        for (int i = 0; i < 40; ++i)
        {
            auto& c = *controls.add(std::make_unique<StsCont>(nullptr, 0));
            c.setup(200 + i, "Destination", 1030 + 95 * (i % 3), 16 + 45 * (i / 3), 90, 36, 0, 98,
                    StsCont::listDisplay, ParDes::modDestination);
            c.setValue(i, ParDes::valueText(ParDes::modDestination, i));
            addAndMakeVisible(c);
        }
        // The buffering flag is set on all 160 controls only after they have all been created and
        // added.
        for (auto* c : controls)
            c->setBufferedToImage(buffered);
        setSize(1320, 660);
    }

    // Indices 0 to 119 are knobs and 120 to 159 are list displays. The page keeps ownership of
    // every control.
    StsCont& control(int i) { return *controls[i]; }

private:
    juce::OwnedArray<StsCont> controls;
};

void BM_FullPage120Knobs40Lists(benchmark::State& state)
{
    Page page;
    paintLoop(state, page);
}
BENCHMARK(BM_FullPage120Knobs40Lists)->Unit(benchmark::kMillisecond);

// The same page with every control kept in an image of its own (Component::setBufferedToImage): a
// repaint of the page copies 160 images, and one knob turning redraws only itself.
void BM_FullPageBuffered(benchmark::State& state)
{
    Page page(true);
    paintLoop(state, page);
}
BENCHMARK(BM_FullPageBuffered)->Unit(benchmark::kMillisecond);

void BM_FullPageBufferedOneKnobTurning(benchmark::State& state)
{
    Page page(true);
    // This first paint is untimed. It fills the image and, on a buffered page, each control's own
    // image, so the loop measures only the update.
    auto image = canvas(page.getWidth(), page.getHeight());
    {
        juce::Graphics g(image);
        page.paintEntireComponent(g, false);
    }
    int value = 0;
    for (auto _ : state)
    {
        // Control 7 is a knob in column 7 of the first row.
        auto& knob = page.control(7);
        value = (value + 1) % 128;
        knob.setValue(value, juce::String(value));
        // What the editor repaints: the knob's own area of the page.
        juce::Graphics g(image);
        // The clip is the knob's bounds, which are in page coordinates because the knob is a
        // direct child. Only that area is repainted over the earlier full paint.
        g.reduceClipRegion(knob.getBounds());
        page.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelData());
    }
}
BENCHMARK(BM_FullPageBufferedOneKnobTurning)->Unit(benchmark::kMicrosecond);
} // namespace
