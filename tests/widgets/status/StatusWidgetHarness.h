#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace vantle::test
{
// X errors seen by the tests' windows. Without a window manager (Xvfb) JUCE's window set-up makes
// requests the server refuses (BadAtom); Xlib's default handler would end the process, so the tests count
// them instead.
inline std::atomic<int> xErrorCount{0};

inline void installCountingXErrorHandler()
{
#if JUCE_LINUX
    using Handler = int (*)(void*, void*);
    using SetHandler = Handler (*)(Handler);
    if (void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler")))
            set(
                [](void*, void*)
                {
                    ++xErrorCount;
                    return 0;
                });
#endif
}

// Brings JUCE's GUI up once for the whole test run (these tests run under Xvfb).
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        juce::Desktop::getInstance(); // loads the X library
        installCountingXErrorHandler();
    }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

// Runs the message loop (change messages, timers) until `condition` holds or timeoutMs has passed.
inline bool pumpMessagesUntil(const std::function<bool()>& condition, int timeoutMs = 2000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

// Delivers pending asynchronous messages (change broadcasts) for a short while.
inline void pumpMessages(int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

// Puts a component into a window of its own on the (virtual) desktop and drives it with mouse and wheel
// events through the window, so hit testing, child components and mouse capture all work as they do for
// a user. Positions are in the component's own coordinates.
class MouseDriver
{
public:
    explicit MouseDriver(juce::Component& target) : component(target)
    {
        component.setOpaque(false);
        component.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        component.setVisible(true);
        peer = component.getPeer();
    }

    ~MouseDriver()
    {
        if (component.isOnDesktop())
            component.removeFromDesktop();
    }

    bool ready() const { return peer != nullptr; }

    void move(juce::Point<float> p) { send(p, juce::ModifierKeys()); }
    void move(float x, float y) { move({x, y}); }

    void press(juce::Point<float> p, bool rightButton = false)
    {
        move(p);
        buttons =
            rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        send(p, juce::ModifierKeys(buttons));
    }
    void press(float x, float y, bool rightButton = false) { press({x, y}, rightButton); }

    void drag(juce::Point<float> p) { send(p, juce::ModifierKeys(buttons)); }
    void drag(float x, float y) { drag({x, y}); }

    void release(juce::Point<float> p)
    {
        buttons = 0;
        send(p, juce::ModifierKeys());
    }
    void release(float x, float y) { release({x, y}); }

    void click(float x, float y, bool rightButton = false)
    {
        press({x, y}, rightButton);
        release({x, y});
        // Keeps two clicks in a row from reading as a double click.
        time += 1000;
    }

    void wheel(float x, float y, float deltaY)
    {
        move({x, y});
        juce::MouseWheelDetails details{};
        details.deltaX = 0.0f;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, toPeer({x, y}), nextTime(),
                               details);
    }

    // Moves the pointer away from the window (mouse-exit).
    void leave() { move(-50.0f, -50.0f); }

private:
    juce::Point<float> toPeer(juce::Point<float> p) const { return p; }

    void send(juce::Point<float> p, juce::ModifierKeys mods)
    {
        if (peer != nullptr)
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, toPeer(p), mods,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation, nextTime());
    }

    juce::int64 nextTime() { return time += 20; }

    juce::Component& component;
    juce::ComponentPeer* peer = nullptr;
    int buttons = 0;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace vantle::test
