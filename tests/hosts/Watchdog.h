#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the process with a message when a step takes far too long: a modal loop inside the plug-in
// holds the host's thread, and the test would otherwise only run into the suite's time limit.
class Watchdog
{
public:
    explicit Watchdog(int seconds);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Names the step the host's thread is at, for the message.
    void at(const std::string& what);

private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::string step = "start";
    std::thread thread;
};
