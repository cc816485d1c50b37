#include "editor/EditorOverlay.h"

namespace EditorOverlay
{
void cover(juce::Component& host, juce::Component& overlay)
{
    // Overlays block what lies under them by covering it and taking the keyboard focus, never through
    // the framework's modal state: a plug-in wrapper asked to close the editor while anything is modal
    // keeps the editor alive after the host has torn its window down.
    // Focus held by a covered control moves to the overlay (a click on the overlay takes it too); focus
    // elsewhere, in the host's own windows for example, stays where it is.
    overlay.setAlwaysOnTop(true);
    overlay.setWantsKeyboardFocus(true);
    const bool coveredHadFocus = host.hasKeyboardFocus(true);
    host.addAndMakeVisible(overlay);
    overlay.setBounds(host.getLocalBounds());
    if (coveredHadFocus && overlay.isShowing())
        overlay.grabKeyboardFocus();
}

void retire(std::unique_ptr<juce::Component> overlay)
{
    // An overlay may be closed from inside its own button's click: it leaves the screen now and is
    // deleted once that click has returned.
    if (auto* parent = overlay->getParentComponent())
        parent->removeChildComponent(overlay.get());
    std::shared_ptr<juce::Component> old(std::move(overlay));
    juce::MessageManager::callAsync([old] {});
}
} // namespace EditorOverlay
