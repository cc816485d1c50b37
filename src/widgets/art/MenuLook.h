#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantle::menuColours
{
inline constexpr juce::uint32 background = 0xFF000000;            // opaque black
inline constexpr juce::uint32 text = 0xFFFFFFFF;                  // item text, white
inline constexpr juce::uint32 headerText = 0xFFFFFFFF;            // section headers, white
inline constexpr juce::uint32 highlightedBackground = 0xFF808080; // item under the mouse, grey
inline constexpr juce::uint32 highlightedText = 0xFFFFFFFF;       // its text, white
} // namespace vantle::menuColours

// The one look of every pop-up menu of the plug-in (value menus, bank and program menus, library
// menus). Each menu gets a fresh look object and owns it.
std::unique_ptr<juce::LookAndFeel_V4> makeMenuLook();
