/*
 * Lays out and runs the write dialog. Four user-bank buttons filter the program grid to one bank,
 * a click on a grid row sets the destination, and showDisplay mirrors the destination, name and
 * category on the LCD display. Category is clamped to a byte, the name is kept padded the way the
 * record stores it, and the destination is clamped to the link's bank and program ranges. The
 * rename box is created on demand over the display and deleted through the message queue, so it
 * can close from its own button's callback.
 */
#include "editor/WriteSnd.h"

#include "editor/LinkProgramListSource.h"
#include "editor/ProgressText.h"
#include "model/Bank_Program.h"
#include "model/ParDes.h"
#include "model/ProgramRecord.h"

WriteSnd::WriteSnd(const ProgramAccess& linkToUse, int bank, int program, const juce::String& programName,
                   int programCategory)
    : link(linkToUse), name(paddedName(programName)), category(juce::jlimit(0, 255, programCategory))
{
    setOpaque(true);
    for (int b = 0; b < bankCount; ++b)
    {
        auto& button = bankButtons[static_cast<size_t>(b)];
        button =
            std::make_unique<StsBut>("BANK U" + juce::String(b + 1), firstBankId + b, StsBut::commandStyle);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    writeButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(writeButton);
    addAndMakeVisible(cancelButton);

    grid = std::make_unique<StsGrid>(std::make_unique<LinkProgramListSource>(link));
    grid->setColumnWidths({50, 140, 100, 0});
    grid->setRowHeight(rowHeight);
    grid->setFontHeight(14.0f);
    grid->setScrollbarWidth(32);
    grid->addListener(this);
    addAndMakeVisible(*grid);

    display.setScale(1.0f);
    display.addChangeListener(this);
    addAndMakeVisible(display);

    // Clamped so that -1 or an out-of-range start lands on the nearest valid bank and program.
    destinationBank = juce::jlimit(0, ProgramAccess::bankCount - 1, bank);
    destinationProgram = juce::jlimit(0, ProgramAccess::programsPerBank - 1, program);
    // The grid opens on the destination's bank, with its row selected and scrolled into view.
    grid->setFilter(StsGrid::bankMode, destinationBank);
    const int row = grid->rowOf(destinationBank, destinationProgram);
    grid->setSelectedRow(row);
    grid->scrollTo(row);
    showDisplay();
    setTitle("Write program");
}

WriteSnd::~WriteSnd()
{
    // The rename box is unhooked and destroyed before the listener lists of the other children are
    // emptied.
    if (rename != nullptr)
        rename->removeListener(this);
    rename.reset();
    for (auto& button : bankButtons)
        button->removeListener(this);
    writeButton.removeListener(this);
    cancelButton.removeListener(this);
    grid->removeListener(this);
    display.removeChangeListener(this);
}

juce::String WriteSnd::locationText(int bank, int program)
{
    // Only the program is clamped here; the bank is passed to progressText as given.
    return progressText(bank, juce::jlimit(0, ProgramAccess::programsPerBank - 1, program));
}

juce::String WriteSnd::paddedName(const juce::String& text)
{
    return vantle::record::storedName(text);
}

void WriteSnd::setBoundsAndLayout(int x, int y, int w, int h)
{
    for (int b = 0; b < bankCount; ++b)
        getBankButton(b).setLayout(102, 80 + 36 * b, buttonWidth, buttonHeight);
    display.setTopLeftPosition(displayX, displayY);
    // The grid holds whole rows only. For h = 400, 320 / 46 gives 6 rows, which is 276 px; a
    // negative count becomes 0.
    const int gridHeight = juce::jmax(0, (h + 10 - 90) / rowHeight) * rowHeight;
    grid->setBounds(gridX, gridY, gridWidth, gridHeight);
    // Both buttons are bottom-aligned to the grid: WRITE ends at the grid's bottom, and CANCEL
    // sits 18 px above WRITE.
    cancelButton.setLayout(582, gridY + gridHeight - 54, buttonWidth, buttonHeight);
    writeButton.setLayout(582, gridY + gridHeight - 18, buttonWidth, buttonHeight);
    setBounds(x, y, w, h);
}

void WriteSnd::showDisplay()
{
    // A one-slot Bank_Program reads the layer and arp tags of the record now stored at the
    // destination.
    Bank_Program reader{"write"};
    reader.writeSlot(0, link.getBankSlot(destinationBank, destinationProgram));
    display.show(destinationBank, destinationProgram, category, name, ParDes::categoryName(category),
                 reader.getSlotLayerTag(0), reader.getSlotArpTag(0));
    display.showNumberText(locationText(destinationBank, destinationProgram));
}

void WriteSnd::setDestination(int bank, int program)
{
    destinationBank = juce::jlimit(0, ProgramAccess::bankCount - 1, bank);
    destinationProgram = juce::jlimit(0, ProgramAccess::programsPerBank - 1, program);
    showDisplay();
}

void WriteSnd::setName(const juce::String& text)
{
    name = paddedName(text);
    display.showName(name);
}

void WriteSnd::setCategory(int newCategory)
{
    category = juce::jlimit(0, 255, newCategory);
    display.showInfo(category, ParDes::categoryName(category));
}

void WriteSnd::openRename(const juce::String& text)
{
    closeRename();
    // While the box is open, the name holds the cut but unpadded text; OK or CANCEL pads it again.
    name = text.substring(0, nameLength);
    rename = std::make_unique<RenameCnt>(name);
    rename->addListener(this);
    rename->setAlwaysOnTop(true);
    addAndMakeVisible(*rename);
    rename->setBounds(display.getX() + 72, display.getY() + 10, RenameCnt::designWidth,
                      RenameCnt::designHeight);
    rename->getTextField().grabKeyboardFocus();
}

void WriteSnd::closeRename()
{
    if (rename == nullptr)
        return;
    rename->removeListener(this);
    removeChildComponent(rename.get());
    // The box may be closed from inside its own button's click: delete it once that has returned.
    std::shared_ptr<RenameCnt> old(std::move(rename));
    // The lambda's copy keeps the box alive until the queued call runs, after the click that
    // closed it has returned.
    juce::MessageManager::callAsync([old] {});
}

void WriteSnd::buttonChanged(StsBut* button)
{
    if (button == nullptr)
        return;
    if (rename != nullptr && button == &rename->getOkButton())
    {
        setName(rename->getText());
        closeRename();
        return;
    }
    if (rename != nullptr && button == &rename->getCancelButton())
    {
        // CANCEL keeps the text openRename stored, padded again because openRename left it
        // unpadded.
        name = paddedName(name);
        closeRename();
        return;
    }
    const int id = button->getButtonId();
    // Bank buttons only switch the grid's filter; the destination changes only when a row is
    // clicked.
    if (id >= firstBankId && id < firstBankId + bankCount)
    {
        grid->setFilter(StsGrid::bankMode, id - firstBankId);
        grid->repaint();
    }
}

void WriteSnd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The name area renames here; the category area is the editor's (it owns the menus); the number
    // area does nothing in this dialog.
    if (source == &display && display.getClickedArea() == LCD_Comp::nameArea)
        openRename(display.getNameText());
}

void WriteSnd::gridChanged(StsGrid* source)
{
    // A negative clicked bank or program means no program row was hit, so the click is ignored.
    if (source != grid.get() || source->getClickedBank() < 0 || source->getClickedProgram() < 0)
        return;
    setDestination(source->getClickedBank(), source->getClickedProgram());
}

void WriteSnd::paint(juce::Graphics& g)
{
    // Fills every pixel, as setOpaque(true) promises.
    g.fillAll(juce::Colour(0xFF141414));
}
