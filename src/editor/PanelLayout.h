#pragma once

#include "editor/SectionLayouts.h"

#include <array>

// Where the sections of the editor panel lie: the strip of sections (layer A above, layer B below),
// the pages that scroll it, the top area and the two forms of the AB MODE section. Plain data with no
// GUI dependency, checked at compile time.
namespace PanelLayout
{
constexpr int topAreaHeight = 54;      // added to every section's y when placing
constexpr int designPanelHeight = 640; // strip height at scale 1
constexpr int panelExtraHeight = 70;   // panel height = scale * 640 + 70
constexpr int columnGap = 4;
constexpr int hiddenX = -20000;
constexpr int numSectionsPerLayer = SectionLayouts::Type::numTypes; // 20
constexpr int numStripTypes = 15;                                   // types 0..14 lie in the strip

struct StripSlot
{
    const char* title;
    int x, yA, yB, w, h;
    bool layerLetter; // the header shows "A" or "B"
};

// Indexed by section type. AB MODE (15) is not in the strip; 16..19 are never placed.
// clang-format off
constexpr std::array<StripSlot, numSectionsPerLayer> strip{{
    /*  0 */ { "SLIDERS",                       5640,   0, 320, 130, 319, false },
    /*  1 */ { "OSCILLATORS",                      0,   0, 320, 950, 319, true  },
    /*  2 */ { "CHARACTER",                      954,   0, 320, 246, 319, true  },
    /*  3 */ { "LOW PASS FILTER",               1204, 160, 480, 700, 160, true  },
    /*  4 */ { "HIGH PASS FILTER",              1908,   0, 320, 160, 160, false },
    /*  5 */ { "VOLTAGE CONTROLLED AMPLIFIER",  1204,   0, 320, 700, 160, false },
    /*  6 */ { "FEEDBACK",                      2072,   0, 320, 120, 319, true  },
    /*  7 */ { "DELAY",                         2196,   0, 320, 830, 319, false },
    /*  8 */ { "LOW FREQUENCY OSCILLATORS",     3030,   0, 320, 700, 322, true  },
    /*  9 */ { "ENVELOPE 3",                    3858,   0, 320, 700, 160, true  },
    /* 10 */ { "ENVELOPE 4",                    3858, 160, 480, 700, 160, false },
    /* 11 */ { "MODULATION",                    4562,   0, 320, 950, 319, true  },
    /* 12 */ { "DISTORTION",                    1908, 160, 480, 160, 160, false },
    /* 13 */ { "UNISON",                        3734,   0, 320, 120, 319, false },
    /* 14 */ { "ARPEGGIATOR",                   5516,   0, 320, 120, 319, true  },
    /* 15 */ { "AB MODE",                          0,   0,   0, 600, 100, false },
    /* 16 */ { "",                                 0,   0,   0,   0,   0, false },
    /* 17 */ { "",                                 0,   0,   0,   0,   0, false },
    /* 18 */ { "",                                 0,   0,   0,   0,   0, false },
    /* 19 */ { "",                                 0,   0,   0,   0,   0, false },
}};
// clang-format on

constexpr const char* titleOf(int type) noexcept
{
    return (type >= 0 && type < numSectionsPerLayer) ? strip[static_cast<size_t>(type)].title : "";
}

// Pages 1..11 (the ids of the top bar's page buttons) and the section whose x is the view's left edge.
constexpr int numPages = 11;
constexpr std::array<int, numPages> pageSections{
    SectionLayouts::Type::oscillators,   SectionLayouts::Type::character,
    SectionLayouts::Type::lowPassFilter, SectionLayouts::Type::highPassFilter,
    SectionLayouts::Type::feedback,      SectionLayouts::Type::delay,
    SectionLayouts::Type::lfo,           SectionLayouts::Type::unison,
    SectionLayouts::Type::envelope3,     SectionLayouts::Type::modulation,
    SectionLayouts::Type::arpeggiator};

// Left edge of a page; pages outside 1..11 give -1.
constexpr int pageLeftEdge(int page) noexcept
{
    if (page < 1 || page > numPages)
        return -1;
    return strip[static_cast<size_t>(pageSections[static_cast<size_t>(page - 1)])].x;
}

// Whether a strip section is placed in the view of a page: it starts at or right of the page's left
// edge and no further right than the panel's width (a section wider than the rest of the view is shown
// cut off at the right edge).
constexpr bool shownOnPage(int type, int page, float scale, int panelWidth) noexcept
{
    if (type < 0 || type >= numStripTypes || page < 1 || page > numPages)
        return false;
    const int c = strip[static_cast<size_t>(type)].x - pageLeftEdge(page);
    return c >= 0 && static_cast<float>(c) * scale <= static_cast<float>(panelWidth);
}

// The key play panel's keys 1..9 show these pages.
constexpr std::array<int, 9> keyCommandPages{1, 2, 3, 4, 5, 6, 7, 10, 11};
constexpr int firstKeyCommand = 727; // key 1
constexpr int lastKeyCommand = 735;  // key 9

// The page of a key command of the key play panel, or 0 for any other command.
constexpr int pageForKeyCommand(int code) noexcept
{
    if (code < firstKeyCommand || code > lastKeyCommand)
        return 0;
    return keyCommandPages[static_cast<size_t>(code - firstKeyCommand)];
}

// The top area.
namespace Top
{
constexpr SectionLayouts::Box libraryButton{6, 4, 36, 36};
constexpr SectionLayouts::Box programDisplay{44, 2, 217, 46};
constexpr int topBarX = 267;
constexpr int scrollerHeight = 14;
constexpr int cornerWidth = 52;
constexpr int minHeightForScroller = 55;
} // namespace Top

// The AB MODE section. Compact in the top area; enlarged (600 x 100) when lifted. It is never scaled.
namespace AbMode
{
constexpr SectionLayouts::Box compactBounds{667, 2, 260, 18};
// The split strip is drawn at 0.8 of its 269 x 18 design size so the split point fits beside it.
constexpr SectionLayouts::Box compactSplitStrip{0, 3, 215, 14};
constexpr float compactSplitStripScale = 0.8f;
constexpr int compactSplitPointX = 216, compactSplitPointY = 16;
constexpr int enlargedWidth = 600, enlargedHeight = 100;
constexpr SectionLayouts::Box splitKeyboard{20, 24, 505, 34};
constexpr int enlargedSplitPointX = 537, enlargedSplitPointY = 55;
constexpr int enlargedModeX = 24, enlargedModeY = 80;
} // namespace AbMode

// Sections lifted out of the strip take a scale from the monitor's width.
constexpr float liftedScale(int monitorWidth) noexcept
{
    if (monitorWidth > 2000)
        return 1.5f;
    if (monitorWidth < 1600)
        return 1.0f;
    return 1.3f;
}

constexpr bool columnsFollowTheGapRule() noexcept
{
    // Strip order of the columns (a half-height pair shares one column).
    constexpr int columns[] = {1, 2, 5, 4, 6, 7, 8, 13, 9, 11, 14, 0};
    int expectedX = 0;
    for (int type : columns)
    {
        const auto& slot = strip[static_cast<size_t>(type)];
        if (slot.x != expectedX)
            return false;
        expectedX = slot.x + slot.w + columnGap;
    }
    // The half-height partners share their column's x and width.
    return strip[3].x == strip[5].x && strip[12].x == strip[4].x && strip[10].x == strip[9].x;
}
static_assert(columnsFollowTheGapRule(), "each column starts 4 pixels after the previous one");
static_assert(pageLeftEdge(3) == 1204 && pageLeftEdge(10) == 4562 && pageLeftEdge(12) == -1);
static_assert(pageForKeyCommand(734) == 10 && pageForKeyCommand(726) == 0);
} // namespace PanelLayout
