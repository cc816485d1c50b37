/*
 * Draws a virtual list of fixed-height rows whose count, text and selection come from the
 * subclass, with topRow as its only scroll state. Every scroll path (wheel, bar presses, thumb
 * drag, timer repeats and showRow) ends in setTopRow, which clamps the value and calls scrolled.
 * The bar and thumb are computed on demand from the row count and the height, so painting, hit
 * tests and dragging always agree. A press near either end of the bar starts the timer, which
 * steps by repeatStep until mouseUp clears it.
 */
#include "files/ui/ScrollingRowList.h"

#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 rowFill = 0xFF3B3B43;
constexpr juce::uint32 selectedFill = 0xFF7B7F95;
constexpr juce::uint32 rowOutline = 0xFF202024;
constexpr juce::uint32 rowText = 0xFFE8E6EC;
constexpr juce::uint32 categoryText = 0xFFB8C4D8;
constexpr juce::uint32 trackFill = 0xFF232327;
constexpr juce::uint32 thumbFill = 0xFF8A8FA8;
} // namespace

ScrollingRowList::ScrollingRowList()
{
    // Clicks on the list leave keyboard focus where it was.
    setWantsKeyboardFocus(false);
}

ScrollingRowList::~ScrollingRowList()
{
    stopTimer();
}

void ScrollingRowList::setTopRow(int row)
{
    // The upper bound is the row count minus the rows in view, never below 0: 40 rows with 15 in
    // view allow 0 to 25, and 10 rows allow only 0. An unchanged value returns early, so scrolled
    // reports only real moves.
    const int limited = juce::jlimit(0, juce::jmax(0, getNumRows() - rowsInView()), row);
    if (limited == topRow)
        return;
    topRow = limited;
    repaint();
    scrolled();
}

void ScrollingRowList::showRow(int row)
{
    // Negative rows, such as having no selection, are ignored. A row below the view becomes the
    // last row in view: row 30 with 15 in view gives a top row of 16.
    if (row < 0)
        return;
    if (row < topRow)
        setTopRow(row);
    else if (row >= topRow + rowsInView())
        setTopRow(row - rowsInView() + 1);
}

int ScrollingRowList::rowAt(juce::Point<int> position) const
{
    // Points below the last whole row slot, or on the bar, are not rows, and slots past the end of
    // the rows give -1 too.
    if (position.x < 0 || position.y < 0 || position.y >= rowsInView() * rowHeight)
        return -1;
    if (hasScrollBar() && barArea().contains(position))
        return -1;
    const int row = topRow + position.y / rowHeight;
    return row < getNumRows() ? row : -1;
}

juce::Rectangle<int> ScrollingRowList::barArea() const
{
    // The bar's height covers only the whole rows in view, not any leftover pixels below them.
    return {getWidth() - scrollBarWidth, 0, scrollBarWidth, rowsInView() * rowHeight};
}

juce::Rectangle<float> ScrollingRowList::thumbArea() const
{
    // The thumb's height is the share of rows in view, at least 16 pixels, and its offset is
    // topRow's share of the scroll range. For 60 rows, 15 in view and a 506-pixel inner bar, the
    // height is 126.5 and a top row of 45 puts the thumb at the bottom. The jmax guards keep both
    // divisions off zero.
    const auto bar = barArea().toFloat().reduced(2.0f);
    const int rows = juce::jmax(1, getNumRows());
    const float shown = juce::jmin(1.0f, static_cast<float>(rowsInView()) / static_cast<float>(rows));
    const float height = juce::jmax(16.0f, bar.getHeight() * shown);
    const int range = juce::jmax(1, rows - rowsInView());
    const float y =
        bar.getY() + (bar.getHeight() - height) * static_cast<float>(topRow) / static_cast<float>(range);
    return {bar.getX(), y, bar.getWidth(), height};
}

void ScrollingRowList::paint(juce::Graphics& g)
{
    const bool bar = hasScrollBar();
    // When the bar shows, rows are narrowed to leave room for it plus a 2-pixel gap.
    const int width = getWidth() - (bar ? scrollBarWidth + 2 : 0);
    const int last = juce::jmin(getNumRows(), topRow + rowsInView());
    lastPaintedRows = 0;
    const auto clip = g.getClipBounds();
    for (int row = topRow; row < last; ++row)
    {
        const juce::Rectangle<int> area(0, (row - topRow) * rowHeight, width, rowHeight);
        // Rows outside the clip region are skipped and are not counted in lastPaintedRows.
        if (!clip.intersects(area))
            continue;
        paintRow(g, row, area);
        ++lastPaintedRows;
    }
    if (bar)
    {
        g.setColour(juce::Colour(trackFill));
        g.fillRoundedRectangle(barArea().toFloat(), 4.0f);
        g.setColour(juce::Colour(thumbFill));
        g.fillRoundedRectangle(thumbArea(), 3.0f);
    }
}

void ScrollingRowList::paintRow(juce::Graphics& g, int row, juce::Rectangle<int> area) const
{
    const bool selected = row == getSelectedRow();
    const auto text = getRowText(row);
    const auto plate = area.toFloat().reduced(1.0f);
    g.setColour(juce::Colour(selected ? selectedFill : rowFill));
    g.fillRoundedRectangle(plate, 4.0f);
    g.setColour(juce::Colour(rowOutline));
    g.drawRoundedRectangle(plate, 4.0f, 2.0f);

    const int style = selected ? juce::Font::bold : juce::Font::plain;
    g.setColour(juce::Colour(rowText));
    g.setFont(StsResor::arialFont(14.0f).withStyle(style));
    g.drawText(text.number, area.getX() + 7, area.getY() + 4, 34, 16, juce::Justification::centredLeft,
               false);
    g.setFont(StsResor::arialFont(15.0f).withStyle(style));
    // The name is clipped 106 pixels short of the right edge, leaving room for the right-aligned
    // category that ends 20 pixels from the edge.
    g.drawText(text.name, area.getX() + 44, area.getY() + 8, area.getWidth() - 150, 18,
               juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(categoryText));
    g.setFont(StsResor::arialFont(12.0f).withStyle(style));
    g.drawText(text.category, area.getX(), area.getY() + 9, area.getWidth() - 20, 16,
               juce::Justification::centredRight, true);
}

int ScrollingRowList::barStepAt(int y) const
{
    // The zones are tested in order: the top 24 pixels step up one row, the bottom 24 step down
    // one, and otherwise a press above or below the thumb pages by the rows in view. A press on
    // the thumb gives 0, and the end zones win even where the thumb overlaps them.
    if (y < repeatZone)
        return -1;
    if (y >= barArea().getBottom() - repeatZone)
        return 1;
    const auto thumb = thumbArea();
    if (static_cast<float>(y) < thumb.getY())
        return -rowsInView();
    if (static_cast<float>(y) > thumb.getBottom())
        return rowsInView();
    return 0;
}

void ScrollingRowList::mouseDown(const juce::MouseEvent& e)
{
    if (hasScrollBar() && barArea().contains(e.getPosition()))
    {
        repeatStep = barStepAt(e.y);
        scrollBy(repeatStep);
        // Only single-row steps repeat. A page step happens once per press, and a press on the
        // thumb scrolls nothing because a zero step leaves topRow unchanged.
        if (repeatStep == -1 || repeatStep == 1)
            startTimer(repeatMs);
        return;
    }
    if (const int row = rowAt(e.getPosition()); row >= 0)
        rowClicked(row, false);
}

void ScrollingRowList::mouseDrag(const juce::MouseEvent& e)
{
    // Only drags that began at or right of the bar's left edge move the list.
    if (!hasScrollBar() || e.mouseDownPosition.x < barArea().getX())
        return;
    // Dragging the thumb follows the pointer; near the ends the timer keeps stepping.
    const int step = barStepAt(e.y);
    if (step == -1 || step == 1)
    {
        repeatStep = step;
        if (!isTimerRunning())
            startTimer(repeatMs);
        return;
    }
    stopTimer();
    const auto bar = barArea().toFloat();
    // The pointer's height on the bar maps proportionally to a top row: at 40 percent with 60 rows
    // and 15 in view, the top row becomes 18.
    const float proportion =
        juce::jlimit(0.0f, 1.0f, (static_cast<float>(e.y) - bar.getY()) / bar.getHeight());
    setTopRow(juce::roundToInt(proportion * static_cast<float>(getNumRows() - rowsInView())));
}

void ScrollingRowList::mouseUp(const juce::MouseEvent&)
{
    stopTimer();
    // Clearing the step makes any timer tick still pending do nothing.
    repeatStep = 0;
}

void ScrollingRowList::mouseDoubleClick(const juce::MouseEvent& e)
{
    if (const int row = rowAt(e.getPosition()); row >= 0)
        rowClicked(row, true);
}

void ScrollingRowList::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Only the sign of deltaY counts, so each wheel event moves exactly one row, down for a
    // negative delta.
    if (wheel.deltaY < 0.0f)
        scrollBy(1);
    else if (wheel.deltaY > 0.0f)
        scrollBy(-1);
}

void ScrollingRowList::timerCallback()
{
    // A zero step stops the timer instead of scrolling by nothing.
    if (repeatStep == 0)
    {
        stopTimer();
        return;
    }
    scrollBy(repeatStep);
}
