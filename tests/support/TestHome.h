#pragma once

#include "files/SettingsFiles.h"

#include <juce_core/juce_core.h>

namespace vantle::test
{
// The application-data folder of the test run (a temporary folder set up by the test main).
inline juce::File appDataFolder()
{
    return vantle::settings::getAppDataFolder();
}
} // namespace vantle::test
