#pragma once

#include "model/Bank_Program.h"
#include "widgets/art/StretchedPicture.h"
#include "widgets/art/StsResor.h"
#include "widgets/status/ProgramListSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class StsGrid;

// Told after every action on a program list; the listener reads the action and the clicked row.
class GridListener
{
public:
    virtual ~GridListener() = default;
    virtual void gridChanged(StsGrid* grid) = 0;
};

// The program list of the bank view and the write dialog: one bank's 99 programs, or every user-bank
// program of one category, two lines per row (location, layer mode and arp mark; name and category),
// with a scroll strip at the right.
//
// A press on a row selects it and reports rowSelected; a right-button press then reports
// categoryCellMenu (on the third column) or rowMenu (elsewhere). The list reads its programs as copies
// from a ProgramListSource, so a short or missing bank shows empty rows instead of reading past its end.
class StsGrid : public juce::Component, public juce::ChangeListener
{
public:
    // Filter modes.
    static constexpr int bankMode = 0;
    static constexpr int categoryMode = 1;

    // Action codes.
    static constexpr int rowSelected = 91;
    static constexpr int categoryCellMenu = 88;
    static constexpr int rowMenu = 90;

    static constexpr int banksListed = 8;     // U1..U4, F1..F4
    static constexpr int userBanksListed = 4; // the banks a category lists
    static constexpr int programsPerBank = Bank_Program::slotCount;

    struct Row
    {
        int program = 0;
        int bank = 0;
    };

    // A list over a store of banks (the MIDI link's mirrored banks, a file's).
    explicit StsGrid(std::unique_ptr<ProgramListSource> source);
    ~StsGrid() override;

    // Mode 0: programs 0..98 of bank `value` (0..7; any other bank lists nothing). Mode 1: every program
    // of the user banks 0..3 whose category byte equals `value`, bank by bank. Clears the selection and
    // scrolls to the top.
    void setFilter(int mode, int value);
    int getFilterMode() const { return filterMode; }
    int getFilterValue() const { return filterValue; }

    void setColumnWidths(const juce::Array<int>& widths);
    void setRowHeight(int height);
    void setFontHeight(float height);
    void setScrollbarWidth(int width);
    int getRowHeight() const { return rowHeight; }
    int getScrollbarWidth() const { return scrollbarWidth; }

    // Scrolls so that `row` is the top row, limited to 0 .. rowCount - visible rows.
    void scrollTo(int row);
    // Selects a row without telling the listeners (-1 clears); a row outside the list clears too.
    void setSelectedRow(int row);
    // The row that lists (bank, program), or -1.
    int rowOf(int bank, int program) const;

    int getRowCount() const { return static_cast<int>(rows.size()); }
    int getTopRow() const { return topRow; }
    int getSelectedRow() const { return selectedRow; }
    int getVisibleRowCount() const;
    int getMaxTopRow() const;
    Row getRow(int row) const;

    int getAction() const { return action; }
    int getClickedProgram() const { return clickedProgram; }
    int getClickedBank() const { return clickedBank; }
    int getClickedColumn() const { return clickedColumn; }

    void addListener(GridListener* listener);
    void removeListener(GridListener* listener);

    // The name as the list prints it: the 16 name bytes, each byte 32..127 as its character and any
    // other as "A"; bytes the record does not hold count as 0.
    static juce::String listName(const juce::MemoryBlock& record);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    // A change message from the bank store: repaint with the new content.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    int columnAt(int x) const;
    void notifyListeners();
    void followThumb(float y);
    void paintRow(juce::Graphics& g, int row, juce::Rectangle<int> area);
    void paintScrollStrip(juce::Graphics& g);

    std::unique_ptr<ProgramListSource> source;
    std::vector<Row> rows;
    int filterMode = bankMode;
    int filterValue = 0;
    int topRow = 0;
    int selectedRow = -1;
    int rowHeight = 46;
    float fontHeight = 14.0f;
    juce::Array<int> columnWidths{50, 140, 100, 0};
    int clickedColumn = -1;
    int clickedProgram = -1;
    int clickedBank = -1;
    int action = 0;
    int scrollbarWidth = 18;
    int thumbHeight = 31;
    bool scrollbarGrabbed = false;

    // Reused to read the layer-mode text and arp mark of a row's record.
    Bank_Program rowReader{"row"};
    juce::SharedResourcePointer<StsResor> pictures;
    StretchedPicture rowBackground{vantle::PictureId::gridRow};

    juce::Array<GridListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StsGrid)
};
