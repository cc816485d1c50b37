/*
 * Builds and draws a scrollable program list. setFilter fills rows with (program, bank) pairs:
 * either one bank's slots, or every user-bank record whose category byte matches, read through the
 * owned ProgramListSource. paint re-reads the record of each visible row from the source and
 * passes it through rowReader for the layer and arp text, then draws the scroll strip. Mouse
 * presses store the selection, the clicked bank, program and column and an action code, then tell
 * the listeners, who read those getters. The thumb, drags past the edges and the wheel all scroll
 * through scrollTo, which keeps topRow within 0..getMaxTopRow.
 */
#include "widgets/status/StsGrid.h"

#include "model/DSI_Program.h"
#include "model/ParDes.h"
#include "widgets/art/StsResor.h"

namespace
{
// Colours are 0xAARRGGBB values for juce::Colour, with the alpha byte first.
constexpr juce::uint32 nameColour = 0xFFD6D6D6;
constexpr juce::uint32 categoryColour = 0xFF35C5F4;
constexpr juce::uint32 selectedCategoryColour = 0xFF76D8F8;
constexpr juce::uint32 selectedRowFill = 0x22038FBE;
constexpr juce::uint32 layerColour = 0xFFFFC2A6;
constexpr juce::uint32 arpColour = 0xFFFF5E5E;
constexpr juce::uint32 stripColour = 0xFF0C0D0F;
constexpr juce::uint32 stripEdgeColour = 0xFF26282C;

// Text columns of a row and the distance between its two lines.
constexpr int firstColumnX = 7;
constexpr int layerX = 170;
constexpr int arpX = 216;
constexpr int lineTop = 4;
constexpr int lineDistance = 18;

// Reads one record byte as an int. Any index outside the block, negative or past its end, reads as
// 0, so a short or empty record gives zeros.
int recordByte(const juce::MemoryBlock& record, int index)
{
    return index >= 0 && static_cast<size_t>(index) < record.getSize() ? static_cast<int>(record[index]) : 0;
}

// Bank indices 0..3 print as U1..U4 and 4 and up as F1, F2 and so on. The program prints 1-based,
// so bank 5, program 36 gives "F2 P 37".
juce::String rowLocation(const StsGrid::Row& row)
{
    const juce::String tag =
        row.bank < 4 ? "U" + juce::String(row.bank + 1) : "F" + juce::String(row.bank - 3);
    return tag + " P " + juce::String(row.program + 1);
}
} // namespace

StsGrid::StsGrid(std::unique_ptr<ProgramListSource> programSource) : source(std::move(programSource))
{
    // This is checked only in debug builds. Every paint and every category filter dereferences
    // source, so it must not be null.
    jassert(source != nullptr);
    setTitle("Program list");
}

StsGrid::~StsGrid() = default;

juce::String StsGrid::listName(const juce::MemoryBlock& record)
{
    juce::String name;
    for (int i = 0; i < DSI_Program::nameLength; ++i)
    {
        // A byte the record lacks reads as 0, which is outside 32..127 and so prints as "A".
        const int b = recordByte(record, DSI_Program::nameOffset + i);
        name += b >= 32 && b <= 127 ? juce::String::charToString(static_cast<juce::juce_wchar>(b)) : "A";
    }
    return name;
}

void StsGrid::setFilter(int mode, int value)
{
    filterMode = mode;
    filterValue = value;
    // Rows are rebuilt from scratch. Selection and scroll are reset directly rather than through
    // scrollTo, since 0 is always a valid top row.
    rows.clear();
    // Row is initialised as {program, bank}, in that field order.
    if (mode == bankMode && value >= 0 && value < banksListed)
    {
        for (int p = 0; p < programsPerBank; ++p)
            rows.push_back({p, value});
    }
    else if (mode == categoryMode)
    {
        // Every call reads each slot of the user banks through the source, one readRecord per
        // slot. Matches are added bank by bank, in program order.
        for (int b = 0; b < userBanksListed; ++b)
            for (int p = 0; p < programsPerBank; ++p)
                if (recordByte(source->readRecord(b, p), DSI_Program::categoryOffset) == value)
                    rows.push_back({p, b});
    }
    selectedRow = -1;
    topRow = 0;
    repaint();
}

// Negative widths are stored as 0. columnAt never returns a zero-width column, because its right
// edge equals the previous one.
void StsGrid::setColumnWidths(const juce::Array<int>& widths)
{
    columnWidths.clearQuick();
    for (const int w : widths)
        columnWidths.add(juce::jmax(0, w));
}

void StsGrid::setRowHeight(int height)
{
    // The height is kept at least 1, so the divisions by rowHeight never divide by zero. scrollTo
    // then re-limits topRow for the new visible count.
    rowHeight = juce::jmax(1, height);
    scrollTo(topRow);
}

void StsGrid::setFontHeight(float height)
{
    fontHeight = juce::jlimit(4.0f, 64.0f, height);
    repaint();
}

void StsGrid::setScrollbarWidth(int width)
{
    scrollbarWidth = juce::jmax(0, width);
    repaint();
}

int StsGrid::getVisibleRowCount() const
{
    // Only whole rows count: a 200-pixel list with 46-pixel rows shows 4.
    return juce::jmax(0, getHeight() / rowHeight);
}

int StsGrid::getMaxTopRow() const
{
    // With 99 rows and 4 visible, the top row can reach 95. A list shorter than the view gives 0.
    return juce::jmax(0, getRowCount() - getVisibleRowCount());
}

void StsGrid::scrollTo(int row)
{
    const int limited = juce::jlimit(0, getMaxTopRow(), row);
    if (limited != topRow)
    {
        topRow = limited;
        repaint();
    }
}

void StsGrid::setSelectedRow(int row)
{
    const int newRow = row >= 0 && row < getRowCount() ? row : -1;
    if (newRow != selectedRow)
    {
        selectedRow = newRow;
        repaint();
    }
}

int StsGrid::rowOf(int bank, int program) const
{
    // This is a linear search returning the first match, or -1 when the pair is not listed, such
    // as a program of another category.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].bank == bank && rows[i].program == program)
            return static_cast<int>(i);
    return -1;
}

StsGrid::Row StsGrid::getRow(int row) const
{
    // A row out of range gives {-1, -1}, so callers can test a field for -1.
    return row >= 0 && row < getRowCount() ? rows[static_cast<size_t>(row)] : Row{-1, -1};
}

void StsGrid::addListener(GridListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void StsGrid::removeListener(GridListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void StsGrid::notifyListeners()
{
    // The list is copied first, so listeners added or removed during a callback do not disturb the
    // loop. The loop runs from last to first and stops at once if a callback deletes this grid.
    const juce::Component::SafePointer<StsGrid> safeThis(this);
    const auto toTell = listeners;
    for (int i = toTell.size(); --i >= 0;)
    {
        toTell.getUnchecked(i)->gridChanged(this);
        if (safeThis == nullptr)
            return;
    }
}

int StsGrid::columnAt(int x) const
{
    // Widths are summed left to right. With the default {50, 140, 100, 0}, x 0..49 is column 0,
    // 50..189 is column 1, 190..289 is column 2, and 290 or more gives -1.
    int right = 0;
    for (int i = 0; i < columnWidths.size(); ++i)
    {
        right += columnWidths.getUnchecked(i);
        if (x < right)
            return i;
    }
    return -1;
}

void StsGrid::resized()
{
    // A new height changes the visible row count, so topRow is re-limited.
    scrollTo(topRow);
}

void StsGrid::mouseDown(const juce::MouseEvent& e)
{
    scrollbarGrabbed = false;
    // The column is recorded before the strip check, so a press on the strip also updates
    // getClickedColumn.
    clickedColumn = columnAt(e.x);
    const int listRight = getWidth() - scrollbarWidth;
    if (e.x >= listRight)
    {
        scrollbarGrabbed = true;
        followThumb(static_cast<float>(e.y));
        return;
    }
    if (e.x < 0 || e.y < 0 || rows.empty())
        return;
    // With 46-pixel rows and topRow 10, a press at y 100 lands on row 12.
    const int row = e.y / rowHeight + topRow;
    if (row >= getRowCount())
        return; // below the last row: nothing to select

    // A listener may delete the grid during the first notification. The menu action is sent only
    // if the grid still exists.
    const juce::Component::SafePointer<StsGrid> safeThis(this);
    const Row clicked = rows[static_cast<size_t>(row)];
    selectedRow = row;
    clickedProgram = clicked.program;
    clickedBank = clicked.bank;
    action = rowSelected;
    repaint();
    notifyListeners();
    if (safeThis == nullptr || !e.mods.isRightButtonDown())
        return;
    // A right press reports twice, rowSelected first and then the menu action, and listeners tell
    // them apart by getAction.
    action = clickedColumn == 2 ? categoryCellMenu : rowMenu;
    notifyListeners();
}

void StsGrid::mouseDrag(const juce::MouseEvent& e)
{
    // A drag below or above the list scrolls one row for each drag event received.
    if (scrollbarGrabbed)
        followThumb(static_cast<float>(e.y));
    else if (e.y > getHeight())
        scrollTo(topRow + 1);
    else if (e.y < 0)
        scrollTo(topRow - 1);
}

void StsGrid::mouseUp(const juce::MouseEvent&)
{
    scrollbarGrabbed = false;
}

void StsGrid::followThumb(float y)
{
    // travel is the distance the thumb's top can move. A list no taller than the thumb cannot be
    // scrolled this way.
    const float travel = static_cast<float>(getHeight() - thumbHeight);
    if (travel <= 0.0f)
        return;
    // The pointer is taken as the thumb's centre. For example, height 200 and thumb 31 give travel
    // 169. Then y 100 gives (100 - 15.5) / 169 = 0.5, and with maxTop 40 the list scrolls to row
    // 20.
    const float proportion = juce::jlimit(0.0f, 1.0f, (y - thumbHeight * 0.5f) / travel);
    scrollTo(juce::roundToInt(proportion * static_cast<float>(getMaxTopRow())));
}

void StsGrid::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Each wheel event moves exactly one row, whatever its size.
    if (wheel.deltaY < 0.0f)
        scrollTo(topRow + 1);
    else if (wheel.deltaY > 0.0f)
        scrollTo(topRow - 1);
}

void StsGrid::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // This only repaints, so a category filter keeps its row set until setFilter runs again.
    repaint();
}

void StsGrid::paint(juce::Graphics& g)
{
    const int listWidth = juce::jmax(0, getWidth() - scrollbarWidth);
    // One row past the visible count is drawn, so a partly shown row at the bottom is painted too.
    const int last = juce::jmin(getRowCount(), topRow + getVisibleRowCount() + 1);
    for (int row = topRow; row < last; ++row)
    {
        const juce::Rectangle<int> area(0, (row - topRow) * rowHeight, listWidth, rowHeight);
        // Rows outside the repainted area are skipped, together with their record reads.
        if (g.clipRegionIntersects(area))
            paintRow(g, row, area);
    }
    paintScrollStrip(g);
}

void StsGrid::paintRow(juce::Graphics& g, int row, juce::Rectangle<int> area)
{
    const Row item = rows[static_cast<size_t>(row)];
    const auto record = source->readRecord(item.bank, item.program);
    const bool selected = row == selectedRow;

    rowBackground.draw(g, area);
    if (selected)
    {
        g.setColour(juce::Colour(selectedRowFill));
        g.fillRect(area);
    }

    // rowReader is shared by all rows, so it must be loaded with this row's record before its tags
    // are read.
    rowReader.setCurrent(record);
    const auto line = [&](int x, int lineIndex, int width)
    {
        return juce::Rectangle<int>(area.getX() + x, area.getY() + lineTop + lineIndex * lineDistance, width,
                                    juce::roundToInt(fontHeight) + 4);
    };
    const auto textFont = StsResor::arialFont(fontHeight, selected);
    const auto smallFont = StsResor::arialFont(fontHeight - 2.0f);
    const auto nameTextColour = selected ? juce::Colours::white : juce::Colour(nameColour);

    g.setFont(textFont);
    g.setColour(nameTextColour);
    // Location and name share the first text column, which runs from x 7 to the layer column at
    // 170.
    g.drawText(rowLocation(item), line(firstColumnX, 0, layerX - firstColumnX),
               juce::Justification::centredLeft, true);
    g.drawText(listName(record), line(firstColumnX, 1, layerX - firstColumnX),
               juce::Justification::centredLeft, true);

    g.setFont(StsResor::arialFont(fontHeight));
    g.setColour(juce::Colour(layerColour));
    g.drawText(rowReader.getCurrentLayerTag(), line(layerX, 0, arpX - layerX),
               juce::Justification::centredLeft, true);
    g.setColour(juce::Colour(arpColour));
    g.drawText(rowReader.getCurrentArpTag(), line(arpX, 0, 40), juce::Justification::centredLeft, true);

    g.setFont(smallFont);
    g.setColour(juce::Colour(selected ? selectedCategoryColour : categoryColour));
    // The category runs from the layer column to 2 pixels short of the row's right edge.
    g.drawText(ParDes::categoryName(recordByte(record, DSI_Program::categoryOffset)),
               line(layerX, 1, juce::jmax(0, area.getWidth() - layerX - 2)), juce::Justification::centredLeft,
               true);
}

void StsGrid::paintScrollStrip(juce::Graphics& g)
{
    if (scrollbarWidth <= 0)
        return;
    const juce::Rectangle<int> strip(getWidth() - scrollbarWidth, 0, scrollbarWidth, getHeight());
    const int maxTop = getMaxTopRow();
    const int travel = juce::jmax(0, getHeight() - thumbHeight);
    // This uses the same travel mapping as followThumb. For example, topRow 10 of maxTop 40 with
    // travel 169 puts the thumb at 42.
    const int thumbY = maxTop > 0 ? juce::roundToInt(static_cast<float>(topRow) / maxTop * travel) : 0;
    g.setColour(juce::Colour(stripColour));
    g.fillRect(strip);
    g.setColour(juce::Colour(stripEdgeColour));
    g.fillRect(strip.withWidth(1));
    // The groove the thumb runs in.
    g.fillRoundedRectangle(strip.toFloat().withSizeKeepingCentre(4.0f, (float)strip.getHeight() - 8.0f),
                           2.0f);
    const auto& thumb = vantle::pictureInfo(vantle::PictureId::gridThumb);
    // The thumb picture keeps its own width, centred in the strip, and is drawn thumbHeight tall.
    const float thumbX = (float)strip.getX() + (float)(strip.getWidth() - thumb.width) * 0.5f;
    pictures->drawPicture(g, vantle::PictureId::gridThumb,
                          {thumbX, (float)thumbY, (float)thumb.width, (float)thumbHeight});
}
