// What one user action on the editor's controls sends to the synthesizer, counted at the MIDI Out
// port: the real controls are driven with synthesized mouse events and report to the real processor,
// so the whole road from the widget through the edit entry and the link is counted.

#include "ProcessorHarness.h"
#include "editor/LinkTouchStrip.h"

#include "model/ParameterTable.h"
#include "widgets/controls/ControlMouse.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/StsCont.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
using namespace vantle::test;

using Bytes = std::vector<int>;

constexpr int level1 = 8; // record offset and host index of "Level 1": maximum 127, NRPN 2
constexpr int programNumber = ParameterTable::programNumberIndex;
constexpr int chosenProgram = 1 * 99 + 4; // bank 1 ("U 2"), program 4

// The marker that closes each capture: NRPN 16383 (Control Change 99 and 98 at 127, then 6 and 38).
// It goes out through the port's ordered queue behind every group sent before it, and whatever is sent
// at once has reached the port before it is even queued, so once it has arrived so has everything the
// action sent.
constexpr int markerNrpn = 16383;

Bytes cc(int controller, int value)
{
    return {0xB0, controller, value};
}

Bytes programChange(int program)
{
    return {0xC0, program};
}

Bytes bytesOf(const juce::MidiMessage& m)
{
    return Bytes(m.getRawData(), m.getRawData() + m.getRawDataSize());
}

bool isMarkerStart(const juce::MidiMessage& m)
{
    return m.isController() && m.getControllerNumber() == 99 && m.getControllerValue() == 127;
}

// A fresh processor with the capture as its MIDI Out port, and what it tells the host.
struct Rig
{
    MidiCapture synth;
    HostRecorder host;
    std::unique_ptr<VantleAudioProcessor> processor = std::make_unique<VantleAudioProcessor>();

    Rig() { processor->addListener(&host); }
    ~Rig() { processor->removeListener(&host); }

    // Every message the action sent, in order.
    std::vector<Bytes> sentBy(const std::function<void()>& action)
    {
        synth.take();
        action();
        processor->getLink().sendNrpn(markerNrpn, 0);
        std::vector<juce::MidiMessage> all;
        size_t marker = 0;
        EXPECT_TRUE(pumpUntil(
            [&]
            {
                all = synth.snapshot();
                marker =
                    static_cast<size_t>(std::find_if(all.begin(), all.end(), isMarkerStart) - all.begin());
                return marker + 4 <= all.size();
            }))
            << "the marker never arrived";
        synth.take();
        std::vector<Bytes> sent;
        for (size_t i = 0; i < marker && i < all.size(); ++i)
            sent.push_back(bytesOf(all[i]));
        return sent;
    }
};

struct Case
{
    const char* name;
    bool programChangeWithAutomation;
    // Sets the scene; what it sends is not counted. The widgets live across both steps.
    std::function<void(VantleAudioProcessor&)> prepare;
    std::function<void(VantleAudioProcessor&)> act;
    std::vector<Bytes> sent;
    std::vector<LinkEvent> eventsOnce; // editor events the action posts exactly once
    // The host indices the host hears of: one value each, after a gesture begin unless the gesture is
    // still open from the preparation; no other index hears anything.
    std::vector<int> hostIndices;
};
} // namespace

class EditSendsOnce : public ProcessorTestBase
{
};

TEST_F(EditSendsOnce, EachUserActionSendsEachOfItsMessagesOnce)
{
    // Widgets used by a case, alive from its preparation to the end of its action.
    std::unique_ptr<StsCont> knob, latch;
    // The strips' and the pad's values, in the processor's link as the editor connects them.
    std::unique_ptr<LinkTouchStrip> touchStrip;
    std::unique_ptr<P_Slider> strip;
    std::unique_ptr<P_Pad> pad;
    std::unique_ptr<ControlMouse> mouse;

    const auto makeKnob = [&](VantleAudioProcessor& p)
    {
        knob = std::make_unique<StsCont>(&p, 0);
        knob->setup(level1, "Level 1", 0, 16, 60, 50, 0, 127, StsCont::knob, 0);
        p.applyEdit({level1, 50, Edit::Origin::synthesizer, Edit::Phase::step});
        knob->setValue(50, "50");
        mouse = std::make_unique<ControlMouse>(*knob);
    };
    const auto makeStrip = [&](int sliderIndex)
    {
        return [&, sliderIndex](VantleAudioProcessor& p)
        {
            touchStrip = std::make_unique<LinkTouchStrip>(p.getLink());
            strip = std::make_unique<P_Slider>(*touchStrip, sliderIndex);
            mouse = std::make_unique<ControlMouse>(*strip);
        };
    };
    const auto makePad = [&](VantleAudioProcessor& p)
    {
        touchStrip = std::make_unique<LinkTouchStrip>(p.getLink());
        pad = std::make_unique<P_Pad>(*touchStrip);
        mouse = std::make_unique<ControlMouse>(*pad);
    };
    const auto makeLatch = [&](VantleAudioProcessor& p)
    {
        latch = std::make_unique<StsCont>(&p, 0);
        latch->setup(ParameterTable::sliderLatch1Index, "Latch", 14, 38, 40, 32, 0, 1, StsCont::lampButton,
                     0);
        latch->setValue(0, "OFF");
        mouse = std::make_unique<ControlMouse>(*latch);
    };
    const auto nothing = [](VantleAudioProcessor&) {};

    const Case cases[] = {
        {"knob step",
         false,
         makeKnob,
         [&](VantleAudioProcessor&)
         {
             mouse->press(30, 30);
             mouse->drag(31, 30);
         },
         {cc(99, 0), cc(98, 2), cc(6, 0), cc(38, 51)},
         {LinkEvent::parameterChanged(level1, 51)},
         {level1}},
        {"strip position step",
         false,
         makeStrip(1),
         [&](VantleAudioProcessor&)
         {
             mouse->press(10, 130);
             mouse->drag(10, 27);
         },
         {cc(14, 100)},
         {LinkEvent::parameterChanged(1025, 100)},
         {619}},
        {"strip position and pressure step",
         false,
         makeStrip(2),
         [&](VantleAudioProcessor&)
         {
             mouse->press(10, 130);
             mouse->drag(200, 0);
         },
         {cc(15, 127), cc(17, 127)},
         {LinkEvent::parameterChanged(1026, 127), LinkEvent::parameterChanged(1027, 127)},
         {620, 621}},
        {"unlatched strip springing back",
         false,
         [&](VantleAudioProcessor& p)
         {
             makeStrip(1)(p);
             mouse->press(10, 130);
             mouse->drag(10, 27);
         },
         [&](VantleAudioProcessor&) { mouse->release(10, 27); },
         {cc(14, 0)},
         {LinkEvent::parameterChanged(1025, 0)},
         {619}},
        {"pad move",
         false,
         makePad,
         [&](VantleAudioProcessor&) { mouse->press(44, 44); },
         {cc(14, 64), cc(15, 64)},
         {LinkEvent::parameterChanged(1025, 64), LinkEvent::parameterChanged(1026, 64)},
         {619, 620}},
        {"unlatched pad springing back",
         false,
         [&](VantleAudioProcessor& p)
         {
             makePad(p);
             mouse->press(44, 44);
         },
         [&](VantleAudioProcessor&) { mouse->release(44, 44); },
         {cc(14, 0), cc(15, 0)},
         {LinkEvent::parameterChanged(1025, 0), LinkEvent::parameterChanged(1026, 0)},
         {619, 620}},
        {"latch click",
         false,
         makeLatch,
         [&](VantleAudioProcessor&) { mouse->click(20, 5); },
         {},
         {LinkEvent::parameterChanged(1028, 1), LinkEvent::latchChanged(1)},
         {622}},
        {"program number edit, program change with automation",
         true,
         nothing,
         [](VantleAudioProcessor& p) {
             p.applyEdit({programNumber, chosenProgram, Edit::Origin::editor, Edit::Phase::step});
         },
         {cc(32, 1), programChange(4)},
         {LinkEvent::parameterChanged(programNumber, chosenProgram), LinkEvent::programLoaded()},
         {618}},
        {"program number edit, no program change with automation",
         false,
         nothing,
         [](VantleAudioProcessor& p) {
             p.applyEdit({programNumber, chosenProgram, Edit::Origin::editor, Edit::Phase::step});
         },
         {},
         {LinkEvent::parameterChanged(programNumber, chosenProgram)},
         {618}},
        {"program number edit to the current program, program change with automation",
         true,
         [](VantleAudioProcessor& p) { p.getLink().selectProgram(chosenProgram, false, false); },
         [](VantleAudioProcessor& p) {
             p.applyEdit({programNumber, chosenProgram, Edit::Origin::editor, Edit::Phase::step});
         },
         {cc(32, 1), programChange(4)},
         {LinkEvent::parameterChanged(programNumber, chosenProgram), LinkEvent::programLoaded()},
         {618}},
        // The program menu and the bank view choose a program this way.
        {"program choice, program change with automation",
         true,
         nothing,
         [](VantleAudioProcessor& p) { p.getLink().selectProgram(chosenProgram, true, true); },
         {cc(32, 1), programChange(4)},
         {LinkEvent::parameterChanged(programNumber, chosenProgram), LinkEvent::programLoaded()},
         {618}},
        {"program choice, no program change with automation",
         false,
         nothing,
         [](VantleAudioProcessor& p) { p.getLink().selectProgram(chosenProgram, true, true); },
         {cc(32, 1), programChange(4)},
         {LinkEvent::programLoaded()},
         {}},
        // Host automation sends what it always sent, untouched by the editor's road.
        {"host automation of slider 1",
         false,
         nothing,
         [](VantleAudioProcessor& p) { p.getParameters()[619]->setValue(100.0f / 127.0f); },
         {cc(14, 100)},
         {LinkEvent::slidersChanged()},
         {}},
        {"host automation of the program number",
         true,
         nothing,
         [](VantleAudioProcessor& p) { p.getParameters()[618]->setValue(chosenProgram / 791.0f); },
         {cc(32, 1), programChange(4)},
         {LinkEvent::programLoaded()},
         {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wipeUserFiles();
        Rig rig;
        connectOutput(*rig.processor, rig.synth);
        auto& p = *rig.processor;
        ASSERT_EQ(p.getLink().getMidiChannel(), 1);
        p.getLink().setProgramChangeWithAutomation(c.programChangeWithAutomation);
        rig.sentBy([&] { c.prepare(p); });
        p.getLink().takeEvents();
        std::vector<int> openBefore;
        for (const int index : c.hostIndices)
            if (p.isGestureOpen(index))
                openBefore.push_back(index);
        rig.host.clear();

        EXPECT_EQ(rig.sentBy([&] { c.act(p); }), c.sent);

        const auto events = p.getLink().takeEvents();
        for (const auto& event : c.eventsOnce)
            EXPECT_EQ(std::count(events.begin(), events.end(), event), 1)
                << "editor event of kind " << static_cast<int>(event.kind) << ", parameter "
                << event.parameter;

        for (const auto& call : rig.host.calls())
            EXPECT_NE(std::find(c.hostIndices.begin(), c.hostIndices.end(), call.index), c.hostIndices.end())
                << "the host heard of index " << call.index;
        for (const int index : c.hostIndices)
        {
            const auto calls = rig.host.callsFor(index);
            const auto count = [&](HostRecorder::Kind kind)
            {
                return std::count_if(calls.begin(), calls.end(),
                                     [kind](const HostRecorder::Call& call) { return call.kind == kind; });
            };
            const bool open = std::find(openBefore.begin(), openBefore.end(), index) != openBefore.end();
            EXPECT_EQ(count(HostRecorder::begin), open ? 0 : 1) << "host index " << index;
            EXPECT_EQ(count(HostRecorder::value), 1) << "host index " << index;
        }

        mouse.reset();
        knob.reset();
        latch.reset();
        strip.reset();
        pad.reset();
        touchStrip.reset();
    }
}
