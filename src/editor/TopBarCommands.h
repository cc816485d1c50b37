#pragma once

#include "editor/BankViewCommands.h"
#include "editor/CommandSupport.h"
#include "editor/CopyBuffer.h"
#include "editor/ProgramMenus.h"
#include "editor/TransferController.h"
#include "editor/WriteDialogCommands.h"
#include "midi/EditorSession.h"
#include "midi/LinkRoles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

class MainComp;

// The top bar's command buttons and what they open: it hands each command to the part that carries it
// out (the program menus, the bank view, the write dialog) and closes the bank view and the write
// dialog when a page button shows a page. The parts share the copy buffer and the menus' support.
class TopBarCommands : public stsbutChangeListener
{
public:
    // Top bar command ids.
    enum Command
    {
        banks = 99,
        file = 75,
        edit = 73,
        midi = 77,
        send = 701,
        receive = 71,
        write = 969
    };

    TopBarCommands(MainComp& owner, LinkRoles link, EditorSession& session, TransferController& transfers);
    ~TopBarCommands() override;

    void command(int id);

    // Instead of showing a menu, hand it to this function and carry out the id it returns (tests).
    std::function<int(const juce::PopupMenu&)> menuChooser;

    ProgramMenus& getProgramMenus() noexcept { return programMenus; }
    BankViewCommands& getBankViewCommands() noexcept { return bankView; }
    WriteDialogCommands& getWriteDialogCommands() noexcept { return writeDialog; }
    const CopyBuffer& getCopyBuffer() const noexcept { return copy; }
    // The instance's undo history, which the commands hand the user's loads and bank changes to.
    void setUndoControl(UndoControl& history) noexcept { support.setUndoControl(history); }
    FileMan& getFileMan() noexcept { return support.getFileMan(); }
    BankComp& getBankView() noexcept { return bankView.getView(); }
    WriteSnd* getWriteDialog() const noexcept { return writeDialog.getDialog(); }

    // Places the bank view and the write dialog after the editor changed its size.
    void layout();
    // The section panel's own height (see BankViewCommands).
    int getPanelHeight() const { return bankView.getPanelHeight(); }

    // How long after RECV a loaded edit program counts as its answer: as long as the link waits for one.
    static constexpr juce::uint32 receiveAnswerMs = TransferControl::answerTimeoutMs;

    // A link event; true when it was one of these commands' (bank changes). The edit program that
    // answers the user's RECV becomes an undo step as it arrives.
    bool handleEvent(const LinkEvent& event);

    void buttonChanged(StsBut* button) override;

private:
    MainComp& owner;
    LinkRoles link;
    CommandSupport support;
    CopyBuffer copy;
    BankViewCommands bankView;
    WriteDialogCommands writeDialog;
    ProgramMenus programMenus;
    // The edit program when the user pressed RECV, until the answer comes (or is too late to be one).
    std::optional<UndoCapture> receiveStep;
    juce::uint32 receiveAskedMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TopBarCommands)
};
