#pragma once

#include "widgets/MenuLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Shows a menu of the library pages in the plug-in's menu look under `target`; `chosen` runs with the id of
// a chosen entry, and never once the target has gone.
inline void showLibraryMenu(juce::PopupMenu menu, juce::Component& target, std::function<void(int)> chosen)
{
    std::shared_ptr<juce::LookAndFeel_V4> look = makeMenuLook();
    menu.setLookAndFeel(look.get());
    juce::Component::SafePointer<juce::Component> safeTarget(&target);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&target),
                       [safeTarget, look, chosen = std::move(chosen)](int id)
                       {
                           if (safeTarget != nullptr && id > 0)
                               chosen(id);
                       });
}
