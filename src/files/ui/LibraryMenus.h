#pragma once

#include "widgets/art/MenuLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Instead of showing a library page's menu, hand it to this function and take the id it returns (tests:
// a shown menu runs in a window of its own, which a test cannot answer).
inline std::function<int(const juce::PopupMenu&)>& libraryMenuChooser()
{
    static std::function<int(const juce::PopupMenu&)> chooser;
    return chooser;
}

// Shows a menu of the library pages in the plug-in's menu look under `target`; `chosen` runs with the id of
// a chosen entry, and never once the target has gone.
inline void showLibraryMenu(juce::PopupMenu menu, juce::Component& target, std::function<void(int)> chosen)
{
    if (const auto& choose = libraryMenuChooser())
    {
        if (const int id = choose(menu); id > 0)
            chosen(id);
        return;
    }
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
