/*
 * Ends the process when the host's thread stays stuck for too long. The constructor starts a
 * thread that waits on the condition variable for up to the given number of seconds. If the wait
 * times out, the thread prints the last step named through at() and ends the process with code 3.
 * The destructor sets finished under the mutex, wakes the thread and joins it. Members are
 * declared before the thread, so they exist by the time it starts.
 */
#include "Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(int seconds)
    : thread(
          [this, seconds]
          {
              std::unique_lock<std::mutex> lock(mutex);
              // The predicate guards against spurious wakeups and against a finish that came
              // before the wait began.
              if (!done.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished; }))
              {
                  std::fprintf(stderr, "the host's thread did not come back (%s): a modal loop?\n",
                               step.c_str());
                  // _Exit skips destructors and exit handlers, which could themselves block on the
                  // stuck thread.
                  std::_Exit(3);
              }
          })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    thread.join();
}

void Watchdog::at(const std::string& what)
{
    std::lock_guard<std::mutex> lock(mutex);
    step = what;
}
