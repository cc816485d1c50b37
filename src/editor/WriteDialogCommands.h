#pragma once

#include "editor/BankViewCommands.h"
#include "editor/CommandSupport.h"
#include "editor/TransferController.h"
#include "editor/WriteSnd.h"
#include "midi/ProgramAccess.h"
#include "midi/TransferControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MainComp;

// The write dialog: opening it on the edit program, its category menu, WRITE and CANCEL.
class WriteDialogCommands : public stsbutChangeListener, public juce::ChangeListener
{
public:
    WriteDialogCommands(MainComp& owner, ProgramAccess& link, TransferControl& transferLink,
                        CommandSupport& support, BankViewCommands& bankView, TransferController& transfers);
    ~WriteDialogCommands() override;

    void setOpen(bool open);
    bool isOpen() const noexcept { return writeDialog != nullptr; }
    WriteSnd* getDialog() const noexcept { return writeDialog.get(); }
    // Places the dialog after the editor changed its size.
    void layout();
    // WRITE: the edit program with the dialog's name and category into the destination, checked.
    void writeFromDialog();
    void performWriteCategory(int id);

    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void close();

    MainComp& owner;
    ProgramAccess& link;
    TransferControl& transferLink;
    CommandSupport& support;
    BankViewCommands& bankView;
    TransferController& transfers;
    std::unique_ptr<WriteSnd> writeDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteDialogCommands)
};
