// "Show Changes": the marks on the controls whose value differs from the stored version of the current
// program and on the page buttons of their pages, as values arrive from every side, and the option's
// place in the EDIT menu and in the plug-in's settings.
#include "editor/EditorPanel.h"
#include "editor/MainComp.h"
#include "editor/SectionLayouts.h"
#include "editor/TopBarCommands.h"
#include "editor/ui/EditorHarness.h"
#include "files/SettingsFiles.h"
#include "support/MenuChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;

// A control as the tests name it: layer, section type, layer offset.
using ControlId = std::tuple<int, int, int>;

constexpr int storedBank = 0, storedSlot = 3;

std::set<ControlId> markedControls(const EditorPanel& panel)
{
    std::set<ControlId> marked;
    for (int layer = 0; layer < 2; ++layer)
        for (int type = -1; type < EditorPanel::numSections; ++type)
            if (auto* section = panel.getSection(layer, type))
                for (int i = 0; i < section->getNumControls(); ++i)
                    if (section->getControl(i)->isChanged())
                        marked.insert({layer, type, section->getControl(i)->getParamId()});
    return marked;
}

std::set<int> markedTabs(EditorPanel& panel)
{
    std::set<int> marked;
    for (int i = 0; i < static_cast<int>(AppBar::pageButtons.size()); ++i)
        if (panel.getTopBar().isPageButtonMarked(i))
            marked.insert(i);
    return marked;
}

// Page button indexes: OSC 0, CHAR 1, LPF 2, HPF 3, VCA 4, FEEDBACK 5, DELAY 6, LFO 7, UNISON 8,
// AUX ENV 9, MODS 10, ARP 11.
class ShowChangesTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        entry = std::make_unique<RecordingEditEntry>(link.get());
        panel = std::make_unique<EditorPanel>(link->getRoles(), session, entry.get());
        panel->setBounds(0, 0, 1200, 710);
        panel->setScale(1.0f);
        stored = recordBlock(SimulatedProphet12::patternRecord(1, 7));
        link->storeProgram(true, storedBank, storedSlot, stored);
        link->selectProgram(storedBank * MidiCntrState::programsPerBank + storedSlot, false, false);
        deliver();
    }
    void TearDown() override
    {
        panel.reset();
        entry.reset();
        EditorTest::TearDown();
    }

    // What the editor's main component does with the link's events, for the panel alone.
    void deliver()
    {
        for (const auto& event : link->takeEvents())
        {
            panel->followLinkEvent(event);
            if (event.kind == LinkEvent::Kind::parameterChanged)
                panel->showValue(event.parameter, event.value, false);
            else if (event.kind == LinkEvent::Kind::programLoaded)
                panel->refreshAll();
        }
    }
    int storedByte(int offset) const { return static_cast<juce::uint8>(stored[static_cast<size_t>(offset)]); }
    // A user edit at the panel's edit entry, shown when it comes back from the link.
    void edit(int offset, int value)
    {
        entry->applyEdit({offset, value, Edit::Origin::editor, Edit::Phase::step});
        deliver();
    }
    // A value in the control's range other than the stored one.
    int otherValue(const ControlId& id) const
    {
        const auto [layer, type, layerOffset] = id;
        const auto* control = controlOf(*panel, layer, type, layerOffset);
        const int s = storedByte(layer * 512 + layerOffset);
        return s == control->getMinValue() ? control->getMinValue() + 1 : control->getMinValue();
    }

    std::unique_ptr<RecordingEditEntry> entry;
    std::unique_ptr<EditorPanel> panel;
    juce::MemoryBlock stored;
};
} // namespace

TEST_F(ShowChangesTest, IsOffByDefaultAndThenMarksNothing)
{
    EXPECT_FALSE(panel->isShowingChanges());
    EXPECT_FALSE(settings::getOptionsFile().exists()); // opening an editor writes nothing
    edit(85, otherValue({0, Type::lowPassFilter, 85}));
    edit(0, otherValue({0, Type::oscillators, 0}));
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());
}

TEST_F(ShowChangesTest, AChangedParameterMarksItsControlAndThePageButtonsOfItsPage)
{
    struct Case
    {
        int offset; // record offset
        ControlId control;
        std::set<int> tabs;
    };
    const Case cases[] = {
        {0, {0, Type::oscillators, 0}, {0}},         // A Pitch 1
        {528, {1, Type::oscillators, 16}, {0}},      // B Wave L 1 (list display)
        {77, {0, Type::character, 77}, {1}},         // Girth
        {85, {0, Type::lowPassFilter, 85}, {2, 4}},  // LPF and VCA both show page 3
        {600, {1, Type::lowPassFilter, 88}, {2, 4}}, // B 4 Pole (lamp)
        {93, {0, Type::vca, 93}, {2, 4}},            // Voice Volume
        {91, {0, Type::highPassFilter, 91}, {3}},    // HPF Key Amount
        {254, {0, Type::distortion, 254}, {3}},      // under the high pass filter
        {95, {0, Type::feedback, 95}, {5}},          // Feedback Tune
        {183, {0, Type::envelope4, 183}, {9}},       // Env 4 Attack, below envelope 3
        {734, {1, Type::modulation, 222}, {10}},     // B Mod Amount 1
        {296, {0, Type::arpeggiator, 296}, {11}},    // Arp On/Off (switch)
        {425, {0, Type::abMode, 425}, {}},           // AB MODE lives in the top area
    };
    panel->setShowChanges(true);
    ASSERT_TRUE(markedControls(*panel).empty());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        edit(c.offset, otherValue(c.control));
        EXPECT_EQ(markedControls(*panel), std::set<ControlId>{c.control});
        EXPECT_EQ(markedTabs(*panel), c.tabs);
        // Back to the stored value: no mark left.
        edit(c.offset, storedByte(c.offset));
        EXPECT_TRUE(markedControls(*panel).empty());
        EXPECT_TRUE(markedTabs(*panel).empty());
    }
}

TEST_F(ShowChangesTest, APageButtonKeepsItsMarkWhileAnyControlOfItsPageDiffers)
{
    panel->setShowChanges(true);
    const ControlId frequency{0, Type::lowPassFilter, 85}, volume{0, Type::vca, 93},
        pitch{0, Type::oscillators, 0};
    edit(85, otherValue(frequency));
    edit(93, otherValue(volume));
    edit(0, otherValue(pitch));
    EXPECT_EQ(markedControls(*panel), (std::set<ControlId>{frequency, volume, pitch}));
    EXPECT_EQ(markedTabs(*panel), (std::set<int>{0, 2, 4}));
    edit(85, storedByte(85));
    EXPECT_EQ(markedTabs(*panel), (std::set<int>{0, 2, 4}));
    edit(93, storedByte(93));
    EXPECT_EQ(markedTabs(*panel), std::set<int>{0});
    // Turning the option off clears every mark; on again finds the one still there.
    panel->setShowChanges(false);
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());
    panel->setShowChanges(true);
    EXPECT_EQ(markedControls(*panel), std::set<ControlId>{pitch});
    EXPECT_EQ(markedTabs(*panel), std::set<int>{0});
}

TEST_F(ShowChangesTest, MarksFollowKnobTurnsLoadsAndReceivesIntoTheStoredSlot)
{
    panel->setShowChanges(true);
    const ControlId resonance{0, Type::lowPassFilter, 86};

    // A knob turned on the synthesizer reaches the panel as a changed parameter, like an edit.
    link->storeParameter(86, otherValue(resonance));
    link->postEvent(LinkEvent::parameterChanged(86, otherValue(resonance)));
    deliver();
    EXPECT_EQ(markedControls(*panel), std::set<ControlId>{resonance});

    // The synthesizer's version arrives in the mirror slot (a bank change only, the edit program stays):
    // nothing differs any more.
    auto bank = link->getBankData(storedBank);
    bank.copyFrom(link->getEditProgram().getData(), storedSlot * 1024, 1024);
    link->replaceBank(storedBank, bank);
    deliver();
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());

    // A program file loaded into the edit program differs from the slot wherever its bytes do.
    auto loaded = link->getBankSlot(storedBank, storedSlot);
    loaded[1] = static_cast<char>(otherValue({0, Type::oscillators, 1}));
    loaded[512 + 89] = static_cast<char>(otherValue({1, Type::highPassFilter, 89}));
    link->storeProgram(false, 0, 0, loaded);
    deliver();
    EXPECT_EQ(markedControls(*panel),
              (std::set<ControlId>{{0, Type::oscillators, 1}, {1, Type::highPassFilter, 89}}));
    EXPECT_EQ(markedTabs(*panel), (std::set<int>{0, 3}));

    // Selecting another program loads its stored version: nothing differs.
    link->storeProgram(true, storedBank, storedSlot + 1, loaded);
    link->selectProgram(storedBank * MidiCntrState::programsPerBank + storedSlot + 1, false, false);
    deliver();
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());
}

TEST_F(ShowChangesTest, NothingIsMarkedWithoutACurrentSlot)
{
    panel->setShowChanges(true);
    edit(85, otherValue({0, Type::lowPassFilter, 85}));
    ASSERT_FALSE(markedControls(*panel).empty());

    // A program number the link cannot place leaves no slot to compare with.
    link->selectProgram(-1, false, false);
    ASSERT_LT(link->getCurrentBank(), 0);
    panel->refreshAll();
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());
    edit(0, otherValue({0, Type::oscillators, 0}));
    EXPECT_TRUE(markedControls(*panel).empty());
    EXPECT_TRUE(markedTabs(*panel).empty());
}

// ---- through the editor: the EDIT menu item and the remembered choice

class ShowChangesEditorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        entry = std::make_unique<RecordingEditEntry>(link.get());
        open();
    }
    void TearDown() override
    {
        close();
        entry.reset();
        EditorTest::TearDown();
    }
    void open()
    {
        main = std::make_unique<MainComp>(link->getRoles(), session, entry.get(), history, history);
        main->setAboutShown(false, 0);
        window = std::make_unique<TestWindow>(main->getWidth(), main->getHeight());
        window->add(*main);
        pumpMessages(30);
    }
    void close()
    {
        window.reset();
        main.reset();
    }
    bool ticked()
    {
        const auto menu = main->getCommands().getProgramMenus().buildEditMenu();
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (it.getItem().text == "Show Changes")
                return it.getItem().isTicked;
        ADD_FAILURE() << "no \"Show Changes\" in\n" << menuListing(menu);
        return false;
    }
    void choose()
    {
        main->getCommands().menuChooser = [](const juce::PopupMenu& m)
        { return menuIdOf(m, "Show Changes"); };
        main->command(TopBarCommands::edit);
    }

    std::unique_ptr<RecordingEditEntry> entry;
    FakeHistory history;
    std::unique_ptr<MainComp> main;
    std::unique_ptr<TestWindow> window;
};

TEST_F(ShowChangesEditorTest, TheEditMenuItemIsTickedWhileOnAndTheChoiceOutlivesTheEditor)
{
    EXPECT_FALSE(ticked());
    EXPECT_EQ(menuIdOf(main->getCommands().getProgramMenus().buildEditMenu(), "Show Changes"), 204);
    choose();
    EXPECT_TRUE(main->getPanel().isShowingChanges());
    EXPECT_TRUE(ticked());

    // A new editor, and a new instance, open with it on.
    close();
    open();
    EXPECT_TRUE(main->getPanel().isShowingChanges());
    EXPECT_TRUE(ticked());
    close();
    link = std::make_unique<MidiCntrState>();
    entry = std::make_unique<RecordingEditEntry>(link.get());
    open();
    EXPECT_TRUE(ticked());

    choose();
    EXPECT_FALSE(ticked());
    close();
    open();
    EXPECT_FALSE(main->getPanel().isShowingChanges());
}

TEST_F(ShowChangesEditorTest, AMissingOrDamagedOptionsFileOpensWithTheOptionOff)
{
    for (const juce::MemoryBlock& bytes :
         {juce::MemoryBlock(), juce::MemoryBlock("\x01\x01", 2), juce::MemoryBlock("\x07", 1)})
    {
        close();
        ASSERT_TRUE(settings::replaceFileContent(settings::getOptionsFile(), bytes));
        open();
        EXPECT_FALSE(main->getPanel().isShowingChanges()) << bytes.getSize();
        EXPECT_FALSE(ticked());
    }
}

TEST_F(ShowChangesEditorTest, AReceiveIntoTheStoredSlotClearsTheMarksThroughTheEditor)
{
    link->storeProgram(true, 0, 0, recordBlock(SimulatedProphet12::patternRecord(0, 0)));
    link->selectProgram(0, false, false);
    main->drainEvents();
    choose();
    auto& panel = main->getPanel();
    const auto* frequency = controlOf(panel, 0, Type::lowPassFilter, 85);
    const int value = frequency->getCurrentValue() == 0 ? 1 : 0;
    entry->applyEdit({85, value, Edit::Origin::editor, Edit::Phase::step});
    main->drainEvents();
    EXPECT_TRUE(frequency->isChanged());
    EXPECT_TRUE(panel.getTopBar().isPageButtonMarked(2));

    link->storeProgram(true, 0, 0, link->getEditProgram());
    main->drainEvents();
    EXPECT_FALSE(frequency->isChanged());
    EXPECT_FALSE(panel.getTopBar().isPageButtonMarked(2));
}
} // namespace vantle::test
