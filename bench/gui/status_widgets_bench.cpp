// Painting the status and small widgets, each into an image at zoom 1.0 and 1.5 (the zoom as the
// transform a zoomed editor gives them, so the double-size pictures are used above 1).

#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "widgets/status/AboutPanel.h"
#include "widgets/status/AppBar.h"
#include "widgets/status/AppSetBarBut.h"
#include "widgets/status/CatContainer.h"
#include "widgets/status/LCD_Comp.h"
#include "widgets/status/ProgBar.h"
#include "widgets/status/RenameCnt.h"
#include "widgets/status/StsBut.h"
#include "widgets/status/StsGrid.h"
#include "widgets/status/StsLabel.h"
#include "widgets/status/WinMovCan.h"

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <memory>

namespace
{
// The eight banks as the built-in factory banks fill them.
class FactoryBanks : public ProgramListSource
{
public:
    // Banks 4 to 7 repeat factory banks 0 to 3 because of b % 4.
    FactoryBanks()
    {
        for (int b = 0; b < 8; ++b)
        {
            banks[(size_t)b] = std::make_unique<Bank_Program>("bank");
            banks[(size_t)b]->loadFactoryBank(b % 4);
        }
    }
    juce::MemoryBlock readRecord(int bank, int program) const override
    {
        // A bank outside 0 to 7 yields an empty block. The program number is not checked here and
        // is passed straight to readSlotPadded.
        return bank >= 0 && bank < 8 ? banks[(size_t)bank]->readSlotPadded(program) : juce::MemoryBlock();
    }

private:
    std::array<std::unique_ptr<Bank_Program>, 8> banks;
};

using Maker = std::function<std::unique_ptr<juce::Component>()>;

// Paints the whole widget (with its children) into an image of its size times the zoom.
void paintWidget(benchmark::State& state, const Maker& make)
{
    const float zoom = (float)state.range(0) / 100.0f;
    // The widget is built once, outside the timed loop, so only painting is measured.
    auto widget = make();
    // The image is the widget's size times the zoom. For example, the 350 x 368 grid becomes 525 x
    // 552 at 1.5.
    juce::Image image(juce::Image::ARGB, juce::roundToInt((float)widget->getWidth() * zoom),
                      juce::roundToInt((float)widget->getHeight() * zoom), true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        // A new context is made on each pass so the zoom is added to a fresh transform instead of
        // compounding.
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(zoom));
        widget->paintEntireComponent(g, false);
    }
    // The pixel is read once, after the loop, so the painted image counts as used.
    benchmark::DoNotOptimize(image.getPixelAt(0, 0));
}

// The check-box style gets the "Clock ON/OFF" text and a width of 150. Every other style gets
// "PRESETS" and a width of 70. All are 18 high.
std::unique_ptr<juce::Component> button(int style, bool on)
{
    auto b = std::make_unique<StsBut>(style == StsBut::checkBoxStyle ? "Clock ON/OFF" : "PRESETS", 1, style);
    b->setLayout(0, 0, style == StsBut::checkBoxStyle ? 150 : 70, 18);
    b->setToggledOn(on);
    return b;
}

std::unique_ptr<juce::Component> grid()
{
    // The grid takes ownership of its FactoryBanks source.
    auto list = std::make_unique<StsGrid>(std::make_unique<FactoryBanks>());
    list->setColumnWidths({50, 140, 100, 0});
    list->setRowHeight(46);
    list->setFontHeight(14.0f);
    list->setScrollbarWidth(32);
    // The height is exactly eight rows of 46.
    list->setSize(350, 8 * 46);
    list->setFilter(StsGrid::bankMode, 4);
    // After scrolling to 20, the selected row 22 lies within the eight rows from 20.
    list->scrollTo(20);
    list->setSelectedRow(22);
    return list;
}

std::unique_ptr<juce::Component> display()
{
    auto lcd = std::make_unique<LCD_Comp>();
    lcd->show(5, 16, 24, "Glass Cathedral ", ParDes::categoryName(24), "A + B", "(A)");
    return lcd;
}

std::unique_ptr<juce::Component> topBar()
{
    auto bar = std::make_unique<AppBar>();
    // The width is 1200 - 267 = 933.
    bar->setSize(1200 - 267, 54);
    bar->showChannel(16);
    return bar;
}

std::unique_ptr<juce::Component> label()
{
    auto l = std::make_unique<StsLabel>();
    l->setup("Chan: 16", "Arial", 12.0f);
    l->setBackground(StsLabel::filledAndOutlined, juce::Colours::black, juce::Colour(0xFF9F9F9F));
    l->setSize(56, 15);
    return l;
}

std::unique_ptr<juce::Component> categories()
{
    auto panel = std::make_unique<CatContainer>();
    juce::Array<int> counts;
    // The 26 counts repeat 0 to 8.
    for (int i = 0; i < 26; ++i)
        counts.add(i % 9);
    panel->showCounts(counts, 104);
    return panel;
}

std::unique_ptr<juce::Component> progress()
{
    auto bar = std::make_unique<ProgBar>();
    // The bar covers the whole 1200 x 730 editor area.
    bar->setSize(1200, 730);
    bar->setProgress(36, "U2:37");
    return bar;
}

std::unique_ptr<juce::Component> about()
{
    auto panel = std::make_unique<AboutPanel>(1200, 0);
    panel->setSize(1200, 730);
    // The 460 x 260 box is centred across at x 370 and placed a third of the way down at y 156,
    // using integer division.
    panel->setBoxPosition((1200 - 460) / 2, (730 - 260) / 3);
    return panel;
}
} // namespace

// Each use registers paintWidget under the given name with its Maker, at zoom 100 and 150. The 16
// uses below give 32 runs.
#define STATUS_PAINT(name, maker)                                                                            \
    BENCHMARK_CAPTURE(paintWidget, name, Maker(maker))                                                       \
        ->ArgName("zoom%")                                                                                   \
        ->Arg(100)                                                                                           \
        ->Arg(150)                                                                                           \
        ->Unit(benchmark::kMicrosecond)

STATUS_PAINT(StsButFlat, [] { return button(StsBut::flatStyle, false); });
STATUS_PAINT(StsButFlatDown, [] { return button(StsBut::flatStyle, true); });
STATUS_PAINT(StsButCheckBox, [] { return button(StsBut::checkBoxStyle, true); });
STATUS_PAINT(StsButCommand, [] { return button(StsBut::commandStyle, false); });
STATUS_PAINT(StsButPage, [] { return button(StsBut::pageStyle, false); });
STATUS_PAINT(StsButDialog, [] { return button(StsBut::dialogStyle, false); });
STATUS_PAINT(StsLabel, label);
STATUS_PAINT(LCD_Comp, display);
STATUS_PAINT(StsGridEightRows, grid);
STATUS_PAINT(AppBar, topBar);
STATUS_PAINT(AppSetBarBut, [] { return std::make_unique<AppSetBarBut>(); });
STATUS_PAINT(WinMovCan, [] { return std::make_unique<WinMovCan>(); });
STATUS_PAINT(CatContainer, categories);
STATUS_PAINT(RenameCnt, [] { return std::make_unique<RenameCnt>("Glass Cathedral "); });
STATUS_PAINT(ProgBar, progress);
STATUS_PAINT(AboutPanel, about);

namespace
{
// The row background stretched over one row of the bank view's list (318 x 46).
void BM_GridRowPicture(benchmark::State& state)
{
    // The store is held for the whole benchmark, so the same shared instance serves every pass.
    juce::SharedResourcePointer<StsResor> store;
    juce::Image image(juce::Image::ARGB, 318, 46, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    // Only drawPicture is timed, and each pass draws over the same 318 x 46 image.
    for (auto _ : state)
        store->drawPicture(g, vantle::PictureId::gridRow, {0.0f, 0.0f, 318.0f, 46.0f});
}
BENCHMARK(BM_GridRowPicture)->Unit(benchmark::kMicrosecond);

// The two text lines of one row (location, layer text, arp mark, name, category).
void BM_GridRowTexts(benchmark::State& state)
{
    juce::Image image(juce::Image::ARGB, 318, 46, true, juce::SoftwareImageType());
    juce::Graphics g(image);
    // Both fonts are made once, outside the timed loop.
    const auto font = StsResor::arialFont(14.0f), small = StsResor::arialFont(12.0f);
    for (auto _ : state)
    {
        g.setColour(juce::Colours::white);
        g.setFont(font);
        // The last argument clips each text to its box.
        g.drawText("F1 P 23", 7, 4, 160, 18, juce::Justification::centredLeft, true);
        g.drawText("Tine Clav       ", 7, 22, 160, 18, juce::Justification::centredLeft, true);
        g.drawText("NOR", 170, 4, 46, 18, juce::Justification::centredLeft, true);
        g.drawText("(A)", 216, 4, 40, 18, juce::Justification::centredLeft, true);
        g.setFont(small);
        g.drawText("Keys", 170, 22, 146, 18, juce::Justification::centredLeft, true);
    }
}
BENCHMARK(BM_GridRowTexts)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// Filling the list with every user-bank program of one category: 396 records read as copies.
void BM_GridCategoryFilter(benchmark::State& state)
{
    // There is no painting here. Only setFilter and the row count are timed, with the filter
    // rebuilt for category 24 on each pass.
    StsGrid list(std::make_unique<FactoryBanks>());
    list.setSize(350, 8 * 46);
    for (auto _ : state)
    {
        list.setFilter(StsGrid::categoryMode, 24);
        benchmark::DoNotOptimize(list.getRowCount());
    }
}
BENCHMARK(BM_GridCategoryFilter)->Unit(benchmark::kMicrosecond);
} // namespace
