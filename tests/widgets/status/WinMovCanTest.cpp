/*
 * Checks WinMovCan, a strip of window tool zones: how it maps points to zone codes, reports a
 * press and release in one zone to its listeners, and lights the zone under the pointer. The full
 * form is 54 by 30 with zones 120, 121 and 122 across its width, the close-only form is 17 by 30
 * with one zone, and the zones stretch with the strip when it is resized. Listeners are told last
 * added first, and one added twice is told once.
 */
#include "StatusWidgetHarness.h"

#include "widgets/status/WinMovCan.h"

using vantle::test::MouseDriver;

namespace
{
struct ToolLog : winToolListener
{
    void windowTool(juce::Component* source, int code) override
    {
        sources.push_back(source);
        codes.push_back(code);
    }
    std::vector<juce::Component*> sources;
    std::vector<int> codes;
};
} // namespace

TEST(WinMovCan, FullFormZones)
{
    WinMovCan tools;
    EXPECT_EQ(tools.getBounds(), juce::Rectangle<int>(0, 0, 54, 30));
    struct Case
    {
        int x, code;
    };
    // The zone edges lie at x 20 and 38, and anything outside 0 to 53 is zone 0.
    for (const auto& c : {Case{0, 120}, Case{19, 120}, Case{20, 121}, Case{37, 121}, Case{38, 122},
                          Case{53, 122}, Case{54, 0}, Case{-1, 0}})
        EXPECT_EQ(tools.zoneAt({c.x, 10}), c.code) << "x " << c.x;
}

TEST(WinMovCan, CloseOnlyFormHasOneZone)
{
    WinMovCan tools(WinMovCan::Form::closeOnly);
    EXPECT_EQ(tools.getBounds(), juce::Rectangle<int>(0, 0, 17, 30));
    for (const int x : {0, 8, 16})
        EXPECT_EQ(tools.zoneAt({x, 5}), WinMovCan::closeCode);
    // As its window places it (18 x 22): still one close zone over the whole control.
    tools.setSize(18, 22);
    EXPECT_EQ(tools.zoneAt({17, 21}), WinMovCan::closeCode);
    EXPECT_EQ(tools.zoneAt({18, 5}), WinMovCan::noZone);
}

TEST(WinMovCan, ZonesFollowTheStripWhenTheWindowSizesItDifferently)
{
    WinMovCan tools;
    // Twice as wide, the edges move to x 40 and 76, so 39 is minimise, 41 full screen and 76
    // close.
    tools.setSize(108, 44); // drawn twice as large
    EXPECT_EQ(tools.zoneAt({39, 10}), WinMovCan::minimiseCode);
    EXPECT_EQ(tools.zoneAt({41, 10}), WinMovCan::fullScreenCode);
    EXPECT_EQ(tools.zoneAt({76, 10}), WinMovCan::closeCode);
}

TEST(WinMovCan, AReleaseInThePressedZoneTellsTheListeners)
{
    struct Case
    {
        float pressX, releaseX;
        std::vector<int> codes;
    };
    // Each case presses, drags and releases; listeners are told only when press and release fall
    // in the same zone.
    const Case cases[] = {{10, 12, {120}},
                          {28, 30, {121}},
                          {45, 50, {122}},
                          // A release on close after a press on minimise does nothing; nor does one outside.
                          {10, 45, {}},
                          {45, 10, {}},
                          {45, 80, {}}};
    for (const auto& c : cases)
    {
        WinMovCan tools;
        ToolLog log;
        tools.addListener(&log);
        MouseDriver mouse(tools);
        ASSERT_TRUE(mouse.ready());
        mouse.press(c.pressX, 15);
        mouse.drag(c.releaseX, 15);
        mouse.release(c.releaseX, 15);
        EXPECT_EQ(log.codes, c.codes) << c.pressX << " -> " << c.releaseX;
        // Each report must name the strip itself as its source.
        for (auto* source : log.sources)
            EXPECT_EQ(source, &tools);
    }
}

TEST(WinMovCan, HoverLightsTheZoneUnderThePointerUntilItLeaves)
{
    WinMovCan tools;
    MouseDriver mouse(tools);
    mouse.move(5, 10);
    EXPECT_EQ(tools.getHoveredZone(), WinMovCan::minimiseCode);
    mouse.move(28, 10);
    EXPECT_EQ(tools.getHoveredZone(), WinMovCan::fullScreenCode);
    // The lit image is taken while the pointer is over the full-screen zone, so only pixels in x
    // 20 to 36 may differ from the unlit one.
    const auto lit = tools.createComponentSnapshot(tools.getLocalBounds(), true, 1.0f);
    mouse.leave();
    EXPECT_EQ(tools.getHoveredZone(), WinMovCan::noZone);
    const auto unlit = tools.createComponentSnapshot(tools.getLocalBounds(), true, 1.0f);

    int differingInMiddle = 0, differingElsewhere = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 54; ++x)
            if (lit.getPixelAt(x, y) != unlit.getPixelAt(x, y))
                ++(x >= 20 && x < 37 ? differingInMiddle : differingElsewhere);
    EXPECT_GT(differingInMiddle, 0);
    EXPECT_EQ(differingElsewhere, 0);
}

TEST(WinMovCan, RelayAndListenerOrder)
{
    WinMovCan tools(WinMovCan::Form::closeOnly);
    std::vector<int> order;
    struct Named : winToolListener
    {
        Named(std::vector<int>& l, int n) : log(l), name(n) {}
        void windowTool(juce::Component*, int code) override { log.push_back(name * 1000 + code); }
        std::vector<int>& log;
        int name;
    };
    Named a(order, 1), b(order, 2);
    tools.addListener(&a);
    tools.addListener(&b);
    tools.addListener(&a);
    // relay sends a code straight to the listeners without a mouse event; with a added twice, the
    // expected 2122 then 1122 show b first and a told once.
    tools.relay(WinMovCan::closeCode);
    EXPECT_EQ(order, (std::vector<int>{2122, 1122}));
}
