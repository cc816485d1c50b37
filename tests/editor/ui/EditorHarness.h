#pragma once

#include "editor/EditorLink.h"
#include "editor/EditorPanel.h"
#include "midi/LinkFixture.h"
#include "support/FakeHistory.h"
#include "support/Required.h"
#include "widgets/keyboard/KeyboardHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace vantle::test
{
// The processor's edit entry as the editor sees it: records every edit and, like the processor, stores
// the value and posts the parameter event (the control shows it only when that comes back).
class RecordingEditEntry : public CableListener
{
public:
    explicit RecordingEditEntry(MidiCntrState* linkToPost = nullptr) : link(linkToPost) {}

    void applyEdit(const Edit& edit) override
    {
        edits.push_back(edit);
        if (link != nullptr && edit.carriesValue() && edit.parameter < ParameterTable::numRecordParams)
        {
            link->storeParameter(edit.parameter, edit.value);
            link->postEvent(LinkEvent::parameterChanged(edit.parameter, edit.value));
        }
    }

    std::vector<Edit> edits;

private:
    MidiCntrState* link;
};

// Runs the message loop for a while, so timers and asynchronous updates are delivered.
inline void pumpMessages(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Pumps until the condition holds (two seconds at most).
inline bool pumpFor(const std::function<bool()>& condition)
{
    return pumpUntil(condition, 2000);
}

// Mouse input with any buttons through a window's peer.
inline void sendMouse(TestWindow& window, juce::Component& c, juce::Point<int> local, int buttons)
{
    // Event times never go back, whichever window sent the last event.
    static juce::int64 time = 0;
    time = juce::jmax(time + 10, juce::Time::currentTimeMillis() + 1000);
    window.peer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, window.inWindow(c, local),
                                    juce::ModifierKeys(buttons), juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, time);
}

inline void rightClick(TestWindow& window, juce::Component& c, juce::Point<int> local)
{
    sendMouse(window, c, local, juce::ModifierKeys::rightButtonModifier);
    sendMouse(window, c, local, 0);
}

// The control at a layer offset in a section of the panel; a missing section or control fails the test
// that asked for it, naming both.
inline StsCont* controlOf(const EditorPanel& panel, int layer, int type, int layerOffset)
{
    const auto where = "layer " + std::to_string(layer) + " section " + std::to_string(type);
    auto& section = required(panel.getSection(layer, type), where);
    return &required(section.findControl(layerOffset),
                     "control " + std::to_string(layerOffset) + " in " + where);
}

// Every test starts with a fresh link (no files) and its editor state forgotten.
class EditorTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        link = std::make_unique<MidiCntrState>();
    }
    void TearDown() override
    {
        link.reset();
        LinkTest::TearDown();
    }

    std::unique_ptr<MidiCntrState> link;
    // What the processor keeps for the editor between two openings of its window.
    EditorSession session;
};
} // namespace vantle::test
