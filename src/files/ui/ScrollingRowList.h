#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A list of program rows, 34 pixels each, that paints only the rows in view: the row number, the name and
// the category text on a rounded plate, the selected row lighter and in bold. A scroll bar is drawn on the
// right when there are more rows than fit; the wheel moves one row, a press on the bar pages, and holding
// the mouse near the bar's ends keeps scrolling every 200 ms.
//
// Subclasses say how many rows there are and what each row shows, and are told of clicks on rows.
class ScrollingRowList : public juce::Component, private juce::Timer
{
public:
    static constexpr int rowHeight = 34;
    static constexpr int shownRows = 15;
    static constexpr int designWidth = 334;
    static constexpr int scrollBarWidth = 12;
    static constexpr int repeatMs = 200;
    static constexpr int repeatZone = 24;

    struct RowText
    {
        juce::String number, name, category;
    };

    ScrollingRowList();
    ~ScrollingRowList() override;

    virtual int getNumRows() const = 0;
    virtual RowText getRowText(int row) const = 0;
    virtual int getSelectedRow() const = 0;

    int getTopRow() const noexcept { return topRow; }
    // Moves the first row in view, kept within the rows.
    void setTopRow(int row);
    void scrollBy(int rows) { setTopRow(topRow + rows); }
    // Scrolls so that the row is in view.
    void showRow(int row);
    int rowsInView() const noexcept { return juce::jmax(1, getHeight() / rowHeight); }
    bool hasScrollBar() const { return getNumRows() > rowsInView(); }
    // The row under a point in this component, or -1.
    int rowAt(juce::Point<int> position) const;
    // How many rows the last paint drew.
    int getLastPaintedRowCount() const noexcept { return lastPaintedRows; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

protected:
    // A click (or double-click) on a row that exists.
    virtual void rowClicked(int row, bool doubleClick) = 0;
    // Told after the first row in view changed.
    virtual void scrolled() {}

private:
    void timerCallback() override;
    juce::Rectangle<int> barArea() const;
    juce::Rectangle<float> thumbArea() const;
    void paintRow(juce::Graphics& g, int row, juce::Rectangle<int> area) const;
    // Scrolls a step for a press at y on the bar; returns the step (-1, 0 or 1 rows, or a page).
    int barStepAt(int y) const;

    int topRow = 0;
    int repeatStep = 0;
    int lastPaintedRows = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScrollingRowList)
};
