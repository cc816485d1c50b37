#include "editor/TopBarCommands.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "model/DSI_Program.h"
#include "model/ParDes.h"
#include "model/ProgramRecord.h"
#include "model/Prophet12Sysex.h"

#include <array>

namespace
{
constexpr int firstProgramMenuBank = 100000;
constexpr int firstProgramMenuProgram = 1000;

// The pages the Voice Parameters items show, and the items' texts (the bracketed digit is the key that
// shows the same page from the key play panel).
constexpr std::array<int, 9> voicePages{1, 2, 3, 4, 5, 6, 7, 10, 11};
const std::array<const char*, 9> voiceItems{
    "OSCILLATORS            [1] ",         "CHARACTER                [2] ",
    "VCA / LPF / HPF           [3] ",      "HPF / FEEDBACK           [4] ",
    "VCA                           [5] ",  "FEEDBACK  / DELAY      [6] ",
    "LFO                            [7] ", "MODS                        [8] ",
    "ARP / SLIDERS            [9] "};
} // namespace

using namespace TopBarTexts;

TopBarCommands::TopBarCommands(MainComp& ownerToUse, MidiCntrState& linkToUse)
    : owner(ownerToUse), link(linkToUse), fileMan(std::make_unique<OverlayFileDialogRunner>(ownerToUse))
{
    bankView = std::make_unique<BankComp>(link);
    bankView->addChangeListener(this);
    bankView->getOkButton().addListener(this);
    bankView->getGrid().addListener(this);
    owner.addChildComponent(*bankView);
    bankView->setBounds(-20, topBarHeight, 10, 10);

    auto& panel = owner.getPanel();
    panel.getTopBar().addButtonListener(this);
    panel.getTopBar().getChannelLabel().addChangeListener(this);
    panel.getTopBar().showChannel(EditorLink::midiChannel(link));
    panel.getProgramDisplay().addChangeListener(this);
    owner.getKeyboard().addComponentListener(this);
}

TopBarCommands::~TopBarCommands()
{
    *alive = false;
    // Gone with the editor, now: the dialog's list reads the link, which may go next.
    if (writeDialog != nullptr)
    {
        writeDialog->getWriteButton().removeListener(this);
        writeDialog->getCancelButton().removeListener(this);
        writeDialog->getDisplay().removeChangeListener(this);
        owner.removeChildComponent(writeDialog.get());
        writeDialog.reset();
    }
    owner.getKeyboard().removeComponentListener(this);
    auto& panel = owner.getPanel();
    panel.getTopBar().removeButtonListener(this);
    panel.getTopBar().getChannelLabel().removeChangeListener(this);
    panel.getProgramDisplay().removeChangeListener(this);
    bankView->removeChangeListener(this);
    bankView->getOkButton().removeListener(this);
    bankView->getGrid().removeListener(this);
    owner.removeChildComponent(bankView.get());
}

// ================================================================================================
// Commands

void TopBarCommands::command(int id)
{
    auto& topBar = owner.getPanel().getTopBar();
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
        if (writeDialog == nullptr)
            setBankViewShown(!isBankViewShown());
        break;
    case file:
        showMenu(buildProgramFileMenu(), buttonFor(id), [this](int r) { performProgramFile(r); });
        break;
    case edit:
        showMenu(buildEditMenu(), buttonFor(id), [this](int r) { performEdit(r); });
        break;
    case midi:
        // The setup panel opens and closes from here, but not over the write dialog.
        if (writeDialog == nullptr)
            owner.getMidiSetup().setSetupShown(!owner.getMidiSetup().isSetupShown());
        break;
    case send:
        if (requireOutPort())
            showMenu(buildSendMenu(), buttonFor(id), [this](int r) { performSend(r); });
        break;
    case receive:
        if (requireOutPort())
            link.requestEditBuffer();
        break;
    case write:
        if (writeDialog != nullptr)
            setWriteDialogOpen(false);
        else if (requireOutPort())
            setWriteDialogOpen(true);
        break;
    default:
        break;
    }
}

bool TopBarCommands::requireOutPort()
{
    if (link.isOutputOpen())
        return true;
    owner.showMessage(noOutPortText);
    return false;
}

void TopBarCommands::showMenu(juce::PopupMenu menu, juce::Component* target, std::function<void(int)> perform)
{
    if (menuChooser)
    {
        perform(menuChooser(menu));
        return;
    }
    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent(target);
    else
        options = options.withMousePosition();
    std::weak_ptr<bool> stillAlive = alive;
    menu.showMenuAsync(options,
                       [stillAlive, perform](int result)
                       {
                           if (!stillAlive.expired() && result != 0)
                               perform(result);
                       });
}

void TopBarCommands::showStatus(const juce::String& text)
{
    owner.getKeyboard().setStatusText(text);
    owner.getKeyboard().repaint();
}

void TopBarCommands::reloadEditProgram()
{
    link.storeProgram(false, 0, 0, link.getEditProgram());
}

// ================================================================================================
// Menus of the top bar

juce::PopupMenu TopBarCommands::buildProgramFileMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(1, "Load Single Program");
    menu.addItem(2, "Save " + link.getEditProgramName());
    menu.addSeparator();
    menu.addItem(3, "About");
    return menu;
}

void TopBarCommands::performProgramFile(int id)
{
    switch (id)
    {
    case 1:
        // The dialog belongs to fileMan, a member: it never answers once this object is gone.
        fileMan.loadSingleProgramFile(
            [this](bool loaded)
            {
                if (loaded && fileMan.loadedProgram != nullptr)
                    link.storeProgram(false, 0, 0, fileMan.loadedProgram->getRecordBytes());
            });
        break;
    case 2:
        saveProgram(link.getEditProgram());
        break;
    case 3:
        if (writeDialog == nullptr)
            owner.setAboutShown(true, 0);
        break;
    default:
        break;
    }
}

juce::PopupMenu TopBarCommands::buildEditMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(1, "Copy Program: " + link.getEditProgramName());
    menu.addItem(2, "Paste " + (copied ? recordName(copyBuffer) : juce::String()));
    menu.addSeparator();
    juce::PopupMenu voice;
    for (size_t i = 0; i < voiceItems.size(); ++i)
        voice.addItem(101 + static_cast<int>(i), voiceItems[i]);
    menu.addSubMenu("Voice Parameters ", voice);
    return menu;
}

void TopBarCommands::performEdit(int id)
{
    if (id == 1)
    {
        copyBuffer = link.getEditProgram();
        copied = true;
        reloadEditProgram();
    }
    else if (id == 2)
    {
        if (copied)
            link.storeProgram(false, 0, 0, copyBuffer);
    }
    else if (id >= 101 && id < 101 + static_cast<int>(voicePages.size()))
    {
        owner.getPanel().showPage(voicePages[static_cast<size_t>(id - 101)]);
    }
}

juce::PopupMenu TopBarCommands::buildSendMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(1, "Current Preset: " + link.getEditProgramName());
    menu.addItem(2, "FX Bank Preset: " +
                        link.getProgramBankSlotName(juce::jmax(0, link.getPluginProgramIndex())));
    return menu;
}

void TopBarCommands::performSend(int id)
{
    if (id != 1 && id != 2)
        return;
    if (!requireOutPort())
        return;
    if (id == 1)
        reloadEditProgram();
    else
        link.loadPluginProgram();
    link.transmitEditProgram();
}

juce::PopupMenu TopBarCommands::buildChannelMenu()
{
    juce::PopupMenu menu;
    for (int n = 1; n <= 16; ++n)
        menu.addItem(n, "Channel " + juce::String(n));
    return menu;
}

void TopBarCommands::performChannel(int id)
{
    if (id < 1 || id > 16)
        return;
    link.setMidiChannel(id);
    link.setSettingsByte(6, id);
    owner.getPanel().getTopBar().showChannel(id);
}

juce::PopupMenu TopBarCommands::buildProgramMenu() const
{
    juce::PopupMenu menu;
    const int current = EditorLink::currentBank(link);
    for (int b = 0; b < 4; ++b)
        menu.addItem(firstProgramMenuBank + b, link.getBankName(b), true, b == current);
    menu.addSeparator();
    for (int p = 0; p < MidiCntrState::programsPerBank; ++p)
        menu.addItem(firstProgramMenuProgram + p, link.getBankSlotName(current, p));
    return menu;
}

void TopBarCommands::performProgramMenu(int id)
{
    int bank = EditorLink::currentBank(link);
    int program = EditorLink::currentProgram(link);
    if (id >= firstProgramMenuBank && id < firstProgramMenuBank + 4)
        bank = id - firstProgramMenuBank;
    else if (id >= firstProgramMenuProgram && id < firstProgramMenuProgram + MidiCntrState::programsPerBank)
        program = id - firstProgramMenuProgram;
    else
        return;
    link.selectProgram(bank * MidiCntrState::programsPerBank + program, true, true);
    if (isBankViewShown())
        bankView->showBank(bank, program);
}

juce::PopupMenu TopBarCommands::buildCategoryMenu()
{
    juce::PopupMenu menu;
    for (int c = 0; c < categoryCount; ++c)
        menu.addItem(c + 1, ParDes::categoryName(c));
    return menu;
}

void TopBarCommands::performDisplayCategory(int id)
{
    if (id < 1 || id > categoryCount)
        return;
    link.storeParameter(DSI_Program::categoryOffset, id - 1);
    const int category = link.getParameterValue(DSI_Program::categoryOffset);
    owner.getPanel().getProgramDisplay().showInfo(category, ParDes::categoryName(category));
}

// ================================================================================================
// Write dialog

void TopBarCommands::setWriteDialogOpen(bool open)
{
    if (open)
    {
        if (writeDialog != nullptr)
            return;
        const auto record = link.getEditProgram();
        const int category =
            record.getSize() > static_cast<size_t>(DSI_Program::categoryOffset)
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
        layout();
        return;
    }
    if (writeDialog == nullptr)
        return;
    writeDialog->getWriteButton().removeListener(this);
    writeDialog->getCancelButton().removeListener(this);
    writeDialog->getDisplay().removeChangeListener(this);
    owner.removeChildComponent(writeDialog.get());
    // Closed from inside its own button's click: deleted once that click has returned.
    std::shared_ptr<WriteSnd> old(std::move(writeDialog));
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync([old] {});
}

void TopBarCommands::writeFromDialog()
{
    if (writeDialog == nullptr || !requireOutPort())
        return;
    const int bank = writeDialog->getDestinationBank();
    const int program = writeDialog->getDestinationProgram();
    auto record = link.getEditProgram();
    record.setSize(Bank_Program::recordSize, true);
    auto* bytes = static_cast<juce::uint8*>(record.getData());
    vantle::record::writeName(writeDialog->getName(), bytes + DSI_Program::nameOffset);
    bytes[DSI_Program::categoryOffset] = static_cast<juce::uint8>(writeDialog->getCategory());

    link.writeProgramChecked(record, bank, program);
    link.programNumberToBankAndProgram(bank * MidiCntrState::programsPerBank + program);
    link.storeProgram(false, 0, 0, record);
    showStatus("WRITING " + WriteSnd::locationText(bank, program) + "...");
    setWriteDialogOpen(false);
    if (isBankViewShown())
        bankView->showBank(bank, program);
}

void TopBarCommands::performWriteCategory(int id)
{
    if (writeDialog != nullptr && id >= 1 && id <= categoryCount)
        writeDialog->setCategory(id - 1);
}

// ================================================================================================
// Notifications

void TopBarCommands::buttonChanged(StsBut* button)
{
    if (button == nullptr)
        return;
    auto& topBar = owner.getPanel().getTopBar();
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
            setWriteDialogOpen(false);
            setBankViewShown(false);
            return;
        }
    if (button == &bankView->getOkButton())
    {
        if (writeDialog == nullptr)
            setBankViewShown(false);
        return;
    }
    if (writeDialog != nullptr && button == &writeDialog->getWriteButton())
        writeFromDialog();
    else if (writeDialog != nullptr && button == &writeDialog->getCancelButton())
        setWriteDialogOpen(false);
}

void TopBarCommands::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& panel = owner.getPanel();
    if (source == bankView.get())
    {
        switch (bankView->getLastCode())
        {
        case BankComp::bankPressed:
            if (bankView->getGrid().getFilterMode() == StsGrid::bankMode)
            {
                const int bank = bankView->getPressedBank();
                link.selectProgram(bank * MidiCntrState::programsPerBank + EditorLink::currentProgram(link),
                                   true, true);
                bankView->showBank(bank, EditorLink::currentProgram(link));
            }
            break;
        case BankComp::presetsPressed:
            if (bankView->getGrid().getFilterMode() == StsGrid::bankMode)
                showMenu(buildPresetsMenu(), &bankView->getPresetsButton(),
                         [this](int r) { performPresets(r); });
            break;
        case BankComp::useLoadedDataChanged:
            link.setUseLoadedData(!link.isUseLoadedData());
            bankView->getUseLoadedData().setOn(link.isUseLoadedData());
            break;
        case BankComp::filePressed:
            showMenu(buildBankFileMenu(), &bankView->getFileButton(), [this](int r) { performBankFile(r); });
            break;
        case BankComp::midiPressed:
            showMenu(buildBankMidiMenu(), &bankView->getMidiButton(), [this](int r) { performBankMidi(r); });
            break;
        default:
            break;
        }
        return;
    }
    if (source == &panel.getTopBar().getChannelLabel())
    {
        showMenu(buildChannelMenu(), &panel.getTopBar().getChannelLabel(),
                 [this](int r) { performChannel(r); });
        return;
    }
    if (source == &panel.getProgramDisplay())
    {
        auto& display = panel.getProgramDisplay();
        if (display.getClickedArea() == LCD_Comp::numberArea)
            showMenu(buildProgramMenu(), &display, [this](int r) { performProgramMenu(r); });
        else if (display.getClickedArea() == LCD_Comp::infoArea)
            showMenu(buildCategoryMenu(), &display, [this](int r) { performDisplayCategory(r); });
        return;
    }
    if (writeDialog != nullptr && source == &writeDialog->getDisplay() &&
        writeDialog->getDisplay().getClickedArea() == LCD_Comp::infoArea)
        showMenu(buildCategoryMenu(), &writeDialog->getDisplay(), [this](int r) { performWriteCategory(r); });
}

bool TopBarCommands::handleEvent(const LinkEvent& event)
{
    switch (event.kind)
    {
    case LinkEvent::Kind::bankChanged:
        if (isBankViewShown())
            bankView->refill();
        return true;
    case LinkEvent::Kind::writeVerified:
        showStatus("WRITTEN " + WriteSnd::locationText(event.bank, event.program) + " - VERIFIED");
        return true;
    case LinkEvent::Kind::writeNotConfirmed:
        showStatus({});
        owner.showMessage("WRITE NOT CONFIRMED: " + WriteSnd::locationText(event.bank, event.program));
        return true;
    case LinkEvent::Kind::receiveStalled:
        if (auto* progress = owner.getProgress())
            progress->showStalled("NO ANSWER");
        return true;
    default:
        return false;
    }
}

juce::String TopBarCommands::menuText(const juce::PopupMenu& menu, int indent)
{
    juce::String text;
    const auto pad = juce::String::repeatedString("    ", indent);
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            text << pad << "---\n";
            continue;
        }
        text << pad << (item.isTicked ? "[x] " : "") << item.text;
        if (item.itemID != 0)
            text << "  (" << item.itemID << ")";
        text << "\n";
        if (item.subMenu != nullptr)
            text << menuText(*item.subMenu, indent + 1);
    }
    return text;
}
