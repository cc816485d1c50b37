#include "PluginProcessor.h"

#include "model/Bank_Program.h"
#include "model/ParameterHostName.h"
#include "plugin/HostParameterIds.h"
#include "plugin/PluginEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int firstExtra = ParameterTable::programNumberIndex;                                      // 1024
constexpr int highestProgramNumber = MidiCntrState::bankCount * MidiCntrState::programsPerBank - 1; // 791

bool isHostIndex(int index)
{
    return ParameterTable::isHostIndex(index);
}

// The host transport as the clock generator reads it; fields the host leaves out keep their defaults.
juce::AudioPlayHead::CurrentPositionInfo toCurrentPositionInfo(const juce::AudioPlayHead::PositionInfo& pos)
{
    juce::AudioPlayHead::CurrentPositionInfo info;
    if (const auto sig = pos.getTimeSignature())
    {
        info.timeSigNumerator = sig->numerator;
        info.timeSigDenominator = sig->denominator;
    }
    if (const auto loop = pos.getLoopPoints())
    {
        info.ppqLoopStart = loop->ppqStart;
        info.ppqLoopEnd = loop->ppqEnd;
    }
    if (const auto frameRate = pos.getFrameRate())
        info.frameRate = *frameRate;
    if (const auto seconds = pos.getTimeInSeconds())
        info.timeInSeconds = *seconds;
    if (const auto barStart = pos.getPpqPositionOfLastBarStart())
        info.ppqPositionOfLastBarStart = *barStart;
    if (const auto ppq = pos.getPpqPosition())
        info.ppqPosition = *ppq;
    if (const auto origin = pos.getEditOriginTime())
        info.editOriginTime = *origin;
    if (const auto bpm = pos.getBpm())
        info.bpm = *bpm;
    if (const auto samples = pos.getTimeInSamples())
        info.timeInSamples = *samples;
    info.isPlaying = pos.getIsPlaying();
    info.isRecording = pos.getIsRecording();
    info.isLooping = pos.getIsLooping();
    return info;
}

// A host sample rate as the whole number the link keeps; 0 for one that is no usable rate.
int wholeRate(double rate)
{
    if (!(rate > 0.0) || rate >= static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(rate);
}
} // namespace

//==================================================================================================
// One host automation parameter; everything it answers comes from the processor by host index. Its
// identifier is derived from its name (see HostParameterIds) for the formats that address parameters
// by text.
class VantleAudioProcessor::HostParameter final : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter(VantleAudioProcessor& p, int index, const juce::String& id, const juce::String& hostName)
        : juce::AudioProcessorParameterWithID(id, hostName), owner(p), hostIndex(index)
    {
    }

    float getValue() const override { return owner.hostParameterValue(hostIndex); }
    void setValue(float newValue) override { owner.setParameter(hostIndex, newValue); }
    float getDefaultValue() const override { return 0.0f; }
    juce::String getName(int maximumStringLength) const override
    {
        return owner.hostParameterName(hostIndex).substring(0, maximumStringLength);
    }
    juce::String getLabel() const override { return {}; }
    juce::String getText(float normalisedValue, int maximumStringLength) const override
    {
        return owner.hostParameterTextFor(hostIndex, normalisedValue).substring(0, maximumStringLength);
    }
    // A typed number is taken as the parameter's own value (0..maximum).
    float getValueForText(const juce::String& text) const override
    {
        const int offset = owner.link.offsetForHostIndex(hostIndex);
        const int max = owner.link.getParamMax(offset);
        if (max <= 0)
            return 0.0f;
        return static_cast<float>(juce::jlimit(0, max, text.trim().getIntValue())) / static_cast<float>(max);
    }
    bool isAutomatable() const override { return true; }
    bool isMetaParameter() const override { return false; }

private:
    VantleAudioProcessor& owner;
    const int hostIndex;
};

//==================================================================================================
// Edits reported from a thread other than the message thread (the link tells its cable listeners of a
// program change that arrived from the synthesizer on the MIDI input thread) are carried over to the
// message thread, where gestures, the timer and the host notifications live.
class VantleAudioProcessor::CableRelay final : public juce::AsyncUpdater
{
public:
    explicit CableRelay(VantleAudioProcessor& p) : owner(p) {}
    ~CableRelay() override { cancelPendingUpdate(); }

    void post(const Edit& edit)
    {
        {
            const juce::ScopedLock sl(lock);
            waiting.push_back(edit);
        }
        triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override
    {
        std::vector<Edit> edits;
        {
            const juce::ScopedLock sl(lock);
            edits.swap(waiting);
        }
        for (const auto& e : edits)
            owner.applyCableEdit(e);
    }

private:
    VantleAudioProcessor& owner;
    juce::CriticalSection lock;
    std::vector<Edit> waiting;
};

//==================================================================================================
VantleAudioProcessor::VantleAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    // link is constructed first (settings, banks, ports, start-up preset).
    pendingGestureEnds.reserve(numHostParameters);
    positionInfo.resetToDefault();
    clockOutBuffer.ensureSize(clockBufferBytes);
    cableRelay = std::make_unique<CableRelay>(*this);

    juce::StringArray names;
    for (int i = 0; i < numHostParameters; ++i)
        names.add(hostParameterName(i));
    // The names come from the parameter table, so every instance gets the same identifiers: they are
    // worked out once per process (a host may create many instances while it scans or loads).
    static const juce::StringArray namesOfFirstInstance = names;
    static const juce::StringArray idsOfFirstInstance = HostParameterIds::fromNames(names);
    const juce::StringArray ids =
        names == namesOfFirstInstance ? idsOfFirstInstance : HostParameterIds::fromNames(names);
    hostParameters.reserve(numHostParameters);
    for (int i = 0; i < numHostParameters; ++i)
    {
        auto* parameter = new HostParameter(*this, i, ids[i], names[i]);
        hostParameters.push_back(parameter);
        addParameter(parameter);
    }

    history.setBeforeChange([this](bool takingBack) { compare.beforeHistoryChange(takingBack); });
    link.addCableListener(this); // refuses a duplicate
    link.addChangeListener(this);
    setLatencySamples(0);
}

VantleAudioProcessor::~VantleAudioProcessor()
{
    stopTimer();
    link.removeChangeListener(this);
    link.removeCableListener(this);
    cableRelay.reset();
    // The host must not be left with a gesture that never ends.
    for (int i = 0; i < numHostParameters; ++i)
        endGesture(i);
}

const juce::String VantleAudioProcessor::getName() const
{
    return "Prophet 12 Vantle";
}

//==================================================================================================
// Audio thread

void VantleAudioProcessor::prepareToPlay(double sampleRate, int estimatedSamplesPerBlock)
{
    if (const int rate = wholeRate(sampleRate); rate > 0)
        link.setSampleRate(rate);
    link.setBlockSize(estimatedSamplesPerBlock);
    setLatencySamples(0);
    {
        const juce::ScopedLock sl(clockLock);
        clockGenerator.clockEnabled = link.isClockOn();
    }
    link.clearHostThruBuffer();
}

void VantleAudioProcessor::releaseResources()
{
    {
        const juce::ScopedLock sl(clockLock);
        clockGenerator.clockEnabled = link.isClockOn();
    }
    link.clearHostThruBuffer();
}

void VantleAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int n = buffer.getNumSamples();
    const double rate = getSampleRate();
    if (const int whole = wholeRate(rate); whole > 0 && whole != wholeRate(link.getSampleRate()))
        link.setSampleRate(whole);
    link.setBlockSize(n);

    {
        const juce::ScopedLock sl(clockLock);
        if (link.isOutputOpen())
        {
            clockGenerator.generate(positionInfo, clockOutBuffer, n, rate);
            if (!clockOutBuffer.isEmpty() && link.isClockOn())
                link.sendTimedToSynth(clockOutBuffer, rate);
        }
        clockOutBuffer.clear();
    }

    link.processHostMidi(midiMessages, n, rate);

    // With two inputs and two outputs nothing is cleared: the audio input passes through unchanged.
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, n);

    readTransport();
}

// The clock of a block is generated from the transport read at the end of the previous one.
void VantleAudioProcessor::readTransport()
{
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            positionInfo = toCurrentPositionInfo(*position);
            return;
        }
    }
    positionInfo.resetToDefault();
}

//==================================================================================================
// Identity

bool VantleAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    // One stereo pair each way and nothing else: hosts must not be offered other layouts. (The VST 2
    // wrapper reports the largest layout supported here as the effect's channel counts.)
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1 &&
           layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo() &&
           layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

const juce::String VantleAudioProcessor::getInputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

const juce::String VantleAudioProcessor::getOutputChannelName(int channelIndex) const
{
    return juce::String(channelIndex + 1);
}

bool VantleAudioProcessor::isInputChannelStereoPair(int) const
{
    return true;
}

bool VantleAudioProcessor::isOutputChannelStereoPair(int) const
{
    return true;
}

bool VantleAudioProcessor::silenceInProducesSilenceOut() const
{
    return false;
}

double VantleAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool VantleAudioProcessor::acceptsMidi() const
{
    return true;
}

bool VantleAudioProcessor::producesMidi() const
{
    return true;
}

juce::AudioProcessorEditor* VantleAudioProcessor::createEditor()
{
    return new VantleAudioProcessorEditor(*this);
}

bool VantleAudioProcessor::hasEditor() const
{
    return true;
}

//==================================================================================================
// Host parameters

juce::String VantleAudioProcessor::hostParameterName(int index) const
{
    if (!isHostIndex(index))
        return juce::String(index);
    return ParameterHostName::of(link.offsetForHostIndex(index));
}

float VantleAudioProcessor::hostParameterValue(int index) const
{
    if (!isHostIndex(index))
        return 0.0f;
    const int offset = link.offsetForHostIndex(index);
    const int max = link.getParamMax(offset);
    if (max == 0)
        return 0.0f;
    // Hosts take parameter values as 0..1; a value outside its parameter's range (no program selected,
    // a record byte above the maximum) is reported at the nearest end.
    const float value = static_cast<float>(link.getParameterValue(offset)) / static_cast<float>(max);
    return juce::jlimit(0.0f, 1.0f, value);
}

juce::String VantleAudioProcessor::textForValue(int offset, int value) const
{
    if (offset < firstExtra)
        return ParDes::valueText(link.getParamTextKind(offset), value);

    switch (MidiCntrState::performanceReading(offset))
    {
    case MidiCntrState::PerformanceReading::programName:
    {
        if (!link.isProgramChangeWithAutomation())
            return "Disabled";
        if (value < 0 || value > highestProgramNumber)
            return {};
        const int bank = value / MidiCntrState::programsPerBank;
        const int program = value % MidiCntrState::programsPerBank;
        const juce::String name = link.getBankSlotName(bank, program);
        const bool user = bank < 4;
        return juce::String(user ? "U " : "F ") + juce::String(user ? bank + 1 : bank - 3) + ": P " +
               juce::String(program + 1) + " " + name;
    }
    case MidiCntrState::PerformanceReading::number:
        return juce::String(value);
    case MidiCntrState::PerformanceReading::onOff:
        return value != 0 ? "ON" : "OFF";
    case MidiCntrState::PerformanceReading::none:
        break;
    }
    return {};
}

juce::String VantleAudioProcessor::hostParameterText(int index) const
{
    if (!isHostIndex(index))
        return {};
    // With no program selected the program number is negative, which names nothing.
    const int offset = link.offsetForHostIndex(index);
    return textForValue(offset, link.getParameterValue(offset));
}

juce::String VantleAudioProcessor::hostParameterTextFor(int index, float normalisedValue) const
{
    if (!isHostIndex(index))
        return {};
    if (normalisedValue == hostParameterValue(index))
        return hostParameterText(index);
    const int offset = link.offsetForHostIndex(index);
    const double max = link.getParamMax(offset);
    if (!std::isfinite(normalisedValue))
        return {};
    const auto value =
        static_cast<int>(std::nearbyint(max * juce::jlimit(0.0, 1.0, double(normalisedValue))));
    return textForValue(offset, value);
}

int VantleAudioProcessor::getNumParameters()
{
    return numHostParameters;
}

const juce::String VantleAudioProcessor::getParameterName(int index)
{
    return hostParameterName(index);
}

float VantleAudioProcessor::getParameter(int index)
{
    return hostParameterValue(index);
}

const juce::String VantleAudioProcessor::getParameterText(int index)
{
    return hostParameterText(index);
}

float VantleAudioProcessor::getParameterDefaultValue(int)
{
    return 0.0f;
}

juce::String VantleAudioProcessor::getParameterLabel(int) const
{
    return {};
}

void VantleAudioProcessor::setParameter(int index, float newValue)
{
    if (!isHostIndex(index) || std::isnan(newValue))
        return;
    const int offset = link.offsetForHostIndex(index);
    const double max = link.getParamMax(offset);
    // Halves go to the even neighbour (0.5 of 127 gives 64). Values beyond 0..1 are taken as its ends.
    const auto value = static_cast<int>(std::nearbyint(max * juce::jlimit(0.0, 1.0, double(newValue))));
    if (value == link.getParameterValue(offset))
        return;
    link.applyHostParameter(offset, value);
}

bool VantleAudioProcessor::isParameterAutomatable(int) const
{
    return true;
}

bool VantleAudioProcessor::isMetaParameter(int) const
{
    return false;
}

//==================================================================================================
// Edits and gestures

void VantleAudioProcessor::applyEdit(const Edit& edit)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        applyCableEdit(edit);
    else if (cableRelay != nullptr)
        cableRelay->post(edit);
}

void VantleAudioProcessor::applyCableEdit(const Edit& edit)
{
    if (edit.parameter < 0 || edit.parameter >= ParameterTable::numParams)
        return;
    const int hostIndex = link.hostIndexForOffset(edit.parameter);
    // The user's own edits become undo steps (the history leaves out everything else); one made while
    // comparing goes on from the stored version.
    if (edit.origin == Edit::Origin::editor && edit.carriesValue() && edit.parameter < firstExtra &&
        !history.isTakingBack())
        compare.editArriving();
    history.record(edit, link.getParameterValue(edit.parameter));
    if (edit.carriesValue())
    {
        openGesture(hostIndex);
        applyEditValue(edit, hostIndex);
    }
    if (edit.endsGesture())
    {
        endGesture(hostIndex);
    }
    else if (edit.origin == Edit::Origin::synthesizer && isHostIndex(hostIndex))
    {
        // The synthesizer tells no gesture's end: its gesture ends once the values have stopped.
        if (std::find(pendingGestureEnds.begin(), pendingGestureEnds.end(), hostIndex) ==
            pendingGestureEnds.end())
            pendingGestureEnds.push_back(hostIndex);
        lastOpenEditMs = juce::Time::getMillisecondCounterHiRes();
        startTimer(gestureEndDelayMs);
    }
}

void VantleAudioProcessor::applyEditValue(const Edit& edit, int hostIndex)
{
    const int parameter = edit.parameter;
    const int value = edit.value;
    if (parameter < firstExtra)
        link.storeParameter(parameter, value);

    // A performance value applied here has already been sent (a slider's controller, a program chosen
    // with program changes automated): sending the edit as well would send it twice.
    bool applied = false;
    if (isHostIndex(hostIndex))
    {
        const int max = link.getParamMax(parameter);
        const float normalised =
            max != 0 ? juce::jlimit(0.0f, 1.0f, static_cast<float>(value) / static_cast<float>(max)) : 0.0f;
        // A record byte is already stored: only the host is told. (Going through setParameter would
        // write the reported, range-limited value back over a byte outside 0..max.) A performance value
        // gets what setParameter does with v / max, done with v itself: the host is told a value limited
        // to 0..1, but a program number beyond the mirrored banks (a bank select above 7) must not be
        // applied as the highest program.
        if (parameter >= firstExtra && value != link.getParameterValue(parameter))
        {
            link.applyHostParameter(parameter, value);
            applied = true;
        }
        hostParameters[static_cast<size_t>(hostIndex)]->sendValueChangedMessageToListeners(normalised);
    }

    const bool sendToSynth =
        edit.origin == Edit::Origin::editor || edit.origin == Edit::Origin::programReceived;
    if (sendToSynth && !applied)
        link.sendEdit(parameter, value);

    link.postEvent(LinkEvent::parameterChanged(parameter, value));
}

void VantleAudioProcessor::openGesture(int hostIndex)
{
    if (!isHostIndex(hostIndex) || gestureFlags[static_cast<size_t>(hostIndex)])
        return;
    gestureFlags[static_cast<size_t>(hostIndex)] = true;
    hostParameters[static_cast<size_t>(hostIndex)]->beginChangeGesture();
}

void VantleAudioProcessor::endGesture(int hostIndex)
{
    if (!isHostIndex(hostIndex) || !gestureFlags[static_cast<size_t>(hostIndex)])
        return;
    gestureFlags[static_cast<size_t>(hostIndex)] = false;
    hostParameters[static_cast<size_t>(hostIndex)]->endChangeGesture();
}

bool VantleAudioProcessor::isGestureOpen(int hostIndex) const
{
    return isHostIndex(hostIndex) && gestureFlags[static_cast<size_t>(hostIndex)];
}

void VantleAudioProcessor::timerCallback()
{
    // Framework timers may fire early after a restart; a gesture ends only once its last edit is
    // 200 ms old.
    const double sinceLastEdit = juce::Time::getMillisecondCounterHiRes() - lastOpenEditMs;
    if (!pendingGestureEnds.empty() && sinceLastEdit < gestureEndDelayMs)
    {
        startTimer(juce::jmax(1, static_cast<int>(std::ceil(gestureEndDelayMs - sinceLastEdit))));
        return;
    }
    for (const int hostIndex : pendingGestureEnds)
        endGesture(hostIndex);
    pendingGestureEnds.clear();
    // Nothing is pending any more; the next edit starts the timer again.
    stopTimer();
}

void VantleAudioProcessor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    for (const int entry : link.takeIncomingNrpns())
        applyEdit({entry >> 16, entry & 0xFFFF, Edit::Origin::synthesizer, Edit::Phase::change});
}

// The host creates instances through this factory function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantleAudioProcessor();
}
