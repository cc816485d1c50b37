/*
 * Passes the global settings panel's reads and writes straight through to the MIDI link's global
 * settings access.
 */
#include "midi/ui/LinkGlobalSettings.h"

#include "midi/GlobalSettingsAccess.h"

LinkGlobalSettings::LinkGlobalSettings(GlobalSettingsAccess& linkToUse) : link(linkToUse) {}

int LinkGlobalSettings::storedByte(int index) const
{
    return link.getGlobal(index);
}

void LinkGlobalSettings::setSetting(int index, int value)
{
    link.setGlobalSetting(index, value);
}
