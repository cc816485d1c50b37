#include "editor/ui/ProcessorEditorTest.h"
#include "widgets/art/SharedArialLook.h"
#include "widgets/art/StsResor.h"

#include <gtest/gtest.h>

namespace vantle::test
{
namespace
{
namespace Type = SectionLayouts::Type;

// The processor with its real editor in a window, its link connected to the simulated synthesizer.
class EditorEndToEndTest : public ProcessorEditorTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        synth = std::make_unique<SimulatedProphet12>(
            "Vantle Sim " + juce::String(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        openProcessorAndEditor([this](VantleAudioProcessor& p) { connect(p.getLink(), *synth); });
    }
    void TearDown() override
    {
        closeEditorAndProcessor();
        synth.reset();
        LinkTest::TearDown();
    }

    std::unique_ptr<SimulatedProphet12> synth;
};

TEST_F(EditorEndToEndTest, DraggedKnobReachesTheSynthesizerAndTheHost)
{
    auto* level1 = control(0, Type::oscillators, 8);
    const int before = level1->getCurrentValue();
    window->mouseDown(*level1, 30, 30);
    window->mouseMoveTo(*level1, 30, 10);
    window->mouseMoveTo(*level1, 30, 0);
    const int hostIndex = processor->getLink().hostIndexForOffset(8);
    EXPECT_TRUE(processor->isGestureOpen(hostIndex));
    window->mouseUp(*level1, 30, 0);

    ASSERT_TRUE(synth->waitFor([&] { return synth->getEditBuffer()[8] != before; }, 3000));
    // Once the drag's NRPNs have all arrived, the synthesizer, the link and the control agree; the
    // control showed each value when it came back through the events.
    ASSERT_TRUE(pumpUntil(
        [&]
        {
            const int atSynth = synth->getEditBuffer()[8];
            return atSynth != before && level1->getCurrentValue() == atSynth &&
                   processor->getLink().getParameterValue(8) == atSynth;
        },
        3000));
}

TEST_F(EditorEndToEndTest, KnobTurnedOnTheSynthesizerMovesTheRightLayer)
{
    const int aBefore = control(0, Type::lowPassFilter, 88)->getCurrentValue();
    const int bWanted = 1 - control(1, Type::lowPassFilter, 88)->getCurrentValue();
    synth->turnKnob(512 + 93, bWanted); // layer B's 4 Pole
    ASSERT_TRUE(
        pumpUntil([&] { return control(1, Type::lowPassFilter, 88)->getCurrentValue() == bWanted; }, 3000));
    EXPECT_EQ(control(0, Type::lowPassFilter, 88)->getCurrentValue(), aBefore);

    synth->turnKnob(296, 200); // BPM, layer A
    ASSERT_TRUE(
        pumpUntil([&] { return control(0, Type::arpeggiator, 256)->getCurrentValue() == 200; }, 3000));
}

TEST_F(EditorEndToEndTest, HostAutomationMovesTheControl)
{
    const int hostIndex = processor->getLink().hostIndexForOffset(512 + 76); // layer B Air
    ASSERT_TRUE(ParameterTable::isHostIndex(hostIndex));
    processor->setParameter(hostIndex, 1.0f);
    ASSERT_TRUE(pumpUntil(
        [&] {
            return control(1, Type::character, 76)->getCurrentValue() ==
                   processor->getLink().getParameterValue(588);
        },
        3000));
    EXPECT_EQ(control(1, Type::character, 76)->getCurrentValue(), 127);
}

TEST_F(EditorEndToEndTest, ProgramChangeFromTheSynthesizerRefreshesEveryControl)
{
    // The link loads the program from its mirror of the synthesizer's banks.
    const auto expected = SimulatedProphet12::patternRecord(1, 7);
    processor->getLink().storeProgram(true, 1, 7, recordBlock(expected));
    pumpMessages(50);
    synth->selectProgram(1, 7);
    auto shows = [&](int layer, int type, int offset)
    {
        auto* c = control(layer, type, offset);
        return c->getCurrentValue() ==
               juce::jlimit(c->getMinValue(), c->getMaxValue(), int(expected[size_t(offset + layer * 512)]));
    };
    ASSERT_TRUE(
        pumpUntil([&] { return shows(0, Type::oscillators, 0) && shows(1, Type::modulation, 253); }, 5000));
    const ParameterTable table;
    for (int layer = 0; layer < 2; ++layer)
        for (int offset = 0; offset < 430; ++offset)
        {
            if (const int group = table.getParamGroup(offset); group > 0)
            {
                EXPECT_TRUE(shows(layer, group, offset)) << layer << " " << offset;
            }
        }
}

TEST_F(EditorEndToEndTest, ShellFollowsTheMainComponentAndKeepsItsLimits)
{
    auto& limits = editor->getSizeLimits();
    EXPECT_EQ(limits.getMinimumWidth(), 454);
    EXPECT_EQ(limits.getMinimumHeight(), 298);
    EXPECT_EQ(limits.getMaximumWidth(), 4000);
    EXPECT_GE(limits.getMaximumHeight(), 1030 + 172);
    EXPECT_EQ(main().getBounds(), editor->getLocalBounds());
    EXPECT_EQ(editor->getResizer().getBounds(),
              juce::Rectangle<int>(editor->getWidth() - 22, editor->getHeight() - 22, 22, 22));

    // A zoom change resizes the main component, and the shell follows.
    main().setSize(main().getWidth(), 600);
    main().sendSynchronousChangeMessage();
    EXPECT_EQ(editor->getHeight(), 600);

    // Dragging the corner is stopped at the limits.
    juce::Rectangle<int> tiny(0, 0, 100, 100);
    limits.checkBounds(tiny, editor->getBounds(), {}, false, false, true, true);
    EXPECT_EQ(tiny.getWidth(), 454);
    EXPECT_EQ(tiny.getHeight(), 298);
    juce::Rectangle<int> huge(0, 0, 9000, 9000);
    limits.checkBounds(huge, editor->getBounds(), {}, false, false, true, true);
    EXPECT_EQ(huge.getWidth(), 4000);
    EXPECT_EQ(huge.getHeight(), limits.getMaximumHeight());
}

TEST_F(EditorEndToEndTest, ReopeningTheWindowKeepsTheProgramAndPorts)
{
    synth->turnKnob(0, 33);
    ASSERT_TRUE(pumpUntil([&] { return control(0, Type::oscillators, 0)->getCurrentValue() == 33; }, 3000));
    window.reset();
    processor->editorBeingDeleted(editor.get());
    editor.reset();
    editor.reset(dynamic_cast<VantleAudioProcessorEditor*>(processor->createEditor()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(main().getAboutPanel(), nullptr) << "the splash shows once per instance";
    EXPECT_EQ(control(0, Type::oscillators, 0)->getCurrentValue(), 33);
    EXPECT_TRUE(processor->getLink().isOutputOpen());
}
// Text JUCE draws itself (value menus, tooltips, text boxes) is set in the interface's typeface while an
// editor is open, and the look goes away with the last editor.
TEST_F(EditorEndToEndTest, TextJuceDrawsUsesTheInterfaceTypefaceWhileAnEditorIsOpen)
{
    const auto defaultLookIsOurs = []
    { return dynamic_cast<SharedArialLook*>(&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr; };
    ASSERT_TRUE(defaultLookIsOurs());
    EXPECT_EQ(juce::Font(17.0f).getTypefacePtr().get(), StsResor::arialTypeface(false).get());
    EXPECT_EQ(juce::Font("Arial", 12.0f, juce::Font::bold).getTypefacePtr().get(),
              StsResor::arialTypeface(true).get());

    // A second instance's editor shares the look; closing the first leaves it in place.
    VantleAudioProcessor second;
    std::unique_ptr<juce::AudioProcessorEditor> secondEditor(second.createEditor());
    window.reset();
    processor->editorBeingDeleted(editor.get());
    editor.reset();
    EXPECT_TRUE(defaultLookIsOurs());
    second.editorBeingDeleted(secondEditor.get());
    secondEditor.reset();
    EXPECT_FALSE(defaultLookIsOurs());
}
} // namespace
} // namespace vantle::test
