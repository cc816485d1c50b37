#pragma once

#include "editor/BankViewCommands.h"
#include "editor/CommandSupport.h"
#include "editor/CopyBuffer.h"
#include "editor/WriteDialogCommands.h"
#include "midi/LinkRoles.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MainComp;

// The menus of the edit program: the top bar's FILE, EDIT and SEND, the channel menu and the program
// display's program and category menus (the display and the channel label open theirs themselves).
class ProgramMenus : public juce::ChangeListener
{
public:
    ProgramMenus(MainComp& owner, LinkRoles link, CommandSupport& support, CopyBuffer& copy,
                 BankViewCommands& bankView, WriteDialogCommands& writeDialog);
    ~ProgramMenus() override;

    // ---- built ...
    juce::PopupMenu buildProgramFileMenu() const;
    juce::PopupMenu buildEditMenu() const;
    juce::PopupMenu buildSendMenu() const;
    static juce::PopupMenu buildChannelMenu();
    juce::PopupMenu buildProgramMenu() const;

    // ---- ... and carried out
    void performProgramFile(int id);
    void performEdit(int id);
    void performSend(int id);
    void performChannel(int id);
    void performProgramMenu(int id);
    void performDisplayCategory(int id);

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    MainComp& owner;
    LinkRoles link;
    CommandSupport& support;
    CopyBuffer& copy;
    BankViewCommands& bankView;
    WriteDialogCommands& writeDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramMenus)
};
