#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <thread>

// A list of listeners that is called with no lock held, from any thread, without allocating.
//
// Calling copies the list under its lock into a fixed array and counts the call as running; the
// listeners are then called outside the lock, last added first. Removing a listener waits until no call
// that may still hold it is running (unless the remover is inside a call itself, e.g. a listener that
// removes itself), so once remove() returns the listener is never called again and may be destroyed.
// Adding a listener that is already there, a null one, or one past the capacity does nothing.
template <typename Listener, int capacity = 16> class LinkListeners
{
public:
    bool add(Listener* listener)
    {
        const juce::SpinLock::ScopedLockType sl(lock);
        if (listener == nullptr || count >= capacity || indexOf(listener) >= 0)
            return false;
        listeners[static_cast<size_t>(count++)] = listener;
        return true;
    }

    void remove(Listener* listener)
    {
        {
            const juce::SpinLock::ScopedLockType sl(lock);
            const int index = indexOf(listener);
            if (index < 0)
                return;
            for (int i = index; i + 1 < count; ++i)
                listeners[static_cast<size_t>(i)] = listeners[static_cast<size_t>(i + 1)];
            --count;
        }
        if (callDepth() > 0)
            return;
        while (running.load() > 0)
            std::this_thread::yield();
    }

    template <typename Call> void call(Call&& callback)
    {
        std::array<Listener*, capacity> snapshot{};
        int n = 0;
        {
            const juce::SpinLock::ScopedLockType sl(lock);
            n = count;
            for (int i = 0; i < n; ++i)
                snapshot[static_cast<size_t>(i)] = listeners[static_cast<size_t>(i)];
            ++running;
        }
        ++callDepth();
        for (int i = n; --i >= 0;)
            if (isStillListening(snapshot[static_cast<size_t>(i)]))
                callback(*snapshot[static_cast<size_t>(i)]);
        --callDepth();
        --running;
    }

    int size() const
    {
        const juce::SpinLock::ScopedLockType sl(lock);
        return count;
    }

private:
    int indexOf(Listener* listener) const
    {
        for (int i = 0; i < count; ++i)
            if (listeners[static_cast<size_t>(i)] == listener)
                return i;
        return -1;
    }

    // A listener removed by an earlier callback of the same call is not called any more.
    bool isStillListening(Listener* listener) const
    {
        const juce::SpinLock::ScopedLockType sl(lock);
        return indexOf(listener) >= 0;
    }

    static int& callDepth()
    {
        thread_local int depth = 0;
        return depth;
    }

    mutable juce::SpinLock lock;
    std::array<Listener*, capacity> listeners{};
    int count = 0;
    std::atomic<int> running{0};
};
