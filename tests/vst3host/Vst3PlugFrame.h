#pragma once

#include "Vst3HostObject.h"

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

// The frame the host gives the editor's view: it passes the view's resize requests on, and on Linux it
// is the host's run loop too (the plug-in asks the frame for it), whose file descriptors and timers
// runOnce() serves as a host's event loop does.
class Vst3PlugFrame final : public Vst3HostObject<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop>
{
public:
    // Resizes the host window for the view and tells the view; false when the request is refused.
    using ResizeRequest = std::function<bool(Steinberg::IPlugView&, Steinberg::ViewRect&)>;
    explicit Vst3PlugFrame(ResizeRequest resize);

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted, void** object) override;
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* size) override;
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // Waits up to `milliseconds` for a registered descriptor to become ready, then calls the handlers of
    // the ready ones and of the due timers.
    void runOnce(int milliseconds);
    // Handlers and timers registered now.
    std::size_t registrations() const { return descriptors.size() + timers.size(); }
    // JUCE 7's wrapper asks the frame for the run loop when its view is attached and again when it is
    // removed, and releases neither reference (a host whose frame is not reference counted never
    // notices). Those references are the only ones the plug-in may keep.
    Steinberg::uint32 referencesThePlugInMayKeep() const { return runLoopQueries; }
    // The host is going: later resize requests are refused.
    void hostGone() { resize = nullptr; }

private:
    ~Vst3PlugFrame() override = default;

    struct Descriptor
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
        bool operator==(const Descriptor& other) const { return handler == other.handler && fd == other.fd; }
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
        bool operator==(const Timer& other) const { return handler == other.handler; }
    };

    ResizeRequest resize;
    Steinberg::uint32 runLoopQueries = 0;
    std::vector<Descriptor> descriptors;
    std::vector<Timer> timers;
};
