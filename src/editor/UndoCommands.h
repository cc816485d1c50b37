#pragma once

#include "midi/UndoControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Undo and redo as the user asks for them: from the EDIT menu or with Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in
// any window it listens to (the editor's and the library window's top level, where keys arrive that no
// focused control took). What was taken is reported as the status line's text.
class UndoCommands : public juce::KeyListener
{
public:
    enum class Key
    {
        none,
        undo,
        redo
    };

    static inline const juce::String undoPrefix{"UNDO: "};
    static inline const juce::String redoPrefix{"REDO: "};

    // `taken` receives the status text after a step was taken back or carried out again.
    UndoCommands(UndoControl& history, std::function<void(const juce::String&)> taken);

    // What a key press asks for; only the command key makes one (a plain letter stays a letter).
    static Key keyOf(const juce::KeyPress& key);

    UndoControl& getHistory() noexcept { return history; }
    void undo();
    void redo();

    bool keyPressed(const juce::KeyPress& key, juce::Component* origin) override;

private:
    void report(const juce::String& prefix, const juce::String& name);

    UndoControl& history;
    std::function<void(const juce::String&)> taken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UndoCommands)
};
