#pragma once

#include "widgets/status/WinMovCan.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class Lib_Manager_Win;
class EditorSession;
class KeyboardOutput;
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

    // The processor whose presets and current program the window manages; without one it never opens.
    void setProcessor(juce::AudioProcessor* processor) noexcept { host = processor; }
    // The listener outlives this object, or is set back to nullptr before it goes.
    void setWindowKeys(juce::KeyListener* listener);
    // The instance's undo history, which the window's pages hand the user's changes to.
    void setUndoControl(UndoControl* history) noexcept { undo = history; }
    void open();
    Lib_Manager_Win* getWindow() const noexcept { return window.get(); }

    void windowTool(juce::Component* source, int code) override;

private:
    ProgramAccess& programs;
    KeyboardOutput& keyboard;
    EditorSession& session;
    juce::AudioProcessor* host = nullptr;
    juce::KeyListener* windowKeys = nullptr;
    UndoControl* undo = nullptr;
    std::unique_ptr<Lib_Manager_Win> window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LibraryWindowTools)
};
