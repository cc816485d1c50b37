/*
 * Tests five overlay widgets: the CatContainer category grid, the RenameCnt name editor, the
 * ProgBar progress overlay, the AboutPanel and the StsLabel. Each is driven through a MouseDriver
 * window or direct key presses. Each is checked through its getters, a shared ButtonLog, a
 * ChangeCounter or snapshot pixels. Results that arrive through the message loop (change
 * broadcasts, Return and Escape, the AboutPanel timer) are awaited with pumpMessages or
 * pumpMessagesUntil.
 */
#include "StatusListeners.h"
#include "StatusWidgetHarness.h"

#include "model/ParDes.h"
#include "widgets/status/AboutPanel.h"
#include "widgets/status/CatContainer.h"
#include "widgets/status/ProgBar.h"
#include "widgets/status/RenameCnt.h"
#include "widgets/status/StsLabel.h"

using vantle::test::ButtonLog;
using vantle::test::ChangeCounter;
using vantle::test::MouseDriver;

// ---- CatContainer

TEST(CatContainer, ButtonsNameTheCategoriesInFourColumns)
{
    // Button 0 and button 26 have fixed captions. Buttons 1 to 25 take their captions from
    // ParDes::categoryName.
    CatContainer panel;
    EXPECT_EQ(panel.getButton(0).getCaption(), "-----");
    EXPECT_EQ(panel.getButton(26).getCaption(), "LIST ALL");
    for (int i = 1; i < 26; ++i)
        EXPECT_EQ(panel.getButton(i).getCaption(), ParDes::categoryName(i)) << i;
    EXPECT_EQ(panel.getButton(1).getCaption(), "Keys");
    EXPECT_EQ(panel.getButton(25).getCaption(), "Arpeggiator");

    struct Case
    {
        int index;
        juce::Rectangle<int> bounds;
    };
    // For indices 0 to 25, the column is index % 4 at 110 px pitch and the row is index / 4 at 46
    // px pitch. For example, 13 gives column 1, row 3, which is (110, 138). Button 26 breaks that
    // pattern and sits in column 3 of row 6, at (330, 276). Each label has its button's bounds
    // moved 18 px down.
    for (const auto& c :
         {Case{0, {0, 0, 100, 18}}, Case{1, {110, 0, 100, 18}}, Case{3, {330, 0, 100, 18}},
          Case{4, {0, 46, 100, 18}}, Case{13, {110, 138, 100, 18}}, Case{26, {330, 276, 100, 18}}})
    {
        EXPECT_EQ(panel.getButton(c.index).getBounds(), c.bounds) << c.index;
        EXPECT_EQ(panel.getLabel(c.index).getBounds(), c.bounds.translated(0, 18)) << c.index;
    }
}

TEST(CatContainer, APressTellsTheCategoryLastAddedListenerFirst)
{
    // Each entry encodes listener name * 100 + category index, so one shared vector shows both
    // which listener was told and in what order.
    struct Log : CatListener
    {
        Log(std::vector<int>& l, int n) : log(l), name(n) {}
        void categoryChosen(int index) override { log.push_back(name * 100 + index); }
        std::vector<int>& log;
        int name;
    };
    CatContainer panel;
    std::vector<int> order;
    Log a(order, 1), b(order, 2);
    panel.addListener(&a);
    panel.addListener(&b);
    MouseDriver mouse(panel);
    ASSERT_TRUE(mouse.ready());
    for (const int i : {0, 5, 26})
    {
        order.clear();
        // buttonBounds is static, so the test computes each button's centre from the layout rule
        // rather than from the live child.
        const auto centre = CatContainer::buttonBounds(i).getCentre().toFloat();
        mouse.click(centre.x, centre.y);
        // b was added last and is told first: 200 + i comes before 100 + i.
        EXPECT_EQ(order, (std::vector<int>{200 + i, 100 + i})) << i;
    }
    order.clear();
    // x 105 falls in the 10 px gap between column 0 (x 0 to 99) and column 1 (from x 110).
    mouse.click(105, 5); // between two buttons
    EXPECT_TRUE(order.empty());
}

TEST(CatContainer, LabelsShowCountsAndTheSize)
{
    CatContainer panel;
    juce::Array<int> counts;
    // resize fills the new entries with zeros, and a zero count shows as an empty label, as label
    // 0 shows here. Label 26 shows the second argument as "Size: 15".
    counts.resize(30);
    counts.set(1, 12);
    counts.set(25, 3);
    panel.showCounts(counts, 15);
    EXPECT_EQ(panel.getLabel(0).getText(), "");
    EXPECT_EQ(panel.getLabel(1).getText(), "12");
    EXPECT_EQ(panel.getLabel(25).getText(), "3");
    EXPECT_EQ(panel.getLabel(26).getText(), "Size: 15");
    // A short list of counts reads as zeros.
    panel.showCounts({4}, 4);
    // The same label 0 that was empty for a zero count now shows 4.
    EXPECT_EQ(panel.getLabel(0).getText(), "4");
    EXPECT_EQ(panel.getLabel(1).getText(), "");
}

// ---- RenameCnt

TEST(RenameCnt, HoldsTheNameAboveCancelAndOk)
{
    // The trailing spaces of the given name are gone from getText.
    RenameCnt box("Big Pad         ");
    // The Cancel and Ok buttons are each 50 x 18 and sit at y 26, 2 px below the 24 px field.
    // Cancel is at the left edge, and Ok is right-aligned at 180 - 50 = 130.
    EXPECT_EQ(box.getBounds(), juce::Rectangle<int>(0, 0, 180, 50));
    EXPECT_EQ(box.getText(), "Big Pad");
    EXPECT_EQ(box.getTextField().getBounds(), juce::Rectangle<int>(0, 0, 180, 24));
    EXPECT_EQ(box.getOkButton().getButtonId(), 1111);
    EXPECT_EQ(box.getOkButton().getStyle(), StsBut::dialogStyle);
    EXPECT_EQ(box.getOkButton().getBounds(), juce::Rectangle<int>(130, 26, 50, 18));
    EXPECT_EQ(box.getCancelButton().getButtonId(), 1113);
    EXPECT_EQ(box.getCancelButton().getBounds(), juce::Rectangle<int>(0, 26, 50, 18));
    // The field's highlight colour is translucent white.
    EXPECT_EQ(box.getTextField().findColour(juce::TextEditor::highlightColourId).getARGB(), 0x40FFFFFFu);
}

TEST(RenameCnt, ButtonsReportToTheOwnerWhoReadsTheField)
{
    RenameCnt box("Old");
    std::vector<std::string> log;
    ButtonLog owner(log, "owner");
    box.addListener(&owner);
    MouseDriver mouse(box);

    box.getTextField().setText("New Name");
    // (155, 35) lies inside the Ok bounds (130 to 180, 26 to 44) and (25, 35) inside Cancel. The
    // box reports only the button id, so the owner has to read the new name back with getText.
    mouse.click(155, 35);
    EXPECT_EQ(log, std::vector<std::string>{"owner:changed:1111"});
    EXPECT_EQ(box.getText(), "New Name");
    mouse.click(25, 35);
    EXPECT_EQ(log.back(), "owner:changed:1113");
}

TEST(RenameCnt, TypingIsLimitedToSixteenCharactersAndReturnMeansOk)
{
    RenameCnt box("");
    std::vector<std::string> log;
    ButtonLog owner(log, "owner");
    box.addListener(&owner);
    MouseDriver mouse(box);
    // Clicking inside the field gives it keyboard focus before the key presses are sent straight
    // to it.
    mouse.click(90, 12);
    auto& field = box.getTextField();
    for (const char c : juce::String("ABCDEFGHIJKLMNOPQRSTU"))
        field.keyPressed(juce::KeyPress(static_cast<int>(c), {}, static_cast<juce::juce_wchar>(c)));
    // Of the 21 letters typed, only the first 16 are kept.
    EXPECT_EQ(box.getText(), "ABCDEFGHIJKLMNOP");
    field.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // Return and Escape are reported through the message loop, so the test pumps until the log
    // grows. Return reports as Ok (1111) and Escape as Cancel (1113).
    EXPECT_TRUE(vantle::test::pumpMessagesUntil([&log] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string>{"owner:changed:1111"});
    field.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(vantle::test::pumpMessagesUntil([&log] { return log.size() == 2; }));
    EXPECT_EQ(log.back(), "owner:changed:1113");
}

// ---- ProgBar

TEST(ProgBar, BarGrowsThreePixelsPerStepWithinItsRange)
{
    ProgBar progress;
    progress.setSize(1200, 730);
    // Before any progress is set, the text is a single dash.
    EXPECT_EQ(progress.getText(), "-");
    struct Case
    {
        int value, current, width;
    };
    // The value is clamped to 0 to 127 and the bar is three pixels per step. For example, 36 gives
    // 108, and 128 clamps to 127, giving 381. The ±(1 << 30) cases check that extreme values clamp
    // to the same ends.
    for (const auto& c : {Case{0, 0, 0}, Case{36, 36, 108}, Case{127, 127, 381}, Case{128, 127, 381},
                          Case{-5, 0, 0}, Case{1 << 30, 127, 381}, Case{-(1 << 30), 0, 0}})
    {
        progress.setProgress(c.value, "U2:37");
        EXPECT_EQ(progress.getCurrent(), c.current) << c.value;
        EXPECT_EQ(progress.getBarWidth(), c.width) << c.value;
    }
    EXPECT_EQ(progress.getText(), "U2:37");
}

TEST(ProgBar, BoxIsCentredWithTrackTextAndCancel)
{
    ProgBar progress;
    progress.setSize(1200, 730);
    const auto box = progress.getBox();
    // A 400 x 40 box is centred in 1200 x 730: (1200 - 400) / 2 = 400 and (730 - 40) / 2 = 345.
    // Cancel sits 319 px in from the box's left edge, at y 393, 8 px below the box's bottom edge
    // at 385.
    EXPECT_EQ(box, juce::Rectangle<int>(400, 345, 400, 40));
    EXPECT_EQ(progress.getCancelButton().getBounds(), juce::Rectangle<int>(box.getX() + 319, 393, 60, 24));
    EXPECT_EQ(progress.getCancelButton().getButtonId(), ProgBar::cancelId);
    EXPECT_EQ(progress.getCancelButton().getStyle(), StsBut::dialogStyle);
}

TEST(ProgBar, CancelReportsId999AndTheRestSwallowsClicks)
{
    ProgBar progress;
    progress.setSize(800, 400);
    std::vector<std::string> log;
    ButtonLog owner(log, "owner");
    progress.addListener(&owner);
    MouseDriver mouse(progress);
    const auto cancel = progress.getCancelButton().getBounds().getCentre().toFloat();
    mouse.click(cancel.x, cancel.y);
    // Only a "changed" entry appears because owner is attached with addListener alone.
    EXPECT_EQ(log, std::vector<std::string>{"owner:changed:999"});
    mouse.click(progress.getBox().getCentreX(), progress.getBox().getCentreY());
    mouse.click(10, 10);
    // A click on the box centre and one on the far corner of the overlay add nothing to the log.
    EXPECT_EQ(log.size(), 1u);
}

// ---- AboutPanel

TEST(AboutPanel, BoxIsCentredAtY150UntilTheOwnerPlacesIt)
{
    // The box is 460 x 260, centred in the width given first: (1200 - 460) / 2 = 370, with y fixed
    // at 150. A second argument of 0 leaves auto-close off.
    AboutPanel about(1200, 0);
    EXPECT_EQ(about.getBox(), juce::Rectangle<int>(370, 150, 460, 260));
    EXPECT_FALSE(about.isAutoClose());
    about.setBoxPosition(370, 156);
    EXPECT_EQ(about.getBox(), juce::Rectangle<int>(370, 156, 460, 260));
}

TEST(AboutPanel, AClickAnywhereAsksToClose)
{
    AboutPanel about(800, 0);
    about.setSize(800, 600);
    ChangeCounter changes(about);
    MouseDriver mouse(about);
    // (5, 590) lies far outside the box (x 170 to 630 for width 800), yet it still sends a change
    // message.
    mouse.click(5, 590);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 1);
}

TEST(AboutPanel, ClosesByItselfOnlyWhenAskedTo)
{
    AboutPanel timed(800, 60);
    AboutPanel untimed(800, 0);
    ChangeCounter timedChanges(timed), untimedChanges(untimed);
    EXPECT_TRUE(timed.isAutoClose());
    // With a non-zero second argument the panel closes on its own. The test waits up to 2000 ms
    // for the first change message, then pumps 200 ms more to see that no second one follows.
    EXPECT_TRUE(vantle::test::pumpMessagesUntil([&] { return timedChanges.count > 0; }, 2000));
    vantle::test::pumpMessages(200);
    EXPECT_EQ(timedChanges.count, 1) << "the timer fires once";
    EXPECT_EQ(untimedChanges.count, 0);
}

TEST(AboutPanel, ShowsTheVersion)
{
    EXPECT_STREQ(AboutPanel::version, "2.7.0");
    AboutPanel about(600, 0);
    about.setSize(600, 600);
    const auto image = about.createComponentSnapshot(about.getLocalBounds(), true, 1.0f);
    // Text of the version line (box x + 36, box y + 100, 200 x 30) is light.
    bool light = false;
    // For width 600 the box sits at x 70, y 150, so the version line starts at (106, 250). The
    // scan covers 94 columns by 30 rows from there.
    for (int y = 250; y < 280 && !light; ++y)
        for (int x = 106; x < 200 && !light; ++x)
            light = image.getPixelAt(x, y).getBrightness() > 0.7f;
    EXPECT_TRUE(light);
}

// ---- StsLabel

TEST(StsLabel, APressInsideSendsAChangeMessage)
{
    StsLabel label;
    // setup takes the text, then the font name and height.
    label.setup("Chan: 1", "Arial", 12.0f);
    label.setSize(56, 15);
    ChangeCounter changes(label);
    MouseDriver mouse(label);
    mouse.click(20, 7);
    vantle::test::pumpMessages();
    EXPECT_EQ(changes.count, 1);
}

TEST(StsLabel, SetTextRepaintsOnlyWhenTheTextChanges)
{
    struct CountingLabel : StsLabel
    {
        // paint is counted before the base paint runs, so each real repaint raises paints by one.
        void paint(juce::Graphics& g) override
        {
            ++paints;
            StsLabel::paint(g);
        }
        int paints = 0;
    };
    CountingLabel label;
    label.setup("A", "Arial", 12.0f);
    label.setBounds(0, 0, 50, 15);
    MouseDriver window(label);
    // The lambda pumps the loop, forces any pending repaint through the peer, and pumps again, so
    // that a change in paints reflects only what happened before it ran.
    const auto settle = [&label]
    {
        vantle::test::pumpMessages(60);
        label.getPeer()->performAnyPendingRepaintsNow();
        vantle::test::pumpMessages(20);
    };
    // The window's first exposure may come late on a busy machine: wait until painting has stopped.
    for (int previous = -1, tries = 0; label.paints != previous && tries < 20; ++tries)
    {
        previous = label.paints;
        settle();
    }
    const int before = label.paints;
    // Setting the same text again must cause no repaint, while new text must cause at least one.
    label.setText("A");
    settle();
    EXPECT_EQ(label.paints, before);
    label.setText("B");
    settle();
    EXPECT_GT(label.paints, before);
    EXPECT_EQ(label.getText(), "B");
}
