#pragma once

#include "files/ui/LibBut.h"
#include "model/ProgramRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ProgramAccess;

// Told how the store panel was closed.
class textSetCurListener
{
public:
    virtual ~textSetCurListener() = default;
    virtual void storeConfirmed(int slot) = 0;
    virtual void storeCancelled() = 0;
};

// The panel that stores the edit program into a preset slot: a name editor and the target slot, shown as
// "slot number, four spaces, slot name"; a click on the target opens the Replace menu of the 99 slots.
class TextSetCurCont : public juce::Component, private stsbutIdListener
{
public:
    static constexpr int okCode = 1201;
    static constexpr int cancelCode = 1202;
    static constexpr int slotMenuBase = 1000;
    static constexpr int slotCount = vantle::record::slotsPerBank;

    explicit TextSetCurCont(const ProgramAccess& programs);
    ~TextSetCurCont() override;

    void addListener(textSetCurListener* listener);
    void removeListener(textSetCurListener* listener);

    // Shows the panel with a name and a target slot.
    void open(const juce::String& name, int slot);
    juce::String getName() const { return nameEditor.getText(); }
    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    int getTargetSlot() const noexcept { return targetSlot; }
    void setTargetSlot(int slot);
    juce::String getTargetText() const;

    // The Replace menu: ids 1000 + slot for the 99 slots, texts as the target box shows them.
    juce::PopupMenu buildReplaceMenu() const;
    static juce::String slotText(int slot, const juce::String& name);

    LibBut& getOkButton() noexcept { return okButton; }
    LibBut& getCancelButton() noexcept { return cancelButton; }
    juce::Rectangle<int> getTargetBox() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    void buttonClicked(int buttonId) override;

    const ProgramAccess& link;
    juce::TextEditor nameEditor;
    LibBut okButton{"OK", okCode};
    LibBut cancelButton{"CANCEL", cancelCode};
    int targetSlot = 0;
    juce::Array<textSetCurListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TextSetCurCont)
};
