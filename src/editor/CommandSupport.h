#pragma once

#include "files/FileMan.h"
#include "midi/NoUndo.h"
#include "midi/PortSetup.h"
#include "midi/ProgramAccess.h"
#include "midi/UndoCapture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MainComp;

// What the parts of the top bar's commands share: their menus, shown at a button or answered by a
// test's chooser, the check that the synthesizer can be reached, and the file dialogs.
//
// A shown menu calls back when closed; a cancelled one gives 0, which changes nothing, and a menu that
// closes after these commands have gone calls nothing.
class CommandSupport
{
public:
    using Chooser = std::function<int(const juce::PopupMenu&)>;

    static inline const juce::String noOutPortText{"NO MIDI OUT PORT OPEN"};

    // chooser, when set, is handed every menu instead of showing it and its answer is carried out.
    CommandSupport(MainComp& owner, const PortSetup& link, const ProgramAccess& programs,
                   const Chooser& chooser);
    ~CommandSupport();

    // Shows the menu at target (at the mouse when there is none) and carries out the chosen id.
    void showMenu(juce::PopupMenu menu, juce::Component* target, std::function<void(int)> perform);
    // False, with the message, when no out port is open.
    bool requireOutPort();
    // Saves a program record as a single program file (the file dialog names it after the record).
    void saveProgram(const juce::MemoryBlock& record);
    FileMan& getFileMan() noexcept { return fileMan; }
    // The instance's undo history, which the commands hand the user's actions to.
    void setUndoControl(UndoControl& history) noexcept { undo = &history; }
    UndoControl& getUndoControl() const noexcept { return *undo; }
    // A step of `action` taken around a change of the edit program.
    UndoCapture captureEditProgram(UndoAction action) const;

    // The program categories, ids 1..26: the program display's, a bank row's and the write dialog's.
    static juce::PopupMenu buildCategoryMenu();

    // The items of a menu as text, one per line, submenus indented ("---" for a separator, "[x]" for
    // a ticked item); for tests and snapshots.
    static juce::String menuText(const juce::PopupMenu& menu, int indent = 0);

private:
    MainComp& owner;
    const PortSetup& link;
    const ProgramAccess& programs;
    const Chooser& chooser;
    FileMan fileMan;
    UndoControl* undo = &NoUndo::instance();
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CommandSupport)
};
