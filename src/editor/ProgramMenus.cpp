/*
 * Builds the popup menus of the edit program and carries out their picks on the link. Each build
 * function makes item ids that only its matching perform function decodes, and the same ids recur
 * across menus, so a result must go to the perform of the menu it came from. Commands that replace
 * the edit program capture an undo step before the change and push it after. The constructor
 * subscribes to the channel label and the program display, changeListenerCallback opens the menu
 * each one asks for, and the destructor unsubscribes.
 */
#include "editor/ProgramMenus.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "model/DSI_Program.h"
#include "model/ParDes.h"

#include <array>

namespace
{
// Bank items start at 100000 and program items at 1000, so performProgramMenu tells them apart by
// range alone.
constexpr int firstProgramMenuBank = 100000;
constexpr int firstProgramMenuProgram = 1000;
constexpr int showChangesItem = 204;

// EDIT menu ids beside the copy buffer's 1 and 2 and the voice pages' 101..109.
constexpr int undoItem = 201;
constexpr int redoItem = 202;
constexpr int compareItem = 203;

// The pages the Voice Parameters items show, and the items' texts (the bracketed digit is the key that
// shows the same page from the key play panel).
constexpr std::array<int, 9> voicePages{1, 2, 3, 4, 5, 6, 7, 10, 11};
// Entry i is the text of EDIT item 101 + i and shows voicePages[i].
const std::array<const char*, 9> voiceItems{
    "OSCILLATORS            [1] ",         "CHARACTER                [2] ",
    "VCA / LPF / HPF           [3] ",      "HPF / FEEDBACK           [4] ",
    "VCA                           [5] ",  "FEEDBACK  / DELAY      [6] ",
    "LFO                            [7] ", "MODS                        [8] ",
    "ARP / SLIDERS            [9] "};
} // namespace

ProgramMenus::ProgramMenus(MainComp& ownerToUse, LinkRoles linkToUse, CommandSupport& supportToUse,
                           CopyBuffer& copyToUse, BankViewCommands& bankViewToUse,
                           WriteDialogCommands& writeDialogToUse)
    : owner(ownerToUse), link(linkToUse), support(supportToUse), copy(copyToUse), bankView(bankViewToUse),
      writeDialog(writeDialogToUse)
{
    auto& panel = owner.getPanel();
    panel.getTopBar().getChannelLabel().addChangeListener(this);
    // Shows the stored channel at once, so the label is right before any channel is picked.
    panel.getTopBar().showChannel(EditorLink::midiChannel(link.options));
    panel.getProgramDisplay().addChangeListener(this);
}

ProgramMenus::~ProgramMenus()
{
    auto& panel = owner.getPanel();
    panel.getTopBar().getChannelLabel().removeChangeListener(this);
    panel.getProgramDisplay().removeChangeListener(this);
}

juce::PopupMenu ProgramMenus::buildProgramFileMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(1, "Load Single Program");
    menu.addItem(2, "Save " + link.programs.getEditProgramName());
    menu.addSeparator();
    menu.addItem(3, "About");
    return menu;
}

void ProgramMenus::performProgramFile(int id)
{
    auto& fileMan = support.getFileMan();
    switch (id)
    {
    case 1:
        // The dialog belongs to the shared file manager, which goes with these commands: it never
        // answers once this object is gone.
        fileMan.loadSingleProgramFile(
            [this, &fileMan](bool loaded)
            {
                // Both the success flag and the loaded record are checked before anything is
                // stored.
                if (loaded && fileMan.loadedProgram != nullptr)
                {
                    // The step captures the edit program before storeProgram replaces it, so undo
                    // returns to the program as it was before the load.
                    auto step = support.captureEditProgram(UndoAction::loadProgram);
                    link.programs.storeProgram(false, 0, 0, fileMan.loadedProgram->getRecordBytes());
                    step.push();
                }
            });
        break;
    case 2:
        support.saveProgram(link.programs.getEditProgram());
        break;
    case 3:
        if (!writeDialog.isOpen())
            owner.setAboutShown(true, 0);
        break;
    default:
        break;
    }
}

juce::PopupMenu ProgramMenus::buildEditMenu() const
{
    juce::PopupMenu menu;
    auto& history = owner.getUndoCommands().getHistory();
    // Gives "Undo <name>" when the step can be undone and has a name, and the plain verb
    // otherwise.
    const auto named = [](const juce::String& verb, bool can, const juce::String& name)
    { return can && name.isNotEmpty() ? verb + " " + name : verb; };
    menu.addItem(undoItem, named("Undo", history.canUndo(), history.undoName()), history.canUndo());
    menu.addItem(redoItem, named("Redo", history.canRedo(), history.redoName()), history.canRedo());
    menu.addSeparator();
    menu.addItem(1, "Copy Program: " + link.programs.getEditProgramName());
    menu.addItem(2, copy.pasteItemText());
    menu.addSeparator();
    auto& compare = owner.getCompare();
    // Compare is enabled only when a comparison is possible and is ticked while comparing.
    menu.addItem(compareItem, "Compare", compare.canCompare(), compare.isComparing());
    menu.addItem(showChangesItem, "Show Changes", true, owner.getPanel().isShowingChanges());
    menu.addSeparator();
    juce::PopupMenu voice;
    for (size_t i = 0; i < voiceItems.size(); ++i)
        voice.addItem(101 + static_cast<int>(i), voiceItems[i]);
    menu.addSubMenu("Voice Parameters ", voice);
    return menu;
}

void ProgramMenus::performEdit(int id)
{
    if (id == 1)
    {
        copy.copyEditProgram(link.programs);
    }
    else if (id == 2)
    {
        if (copy.hasCopy())
        {
            auto step = support.captureEditProgram(UndoAction::paste);
            link.programs.storeProgram(false, 0, 0, copy.getCopy());
            step.push();
        }
    }
    else if (id == undoItem)
    {
        owner.getUndoCommands().undo();
    }
    else if (id == redoItem)
    {
        owner.getUndoCommands().redo();
    }
    else if (id == compareItem)
    {
        auto& compare = owner.getCompare();
        // The toggle happens only when comparing is possible, but showCompareState runs either
        // way, so the display always shows the current state.
        if (compare.canCompare())
            compare.setComparing(!compare.isComparing());
        owner.showCompareState();
    }
    else if (id == showChangesItem)
    {
        auto& panel = owner.getPanel();
        panel.setShowChanges(!panel.isShowingChanges());
    }
    else if (id >= 101 && id < 101 + static_cast<int>(voicePages.size()))
    {
        // For example, id 108 gives index 7, which is page 10.
        owner.getPanel().showPage(voicePages[static_cast<size_t>(id - 101)]);
    }
}

juce::PopupMenu ProgramMenus::buildSendMenu() const
{
    juce::PopupMenu menu;
    menu.addItem(1, "Current Preset: " + link.programs.getEditProgramName());
    // A negative plugin program index falls back to slot 0 for the item text.
    menu.addItem(2, "FX Bank Preset: " + link.programs.getProgramBankSlotName(
                                             juce::jmax(0, link.programs.getPluginProgramIndex())));
    return menu;
}

void ProgramMenus::performSend(int id)
{
    if (id != 1 && id != 2)
        return;
    // Without an output port nothing is stored or sent.
    if (!support.requireOutPort())
        return;
    if (id == 1)
        link.programs.storeProgram(false, 0, 0, link.programs.getEditProgram());
    else
    {
        // The preset replaces the edit program before it goes out: the edits are a step to come back to.
        auto step = support.captureEditProgram(UndoAction::loadProgram);
        link.programs.loadPluginProgram();
        step.push();
    }
    // Both items end by sending the edit program, which item 2 has just replaced with the preset.
    link.transfers.transmitEditProgram();
}

juce::PopupMenu ProgramMenus::buildChannelMenu()
{
    juce::PopupMenu menu;
    // Item ids equal channel numbers, so performChannel uses the id as the channel.
    for (int n = 1; n <= 16; ++n)
        menu.addItem(n, "Channel " + juce::String(n));
    return menu;
}

void ProgramMenus::performChannel(int id)
{
    if (id < 1 || id > 16)
        return;
    link.options.setMidiChannel(id);
    owner.getPanel().getTopBar().showChannel(id);
}

juce::PopupMenu ProgramMenus::buildProgramMenu() const
{
    juce::PopupMenu menu;
    // The bank items tick the current bank, and the program items list only that bank's slots.
    const int current = EditorLink::currentBank(link.programs);
    for (int b = 0; b < 4; ++b)
        menu.addItem(firstProgramMenuBank + b, link.programs.getBankName(b), true, b == current);
    menu.addSeparator();
    for (int p = 0; p < ProgramAccess::programsPerBank; ++p)
        menu.addItem(firstProgramMenuProgram + p, link.programs.getBankSlotName(current, p));
    return menu;
}

void ProgramMenus::performProgramMenu(int id)
{
    int bank = EditorLink::currentBank(link.programs);
    int program = EditorLink::currentProgram(link.programs);
    // A bank pick keeps the current program number and a program pick keeps the current bank; for
    // example, id 100002 while on program 5 selects index 2 * programsPerBank + 5.
    if (id >= firstProgramMenuBank && id < firstProgramMenuBank + 4)
        bank = id - firstProgramMenuBank;
    else if (id >= firstProgramMenuProgram && id < firstProgramMenuProgram + ProgramAccess::programsPerBank)
        program = id - firstProgramMenuProgram;
    else
        return;
    auto step = support.captureEditProgram(UndoAction::loadProgram);
    link.programs.selectProgram(bank * ProgramAccess::programsPerBank + program, true, true);
    step.push();
    // The bank view follows the new selection if it is shown.
    bankView.showBankIfShown(bank, program);
}

void ProgramMenus::performDisplayCategory(int id)
{
    // Ids 1..categoryCount store category values 0..categoryCount - 1.
    if (id < 1 || id > TopBarTexts::categoryCount)
        return;
    auto step = support.captureEditProgram(UndoAction::category);
    link.parameters.storeParameter(DSI_Program::categoryOffset, id - 1);
    step.push();
    // The display is filled from the value read back out of the parameter, not from id - 1.
    const int category = link.parameters.getParameterValue(DSI_Program::categoryOffset);
    owner.getPanel().getProgramDisplay().showInfo(category, ParDes::categoryName(category));
}

void ProgramMenus::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    auto& panel = owner.getPanel();
    if (source == &panel.getTopBar().getChannelLabel())
    {
        support.showMenu(buildChannelMenu(), &panel.getTopBar().getChannelLabel(),
                         [this](int r) { performChannel(r); });
        return;
    }
    if (source == &panel.getProgramDisplay())
    {
        auto& display = panel.getProgramDisplay();
        // A click on any other area of the display opens no menu.
        if (display.getClickedArea() == LCD_Comp::numberArea)
            support.showMenu(buildProgramMenu(), &display, [this](int r) { performProgramMenu(r); });
        else if (display.getClickedArea() == LCD_Comp::infoArea)
            support.showMenu(CommandSupport::buildCategoryMenu(), &display,
                             [this](int r) { performDisplayCategory(r); });
    }
}
