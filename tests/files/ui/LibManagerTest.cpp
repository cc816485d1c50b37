/*
 * Checks the manager that holds the preset bank page and the library page behind two tabs, the
 * tools that create and show its window, and the editor's ways into it. The manager opens on the
 * preset bank page and builds the library page only at the first library tab click, reading the
 * default library file then. Both pages keep their selection and filter across tab switches. The
 * window is made once and then reused; Done, Close and the panel button hide or show it, closing
 * saves a non-empty library, and a message raised while it is up is placed over it without being
 * modal.
 */
#include "files/ui/LibraryHarness.h"

#include "editor/LibraryWindowTools.h"
#include "editor/MainComp.h"
#include "files/ui/LibClass.h"
#include "files/ui/Lib_Manager_Win.h"
#include "plugin/ui/Plugin_Bank.h"

using namespace vantle::test;

namespace
{
class LibManagerTest : public LibraryTest
{
protected:
    // Saves count records named Lib 0, Lib 1 and so on, with categories cycling 0, 1, 2, to the
    // default file the library page reads; e.g. count 4 gives categories 0, 1, 2, 0.
    void writeDefaultLibrary(int count)
    {
        ProgramLibrary library;
        for (int i = 0; i < count; ++i)
            library.addRecord(libraryRecord(i, "Lib " + juce::String(i), i % 3), "Lib " + juce::String(i));
        ASSERT_TRUE(library.save(vantle::settings::getLibraryFile()));
    }
};
} // namespace

TEST_F(LibManagerTest, OpensOnThePresetBankAndReadsTheLibraryOnlyOnTheFirstLibraryClick)
{
    writeDefaultLibrary(5);
    // The preset bank page is passed in already built, while the library page is made later by the
    // manager.
    Lib_Manager_Comp manager(link(), link(), processor->getEditorSession(),
                             std::make_unique<Plugin_Bank>(*processor, link()));
    manager.setSize(1000, 620);
    showInWindow(manager);
    EXPECT_EQ(manager.getPageName(), "PRESET BANK");
    EXPECT_NE(manager.getPresetBankPage(), nullptr);
    // No library page until the library tab is clicked, so the default file has not been read yet.
    EXPECT_EQ(manager.getLibraryPage(), nullptr);

    click(manager.getTab(Lib_Manager_Comp::libraryTab));
    ASSERT_NE(manager.getLibraryPage(), nullptr);
    EXPECT_EQ(manager.getPageName(), "LIBRARY");
    // The five records written above are read at that first click.
    EXPECT_EQ(required(manager.getLibraryPage(), "library page").getLibrary().size(), 5);
    EXPECT_FALSE(required(manager.getPresetBankPage(), "preset bank page").isVisible());
    // The library page sits 50 pixels down at 1000 by 528, the size the library page test gives
    // it.
    EXPECT_EQ(required(manager.getLibraryPage(), "library page").getBounds(),
              juce::Rectangle<int>(0, 50, 1000, 528));
}

TEST_F(LibManagerTest, SwitchingPagesKeepsSelectionAndFilter)
{
    writeDefaultLibrary(9);
    Lib_Manager_Comp manager(link(), link(), processor->getEditorSession(),
                             std::make_unique<Plugin_Bank>(*processor, link()));
    manager.setSize(1000, 620);
    showInWindow(manager);
    click(manager.getTab(Lib_Manager_Comp::libraryTab));
    auto* library = &required(manager.getLibraryPage(), "library page");
    // Category 1 holds Lib 1, Lib 4 and Lib 7 of the nine, and row 2 is selected in that view.
    click(library->getCategories().getButton(1));
    library->getList().selectRow(2);
    const int record = library->getLibrary().getSelectedRecord();

    click(manager.getTab(Lib_Manager_Comp::presetBankTab));
    // Slot 6 is selected on the preset bank page so that its selection can be checked after the
    // switch back.
    required(dynamic_cast<Plugin_Bank*>(manager.getPresetBankPage()), "preset bank page")
        .getPresetList()
        .selectSlot(6, true);
    click(manager.getTab(Lib_Manager_Comp::libraryTab));
    // The same library page object comes back, not a rebuilt one, so its filter and selection are
    // kept.
    EXPECT_EQ(manager.getLibraryPage(), library);
    EXPECT_EQ(library->getLibrary().getFilterMode(), ProgramLibrary::Filter::category);
    EXPECT_EQ(library->getLibrary().getFilterCategory(), 1);
    EXPECT_EQ(library->getLibrary().getSelectedRecord(), record);
    click(manager.getTab(Lib_Manager_Comp::presetBankTab));
    EXPECT_EQ(required(dynamic_cast<Plugin_Bank*>(manager.getPresetBankPage()), "preset bank page")
                  .getPresetList()
                  .getSelectedRow(),
              6);
}

TEST_F(LibManagerTest, TheWindowIsCreatedOnceAndDoneOrCloseHidesIt)
{
    LibraryWindowTools tools(link(), link(), processor->getEditorSession());
    tools.open();
    // Without a preset bank page maker, open makes no window.
    EXPECT_EQ(tools.getWindow(), nullptr) << "no processor, no window";
    tools.setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
    tools.open();
    auto* win = tools.getWindow();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->getWidth(), 1000);
    EXPECT_EQ(win->getHeight(), 620);

    auto& manager = win->getManager();
    // Done on either page hides the window; a later open returns the same window object and shows
    // it again.
    required(manager.getPresetBankPage(), "preset bank page").getButton(Plugin_Bank::doneCode).triggerClick();
    EXPECT_FALSE(win->isVisible());

    tools.open();
    EXPECT_EQ(tools.getWindow(), win);
    EXPECT_TRUE(win->isVisible());
    manager.showLibrary();
    required(manager.getLibraryPage(), "library page").getButton(LibClass::doneCode).triggerClick();
    EXPECT_FALSE(win->isVisible());

    // Tools of another control are not the window's.
    tools.open();
    WinMovCan other;
    // A close code from an unrelated control leaves the window up, while the same code from the
    // manager's close button hides it.
    tools.windowTool(&other, WinMovCan::closeCode);
    EXPECT_TRUE(win->isVisible());
    tools.windowTool(&manager.getCloseButton(), WinMovCan::closeCode);
    EXPECT_FALSE(win->isVisible());
}

TEST_F(LibManagerTest, ClosingTheWindowSavesTheLibraryButNeverAnEmptyOne)
{
    writeDefaultLibrary(4);
    const auto file = vantle::settings::getLibraryFile();
    {
        LibraryWindowTools tools(link(), link(), processor->getEditorSession());
        tools.setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
        tools.open();
        auto& shown = required(tools.getWindow(), "library window").getManager();
        shown.showLibrary();
        auto& library = required(shown.getLibraryPage(), "library page").getLibrary();
        library.addRecord(libraryRecord(99, "Added", 0), "Added");
    }
    // Four written records plus the added one: the file grows by one 1024-byte record to five.
    EXPECT_EQ(file.getSize(), 26 + 5 * 1024);
    {
        LibraryWindowTools tools(link(), link(), processor->getEditorSession());
        tools.setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
        tools.open();
        auto& shown = required(tools.getWindow(), "library window").getManager();
        shown.showLibrary();
        // An emptied library is not saved on close, so the file keeps its five-record size.
        required(shown.getLibraryPage(), "library page").getLibrary().clear();
    }
    EXPECT_EQ(file.getSize(), 26 + 5 * 1024);
}

TEST_F(LibManagerTest, TheTopStripDragsTheWindow)
{
    LibraryWindowTools tools(link(), link(), processor->getEditorSession());
    tools.setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
    tools.open();
    auto* win = &required(tools.getWindow(), "library window");
    auto& manager = win->getManager();
    win->setTopLeftPosition(100, 100);
    ASSERT_TRUE(pumpUntil([win] { return win->isShowing(); }, 2000));
    const auto start = win->getPosition();

    // Events go straight to the window's peer so that the drag moves the real window; points are
    // given in manager coordinates and turned into the window's.
    auto* peer = win->getPeer();
    ASSERT_NE(peer, nullptr);
    juce::int64 time = juce::Time::currentTimeMillis();
    auto send = [&](juce::Point<int> local, int buttons)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                               win->getLocalPoint(&manager, local).toFloat(), juce::ModifierKeys(buttons),
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += 10);
    };
    // Press at y 10 in the top strip and move by (30, 5); the window moves by the same amount, and
    // the release ends the drag.
    send({600, 10}, juce::ModifierKeys::leftButtonModifier);
    send({630, 15}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(win->getPosition(), start + juce::Point<int>(30, 5));
    send({630, 15}, 0);
}

TEST_F(LibManagerTest, ThePanelsLibraryButtonOpensTheWindowAndItsCloseButtonHidesIt)
{
    auto main = std::make_unique<MainComp>(link().getRoles(), processor->getEditorSession(), processor.get(),
                                           processor->getUndoControl(), processor->getCompareControl());
    main->setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
    main->setAboutShown(false, 0);
    auto& button = main->getPanel().getLibraryButton();
    showInWindow(*main);
    click(button);
    // The window appears only after pending messages run, so the test pumps until it exists.
    ASSERT_TRUE(pumpUntil([&main] { return main->getLibraryWindow().getWindow() != nullptr; }, 2000));
    auto* win = &required(main->getLibraryWindow().getWindow(), "library window");
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->getManager().getPageName(), "PRESET BANK");

    // The close code relayed from the manager's close button hides the window without destroying
    // it.
    win->getManager().getCloseButton().relay(WinMovCan::closeCode);
    EXPECT_FALSE(win->isVisible());

    // A second click shows the same window again.
    click(button);
    ASSERT_TRUE(pumpUntil([win] { return win->isVisible(); }, 2000));
    EXPECT_EQ(main->getLibraryWindow().getWindow(), win);
    // The test window is destroyed before main, the component it holds.
    window.reset();
    main.reset();
}

// The library window stays on top of the editor: a message raised while it is up shows over it, and the
// editor takes clicks again once it is closed (nothing of it is modal).
TEST_F(LibManagerTest, AMessageWhileTheLibraryWindowIsUpShowsOverIt)
{
    auto main = std::make_unique<MainComp>(link().getRoles(), processor->getEditorSession(), processor.get(),
                                           processor->getUndoControl(), processor->getCompareControl());
    main->setPresetBankPageMaker(Plugin_Bank::makerFor(*processor, processor->getLink()));
    main->setAboutShown(false, 0);
    showInWindow(*main);
    main->openLibraryWindow();
    auto* win = main->getLibraryWindow().getWindow();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(pumpUntil([win] { return win->isShowing(); }, 2000));

    // A message raised while the window shows is placed in the window's content, filling it.
    main->showMessage("NO MIDI OUT PORT OPEN");
    auto* box = main->getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParentComponent(), win->getContentComponent());
    EXPECT_EQ(box->getBounds(), win->getContentComponent()->getLocalBounds());
    // Nothing is modal, so the editor still takes clicks while the box is up.
    EXPECT_EQ(juce::Component::getCurrentlyModalComponent(), nullptr);
    // OK removes the box, and the editor holds no message box afterwards.
    box->getOkButton().triggerClick();
    EXPECT_EQ(main->getMessageBox(), nullptr);

    // With the window hidden again, messages show over the editor.
    win->getManager().getCloseButton().relay(WinMovCan::closeCode);
    main->showMessage("NO MIDI OUT PORT OPEN");
    ASSERT_NE(main->getMessageBox(), nullptr);
    // With the window hidden, the message box is a child of the editor itself.
    EXPECT_EQ(required(main->getMessageBox(), "message box").getParentComponent(), main.get());
    window.reset();
    main.reset();
}
