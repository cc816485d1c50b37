// Scenes of "Show Changes": the editor with a program whose edited version differs from its stored slot
// in a few controls of every look (knob, list display, switch, lamp, the AB MODE selector and split
// point), so the marks beside the captions and on the page buttons can be checked at every zoom.

#include "SceneRegistry.h"

#include "editor/EditorSizing.h"
#include "editor/MainComp.h"
#include "midi/MidiCntrState.h"
#include "midi/NoUndo.h"

#include <initializer_list>
#include <utility>

namespace
{
// Edits made after loading slot 0 of bank 0: record offset, value.
constexpr std::pair<int, int> changedValues[] = {
    {0, 60},    // A Pitch 1 (knob)
    {12, 3},    // A Shape 1 (list display)
    {52, 1},    // A Sync 1 (switch)
    {72, 2},    // Glide Mode (list display, wide caption)
    {88, 0},    // A 4 Pole (lamp)
    {94, 200},  // A Feedback Amount (its page button's caption fills the button)
    {85, 140},  // A LPF Frequency
    {173, 90},  // A VCA Velocity Amt (a caption as wide as its knob)
    {177, 40},  // A VCA Delay
    {424, 48},  // split point (no caption)
    {425, 1},   // AB MODE
    {600, 0},   // B 4 Pole
    {597, 100}, // B LPF Frequency
};

class ShowChangesScene : public juce::Component
{
public:
    ShowChangesScene(float scale, int page)
    {
        link = std::make_unique<MidiCntrState>();
        auto geometry = session.getGeometry();
        geometry.panelBounds = {0, 0, 1200, EditorSizing::panelHeightFor(scale)};
        geometry.mainBounds = {0, 0, 1200, EditorSizing::panelHeightFor(scale) + 172};
        session.setGeometry(geometry);
        session.setOpenedBefore(true);

        link->selectProgram(0, false, false);
        for (const auto& [offset, value] : changedValues)
            link->storeParameter(offset, value);

        main = std::make_unique<MainComp>(link->getRoles(), session, nullptr, NoUndo::shared(),
                                          NoUndo::shared());
        main->setSize(1200, main->getPanel().getHeight() + main->getKeyboard().getHeight());
        main->setAboutShown(false, 0);
        main->getPanel().setShowChanges(true);
        main->getPanel().showPage(page);
        addAndMakeVisible(*main);
        setSize(main->getWidth(), main->getHeight());
    }
    ~ShowChangesScene() override
    {
        main.reset();
        link.reset();
    }

private:
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<MainComp> main;
};
} // namespace

SNAPSHOT_SCENE(show_changes_page_1, "Show Changes on, page 1: marked knob, list displays and switch")
{
    return std::make_unique<ShowChangesScene>(scale, 1);
}
SNAPSHOT_SCENE(show_changes_page_3, "Show Changes on, page 3: marked lamps and knobs of both layers")
{
    return std::make_unique<ShowChangesScene>(scale, 3);
}
