#pragma once

#include <juce_events/juce_events.h>

// JUCE on Windows holds back repaints until DXGI reports a vertical blank, and Wine never reports one:
// there a window shows its first picture and then stays as it is, although it takes every click. Under
// Wine this pump flushes the held-back repaints of all the process's windows (the editor and the library
// window alike) at about the display rate; elsewhere it does nothing. The editor owns it, so it runs
// exactly while the editor's windows exist.
class WineRepaintPump : private juce::Timer
{
public:
    static constexpr int intervalMs = 16;

    WineRepaintPump();
    ~WineRepaintPump() override;

    bool isPumping() const noexcept { return isTimerRunning(); }

    static bool runningUnderWine();

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE(WineRepaintPump)
};
