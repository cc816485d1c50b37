#pragma once

#include "midi/GlobalSettingsAccess.h"
#include "midi/KeyboardOutput.h"
#include "midi/LinkEventSource.h"
#include "midi/LinkOptions.h"
#include "midi/ParameterAccess.h"
#include "midi/PortSetup.h"
#include "midi/ProgramAccess.h"
#include "midi/TransferControl.h"

// The link seen through each of its roles, handed by the plug-in to the editor's composite pages,
// which pass on to each part only the roles it needs.
struct LinkRoles
{
    ProgramAccess& programs;
    TransferControl& transfers;
    PortSetup& ports;
    GlobalSettingsAccess& globals;
    LinkOptions& options;
    KeyboardOutput& keyboard;
    LinkEventSource& events;
    ParameterAccess& parameters;
};
