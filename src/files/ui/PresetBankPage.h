#pragma once

#include "files/ui/LibBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The "PRESET BANK" page as the library manager holds it. The page belongs to the plug-in (its presets
// are the host programs), so the manager's owner makes it and hands it in.
class PresetBankPage : public juce::Component
{
public:
    // The page's button with this code (the manager listens to its DONE).
    virtual LibBut& getButton(int code) const = 0;
    // Shows the current host program as the selected row; called each time the page is shown.
    virtual void selectCurrentPreset() = 0;
};
