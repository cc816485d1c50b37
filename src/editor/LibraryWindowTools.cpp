/*
 * Owns the library manager window and builds it on the first open from the preset bank page maker
 * and the undo history. It also carries out the close button's window tools and repaints the
 * preset page when the bank changes. The window keys' listener is attached whenever both it and
 * the window exist, and it is detached before the window is destroyed.
 */
#include "editor/LibraryWindowTools.h"

#include "files/ui/Lib_Manager_Win.h"
#include "midi/NoUndo.h"

LibraryWindowTools::LibraryWindowTools(ProgramAccess& programsToUse, KeyboardOutput& keyboardToUse,
                                       EditorSession& sessionToUse)
    : programs(programsToUse), keyboard(keyboardToUse), session(sessionToUse)
{
}

LibraryWindowTools::~LibraryWindowTools()
{
    // Detaches the key listener while the window still exists, before the window is reset below.
    setWindowKeys(nullptr);
    if (window != nullptr)
        window->getManager().getCloseButton().removeListener(this);
    window.reset();
}

void LibraryWindowTools::setWindowKeys(juce::KeyListener* listener)
{
    // The previous listener comes off before the new one is stored, so the window never keeps a
    // listener this object has dropped.
    if (window != nullptr && windowKeys != nullptr)
        window->removeKeyListener(windowKeys);
    windowKeys = listener;
    if (window != nullptr && windowKeys != nullptr)
        window->addKeyListener(windowKeys);
}

void LibraryWindowTools::open()
{
    // Without a maker the window is never built, so open does nothing.
    if (makePresetBankPage == nullptr)
        return;
    if (window == nullptr)
    {
        // Without an undo control, the page and the window share NoUndo's single instance.
        auto& history = undo != nullptr ? *undo : NoUndo::instance();
        window = std::make_unique<Lib_Manager_Win>(programs, keyboard, session, makePresetBankPage(history),
                                                   history);
        window->getManager().getCloseButton().addListener(this);
        if (windowKeys != nullptr)
            window->addKeyListener(windowKeys);
        window->centreWithSize(Lib_Manager_Win::defaultWidth, Lib_Manager_Win::defaultHeight);
    }
    if (window->isMinimised())
        window->setMinimised(false);
    window->setVisible(true);
    window->toFront(true);
}

void LibraryWindowTools::windowTool(juce::Component* source, int code)
{
    if (window == nullptr || source != &window->getManager().getCloseButton())
        return;
    switch (code)
    {
    case WinMovCan::minimiseCode:
        window->setMinimised(true);
        break;
    case WinMovCan::fullScreenCode:
        window->setFullScreen(!window->isFullScreen());
        break;
    case WinMovCan::closeCode:
        // Close only hides the window; it and its pages live on until this object goes, so the
        // next open shows them unchanged.
        window->setVisible(false);
        break;
    default:
        break;
    }
}

void LibraryWindowTools::presetsChanged()
{
    if (window == nullptr)
        return;
    if (auto* page = window->getManager().getPresetBankPage())
        page->repaint();
}
