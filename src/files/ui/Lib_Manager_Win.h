#pragma once

#include "midi/NoUndo.h"

#include "files/ui/Lib_Manager_Comp.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The library manager's top-level window: no title, an opaque black background, always on top, with a
// Lib_Manager_Comp as its content. Closing hides it; the editor keeps it for later openings.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    static constexpr int defaultWidth = 1000;
    static constexpr int defaultHeight = 620;

    Lib_Manager_Win(ProgramAccess& programs, KeyboardOutput& keyboard, EditorSession& session,
                    std::unique_ptr<PresetBankPage> presetBankPage, UndoControl& undo = NoUndo::instance());
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp& getManager() noexcept { return *manager; }

    void closeButtonPressed() override;

private:
    Lib_Manager_Comp* manager = nullptr; // owned as the window's content

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Lib_Manager_Win)
};
