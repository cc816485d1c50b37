#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

namespace vantle::test
{
// A menu's items as text, submenus indented and ticked items marked "[x] ", for failure messages and
// for checks of what the user sees.
inline juce::String menuListing(const juce::PopupMenu& menu, int indent = 0)
{
    juce::String text;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        text << juce::String::repeatedString("    ", indent) << (item.isTicked ? "[x] " : "")
             << (item.isSeparator ? juce::String("---") : item.text) << " (" << item.itemID << ")\n";
        if (item.subMenu != nullptr)
            text << menuListing(*item.subMenu, indent + 1);
    }
    return text;
}

// The id the menu gives the item that reads `text`, as a user picks it by what it says: within the
// submenu titled `within` when one is named, else anywhere in the menu and its submenus. 0 (what a
// dismissed menu gives) with a failure when no item reads so.
inline int menuIdOf(const juce::PopupMenu& menu, const juce::String& text, const juce::String& within = {})
{
    if (within.isNotEmpty())
    {
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().subMenu != nullptr && it.getItem().text == within)
                return menuIdOf(*it.getItem().subMenu, text);
        ADD_FAILURE() << "no submenu \"" << within << "\" in the menu:\n" << menuListing(menu);
        return 0;
    }
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID != 0 && it.getItem().text == text)
            return it.getItem().itemID;
    ADD_FAILURE() << "no item \"" << text << "\" in the menu:\n" << menuListing(menu);
    return 0;
}

// A menu chooser that picks the item reading `text` (in the submenu `within`, when named); `shown`,
// when given, keeps the listing of each menu it was handed.
inline std::function<int(const juce::PopupMenu&)>
chooseItem(const juce::String& text, const juce::String& within = {}, juce::StringArray* shown = nullptr)
{
    return [text, within, shown](const juce::PopupMenu& menu)
    {
        if (shown != nullptr)
            shown->add(menuListing(menu));
        return menuIdOf(menu, text, within);
    };
}
} // namespace vantle::test
