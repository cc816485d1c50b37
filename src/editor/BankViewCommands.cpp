/*
 * Owns the bank view and carries out what it reports: showing it in place of the panel body, the
 * FILE, MIDI, PRESETS and row menus, and the bank and program changes these choose. Each change to
 * stored banks keeps one order: an UndoCapture is made, mirrorBank records the bank, link is
 * changed, step.push() commits, and the view refills. The view's events arrive through
 * changeListenerCallback, which reads BankComp::getLastCode, and through gridChanged. Keyboard
 * moves relayout it through componentMovedOrResized. panelHeightBehindBankView keeps the panel's
 * height while the view covers it.
 */
#include "editor/BankViewCommands.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"

using namespace TopBarTexts;

BankViewCommands::BankViewCommands(MainComp& ownerToUse, ProgramAccess& linkToUse,
                                   EditorSession& sessionToUse, CommandSupport& supportToUse,
                                   CopyBuffer& copyToUse, TransferController& transfersToUse)
    : owner(ownerToUse), link(linkToUse), session(sessionToUse), support(supportToUse), copy(copyToUse),
      transfers(transfersToUse)
{
    // The view starts hidden (addChildComponent) and parked off to the left at 10x10 until
    // setShown places it.
    bankView = std::make_unique<BankComp>(link, session);
    bankView->addChangeListener(this);
    bankView->getGrid().addListener(this);
    owner.addChildComponent(*bankView);
    bankView->setBounds(-20, topBarHeight, 10, 10);
    // Watching the keyboard lets a shown view follow it when it moves or resizes.
    owner.getKeyboard().addComponentListener(this);
}

BankViewCommands::~BankViewCommands()
{
    // Each listener added in the constructor is removed, and the view is detached from owner
    // before the unique_ptr destroys it.
    owner.getKeyboard().removeComponentListener(this);
    bankView->removeChangeListener(this);
    bankView->getGrid().removeListener(this);
    owner.removeChildComponent(bankView.get());
}

bool BankViewCommands::isShown() const
{
    return bankView->isVisible();
}

void BankViewCommands::setShown(bool show)
{
    auto& panel = owner.getPanel();
    if (show)
    {
        // The panel keeps only its top bar; the bank view takes the rest down to the keyboard panel.
        if (!isShown())
            panelHeightBehindBankView = panel.getHeight();
        // Saving the height only on the first show keeps a repeat call from recording the
        // already-shrunk height; jmin leaves a panel shorter than topBarHeight as it is.
        panel.setBounds(panel.getX(), panel.getY(), panel.getWidth(),
                        juce::jmin(topBarHeight, panel.getHeight()));
        // showBank runs before setVisible, so the view opens on the current bank and program.
        bankView->showBank(EditorLink::currentBank(link), EditorLink::currentProgram(link));
        bankView->setVisible(true);
        layout();
        bankView->toFront(false);
    }
    else
    {
        // The height is restored only if the view was up, because panelHeightBehindBankView is set
        // only when it is shown.
        if (isShown())
            panel.setBounds(panel.getX(), panel.getY(), panel.getWidth(), panelHeightBehindBankView);
        bankView->setVisible(false);
        bankView->setBounds(-20, topBarHeight, 10, 10);
    }
}

void BankViewCommands::showBankIfShown(int bank, int program)
{
    if (isShown())
        bankView->showBank(bank, program);
}

int BankViewCommands::getPanelHeight() const
{
    // While shown, the panel is cut to its top bar, so the saved height is reported instead of the
    // current one.
    return isShown() ? panelHeightBehindBankView : owner.getPanel().getHeight();
}

void BankViewCommands::layout()
{
    // The bank view takes the place of the section strip: below the top bar, above the keyboard panel
    // wherever that panel sits.
    if (isShown())
        bankView->setBoundsAndLayout(0, topBarHeight, owner.getWidth(),
                                     juce::jmax(0, owner.getKeyboard().getY() - topBarHeight));
}

// Only the keyboard is registered, so its moves relayout a shown view; a hidden one is laid out
// when next shown.
void BankViewCommands::componentMovedOrResized(juce::Component&, bool, bool)
{
    if (isShown())
        layout();
}

bool BankViewCommands::handleEvent(const LinkEvent& event)
{
    // Only bankChanged is claimed; it returns true even while the view is hidden and nothing is
    // refilled.
    if (event.kind != LinkEvent::Kind::bankChanged)
        return false;
    if (isShown())
        bankView->refill();
    return true;
}

// ================================================================================================
// Menus

juce::PopupMenu BankViewCommands::buildBankFileMenu()
{
    juce::PopupMenu menu;
    // Ids 100..103 load into user banks 0..3 and 200..203 save them; performBankFile undoes these
    // offsets.
    for (int b = 0; b < 4; ++b)
        menu.addItem(100 + b, juce::String("Load Program Bank To Bank ") + userTags[static_cast<size_t>(b)]);
    menu.addSeparator();
    for (int b = 0; b < 4; ++b)
        menu.addItem(200 + b, juce::String("Save Program Bank ") + userTags[static_cast<size_t>(b)]);
    return menu;
}

// A scratch Bank_Program is seeded with the bank's name and data, change edits it, and every slot
// is appended padded to recordSize, so the result is always slotCount * recordSize bytes.
juce::MemoryBlock BankViewCommands::bankWith(int bank, const std::function<void(Bank_Program&)>& change) const
{
    Bank_Program scratch{link.getBankName(bank)};
    scratch.writeSlot(0, link.getBankData(bank));
    change(scratch);
    juce::MemoryBlock slots;
    for (int s = 0; s < Bank_Program::slotCount; ++s)
        slots.append(scratch.readSlotPadded(s).getData(), Bank_Program::recordSize);
    return slots;
}

void BankViewCommands::performBankFile(int id)
{
    auto& fileMan = support.getFileMan();
    if (id >= 100 && id < 104)
    {
        // For example, id 102 loads into bank 2.
        const int bank = id - 100;
        // The dialog belongs to the shared file manager, which goes with these commands: it never
        // answers once this object is gone.
        fileMan.loadProgramBankFile(
            [this, &fileMan, bank](bool loaded)
            {
                // A cancelled dialog or an empty file returns before any undo step is made.
                if (!loaded || fileMan.fileBytes.getSize() == 0)
                    return;
                // The import reads from this local copy of the loaded bytes.
                const auto dumps = fileMan.fileBytes;
                UndoCapture step(support.getUndoControl(), link, UndoAction::loadBank);
                step.mirrorBank(bank);
                link.replaceBank(bank,
                                 bankWith(bank, [&dumps](Bank_Program& b) { b.importProgramDumps(dumps); }));
                step.push();
                if (isShown())
                    bankView->refill();
            });
    }
    else if (id >= 200 && id < 204)
    {
        saveBank(id - 200);
    }
}

void BankViewCommands::saveBank(int bank)
{
    // The file is written from a scratch copy, so the stored bank is not changed.
    Bank_Program copyOfBank{link.getBankName(bank)};
    copyOfBank.writeSlot(0, link.getBankData(bank));
    support.getFileMan().saveProgramBankFile(copyOfBank, bank);
}

juce::PopupMenu BankViewCommands::buildBankMidiMenu() const
{
    juce::PopupMenu menu;
    juce::PopupMenu receiveBanks;
    // Receive ids start at 1, since a dismissed JUCE menu returns 0; transmit ids are 100..107,
    // and the whole-set items use 200, 250, 300 and 350.
    for (int b = 0; b < 8; ++b)
        receiveBanks.addItem(1 + b, bankNames[static_cast<size_t>(b)]);
    menu.addSubMenu("Receive Program Bank ", receiveBanks);
    menu.addItem(200, "Receive All User Banks");
    menu.addItem(250, "Receive All Factory Banks");
    menu.addSeparator();
    juce::PopupMenu transmitBanks;
    for (int b = 0; b < 8; ++b)
        transmitBanks.addItem(100 + b, bankNames[static_cast<size_t>(b)]);
    const int current = EditorLink::currentBank(link);
    menu.addSubMenu(juce::String("Transmit Program ") + bankNames[static_cast<size_t>(current)] + " to:",
                    transmitBanks);
    menu.addItem(300, "Transmit All User Banks");
    menu.addItem(350, "Transmit All Factory Banks");
    return menu;
}

void BankViewCommands::performBankMidi(int id)
{
    auto mode = TransferMode::idle;
    int bank = 0;
    // Each id sets a mode and, for single banks, the bank: 103 gives transmitBank on bank 3;
    // anything else, such as 0 from a dismissed menu, stays idle.
    if (id >= 1 && id <= 8)
        mode = TransferMode::receiveBank, bank = id - 1;
    else if (id == 200)
        mode = TransferMode::receiveUserBanks;
    else if (id == 250)
        mode = TransferMode::receiveFactoryBanks;
    else if (id >= 100 && id < 108)
        mode = TransferMode::transmitBank, bank = id - 100;
    else if (id == 300)
        mode = TransferMode::transmitUserBanks;
    else if (id == 350)
        mode = TransferMode::transmitFactoryBanks;
    // Thanks to the short-circuit, requireOutPort is called only for a real choice.
    if (mode == TransferMode::idle || !support.requireOutPort())
        return;
    transfers.start(mode, bank);
}

juce::PopupMenu BankViewCommands::buildPresetsMenu() const
{
    juce::PopupMenu menu;
    // Outside bank mode the menu is empty; changeListenerCallback doesn't show it then either.
    if (bankView->getGrid().getFilterMode() != StsGrid::bankMode)
        return menu;
    juce::PopupMenu factory;
    for (int b = 0; b < 4; ++b)
        factory.addItem(100 + b, bankNames[static_cast<size_t>(b)]);
    menu.addSubMenu("Load Factory Presets to", factory);
    const int current = EditorLink::currentBank(link);
    if (current < 4)
    {
        menu.addSeparator();
        // Initialise is offered only for user banks 0..3, labelled 1..4.
        menu.addItem(99, "Initialize User Program Bank " + juce::String(current + 1));
    }
    return menu;
}

void BankViewCommands::performPresets(int id)
{
    const int current = EditorLink::currentBank(link);
    const bool factory = id >= 100 && id < 104;
    // This repeats the menu's conditions, so 0 from a dismissed menu, or 99 while a factory bank
    // is current, does nothing.
    if (!factory && !(id == 99 && current < 4))
        return;
    UndoCapture step(support.getUndoControl(), link, factory ? UndoAction::loadBank : UndoAction::initialise);
    step.mirrorBank(current);
    // The id picks the source and the current bank is the target: 102 loads factory bank 2 into
    // the current bank.
    if (factory)
        link.replaceBank(current, bankWith(current, [id](Bank_Program& b) { b.loadFactoryBank(id - 100); }));
    else
        link.replaceBank(current, bankWith(current, [](Bank_Program& b) { b.initialiseWithInitProgram(); }));
    step.push();
    bankView->refill();
}

juce::PopupMenu BankViewCommands::buildRowMenu(int bank, int program) const
{
    juce::PopupMenu menu;
    // Ids 1..4 are decoded by performRowMenu with the same bank and program.
    const auto name = link.getBankSlotName(bank, program);
    menu.addItem(1, "Copy Program: " + name);
    menu.addItem(2, copy.pasteItemText());
    menu.addSeparator();
    menu.addItem(3, "Save " + name);
    menu.addItem(4, "Load Program ");
    return menu;
}

void BankViewCommands::performRowMenu(int id, int bank, int program)
{
    auto& fileMan = support.getFileMan();
    switch (id)
    {
    case 1:
        copy.copyEditProgram(link);
        break;
    case 2:
        // Pasting with nothing copied leaves the bank and the undo history alone.
        if (copy.hasCopy())
        {
            UndoCapture step(support.getUndoControl(), link, UndoAction::paste);
            step.mirrorBank(bank);
            link.storeProgram(true, bank, program, copy.getCopy());
            step.push();
            bankView->refill();
        }
        break;
    case 3:
        support.saveProgram(link.getBankSlot(bank, program));
        break;
    case 4:
        fileMan.loadSingleProgramFile(
            [this, &fileMan, bank, program](bool loaded)
            {
                // Cancel, or a file that gave no program, returns before any undo step.
                if (!loaded || fileMan.loadedProgram == nullptr)
                    return;
                UndoCapture step(support.getUndoControl(), link, UndoAction::loadProgram);
                step.mirrorBank(bank);
                link.storeProgram(true, bank, program, fileMan.loadedProgram->getRecordBytes());
                step.push();
                bankView->refill();
            });
        break;
    default:
        break;
    }
}

void BankViewCommands::performRowCategory(int id, int bank, int program)
{
    // Menu ids 1..categoryCount become stored category bytes 0..categoryCount - 1: id 3 writes 2.
    if (id < 1 || id > categoryCount)
        return;
    auto record = link.getBankSlot(bank, program);
    // Resizing to recordSize, with new bytes zeroed, keeps categoryOffset inside the record even
    // if the slot came back short.
    record.setSize(Bank_Program::recordSize, true);
    static_cast<juce::uint8*>(record.getData())[DSI_Program::categoryOffset] =
        static_cast<juce::uint8>(id - 1);
    UndoCapture step(support.getUndoControl(), link, UndoAction::category);
    step.mirrorBank(bank);
    link.storeProgram(true, bank, program, record);
    step.push();
    bankView->refill();
}

// ================================================================================================
// Notifications

void BankViewCommands::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != bankView.get())
        return;
    // lastCode belongs to the press that sent this message, since BankComp reports synchronously.
    switch (bankView->getLastCode())
    {
    case BankComp::bankPressed:
        if (bankView->getGrid().getFilterMode() == StsGrid::bankMode)
        {
            const int bank = bankView->getPressedBank();
            auto step = support.captureEditProgram(UndoAction::loadProgram);
            // This keeps the program index and swaps the bank: pressing bank 2 with program 5
            // current selects number 2 * programsPerBank + 5.
            link.selectProgram(bank * ProgramAccess::programsPerBank + EditorLink::currentProgram(link), true,
                               true);
            step.push();
            // The program is read again after selecting, so the row shown is the one link now
            // reports.
            bankView->showBank(bank, EditorLink::currentProgram(link));
        }
        break;
    case BankComp::presetsPressed:
        if (bankView->getGrid().getFilterMode() == StsGrid::bankMode)
            support.showMenu(buildPresetsMenu(), &bankView->getPresetsButton(),
                             [this](int r) { performPresets(r); });
        break;
    case BankComp::useLoadedDataChanged:
        // The session holds the state, and the switch is set from it afterwards so the two agree.
        session.setUseLoadedData(!session.isUseLoadedData());
        bankView->getUseLoadedData().setOn(session.isUseLoadedData());
        break;
    case BankComp::filePressed:
        support.showMenu(buildBankFileMenu(), &bankView->getFileButton(),
                         [this](int r) { performBankFile(r); });
        break;
    case BankComp::midiPressed:
        support.showMenu(buildBankMidiMenu(), &bankView->getMidiButton(),
                         [this](int r) { performBankMidi(r); });
        break;
    default:
        break;
    }
}

void BankViewCommands::gridChanged(StsGrid* grid)
{
    if (grid != &bankView->getGrid())
        return;
    const int bank = grid->getClickedBank();
    const int program = grid->getClickedProgram();
    // Clicks that give no valid slot are ignored.
    if (!ProgramStore::isValidSlot(bank, program))
        return;
    link.programNumberToBankAndProgram(bank * ProgramAccess::programsPerBank + program);
    switch (grid->getAction())
    {
    case StsGrid::rowSelected:
    {
        auto step = support.captureEditProgram(UndoAction::loadProgram);
        // With Use Loaded Data on, the slot's stored bytes go through storeProgram with false
        // instead of selecting the program by number.
        if (session.isUseLoadedData())
            link.storeProgram(false, 0, 0, link.getBankSlot(bank, program));
        else
            link.selectProgram(bank * ProgramAccess::programsPerBank + program, true, true);
        step.push();
        break;
    }
    case StsGrid::categoryCellMenu:
        // Row menus pass no button to showMenu; bank and program are captured by value, so the
        // choice acts on the row clicked here.
        support.showMenu(CommandSupport::buildCategoryMenu(), nullptr,
                         [this, bank, program](int r) { performRowCategory(r, bank, program); });
        break;
    case StsGrid::rowMenu:
        support.showMenu(buildRowMenu(bank, program), nullptr,
                         [this, bank, program](int r) { performRowMenu(r, bank, program); });
        break;
    default:
        break;
    }
}
