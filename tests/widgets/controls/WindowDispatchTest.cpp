// Parameter controls in a real window on the (virtual) desktop, driven through the window's peer the way
// the windowing system drives them: hit testing, mouse capture during a drag, wheel routing.

#include "model/ParDes.h"
#include "widgets/controls/RecordingCable.h"
#include "widgets/controls/StsCont.h"

#include <gtest/gtest.h>

using vantle::test::RecordingCable;
using Call = RecordingCable::Call;

namespace
{
class PeerMouse
{
public:
    explicit PeerMouse(juce::Component& window) : peer(window.getPeer()) {}
    bool ready() const { return peer != nullptr; }

    void press(float x, float y, bool right = false)
    {
        send(x, y, {});
        buttons = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        send(x, y, juce::ModifierKeys(buttons));
    }
    void drag(float x, float y) { send(x, y, juce::ModifierKeys(buttons)); }
    void release(float x, float y)
    {
        buttons = 0;
        send(x, y, {});
        time += 1000; // no double clicks
    }
    void wheel(float x, float y, float deltaY)
    {
        send(x, y, {});
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, {x, y}, time += 20, details);
    }

private:
    void send(float x, float y, juce::ModifierKeys mods)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {x, y}, mods,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += 20);
    }

    juce::ComponentPeer* peer;
    int buttons = 0;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// A window holding a knob and a switch as a section panel would.
class Panel : public juce::Component
{
public:
    explicit Panel(CableListener& cable) : knob(&cable, 0), toggle(&cable, 0)
    {
        knob.setup(86, "Resonance", 10, 26, 65, 72, 0, 127, StsCont::knob, 0);
        knob.setValue(50, "50");
        toggle.setup(88, "4 Pole", 100, 26, 95, 20, 0, 1, StsCont::switchButton, ParDes::onOff);
        toggle.setValue(0, "OFF");
        addAndMakeVisible(knob);
        addAndMakeVisible(toggle);
        setSize(220, 100);
    }
    StsCont knob, toggle;
};
} // namespace

TEST(WindowDispatchTest, KnobDragKeepsFollowingOutsideTheControlAndTheWheelReachesIt)
{
    RecordingCable cable;
    Panel panel(cable);
    panel.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    panel.setVisible(true);
    PeerMouse mouse(panel);
    ASSERT_TRUE(mouse.ready());

    // The knob's box starts at (10, 10) of the panel.
    mouse.press(40, 40);
    mouse.drag(40, 30);
    mouse.drag(40, -20); // above the window: the knob keeps the mouse
    mouse.release(40, -20);
    constexpr auto editor = Edit::Origin::editor;
    EXPECT_EQ(cable.calls, (std::vector<Call>{{86, 60, editor, Edit::Phase::begin},
                                              {86, 110, editor, Edit::Phase::change},
                                              {86, 110, editor, Edit::Phase::end}}));

    cable.calls.clear();
    mouse.wheel(40, 40, -0.25f);
    EXPECT_EQ(cable.calls, (std::vector<Call>{{86, 49, editor, Edit::Phase::step}}));

    cable.calls.clear();
    mouse.press(105, 15); // the switch's box starts at (100, 10); its switch part is 25 wide
    mouse.release(105, 15);
    mouse.press(150, 15, true); // a right click on its caption only selects
    mouse.release(150, 15);
    EXPECT_EQ(cable.calls, (std::vector<Call>{{88, 1, editor, Edit::Phase::step}}));
    panel.removeFromDesktop();
}
