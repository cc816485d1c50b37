#pragma once

#include <juce_core/juce_core.h>

// The name a host shows for a parameter (index 0..1029): a record byte's table name after the layer's
// letter ("A Pitch 1", "B Pitch 1"), a performance value's table name as it is. Hosts and the undo
// history name parameters the same way, so the user reads one name for one control everywhere.
namespace ParameterHostName
{
// Empty outside 0..1029.
juce::String of(int parameter);
} // namespace ParameterHostName
