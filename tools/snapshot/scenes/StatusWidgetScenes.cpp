// Scenes of the status and small widgets: buttons in every style, the top area with the program display
// and the top bar, the program list, the category chooser, the rename box, the progress and about
// overlays and the window tools. Each is laid out in design pixels and zoomed as a whole to the scale.

#include "SceneRegistry.h"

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

#include <array>

namespace
{
// Background fills for the scenes: topAreaColour behind most of them, libraryColour only behind
// the category chooser.
const juce::Colour topAreaColour{0xFF141414};
const juce::Colour libraryColour{0xFF373535};

// A design-size layout of widgets, drawn zoomed by `scale`: the scene is scale times as large and its one
// child (the layout) carries the zoom as its transform, so pictures come from their double-size files
// above 1, as in a zoomed editor.
class ZoomedScene : public juce::Component
{
public:
    // The layout keeps its design size and the transform zooms what it draws, so every widget is
    // laid out in design pixels whatever the scale.
    ZoomedScene(int designWidth, int designHeight, float scale, juce::Colour background) : fill(background)
    {
        layout.setSize(designWidth, designHeight);
        layout.setTransform(juce::AffineTransform::scale(scale));
        addAndMakeVisible(layout);
        // The scene's own size is the zoomed design size, e.g. 520 x 150 at scale 1.5 gives 780 x
        // 225, so it covers the whole transformed layout.
        setSize(juce::roundToInt((float)designWidth * scale), juce::roundToInt((float)designHeight * scale));
    }

    // Adds a widget to the layout, owned by the scene.
    template <typename Widget> Widget& add(std::unique_ptr<Widget> widget)
    {
        // The reference is taken before the move: moving the unique_ptr empties `widget` but
        // leaves the object in place, so `ref` stays valid for chaining calls such as
        // setToggledOn.
        auto& ref = *widget;
        layout.addAndMakeVisible(ref);
        // Widgets are kept as juce::Component pointers and live as long as the scene; `owned` is
        // declared after `layout`, so the widgets are destroyed before the layout they sit in.
        owned.emplace_back(std::move(widget));
        return ref;
    }

    // Only the scene paints a fill; the bare layout component draws nothing of its own, so this
    // colour shows through wherever widgets leave gaps.
    void paint(juce::Graphics& g) override { g.fillAll(fill); }

private:
    juce::Colour fill;
    juce::Component layout;
    std::vector<std::unique_ptr<juce::Component>> owned;
};

// The eight mirrored banks as the built-in factory banks fill them on a first start.
class FactoryBanks : public ProgramListSource
{
public:
    // Bank b loads factory bank b % 4, so banks 4 to 7 repeat 0 to 3, e.g. bank 5 holds factory
    // bank 1.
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
        // A bank outside 0 to 7 yields an empty block instead of indexing past the array.
        return bank >= 0 && bank < 8 ? banks[(size_t)bank]->readSlotPadded(program) : juce::MemoryBlock();
    }

private:
    std::array<std::unique_ptr<Bank_Program>, 8> banks;
};

// Builds a push button and places it through setLayout with the four parts of `bounds`, not
// through setBounds.
std::unique_ptr<StsBut> button(const juce::String& caption, int id, int style, juce::Rectangle<int> bounds)
{
    auto b = std::make_unique<StsBut>(caption, id, style);
    b->setLayout(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    return b;
}

// Small grey 11-point Arial caption, centred vertically and left-aligned, used to name each group
// of widgets in a scene.
std::unique_ptr<StsLabel> caption(const juce::String& text, juce::Rectangle<int> bounds)
{
    auto label = std::make_unique<StsLabel>();
    label->setup(text, "Arial", 11.0f);
    label->setTextColour(juce::Colour(0xFF8A8D92));
    label->setJustification(juce::Justification::centredLeft);
    label->setBounds(bounds);
    return label;
}

std::unique_ptr<StsGrid> bankViewGrid(int filterMode, int value, int height)
{
    // Each grid gets its own FactoryBanks source, so the two grids of status_grid share no bank
    // objects.
    auto grid = std::make_unique<StsGrid>(std::make_unique<FactoryBanks>());
    grid->setColumnWidths({50, 140, 100, 0});
    // The row height of 46 matches the `8 * 46` height in status_grid, which makes room for
    // exactly eight rows.
    grid->setRowHeight(46);
    grid->setFontHeight(14.0f);
    grid->setScrollbarWidth(32);
    grid->setSize(350, height);
    grid->setFilter(filterMode, value);
    return grid;
}
} // namespace

SNAPSHOT_SCENE(
    status_buttons,
    "push buttons in every style: flat up and down, check box off and on, command, page and dialog")
{
    auto scene = std::make_unique<ZoomedScene>(520, 150, scale, topAreaColour);
    scene->add(caption("flat (5)", {10, 4, 100, 14}));
    scene->add(button("FLAT", 1, StsBut::flatStyle, {10, 20, 70, 18}));
    // `add` returns the widget, so the second flat button can be switched on in place to show the
    // down state beside the up one.
    scene->add(button("DOWN", 2, StsBut::flatStyle, {90, 20, 70, 18})).setToggledOn(true);
    scene->add(caption("check box (1)", {180, 4, 100, 14}));
    scene->add(button("Clock ON/OFF", 3, StsBut::checkBoxStyle, {180, 18, 150, 22}));
    scene->add(button("THRU: Host -> MIDI Out Port", 4, StsBut::checkBoxStyle, {180, 40, 200, 22}))
        .setToggledOn(true);
    scene->add(caption("command (130)", {10, 62, 100, 14}));
    scene->add(button("BANK U1", 5, StsBut::commandStyle, {10, 80, 70, 18}));
    scene->add(button("PRESETS", 6, StsBut::commandStyle, {90, 80, 70, 18}));
    scene->add(caption("page (135)", {180, 62, 100, 14}));
    scene->add(button("OSC", 7, StsBut::pageStyle, {180, 80, 59, 16}));
    scene->add(button("FEEDBACK", 8, StsBut::pageStyle, {239, 80, 59, 16}));
    scene->add(caption("dialog (140)", {330, 62, 100, 14}));
    scene->add(button("WRITE", 9, StsBut::dialogStyle, {330, 80, 70, 18}));
    scene->add(button("CANCEL", 10, StsBut::dialogStyle, {410, 80, 70, 18}));
    scene->add(caption("label, filled and outlined", {10, 112, 160, 14}));
    // This label is built by hand because `caption` fixes the font size, text colour and no
    // background.
    auto label = std::make_unique<StsLabel>();
    label->setup("Chan: 16", "Arial", 12.0f);
    label->setBackground(StsLabel::filledAndOutlined, juce::Colours::black, juce::Colour(0xFF9F9F9F));
    label->setBounds(180, 112, 56, 15);
    scene->add(std::move(label));
    return scene;
}

SNAPSHOT_SCENE(status_top_area, "the editor's top area: library button, program display and top bar")
{
    const int width = 1200;
    auto scene = std::make_unique<ZoomedScene>(width, 54, scale, topAreaColour);
    scene->add(std::make_unique<AppSetBarBut>()).setTopLeftPosition(6, 4);
    auto& display = scene->add(std::make_unique<LCD_Comp>());
    display.setTopLeftPosition(44, 2);
    // The name passed to `show` is padded with spaces to 16 characters, as are the names in
    // status_display except "Sky Strings".
    display.show(0, 11, 24, "Glass Cathedral ", ParDes::categoryName(24), "A + B", "(A)");
    auto& bar = scene->add(std::make_unique<AppBar>());
    // The top bar runs from x = 267 to the right edge, 1200 - 267 = 933 design pixels wide.
    bar.setBounds(267, 0, width - 267, 54);
    bar.showChannel(16);
    return scene;
}

SNAPSHOT_SCENE(status_display,
               "program display: user and factory locations, long name, empty marks, at its own scale")
{
    auto scene = std::make_unique<ZoomedScene>(470, 150, scale, topAreaColour);
    auto& first = scene->add(std::make_unique<LCD_Comp>());
    first.setTopLeftPosition(10, 10);
    first.show(0, 0, 0, "Basic Program   ", ParDes::categoryName(0), "NOR", "");
    auto& second = scene->add(std::make_unique<LCD_Comp>());
    second.setTopLeftPosition(240, 10);
    second.show(7, 98, 11, "WWWWWWWWWWWWWWWW", ParDes::categoryName(11), "A | B", "(A)");
    auto& zoomed = scene->add(std::make_unique<LCD_Comp>());
    // This display gets its own scale of 1.5 on top of the scene's zoom and sits at y = 66, below
    // the two unscaled displays.
    zoomed.setScale(1.5f);
    zoomed.setTopLeftPosition(10, 66);
    zoomed.show(5, 16, 3, "Sky Strings", ParDes::categoryName(3), "A + B", "");
    return scene;
}

SNAPSHOT_SCENE(status_grid, "program list: factory bank F1 scrolled with a selected row, and a category list")
{
    // Eight rows of 46 give 368; the scene adds 20 for a 10-pixel margin above and below the
    // grids.
    const int height = 8 * 46;
    auto scene = std::make_unique<ZoomedScene>(740, height + 20, scale, topAreaColour);
    // Bank index 4 is one FactoryBanks fills from factory bank 0.
    auto& bankList = scene->add(bankViewGrid(StsGrid::bankMode, 4, height));
    bankList.setTopLeftPosition(10, 10);
    bankList.scrollTo(20);
    bankList.setSelectedRow(22);
    // The category filter uses value 24, the same index the top-area scene passes to categoryName.
    auto& categoryList = scene->add(bankViewGrid(StsGrid::categoryMode, 24, height));
    categoryList.setTopLeftPosition(380, 10);
    categoryList.setSelectedRow(0);
    return scene;
}

SNAPSHOT_SCENE(status_categories, "category chooser of the library with counts and the size line")
{
    auto scene = std::make_unique<ZoomedScene>(460, 340, scale, libraryColour);
    auto& panel = scene->add(std::make_unique<CatContainer>());
    panel.setTopLeftPosition(10, 10);
    juce::Array<int> counts;
    for (int i = 0; i < 26; ++i)
        counts.add((i * 7) % 13);
    panel.showCounts(counts, 156);
    return scene;
}

SNAPSHOT_SCENE(status_rename, "rename box of the write dialog over the dialog's background")
{
    auto scene = std::make_unique<ZoomedScene>(220, 80, scale, topAreaColour);
    // The rename box starts from the same 16-character padded name as the top-area display.
    scene->add(std::make_unique<RenameCnt>("Glass Cathedral ")).setTopLeftPosition(20, 15);
    return scene;
}

SNAPSHOT_SCENE(status_progress, "progress overlay of a bank receive over the editor")
{
    auto scene = std::make_unique<ZoomedScene>(600, 200, scale, juce::Colour(0xFF1A1B1E));
    auto& progress = scene->add(std::make_unique<ProgBar>());
    progress.setBounds(0, 0, 600, 200);
    progress.setProgress(36, "U2:37");
    return scene;
}

SNAPSHOT_SCENE(status_about, "about panel over the editor, box at the editor's place for it")
{
    const int width = 700, height = 620;
    auto scene = std::make_unique<ZoomedScene>(width, height, scale, juce::Colour(0xFF1A1B1E));
    auto& about = scene->add(std::make_unique<AboutPanel>(width, 0));
    about.setBounds(0, 0, width, height);
    // The box is centred across the width and placed one third of the way down the free height,
    // i.e. (700 - boxWidth) / 2 and (620 - boxHeight) / 3.
    about.setBoxPosition((width - AboutPanel::boxWidth) / 2, (height - AboutPanel::boxHeight) / 3);
    return scene;
}

SNAPSHOT_SCENE(status_window_tools,
               "window tools: full strip, the top bar's 54 x 22 place, the library's close button")
{
    auto scene = std::make_unique<ZoomedScene>(150, 40, scale, juce::Colour(0xFF0A0A0A));
    scene->add(std::make_unique<WinMovCan>()).setTopLeftPosition(5, 5);
    // The same window tools are squeezed into the top bar's 54 x 22 place, beside the first one at
    // its natural size.
    scene->add(std::make_unique<WinMovCan>()).setBounds(65, 9, 54, 22);
    // The close-only form fits in 18 x 22, ending at x = 145 inside the 150-wide scene.
    scene->add(std::make_unique<WinMovCan>(WinMovCan::Form::closeOnly)).setBounds(127, 9, 18, 22);
    return scene;
}

namespace
{
// A mouse event at `position` of `target`, for showing the states a pointer gives a widget.
juce::MouseEvent pointerAt(juce::Component& target, juce::Point<float> position)
{
    // One timestamp serves as both the event time and the mouse-down time; the event is a single
    // left-button click at `position`, not a drag, with `target` as both event component and
    // originator.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), position,
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::MouseInputSource::defaultPressure,
        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now,
        position, now, 1, false);
}
} // namespace

SNAPSHOT_SCENE(status_pointer_states,
               "held flat button and check box, and each window tool under the pointer")
{
    auto scene = std::make_unique<ZoomedScene>(400, 60, scale, topAreaColour);
    auto& flat = scene->add(button("HELD", 1, StsBut::flatStyle, {10, 10, 70, 18}));
    // mouseDown is called directly and never followed by mouseUp, so the button stays drawn in its
    // held state.
    flat.mouseDown(pointerAt(flat, {30, 9}));
    auto& check = scene->add(button("Held check box", 2, StsBut::checkBoxStyle, {90, 8, 130, 22}));
    // The point (8, 10) lies near the left edge of the 130 x 22 check box, inside its bounds.
    check.mouseDown(pointerAt(check, {8, 10}));
    for (int i = 0; i < 3; ++i)
    {
        auto& tools = scene->add(std::make_unique<WinMovCan>());
        tools.setTopLeftPosition(230 + i * 56, 5);
        // The pointer's x moves 18 pixels per copy (10, 28, 46), so each of the three copies is
        // hovered at a different tool, matching the caption's minimise, full screen and close.
        tools.mouseMove(pointerAt(tools, {10.0f + 18.0f * (float)i, 15.0f}));
    }
    scene->add(caption("flat and check box held; minimise, full screen, close lit", {10, 40, 380, 14}));
    return scene;
}
