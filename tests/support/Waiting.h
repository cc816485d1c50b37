#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>

namespace vantle::test
{
// Waits until `condition` holds, checking every millisecond; false when it still does not hold after
// `timeoutMs`. For state changed by other threads; timeouts are generous limits, not expected durations.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Makes the calling thread JUCE's message thread (the first call decides) and returns the manager.
inline juce::MessageManager& messageThread()
{
    return *juce::MessageManager::getInstance();
}

// Runs the message loop until `condition` holds or `timeoutMs` has passed.
inline bool pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    auto& mm = messageThread();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        mm.runDispatchLoopUntil(5);
    }
    return true;
}
} // namespace vantle::test
