/*
 * Passes the view's resize requests to a callback and serves as a Linux run loop: each registered
 * descriptor or timer handler holds one reference the frame took until it is unregistered.
 * runOnce() waits in poll(), no longer than the earliest timer allows, then calls ready and due
 * handlers through callHandler, and forget() drops entries before releasing them, so handlers may
 * register, unregister or end themselves from inside their own calls.
 */
#include "Vst3PlugFrame.h"

#include <algorithm>
#include <utility>

#include <poll.h>

using namespace Steinberg;

namespace
{
// Skips entries unregistered since the round's copy was taken; timers compare by handler alone,
// descriptors by handler and fd.
template <typename Entry> bool stillHas(const std::vector<Entry>& entries, const Entry& entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// The handler stays alive while it runs, even when it unregisters itself.
template <typename Handler, typename Call> void callHandler(Handler* handler, Call&& body)
{
    handler->addRef();
    body(handler);
    handler->release();
}

// Removes every entry of the handler, so one registered twice loses both entries and both
// references; kInvalidArgument when it had none.
template <typename Entry, typename Handler> tresult forget(std::vector<Entry>& entries, Handler* handler)
{
    std::vector<Handler*> released;
    for (auto it = entries.begin(); it != entries.end();)
        if (it->handler == handler)
        {
            released.push_back(it->handler);
            it = entries.erase(it);
        }
        else
            ++it;
    // After the bookkeeping: a last release may end the handler, which may unregister more.
    for (auto* h : released)
        h->release();
    return released.empty() ? kInvalidArgument : kResultTrue;
}
} // namespace

Vst3PlugFrame::Vst3PlugFrame(ResizeRequest resizeIn) : resize(std::move(resizeIn)) {}

tresult PLUGIN_API Vst3PlugFrame::queryInterface(const TUID wanted, void** object)
{
    if (FUnknownPrivate::iidEqual(wanted, FUnknown_iid) || FUnknownPrivate::iidEqual(wanted, IPlugFrame_iid))
        return hand(static_cast<IPlugFrame*>(this), object);
    // Each run-loop query is counted, as it hands out a reference the plug-in is allowed to keep.
    if (FUnknownPrivate::iidEqual(wanted, Linux::IRunLoop_iid))
    {
        ++runLoopQueries;
        return hand(static_cast<Linux::IRunLoop*>(this), object);
    }
    *object = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API Vst3PlugFrame::resizeView(IPlugView* view, ViewRect* size)
{
    // After hostGone() the callback is empty, so requests fail as invalid instead of reaching the
    // host window.
    if (view == nullptr || size == nullptr || resize == nullptr)
        return kInvalidArgument;
    return resize(*view, *size) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API Vst3PlugFrame::registerEventHandler(Linux::IEventHandler* handler,
                                                       Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0)
        return kInvalidArgument;
    // Held until the handler is unregistered.
    handler->addRef();
    descriptors.push_back({handler, fd});
    return kResultTrue;
}

tresult PLUGIN_API Vst3PlugFrame::unregisterEventHandler(Linux::IEventHandler* handler)
{
    return forget(descriptors, handler);
}

tresult PLUGIN_API Vst3PlugFrame::registerTimer(Linux::ITimerHandler* handler,
                                                Linux::TimerInterval milliseconds)
{
    // A zero interval is refused; the first call is due one interval after registration.
    if (handler == nullptr || milliseconds == 0)
        return kInvalidArgument;
    handler->addRef();
    const auto interval = std::chrono::milliseconds(milliseconds);
    timers.push_back({handler, interval, std::chrono::steady_clock::now() + interval});
    return kResultTrue;
}

tresult PLUGIN_API Vst3PlugFrame::unregisterTimer(Linux::ITimerHandler* handler)
{
    return forget(timers, handler);
}

void Vst3PlugFrame::runOnce(int milliseconds)
{
    // Shortens the wait to the earliest timer: with 5 ms asked and a timer due in 3 ms the wait is
    // 3, and an overdue timer makes it 0 so poll() only checks.
    const auto now = std::chrono::steady_clock::now();
    for (const auto& t : timers)
    {
        const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
        milliseconds = static_cast<int>(std::clamp<long long>(untilDue, 0, milliseconds));
    }

    // Handlers may register or unregister others while they run: the calls go by copies of the lists,
    // and each entry is checked to be still registered right before its call.
    const auto watched = descriptors;
    std::vector<pollfd> polled;
    for (const auto& d : watched)
        polled.push_back({d.fd, POLLIN, 0});
    // With no descriptors poll() just sleeps for the wait; a hang-up or error counts as ready so
    // its handler gets to see it.
    if (::poll(polled.data(), polled.size(), milliseconds) > 0)
        for (size_t i = 0; i < polled.size(); ++i)
            if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && stillHas(descriptors, watched[i]))
                callHandler(watched[i].handler,
                            [&](Linux::IEventHandler* h) { h->onFDIsSet(watched[i].fd); });

    const auto due = timers;
    for (const auto& t : due)
    {
        if (std::chrono::steady_clock::now() < t.due || !stillHas(timers, t))
            continue;
        // The next due time is counted from now, before the call, so a late timer fires once
        // instead of catching up.
        for (auto& registered : timers)
            if (registered.handler == t.handler)
                registered.due = std::chrono::steady_clock::now() + registered.interval;
        callHandler(t.handler, [](Linux::ITimerHandler* h) { h->onTimer(); });
    }
}
