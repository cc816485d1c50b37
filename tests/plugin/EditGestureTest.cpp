// What the host sees of one user action on the editor's controls: the real widgets report to the real
// processor, and the host's gesture must open and close exactly where the user's action does, at once,
// without waiting for a timer.

#include "ProcessorHarness.h"
#include "editor/LinkTouchStrip.h"

#include "model/ParameterTable.h"
#include "widgets/controls/ControlMouse.h"
#include "widgets/controls/P_Pad.h"
#include "widgets/controls/P_Slider.h"
#include "widgets/controls/StsCont.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using namespace vantle::test;

constexpr int level1 = 8;        // record offset and host index of "Level 1": maximum 127
constexpr int slider1Host = 619; // host index of "Slider 1"
constexpr int slider2Host = 620; // host index of "Slider 2"
constexpr int latch1Host = 622;  // host index of "SlidLatch 1"

struct Expected
{
    HostRecorder::Kind kind;
    float value; // only for values
};

Expected begin()
{
    return {HostRecorder::begin, 0.0f};
}

Expected value(int v, int max = 127)
{
    return {HostRecorder::value, static_cast<float>(v) / static_cast<float>(max)};
}

Expected end()
{
    return {HostRecorder::end, 0.0f};
}

class EditGestures : public ProcessorTestBase
{
protected:
    void SetUp() override
    {
        ProcessorTestBase::SetUp();
        processor = makeProcessor();
        processor->addListener(&host);
        touchStrip = std::make_unique<LinkTouchStrip>(processor->getLink());
    }
    void TearDown() override
    {
        widget.reset();
        mouse.reset();
        touchStrip.reset();
        if (processor != nullptr)
            processor->removeListener(&host);
        processor.reset();
    }

    // A knob on "Level 1" showing 50, as the editor's panel shows the processor's value.
    void makeKnob()
    {
        processor->applyEdit({level1, 50, Edit::Origin::synthesizer, Edit::Phase::step});
        auto knob = std::make_unique<StsCont>(processor.get(), 0);
        knob->setup(level1, "Level 1", 0, 16, 60, 50, 0, 127, StsCont::knob, 0);
        knob->setValue(50, "50");
        use(std::move(knob));
    }

    void use(std::unique_ptr<juce::Component> w)
    {
        widget = std::move(w);
        mouse = std::make_unique<ControlMouse>(*widget);
        host.clear();
    }

    // Checks the host's calls for one index right after the action, with no message delivered in
    // between: nothing may be left to a timer.
    void expectCalls(int hostIndex, const std::vector<Expected>& expected)
    {
        const auto calls = host.callsFor(hostIndex);
        ASSERT_EQ(calls.size(), expected.size()) << "host index " << hostIndex;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "host index " << hostIndex << ", call " << i);
            EXPECT_EQ(calls[i].kind, expected[i].kind);
            if (expected[i].kind == HostRecorder::value)
            {
                EXPECT_FLOAT_EQ(calls[i].value, expected[i].value);
            }
        }
        EXPECT_FALSE(processor->isGestureOpen(hostIndex));
    }

    std::unique_ptr<VantleAudioProcessor> processor;
    HostRecorder host;
    // The strips' and the pad's values, in the processor's link as the editor connects them.
    std::unique_ptr<LinkTouchStrip> touchStrip;
    std::unique_ptr<juce::Component> widget;
    std::unique_ptr<ControlMouse> mouse;
};
} // namespace

TEST_F(EditGestures, AKnobDragIsOneGestureFromTheFirstValueToTheRelease)
{
    makeKnob();
    mouse->press(30, 30);
    EXPECT_TRUE(host.calls().empty()) << "a press alone changes nothing";
    mouse->drag(30, 20);
    mouse->drag(30, 10);
    mouse->drag(30, 5);
    EXPECT_TRUE(processor->isGestureOpen(level1)) << "the gesture stays open while the mouse is down";
    mouse->release(30, 5);
    expectCalls(level1, {begin(), value(60), value(70), value(75), end()});
    EXPECT_FALSE(processor->isTimerRunning());
}

TEST_F(EditGestures, APressAndReleaseWithoutMovingOpensNoGesture)
{
    makeKnob();
    mouse->press(30, 30);
    mouse->release(30, 30);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(EditGestures, SingleStepsAreEachAWholeGestureAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare, act;
        int hostIndex;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"wheel step up",
         [&] { makeKnob(); },
         [&] { mouse->wheel(1.0f); },
         level1,
         {begin(), value(51), end()}},
        {"two wheel steps down",
         [&] { makeKnob(); },
         [&]
         {
             mouse->wheel(-1.0f);
             auto* knob = static_cast<StsCont*>(widget.get());
             knob->setValue(49, "49"); // the panel shows the accepted value
             mouse->wheel(-1.0f);
         },
         level1,
         {begin(), value(49), end(), begin(), value(48), end()}},
        {"latch click",
         [&]
         {
             auto latch = std::make_unique<StsCont>(processor.get(), 0);
             latch->setup(ParameterTable::sliderLatch1Index, "Latch", 14, 38, 40, 32, 0, 1,
                          StsCont::lampButton, 0);
             latch->setValue(0, "OFF");
             use(std::move(latch));
         },
         [&] { mouse->click(20, 5); },
         latch1Host,
         {begin(), value(1, 1), end()}},
        {"screen reader value of a strip",
         [&] { use(std::make_unique<P_Slider>(*touchStrip, 1)); },
         [&] { static_cast<P_Slider*>(widget.get())->setFromMouse(90, 0); },
         slider1Host,
         {begin(), value(90), end()}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        c.act();
        expectCalls(c.hostIndex, c.expected);
        EXPECT_FALSE(processor->isTimerRunning());
    }
}

TEST_F(EditGestures, ATouchOfAStripIsOneGesturePerValueItMovesEndedByTheRelease)
{
    use(std::make_unique<P_Slider>(*touchStrip, 1));
    mouse->press(10, 27); // position 100, no pressure
    mouse->drag(10, 7);   // position 120
    EXPECT_TRUE(processor->isGestureOpen(slider1Host));
    mouse->release(10, 7); // unlatched: springs back to 0
    expectCalls(slider1Host, {begin(), value(100), value(120), value(0), end()});
    EXPECT_FALSE(processor->isTimerRunning());
}

TEST_F(EditGestures, ATouchOfThePadEndsTheGesturesOfBothSliders)
{
    use(std::make_unique<P_Pad>(*touchStrip));
    mouse->press(44, 44);
    mouse->drag(60, 30);
    mouse->release(60, 30);
    for (const int hostIndex : {slider1Host, slider2Host})
    {
        const auto calls = host.callsFor(hostIndex);
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(calls.front().kind, HostRecorder::begin);
        EXPECT_EQ(calls.back().kind, HostRecorder::end);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const HostRecorder::Call& c) { return c.kind == HostRecorder::begin; }),
                  1);
        EXPECT_FALSE(processor->isGestureOpen(hostIndex));
    }
    EXPECT_FALSE(processor->isTimerRunning());
}
