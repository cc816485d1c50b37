/*
 * Routes the top bar's button presses to the parts that carry out each command. A command button's
 * press becomes a command id, which toggles the bank view, the MIDI setup or the write dialog,
 * opens one of the program menus under its button, or asks for the edit buffer. The constructor
 * builds the parts in member order because each later part takes references to earlier ones, and
 * it registers for the top bar and the bank view's OK button; the destructor removes both. A RECV
 * press keeps the edit program and the request time, so that handleEvent can turn a timely
 * programLoaded answer into one undo step.
 */
#include "editor/TopBarCommands.h"

#include "editor/MainComp.h"

TopBarCommands::TopBarCommands(MainComp& ownerToUse, LinkRoles linkToUse, EditorSession& session,
                               TransferController& transfers)
    : owner(ownerToUse), link(linkToUse),
      support(ownerToUse, linkToUse.ports, linkToUse.programs, menuChooser),
      bankView(ownerToUse, linkToUse.programs, session, support, copy, transfers),
      writeDialog(ownerToUse, linkToUse.programs, linkToUse.transfers, support, bankView, transfers),
      programMenus(ownerToUse, linkToUse, support, copy, bankView, writeDialog)
{
    bankView.getView().getOkButton().addListener(this);
    owner.getPanel().getTopBar().addButtonListener(this);
}

TopBarCommands::~TopBarCommands()
{
    owner.getPanel().getTopBar().removeButtonListener(this);
    bankView.getView().getOkButton().removeListener(this);
}

void TopBarCommands::command(int id)
{
    auto& topBar = owner.getPanel().getTopBar();
    // Finds a command's button by its index in AppBar::commandButtons so a menu can open under it;
    // an id with no button gives nullptr.
    auto buttonFor = [&topBar](int commandId) -> juce::Component*
    {
        for (size_t i = 0; i < AppBar::commandButtons.size(); ++i)
            if (AppBar::commandButtons[i].id == commandId)
                return &topBar.getCommandButton(static_cast<int>(i));
        return nullptr;
    };
    switch (id)
    {
    case banks:
        // While the write dialog is open, BANKS does nothing.
        if (!writeDialog.isOpen())
            bankView.setShown(!bankView.isShown());
        break;
    case file:
        support.showMenu(programMenus.buildProgramFileMenu(), buttonFor(id),
                         [this](int r) { programMenus.performProgramFile(r); });
        break;
    case edit:
        support.showMenu(programMenus.buildEditMenu(), buttonFor(id),
                         [this](int r) { programMenus.performEdit(r); });
        break;
    case midi:
        // The setup panel opens and closes from here, but not over the write dialog.
        if (!writeDialog.isOpen())
            owner.getMidiSetup().setSetupShown(!owner.getMidiSetup().isSetupShown());
        break;
    case send:
        // SEND opens its menu only when requireOutPort reports an output port.
        if (support.requireOutPort())
            support.showMenu(programMenus.buildSendMenu(), buttonFor(id),
                             [this](int r) { programMenus.performSend(r); });
        break;
    case receive:
        if (support.requireOutPort())
        {
            // The edit program before the request waits here until handleEvent sees the answer; a
            // second RECV replaces the earlier capture.
            receiveStep.emplace(support.captureEditProgram(UndoAction::loadProgram));
            receiveAskedMs = juce::Time::getMillisecondCounter();
            link.transfers.requestEditBuffer();
        }
        break;
    case write:
        // Closing the write dialog needs no port; only opening it checks for an output port.
        if (writeDialog.isOpen())
            writeDialog.setOpen(false);
        else if (support.requireOutPort())
            writeDialog.setOpen(true);
        break;
    default:
        break;
    }
}

void TopBarCommands::layout()
{
    bankView.layout();
    writeDialog.layout();
}

void TopBarCommands::buttonChanged(StsBut* button)
{
    if (button == nullptr)
        return;
    auto& topBar = owner.getPanel().getTopBar();
    // Command buttons are matched by address, and the matching index gives the id passed to
    // command.
    for (size_t i = 0; i < AppBar::commandButtons.size(); ++i)
        if (button == &topBar.getCommandButton(static_cast<int>(i)))
        {
            command(AppBar::commandButtons[i].id);
            return;
        }
    for (size_t i = 0; i < AppBar::pageButtons.size(); ++i)
        if (button == &topBar.getPageButton(static_cast<int>(i)))
        {
            // The panel shows the page; the bank view and the write dialog make way for it.
            writeDialog.setOpen(false);
            bankView.setShown(false);
            return;
        }
    // The OK button hides the bank view, except while the write dialog is open.
    if (button == &bankView.getView().getOkButton() && !writeDialog.isOpen())
        bankView.setShown(false);
}

bool TopBarCommands::handleEvent(const LinkEvent& event)
{
    if (event.kind == LinkEvent::Kind::programLoaded && receiveStep)
    {
        // Later than the link waits for an answer, the load is something else.
        if (juce::Time::getMillisecondCounter() - receiveAskedMs <= receiveAnswerMs)
            receiveStep->push();
        // The capture is dropped either way, so only the first programLoaded after RECV can become
        // the undo step.
        receiveStep.reset();
    }
    // Every event, the RECV answer included, still goes to the bank view, and its result is
    // returned.
    return bankView.handleEvent(event);
}
