/*
 * Handles the bank view's side of the top bar. It shows and hides the bank view over the panel,
 * builds its file, MIDI, preset and row menus and acts on the chosen ids, and answers clicks in
 * its program grid. Bank edits start from a scratch Bank_Program filled from the link's bank,
 * change it, and write the whole bank back through link.replaceBank, after which the view is
 * refilled. The panel height from before the view was shown is kept in panelHeightBehindBankView
 * and restored when the view hides; getPanelHeight reports that height while the view is up.
 */
#include "editor/TopBarCommands.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "model/DSI_Program.h"
#include "model/ParDes.h"
#include "model/Prophet12Sysex.h"

#include <array>

// The bank view's side of the top bar's commands: its menus, its program list and showing it.
using namespace TopBarTexts;

// ================================================================================================
// Bank view

bool TopBarCommands::isBankViewShown() const
{
    return bankView->isVisible();
}

void TopBarCommands::setBankViewShown(bool show)
{
    auto& panel = owner.getPanel();
    if (show)
    {
        // The panel keeps only its top bar; the bank view takes the rest down to the keyboard panel.
        if (!isBankViewShown())
            panelHeightBehindBankView = panel.getHeight();
        // jmin leaves a panel that is already shorter than topBarHeight at its own height.
        panel.setBounds(panel.getX(), panel.getY(), panel.getWidth(),
                        juce::jmin(topBarHeight, panel.getHeight()));
        bankView->showBank(EditorLink::currentBank(link), EditorLink::currentProgram(link));
        bankView->setVisible(true);
        // layout comes after setVisible because it only places the bank view when the view is
        // shown.
        layout();
        bankView->toFront(false);
    }
    else
    {
        // The saved height is restored only if the view was shown, since that is the only time it
        // was saved.
        if (isBankViewShown())
            panel.setBounds(panel.getX(), panel.getY(), panel.getWidth(), panelHeightBehindBankView);
        bankView->setVisible(false);
        // The hidden view is parked off-screen at x -20 with a 10 by 10 size.
        bankView->setBounds(-20, topBarHeight, 10, 10);
    }
}

int TopBarCommands::getPanelHeight() const
{
    // While the view is up the panel is shrunk to the top bar, so the saved height stands for its
    // real height.
    return isBankViewShown() ? panelHeightBehindBankView : owner.getPanel().getHeight();
}

void TopBarCommands::layout()
{
    // The bank view takes the place of the section strip: below the top bar, above the keyboard panel
    // wherever that panel sits.
    if (isBankViewShown())
        bankView->setBoundsAndLayout(0, topBarHeight, owner.getWidth(),
                                     juce::jmax(0, owner.getKeyboard().getY() - topBarHeight));
    if (writeDialog != nullptr)
        writeDialog->setBoundsAndLayout(0, topBarHeight, owner.getWidth(),
                                        juce::jmax(0, owner.getHeight() - topBarHeight));
}

void TopBarCommands::componentMovedOrResized(juce::Component&, bool, bool)
{
    if (isBankViewShown())
        layout();
}

juce::PopupMenu TopBarCommands::buildBankFileMenu()
{
    juce::PopupMenu menu;
    // Ids 100 to 103 load into user banks 0 to 3 and ids 200 to 203 save them; performBankFile
    // subtracts the base to get the bank.
    for (int b = 0; b < 4; ++b)
        menu.addItem(100 + b, juce::String("Load Program Bank To Bank ") + userTags[static_cast<size_t>(b)]);
    menu.addSeparator();
    for (int b = 0; b < 4; ++b)
        menu.addItem(200 + b, juce::String("Save Program Bank ") + userTags[static_cast<size_t>(b)]);
    return menu;
}

juce::MemoryBlock TopBarCommands::bankWith(int bank, const std::function<void(Bank_Program&)>& change) const
{
    // The scratch bank takes the link's bank name and data written from slot 0, change edits it,
    // and every slot is then appended padded to recordSize, so the block holds slotCount records.
    Bank_Program scratch{link.getBankName(bank)};
    scratch.writeSlot(0, link.getBankData(bank));
    change(scratch);
    juce::MemoryBlock slots;
    for (int s = 0; s < Bank_Program::slotCount; ++s)
        slots.append(scratch.readSlotPadded(s).getData(), Bank_Program::recordSize);
    return slots;
}

void TopBarCommands::performBankFile(int id)
{
    if (id >= 100 && id < 104)
    {
        const int bank = id - 100;
        fileMan.loadProgramBankFile(
            [this, bank](bool loaded)
            {
                // A cancelled load or an empty file leaves the bank untouched.
                if (!loaded || fileMan.fileBytes.getSize() == 0)
                    return;
                const auto dumps = fileMan.fileBytes;
                link.replaceBank(bank,
                                 bankWith(bank, [&dumps](Bank_Program& b) { b.importProgramDumps(dumps); }));
                if (isBankViewShown())
                    bankView->refill();
            });
    }
    else if (id >= 200 && id < 204)
    {
        saveBank(id - 200);
    }
}

void TopBarCommands::saveProgram(const juce::MemoryBlock& record)
{
    // setSize with true pads a short record with zeros to recordSize, so the edit buffer dump
    // reads a full record.
    auto padded = record;
    padded.setSize(Bank_Program::recordSize, true);
    const auto dump = vantle::sysex::editBufferDump(static_cast<const std::uint8_t*>(padded.getData()));
    fileMan.saveSingleProgramFile(dump, recordName(padded));
}

void TopBarCommands::saveBank(int bank)
{
    Bank_Program copy{link.getBankName(bank)};
    copy.writeSlot(0, link.getBankData(bank));
    fileMan.saveProgramBankFile(copy, bank);
}

juce::PopupMenu TopBarCommands::buildBankMidiMenu() const
{
    juce::PopupMenu menu;
    juce::PopupMenu receiveBanks;
    // Receive ids 1 to 8 stand for banks 0 to 7, and transmit ids 100 to 107 likewise; 200, 250,
    // 300 and 350 are the whole-group transfers.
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

void TopBarCommands::performBankMidi(int id)
{
    auto mode = TransferMode::idle;
    int bank = 0;
    // For example, id 5 gives receiveBank for bank 4 and id 103 gives transmitBank for bank 3; any
    // other id leaves mode idle.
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
    // An unknown id or a missing output port ends here before any transfer starts.
    if (mode == TransferMode::idle || !requireOutPort())
        return;
    owner.startTransfer(mode, bank);
}

juce::PopupMenu TopBarCommands::buildPresetsMenu() const
{
    juce::PopupMenu menu;
    // The presets menu stays empty unless the grid is in bank mode.
    if (bankView->getGrid().getFilterMode() != StsGrid::bankMode)
        return menu;
    juce::PopupMenu factory;
    for (int b = 0; b < 4; ++b)
        factory.addItem(100 + b, bankNames[static_cast<size_t>(b)]);
    menu.addSubMenu("Load Factory Presets to", factory);
    const int current = EditorLink::currentBank(link);
    // Initialize is offered only when the current bank is 0 to 3, and performPresets checks this
    // again.
    if (current < 4)
    {
        menu.addSeparator();
        menu.addItem(99, "Initialize User Program Bank " + juce::String(current + 1));
    }
    return menu;
}

void TopBarCommands::performPresets(int id)
{
    const int current = EditorLink::currentBank(link);
    // Factory ids 100 to 103 load that factory bank into the current bank; id 102 loads factory
    // bank 2.
    if (id >= 100 && id < 104)
        link.replaceBank(current, bankWith(current, [id](Bank_Program& b) { b.loadFactoryBank(id - 100); }));
    else if (id == 99 && current < 4)
        link.replaceBank(current, bankWith(current, [](Bank_Program& b) { b.initialiseWithInitProgram(); }));
    else
        return;
    // Reached only after one of the two replaceBank calls; every other id returns first.
    bankView->refill();
}

juce::PopupMenu TopBarCommands::buildRowMenu(int bank, int program) const
{
    juce::PopupMenu menu;
    const auto name = link.getBankSlotName(bank, program);
    menu.addItem(1, "Copy Program: " + name);
    // The Paste item names the copied record, or nothing while copied is false.
    menu.addItem(2, "Paste " + (copied ? recordName(copyBuffer) : juce::String()));
    menu.addSeparator();
    menu.addItem(3, "Save " + name);
    menu.addItem(4, "Load Program ");
    return menu;
}

void TopBarCommands::performRowMenu(int id, int bank, int program)
{
    switch (id)
    {
    case 1:
        // Copy keeps the link's edit program in copyBuffer and sets copied, which Paste checks.
        copyBuffer = link.getEditProgram();
        copied = true;
        reloadEditProgram();
        break;
    case 2:
        if (copied)
        {
            // Paste writes the buffer into the clicked bank and program.
            link.storeProgram(true, bank, program, copyBuffer);
            bankView->refill();
        }
        break;
    case 3:
        saveProgram(link.getBankSlot(bank, program));
        break;
    case 4:
        fileMan.loadSingleProgramFile(
            [this, bank, program](bool loaded)
            {
                // A cancelled load or no loaded program leaves the slot unchanged.
                if (!loaded || fileMan.loadedProgram == nullptr)
                    return;
                link.storeProgram(true, bank, program, fileMan.loadedProgram->getRecordBytes());
                bankView->refill();
            });
        break;
    default:
        break;
    }
}

void TopBarCommands::performRowCategory(int id, int bank, int program)
{
    // Category ids are 1-based: id 1 writes 0 at categoryOffset, and id categoryCount writes
    // categoryCount - 1.
    if (id < 1 || id > categoryCount)
        return;
    auto record = link.getBankSlot(bank, program);
    // The slot is padded to recordSize first, so the byte at categoryOffset is written into a
    // full-size record.
    record.setSize(Bank_Program::recordSize, true);
    static_cast<juce::uint8*>(record.getData())[DSI_Program::categoryOffset] =
        static_cast<juce::uint8>(id - 1);
    link.storeProgram(true, bank, program, record);
    bankView->refill();
}

void TopBarCommands::gridChanged(StsGrid* grid)
{
    // Only clicks in the bank view's own grid are handled.
    if (grid != &bankView->getGrid())
        return;
    const int bank = grid->getClickedBank();
    const int program = grid->getClickedProgram();
    if (!ProgramStore::isValidSlot(bank, program))
        return;
    // Bank and program flatten into one program number: bank 2, program 5 gives 2 *
    // programsPerBank + 5.
    link.programNumberToBankAndProgram(bank * MidiCntrState::programsPerBank + program);
    switch (grid->getAction())
    {
    case StsGrid::rowSelected:
        // When loaded data is in use, the slot's record is stored with false at 0, 0; otherwise
        // the flat number goes to selectProgram.
        if (link.isUseLoadedData())
            link.storeProgram(false, 0, 0, link.getBankSlot(bank, program));
        else
            link.selectProgram(bank * MidiCntrState::programsPerBank + program, true, true);
        break;
    case StsGrid::categoryCellMenu:
        // These menus open with no anchor button, and the lambdas capture the clicked slot so the
        // chosen id applies to that row.
        showMenu(buildCategoryMenu(), nullptr,
                 [this, bank, program](int r) { performRowCategory(r, bank, program); });
        break;
    case StsGrid::rowMenu:
        showMenu(buildRowMenu(bank, program), nullptr,
                 [this, bank, program](int r) { performRowMenu(r, bank, program); });
        break;
    default:
        break;
    }
}
