/*
 * Builds the bank view's children, places them at fixed positions with the list cut to whole rows,
 * and turns their events into broadcast codes. buttonChanged tells bank buttons from category
 * buttons by id range. report stores the code in lastCode and sends a synchronous change message,
 * so a listener reads getLastCode and getPressedBank while they still belong to this press.
 * Category buttons only refilter the list and broadcast nothing.
 */
#include "editor/BankComp.h"

#include "editor/LinkProgramListSource.h"
#include "model/ParDes.h"

namespace
{
juce::String bankButtonText(int bank)
{
    // Banks 0..3 are U1..U4 and 4..7 are F1..F4: bank 5 gives "BANK F2".
    return bank < 4 ? "BANK U" + juce::String(bank + 1) : "BANK F" + juce::String(bank - 3);
}
} // namespace

BankComp::BankComp(const ProgramAccess& linkToUse, const EditorSession& sessionToUse)
    : link(linkToUse), session(sessionToUse)
{
    setOpaque(true);
    for (int b = 0; b < bankCount; ++b)
    {
        auto& button = bankButtons[static_cast<size_t>(b)];
        button = std::make_unique<StsBut>(bankButtonText(b), firstBankId + b, StsBut::commandStyle);
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    for (int k = 0; k < categoryButtonCount; ++k)
    {
        // Button 0 shows dashes and 1..25 take ParDes::categoryName(k); 26 and 27 get empty text
        // and stay hidden, but they exist, so the id range and the 4-column layout cover all 28.
        const auto text = k == 0 ? juce::String("-----") : k < categoriesShown ? ParDes::categoryName(k) : "";
        auto& button = categoryButtons[static_cast<size_t>(k)];
        button = std::make_unique<StsBut>(text, firstCategoryId + k, StsBut::commandStyle);
        button->addListener(this);
        addChildComponent(*button);
        button->setVisible(k < categoriesShown);
    }
    for (auto* button : {&fileButton, &midiButton, &presetsButton, &okButton})
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    useLoadedData.setCaption("Use Loaded Data", juce::Colour(0xFFE4E4E4), 11.0f);
    useLoadedData.setOn(session.isUseLoadedData());
    useLoadedData.addChangeListener(this);
    addAndMakeVisible(useLoadedData);

    // The grid reads the programs through a LinkProgramListSource over link and starts in bank
    // mode on bank 0.
    grid = std::make_unique<StsGrid>(std::make_unique<LinkProgramListSource>(link));
    grid->setColumnWidths({50, 140, 100, 0});
    grid->setRowHeight(rowHeight);
    grid->setFontHeight(14.0f);
    grid->setScrollbarWidth(scrollStripWidth);
    grid->setFilter(StsGrid::bankMode, 0);
    addAndMakeVisible(*grid);
    setTitle("Banks");
}

BankComp::~BankComp()
{
    for (auto& button : bankButtons)
        button->removeListener(this);
    for (auto& button : categoryButtons)
        button->removeListener(this);
    for (auto* button : {&fileButton, &midiButton, &presetsButton, &okButton})
        button->removeListener(this);
    useLoadedData.removeChangeListener(this);
}

void BankComp::setBoundsAndLayout(int x, int y, int w, int h)
{
    for (int b = 0; b < bankCount; ++b)
        getBankButton(b).setLayout(102, 50 + 36 * b, buttonWidth, buttonHeight);
    fileButton.setLayout(202, 20, buttonWidth, buttonHeight);
    midiButton.setLayout(280, 20, buttonWidth, buttonHeight);
    presetsButton.setLayout(358, 20, buttonWidth, buttonHeight);
    useLoadedData.setBounds(446, 26, 100, 15);
    for (int k = 0; k < categoryButtonCount; ++k)
        getCategoryButton(k).setLayout(582 + 78 * (k % 4), 50 + 36 * (k / 4), buttonWidth, buttonHeight);
    // The grid takes whole rows of the height less 60: h = 500 gives 440 / 46 = 9 rows, 414
    // pixels; any height under 106 gives 0.
    const int gridHeight = juce::jmax(0, (h - 60) / rowHeight) * rowHeight;
    grid->setBounds(gridX, gridY, gridWidth, gridHeight);
    // OK sits under the fourth category column, 38 below the grid's height, so it follows the row
    // count: 414 puts it at y 452.
    okButton.setLayout(582 + 78 * 3, gridHeight + 38, buttonWidth, buttonHeight);
    setBounds(x, y, w, h);
}

void BankComp::showBank(int bank, int program)
{
    useLoadedData.setOn(session.isUseLoadedData());
    // Input is clamped: bank 9 shows bank 7, and the program is held to 0..programsPerBank - 1.
    grid->setFilter(StsGrid::bankMode, juce::jlimit(0, bankCount - 1, bank));
    const int row =
        grid->rowOf(grid->getFilterValue(), juce::jlimit(0, StsGrid::programsPerBank - 1, program));
    grid->setSelectedRow(row);
    grid->scrollTo(row);
}

void BankComp::refill()
{
    // Selection and scroll position are read before setFilter rebuilds the rows with the same mode
    // and value, then put back.
    const int selected = grid->getSelectedRow();
    const int top = grid->getTopRow();
    grid->setFilter(grid->getFilterMode(), grid->getFilterValue());
    grid->setSelectedRow(selected);
    grid->scrollTo(top);
    grid->repaint();
}

void BankComp::report(int code)
{
    lastCode = code;
    // Synchronous, so each listener runs before this returns and sees this code, not a later one.
    sendSynchronousChangeMessage();
}

void BankComp::buttonChanged(StsBut* button)
{
    if (button == nullptr)
        return;
    const int id = button->getButtonId();
    // Category ids 1330..1357 only refilter the list.
    if (id >= firstCategoryId && id < firstCategoryId + categoryButtonCount)
    {
        grid->setFilter(StsGrid::categoryMode, id - firstCategoryId);
        grid->repaint();
        return;
    }
    if (id >= firstBankId && id < firstBankId + bankCount)
    {
        // pressedBank is set before report so the listener can read which bank was pressed.
        pressedBank = id - firstBankId;
        grid->setFilter(StsGrid::bankMode, pressedBank);
        grid->repaint();
        report(bankPressed);
        return;
    }
    // These three were built with ids equal to filePressed, midiPressed and presetsPressed, so the
    // id is the code; OK (1301) is not reported here.
    if (button == &fileButton || button == &midiButton || button == &presetsButton)
        report(id);
}

void BankComp::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // The switch change is only reported; the listener decides the new state.
    if (source == &useLoadedData)
        report(useLoadedDataChanged);
}

void BankComp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    // The plate sits at (6, 50), level with the first bank button.
    pictures->drawPicture(g, vantle::PictureId::bankViewPlate, 6.0f, 50.0f);
    // The wordmark is decoration: a view too short for it beside the OK button leaves it out rather than
    // drawing it under the button.
    if (wordmarkY + vantle::pictureInfo(vantle::PictureId::bankViewWordmark).height <= okButton.getY())
        pictures->drawPicture(g, vantle::PictureId::bankViewWordmark, static_cast<float>(wordmarkX),
                              static_cast<float>(wordmarkY));
}
