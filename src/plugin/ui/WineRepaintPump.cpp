#include "plugin/ui/WineRepaintPump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

WineRepaintPump::WineRepaintPump()
{
    if (runningUnderWine())
        startTimer(intervalMs);
}

WineRepaintPump::~WineRepaintPump()
{
    stopTimer();
}

bool WineRepaintPump::runningUnderWine()
{
#if defined(_WIN32)
    // Wine's ntdll exports its version; Windows' own does not.
    static const bool wine = []
    {
        const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
#else
    return false;
#endif
}

void WineRepaintPump::timerCallback()
{
    // Counted afresh each time: a repaint may open or close a window (a menu, for example).
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i))
            peer->performAnyPendingRepaintsNow();
}
