#pragma once

#include "editor/BankComp.h"
#include "editor/WriteSnd.h"
#include "files/FileMan.h"
#include "midi/MidiCntrState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MainComp;

// What the editor's command strip and the bank view do: the top bar's commands and their menus, the
// channel menu, the program display's menus, the bank view with its menus and grid actions, the write
// dialog, the copy buffer and the results of checked writes and stalled receives.
//
// Menus are built by functions that a test can inspect and carried out by functions that take the
// chosen id; shown, they open at their button and call back when closed (a cancelled menu gives 0,
// which changes nothing).
class TopBarCommands : public stsbutChangeListener,
                       public juce::ChangeListener,
                       public GridListener,
                       private juce::ComponentListener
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

    static inline const juce::String noOutPortText{"NO MIDI OUT PORT OPEN"};

    TopBarCommands(MainComp& owner, MidiCntrState& link);
    ~TopBarCommands() override;

    void command(int id);

    // ---- bank view
    void setBankViewShown(bool show);
    bool isBankViewShown() const;
    BankComp& getBankView() noexcept { return *bankView; }
    // Places the bank view and the write dialog after the editor changed its size.
    void layout();
    // The section panel's own height: while the bank view is shown the panel is cut to its top bar and
    // this is the height it gets back when the view closes.
    int getPanelHeight() const;

    // ---- write dialog
    void setWriteDialogOpen(bool open);
    WriteSnd* getWriteDialog() const noexcept { return writeDialog.get(); }
    // WRITE: the edit program with the dialog's name and category into the destination, checked.
    void writeFromDialog();

    // ---- copy buffer
    bool hasCopy() const noexcept { return copied; }
    const juce::MemoryBlock& getCopy() const noexcept { return copyBuffer; }

    // ---- menus: built ...
    juce::PopupMenu buildProgramFileMenu() const;
    juce::PopupMenu buildEditMenu() const;
    juce::PopupMenu buildSendMenu() const;
    static juce::PopupMenu buildChannelMenu();
    juce::PopupMenu buildProgramMenu() const;
    static juce::PopupMenu buildCategoryMenu();
    static juce::PopupMenu buildBankFileMenu();
    juce::PopupMenu buildBankMidiMenu() const;
    // Empty while the bank view's list is in category mode.
    juce::PopupMenu buildPresetsMenu() const;
    juce::PopupMenu buildRowMenu(int bank, int program) const;

    // ---- ... and carried out
    void performProgramFile(int id);
    void performEdit(int id);
    void performSend(int id);
    void performChannel(int id);
    void performProgramMenu(int id);
    void performDisplayCategory(int id);
    void performBankFile(int id);
    void performBankMidi(int id);
    void performPresets(int id);
    void performRowMenu(int id, int bank, int program);
    void performRowCategory(int id, int bank, int program);
    void performWriteCategory(int id);

    // The items of a menu as text, one per line, submenus indented ("---" for a separator, "[x]" for
    // a ticked item); for tests and snapshots.
    static juce::String menuText(const juce::PopupMenu& menu, int indent = 0);

    // Instead of showing a menu, hand it to this function and carry out the id it returns (tests).
    std::function<int(const juce::PopupMenu&)> menuChooser;
    FileMan& getFileMan() noexcept { return fileMan; }

    // An editor event; true when it was one of these commands' (bank changes, write results, stalls).
    bool handleEvent(const LinkEvent& event);

    void buttonChanged(StsBut* button) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void gridChanged(StsGrid* grid) override;

private:
    // The bank view ends where the keyboard panel starts, also while that panel is dragged.
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;

    bool requireOutPort();
    void showMenu(juce::PopupMenu menu, juce::Component* target, std::function<void(int)> perform);
    void reloadEditProgram();
    void saveProgram(const juce::MemoryBlock& record);
    void saveBank(int bank);
    void showStatus(const juce::String& text);
    juce::MemoryBlock bankWith(int bank, const std::function<void(Bank_Program&)>& change) const;

    MainComp& owner;
    MidiCntrState& link;
    std::unique_ptr<BankComp> bankView;
    int panelHeightBehindBankView = 0;
    std::unique_ptr<WriteSnd> writeDialog;
    FileMan fileMan;
    juce::MemoryBlock copyBuffer;
    bool copied = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TopBarCommands)
};
