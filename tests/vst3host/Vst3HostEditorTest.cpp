#include "EditorStates.h"
#include "HostWindow.h"
#include "Vst3Host.h"

#include <gtest/gtest.h>

#include <memory>

#ifndef VANTLE_VST3_PLUGIN_PATH
#error "VANTLE_VST3_PLUGIN_PATH must name the built VST 3 bundle"
#endif

namespace
{
using namespace editortest;

std::unique_ptr<EditorHost> makeVst3Host()
{
    return std::make_unique<Vst3Host>(VANTLE_VST3_PLUGIN_PATH);
}

class Vst3HostEditorTest : public ::testing::TestWithParam<State>
{
};

TEST_P(Vst3HostEditorTest, ClosingTheEditorAndThenThePluginInThisStateIsSafe)
{
    closeTheEditorAndThePluginIn(GetParam(), makeVst3Host);
}

INSTANTIATE_TEST_SUITE_P(States, Vst3HostEditorTest, ::testing::ValuesIn(editorStates()), stateName);

TEST(Vst3HostEditorPaintTest, AKnobShowsItsNewValueAfterADrag)
{
    dragAKnobAndCompareItsPicture(makeVst3Host);
}

TEST(Vst3HostEditorReopenTest, ASecondEditorRightAfterTheFirstIsSafe)
{
    openASecondEditorRightAfterTheFirst(makeVst3Host);
}

// The plug-in gives back every reference it took, to its own objects and to the host's, and leaves no
// handler in the host's run loop once its editor is closed; with the module loaded anew each time and
// the audio thread processing all along.
TEST(Vst3HostTest, EveryReferenceComesBackWithTheEditorOpenedOrNot)
{
    for (const bool withEditor : {false, true, true})
    {
        SCOPED_TRACE(withEditor ? "with the editor" : "without the editor");
        Vst3Host host(VANTLE_VST3_PLUGIN_PATH);
        ASSERT_TRUE(host.loaded()) << host.loadError();
        if (withEditor)
        {
            HostWindow window(1200, 800);
            if (!window.valid())
                GTEST_SKIP() << "no window system to open the editor in";
            ASSERT_TRUE(host.openEditor(window));
            EXPECT_GT(host.editorWidth(), 0);
            EXPECT_GT(host.editorHeight(), 0);
            host.idle(300);
            host.closeEditor();
            window.destroy();
        }
        else
            host.idle(300);
        EXPECT_GT(host.blocksProcessed(), 10u) << "the audio thread did not run";
        EXPECT_EQ(host.blocksFailed(), 0u);
        host.unload();
        for (const auto& fault : host.faults())
            ADD_FAILURE() << fault;
    }
}
} // namespace
