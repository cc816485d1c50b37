#pragma once

#include "files/ProgramLibrary.h"
#include "files/ui/ScrollingRowList.h"

class StsFile;

// Told when the library list selected a row (rowSelected) or was rebuilt (refreshed).
class StsFileListener
{
public:
    static constexpr int rowSelected = 201;
    static constexpr int refreshed = 202;

    virtual ~StsFileListener() = default;
    virtual void listChanged(StsFile* list, int code) = 0;
};

// The library's program list: it owns the library and shows its visible rows (row number, name as the
// library shows it, category name).
class StsFile : public ScrollingRowList
{
public:
    StsFile();

    ProgramLibrary& getLibrary() noexcept { return library; }
    const ProgramLibrary& getLibrary() const noexcept { return library; }

    void addListener(StsFileListener* listener);
    void removeListener(StsFileListener* listener);

    // Rebuilds the rows with the filter mode, back at the top, and tells the listeners (refreshed).
    void refreshList(ProgramLibrary::Filter mode);
    // Selects a row, scrolls it into view and tells the listeners (rowSelected).
    void selectRow(int row);
    // Tells the listeners that the library changed its rows itself (after an add, a delete, an import).
    void libraryChanged();

    int getNumRows() const override { return library.getVisibleCount(); }
    RowText getRowText(int row) const override;
    int getSelectedRow() const override { return library.getSelectedRow(); }

protected:
    void rowClicked(int row, bool doubleClick) override;

private:
    void tell(int code);

    ProgramLibrary library;
    juce::Array<StsFileListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsFile)
};
