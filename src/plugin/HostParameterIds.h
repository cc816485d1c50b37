#pragma once

#include <juce_core/juce_core.h>

// Stable text identifiers of the host parameters, derived from their names.
//
// Formats that address parameters by text (LV2 writes them into its manifest as the local part of a
// URI) need one that is unique and a valid name there. Each identifier is the parameter's name with
// every run of characters other than ASCII letters and digits turned into one '_' and no '_' at either
// end ("A Pitch 1" gives "A_Pitch_1", "Program No." gives "Program_No"); one that would be empty
// becomes "P", one that would start with a digit gets the prefix "P_". When an identifier is already
// taken by an earlier parameter, the first free of "_2", "_3", ... is appended, so the result depends
// only on the names and their order. Hosts store these identifiers with their automation, so renaming
// a parameter changes its LV2 address.
namespace HostParameterIds
{
// The identifier one name gives on its own, before collisions are resolved.
juce::String fromName(const juce::String& name);

// The identifiers of the parameters with these names, in the same order, all distinct.
juce::StringArray fromNames(const juce::StringArray& names);

// True when the text is a valid identifier: an ASCII letter or '_' followed by letters, digits and
// '_' only (nothing that a URI, a Turtle name or an XML attribute would need to escape).
bool isValid(const juce::String& identifier);
} // namespace HostParameterIds
