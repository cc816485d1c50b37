#pragma once

#include "midi/port/TimedMessage.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantle::detail
{
inline double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Waits on `cv` until `dueMs` on JUCE's millisecond clock (or a notification).
inline void waitUntilDue(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, double dueMs)
{
    const double remaining = dueMs - nowMs();
    if (remaining > 0.0)
        cv.wait_for(lock, std::chrono::microseconds(static_cast<std::int64_t>(remaining * 1000.0) + 1));
}

// A queue ordered by due time; items due at the same time keep the order they were added in.
template <typename Item> class TimedQueue
{
public:
    void add(double dueMs, Item item)
    {
        Entry e{dueMs, nextSeq++, std::move(item)};
        auto pos = std::upper_bound(entries.begin(), entries.end(), e,
                                    [](const Entry& a, const Entry& b)
                                    { return a.dueMs < b.dueMs || (a.dueMs == b.dueMs && a.seq < b.seq); });
        entries.insert(pos, std::move(e));
    }
    bool empty() const { return entries.empty(); }
    double firstDue() const { return entries.front().dueMs; }
    // The loop of a thread that drains the queue: waits on `cv`, holding `lock`, until the first item is
    // due (true) or `quit` is set (false).
    bool waitForFirstDue(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                         const bool& quit) const
    {
        while (!quit)
        {
            if (entries.empty())
                cv.wait(lock);
            else if (firstDue() > nowMs())
                waitUntilDue(cv, lock, firstDue());
            else
                return true;
        }
        return false;
    }
    Item takeFirst()
    {
        Item item = std::move(entries.front().item);
        entries.pop_front();
        return item;
    }
    void clear() { entries.clear(); }

private:
    struct Entry
    {
        double dueMs;
        std::uint64_t seq;
        Item item;
    };
    std::deque<Entry> entries;
    std::uint64_t nextSeq = 0;
};

// The sender thread of an output port: a queue ordered by due time, drained by a thread that sleeps
// until the next message is due. Unlike JUCE's MidiOutput it never drops a late message (a busy machine
// must not lose a request or a note-off), and every write to the port, its own and those of
// sendNow / sendTogether, happens under one lock, so a SysEx sent in pieces is never split by a timed
// message that falls due meanwhile.
class TimedSender
{
public:
    using Write = std::function<void(const juce::MidiMessage&)>;

    explicit TimedSender(Write writeToPort) : write(std::move(writeToPort)) {}
    ~TimedSender() { stop(); }

    void add(const juce::MidiBuffer& buffer, double startMs, double sampleRate)
    {
        const double msPerSample = sampleRate > 0.0 ? 1000.0 / sampleRate : 0.0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto metadata : buffer)
                pending.add(startMs + msPerSample * metadata.samplePosition, metadata.getMessage());
        }
        cv.notify_all();
    }

    void add(const TimedMessage* messages, int count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (int i = 0; i < count; ++i)
                pending.add(messages[i].dueMs, juce::MidiMessage(messages[i].bytes, messages[i].size, 0.0));
        }
        cv.notify_all();
    }

    void sendNow(const juce::MidiMessage& message)
    {
        std::lock_guard<std::mutex> hold(writing);
        write(message);
    }

    void sendTogether(const juce::MidiMessage* messages, int count)
    {
        std::lock_guard<std::mutex> hold(writing);
        for (int i = 0; i < count; ++i)
            write(messages[i]);
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending.clear();
    }

    void start()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread.joinable())
            return;
        quit = false;
        thread = std::thread([this] { run(); });
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!thread.joinable())
                return;
            quit = true;
        }
        cv.notify_all();
        thread.join();
        std::lock_guard<std::mutex> lock(mutex);
        thread = std::thread();
        pending.clear();
    }

    bool isRunning() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return thread.joinable() && !quit;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (pending.waitForFirstDue(cv, lock, quit))
        {
            juce::MidiMessage message = pending.takeFirst();
            lock.unlock();
            sendNow(message);
            lock.lock();
        }
    }

    Write write;
    std::mutex writing;
    mutable std::mutex mutex;
    std::condition_variable cv;
    TimedQueue<juce::MidiMessage> pending;
    std::thread thread;
    bool quit = false;
};
} // namespace vantle::detail
