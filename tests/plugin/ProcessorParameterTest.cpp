// Host parameters, gestures, host programs and state chunks of the processor.

#include "ProcessorHarness.h"

#include "files/PluginState.h"
#include "model/BankFolder.h"
#include "model/Bank_Program.h"
#include "model/DSI_Program.h"
#include "model/ParDes.h"
#include "plugin/HostParameterIds.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>

namespace
{
using namespace vantle::test;

constexpr int level1 = 8;        // record offset and host index of "Level 1" (maximum 127, NRPN 2)
constexpr int level1B = 8 + 512; // its layer-B twin, host index 318
// Host index of the "Program No." parameter, which reports bank*99+program scaled into 0..1.
constexpr int programNo = 618;

juce::uint8 editByte(const VantleAudioProcessor& p, int offset)
{
    // Casting to an unsigned byte makes stored values above 127, such as -1 kept as 255, read as
    // 128..255.
    return static_cast<juce::uint8>(p.getLink().getEditProgram()[static_cast<size_t>(offset)]);
}

bool containsEvent(const juce::Array<LinkEvent>& events, const LinkEvent& event)
{
    return events.contains(event);
}

// Control Change messages as (controller, value) pairs.
std::vector<std::pair<int, int>> controllers(const std::vector<juce::MidiMessage>& messages)
{
    std::vector<std::pair<int, int>> out;
    // Non-controller messages are skipped, so NRPN sequences can be compared on their own.
    for (const auto& m : messages)
        if (m.isController())
            out.emplace_back(m.getControllerNumber(), m.getControllerValue());
    return out;
}

// Fixture that registers a HostRecorder as listener, so every gesture begin, value report and
// gesture end sent to the host is recorded.
class ProcessorParameters : public ProcessorTestBase
{
protected:
    void SetUp() override
    {
        ProcessorTestBase::SetUp();
        processor = makeProcessor();
        processor->addListener(&host);
    }
    void TearDown() override
    {
        // The null check is needed because a test may destroy the processor itself before TearDown
        // runs.
        if (processor != nullptr)
            processor->removeListener(&host);
        processor.reset();
    }

    std::unique_ptr<VantleAudioProcessor> processor;
    HostRecorder host;
};

TEST_F(ProcessorParameters, EditProgramStartsAsTheFirstProgramOfFactoryBankOne)
{
    const auto factory = BankFolder::getFactoryBank(0);
    ASSERT_GE(factory.getSize(), 1024u);
    const auto edit = processor->getLink().getEditProgram();
    ASSERT_EQ(edit.getSize(), 1024u);
    EXPECT_EQ(std::memcmp(edit.getData(), factory.getData(), 1024), 0);
    // The host value is the raw record byte divided by Level 1's maximum of 127.
    EXPECT_FLOAT_EQ(processor->getParameter(level1), static_cast<juce::uint8>(factory[level1]) / 127.0f);
}

TEST_F(ProcessorParameters, HostSeesOneParameterObjectPerHostIndex)
{
    const auto& parameters = processor->getParameters();
    // Each of the 624 host indices has one parameter object.
    ASSERT_EQ(parameters.size(), 624);
    EXPECT_EQ(processor->getNumParameters(), 624);
    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto* p = parameters[i];
        ASSERT_EQ(p->getParameterIndex(), i);
        EXPECT_EQ(p->getName(1024), processor->getParameterName(i)) << i;
        // getName with a limit of 4 must match the processor's name cut to its first 4 characters.
        EXPECT_EQ(p->getName(4), processor->getParameterName(i).substring(0, 4)) << i;
        EXPECT_TRUE(p->isAutomatable());
        EXPECT_FALSE(p->isMetaParameter());
        EXPECT_EQ(p->getDefaultValue(), 0.0f);
        EXPECT_TRUE(p->getLabel().isEmpty());
        EXPECT_EQ(p->getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
        EXPECT_EQ(p->getValue(), processor->getParameter(i));
        EXPECT_EQ(p->getCurrentValueAsText(), processor->getParameterText(i)) << i;
    }
}

TEST_F(ProcessorParameters, NamesOfTheHostIndices)
{
    struct Case
    {
        int index;
        const char* name;
    };
    // Indices 0..309 are layer A and 310..617 are layer B; 618..623 follow. Any index outside
    // 0..623 gets its number as its name.
    for (const Case& c : {Case{0, "A Pitch 1"}, Case{8, "A Level 1"}, Case{309, "A A B Mode"},
                          Case{310, "B Pitch 1"}, Case{318, "B Level 1"}, Case{379, "B LPF 4 Pole"},
                          Case{617, "B ArpVel 32"}, Case{618, "Program No."}, Case{619, "Slider 1"},
                          Case{620, "Slider 2"}, Case{621, "Slider Press"}, Case{622, "SlidLatch 1"},
                          Case{623, "SlidLatch 2"}, Case{624, "624"}, Case{700, "700"}, Case{-1, "-1"}})
        EXPECT_EQ(processor->getParameterName(c.index), c.name) << c.index;
}

// Formats that address parameters by text (LV2) need every id unique, valid and stable: derived from the
// names alone, in host order.
TEST_F(ProcessorParameters, EveryHostParameterHasAUniqueIdDerivedFromItsName)
{
    const auto& parameters = processor->getParameters();
    ASSERT_EQ(parameters.size(), 624);
    juce::StringArray names, ids;
    std::set<juce::String> distinct;
    for (int i = 0; i < parameters.size(); ++i)
    {
        // The id is read through the hosted parameter interface, so every object has to implement
        // it.
        const auto* p = dynamic_cast<const juce::HostedAudioProcessorParameter*>(parameters[i]);
        ASSERT_NE(p, nullptr) << i;
        const auto id = p->getParameterID();
        EXPECT_TRUE(HostParameterIds::isValid(id)) << i << " " << id;
        EXPECT_TRUE(distinct.insert(id).second) << "id used twice: " << id;
        // The check is startsWith, which allows a suffix after the name-derived part that keeps
        // the id unique.
        EXPECT_TRUE(id.startsWith(HostParameterIds::fromName(processor->getParameterName(i)))) << i;
        names.add(processor->getParameterName(i));
        ids.add(id);
    }
    // Rebuilding the ids from the list of names alone must give the same ids, so they depend only
    // on the names and their order.
    EXPECT_EQ(HostParameterIds::fromNames(names), ids);

    struct Case
    {
        int index;
        const char* id;
    };
    // Spaces become underscores and the trailing dot of "Program No." disappears.
    for (const Case& c : {Case{0, "A_Pitch_1"}, Case{8, "A_Level_1"}, Case{309, "A_A_B_Mode"},
                          Case{310, "B_Pitch_1"}, Case{617, "B_ArpVel_32"}, Case{618, "Program_No"},
                          Case{621, "Slider_Press"}, Case{623, "SlidLatch_2"}})
        EXPECT_EQ(ids[c.index], c.id) << c.index;
}

// The panel's caption reads "Clock Divide"; hosts keep the name and address their projects were saved with.
TEST_F(ProcessorParameters, TheArpClockDivideKeepsItsOldHostNameAndId)
{
    juce::StringArray found;
    for (auto* parameter : processor->getParameters())
    {
        const auto* p = dynamic_cast<const juce::HostedAudioProcessorParameter*>(parameter);
        ASSERT_NE(p, nullptr);
        if (p->getName(1024).contains("Clock D"))
            found.add(p->getName(1024) + "|" + p->getParameterID());
    }
    // Both layers keep the "Devide" spelling in name and id.
    EXPECT_EQ(found, juce::StringArray(
                         {"A Arp Clock Devide|A_Arp_Clock_Devide", "B Arp Clock Devide|B_Arp_Clock_Devide"}));
}

TEST_F(ProcessorParameters, TextsOfRecordValues)
{
    auto& link = processor->getLink();
    link.storeParameter(level1, 100);
    link.storeParameter(0, 60); // Pitch 1, a note name
    link.storeParameter(12, 3); // Shape 1, a list text
    EXPECT_EQ(processor->getParameterText(level1), "100");
    EXPECT_EQ(processor->getParameterText(0), ParDes::noteName(60));
    EXPECT_EQ(processor->getParameterText(12), ParDes::valueText(link.getParamTextKind(12), 3));
    EXPECT_FALSE(processor->getParameterText(12).isEmpty());
    // Indices outside the host range have empty text.
    for (int index : {624, 1000, -3})
        EXPECT_TRUE(processor->getParameterText(index).isEmpty()) << index;

    // The parameter object names other values too; at the current value it says what the processor says.
    auto* level = processor->getParameters()[level1];
    // getText turns a normalised value back into the record value: 1.0 gives 127, the top of Level
    // 1.
    EXPECT_EQ(level->getText(1.0f, 100), "127");
    EXPECT_EQ(level->getText(0.0f, 100), "0");
    EXPECT_EQ(level->getText(level->getValue(), 100), "100");
    EXPECT_FLOAT_EQ(level->getValueForText("64"), 64.0f / 127.0f);
    // A text beyond the range is clamped to the top, giving 1.0.
    EXPECT_FLOAT_EQ(level->getValueForText("900"), 1.0f);
}

TEST_F(ProcessorParameters, TextsOfThePerformanceValues)
{
    auto& link = processor->getLink();
    link.setProgramChangeWithAutomation(false);
    // With program-change automation off, parameter 618 shows "Disabled".
    EXPECT_EQ(processor->getParameterText(programNo), "Disabled");

    link.setProgramChangeWithAutomation(true);
    struct Case
    {
        int bank, program;
        const char* prefix;
    };
    // Banks 0..3 show as "U 1".."U 4" and banks 4..7 as "F 1".."F 4". Programs are shown counting
    // from 1, followed by the slot's name.
    for (const Case& c : {Case{1, 4, "U 2: P 5 "}, Case{0, 0, "U 1: P 1 "}, Case{3, 98, "U 4: P 99 "},
                          Case{4, 0, "F 1: P 1 "}, Case{5, 10, "F 2: P 11 "}, Case{7, 98, "F 4: P 99 "}})
    {
        // Value offset 1024 lies just past the 1024-byte record and holds the program number,
        // bank*99+program; for example 5*99+10 = 505 shows as "F 2: P 11".
        link.storeParameter(1024, c.bank * 99 + c.program);
        juce::String name;
        {
            name = link.getBankSlotName(c.bank, c.program);
        }
        EXPECT_EQ(processor->getParameterText(programNo), c.prefix + name) << c.bank << "/" << c.program;
    }
    link.storeParameter(1024, -1); // no program selected
    EXPECT_TRUE(processor->getParameterText(programNo).isEmpty());
    // Even with no program selected, the reported value stays inside 0..1.
    EXPECT_EQ(processor->getParameter(programNo), 0.0f) << "reported inside 0..1";

    // Value offsets 1025..1029 back host indices 619..623: 1025 is Slider 1, and 1028/1029 are the
    // two latches, shown as ON/OFF.
    link.storeParameter(1025, 77);
    EXPECT_EQ(processor->getParameterText(619), "77");
    link.storeParameter(1028, 1);
    link.storeParameter(1029, 0);
    EXPECT_EQ(processor->getParameterText(622), "ON");
    EXPECT_EQ(processor->getParameterText(623), "OFF");
}

TEST_F(ProcessorParameters, SetParameterScalesAndRoundsHalvesToEven)
{
    struct Case
    {
        float x;
        int expected;
    };
    // 0.5 of 127 is 63.5 and goes to 64; 0.25 of 127 is 31.75; values beyond 0..1 are taken as the ends.
    for (const Case& c : {Case{0.5f, 64}, Case{0.25f, 32}, Case{1.0f, 127}, Case{0.0f, 0}, Case{1.5f, 127},
                          Case{-0.5f, 0}, Case{1.0f / 127.0f, 1}})
    {
        // The byte is first set to a value that differs from the expected one, so each
        // setParameter is a real change; the next test shows that unchanged values are ignored.
        processor->getLink().storeParameter(level1, c.expected == 0 ? 1 : 0);
        processor->getLink().takeEvents();
        processor->setParameter(level1, c.x);
        EXPECT_EQ(editByte(*processor, level1), c.expected) << c.x;
        // The edit must also reach the editor as a parameterChanged event carrying the rounded
        // value.
        EXPECT_TRUE(
            containsEvent(processor->getLink().takeEvents(), LinkEvent::parameterChanged(level1, c.expected)))
            << "the editor is told, x = " << c.x;
        EXPECT_FLOAT_EQ(processor->getParameter(level1), c.expected / 127.0f);
    }
}

TEST_F(ProcessorParameters, SetParameterIgnoresBadIndicesNaNAndUnchangedValues)
{
    const auto before = processor->getLink().getEditProgram();
    processor->getLink().takeEvents();
    processor->setParameter(624, 0.7f);
    processor->setParameter(-1, 0.7f);
    processor->setParameter(level1, std::numeric_limits<float>::quiet_NaN());
    // Writing back the value just read must count as no change: no event and no write.
    processor->setParameter(level1, processor->getParameter(level1)); // same value: nothing happens
    EXPECT_EQ(processor->getLink().getEditProgram(), before);
    EXPECT_TRUE(processor->getLink().takeEvents().isEmpty());
    EXPECT_EQ(processor->getParameter(624), 0.0f);
    EXPECT_EQ(processor->getParameter(-7), 0.0f);
}

TEST_F(ProcessorParameters, HostAutomationOfARecordParameterReachesTheSynth)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    processor->setParameter(level1, 0.5f);
    // Index 318 is the layer-B Level 1 (8 + 310); its record offset is 520.
    processor->setParameter(level1B - 512 + 310, 1.0f); // host 318: layer-B Level 1, NRPN 514
    ASSERT_TRUE(synth.waitForCount(8));
    // Each edit is sent as NRPN: CC 99 and 98 select the parameter and CC 6 and 38 carry the
    // value. Layer B's NRPN 514 splits into 4 and 2 (4*128+2), and 0.5 of 127 gives 64.
    EXPECT_EQ(controllers(synth.snapshot()),
              (std::vector<std::pair<int, int>>{
                  {99, 0}, {98, 2}, {6, 0}, {38, 64}, {99, 4}, {98, 2}, {6, 0}, {38, 127}}));
    EXPECT_EQ(editByte(*processor, level1B), 127);
}

TEST_F(ProcessorParameters, RandomIndicesAndValuesKeepStateConsistent)
{
    std::mt19937 rng(77);
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              1e30f,
                              -1e30f,
                              0.5f,
                              1.0f,
                              0.0f};
    for (int i = 0; i < 3000; ++i)
    {
        // Indices from -40 to 679 cover valid host indices as well as both out-of-range sides.
        const int index = static_cast<int>(rng() % 720) - 40;
        const float x =
            (rng() % 4 == 0) ? specials[rng() % 8] : std::uniform_real_distribution<float>(-0.5f, 1.5f)(rng);
        processor->setParameter(index, x);
        const float v = processor->getParameter(index);
        // Whatever value was set, including NaN, infinity or ±1e30, the reported value must stay
        // inside 0..1.
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << index;
        (void)processor->getParameterText(index);
        (void)processor->getParameterName(index);
        // A parameter object exists only for indices 0..623.
        if (index >= 0 && index < 624)
            (void)processor->getParameters()[index]->getText(x, 24);
    }
    EXPECT_EQ(processor->getLink().getEditProgram().getSize(), 1024u);
    processor->getLink().takeEvents();
}

// ---- gestures

TEST_F(ProcessorParameters, EditWithoutEndGestureEnds200msAfterIt)
{
    processor->getLink().takeEvents();
    const auto editTime = juce::Time::getMillisecondCounter();
    // A change coming from the synthesizer opens a gesture and reports the value at once. The
    // gesture is ended later by the processor, not by the caller.
    processor->applyEdit({level1, 100, Edit::Origin::synthesizer, Edit::Phase::change});

    auto calls = host.callsFor(level1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, HostRecorder::begin);
    EXPECT_EQ(calls[1].kind, HostRecorder::value);
    EXPECT_FLOAT_EQ(calls[1].value, 100.0f / 127.0f);
    EXPECT_EQ(editByte(*processor, level1), 100);
    EXPECT_TRUE(containsEvent(processor->getLink().takeEvents(), LinkEvent::parameterChanged(level1, 100)));
    EXPECT_TRUE(processor->isGestureOpen(level1));

    ASSERT_TRUE(pumpUntil([&] { return host.callsFor(level1).size() == 3; }));
    calls = host.callsFor(level1);
    EXPECT_EQ(calls[2].kind, HostRecorder::end);
    // A margin of 5 ms below 200 allows for the granularity of the millisecond counter.
    EXPECT_GE(calls[2].timeMs - editTime, 195u) << "not before 200 ms";
    EXPECT_LT(calls[2].timeMs - editTime, 1000u);
    EXPECT_FALSE(processor->isGestureOpen(level1));
    pumpMessages(300);
    EXPECT_EQ(host.callsFor(level1).size(), 3u) << "nothing more afterwards";
}

TEST_F(ProcessorParameters, ARunOfEditsIsOneGesture)
{
    juce::uint32 lastEdit = 0;
    for (int v = 10; v < 16; ++v)
    {
        processor->applyEdit({level1, v, Edit::Origin::synthesizer, Edit::Phase::change});
        lastEdit = juce::Time::getMillisecondCounter();
        // The edits are 60 ms apart, which is shorter than the 200 ms close delay, so the gesture
        // stays open across all of them.
        pumpMessages(60);
    }
    ASSERT_TRUE(pumpUntil([&] { return !processor->isGestureOpen(level1); }));
    const auto calls = host.callsFor(level1);
    // The 8 calls are one begin, six value reports and one end.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls.front().kind, HostRecorder::begin);
    for (size_t i = 1; i < 7; ++i)
        EXPECT_EQ(calls[i].kind, HostRecorder::value);
    EXPECT_EQ(calls.back().kind, HostRecorder::end);
    // The 200 ms end delay counts from the last edit, not the first.
    EXPECT_GE(calls.back().timeMs - lastEdit, 195u);
}

TEST_F(ProcessorParameters, EditWithEndGestureClosesAtOnce)
{
    // The step phase reports begin, value and end together. Record offset 520 is host index 318.
    processor->applyEdit({level1B, 5, Edit::Origin::synthesizer, Edit::Phase::step});
    const auto calls = host.callsFor(318);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, HostRecorder::begin);
    EXPECT_EQ(calls[1].kind, HostRecorder::value);
    EXPECT_EQ(calls[2].kind, HostRecorder::end);
    EXPECT_EQ(editByte(*processor, level1B), 5);
}

TEST_F(ProcessorParameters, EditsOfBytesThatAreNoHostParameterReachNoHost)
{
    processor->getLink().takeEvents();
    // Bytes without a host index are still written and reported to the editor.
    processor->applyEdit(
        {24, 1, Edit::Origin::synthesizer, Edit::Phase::change}); // layer-A byte without host index
    processor->applyEdit(
        {936, 7, Edit::Origin::synthesizer, Edit::Phase::change}); // layer-B split point: no host index
    // Offset 1030 and the negative offset lie outside the record and values, so they produce no
    // event at all; that leaves the 2 counted below.
    processor->applyEdit({1030, 7, Edit::Origin::synthesizer, Edit::Phase::change});
    processor->applyEdit({-5, 7, Edit::Origin::synthesizer, Edit::Phase::change});
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(editByte(*processor, 24), 1);
    EXPECT_EQ(editByte(*processor, 936), 7);
    const auto events = processor->getLink().takeEvents();
    EXPECT_EQ(events.size(), 2);
}

TEST_F(ProcessorParameters, OutOfRangeEditValueIsNotWrittenBackByTheHostReport)
{
    // ArpNote 1 (offset 306, minimum -1) stores -1 as byte 255; the host sees the value at its top end,
    // and the report must not overwrite the byte with the reported value.
    processor->applyEdit({306, -1, Edit::Origin::synthesizer, Edit::Phase::step});
    EXPECT_EQ(editByte(*processor, 306), 255);
    // Offset 306 is host index 244. Its stored 255 is reported as the top of the range.
    EXPECT_EQ(processor->getParameter(244), 1.0f);
}

TEST_F(ProcessorParameters, DestructionEndsOpenGestures)
{
    processor->applyEdit({level1, 3, Edit::Origin::synthesizer, Edit::Phase::change});
    processor->applyEdit({1025, 3, Edit::Origin::synthesizer, Edit::Phase::change}); // Slider 1, host 619
    // Removing and re-adding the listener, then clearing, drops the begin and value calls, so only
    // what destruction sends is left.
    processor->removeListener(&host);
    processor->addListener(&host);
    host.clear();
    processor.reset();
    const auto calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, HostRecorder::end);
    EXPECT_EQ(calls[1].kind, HostRecorder::end);
    // The order of the two ends is not fixed, so the sum of the indices is compared instead.
    EXPECT_EQ(calls[0].index + calls[1].index, level1 + 619);
}

TEST_F(ProcessorParameters, EditFromAnotherThreadIsReportedOnTheMessageThread)
{
    std::thread(
        [&] {
            processor->applyEdit({level1, 42, Edit::Origin::synthesizer, Edit::Phase::step});
        })
        .join();
    // An edit applied off the message thread is not reported synchronously; the host sees it only
    // once the message loop runs.
    EXPECT_TRUE(host.calls().empty()) << "not reported from the foreign thread";
    ASSERT_TRUE(pumpUntil([&] { return host.callsFor(level1).size() == 3; }));
    EXPECT_EQ(editByte(*processor, level1), 42);
}

TEST_F(ProcessorParameters, EditorEditIsSentToTheSynth)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    // The editor's begin sends the full four-controller NRPN. The test then expects only one more
    // data LSB (CC 38) for the change, and nothing for the end, which repeats the same value.
    processor->applyEdit({level1, 100, Edit::Origin::editor, Edit::Phase::begin});
    processor->applyEdit({level1, 101, Edit::Origin::editor, Edit::Phase::change});
    processor->applyEdit({level1, 101, Edit::Origin::editor, Edit::Phase::end});
    ASSERT_TRUE(synth.waitForCount(5));
    EXPECT_EQ(controllers(synth.snapshot()),
              (std::vector<std::pair<int, int>>{{99, 0}, {98, 2}, {6, 0}, {38, 100}, {38, 101}}));
}

TEST_F(ProcessorParameters, SynthPanelEditIsReportedToTheHostButNotEchoed)
{
    MidiCapture synth;
    connectOutput(*processor, synth);
    vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
    connectInput(*processor, synthOut);
    processor->getLink().takeEvents();

    for (auto [cc, v] : {std::pair{99, 0}, {98, 2}, {6, 0}, {38, 100}})
        synthOut.push(juce::MidiMessage::controllerEvent(1, cc, v));
    ASSERT_TRUE(synthOut.waitUntilDelivered(2000));
    ASSERT_TRUE(pumpUntil([&] { return host.callsFor(level1).size() >= 2; }));
    EXPECT_EQ(editByte(*processor, level1), 100);
    const auto calls = host.callsFor(level1);
    EXPECT_EQ(calls[0].kind, HostRecorder::begin);
    EXPECT_FLOAT_EQ(calls[1].value, 100.0f / 127.0f);
    EXPECT_TRUE(containsEvent(processor->getLink().takeEvents(), LinkEvent::parameterChanged(level1, 100)));
    ASSERT_TRUE(pumpUntil([&] { return !processor->isGestureOpen(level1); }));
    // The wait for the gesture to close also gives any echo time to appear.
    EXPECT_TRUE(synth.snapshot().empty()) << "nothing echoed to the synthesizer";
}

TEST_F(ProcessorParameters, SynthProgramChangeIsReportedAsTheProgramNumberItNames)
{
    // The synthesizer selects bank b, program p; with program changes automated the host sees the program
    // number. A number beyond the eight mirrored banks names no record: the report to the host stays
    // inside 0..1, but no other program may be loaded or sent in its place.
    struct Case
    {
        int bank, program;
        bool mirrored;
    };
    for (const Case& c : {Case{1, 4, true}, Case{7, 98, true}, Case{10, 3, false}, Case{127, 98, false}})
    {
        // Each case gets a fresh processor and recorder, so calls from earlier cases cannot mix
        // in.
        SCOPED_TRACE(testing::Message() << "bank " << c.bank << ", program " << c.program);
        auto p = makeProcessor();
        HostRecorder recorder;
        p->addListener(&recorder);
        MidiCapture synth;
        connectOutput(*p, synth);
        vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
        connectInput(*p, synthOut);
        p->getLink().setProgramChangeWithAutomation(true);
        const auto editBefore = p->getLink().getEditProgram();

        synthOut.push(juce::MidiMessage::controllerEvent(1, 32, c.bank));
        synthOut.push(juce::MidiMessage::programChange(1, c.program));
        ASSERT_TRUE(synthOut.waitUntilDelivered(2000));
        ASSERT_TRUE(pumpUntil([&] { return recorder.callsFor(programNo).size() >= 3; }));
        pumpMessages(50);

        // For example, bank 10, program 3 gives 993, which is beyond 791, so the host sees 1.0 but
        // no record is loaded.
        const int number = c.bank * 99 + c.program;
        EXPECT_EQ(p->getLink().getParameterValue(1024), number);
        const auto calls = recorder.callsFor(programNo);
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].kind, HostRecorder::begin);
        EXPECT_EQ(calls[1].kind, HostRecorder::value);
        EXPECT_FLOAT_EQ(calls[1].value, c.mirrored ? number / 791.0f : 1.0f);
        EXPECT_EQ(calls[2].kind, HostRecorder::end);

        if (c.mirrored)
        {
            EXPECT_EQ(p->getLink().getEditProgram(), p->getLink().getBankSlot(c.bank, c.program));
        }
        else
        {
            EXPECT_EQ(p->getLink().getEditProgram(), editBefore) << "no record was loaded";
            for (const auto& m : synth.snapshot())
            {
                // Only a bank select or program change carrying the synthesizer's own numbers may
                // go out; anything else would select another program in its place.
                EXPECT_FALSE(m.isController() && m.getControllerNumber() == 32 &&
                             m.getControllerValue() != c.bank)
                    << "bank select " << m.getControllerValue() << " sent";
                EXPECT_FALSE(m.isProgramChange() && m.getProgramChangeNumber() != c.program)
                    << "program change " << m.getProgramChangeNumber() << " sent";
            }
        }
        p->removeListener(&recorder);
    }
}

// ---- host programs

TEST_F(ProcessorParameters, ProgramsAreTheProgramBank)
{
    EXPECT_EQ(processor->getNumPrograms(), 99);
    // The plugin program index stays -1 until getCurrentProgram is called, which turns it into 0.
    EXPECT_EQ(processor->getLink().getPluginProgramIndex(), -1);
    EXPECT_EQ(processor->getCurrentProgram(), 0);
    EXPECT_EQ(processor->getLink().getPluginProgramIndex(), 0);
    for (int i : {0, 17, 98})
    {
        EXPECT_EQ(processor->getProgramName(i), processor->getLink().getProgramBankSlotName(i));
    }
    // Names exist only for programs 0..98.
    EXPECT_TRUE(processor->getProgramName(99).isEmpty());
    EXPECT_TRUE(processor->getProgramName(-1).isEmpty());
}

TEST_F(ProcessorParameters, SwitchingProgramLoadsTheSlotAsEditProgram)
{
    processor->getLink().takeEvents();
    processor->setCurrentProgram(3);
    EXPECT_EQ(processor->getCurrentProgram(), 3);
    juce::MemoryBlock slot3;
    {
        slot3 = processor->getLink().getProgramBankSlot(3);
    }
    EXPECT_EQ(processor->getLink().getEditProgram(), slot3);
    EXPECT_TRUE(containsEvent(processor->getLink().takeEvents(), LinkEvent::programLoaded()));

    for (int bad : {-1, 99, 1000})
    {
        processor->setCurrentProgram(bad);
        // Out-of-range program indices leave the current program unchanged.
        EXPECT_EQ(processor->getCurrentProgram(), 3) << bad;
    }
}

TEST_F(ProcessorParameters, RenamingAProgramSelectsIt)
{
    processor->changeProgramName(5, "Hello");
    // Program names are padded with spaces to 16 characters.
    EXPECT_EQ(processor->getProgramName(5), "Hello           ");
    EXPECT_EQ(processor->getCurrentProgram(), 5);
    EXPECT_EQ(processor->getLink().getEditProgramName(), "Hello           ");
    // A rename beyond the 99 programs neither renames nor selects anything.
    processor->changeProgramName(120, "Nope");
    EXPECT_EQ(processor->getCurrentProgram(), 5);
}

// ---- state chunks

TEST_F(ProcessorParameters, FullChunkRoundTripRestoresProgramsEditProgramAndIndex)
{
    processor->changeProgramName(3, "Chunk Test");
    processor->setCurrentProgram(7);
    processor->applyEdit({level1, 99, Edit::Origin::synthesizer, Edit::Phase::step}); // an unsaved edit
    const auto editProgram = processor->getLink().getEditProgram();

    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    // The chunk layout is a 29-byte header, then 99 × 1024 = 101376 program bytes up to offset
    // 101405, then the 1024-byte edit program up to 102429, then one byte for the program index:
    // 102430 bytes in all.
    ASSERT_EQ(chunk.getSize(), 102430u);
    EXPECT_EQ(std::memcmp(chunk.getData(), "Prophet12VantleBankVersion100", 29), 0);
    EXPECT_EQ(std::memcmp(chunk.begin() + 101405, editProgram.getData(), 1024), 0);
    EXPECT_EQ(static_cast<juce::uint8>(chunk[102429]), 7);

    auto restored = makeProcessor();
    restored->getLink().takeEvents();
    restored->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    // The name set on the source processor comes back padded to 16 characters.
    EXPECT_EQ(restored->getProgramName(3), "Chunk Test      ");
    for (int slot = 0; slot < 99; ++slot)
    {
        ASSERT_EQ(restored->getLink().getProgramBankSlot(slot), processor->getLink().getProgramBankSlot(slot))
            << slot;
    }
    EXPECT_EQ(restored->getLink().getEditProgram(), editProgram);
    EXPECT_EQ(restored->getCurrentProgram(), 7);
    EXPECT_TRUE(containsEvent(restored->getLink().takeEvents(), LinkEvent::programLoaded()));
}

TEST_F(ProcessorParameters, FirstSaveWithoutAHostProgramMakesTheEditProgramProgramOne)
{
    juce::MemoryBlock oldSlot0;
    {
        oldSlot0 = processor->getLink().getProgramBankSlot(0);
    }
    // XOR with 0x55 guarantees the byte differs from slot 0, so the edit program is no longer a
    // copy of it.
    processor->getLink().storeParameter(level1, static_cast<juce::uint8>(oldSlot0[level1]) ^ 0x55);
    const auto editProgram = processor->getLink().getEditProgram();

    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    // The chunk is written before the edit program is committed: slot 0 in the chunk is still the
    // old record, while afterwards the processor's slot 0 holds the edit.
    EXPECT_EQ(std::memcmp(chunk.begin() + 29, oldSlot0.getData(), 1024), 0)
        << "the chunk keeps the old slot 0";
    EXPECT_EQ(std::memcmp(chunk.begin() + 101405, editProgram.getData(), 1024), 0);
    EXPECT_EQ(static_cast<juce::uint8>(chunk[102429]), 0);
    EXPECT_EQ(processor->getLink().getPluginProgramIndex(), 0);
    EXPECT_EQ(processor->getLink().getProgramBankSlot(0), editProgram);
}

TEST_F(ProcessorParameters, ChunkSizeDecidesWhatIsRestored)
{
    juce::MemoryBlock chunk;
    {
        auto other = makeProcessor();
        other->changeProgramName(0, "From Chunk");
        other->setCurrentProgram(9);
        other->getStateInformation(chunk);
    }
    processor->setCurrentProgram(2);
    const auto editBefore = processor->getLink().getEditProgram();

    // 101404 bytes is one short of header plus programs, so nothing is restored.
    processor->setStateInformation(chunk.getData(), 101404); // too short: nothing
    EXPECT_NE(processor->getProgramName(0), "From Chunk      ");

    // 101405 bytes reaches exactly the end of the programs, so the program names come back but the
    // edit program and index are untouched.
    processor->setStateInformation(chunk.getData(), 101405); // programs only
    EXPECT_EQ(processor->getProgramName(0), "From Chunk      ");
    EXPECT_EQ(processor->getLink().getEditProgram(), editBefore);
    EXPECT_EQ(processor->getCurrentProgram(), 2);

    processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    EXPECT_EQ(processor->getCurrentProgram(), 9);
}

TEST_F(ProcessorParameters, CurrentProgramChunkCommitsEditsToTheHostProgram)
{
    processor->setCurrentProgram(7);
    processor->applyEdit({level1, 33, Edit::Origin::synthesizer, Edit::Phase::step});
    processor->applyEdit({level1B, 44, Edit::Origin::synthesizer, Edit::Phase::step});
    const auto editProgram = processor->getLink().getEditProgram();

    juce::MemoryBlock chunk;
    processor->getCurrentProgramStateInformation(chunk);
    // This chunk is a 33-byte header followed by the 1024-byte edit program, 1057 bytes in all.
    ASSERT_EQ(chunk.getSize(), 1057u);
    EXPECT_EQ(std::memcmp(chunk.getData(), "Prophet12VantleSettingsVersion100", 33), 0);
    EXPECT_EQ(std::memcmp(chunk.begin() + 33, editProgram.getData(), 1024), 0);
    {
        // Writing this chunk also stores the edit program into the current host program, slot 7.
        EXPECT_EQ(processor->getLink().getProgramBankSlot(7), editProgram);
    }

    auto other = makeProcessor();
    other->setCurrentProgram(2);
    other->setCurrentProgramStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    EXPECT_EQ(other->getLink().getEditProgram(), editProgram);
    // Restoring loads the record as the edit program and also into the receiving processor's
    // current slot 2.
    EXPECT_EQ(other->getLink().getProgramBankSlot(2), editProgram);

    const auto before = other->getLink().getEditProgram();
    // One byte short is rejected and changes nothing.
    other->setCurrentProgramStateInformation(chunk.getData(), 1056);
    EXPECT_EQ(other->getLink().getEditProgram(), before);
}

TEST_F(ProcessorParameters, RandomChunksNeverBreakTheState)
{
    std::mt19937 rng(1234);
    // These sizes sit on and one byte either side of each layout boundary (29, 33, 1057, 101405,
    // 102430), with the extremes added.
    const int sizes[] = {0,    1,      28,     29,     33,     1056,   1057,  1058,
                         5000, 101404, 101405, 102429, 102430, 102431, 200000};
    for (int run = 0; run < 30; ++run)
    {
        const int size = sizes[rng() % std::size(sizes)];
        std::vector<char> bytes(static_cast<size_t>(size));
        for (auto& b : bytes)
            b = static_cast<char>(rng());
        if (rng() % 2 == 0)
            processor->setStateInformation(bytes.data(), size);
        else
            processor->setCurrentProgramStateInformation(bytes.data(), size);
        ASSERT_GE(processor->getCurrentProgram(), 0);
        ASSERT_LT(processor->getCurrentProgram(), 99);
    }
    // A null pointer with a full-size length is passed to both setters; they must return normally.
    processor->setStateInformation(nullptr, 102430);
    processor->setCurrentProgramStateInformation(nullptr, 1057);
    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    EXPECT_EQ(chunk.getSize(), 102430u);
    // The bank data keeps its 99 × 1024 = 101376 bytes.
    EXPECT_EQ(processor->getLink().getProgramBankData().getSize(), 101376u);
    EXPECT_EQ(processor->getLink().getEditProgram().getSize(), 1024u);
}

// ---- start-up preset

class ProcessorStartup : public ProcessorTestBase
{
protected:
    // Builds a fresh record named "Startup Sound" with Level 1 set to 77, a value the tests can
    // recognise.
    static juce::MemoryBlock presetRecord()
    {
        DSI_Program program;
        program.setProgramName("Startup Sound");
        auto record = program.getRecordBytes();
        record[level1] = 77;
        return record;
    }
    static void writePreset(const juce::MemoryBlock& bytes)
    {
        const auto file = vantle::settings::getStartupPresetFile();
        // The parent folder has to exist because SetUp wipes the settings folder before each test.
        ASSERT_TRUE(file.getParentDirectory().createDirectory());
        ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    }
};

TEST_F(ProcessorStartup, PresetFileBecomesTheEditProgramAndProgramOne)
{
    const auto record = presetRecord();
    writePreset(PluginState::writeProgram(record));
    // The processor is constructed only after the preset file is written, because it reads that
    // file when built.
    auto processor = makeProcessor();
    EXPECT_EQ(processor->getLink().getEditProgram(), record);
    EXPECT_EQ(processor->getProgramName(0), "Startup Sound   ");
    EXPECT_FLOAT_EQ(processor->getParameter(level1), 77.0f / 127.0f);
}

TEST_F(ProcessorStartup, PresetFileIsKnownByItsFirst23BytesAlone)
{
    const auto record = presetRecord();
    auto otherVersion = PluginState::writeProgram(record);
    // Only the first 23 bytes are used to recognise the file, so changing bytes 23..32 must not
    // matter.
    std::memcpy(otherVersion.begin() + 23, "Version999", 10); // bytes 23..32 are not compared
    auto longer = PluginState::writeProgram(record);
    // Bytes beyond the expected size are tolerated.
    longer.append("trailing bytes", 14);
    for (const auto& bytes : {otherVersion, longer})
    {
        writePreset(bytes);
        auto processor = makeProcessor();
        EXPECT_EQ(processor->getLink().getEditProgram(), record);
        EXPECT_EQ(processor->getProgramName(0), "Startup Sound   ");
    }
}

TEST_F(ProcessorStartup, ForeignOrShortPresetFileIsIgnored)
{
    const auto factory = BankFolder::getFactoryBank(0);
    auto foreign = PluginState::writeProgram(presetRecord());
    // Byte 5 lies within the 23 compared bytes, so the file is no longer recognised.
    foreign[5] = 'x'; // inside the 23 compared bytes
    auto shortFile = PluginState::writeProgram(presetRecord());
    shortFile.setSize(1056);
    // A foreign file, a truncated one and an empty one each leave the factory program as the edit
    // program.
    for (const auto& bytes : {foreign, shortFile, juce::MemoryBlock()})
    {
        writePreset(bytes);
        auto processor = makeProcessor();
        EXPECT_EQ(std::memcmp(processor->getLink().getEditProgram().getData(), factory.getData(), 1024), 0);
    }
}
} // namespace
