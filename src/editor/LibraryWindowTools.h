#pragma once

#include "widgets/status/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Lib_Manager_Win;
class EditorSession;
class KeyboardOutput;
class PresetBankPage;
class ProgramAccess;
class UndoControl;

// The editor's side of the library manager window: creates it on first use (centred), shows it and brings
// it to the front on every opening, and carries out its window tools (minimise, full screen, close = hide).
// Tools from any other control are ignored. The window goes away with this object. Keys that nothing in
// the window took go to the window keys' listener, when one is set (the editor's undo and redo).
class LibraryWindowTools : public winToolListener
{
public:
    LibraryWindowTools(ProgramAccess& programs, KeyboardOutput& keyboard, EditorSession& session);
    ~LibraryWindowTools() override;

    // Makes the window's preset bank page, which belongs to the plug-in layer (it manages the host's
    // programs); without one the window never opens.
    using PresetBankPageMaker = std::function<std::unique_ptr<PresetBankPage>(UndoControl& history)>;
    void setPresetBankPageMaker(PresetBankPageMaker maker) { makePresetBankPage = std::move(maker); }
    // The listener outlives this object, or is set back to nullptr before it goes.
    void setWindowKeys(juce::KeyListener* listener);
    // The instance's undo history, which the window's pages hand the user's changes to.
    void setUndoControl(UndoControl* history) noexcept { undo = history; }
    void open();
    // The "Program Bank" changed (an undo or redo, a store): the preset page shows its names again.
    void presetsChanged();
    Lib_Manager_Win* getWindow() const noexcept { return window.get(); }

    void windowTool(juce::Component* source, int code) override;

private:
    ProgramAccess& programs;
    KeyboardOutput& keyboard;
    EditorSession& session;
    PresetBankPageMaker makePresetBankPage;
    juce::KeyListener* windowKeys = nullptr;
    UndoControl* undo = nullptr;
    std::unique_ptr<Lib_Manager_Win> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibraryWindowTools)
};
