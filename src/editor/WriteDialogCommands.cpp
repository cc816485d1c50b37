/*
 * Owns the write dialog while it is open. setOpen builds a WriteSnd from the edit program's bank,
 * program, name and category, adds it to the editor, and listens to its WRITE, CANCEL and display;
 * close undoes all three before letting the dialog go. WRITE builds the full record, sends it as a
 * checked write, stores it in the link, reports the send to the transfer controller and closes the
 * dialog. The answer to the check arrives later as a link event that TransferController handles.
 */
#include "editor/WriteDialogCommands.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"
#include "model/ProgramRecord.h"

using namespace TopBarTexts;

WriteDialogCommands::WriteDialogCommands(MainComp& ownerToUse, ProgramAccess& linkToUse,
                                         TransferControl& transferLinkToUse, CommandSupport& supportToUse,
                                         BankViewCommands& bankViewToUse, TransferController& transfersToUse)
    : owner(ownerToUse), link(linkToUse), transferLink(transferLinkToUse), support(supportToUse),
      bankView(bankViewToUse), transfers(transfersToUse)
{
}

WriteDialogCommands::~WriteDialogCommands()
{
    // Gone with the editor, now: the dialog's list reads the link, which may go next.
    if (writeDialog != nullptr)
    {
        // Unlike close, this deletes the dialog at once rather than through the message queue.
        writeDialog->getWriteButton().removeListener(this);
        writeDialog->getCancelButton().removeListener(this);
        writeDialog->getDisplay().removeChangeListener(this);
        owner.removeChildComponent(writeDialog.get());
        writeDialog.reset();
    }
}

void WriteDialogCommands::setOpen(bool open)
{
    if (!open)
    {
        close();
        return;
    }
    // A dialog already open is kept as it is, with its destination, name and category.
    if (writeDialog != nullptr)
        return;
    const auto record = link.getEditProgram();
    // The category byte is read only when the record reaches past its offset; a shorter or empty
    // record gives category 0.
    const int category = record.getSize() > static_cast<size_t>(DSI_Program::categoryOffset)
                             ? static_cast<const juce::uint8*>(record.getData())[DSI_Program::categoryOffset]
                             : 0;
    writeDialog =
        std::make_unique<WriteSnd>(link, EditorLink::currentBank(link), EditorLink::currentProgram(link),
                                   link.getEditProgramName(), category);
    writeDialog->setAlwaysOnTop(true);
    writeDialog->getWriteButton().addListener(this);
    writeDialog->getCancelButton().addListener(this);
    writeDialog->getDisplay().addChangeListener(this);
    owner.addAndMakeVisible(*writeDialog);
    bankView.layout();
    layout();
}

void WriteDialogCommands::close()
{
    if (writeDialog == nullptr)
        return;
    writeDialog->getWriteButton().removeListener(this);
    writeDialog->getCancelButton().removeListener(this);
    writeDialog->getDisplay().removeChangeListener(this);
    owner.removeChildComponent(writeDialog.get());
    // Closed from inside its own button's click: deleted once that click has returned.
    std::shared_ptr<WriteSnd> old(std::move(writeDialog));
    // The lambda's copy keeps the dialog alive until the queued call runs. Without a message
    // manager, `old` is the last owner and frees the dialog when this function returns.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync([old] {});
}

void WriteDialogCommands::layout()
{
    // The dialog fills the editor below the top bar; the height is floored at 0, so an editor 40
    // px high gives a height of 0.
    if (writeDialog != nullptr)
        writeDialog->setBoundsAndLayout(0, topBarHeight, owner.getWidth(),
                                        juce::jmax(0, owner.getHeight() - topBarHeight));
}

void WriteDialogCommands::writeFromDialog()
{
    // Nothing is written without a dialog or without an output port.
    if (writeDialog == nullptr || !support.requireOutPort())
        return;
    const int bank = writeDialog->getDestinationBank();
    const int program = writeDialog->getDestinationProgram();
    auto record = link.getEditProgram();
    // The record is cut or zero-extended to exactly recordSize, so the name and category offsets
    // below are always inside it.
    record.setSize(Bank_Program::recordSize, true);
    auto* bytes = static_cast<juce::uint8*>(record.getData());
    vantle::record::writeName(writeDialog->getName(), bytes + DSI_Program::nameOffset);
    bytes[DSI_Program::categoryOffset] = static_cast<juce::uint8>(writeDialog->getCategory());

    transferLink.writeProgramChecked(record, bank, program);
    // Selects the flat program number bank * programsPerBank + program; for example, bank 2
    // program 5 gives 2 * programsPerBank + 5.
    link.programNumberToBankAndProgram(bank * ProgramAccess::programsPerBank + program);
    link.storeProgram(false, 0, 0, record);
    // The status reads "WRITING ..." until the write's verified or not-confirmed event replaces
    // it.
    transfers.checkedWriteSent(bank, program);
    // bank and program are locals, so they stay usable after close releases the dialog.
    close();
    bankView.showBankIfShown(bank, program);
}

void WriteDialogCommands::performWriteCategory(int id)
{
    // Menu ids are 1-based: id 1 selects category 0 and id categoryCount selects category 25. Id 0
    // and anything above categoryCount are ignored.
    if (writeDialog != nullptr && id >= 1 && id <= categoryCount)
        writeDialog->setCategory(id - 1);
}

void WriteDialogCommands::buttonChanged(StsBut* button)
{
    if (writeDialog == nullptr || button == nullptr)
        return;
    if (button == &writeDialog->getWriteButton())
        writeFromDialog();
    else if (button == &writeDialog->getCancelButton())
        close();
}

void WriteDialogCommands::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Only a click on the display's info area opens the category menu; the name area is handled
    // inside WriteSnd.
    if (writeDialog != nullptr && source == &writeDialog->getDisplay() &&
        writeDialog->getDisplay().getClickedArea() == LCD_Comp::infoArea)
        support.showMenu(CommandSupport::buildCategoryMenu(), &writeDialog->getDisplay(),
                         [this](int r) { performWriteCategory(r); });
}
