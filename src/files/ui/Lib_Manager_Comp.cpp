/*
 * Builds the library manager's content and switches its single page area between two pages. The
 * preset bank page is handed in at construction, and the library page is created by showLibrary on
 * first use. Tab clicks and each page's done button arrive through buttonClicked, which shows a
 * page or relays a close request through the close button. A switched-out page is moved off screen
 * rather than deleted, so pageArea is applied again whenever a page shows and on resize. Presses
 * in the top strip, on this component or reported by the key play strip, drag the top-level
 * window; startWindowDrag and dragWindowTo share dragArmed and the two start points for this.
 */
#include "files/ui/Lib_Manager_Comp.h"

#include "files/ui/LibClass.h"
#include "widgets/art/StsResor.h"

namespace
{
constexpr juce::uint32 background = 0xFF373535;
constexpr juce::uint32 titleFill = 0xFF0A0A0A;
constexpr juce::uint32 titleText = 0xFFEDE9E9;
} // namespace

// keyPlay is built from keyActions, so keyActions must be constructed first, which its earlier
// declaration in the class ensures.
Lib_Manager_Comp::Lib_Manager_Comp(ProgramAccess& programsToUse, KeyboardOutput& keyboard,
                                   EditorSession& session, std::unique_ptr<PresetBankPage> presetBankPage,
                                   UndoControl& undoToUse)
    : programs(programsToUse), undo(undoToUse), keyActions(keyboard, session),
      keyPlay(keyActions, KeyPlayClass::libraryMode), presetBank(std::move(presetBankPage))
{
    setOpaque(true);
    for (auto* tab : {&presetBankButton, &libraryButton})
    {
        tab->addIdListener(this);
        addAndMakeVisible(*tab);
    }
    keyPlay.addPlayListener(this);
    // The key play strip sits over the painted title strip, so its background is made transparent
    // to let the title show through.
    keyPlay.setBackgroundColour(juce::Colour(static_cast<juce::uint32>(KeyPlayClass::transparentBackground)));
    addAndMakeVisible(keyPlay);
    addAndMakeVisible(closeButton);
    status.setup({}, "Arial", 15.0f);
    addAndMakeVisible(status);
    // The preset bank page may be null; the tab then shows only the title and an empty page area.
    if (presetBank != nullptr)
    {
        presetBank->getButton(doneCode).addIdListener(this);
        addChildComponent(*presetBank);
    }
    setSize(defaultWidth, defaultHeight);
    // setSize has already run resized, but resized only places visible pages and this one was
    // added hidden, so showing it here is what gives it its bounds and the first pageName.
    showPresetBank();
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // Every listener added in the constructor and in showLibrary is removed before the pages are
    // destroyed, so no button reports to a manager that is being torn down.
    presetBankButton.removeIdListener(this);
    libraryButton.removeIdListener(this);
    keyPlay.removePlayListener(this);
    if (presetBank != nullptr)
        presetBank->getButton(doneCode).removeIdListener(this);
    if (library != nullptr)
        library->getButton(doneCode).removeIdListener(this);
    // The library page saves the default library as it goes.
    library.reset();
    presetBank.reset();
}

juce::Rectangle<int> Lib_Manager_Comp::pageArea() const
{
    // This leaves 50 pixels above for the title and tabs and 42 below for the status line; at 500
    // by 620 the area is 0, 50, 500, 528.
    return {0, 50, getWidth(), getHeight() - 92};
}

void Lib_Manager_Comp::hidePage(juce::Component* page)
{
    // Null is accepted because the library page does not exist until it is first shown.
    if (page == nullptr)
        return;
    page->setVisible(false);
    // The page is parked off screen at a small size, and resized skips hidden pages, so each show
    // method must set the bounds again.
    page->setBounds(-1000, -1000, 20, 20);
}

void Lib_Manager_Comp::showPresetBank()
{
    hidePage(library.get());
    // The title and tab states follow the request even when there is no page to show.
    pageName = "PRESET BANK";
    presetBankButton.setToggledOn(true);
    libraryButton.setToggledOn(false);
    if (presetBank == nullptr)
    {
        repaint();
        return;
    }
    presetBank->setBounds(pageArea());
    // The page's selection is refreshed each time it is shown.
    presetBank->selectCurrentPreset();
    presetBank->setVisible(true);
    // The page was added after the tabs, close button and status line, so it is moved behind them
    // in z-order.
    presetBank->toBehind(&presetBankButton);
    repaint();
}

void Lib_Manager_Comp::showLibrary()
{
    hidePage(presetBank.get());
    pageName = "LIBRARY";
    presetBankButton.setToggledOn(false);
    libraryButton.setToggledOn(true);
    if (library == nullptr)
    {
        // The page is created only once, and it is added hidden. The listener is attached before
        // the default library loads.
        library = std::make_unique<LibClass>(programs, undo);
        library->getButton(doneCode).addIdListener(this);
        addChildComponent(*library);
        library->loadDefaultLibrary();
    }
    library->setBounds(pageArea());
    library->setVisible(true);
    library->toBehind(&presetBankButton);
    repaint();
}

void Lib_Manager_Comp::buttonClicked(int buttonId)
{
    if (buttonId == presetBankTab)
        showPresetBank();
    else if (buttonId == libraryTab)
        showLibrary();
    else if (buttonId == doneCode)
        closeButton.relay(WinMovCan::closeCode);
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();
    presetBankButton.setLayout(20, 22, 100, 34);
    libraryButton.setLayout(130, 22, 100, 34);
    keyPlay.setBounds(100, 4, 200, 20);
    // The close button is pinned 20 pixels from the right edge, and the status line is 400 pixels
    // wide at the bottom right.
    closeButton.setBounds(w - 20, 6, 18, 22);
    status.setBounds(w - 400, h - 30, 400, 24);
    if (presetBank != nullptr && presetBank->isVisible())
        presetBank->setBounds(pageArea());
    if (library != nullptr && library->isVisible())
        library->setBounds(pageArea());
}

void Lib_Manager_Comp::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    g.setColour(juce::Colour(titleFill));
    g.fillRect(0, 4, getWidth(), 20);
    g.setColour(juce::Colour(titleText));
    g.setFont(StsResor::arialFont(15.0f));
    g.drawText("PROPHET 12 : " + pageName, 0, 4, getWidth(), 20, juce::Justification::centred, false);
}

// ---- dragging the window by its top strip

void Lib_Manager_Comp::startWindowDrag(juce::Point<int> screenPosition)
{
    auto* window = getTopLevelComponent();
    // A drag is armed only when this component sits inside another top-level component; when it is
    // top level itself, nothing moves.
    dragArmed = window != nullptr && window != this;
    dragStartScreen = screenPosition;
    if (dragArmed)
        windowStart = window->getPosition();
}

void Lib_Manager_Comp::dragWindowTo(juce::Point<int> screenPosition)
{
    if (!dragArmed)
        return;
    if (auto* window = getTopLevelComponent(); window != nullptr && window != this)
        window->setTopLeftPosition(windowStart + (screenPosition - dragStartScreen));
}

void Lib_Manager_Comp::mouseDown(const juce::MouseEvent& e)
{
    // Each press first disarms, so a press below the strip cannot continue an earlier drag.
    dragArmed = false;
    if (e.y < dragStripHeight)
        startWindowDrag(e.getScreenPosition());
}

void Lib_Manager_Comp::mouseDrag(const juce::MouseEvent& e)
{
    dragWindowTo(e.getScreenPosition());
}

void Lib_Manager_Comp::mouseMove(const juce::MouseEvent& e)
{
    setMouseCursor(e.y < dragStripHeight ? juce::MouseCursor::DraggingHandCursor
                                         : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::playPressed(int x, int y)
{
    // The strip's coordinates are treated as this component's and converted to screen ones, so
    // presses on the key play strip drag the window as well.
    startWindowDrag(localPointToGlobal(juce::Point<int>(x, y)));
}

void Lib_Manager_Comp::playReleased(int, int)
{
    // Releasing on the strip disarms, so later drag reports from it move nothing.
    dragArmed = false;
}

void Lib_Manager_Comp::playDragged(int x, int y)
{
    dragWindowTo(localPointToGlobal(juce::Point<int>(x, y)));
}
