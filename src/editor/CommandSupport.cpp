/*
 * Holds what the top bar's commands share: menus, the out-port check, saving a program file and
 * undo steps. showMenu either hands the menu to the test chooser or shows it asynchronously, and
 * the asynchronous callback reaches perform only while this object lives. saveProgram pads a
 * record to full size before turning it into an edit-buffer dump for the file dialog.
 */
#include "editor/CommandSupport.h"

#include "editor/MainComp.h"
#include "editor/TopBarTexts.h"
#include "files/ui/OverlayFileDialogRunner.h"
#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "model/Prophet12Sysex.h"

CommandSupport::CommandSupport(MainComp& ownerToUse, const PortSetup& linkToUse,
                               const ProgramAccess& programsToUse, const Chooser& chooserToUse)
    : owner(ownerToUse), link(linkToUse), programs(programsToUse), chooser(chooserToUse),
      fileMan(std::make_unique<OverlayFileDialogRunner>(ownerToUse))
{
}

// The shared flag goes away with this object, so the weak reference held by a still-open menu's
// callback expires and that callback calls nothing.
CommandSupport::~CommandSupport()
{
    *alive = false;
}

bool CommandSupport::requireOutPort()
{
    if (link.isOutputOpen())
        return true;
    owner.showMessage(noOutPortText);
    return false;
}

void CommandSupport::showMenu(juce::PopupMenu menu, juce::Component* target, std::function<void(int)> perform)
{
    // With a chooser set, the menu is never shown and the chooser's answer goes straight to
    // perform in the same call.
    if (chooser)
    {
        perform(chooser(menu));
        return;
    }
    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent(target);
    else
        options = options.withMousePosition();
    // The callback holds only a weak reference, so an open menu does not keep the flag alive after
    // this object is destroyed.
    std::weak_ptr<bool> stillAlive = alive;
    menu.showMenuAsync(options,
                       [stillAlive, perform](int result)
                       {
                           if (!stillAlive.expired() && result != 0)
                               perform(result);
                       });
}

void CommandSupport::saveProgram(const juce::MemoryBlock& record)
{
    auto padded = record;
    // Zero-filled up to the full record size, so a short record gets zero bytes at its end before
    // the dump is built from it.
    padded.setSize(Bank_Program::recordSize, true);
    const auto dump = vantle::sysex::editBufferDump(static_cast<const std::uint8_t*>(padded.getData()));
    fileMan.saveSingleProgramFile(dump, TopBarTexts::recordName(padded));
}

juce::PopupMenu CommandSupport::buildCategoryMenu()
{
    juce::PopupMenu menu;
    // Ids start at 1 because a cancelled menu answers 0; category c gets id c + 1.
    for (int c = 0; c < TopBarTexts::categoryCount; ++c)
        menu.addItem(c + 1, ParDes::categoryName(c));
    return menu;
}

juce::String CommandSupport::menuText(const juce::PopupMenu& menu, int indent)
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
        // Items with id 0, such as submenu parents, show no id.
        if (item.itemID != 0)
            text << "  (" << item.itemID << ")";
        text << "\n";
        if (item.subMenu != nullptr)
            text << menuText(*item.subMenu, indent + 1);
    }
    return text;
}

UndoCapture CommandSupport::captureEditProgram(UndoAction action) const
{
    // The step is built on the current undo history, which is the no-op history until
    // setUndoControl is called.
    UndoCapture step(*undo, programs, action);
    step.editProgram();
    return step;
}
