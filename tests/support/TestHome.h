#pragma once

#include <juce_core/juce_core.h>

namespace vantle::test
{
// The application-data folder of the test run (a temporary folder set up by the test main).
inline juce::File appDataFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}
} // namespace vantle::test
