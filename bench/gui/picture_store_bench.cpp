// The picture store: the knob painter, the drawing helper, and what a store costs the first and the
// second time.

#include "widgets/art/StsResor.h"

#include <benchmark/benchmark.h>

namespace
{
using vantle::PictureId;

juce::Image canvas(int w, int h)
{
    return juce::Image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

// One knob of a 65 x 72 control as its paint draws it: painter, value text and caption.
void BM_KnobPainter(benchmark::State& state)
{
    const float scale = (float)state.range(0) / 100.0f;
    const int style = (int)state.range(1);
    juce::SharedResourcePointer<StsResor> store;
    auto image = canvas(juce::roundToInt(65 * scale), juce::roundToInt(72 * scale));
    juce::Graphics g(image);
    const auto valueFont = StsResor::arialFont(11.0f * scale),
               captionFont = StsResor::arialFont(12.0f * scale);
    int frame = 0;
    for (auto _ : state)
    {
        store->paintKnob(g, frame, style, 65, scale);
        g.setColour(juce::Colours::white);
        g.setFont(valueFont);
        g.drawText("127", juce::Rectangle<float>(-2, 16, 65, 72) * scale, juce::Justification::centred,
                   false);
        g.setFont(captionFont);
        g.drawText("Frequency", juce::Rectangle<float>(0, 26, 65, 72) * scale, juce::Justification::centred,
                   false);
        frame = (frame + 7) % 61;
    }
}
BENCHMARK(BM_KnobPainter)
    ->ArgNames({"scale%", "style"})
    ->Args({100, 0})
    ->Args({150, 0})
    ->Args({100, 1})
    ->Args({150, 1})
    ->Args({100, 2})
    ->Args({100, 3})
    ->Unit(benchmark::kMicrosecond);

// 120 knobs through the painter alone, laid out as a page at zoom 1.0.
void BM_KnobPainterPage120(benchmark::State& state)
{
    juce::SharedResourcePointer<StsResor> store;
    auto image = canvas(1300, 600);
    juce::Graphics g(image);
    int frame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < 120; ++i)
        {
            juce::Graphics::ScopedSaveState s(g);
            g.setOrigin({(i % 20) * 65, (i / 20) * 72});
            store->paintKnob(g, (frame + i) % 61, i % 3, 65, 1.0f);
        }
        frame = (frame + 1) % 61;
    }
}
BENCHMARK(BM_KnobPainterPage120)->Unit(benchmark::kMillisecond);

// A list display's three pictures, at zoom 1.0 (single-size pictures) and 1.5 (double-size ones).
void BM_ListDisplayPictures(benchmark::State& state)
{
    const float s = (float)state.range(0) / 100.0f;
    juce::SharedResourcePointer<StsResor> store;
    auto image = canvas(juce::roundToInt(70 * s), juce::roundToInt(20 * s));
    juce::Graphics g(image);
    for (auto _ : state)
    {
        store->drawPicture(g, PictureId::listStrip, {0, 0, 200, 18},
                           juce::Rectangle<float>(0, 0, 200, 18) * s);
        store->drawPicture(g, PictureId::listEndCap, juce::Rectangle<float>(70 - 14, 0, 14, 18) * s);
        store->drawPicture(g, PictureId::listGloss, {0, 0, 100, 17},
                           juce::Rectangle<float>(0, 0, 70, 18) * s);
    }
}
BENCHMARK(BM_ListDisplayPictures)->ArgName("scale%")->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

void touchEveryPicture(const StsResor& store)
{
    for (const auto& info : vantle::pictureTable)
    {
        benchmark::DoNotOptimize(store.getPicture(info.id, false));
        benchmark::DoNotOptimize(store.getPicture(info.id, true));
    }
}

// The first store of a process decodes every picture (both sizes) from the embedded PNG files.
void BM_FirstStoreDecodesEveryPicture(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
        juce::SharedResourcePointer<StsResor> store;
        touchEveryPicture(*store);
    }
}
BENCHMARK(BM_FirstStoreDecodesEveryPicture)->Unit(benchmark::kMillisecond);

// A second editor while the first is open: the shared store already holds every picture.
void BM_SecondStoreCostsNoDecoding(benchmark::State& state)
{
    juce::SharedResourcePointer<StsResor> first;
    touchEveryPicture(*first);
    for (auto _ : state)
    {
        juce::SharedResourcePointer<StsResor> second;
        touchEveryPicture(*second);
    }
}
BENCHMARK(BM_SecondStoreCostsNoDecoding)->Unit(benchmark::kMicrosecond);
} // namespace
