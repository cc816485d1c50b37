#include "editor/LibraryWindowTools.h"

#include "files/ui/Lib_Manager_Win.h"
#include "midi/MidiCntrState.h"
#include "midi/NoUndo.h"
#include "plugin/ui/Plugin_Bank.h"

LibraryWindowTools::LibraryWindowTools(MidiCntrState& linkToUse) : link(linkToUse) {}

LibraryWindowTools::~LibraryWindowTools()
{
    if (window != nullptr)
        window->getManager().getCloseButton().removeListener(this);
    window.reset();
}

void LibraryWindowTools::open()
{
    if (host == nullptr)
        return;
    if (window == nullptr)
    {
        auto& history = undo != nullptr ? *undo : NoUndo::instance();
        window = std::make_unique<Lib_Manager_Win>(link, std::make_unique<Plugin_Bank>(*host, link, history),
                                                   history);
        window->getManager().getCloseButton().addListener(this);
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
        window->setVisible(false);
        break;
    default:
        break;
    }
}
