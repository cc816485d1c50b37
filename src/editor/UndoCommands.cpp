/*
 * Turns command-key presses and menu calls into steps on the shared undo history, and reports each
 * step taken as its prefix plus the step's name.
 */
#include "editor/UndoCommands.h"

UndoCommands::UndoCommands(UndoControl& historyToUse, std::function<void(const juce::String&)> takenToUse)
    : history(historyToUse), taken(std::move(takenToUse))
{
}

UndoCommands::Key UndoCommands::keyOf(const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Alt with the command key is another shortcut (AltGr arrives as Ctrl+Alt on some systems).
    if (!mods.isCommandDown() || mods.isAltDown())
        return Key::none;
    const int code = key.getKeyCode();
    // Lowercase letters are folded to uppercase, so 'z' and 'Z' both map to 'Z'.
    const auto letter = static_cast<juce::juce_wchar>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
    if (letter == 'Z')
        return mods.isShiftDown() ? Key::redo : Key::undo;
    if (letter == 'Y' && !mods.isShiftDown())
        return Key::redo;
    return Key::none;
}

void UndoCommands::undo()
{
    report(undoPrefix, history.undo());
}

void UndoCommands::redo()
{
    report(redoPrefix, history.redo());
}

void UndoCommands::report(const juce::String& prefix, const juce::String& name)
{
    // An empty name means there was nothing to take back or redo, so nothing is reported.
    if (name.isNotEmpty() && taken)
        taken(prefix + name);
}

bool UndoCommands::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    switch (keyOf(key))
    {
    case Key::undo:
        undo();
        return true;
    case Key::redo:
        redo();
        return true;
    case Key::none:
        break;
    }
    // Returning false passes any other key on to the next listener.
    return false;
}
