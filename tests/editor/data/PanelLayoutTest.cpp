/*
 * Checks the fixed panel strip that the editor lays sections out on: each section's title,
 * position, row tops, size and layer-letter flag, looked up by section type. It then checks which
 * section each page starts at and which sections a page shows at a given zoom scale and view
 * width. It also covers how key commands map to pages and how the lifted scale depends on the
 * monitor width. Pages run from 1 to numPages, and anything outside that range gives -1 or an
 * empty result.
 */
#include "editor/PanelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace PanelLayout;
namespace Type = SectionLayouts::Type;

// One expected strip entry: the section type, its title, its left x, the tops of its layer A and
// layer B rows, its width and height, and whether it carries the layer letter.
struct Slot
{
    int type;
    const char* title;
    int x, yA, yB, w, h;
    bool letter;
};

// Rows are in left-to-right order of x, not type order, and each column starts 4 pixels after the
// previous one ends (0 + 950 + 4 = 954, 954 + 246 + 4 = 1204). Two sections stacked in one column
// share an x and differ in yA, as VCA at 1204/0 and low pass at 1204/160 do.
const Slot expectedStrip[] = {
    {1, "OSCILLATORS", 0, 0, 320, 950, 319, true},
    {2, "CHARACTER", 954, 0, 320, 246, 319, true},
    {5, "VOLTAGE CONTROLLED AMPLIFIER", 1204, 0, 320, 700, 160, false},
    {3, "LOW PASS FILTER", 1204, 160, 480, 700, 160, true},
    {4, "HIGH PASS FILTER", 1908, 0, 320, 160, 160, false},
    {12, "DISTORTION", 1908, 160, 480, 160, 160, false},
    {6, "FEEDBACK", 2072, 0, 320, 120, 319, true},
    {7, "DELAY", 2196, 0, 320, 830, 319, false},
    {8, "LOW FREQUENCY OSCILLATORS", 3030, 0, 320, 700, 322, true},
    {13, "UNISON", 3734, 0, 320, 120, 319, false},
    {9, "ENVELOPE 3", 3858, 0, 320, 700, 160, true},
    {10, "ENVELOPE 4", 3858, 160, 480, 700, 160, false},
    {11, "MODULATION", 4562, 0, 320, 950, 319, true},
    {14, "ARPEGGIATOR", 5516, 0, 320, 120, 319, true},
    {0, "SLIDERS", 5640, 0, 320, 130, 319, false},
};

TEST(PanelLayout, StripSlotsOfEverySection)
{
    for (const auto& e : expectedStrip)
    {
        SCOPED_TRACE(e.title);
        // The strip is indexed by the type value, so every type listed here must be a valid index
        // into it.
        const auto& s = strip[static_cast<size_t>(e.type)];
        EXPECT_STREQ(s.title, e.title);
        EXPECT_STREQ(titleOf(e.type), e.title);
        EXPECT_EQ(s.x, e.x);
        EXPECT_EQ(s.yA, e.yA);
        EXPECT_EQ(s.yB, e.yB);
        EXPECT_EQ(s.w, e.w);
        EXPECT_EQ(s.h, e.h);
        EXPECT_EQ(s.layerLetter, e.letter);
    }
    EXPECT_STREQ(titleOf(Type::abMode), "AB MODE");
    // Types outside the known range have an empty title rather than failing.
    EXPECT_STREQ(titleOf(-1), "");
    EXPECT_STREQ(titleOf(17), "");
    EXPECT_STREQ(titleOf(20), "");
}

TEST(PanelLayout, LayerBRowLiesUnderLayerARow)
{
    for (int type = 0; type < numStripTypes; ++type)
    {
        const auto& s = strip[static_cast<size_t>(type)];
        // The layer B copy of every section is drawn 320 pixels below its layer A copy.
        EXPECT_EQ(s.yB, s.yA + 320) << type;
        // The tallest section, the 322-pixel LFO block at top 0, sets this bound.
        EXPECT_LE(s.yA + s.h, 322) << type;
    }
}

TEST(PanelLayout, PagesAnchorTheirSection)
{
    // Each page's left edge is the x of the strip section it opens with; page 3, for instance,
    // starts at the VCA column at 1204.
    const int edges[] = {0, 954, 1204, 1908, 2072, 2196, 3030, 3734, 3858, 4562, 5516};
    for (int page = 1; page <= numPages; ++page)
        EXPECT_EQ(pageLeftEdge(page), edges[page - 1]) << page;
    EXPECT_EQ(pageLeftEdge(0), -1);
    EXPECT_EQ(pageLeftEdge(12), -1);
    EXPECT_EQ(pageLeftEdge(-5), -1);
}

// Collects in type order, not strip order, so the expected vectors below are sorted by type
// number.
std::vector<int> shownTypes(int page, float scale, int width)
{
    std::vector<int> out;
    for (int type = 0; type < numStripTypes; ++type)
        if (shownOnPage(type, page, scale, width))
            out.push_back(type);
    return out;
}

TEST(PanelLayout, PageOneAt1200HidesTheVcaColumn)
{
    // A section counts as shown when its x is no further right than the page edge plus width /
    // scale. At width 1200, x 1204 is out of view, and at width 1204 it is in.
    EXPECT_EQ(shownTypes(1, 1.0f, 1200), (std::vector<int>{1, 2}));
    // A little wider and the VCA/LPF column starts in view (cut off at the right edge).
    EXPECT_EQ(shownTypes(1, 1.0f, 1204), (std::vector<int>{1, 2, 3, 5}));
    // At scale 0.5 everything up to x 2400 of the strip is in view.
    EXPECT_EQ(shownTypes(1, 0.5f, 1200), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 12}));
}

TEST(PanelLayout, PageThreeShowsVcaAboveLowPassAtTheLeftEdge)
{
    const auto shown = shownTypes(3, 1.0f, 1200);
    // Edge 1204 plus width 1200 reaches 2404, so delay at 2196 is in. Character ends at 1200,
    // before the edge, so it is out.
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 7, 12}));
    EXPECT_EQ(strip[5].x - pageLeftEdge(3), 0);
    EXPECT_LT(strip[5].yA, strip[3].yA);
}

TEST(PanelLayout, LastPageShowsArpeggiatorAndSliders)
{
    // The page edge is 5516, so arpeggiator (5516) and sliders (5640) both fall within 5516 +
    // 1200.
    EXPECT_EQ(shownTypes(11, 1.0f, 1200), (std::vector<int>{0, 14}));
    // With zero width only the section whose x equals the page edge passes the inclusive bound.
    EXPECT_TRUE(shownTypes(11, 1.0f, 0).size() == 1); // only the anchor itself at c = 0
}

TEST(PanelLayout, BadPagesAndTypesShowNothing)
{
    EXPECT_TRUE(shownTypes(0, 1.0f, 1200).empty());
    EXPECT_TRUE(shownTypes(12, 1.0f, 1200).empty());
    // The AB MODE section has a title but no strip slot, so no page shows it, however wide the
    // view.
    EXPECT_FALSE(shownOnPage(Type::abMode, 1, 1.0f, 100000));
    EXPECT_FALSE(shownOnPage(16, 1, 1.0f, 100000));
}

TEST(PanelLayout, KeyCommandsShowTheirPages)
{
    // Keys 1 to 7 open pages 1 to 7, while keys 8 and 9 jump to pages 10 and 11. Command IDs are
    // 726 plus the key, and key 0 (726) or anything past 735 maps to no page.
    const int pages[] = {1, 2, 3, 4, 5, 6, 7, 10, 11};
    for (int key = 1; key <= 9; ++key)
        EXPECT_EQ(pageForKeyCommand(726 + key), pages[key - 1]) << key;
    EXPECT_EQ(pageForKeyCommand(726), 0); // key 0
    EXPECT_EQ(pageForKeyCommand(736), 0);
    EXPECT_EQ(pageForKeyCommand(623), 0);
    EXPECT_EQ(pageForKeyCommand(-1), 0);
    EXPECT_EQ(pageForKeyCommand(-1), 0);
}

TEST(PanelLayout, LiftedScaleFollowsTheMonitorWidth)
{
    // Widths of 1600 and 2000 give 1.3 and 2560 gives 1.5. One pixel below 1600, and zero, fall
    // back to the unlifted 1.0.
    EXPECT_EQ(liftedScale(2560), 1.5f);
    EXPECT_EQ(liftedScale(2000), 1.3f);
    EXPECT_EQ(liftedScale(1600), 1.3f);
    EXPECT_EQ(liftedScale(1599), 1.0f);
    EXPECT_EQ(liftedScale(0), 1.0f);
}
} // namespace
