// Scenes of the whole editor: every page of the section panel, a lifted section, AB MODE enlarged, the
// message box, a bank receive in progress and the splash. Each scene builds its own link (no ports, the
// settings of the HOME it runs with) and the editor's main component at the scene's zoom.

#include "SceneRegistry.h"

#include "editor/EditorLink.h"
#include "editor/EditorSizing.h"
#include "editor/MainComp.h"
#include "editor/SectionLayouts.h"
#include "editor/TopBarCommands.h"
#include "midi/MidiCntrState.h"
#include "midi/NoUndo.h"

namespace
{
class EditorScene : public juce::Component
{
public:
    EditorScene(float scale, bool keepSplash)
    {
        link = std::make_unique<MidiCntrState>();
        auto geometry = session.getGeometry();
        geometry.panelBounds = {0, 0, 1200, EditorSizing::panelHeightFor(scale)};
        geometry.mainBounds = {0, 0, 1200, EditorSizing::panelHeightFor(scale) + 172};
        session.setGeometry(geometry);
        // Only the splash scene opens as a first editor (the others neither show it nor read a geometry
        // file an earlier scene left).
        if (!keepSplash)
            session.setOpenedBefore(true);
        main = std::make_unique<MainComp>(link->getRoles(), session, nullptr, NoUndo::shared(),
                                          NoUndo::shared());
        // The main component keeps to the monitor; a scene is as large as the editor would be.
        main->setSize(1200, main->getPanel().getHeight() + main->getKeyboard().getHeight());
        if (!keepSplash)
            main->setAboutShown(false, 0);
        addAndMakeVisible(*main);
        setSize(main->getWidth(), main->getHeight());
    }
    ~EditorScene() override
    {
        main.reset();
        link.reset();
    }

    MainComp& editor() { return *main; }

private:
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<MainComp> main;
};

std::unique_ptr<juce::Component> page(float scale, int number)
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    scene->editor().getPanel().showPage(number);
    return scene;
}
} // namespace

SNAPSHOT_SCENE(editor_page_1, "editor, page 1: oscillators and character")
{
    return page(scale, 1);
}
SNAPSHOT_SCENE(editor_page_2, "editor, page 2: character")
{
    return page(scale, 2);
}
SNAPSHOT_SCENE(editor_page_3, "editor, page 3: VCA above the low pass filter")
{
    return page(scale, 3);
}
SNAPSHOT_SCENE(editor_page_4, "editor, page 4: high pass filter and distortion")
{
    return page(scale, 4);
}
SNAPSHOT_SCENE(editor_page_5, "editor, page 5: feedback")
{
    return page(scale, 5);
}
SNAPSHOT_SCENE(editor_page_6, "editor, page 6: delay")
{
    return page(scale, 6);
}
SNAPSHOT_SCENE(editor_page_7, "editor, page 7: LFOs")
{
    return page(scale, 7);
}
SNAPSHOT_SCENE(editor_page_8, "editor, page 8: unison and envelopes 3 and 4")
{
    return page(scale, 8);
}
SNAPSHOT_SCENE(editor_page_9, "editor, page 9: envelopes 3 and 4")
{
    return page(scale, 9);
}
SNAPSHOT_SCENE(editor_page_10, "editor, page 10: modulation")
{
    return page(scale, 10);
}
SNAPSHOT_SCENE(editor_page_11, "editor, page 11: arpeggiator and sliders")
{
    return page(scale, 11);
}

SNAPSHOT_SCENE(editor_lifted_delay, "editor with the DELAY section lifted over the dimmed panel")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    auto& panel = scene->editor().getPanel();
    panel.showPage(1);
    panel.zoomSection(panel.getSection(0, SectionLayouts::Type::delay));
    panel.finishAnimations();
    return scene;
}

SNAPSHOT_SCENE(editor_ab_mode_enlarged, "editor with the AB MODE section lifted and enlarged")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    auto& panel = scene->editor().getPanel();
    panel.zoomSection(panel.getSection(0, SectionLayouts::Type::abMode));
    panel.finishAnimations();
    return scene;
}

SNAPSHOT_SCENE(editor_message_box, "editor with the message box open")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    scene->editor().showMessage("The file could not be read.");
    return scene;
}

SNAPSHOT_SCENE(editor_bank_receive, "editor during a bank receive (F2:37)")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    scene->editor().getTransfers().start(TransferMode::receiveBank, 5);
    scene->editor().handleEvent(LinkEvent::bankReceiveProgress(5, 36));
    return scene;
}

SNAPSHOT_SCENE(editor_splash, "editor at its first opening, with the splash")
{
    return std::make_unique<EditorScene>(scale, true);
}

SNAPSHOT_SCENE(editor_bank_view,
               "editor with the bank view open at this zoom: top bar, bank view, keyboard panel")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    scene->editor().command(TopBarCommands::banks);
    return scene;
}

SNAPSHOT_SCENE(editor_bank_view_keyboard_raised,
               "editor with the bank view open and the keyboard panel dragged 200 pixels up")
{
    auto scene = std::make_unique<EditorScene>(scale, false);
    scene->editor().command(TopBarCommands::banks);
    auto& keyboard = scene->editor().getKeyboard();
    keyboard.setTopLeftPosition(0, juce::jmax(54, keyboard.getY() - 200));
    return scene;
}
