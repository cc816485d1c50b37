#pragma once

#include "editor/BankComp.h"
#include "editor/CommandSupport.h"
#include "editor/CopyBuffer.h"
#include "editor/TransferController.h"
#include "midi/EditorSession.h"
#include "midi/LinkEvent.h"
#include "midi/ProgramAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MainComp;

// The bank view and what it does: showing it in place of the section strip, its FILE, MIDI and
// presets menus, its bank and switch buttons, and the grid's row clicks and row menus.
class BankViewCommands : public juce::ChangeListener, public GridListener, private juce::ComponentListener
{
public:
    BankViewCommands(MainComp& owner, ProgramAccess& link, EditorSession& session, CommandSupport& support,
                     CopyBuffer& copy, TransferController& transfers);
    ~BankViewCommands() override;

    BankComp& getView() noexcept { return *bankView; }
    void setShown(bool show);
    bool isShown() const;
    // Shows the bank with the program marked, when the view is up.
    void showBankIfShown(int bank, int program);
    // Places the view after the editor changed its size.
    void layout();
    // The section panel's own height: while the bank view is shown the panel is cut to its top bar and
    // this is the height it gets back when the view closes.
    int getPanelHeight() const;

    // ---- menus: built ...
    static juce::PopupMenu buildBankFileMenu();
    juce::PopupMenu buildBankMidiMenu() const;
    // Empty while the list is in category mode.
    juce::PopupMenu buildPresetsMenu() const;
    juce::PopupMenu buildRowMenu(int bank, int program) const;

    // ---- ... and carried out
    void performBankFile(int id);
    void performBankMidi(int id);
    void performPresets(int id);
    void performRowMenu(int id, int bank, int program);
    void performRowCategory(int id, int bank, int program);

    // A link event; true when it was the bank view's (a bank changed).
    bool handleEvent(const LinkEvent& event);

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void gridChanged(StsGrid* grid) override;

private:
    // The bank view ends where the keyboard panel starts, also while that panel is dragged.
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    void saveBank(int bank);
    juce::MemoryBlock bankWith(int bank, const std::function<void(Bank_Program&)>& change) const;

    MainComp& owner;
    ProgramAccess& link;
    EditorSession& session;
    CommandSupport& support;
    CopyBuffer& copy;
    TransferController& transfers;
    std::unique_ptr<BankComp> bankView;
    int panelHeightBehindBankView = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BankViewCommands)
};
