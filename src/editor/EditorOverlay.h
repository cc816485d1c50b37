#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// How the editor's overlays (message box, transfer progress, About panel) come and go.
namespace EditorOverlay
{
// Puts the overlay over the whole host, on top, and hands it the keyboard focus a covered control held.
void cover(juce::Component& host, juce::Component& overlay);
// Takes the overlay off the screen now and deletes it once the current click has returned.
void retire(std::unique_ptr<juce::Component> overlay);
} // namespace EditorOverlay
