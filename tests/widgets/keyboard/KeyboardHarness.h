#pragma once

#include "midi/LinkFixture.h"
#include "midi/ui/LinkKeyboardActions.h"
#include "support/Required.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

#include <atomic>
#include <vector>

namespace vantle::test
{
// The GUI side of JUCE for the whole test run.
//
// Xvfb has no window manager, so some of the window properties JUCE sets fail with BadAtom; Xlib's
// default handler would end the process, this one only counts them.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
#if JUCE_LINUX
        if (auto* x11 = dlopen("libX11.so.6", RTLD_LAZY))
        {
            using Handler = int (*)(void*, void*);
            if (auto* setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(x11, "XSetErrorHandler")))
                setHandler(
                    [](void*, void*) -> int
                    {
                        ++xErrors;
                        return 0;
                    });
        }
#endif
    }
    void TearDown() override
    {
        gui.reset();
    }

    static inline std::atomic<int> xErrors{0};

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

// A top-level window on the (virtual) display holding the components under test. Mouse, wheel and key
// input goes through the window's peer, the way the system delivers it, so hit testing, mouse capture
// and keyboard focus work as they do for a user.
class TestWindow
{
public:
    explicit TestWindow(int width = 1300, int height = 600)
    {
        top.setSize(width, height);
        top.setOpaque(true);
        top.addToDesktop(0);
        top.setVisible(true);
        pumpUntil([this] { return top.isShowing(); }, 2000);
    }
    ~TestWindow()
    {
        // Leave the mouse button up for the next test, even when a test ended with it held.
        if (buttonDown)
            send(lastPosition, 0);
        top.removeFromDesktop();
    }

    juce::Component& content() noexcept { return top; }
    void add(juce::Component& c) { top.addAndMakeVisible(c); }

    juce::Point<float> inWindow(juce::Component& c, juce::Point<int> local) const
    {
        return top.getLocalPoint(&c, local).toFloat();
    }

    void mouseDown(juce::Component& c, int x, int y)
    {
        send(inWindow(c, {x, y}), juce::ModifierKeys::leftButtonModifier);
    }
    void mouseMoveTo(juce::Component& c, int x, int y, bool withButton = true)
    {
        send(inWindow(c, {x, y}), withButton ? juce::ModifierKeys::leftButtonModifier : 0);
    }
    void mouseUp(juce::Component& c, int x, int y) { send(inWindow(c, {x, y}), 0); }
    void click(juce::Component& c, int x, int y)
    {
        mouseDown(c, x, y);
        mouseUp(c, x, y);
    }
    void wheel(juce::Component& c, int x, int y, float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        peer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, inWindow(c, {x, y}), ++time,
                                 details);
    }

    // Gives the keyboard focus to c; false when the display refuses it.
    bool focus(juce::Component& c)
    {
        c.grabKeyboardFocus();
        return pumpUntil([&c] { return c.hasKeyboardFocus(false); }, 2000);
    }
    bool key(const juce::KeyPress& k) { return peer()->handleKeyPress(k); }
    bool keyUpOrDown(bool isDown) { return peer()->handleKeyUpOrDown(isDown); }

    juce::ComponentPeer* peer() { return top.getPeer(); }

private:
    void send(juce::Point<float> p, int buttons)
    {
        buttonDown = buttons != 0;
        lastPosition = p;
        peer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p,
                                 juce::ModifierKeys(buttons), juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, time += 10);
    }

    juce::Component top;
    bool buttonDown = false;
    juce::Point<float> lastPosition;
    juce::int64 time = juce::Time::currentTimeMillis();
};

// A link connected to the simulated synthesizer, for widgets that play it.
class KeyboardTest : public ConnectedLinkTest
{
protected:
    void SetUp() override
    {
        ConnectedLinkTest::SetUp();
        actions = std::make_unique<LinkKeyboardActions>(*link, session);
    }
    void TearDown() override
    {
        actions.reset();
        ConnectedLinkTest::TearDown();
    }

    // What the widgets under test play through: the link, as the editor connects them.
    std::unique_ptr<LinkKeyboardActions> actions;

    // Channel messages the synthesizer received, as bytes.
    std::vector<std::vector<int>> received() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : synth->getReceivedMessages())
        {
            std::vector<int> b;
            for (size_t i = 0; i < m.getSize(); ++i)
                b.push_back(static_cast<const juce::uint8*>(m.getData())[i]);
            out.push_back(b);
        }
        return out;
    }
    // Waits until the synthesizer has received at least n messages.
    bool waitForCount(size_t n) const
    {
        return synth->waitFor([&] { return synth->getReceivedMessages().size() >= n; }, 2000);
    }
    void clearReceived() { synth->clearReceived(); }
};

inline std::vector<int> noteOn(int note, int velocity, int channel = 1)
{
    return {0x90 + channel - 1, note, velocity};
}
inline std::vector<int> noteOff(int note, int channel = 1)
{
    return {0x80 + channel - 1, note, 0};
}
inline std::vector<int> bend(int value, int channel = 1)
{
    return {0xE0 + channel - 1, value & 0x7F, value >> 7};
}
inline std::vector<int> controller(int number, int value, int channel = 1)
{
    return {0xB0 + channel - 1, number, value};
}
} // namespace vantle::test
