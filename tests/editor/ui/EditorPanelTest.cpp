/*
 * Tests EditorPanel by building it over the test link with a recording edit entry. They then drive
 * it through showValue, requestValue on controls, showPage, setScale, refreshAll and zoomSection.
 * Each test checks the values the controls show, the bounds of the sections and the edits that
 * reach the entry. Offsets from 512 address layer B at the offset minus 512, and the same layer
 * offset picks the matching control on layer A. LiftTest adds a window so that mouse events reach
 * the panel and its lifted sections.
 */
#include "editor/EditorPanel.h"
#include "editor/SectionLayouts.h"
#include "editor/ui/EditorHarness.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;

class EditorPanelTest : public EditorTest
{
protected:
    // The base setup comes first because the entry and the panel are built from its link and
    // session. The panel is fixed at 1200 by 710 and scale 1, which every expected bound assumes.
    // Taking the link's events last clears whatever construction queued, so a test's takeEvents
    // sees only its own edits.
    void SetUp() override
    {
        EditorTest::SetUp();
        entry = std::make_unique<RecordingEditEntry>(link.get());
        panel = std::make_unique<EditorPanel>(link->getRoles(), session, entry.get());
        panel->setBounds(0, 0, 1200, 710);
        panel->setScale(1.0f);
        link->takeEvents();
    }
    void TearDown() override
    {
        // The panel holds the raw entry pointer, so it is destroyed before the entry.
        panel.reset();
        entry.reset();
        EditorTest::TearDown();
    }

    // Passes the lookup through required with a label naming the layer and type, so a missing
    // section is reported by that label.
    GroupClass& section(int layer, int type) const
    {
        return required(panel->getSection(layer, type),
                        "layer " + std::to_string(layer) + " section " + std::to_string(type));
    }
    // layerOffset is the parameter's offset within one layer, so the same number finds the control
    // on A or B. For example, 88 is the four-pole control in both low-pass sections.
    StsCont* control(int layer, int type, int layerOffset) const
    {
        return controlOf(*panel, layer, type, layerOffset);
    }

    // Every control's shown value, for checking that an event changed nothing.
    std::vector<int> allShownValues() const
    {
        // Types run from -1 and sections that getSection does not return are skipped. Values are
        // collected in a fixed order, so two snapshots compare element by element.
        std::vector<int> values;
        for (int layer = 0; layer < 2; ++layer)
            for (int type = -1; type < EditorPanel::numSections; ++type)
                if (auto* shown = panel->getSection(layer, type))
                    for (int i = 0; i < shown->getNumControls(); ++i)
                        values.push_back(shown->getControl(i)->getCurrentValue());
        return values;
    }

    std::unique_ptr<RecordingEditEntry> entry;
    std::unique_ptr<EditorPanel> panel;
};

TEST_F(EditorPanelTest, FortySectionsWithTheirTypesAndLayers)
{
    // The empty type exists on layer B as a section without controls.
    EXPECT_EQ(section(1, Type::empty).getType(), Type::empty);
    EXPECT_EQ(section(1, Type::empty).getNumControls(), 0);
    for (int type = 0; type < EditorPanel::numSections; ++type)
    {
        auto* a = panel->getSection(0, type);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getType(), type);
        EXPECT_EQ(a->getLayer(), 0);
        EXPECT_EQ(a->getNumControls(), SectionLayouts::controlCount(type));
        // Layer B is checked only from type 1, so type 0 is asserted on layer A alone.
        if (type > 0)
        {
            auto* b = &section(1, type);
            EXPECT_EQ(b->getType(), type);
            EXPECT_EQ(b->getLayer(), 1);
            EXPECT_EQ(b->getNumControls(), SectionLayouts::controlCount(type));
        }
    }
    // Special widgets by type.
    EXPECT_NE(section(0, Type::oscillators).getShapeDisplay(4), nullptr);
    EXPECT_NE(section(1, Type::envelope4).getEnvelope(), nullptr);
    EXPECT_NE(section(0, Type::sliders).getPad(), nullptr);
    EXPECT_EQ(section(1, Type::empty).getPad(), nullptr);
    EXPECT_NE(section(0, Type::abMode).getSplitKeyboard(), nullptr);
}

TEST_F(EditorPanelTest, LayerBFourPoleFromOffset600)
{
    // 600 is 512 + 88, which is layer B's four-pole control; layer A's stays at 0.
    panel->showValue(600, 1, false);
    EXPECT_EQ(control(1, Type::lowPassFilter, 88)->getCurrentValue(), 1);
    EXPECT_EQ(control(0, Type::lowPassFilter, 88)->getCurrentValue(), 0);
}

TEST_F(EditorPanelTest, EveryOffsetFrom512To941AddressesLayerB)
{
    const ParameterTable table;
    for (int offset = 512; offset <= 941; ++offset)
    {
        const int layerOffset = offset - 512;
        // The parameter group of the layer offset is the section type that holds its control;
        // group 0 has no section and is skipped.
        const int group = table.getParamGroup(layerOffset);
        if (group == 0)
            continue;
        auto* b = control(1, group, layerOffset);
        auto* a = control(0, group, layerOffset);
        ASSERT_NE(b, nullptr) << offset;
        // One above the minimum lies inside the range of any control with two or more steps, so it
        // is shown unclamped.
        const int value = b->getMinValue() + 1;
        const int before = a->getCurrentValue();
        panel->showValue(offset, value, false);
        EXPECT_EQ(b->getCurrentValue(), value) << offset;
        EXPECT_EQ(a->getCurrentValue(), before) << offset;
    }
}

TEST_F(EditorPanelTest, LayerBBpmIsNotLayerA)
{
    // 512 + 256 is layer B's offset 256; 140 lies inside the 30..250 range the clamping test
    // shows, so it appears unchanged.
    panel->showValue(512 + 256, 140, false);
    EXPECT_EQ(control(1, Type::arpeggiator, 256)->getCurrentValue(), 140);
    EXPECT_NE(control(0, Type::arpeggiator, 256)->getCurrentValue(), 140);
}

TEST_F(EditorPanelTest, OffsetsWithNoControlChangeNothing)
{
    const auto before = allShownValues();
    // Offsets with no control in either layer include negatives and numbers far past both layers;
    // after all of them, every shown value must match the snapshot.
    for (int offset : {41, 24, 301, 402, 426, 553, 1023, 1024, 2047, -1, 100000})
        panel->showValue(offset, 77, true);
    EXPECT_EQ(allShownValues(), before);
}

TEST_F(EditorPanelTest, ValuesBeyondARangeAreShownClamped)
{
    panel->showValue(145, 104, false); // LFO 2 destination: the selector stops at 98
    EXPECT_EQ(control(0, Type::lfo, 145)->getCurrentValue(), 98);
    // 255 shows as 250 and 3 as 30, so this control's range is 30..250.
    panel->showValue(256, 255, false);
    EXPECT_EQ(control(0, Type::arpeggiator, 256)->getCurrentValue(), 250);
    panel->showValue(256, 3, false);
    EXPECT_EQ(control(0, Type::arpeggiator, 256)->getCurrentValue(), 30);
    panel->showValue(424, 127, false); // the split point keeps to 0..120
    EXPECT_EQ(control(0, Type::abMode, 424)->getCurrentValue(), 120);
}

TEST_F(EditorPanelTest, ShownValueCarriesItsText)
{
    panel->showValue(260, 2, false);
    EXPECT_EQ(control(0, Type::unison, 260)->getValueText(), ParDes::valueText(180, 2));
}

TEST_F(EditorPanelTest, AnEditGoesToTheEditEntryAndShowsOnlyWhenItComesBack)
{
    // Layer offset 14 on layer B goes out as parameter 526 = 512 + 14, as an editor step edit. The
    // control keeps showing 0 until the event comes back.
    auto* shape3B = control(1, Type::oscillators, 14);
    shape3B->requestValue(7);
    ASSERT_EQ(entry->edits.size(), 1u);
    EXPECT_EQ(entry->edits[0].parameter, 526);
    EXPECT_EQ(entry->edits[0].value, 7);
    EXPECT_EQ(entry->edits[0].origin, Edit::Origin::editor);
    EXPECT_EQ(entry->edits[0].phase, Edit::Phase::step);
    EXPECT_EQ(shape3B->getCurrentValue(), 0) << "not shown before the event comes back";

    // The events the entry queued on the link are fed back through showValue, standing in for the
    // round trip. Only then do the knob and shape display 3 show 7.
    for (const auto& event : link->takeEvents())
        panel->showValue(event.parameter, event.value, false);
    EXPECT_EQ(shape3B->getCurrentValue(), 7);
    EXPECT_EQ(required(section(1, Type::oscillators).getShapeDisplay(3), "shape display 3").getShape(), 7);
}

TEST_F(EditorPanelTest, AnEditEqualToTheShownValueIsNotSent)
{
    // Requesting 0 on a control already showing 0 sends nothing, so only the clamped LFO edit
    // appears.
    control(0, Type::oscillators, 0)->requestValue(0);
    control(0, Type::lfo, 145)->requestValue(104); // clamped to 98, which differs from 0
    ASSERT_EQ(entry->edits.size(), 1u);
    EXPECT_EQ(entry->edits[0].value, 98);
}

TEST_F(EditorPanelTest, ShapeEnvelopeAndSplitDisplaysFollowTheirKnobs)
{
    // The shape mod arrives before the shape, and later alone. The display must keep each one
    // apart from the other.
    panel->showValue(29, 90, false); // Shape Mod 2
    panel->showValue(13, 5, false);  // Shape 2
    auto* display = &required(section(0, Type::oscillators).getShapeDisplay(2), "shape display 2");
    EXPECT_EQ(display->getShape(), 5);
    EXPECT_EQ(display->getShapeMod(), 90);
    panel->showValue(29, 60, false); // the shape mod alone, after the shape
    EXPECT_EQ(display->getShape(), 5);
    EXPECT_EQ(display->getShapeMod(), 60);

    // Layer B's ENV4 attack, decay, sustain and release sit 4 offsets apart: 183, 187, 191 and
    // 195. Layer A's envelope must not pick up the attack.
    panel->showValue(512 + 183, 11, false); // layer B ENV4 attack
    panel->showValue(512 + 187, 22, false);
    panel->showValue(512 + 191, 33, false);
    panel->showValue(512 + 195, 44, false);
    auto* env = &required(section(1, Type::envelope4).getEnvelope(), "envelope of layer B");
    EXPECT_EQ(env->getAttack(), 11);
    EXPECT_EQ(env->getDecay(), 22);
    EXPECT_EQ(env->getSustain(), 33);
    EXPECT_EQ(env->getRelease(), 44);
    EXPECT_NE(required(section(0, Type::envelope4).getEnvelope(), "envelope of layer A").getAttack(), 11);

    panel->showValue(424, 40, false); // split point
    EXPECT_EQ(required(section(0, Type::abMode).getSplitStrip(), "split strip").getSplitNote(), 40);
}

TEST_F(EditorPanelTest, PageOneAt1200HidesTheVcaColumn)
{
    // At 1200 pixels wide the VCA column does not fit page 1, so it is moved to
    // PanelLayout::hiddenX as well as hidden.
    panel->showPage(1);
    EXPECT_TRUE(section(0, Type::oscillators).isVisible());
    EXPECT_TRUE(section(1, Type::character).isVisible());
    EXPECT_EQ(section(0, Type::character).getX(), 954);
    EXPECT_FALSE(section(0, Type::vca).isVisible());
    EXPECT_FALSE(section(1, Type::lowPassFilter).isVisible());
    EXPECT_EQ(section(0, Type::vca).getX(), PanelLayout::hiddenX);
}

TEST_F(EditorPanelTest, PageThreeShowsVcaAboveLowPassAtTheLeftEdge)
{
    // On page 3 the sections stack below the 54-pixel top bar in 160-pixel rows. The VCA is at 54,
    // layer A's low-pass at 214 and layer B's low-pass at 54 + 480.
    panel->showPage(3);
    auto* vca = &section(0, Type::vca);
    auto* lpf = &section(0, Type::lowPassFilter);
    EXPECT_TRUE(vca->isVisible());
    EXPECT_EQ(vca->getBounds(), juce::Rectangle<int>(0, 54, 700, 160));
    EXPECT_EQ(lpf->getBounds(), juce::Rectangle<int>(0, 54 + 160, 700, 160));
    EXPECT_EQ(section(1, Type::lowPassFilter).getY(), 54 + 480);
    EXPECT_FALSE(section(0, Type::oscillators).isVisible());
}

TEST_F(EditorPanelTest, TheVcaPageButtonShowsPageThree)
{
    // The VCA button is found by its text in AppBar::pageButtons, and its index selects the
    // panel's matching button.
    StsBut* vcaButton = nullptr;
    for (size_t i = 0; i < AppBar::pageButtons.size(); ++i)
        if (AppBar::pageButtons[i].text == "VCA")
            vcaButton = &panel->getTopBar().getPageButton(static_cast<int>(i));
    ASSERT_NE(vcaButton, nullptr);
    vcaButton->triggerClick();
    EXPECT_EQ(panel->getCurrentPage(), 3);
    EXPECT_EQ(section(0, Type::vca).getX(), 0);
}

TEST_F(EditorPanelTest, ThePageScrollerShowsThePageOfEachButton)
{
    panel->getPageScroller().setValue(10); // the 11th button: MODS
    // The scroller's page change arrives through the message loop, so the test pumps until it
    // shows or the limit passes.
    pumpUntil([&] { return panel->getCurrentPage() == 10; }, 1000);
    EXPECT_EQ(panel->getCurrentPage(), 10);
    EXPECT_EQ(section(0, Type::modulation).getX(), 0);
}

TEST_F(EditorPanelTest, ScaleMovesAndSizesEverySectionAndControl)
{
    panel->setScale(0.5f);
    auto* osc = &section(0, Type::oscillators);
    // At half scale the oscillators are 475 wide, half of 950, and layer B's row follows directly
    // at 54 + 160.
    EXPECT_EQ(osc->getBounds(), juce::Rectangle<int>(0, 54, 475, 160));
    EXPECT_EQ(section(1, Type::oscillators).getY(), 54 + 160);
    auto* fine = control(0, Type::oscillators, 4);
    // The width is expected through roundToInt so that it rounds 32.5 the same way the panel does.
    EXPECT_EQ(fine->getBounds(), juce::Rectangle<int>(34, 10, juce::roundToInt(32.5f), 36));
    // At half size the whole first 2400 pixels of the strip are in view.
    EXPECT_TRUE(section(0, Type::delay).isVisible());
    EXPECT_FALSE(section(0, Type::lfo).isVisible());
    // setScale also stores the scale in the session geometry, which MainComp later reads back.
    EXPECT_FLOAT_EQ(static_cast<float>(session.getGeometry().panelScale), 0.5f);
    // AB MODE stays compact and unscaled.
    EXPECT_EQ(section(0, Type::abMode).getBounds(), juce::Rectangle<int>(667, 2, 260, 18));
}

TEST_F(EditorPanelTest, HiddenSectionsDeferTheirRepaint)
{
    // Page 1 leaves the modulation section off screen. A value shown there marks a repaint as
    // pending instead of painting, while the visible oscillator repaints at once. Showing page 10
    // brings modulation into view and clears the pending repaint.
    panel->showPage(1);
    auto* hidden = control(0, Type::modulation, 206);
    auto* visible = control(0, Type::oscillators, 0);
    panel->showValue(206, 3, false);
    panel->showValue(0, 60, false);
    EXPECT_TRUE(hidden->isRepaintPending());
    EXPECT_FALSE(visible->isRepaintPending());
    panel->showPage(10);
    EXPECT_FALSE(hidden->isRepaintPending());
}

TEST_F(EditorPanelTest, RefreshAllShowsTheEditProgram)
{
    // The pattern record is stored as the edit program. After refreshAll, each control shows its
    // byte clamped to the control's range, and layer B reads the byte at offset + 512.
    auto record = SimulatedProphet12::patternRecord(2, 5);
    link->storeProgram(false, 0, 0, recordBlock(record));
    panel->refreshAll();
    for (int offset : {0, 13, 88, 145, 256, 424, 425})
    {
        const ParameterTable table;
        auto* a = control(0, table.getParamGroup(offset), offset);
        auto* b = control(1, table.getParamGroup(offset), offset);
        ASSERT_NE(a, nullptr) << offset;
        EXPECT_EQ(a->getCurrentValue(),
                  juce::jlimit(a->getMinValue(), a->getMaxValue(), int(record[size_t(offset)])))
            << offset;
        EXPECT_EQ(b->getCurrentValue(),
                  juce::jlimit(b->getMinValue(), b->getMaxValue(), int(record[size_t(offset + 512)])))
            << offset;
    }
    EXPECT_EQ(panel->getProgramDisplay().getNameText().trim(), "Sim B2 P5");
}

// Puts the panel at the origin of a 1200 by 710 window so that clicks given in component
// coordinates reach it.
class LiftTest : public EditorPanelTest
{
protected:
    void SetUp() override
    {
        EditorPanelTest::SetUp();
        window = std::make_unique<TestWindow>(1200, 710);
        window->add(*panel);
        panel->setTopLeftPosition(0, 0);
    }
    void TearDown() override
    {
        // The window goes first, before the panel it holds is destroyed.
        window.reset();
        EditorPanelTest::TearDown();
    }
    std::unique_ptr<TestWindow> window;
};

TEST_F(LiftTest, RightClickOnADelayKnobLiftsDelayAndTheDimAreaReturnsIt)
{
    // Page 6 shows the delay. A right click on its knob at offset 105 lifts the whole section,
    // brings it to the front and shows the dim overlay.
    panel->showPage(6);
    auto* delay = &section(0, Type::delay);
    auto* knob = control(0, Type::delay, 105);
    rightClick(*window, *knob, {20, 30});
    ASSERT_TRUE(panel->isZoomed());
    EXPECT_EQ(panel->getZoomedSection(), delay);
    EXPECT_EQ(delay->getLastTag(), 100 + 9); // Amount 2 is the delay's tenth control
    EXPECT_TRUE(delay->isAlwaysOnTop());
    EXPECT_TRUE(panel->getDimOverlay(0).isVisible());
    ASSERT_TRUE(pumpUntil([&] { return !panel->isAnimating(); }, 3000));
    // Centred at its lifted size.
    const auto b = delay->getBounds();
    // Once the animation ends, the lifted section is centred with x = max(0, (1200 − width) / 2)
    // and is no narrower than its unlifted 830.
    EXPECT_EQ(b.getX(), juce::jmax(0, (1200 - b.getWidth()) / 2));
    EXPECT_GT(b.getWidth(), 830 - 1);

    // A second selection while lifted changes nothing.
    panel->zoomSection(&section(0, Type::unison));
    EXPECT_EQ(panel->getZoomedSection(), delay);

    // A click on the dimmed area brings it back.
    auto& dim = panel->getDimOverlay(0);
    ASSERT_GT(dim.getWidth(), 2);
    window->click(dim, 1, 1);
    EXPECT_FALSE(panel->isZoomed());
    EXPECT_FALSE(delay->isAlwaysOnTop());
    // Returned, the delay gets back its page bounds of 830 by 319 at y 54.
    EXPECT_EQ(delay->getBounds(), juce::Rectangle<int>(0, 54, 830, 319));
    EXPECT_FALSE(panel->getDimOverlay(0).isVisible());
}

TEST_F(LiftTest, AbModeEnlargesWhenLiftedAndTurnsCompactAgain)
{
    auto* ab = &section(0, Type::abMode);
    // Lifting AB MODE enlarges it to 600 by 100 and swaps the compact split strip for the split
    // keyboard. Unzooming makes it compact again at 667, 2, 260 by 18.
    panel->zoomSection(ab);
    EXPECT_TRUE(ab->isEnlarged());
    EXPECT_EQ(ab->getWidth(), 600);
    EXPECT_EQ(ab->getHeight(), 100);
    EXPECT_TRUE(ab->getSplitKeyboard()->isVisible());
    EXPECT_FALSE(ab->getSplitStrip()->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return !panel->isAnimating(); }, 3000));
    panel->unzoom();
    EXPECT_FALSE(ab->isEnlarged());
    EXPECT_EQ(ab->getBounds(), juce::Rectangle<int>(667, 2, 260, 18));
}

TEST_F(LiftTest, SmallSectionsAskForALiftOnAnyClick)
{
    // At half scale a click anywhere on the oscillators lifts the section and sends no edit.
    panel->setScale(0.5f);
    auto* osc = &section(0, Type::oscillators);
    window->click(*osc, 300, 150);
    EXPECT_TRUE(panel->isZoomed());
    EXPECT_TRUE(entry->edits.empty());
}

TEST_F(LiftTest, SplitKeyboardDragOnlyShowsAndReleaseEdits)
{
    // The press at x 100 sends an edit, which is awaited. The drag to x 300 only shows the new
    // note on control 424. The release at the same point sends it.
    auto* ab = &section(0, Type::abMode);
    panel->zoomSection(ab);
    ASSERT_TRUE(pumpUntil([&] { return !panel->isAnimating() && !panel->getFlash().isVisible(); }, 3000));
    auto* keys = &required(ab->getSplitKeyboard(), "split keyboard");
    auto* split = control(0, Type::abMode, 424);
    // The keyboard tells its steps asynchronously: let each arrive before the next.
    sendMouse(*window, *keys, {100, 20}, juce::ModifierKeys::leftButtonModifier);
    ASSERT_TRUE(pumpFor([&] { return !entry->edits.empty(); }));
    const int pressed = keys->getSplitNote();
    sendMouse(*window, *keys, {300, 20}, juce::ModifierKeys::leftButtonModifier);
    const int dragged = keys->getSplitNote();
    ASSERT_NE(dragged, pressed);
    // The split control stops at 120, so the note is compared through jmin(120, dragged).
    ASSERT_TRUE(pumpFor([&] { return split->getCurrentValue() == juce::jmin(120, dragged); }));
    auto sentDragged = [&]
    {
        for (const auto& e : entry->edits)
            if (e.parameter == 424 && e.value == juce::jmin(120, dragged))
                return true;
        return false;
    };
    EXPECT_FALSE(sentDragged()) << "dragging only shows the note";
    sendMouse(*window, *keys, {300, 20}, 0);
    pumpFor(sentDragged);
    EXPECT_TRUE(sentDragged()) << "the release sends it";
}

} // namespace
} // namespace vantle::test
