/*
 * Puts a Lib_Manager_Comp inside a borderless, non-resizable, always-on-top window that hides
 * instead of closing.
 */
#include "files/ui/Lib_Manager_Win.h"

Lib_Manager_Win::Lib_Manager_Win(ProgramAccess& programs, KeyboardOutput& keyboard, EditorSession& session,
                                 std::unique_ptr<PresetBankPage> presetBankPage, UndoControl& undo)
    : juce::DocumentWindow({}, juce::Colours::black, juce::DocumentWindow::allButtons, true)
{
    setOpaque(true);
    setUsingNativeTitleBar(false);
    // The content draws its own title strip, drags the window and carries the close button.
    setTitleBarHeight(0);
    setResizable(false, false);
    // The manager is created with plain new and passed to setContentOwned, which takes ownership;
    // the member keeps only a non-owning pointer for getManager.
    manager = new Lib_Manager_Comp(programs, keyboard, session, std::move(presetBankPage), undo);
    manager->setSize(defaultWidth, defaultHeight);
    setContentOwned(manager, true);
    setSize(defaultWidth, defaultHeight);
    setAlwaysOnTop(true);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    // This deletes the owned content while the window is still whole.
    clearContentComponent();
}

void Lib_Manager_Win::closeButtonPressed()
{
    // Closing only hides the window, so the content and its pages, with their selections, stay
    // alive.
    setVisible(false);
}
