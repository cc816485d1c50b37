#pragma once

#include "files/ui/ScrollingRowList.h"
#include "model/ProgramRecord.h"

class ProgramAccess;
class Plugin_File;

// Told when the preset list's selection changed (a click or a double-click on a row) or it scrolled.
class PlugFileListener
{
public:
    virtual ~PlugFileListener() = default;
    virtual void presetSelected(Plugin_File* list) = 0;
    virtual void listScrolled(Plugin_File*) {}
};

// The list of the plug-in's 99 presets: one row per slot of the "Program Bank" with the slot number from 1,
// the slot's name and its category. The names are read from the link whenever a row is painted, so the
// list always shows the bank as it is.
class Plugin_File : public ScrollingRowList
{
public:
    static constexpr int slotCount = vantle::record::slotsPerBank;

    explicit Plugin_File(const ProgramAccess& programs);

    void addListener(PlugFileListener* listener);
    void removeListener(PlugFileListener* listener);

    // Selects a slot (-1 none) and scrolls it into view; with notify the listeners are told.
    void selectSlot(int slot, bool notify);

    int getNumRows() const override { return slotCount; }
    RowText getRowText(int row) const override;
    int getSelectedRow() const override { return selectedSlot; }

protected:
    void rowClicked(int row, bool doubleClick) override;
    void scrolled() override;

private:
    const ProgramAccess& link;
    int selectedSlot = -1;
    juce::Array<PlugFileListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Plugin_File)
};
