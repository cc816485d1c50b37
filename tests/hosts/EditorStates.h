#pragma once

#include "EditorHost.h"
#include "HostWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Hosts close the editor and delete the plug-in at any moment: the editor first (its parent window is
// destroyed right after), then the plug-in. The editor tests of every plug-in format drive the editor,
// in a real window and with input through the window system, into one state of this table, close it as
// a host does, and do that several times with new instances in one process, so a fault that shows one
// time in two is all but certain to show.
namespace editortest
{
// A new plug-in instance in a host of ours (check loaded()).
using HostFactory = std::function<std::unique_ptr<EditorHost>()>;

struct Session
{
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<EditorHost> host;
};

// The MIDI ports the plug-in finds in its port file when it starts: none, or the simulated synthesizer
// on both cables or on the Out cable only (requests then go unanswered).
enum class Ports
{
    none,
    simulatedSynth,
    simulatedSynthOutOnly
};

struct State
{
    const char* name;
    // Drives the open editor into the state; returns false when the state did not come about.
    std::function<bool(Session&)> drive;
    Ports ports = Ports::none;
};

const std::vector<State>& editorStates();
std::string stateName(const ::testing::TestParamInfo<State>& info);
// The state's name where GoogleTest shows the parameter (and CTest's list of tests with it).
void PrintTo(const State& state, std::ostream* out);

// The editor driven into the state, then closed, its window destroyed and the plug-in deleted at once,
// several times over.
void closeTheEditorAndThePluginIn(const State& state, const HostFactory& makeHost);
// A host may open the editor again at once after closing it (switching tracks, for example).
void openASecondEditorRightAfterTheFirst(const HostFactory& makeHost);
// What the user sees must follow the input: a dragged knob shows its new position and value.
void dragAKnobAndCompareItsPicture(const HostFactory& makeHost);
} // namespace editortest
