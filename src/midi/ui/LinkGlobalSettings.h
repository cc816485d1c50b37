#pragma once

#include "widgets/controls/GlobalSettingAccess.h"

#include <juce_core/juce_core.h>

class GlobalSettingsAccess;

// The global settings panel's access to the MIDI link's global block: a change is stored there and sent
// to the synthesizer as NRPN 1024 + index.
class LinkGlobalSettings : public GlobalSettingAccess
{
public:
    explicit LinkGlobalSettings(GlobalSettingsAccess& link);

    int storedByte(int index) const override;
    void setSetting(int index, int value) override;

private:
    GlobalSettingsAccess& link;

    JUCE_DECLARE_NON_COPYABLE(LinkGlobalSettings)
};
