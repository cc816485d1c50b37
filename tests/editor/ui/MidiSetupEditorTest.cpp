/*
 * Tests how the main component handles the MIDI setup and scan panels, using a real MainComp
 * inside a test window. SetUp builds the component with the About panel hidden. Each test then
 * drives the panels through the top bar's MIDI command, the MIDI setup host's setters or the About
 * panel. The checks cover the setup panel's bounds, its status label, the ports file and the
 * session's scan flag. TearDown destroys the window before the component, then pumps messages so
 * queued callbacks run before the base fixture tears down the link.
 */
#include "editor/MainComp.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/EditorHarness.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
// The main component's side of the MIDI setup and scan panels, with the editor in a window.
class MidiSetupEditorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The one FakeHistory fills both history arguments, and the third argument is null because
        // nothing here goes through an edit entry.
        main = std::make_unique<MainComp>(link->getRoles(), session, nullptr, history, history);
        // Starts every test with the About panel hidden; ClosingTheAboutPanelClosesTheScan shows
        // and hides it again on purpose.
        main->setAboutShown(false, 0);
        window = std::make_unique<TestWindow>(main->getWidth(), main->getHeight());
        window->add(*main);
        // Gives layout and asynchronous messages 30 ms to settle before a test starts clicking.
        pumpMessages(30);
    }
    void TearDown() override
    {
        // The window was given the component with add(), so it is destroyed first; the component
        // must not disappear from under it.
        window.reset();
        main.reset();
        // Lets callbacks posted during destruction run before the base fixture's TearDown takes
        // down the link and session.
        pumpMessages(20);
        EditorTest::TearDown();
    }
    // Command button 3 of the top bar; the first test checks its id against the MIDI command, so a
    // reordered bar fails there rather than in a later click.
    StsBut& midiButton() { return main->getPanel().getTopBar().getCommandButton(3); }

    FakeHistory history;
    std::unique_ptr<MainComp> main;
    std::unique_ptr<TestWindow> window;
};

TEST_F(MidiSetupEditorTest, TheMidiCommandOpensAndClosesTheSetupPanel)
{
    ASSERT_EQ(midiButton().getButtonId(), MidiSetupHost::midiCommandId);
    // Clicks at (20, 8), a point inside the button, through the window so that the real mouse path
    // is used.
    window->click(midiButton(), 20, 8);
    ASSERT_TRUE(main->getMidiSetup().isSetupShown());
    // The panel is fetched only after it has opened; `required` turns a null pointer into a test
    // failure before it can be dereferenced.
    auto* setup = &required(main->getMidiSetup().getSetupPanel(), "MIDI setup panel");
    // The setup panel covers the whole editor, not just the area under the top bar.
    EXPECT_EQ(setup->getBounds(), main->getLocalBounds());
    // Opening asked for the globals: the status follows the link.
    main->drainEvents();
    // Before any globals have arrived the label shows the offline text; handing in globalsArrived
    // switches it to the online text.
    EXPECT_EQ(setup->getStatusLabel().getText(), MainComp::offlineText);
    main->handleEvent(LinkEvent::globalsArrived());
    EXPECT_EQ(setup->getStatusLabel().getText(), MainComp::onlineText);

    // The panel covers the editor; the top bar's command still closes it (as the host's key would).
    settings::getPortsFile().deleteFile();
    // The ports file was deleted just before this close, so its existence afterwards proves that
    // closing wrote it.
    main->command(MidiSetupHost::midiCommandId);
    EXPECT_FALSE(main->getMidiSetup().isSetupShown());
    EXPECT_TRUE(settings::getPortsFile().existsAsFile()) << "closing writes the port file";
}

TEST_F(MidiSetupEditorTest, TheMidiCommandLeavesTheWriteDialogAlone)
{
    // The write dialog is opened directly through its commands, not through the WRITE command, so
    // no MIDI out port is needed.
    main->getCommands().getWriteDialogCommands().setOpen(true);
    ASSERT_NE(main->getCommands().getWriteDialog(), nullptr);
    // While the write dialog is open the MIDI command leaves setup closed; once the dialog is
    // shut, the same command opens it.
    main->command(MidiSetupHost::midiCommandId);
    EXPECT_FALSE(main->getMidiSetup().isSetupShown());
    main->getCommands().getWriteDialogCommands().setOpen(false);
    main->command(MidiSetupHost::midiCommandId);
    EXPECT_TRUE(main->getMidiSetup().isSetupShown());
}

TEST_F(MidiSetupEditorTest, ResizingKeepsThePanelOverTheWholeEditor)
{
    // Opened with the setter so that only the resize is under test; setSize must re-lay the panel
    // to the new 1000 x 700 bounds.
    main->getMidiSetup().setSetupShown(true);
    main->setSize(1000, 700);
    EXPECT_EQ(required(main->getMidiSetup().getSetupPanel(), "MIDI setup panel").getBounds(),
              main->getLocalBounds());
}

TEST_F(MidiSetupEditorTest, ClosingTheAboutPanelClosesTheScan)
{
    main->getMidiSetup().setSetupShown(true);
    // The scan is started from the setup panel's own command, and the session records that the
    // scan panel is open.
    main->getMidiSetup().executeCommand(MIDI_Setup::scanCommand, 0);
    ASSERT_TRUE(main->getMidiSetup().isScanShown());
    EXPECT_TRUE(session.isScanPanelOpen());
    // Showing and then hiding About is what closes the scan; the session's flag must follow, or
    // the link would keep a scan open.
    main->setAboutShown(true, 0);
    main->setAboutShown(false, 0);
    EXPECT_FALSE(main->getMidiSetup().isScanShown());
    EXPECT_FALSE(session.isScanPanelOpen());
}

TEST_F(MidiSetupEditorTest, ClosingTheEditorWithThePanelsOpenLeavesTheLinkClean)
{
    main->getMidiSetup().setSetupShown(true);
    main->getMidiSetup().setScanShown(true);
    // Opens the globals panel as well, so that setup, scan and globals are all open when the
    // editor goes away.
    required(main->getMidiSetup().getSetupPanel(), "MIDI setup panel").toggleGlobalsPanel();
    window.reset();
    main.reset();
    // Fifty milliseconds lets destruction messages arrive before the session's scan flag is read.
    pumpMessages(50);
    EXPECT_FALSE(session.isScanPanelOpen());
}
} // namespace
} // namespace vantle::test
