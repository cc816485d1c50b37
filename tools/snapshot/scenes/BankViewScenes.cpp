// Scenes of the bank view, the write dialog, the top bar's menus and a stalled bank receive. Each scene
// builds its own link (no ports; the banks are the built-in factory banks, so the names are real) and
// the editor's main component.

#include "SceneRegistry.h"

#include "editor/EditorLink.h"
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "midi/MidiCntrState.h"
#include "midi/NoUndo.h"
#include "model/ParDes.h"

namespace
{
class BankScene : public juce::Component
{
public:
    // Builds a link with no ports and the editor's main component on it, 1200 wide and as tall as
    // panel plus keyboard, with the about screen hidden; the scene takes the editor's size.
    BankScene()
    {
        link = std::make_unique<MidiCntrState>();
        main = std::make_unique<MainComp>(link->getRoles(), session, nullptr, NoUndo::shared(),
                                          NoUndo::shared());
        main->setSize(1200, main->getPanel().getHeight() + main->getKeyboard().getHeight());
        main->setAboutShown(false, 0);
        addAndMakeVisible(*main);
        setSize(main->getWidth(), main->getHeight());
    }
    // Ends any transfer a scene started, then releases the editor before the link it was built
    // from.
    ~BankScene() override
    {
        link->endTransfer();
        main.reset();
        link.reset();
    }

    MainComp& editor() { return *main; }
    MidiCntrState& state() { return *link; }

private:
    std::unique_ptr<MidiCntrState> link;
    EditorSession session;
    std::unique_ptr<MainComp> main;
};

std::unique_ptr<juce::Component> textScene(const juce::String& text)
{
    const auto lines = juce::StringArray::fromLines(text);
    const int height = 16 * lines.size() + 20;
    return snapshot::paintedScene(
        760, height,
        [lines](juce::Graphics& g)
        {
            g.fillAll(juce::Colour(0xFF141414));
            g.setColour(juce::Colour(0xFFE4E4E4));
            g.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
            for (int i = 0; i < lines.size(); ++i)
                g.drawText(lines[i], 10, 10 + 16 * i, 740, 16, juce::Justification::centredLeft);
        });
}
} // namespace

SNAPSHOT_SCENE(bank_view_bank_mode, "bank view: factory bank F1 in bank mode, program 5 selected")
{
    auto scene = std::make_unique<BankScene>();
    // 4 * 99 + 4 = 400 selects bank index 4, program index 4, which the description calls F1 and
    // program 5.
    scene->state().programNumberToBankAndProgram(4 * 99 + 4);
    scene->editor().command(TopBarCommands::banks);
    return scene;
}

SNAPSHOT_SCENE(bank_view_category_mode, "bank view: the user banks' programs of category 2")
{
    auto scene = std::make_unique<BankScene>();
    scene->editor().command(TopBarCommands::banks);
    scene->editor().getCommands().getBankView().getCategoryButton(2).triggerClick();
    return scene;
}

SNAPSHOT_SCENE(write_dialog_rename, "write dialog on U2:10 with the rename box open")
{
    auto scene = std::make_unique<BankScene>();
    auto& commands = scene->editor().getCommands();
    commands.getWriteDialogCommands().setOpen(true);
    if (auto* dialog = commands.getWriteDialog())
    {
        // Bank button 1 and destination (1, 9) are zero-based, giving the U2:10 in the
        // description. If no dialog was opened, the scene is the plain editor.
        dialog->getBankButton(1).triggerClick();
        dialog->setDestination(1, 9);
        dialog->openRename(dialog->getName());
    }
    return scene;
}

SNAPSHOT_SCENE(bank_receive_stalled, "a bank receive that waits for an answer: NO ANSWER and RETRY")
{
    auto scene = std::make_unique<BankScene>();
    // Starts receiving bank 1, then reports progress at 39 and a stall at 40, so the editor shows
    // the waiting state.
    scene->editor().getTransfers().start(TransferMode::receiveBank, 1);
    scene->editor().handleEvent(LinkEvent::bankReceiveProgress(1, 39));
    scene->editor().handleEvent(LinkEvent::receiveStalled(1, 40));
    return scene;
}

SNAPSHOT_SCENE(top_bar_menus, "the contents of every menu of the top bar and the bank view, as text")
{
    // The holder lives on the stack just long enough to build the menus; only their text leaves
    // this function.
    BankScene holder;
    auto& commands = holder.editor().getCommands();
    auto& program = commands.getProgramMenus();
    auto& bankView = commands.getBankViewCommands();
    juce::String text;
    text << "FILE\n"
         << CommandSupport::menuText(program.buildProgramFileMenu()) << "\nEDIT\n"
         << CommandSupport::menuText(program.buildEditMenu()) << "\nSEND\n"
         << CommandSupport::menuText(program.buildSendMenu()) << "\nBANK VIEW FILE\n"
         << CommandSupport::menuText(BankViewCommands::buildBankFileMenu()) << "\nBANK VIEW MIDI\n"
         << CommandSupport::menuText(bankView.buildBankMidiMenu()) << "\nPRESETS\n"
         << CommandSupport::menuText(bankView.buildPresetsMenu()) << "\nPROGRAM ROW U1:1\n"
         << CommandSupport::menuText(bankView.buildRowMenu(0, 0)) << "\nCATEGORY\n"
         << CommandSupport::menuText(CommandSupport::buildCategoryMenu()) << "\nCHANNEL\n"
         << CommandSupport::menuText(ProgramMenus::buildChannelMenu());
    return textScene(text);
}
