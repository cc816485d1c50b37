// The editor as a whole: opening it with its first paint (beside an empty component of the same size
// measured the same way), refreshing all 860 record offsets with the repaint of the visible page,
// draining 1,000 queued parameter events, changing pages, and a full page painted with "Show Changes"
// off and on.

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "midi/MidiCntrState.h"
#include "support/FakeHistory.h"
#include "widgets/art/ArialLook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The link reads and writes its settings in the user's application-data folder: a folder of this
// run's own.
struct BenchHome
{
    BenchHome()
    {
        folder = std::filesystem::temp_directory_path() /
                 ("vantle-editor-bench-home-" + std::to_string(juce::Random().nextInt64() & 0xFFFFFFF));
        std::filesystem::create_directories(folder);
        setenv("HOME", folder.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    ~BenchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

constexpr int width = 1200, height = 730;

// Paints the whole component into an image, as the first paint of a window does.
void paintAll(juce::Component& c, juce::Image& image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, true);
}

juce::Image canvas()
{
    return juce::Image(juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
}

MidiCntrState& sharedLink()
{
    static MidiCntrState link;
    return link;
}

// Nothing to undo and nothing to compare, as in a fresh instance.
vantle::test::FakeHistory& sharedHistory()
{
    static vantle::test::FakeHistory history;
    return history;
}

EditorSession& sharedSession()
{
    static EditorSession session;
    return session;
}

std::unique_ptr<MainComp> openEditor()
{
    auto main = std::make_unique<MainComp>(sharedLink().getRoles(), sharedSession(), nullptr, sharedHistory(),
                                           sharedHistory());
    main->setSize(width, height);
    main->setAboutShown(false, 0);
    return main;
}

// What JUCE's plug-in template puts in a new editor: a filled background and one line of text.
struct TemplateEditor : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
        g.setColour(juce::Colours::white);
        g.setFont(15.0f);
        g.drawFittedText("Hello World!", getLocalBounds(), juce::Justification::centred, 1);
    }
};

void BM_EmptyEditorOpenAndFirstPaint(benchmark::State& state)
{
    auto image = canvas();
    for (auto _ : state)
    {
        TemplateEditor empty;
        empty.setSize(width, height);
        empty.setOpaque(true);
        paintAll(empty, image);
        benchmark::DoNotOptimize(image.getPixelAt(5, 5));
    }
}
BENCHMARK(BM_EmptyEditorOpenAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_EditorOpenAndFirstPaint(benchmark::State& state)
{
    auto image = canvas();
    for (auto _ : state)
    {
        auto main = openEditor();
        paintAll(*main, image);
        benchmark::DoNotOptimize(image.getPixelAt(5, 5));
    }
}
BENCHMARK(BM_EditorOpenAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RefreshAllWithPaint(benchmark::State& state)
{
    auto main = openEditor();
    auto image = canvas();
    for (auto _ : state)
    {
        main->getPanel().refreshAll();
        paintAll(main->getPanel(), image);
        benchmark::DoNotOptimize(image.getPixelAt(5, 5));
    }
}
BENCHMARK(BM_RefreshAllWithPaint)->Unit(benchmark::kMillisecond);

void BM_RefreshAllOnly(benchmark::State& state)
{
    auto main = openEditor();
    for (auto _ : state)
        main->getPanel().refreshAll();
}
BENCHMARK(BM_RefreshAllOnly)->Unit(benchmark::kMillisecond);

// 1,000 parameter events over both layers and every section, most of them on hidden pages.
void queueEvents(MidiCntrState& link, int round)
{
    for (int i = 0; i < 1000; ++i)
    {
        const int offset = (i * 37) % 430 + ((i & 1) != 0 ? 512 : 0);
        link.postEvent(LinkEvent::parameterChanged(offset, (i + round) & 0x7F));
    }
}

void BM_Drain1000Events(benchmark::State& state)
{
    auto main = openEditor();
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        queueEvents(sharedLink(), ++round);
        state.ResumeTiming();
        main->drainEvents();
    }
}
BENCHMARK(BM_Drain1000Events)->Unit(benchmark::kMillisecond);

void BM_Drain1000EventsWithPaint(benchmark::State& state)
{
    auto main = openEditor();
    auto image = canvas();
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        queueEvents(sharedLink(), ++round);
        state.ResumeTiming();
        main->drainEvents();
        paintAll(main->getPanel(), image);
    }
}
BENCHMARK(BM_Drain1000EventsWithPaint)->Unit(benchmark::kMillisecond);

void BM_PageChangeWithPaint(benchmark::State& state)
{
    auto main = openEditor();
    auto image = canvas();
    int page = 0;
    for (auto _ : state)
    {
        page = page % 11 + 1;
        main->getPanel().showPage(page);
        paintAll(main->getPanel(), image);
        benchmark::DoNotOptimize(image.getPixelAt(5, 5));
    }
}
BENCHMARK(BM_PageChangeWithPaint)->Unit(benchmark::kMillisecond);

// A full-page paint at zoom 1.0 with "Show Changes" off (0) and on (1), over an edit program that
// differs from its stored slot in every third byte, so about a third of the page's controls carry a
// mark. The link is this benchmark's own: the shared one stays as the other benchmarks expect it.
void BM_FullPagePaintShowChanges(benchmark::State& state)
{
    MidiCntrState link;
    link.selectProgram(0, false, false);
    const auto stored = link.getEditProgram();
    for (int offset = 0; offset < 1024; offset += 3)
        link.storeParameter(offset,
                            (static_cast<juce::uint8>(stored[static_cast<size_t>(offset)]) + 1) & 0x7F);
    EditorSession session;
    MainComp main(link.getRoles(), session, nullptr, sharedHistory(), sharedHistory());
    main.setSize(width, height);
    main.setAboutShown(false, 0);
    main.getPanel().setShowChanges(state.range(0) != 0);
    main.getPanel().showPage(3);
    main.getPanel().refreshAll();
    auto image = canvas();
    for (auto _ : state)
    {
        paintAll(main.getPanel(), image);
        benchmark::DoNotOptimize(image.getPixelAt(5, 5));
    }
    main.getPanel().setShowChanges(false);
}
BENCHMARK(BM_FullPagePaintShowChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One edit shown on the panel with its mark worked out, as a drag delivers them.
void BM_EditWithShowChanges(benchmark::State& state)
{
    MidiCntrState link;
    link.selectProgram(0, false, false);
    EditorSession session;
    MainComp main(link.getRoles(), session, nullptr, sharedHistory(), sharedHistory());
    main.setSize(width, height);
    main.setAboutShown(false, 0);
    main.getPanel().setShowChanges(state.range(0) != 0);
    main.getPanel().refreshAll();
    int value = 0;
    for (auto _ : state)
    {
        value = (value + 1) & 0x7F;
        main.getPanel().showValue(85, value, false);
    }
    main.getPanel().setShowChanges(false);
}
BENCHMARK(BM_EditWithShowChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    juce::ScopedJuceInitialiser_GUI gui;
    ArialLook look;
    look.installAsDefault();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
