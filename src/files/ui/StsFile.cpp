/*
 * Puts a ProgramLibrary behind the scrolling row list: row count, text and selection are read from
 * the library, and clicks select through it. Each change to the rows or the selection scrolls as
 * needed, repaints and tells the listeners rowSelected or refreshed.
 */
#include "files/ui/StsFile.h"

#include "model/ParDes.h"

StsFile::StsFile()
{
    setTitle("Library programs");
}

void StsFile::addListener(StsFileListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void StsFile::removeListener(StsFileListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void StsFile::tell(int code)
{
    // The loop walks backwards so a listener that removes itself during its call does not cause
    // another to be skipped.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            listener->listChanged(this, code);
}

void StsFile::refreshList(ProgramLibrary::Filter mode)
{
    library.refresh(mode);
    libraryChanged();
}

void StsFile::libraryChanged()
{
    // Resetting to the top before showRow leaves a selected row beyond the first page at the
    // bottom of the view.
    setTopRow(0);
    showRow(library.getSelectedRow());
    repaint();
    tell(StsFileListener::refreshed);
}

void StsFile::selectRow(int row)
{
    library.selectRow(row);
    showRow(library.getSelectedRow());
    repaint();
    tell(StsFileListener::rowSelected);
}

void StsFile::rowClicked(int row, bool)
{
    selectRow(row);
}

ScrollingRowList::RowText StsFile::getRowText(int row) const
{
    const int record = library.recordAtRow(row);
    // A row with no record shows empty text; the row numbers shown start at 1.
    if (record < 0)
        return {};
    return {juce::String(row + 1), library.getName(record),
            ParDes::categoryName(library.getCategory(record))};
}
