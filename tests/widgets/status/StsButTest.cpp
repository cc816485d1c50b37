/*
 * Tests StsBut's styles one behaviour at a time: reporting on release, listener order and
 * duplicates, the check box's hit area, child buttons for the command, page and dialog styles,
 * hover tracking, colours, accessibility and triggerClick. ButtonFixture attaches one ButtonLog as
 * both a change listener and an id listener. Its log therefore shows each "changed" entry before
 * the matching "clicked" entry.
 */
#include "StatusListeners.h"
#include "StatusWidgetHarness.h"

#include "widgets/status/StsBut.h"

using vantle::test::ButtonLog;
using vantle::test::MouseDriver;

namespace
{
struct ButtonFixture
{
    // setLayout sizes the button to w x h (80 x 20 by default) at the origin.
    ButtonFixture(int style, int id = 42, int w = 80, int h = 20) : button("Caption", id, style)
    {
        button.setLayout(0, 0, w, h);
        button.addListener(&changes);
        button.addIdListener(&changes);
    }

    StsBut button;
    std::vector<std::string> log;
    // Members are built in declaration order, so log exists before changes binds its reference to
    // it.
    ButtonLog changes{log, "a"};
};
} // namespace

TEST(StsBut, FlatButtonTellsChangeListenersThenIdListenersOnRelease)
{
    ButtonFixture f(StsBut::flatStyle);
    MouseDriver mouse(f.button);
    ASSERT_TRUE(mouse.ready());

    // A press marks the button pressed but reports nothing. Both reports come on release.
    mouse.press(40, 10);
    EXPECT_TRUE(f.button.isPressed());
    EXPECT_TRUE(f.log.empty()) << "nothing is reported on the press";
    mouse.release(40, 10);
    EXPECT_FALSE(f.button.isPressed());
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:changed:42", "a:clicked:42"}));
    EXPECT_EQ(f.changes.lastButton, &f.button);
}

TEST(StsBut, ListenersAreToldLastAddedFirstAndOnlyOnce)
{
    ButtonFixture f(StsBut::flatStyle, 7);
    ButtonLog second(f.log, "b");
    f.button.addListener(&second);
    f.button.addIdListener(&second);
    // Every change listener is told before any id listener. Within each kind, the last added is
    // told first, and the refused duplicate adds no third entry.
    f.button.addListener(&second); // a duplicate is refused
    MouseDriver mouse(f.button);

    mouse.click(10, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{"b:changed:7", "a:changed:7", "b:clicked:7", "a:clicked:7"}));

    f.log.clear();
    f.button.removeListener(&second);
    f.button.removeIdListener(&second);
    mouse.click(10, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:changed:7", "a:clicked:7"}));
}

TEST(StsBut, CheckBoxTakesPressesOnItsBoxOnly)
{
    struct Case
    {
        float x;
        bool reported;
    };
    // On a 120 px check box, only presses at x 25 or less count. A fresh fixture per case keeps
    // the logs apart.
    for (const auto& c : {Case{3, true}, Case{25, true}, Case{26, false}, Case{30, false}, Case{70, false}})
    {
        ButtonFixture f(StsBut::checkBoxStyle, 3, 120, 20);
        MouseDriver mouse(f.button);
        mouse.press(c.x, 10);
        EXPECT_EQ(f.button.isPressed(), c.reported) << "x " << c.x;
        mouse.release(c.x, 10);
        EXPECT_EQ(f.log.size(), c.reported ? 2u : 0u) << "x " << c.x;
    }
}

TEST(StsBut, ReleaseWithoutItsOwnPressReportsNothing)
{
    ButtonFixture f(StsBut::checkBoxStyle, 3, 120, 20);
    MouseDriver mouse(f.button);
    // Pressed on the caption (ignored), released over the box: no click.
    mouse.press(60, 10);
    // The drag moves the pointer into the box, but the press started on the caption, so the
    // release there reports nothing.
    mouse.drag(10, 10);
    mouse.release(10, 10);
    EXPECT_TRUE(f.log.empty());
    // A second, proper click still works.
    mouse.click(10, 10);
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(StsBut, StylesWithAChildButtonPlaceItAndForwardItsClicksOnce)
{
    struct Case
    {
        int style;
        juce::Rectangle<int> childBounds;
        juce::uint32 childColour;
        float fontHeight;
    };
    // For a 60 x 18 button.
    const Case cases[] = {{StsBut::commandStyle, {0, -3, 60, 24}, 0xFFACAAAE, 12.0f},
                          {StsBut::pageStyle, {0, -3, 60, 24}, 0xFFACAAAE, 12.0f},
                          {StsBut::dialogStyle, {0, -5, 60, 21}, 0xFF5A6163, 13.0f}};
    for (const auto& c : cases)
    {
        ButtonFixture f(c.style, 130, 60, 18);
        auto* child = f.button.getChildButton();
        ASSERT_NE(child, nullptr) << "style " << c.style;
        EXPECT_EQ(child->getBounds(), c.childBounds) << "style " << c.style;
        EXPECT_EQ(child->findColour(juce::TextButton::buttonColourId).getARGB(), c.childColour);
        EXPECT_FLOAT_EQ(f.button.getFontHeight(), c.fontHeight);

        MouseDriver mouse(f.button);
        // The centre click lands on the child, and StsBut forwards it as exactly one change report
        // and one id report.
        mouse.click(30, 9);
        EXPECT_EQ(f.log, (std::vector<std::string>{"a:changed:130", "a:clicked:130"})) << "style " << c.style;
    }
}

TEST(StsBut, FlatAndCheckBoxStylesHaveNoChild)
{
    // Styles 0 and 77 also get no child, just as flat and check box do.
    for (const int style : {StsBut::checkBoxStyle, StsBut::flatStyle, 0, 77})
    {
        StsBut button("x", 1, style);
        EXPECT_EQ(button.getChildButton(), nullptr) << "style " << style;
    }
}

TEST(StsBut, OnlyButton777TracksThePointer)
{
    for (const int id : {StsBut::hoverTrackingId, 5})
    {
        ButtonFixture f(StsBut::flatStyle, id);
        MouseDriver mouse(f.button);
        EXPECT_EQ(f.button.getHover(), StsBut::hoverOutside);
        mouse.move(20, 10);
        // Moving inside yields 777 only for the tracking id, while id 5 reads 778. After leave,
        // both read 778.
        EXPECT_EQ(f.button.getHover(), id == StsBut::hoverTrackingId ? 777 : 778) << "id " << id;
        mouse.leave();
        EXPECT_EQ(f.button.getHover(), 778) << "id " << id;
    }
}

TEST(StsBut, AListenerMayRemoveItselfWhileBeingTold)
{
    struct SelfRemover : stsbutChangeListener
    {
        void buttonChanged(StsBut* b) override
        {
            ++calls;
            b->removeListener(this);
        }
        int calls = 0;
    };
    ButtonFixture f(StsBut::flatStyle);
    // The remover is told once and then takes itself out, so the second click skips it. The
    // fixture's listener still logs two entries per click, four in all.
    SelfRemover remover;
    f.button.addListener(&remover);
    MouseDriver mouse(f.button);
    mouse.click(10, 10);
    mouse.click(10, 10);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(f.log.size(), 4u);
}

TEST(StsBut, FlatButtonDrawsDownColourWhilePressedOrToggled)
{
    // Colours are set before the snapshots. The centre pixel (20, 10) shows fillUp at rest and
    // fillDown once toggled on.
    StsBut button("", 1, StsBut::flatStyle);
    StsBut::Colours colours;
    colours.fillUp = juce::Colour(0xFF3060A0);
    colours.fillDown = juce::Colour(0xFFA03020);
    button.setColours(colours);
    button.setBounds(0, 0, 40, 20);

    const auto centre = [&button]
    {
        const auto image = button.createComponentSnapshot(button.getLocalBounds(), true, 1.0f);
        return image.getPixelAt(20, 10);
    };
    EXPECT_EQ(centre().getARGB(), colours.fillUp.getARGB());
    button.setToggledOn(true);
    EXPECT_EQ(centre().getARGB(), colours.fillDown.getARGB());
}

TEST(StsBut, AScreenReaderCanPressIt)
{
    for (const int style :
         {StsBut::flatStyle, StsBut::checkBoxStyle, StsBut::commandStyle, StsBut::dialogStyle})
    {
        ButtonFixture f(style, 9);
        MouseDriver window(f.button); // accessibility is offered to components in a window
        // For styles with a child, the child is the accessible component and must carry the
        // caption as its title.
        juce::Component* accessible = f.button.getChildButton() != nullptr
                                          ? static_cast<juce::Component*>(f.button.getChildButton())
                                          : &f.button;
        auto* handler = accessible->getAccessibilityHandler();
        ASSERT_NE(handler, nullptr) << "style " << style;
        EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::button) << "style " << style;
        EXPECT_EQ(handler->getTitle(), "Caption") << "style " << style;
        // invoke returns true when a press action is offered.
        EXPECT_TRUE(handler->getActions().invoke(juce::AccessibilityActionType::press)) << "style " << style;
        vantle::test::pumpMessagesUntil([&f] { return f.log.size() >= 2; }); // a TextButton clicks later
        EXPECT_EQ(f.log, (std::vector<std::string>{"a:changed:9", "a:clicked:9"})) << "style " << style;
    }
}

TEST(StsBut, TriggerClickReportsLikeAUserClick)
{
    ButtonFixture f(StsBut::dialogStyle, 1111);
    // triggerClick needs no window and reports synchronously, in the same order as a user click.
    f.button.triggerClick();
    EXPECT_EQ(f.log, (std::vector<std::string>{"a:changed:1111", "a:clicked:1111"}));
}
