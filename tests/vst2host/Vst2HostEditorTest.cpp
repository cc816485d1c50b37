/*
 * Runs the shared editor checks against the VST 2 build: closing the editor and then the plug-in
 * in each listed state, a knob repainting after a drag, and opening a second editor at once. Every
 * check makes its own hosts through makeVst2Host.
 */
#include "EditorStates.h"
#include "Vst2Host.h"

#include <gtest/gtest.h>

#include <memory>

#ifndef VANTLE_VST2_PLUGIN_PATH
#error "VANTLE_VST2_PLUGIN_PATH must name the built VST 2 plug-in"
#endif

namespace
{
using namespace editortest;

std::unique_ptr<EditorHost> makeVst2Host()
{
    return std::make_unique<Vst2Host>(VANTLE_VST2_PLUGIN_PATH);
}

class Vst2HostEditorTest : public ::testing::TestWithParam<State>
{
};

TEST_P(Vst2HostEditorTest, ClosingTheEditorAndThenThePluginInThisStateIsSafe)
{
    closeTheEditorAndThePluginIn(GetParam(), makeVst2Host);
}

INSTANTIATE_TEST_SUITE_P(States, Vst2HostEditorTest, ::testing::ValuesIn(editorStates()), stateName);

TEST(Vst2HostEditorPaintTest, AKnobShowsItsNewValueAfterADrag)
{
    dragAKnobAndCompareItsPicture(makeVst2Host);
}

TEST(Vst2HostEditorReopenTest, ASecondEditorRightAfterTheFirstIsSafe)
{
    openASecondEditorRightAfterTheFirst(makeVst2Host);
}
} // namespace
