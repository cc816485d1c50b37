/*
 * Checks how StsGrid lists, scrolls, selects and reports program rows, against banks that each
 * test builds or against a MidiCntrState. FakeBanks supplies raw program records by bank and
 * program, and GridFixture hands its ownership to the grid while keeping a raw pointer so tests
 * can change the records afterwards. Geometry is fixed at rows of 46 pixels with 8 visible, so
 * mouse positions come from rowY and scroll limits from 99 - 8 = 91. Each test sets a filter
 * before it scrolls or clicks, because setFilter rebuilds the rows. ActionLog records the action
 * and the clicked bank and program at every notification.
 */
#include "StatusWidgetHarness.h"

#include "editor/LinkProgramListSource.h"
#include "midi/MidiCntrState.h"
#include "model/DSI_Program.h"
#include "widgets/status/StsGrid.h"

#include <map>

using vantle::test::MouseDriver;

namespace
{
// Banks of records built by the test; a bank may hold fewer than 99 records, or none.
class FakeBanks : public ProgramListSource
{
public:
    // Fills banks 0 to 7 with 99 blank records of category 0, so any category above 0 matches only
    // records a test puts in.
    FakeBanks()
    {
        for (int b = 0; b < 8; ++b)
            banks[b] = std::vector<juce::MemoryBlock>(99, record("", 0));
    }

    // Builds a 1024-byte zeroed record: a 16-byte name padded with spaces, then the category and
    // A/B mode bytes, and byte 296 set from arp.
    static juce::MemoryBlock record(const juce::String& name, int category, int abMode = 0, bool arp = false)
    {
        juce::MemoryBlock r(1024, true);
        for (int i = 0; i < 16; ++i)
            r[DSI_Program::nameOffset + i] = static_cast<char>(i < name.length() ? name[i] : ' ');
        r[DSI_Program::categoryOffset] = static_cast<char>(category);
        r[DSI_Program::abModeOffset] = static_cast<char>(abMode);
        r[296] = static_cast<char>(arp ? 1 : 0);
        return r;
    }

    // Counts every read, even failed ones, and returns an empty block for a missing bank or an
    // out-of-range program; this is how short or empty bank copies are modelled.
    juce::MemoryBlock readRecord(int bank, int program) const override
    {
        ++reads;
        const auto found = banks.find(bank);
        if (found == banks.end() || program < 0 || static_cast<size_t>(program) >= found->second.size())
            return {};
        return found->second[static_cast<size_t>(program)];
    }

    std::map<int, std::vector<juce::MemoryBlock>> banks;
    mutable int reads = 0;
};

// Records the grid's action and clicked bank/program at each notification, so tests can compare
// the whole sequence of reports.
struct ActionLog : GridListener
{
    void gridChanged(StsGrid* grid) override
    {
        actions.push_back(grid->getAction());
        rows.push_back({grid->getClickedBank(), grid->getClickedProgram()});
    }
    std::vector<int> actions;
    std::vector<std::pair<int, int>> rows;
};

// The grid as the bank view sets it up: 350 wide with a 32-pixel scroll strip, rows of 46, 8 visible.
struct GridFixture
{
    // banks keeps a raw pointer taken before the unique_ptr moves into the grid, so tests can
    // still edit the records the grid reads.
    explicit GridFixture(std::unique_ptr<FakeBanks> source = std::make_unique<FakeBanks>())
        : banks(source.get()), grid(std::move(source))
    {
        // Column spans are 0-49, 50-189 and 190-289; the last column has no width, so an x from
        // 290 up reports column -1.
        grid.setColumnWidths({50, 140, 100, 0});
        grid.setRowHeight(46);
        grid.setFontHeight(14.0f);
        grid.setScrollbarWidth(32);
        grid.setSize(350, 8 * 46);
        grid.addListener(&log);
    }

    FakeBanks* banks;
    StsGrid grid;
    ActionLog log;
};

// Aims at the middle of a visible row: row 3 gives 3 * 46 + 20 = 158, inside 138 to 183.
float rowY(int visibleRow)
{
    return static_cast<float>(visibleRow * 46 + 20);
}
} // namespace

TEST(StsGrid, BankModeListsTheBanksNinetyNinePrograms)
{
    GridFixture f;
    for (const int bank : {0, 3, 4, 7})
    {
        f.grid.setFilter(StsGrid::bankMode, bank);
        ASSERT_EQ(f.grid.getRowCount(), 99) << "bank " << bank;
        EXPECT_EQ(f.grid.getRow(0).bank, bank);
        EXPECT_EQ(f.grid.getRow(0).program, 0);
        EXPECT_EQ(f.grid.getRow(98).program, 98);
    }
    // Banks that do not exist, and unknown modes, list nothing.
    for (const auto& [mode, value] :
         std::vector<std::pair<int, int>>{{0, 8}, {0, -1}, {0, 1 << 30}, {2, 0}, {-1, 0}})
    {
        // Out-of-range banks (8, -1, 2^30) and modes 2 and -1 must all give an empty list rather
        // than reading outside the banks.
        f.grid.setFilter(mode, value);
        EXPECT_EQ(f.grid.getRowCount(), 0) << "mode " << mode << " value " << value;
    }
}

TEST(StsGrid, CategoryModeListsUserBanksBankByBankProgramByProgram)
{
    GridFixture f;
    auto& banks = f.banks->banks;
    // Records are added out of order and one sits in factory bank 5; the listing must come out
    // ordered by bank, then program, from the user banks only.
    banks[2][40] = FakeBanks::record("c", 4);
    banks[0][7] = FakeBanks::record("a", 4);
    banks[0][90] = FakeBanks::record("b", 4);
    banks[3][98] = FakeBanks::record("d", 4);
    banks[5][1] = FakeBanks::record("factory", 4); // factory banks are not listed
    banks[1][3] = FakeBanks::record("other", 5);

    f.grid.setFilter(StsGrid::categoryMode, 4);
    ASSERT_EQ(f.grid.getRowCount(), 4);
    const std::vector<std::pair<int, int>> expected{{0, 7}, {0, 90}, {2, 40}, {3, 98}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(f.grid.getRow(i).bank, expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(f.grid.getRow(i).program, expected[static_cast<size_t>(i)].second);
    }
}

TEST(StsGrid, AnEmptyCategoryListsNothingAndClicksSelectNothing)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    // With no rows, both a left and a right press must leave the selection at -1 and send no
    // report.
    f.grid.setFilter(StsGrid::categoryMode, 17);
    EXPECT_EQ(f.grid.getRowCount(), 0);
    mouse.click(100, rowY(0));
    mouse.click(100, rowY(0), true);
    EXPECT_EQ(f.grid.getSelectedRow(), -1);
    EXPECT_TRUE(f.log.actions.empty());
}

TEST(StsGrid, SetFilterClearsTheSelectionAndScrollsToTheTop)
{
    GridFixture f;
    f.grid.setFilter(StsGrid::bankMode, 1);
    // The grid is scrolled and has a selection before the filter changes, so the test can tell
    // that both are reset.
    f.grid.scrollTo(30);
    f.grid.setSelectedRow(33);
    f.grid.setFilter(StsGrid::bankMode, 2);
    EXPECT_EQ(f.grid.getSelectedRow(), -1);
    EXPECT_EQ(f.grid.getTopRow(), 0);
}

TEST(StsGrid, ScrollToIsLimitedToTheRowsThatCanBeShown)
{
    GridFixture f;
    f.grid.setFilter(StsGrid::bankMode, 0);
    EXPECT_EQ(f.grid.getVisibleRowCount(), 8);
    struct Case
    {
        int requested, expected;
    };
    // 99 rows with 8 visible give a last top row of 91, so 92 and 2^30 clamp to 91, and negative
    // values clamp to 0.
    for (const auto& c : {Case{-5, 0}, Case{0, 0}, Case{50, 50}, Case{91, 91}, Case{92, 91},
                          Case{1 << 30, 91}, Case{-(1 << 30), 0}})
    {
        f.grid.scrollTo(c.requested);
        EXPECT_EQ(f.grid.getTopRow(), c.expected) << "scrollTo " << c.requested;
    }
    // Fewer rows than fit: nothing to scroll.
    f.banks->banks[0][3] = FakeBanks::record("x", 9);
    // A single matching row fits in the view, so a scroll to 5 must stay at 0.
    f.grid.setFilter(StsGrid::categoryMode, 9);
    f.grid.scrollTo(5);
    EXPECT_EQ(f.grid.getTopRow(), 0);
}

TEST(StsGrid, WheelMovesOneRowAndStopsAtBothEnds)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    f.grid.setFilter(StsGrid::bankMode, 0);

    // Positive wheel deltas scroll up and negative ones scroll down, one row per event whatever
    // the delta's size.
    mouse.wheel(100, 100, 0.5f); // up, at the top: nothing
    EXPECT_EQ(f.grid.getTopRow(), 0);
    mouse.wheel(100, 100, -0.5f);
    EXPECT_EQ(f.grid.getTopRow(), 1);
    mouse.wheel(100, 100, 0.5f);
    EXPECT_EQ(f.grid.getTopRow(), 0);
    // 200 steps down stop at 91 instead of going past the end.
    for (int i = 0; i < 200; ++i)
        mouse.wheel(100, 100, -1.0f);
    EXPECT_EQ(f.grid.getTopRow(), 99 - 8);
    EXPECT_TRUE(f.log.actions.empty()) << "scrolling reports nothing";
}

TEST(StsGrid, APressOnARowSelectsItAndReports91)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    f.grid.setFilter(StsGrid::bankMode, 5);
    f.grid.scrollTo(10);
    // Scrolled to 10, visible row 3 is list row 13; x = 100 falls in column 1, and the press
    // reports action 91.
    mouse.click(100, rowY(3));
    EXPECT_EQ(f.grid.getSelectedRow(), 13);
    EXPECT_EQ(f.grid.getClickedBank(), 5);
    EXPECT_EQ(f.grid.getClickedProgram(), 13);
    EXPECT_EQ(f.grid.getClickedColumn(), 1);
    EXPECT_EQ(f.log.actions, std::vector<int>{91});
}

TEST(StsGrid, ARightPressFirstSelectsThenAsksForTheMenuOfItsColumn)
{
    struct Case
    {
        float x;
        int column, menuAction;
    };
    // x = 300 is past the three columns but left of the scroll strip at 318, so it counts as
    // column -1.
    for (const auto& c : {Case{10, 0, StsGrid::rowMenu}, Case{100, 1, StsGrid::rowMenu},
                          Case{200, 2, StsGrid::categoryCellMenu}, Case{300, -1, StsGrid::rowMenu}})
    {
        GridFixture f;
        MouseDriver mouse(f.grid);
        f.grid.setFilter(StsGrid::bankMode, 1);
        mouse.click(c.x, rowY(2), true);
        EXPECT_EQ(f.grid.getClickedColumn(), c.column) << "x " << c.x;
        EXPECT_EQ(f.log.actions, (std::vector<int>{91, c.menuAction})) << "x " << c.x;
        // A right press reports twice, first the selection (91) and then the column's menu action,
        // both for the same bank and program.
        EXPECT_EQ(f.log.rows, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));
    }
}

TEST(StsGrid, APressBelowTheLastRowSelectsNothing)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    // Category 12 matches two records, so the list has rows 0 and 1; visible rows 2 and 6 lie
    // below them.
    f.banks->banks[1][20] = FakeBanks::record("one", 12);
    f.banks->banks[2][30] = FakeBanks::record("two", 12);
    f.grid.setFilter(StsGrid::categoryMode, 12);
    mouse.click(100, rowY(1));
    EXPECT_EQ(f.grid.getSelectedRow(), 1);
    f.log.actions.clear();

    mouse.click(100, rowY(2));
    mouse.click(100, rowY(6), true);
    EXPECT_EQ(f.grid.getSelectedRow(), 1) << "the earlier selection stays";
    EXPECT_TRUE(f.log.actions.empty());
}

TEST(StsGrid, ListenersAreToldLastAddedFirst)
{
    struct Named : GridListener
    {
        Named(std::vector<int>& l, int n) : log(l), name(n) {}
        void gridChanged(StsGrid*) override { log.push_back(name); }
        std::vector<int>& log;
        int name;
    };
    GridFixture f;
    std::vector<int> order;
    Named first(order, 1), second(order, 2);
    f.grid.addListener(&first);
    f.grid.addListener(&second);
    // first is added twice; the expected order {2, 1} shows that the second add is ignored rather
    // than moving or doubling it.
    f.grid.addListener(&first);
    f.grid.setFilter(StsGrid::bankMode, 0);
    MouseDriver mouse(f.grid);
    mouse.click(20, rowY(0));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST(StsGrid, TheScrollStripFollowsThePointer)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    f.grid.setFilter(StsGrid::bankMode, 0);
    // 350 - 16 = 334 is the middle of the 32-pixel strip that spans x 318 to 349.
    const float stripX = 350 - 16;
    const float height = 8 * 46;

    mouse.press(stripX, height - 1);
    // The strip maps pointer height to the top row, so a press at the bottom jumps to 91 and half
    // height lands near 45.
    EXPECT_EQ(f.grid.getTopRow(), 91);
    mouse.drag(stripX, 0);
    EXPECT_EQ(f.grid.getTopRow(), 0);
    mouse.drag(stripX, height / 2);
    EXPECT_NEAR(f.grid.getTopRow(), 45, 1);
    mouse.drag(stripX, height + 300);
    EXPECT_EQ(f.grid.getTopRow(), 91);
    mouse.release(stripX, height + 300);
    EXPECT_TRUE(f.log.actions.empty()) << "the strip selects nothing";
}

TEST(StsGrid, DraggingPastTheListScrollsOneRowPerEvent)
{
    GridFixture f;
    MouseDriver mouse(f.grid);
    f.grid.setFilter(StsGrid::bankMode, 0);
    // While a press that started on a row is held, each drag event below the list scrolls one row,
    // whatever its distance; three events give 3.
    mouse.press(100, rowY(7));
    mouse.drag(100, 8 * 46 + 10);
    mouse.drag(100, 8 * 46 + 20);
    mouse.drag(100, 8 * 46 + 30);
    EXPECT_EQ(f.grid.getTopRow(), 3);
    mouse.drag(100, 100); // inside: nothing
    EXPECT_EQ(f.grid.getTopRow(), 3);
    // A drag above the list scrolls back one row, while one inside the list does nothing.
    mouse.drag(100, -5);
    EXPECT_EQ(f.grid.getTopRow(), 2);
    mouse.release(100, -5);
}

TEST(StsGrid, ShortOrMissingBanksShowEmptyRowsWithoutReadingPastThem)
{
    // Bank 0 keeps ten records, bank 1 none, and bank 2's record 5 is cut to 300 bytes, before its
    // name.
    auto source = std::make_unique<FakeBanks>();
    source->banks[0].resize(10); // a bank copy of only ten records
    source->banks[0][2] = FakeBanks::record("Short", 3);
    source->banks[1].clear();         // a bank copy with nothing in it
    source->banks[2][5].setSize(300); // a record cut before its name
    GridFixture f(std::move(source));

    f.grid.setFilter(StsGrid::bankMode, 0);
    EXPECT_EQ(f.grid.getRowCount(), 99);
    f.grid.setFilter(StsGrid::categoryMode, 3);
    EXPECT_EQ(f.grid.getRowCount(), 1);
    for (const int bank : {0, 1, 2})
    {
        f.grid.setFilter(StsGrid::bankMode, bank);
        // Banks 0 and 1 are scrolled to 91 and select row 92, past the records they hold; bank 2
        // stays at the top, where its cut record is visible.
        f.grid.scrollTo(bank == 2 ? 0 : 91);
        f.grid.setSelectedRow(f.grid.getTopRow() + 1);
        const auto image = f.grid.createComponentSnapshot(f.grid.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE(image.isValid());
    }
    MouseDriver mouse(f.grid);
    f.grid.setFilter(StsGrid::bankMode, 1);
    f.grid.scrollTo(91);
    // Bank 1 holds no records, yet visible row 7 at top 91 still reports program 98.
    mouse.click(100, rowY(7), true);
    EXPECT_EQ(f.grid.getClickedProgram(), 98);
}

TEST(StsGrid, ListNameShowsUnprintableBytesAsA)
{
    auto record = FakeBanks::record("Pad", 0);
    // Byte 0xE9 and a zero byte both show as 'A'; the name is upper-cased and keeps its 16
    // characters, so "Pad" gives "PAdA" followed by 12 spaces.
    record[DSI_Program::nameOffset + 1] = static_cast<char>(0xE9);
    record[DSI_Program::nameOffset + 3] = 0;
    EXPECT_EQ(StsGrid::listName(record), "PAdA            ");
    EXPECT_EQ(StsGrid::listName(juce::MemoryBlock(410, true)), "AAAAAAAAAAAAAAAA");
    EXPECT_EQ(StsGrid::listName({}), "AAAAAAAAAAAAAAAA");
}

TEST(StsGrid, ZeroSizedGeometryIsHarmless)
{
    GridFixture f;
    f.grid.setFilter(StsGrid::bankMode, 0);
    // A zero row height gives 0 visible rows, so the scroll limit becomes 99 - 0 and a scroll to
    // 50 is kept.
    f.grid.setRowHeight(0);
    f.grid.setSize(0, 0);
    f.grid.scrollTo(50);
    EXPECT_EQ(f.grid.getVisibleRowCount(), 0);
    EXPECT_EQ(f.grid.getTopRow(), 50);
    // A negative strip width and no columns must still paint without failing.
    f.grid.setScrollbarWidth(-4);
    f.grid.setColumnWidths({});
    f.grid.setSize(10, 10);
    const auto image = f.grid.createComponentSnapshot(f.grid.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(image.isValid());
}

TEST(StsGrid, ReadsTheLinksMirroredBanks)
{
    MidiCntrState link;
    // The link's source must return exactly the link's bank slots, including those of banks 4 to
    // 7.
    const LinkProgramListSource source(link);
    for (const int bank : {0, 3, 4, 7})
        for (const int program : {0, 50, 98})
            EXPECT_EQ(source.readRecord(bank, program), link.getBankSlot(bank, program))
                << bank << "/" << program;

    StsGrid grid(std::make_unique<LinkProgramListSource>(link));
    for (const int bank : {0, 7})
    {
        grid.setFilter(StsGrid::bankMode, bank);
        EXPECT_EQ(grid.getRowCount(), 99);
    }
    // Category mode lists the user banks' programs of the category.
    int expected = 0;
    // Counts category 1 by hand over banks 0 to 3, the banks that category mode lists.
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 99; ++p)
            expected +=
                static_cast<juce::uint8>(link.getBankSlot(b, p)[DSI_Program::categoryOffset]) == 1 ? 1 : 0;
    grid.setFilter(StsGrid::categoryMode, 1);
    EXPECT_EQ(grid.getRowCount(), expected);
    EXPECT_GT(expected, 0) << "the factory banks hold programs of category 1";
}
