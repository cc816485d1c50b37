/*
 * Checks AppBar's twelve page buttons and seven command buttons (caption, id, style, place), how
 * clicks reach a button listener, the channel label, where the window tools sit, dragging the bar
 * and the page marks, plus the AppSetBarBut button. Mouse input goes through MouseDriver from the
 * status harness. Each change count is read after pumpMessages has run the message loop.
 */
#include "StatusListeners.h"
#include "StatusWidgetHarness.h"

#include "widgets/art/PictureTable.h"
#include "widgets/status/AppBar.h"
#include "widgets/status/AppSetBarBut.h"

using vantle::test::ButtonLog;
using vantle::test::ChangeCounter;
using vantle::test::MouseDriver;

TEST(AppBar, PageButtonsCarryTheirPagesAtTheirPlaces)
{
    struct Case
    {
        const char* text;
        int id;
    };
    // LPF and VCA share id 3, so from VCA on, the ids no longer follow the button index.
    const Case cases[] = {{"OSC", 1},    {"CHAR", 2},     {"LPF", 3},   {"HPF", 4},
                          {"VCA", 3},    {"FEEDBACK", 5}, {"DELAY", 6}, {"LFO", 7},
                          {"UNISON", 8}, {"AUX ENV", 9},  {"MODS", 10}, {"ARP", 11}};
    AppBar bar;
    for (int i = 0; i < 12; ++i)
    {
        const auto& button = bar.getPageButton(i);
        EXPECT_EQ(button.getCaption(), cases[i].text) << i;
        EXPECT_EQ(button.getButtonId(), cases[i].id) << i;
        EXPECT_EQ(button.getStyle(), StsBut::pageStyle) << i;
        // Page buttons form one row of 59-pixel cells at y = 32, left to right in the order of
        // cases.
        EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(59 * i, 32, 59, 16)) << i;
    }
}

TEST(AppBar, CommandButtonsCarryTheirCommandsAtTheirPlaces)
{
    struct Case
    {
        const char* text;
        int id;
    };
    const Case cases[] = {{"BANKS", 99}, {"FILE", 75}, {"EDIT", 73},  {"MIDI", 77},
                          {"SEND", 701}, {"RECV", 71}, {"WRITE", 969}};
    AppBar bar;
    for (int i = 0; i < 7; ++i)
    {
        const auto& button = bar.getCommandButton(i);
        EXPECT_EQ(button.getCaption(), cases[i].text) << i;
        EXPECT_EQ(button.getButtonId(), cases[i].id) << i;
        EXPECT_EQ(button.getStyle(), StsBut::commandStyle) << i;
        EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(46 * i, 3, 46, 16)) << i;
    }
}

TEST(AppBar, ClickingEachButtonReportsThatButton)
{
    AppBar bar;
    std::vector<std::string> log;
    ButtonLog listener(log, "owner");
    bar.addButtonListener(&listener);
    MouseDriver mouse(bar);
    ASSERT_TRUE(mouse.ready());

    for (int i = 0; i < 12; ++i)
    {
        log.clear();
        const auto centre = bar.getPageButton(i).getBounds().getCentre().toFloat();
        mouse.click(centre.x, centre.y);
        ASSERT_EQ(log.size(), 1u) << "page button " << i;
        EXPECT_EQ(listener.lastButton, &bar.getPageButton(i));
    }
    for (int i = 0; i < 7; ++i)
    {
        log.clear();
        const auto centre = bar.getCommandButton(i).getBounds().getCentre().toFloat();
        mouse.click(centre.x, centre.y);
        ASSERT_EQ(log.size(), 1u) << "command button " << i;
        EXPECT_EQ(listener.lastButton, &bar.getCommandButton(i));
    }
    bar.removeButtonListener(&listener);
    log.clear();
    // (20, 40) lies inside page button 0, so an empty log shows the removed listener gets nothing.
    mouse.click(20, 40);
    EXPECT_TRUE(log.empty());
}

TEST(AppBar, ChannelLabelShowsTheChannelAndReportsAPress)
{
    AppBar bar;
    auto& label = bar.getChannelLabel();
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(330, 4, 56, 15));
    EXPECT_EQ(label.getBackground(), StsLabel::filledAndOutlined);
    bar.showChannel(16);
    EXPECT_EQ(label.getText(), "Chan: 16");

    ChangeCounter changes(label);
    MouseDriver mouse(bar);
    // (350, 10) lies inside the label's 330..386 × 4..19 area.
    mouse.click(350, 10);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 1);
}

TEST(AppBar, WindowToolsAreHiddenAtTheRightEdge)
{
    AppBar bar;
    bar.setSize(1200 - 267, 54);
    const auto& tools = bar.getWindowTools();
    EXPECT_FALSE(tools.isVisible());
    EXPECT_EQ(tools.getForm(), WinMovCan::Form::full);
    // The bar is 933 wide here, and the tools start 60 pixels from its right edge: 873.
    EXPECT_EQ(tools.getBounds(), juce::Rectangle<int>(933 - 60, 4, 54, 22));
}

TEST(AppBar, ADragOnTheBarReportsThePointerForEveryDragEvent)
{
    AppBar bar;
    ChangeCounter changes(bar);
    MouseDriver mouse(bar);
    const auto barOnScreen = bar.getScreenPosition();

    // (900, 20) is right of every button and of the channel label, so the press lands on the bar
    // itself.
    mouse.press(900, 20);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 0) << "a press alone moves nothing";
    EXPECT_EQ(bar.getDownX(), 900);
    EXPECT_EQ(bar.getDownY(), 20);

    mouse.drag(930, 25);
    EXPECT_EQ(bar.getAction(), AppBar::dragAction);
    EXPECT_EQ(bar.getDragX(), barOnScreen.x + 930);
    EXPECT_EQ(bar.getDragY(), barOnScreen.y + 25);
    // The window would follow the pointer: moved by the drag distance.
    EXPECT_EQ(bar.getWindowPositionForDrag(), barOnScreen + juce::Point<int>(30, 5));
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 1);

    mouse.drag(950, 30);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 2);
    mouse.release(950, 30);
}

TEST(AppBar, PressesOnButtonsDoNotDragTheBar)
{
    AppBar bar;
    ChangeCounter changes(bar);
    MouseDriver mouse(bar);
    // (20, 10) lies inside command button 0 (x 0..46, y 3..19), so the drag belongs to the button
    // and the bar's action stays 0.
    mouse.press(20, 10);
    mouse.drag(60, 12);
    mouse.release(60, 12);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(bar.getAction(), 0);
}

TEST(AppSetBarBut, AReleaseBroadcastsCode128)
{
    AppSetBarBut button;
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(0, 0, 36, 36));
    ChangeCounter changes(button);
    MouseDriver mouse(button);
    mouse.press(18, 18);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 0) << "nothing on the press";
    mouse.release(18, 18);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(button.getCode(), AppSetBarBut::releaseCode);
}

TEST(AppSetBarBut, DrawsThreeGreyBars)
{
    AppSetBarBut button;
    // The snapshot is cleared first, so rows between the bars stay transparent.
    const auto image = button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f);
    for (const int y : {9, 15, 21})
        EXPECT_EQ(image.getPixelAt(18, y).getARGB(), 0xFF999999u) << "bar at " << y;
    EXPECT_EQ(image.getPixelAt(18, 12).getAlpha(), 0) << "gap between the bars";
}

TEST(AppBar, APageMarkDotsEveryButtonOfThatPageInTheHighlightColour)
{
    AppBar bar;
    // Each call takes a new snapshot, so it shows the marks as they are at that moment.
    const auto colourAt = [&bar](juce::Point<float> p)
    {
        const auto image = bar.createComponentSnapshot(bar.getLocalBounds());
        return image.getPixelAt(juce::roundToInt(p.x), juce::roundToInt(p.y));
    };
    const juce::Colour highlight{vantle::knobLook::arcColour};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FALSE(bar.isPageButtonMarked(i)) << i;
        // In the button's top corner, above its caption's letters.
        const auto button = bar.getPageButton(i).getBounds().toFloat();
        const auto mark = bar.getPageMarkArea(i);
        EXPECT_TRUE(bar.getLocalBounds().toFloat().contains(mark)) << i;
        EXPECT_GE(mark.getX(), button.getCentreX()) << i;
        EXPECT_LE(mark.getRight(), button.getRight()) << i;
        EXPECT_LE(mark.getBottom(), button.getY() + 4.5f) << i;
    }
    const auto lpfMark = bar.getPageMarkArea(2).getCentre();
    EXPECT_NE(colourAt(lpfMark), highlight);

    // LPF and VCA both show page 3.
    bar.setPageMarked(3, true);
    bar.setPageMarked(9, true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bar.isPageButtonMarked(i), i == 2 || i == 4 || i == 9) << i;
    EXPECT_EQ(colourAt(lpfMark), highlight);
    EXPECT_EQ(colourAt(bar.getPageMarkArea(4).getCentre()), highlight);
    // Button 3 is HPF, whose id is 4, so it stays unmarked.
    EXPECT_NE(colourAt(bar.getPageMarkArea(3).getCentre()), highlight);

    bar.setPageMarked(3, false);
    // No button carries id 12, so nothing changes, and clearing page 3 removes both of its dots.
    bar.setPageMarked(12, true); // no such page
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bar.isPageButtonMarked(i), i == 9) << i;
    EXPECT_NE(colourAt(lpfMark), highlight);
}
