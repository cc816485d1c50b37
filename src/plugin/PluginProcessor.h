#pragma once

#include "midi/CompareControl.h"
#include "midi/EditorSession.h"
#include "midi/MidiCntrState.h"
#include "midi/UndoControl.h"
#include "model/ProgramRecord.h"
#include "plugin/EditHistory.h"
#include "plugin/MidiClockGenerator.h"
#include "plugin/ProgramCompare.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

// The audio-processor object the host creates for each plug-in instance. It makes no sound: the
// synthesizer is outside, reached over MIDI through the link. On the audio thread it turns
// the host transport into MIDI clock, routes MIDI between the host and the synthesizer's ports and
// captures the transport for the next block. On the message thread it reports parameter edits to the
// host as automation with change gestures and answers the host's program and state calls.
//
// The host sees 624 automatable parameters (one AudioProcessorParameter each, the host index being
// the parameter's index; its text identifier is derived from its name), 99 programs (the "Program
// Bank") and two state chunks.
class VantleAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeListener,
                             public CableListener,
                             public juce::Timer,
                             public juce::ChangeBroadcaster
{
public:
    static constexpr int numHostPrograms = vantle::record::slotsPerBank; // the "Program Bank"
    static constexpr int numHostParameters = ParameterTable::numHostParams;
    static constexpr int gestureEndDelayMs = 200;
    static constexpr int clockBufferBytes = 2048;

    VantleAudioProcessor();
    ~VantleAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay(double sampleRate, int estimatedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported(const BusesLayout& layouts) const override;

    const juce::String getInputChannelName(int channelIndex) const override;
    const juce::String getOutputChannelName(int channelIndex) const override;
    bool isInputChannelStereoPair(int index) const override;
    bool isOutputChannelStereoPair(int index) const override;
    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // ---- host parameters, by host index 0..623. The parameter objects answer the host through these;
    // any other index gives its number as the name, 0.0, an empty text, and sets nothing.
    int getNumParameters() override;
    const juce::String getParameterName(int index) override;
    float getParameter(int index) override;
    const juce::String getParameterText(int index) override;
    float getParameterDefaultValue(int index) override;
    juce::String getParameterLabel(int index) const override;
    void setParameter(int index, float newValue) override;
    bool isParameterAutomatable(int index) const override;
    bool isMetaParameter(int index) const override;

    // ---- host programs and state
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& newName) override;

    void getStateInformation(juce::MemoryBlock& destData) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    void setCurrentProgramStateInformation(const void* data, int sizeInBytes) override;

    // ---- edits
    // The one entry through which the editor and the link report a parameter edit (parameter index
    // 0..1029). Runs on the message thread; a call from another thread is handed over to it. A value
    // opens the host's change gesture of its parameter if none is open; an end or a single step closes
    // it. Only values from the synthesizer, which tells no end, leave it to the timer.
    void applyEdit(const Edit& edit) override;
    // Ends the open change gesture of a host index, if any.
    void endGesture(int hostIndex);
    // Parameter changes that arrived from the synthesizer.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Ends the gestures the synthesizer's values opened once their last value is 200 ms old.
    void timerCallback() override;

    // Whether the host currently has an open change gesture for a host index (false outside 0..623).
    bool isGestureOpen(int hostIndex) const;

    // The host's names and texts without the legacy calls; safe from any thread.
    juce::String hostParameterName(int index) const;
    float hostParameterValue(int index) const;
    juce::String hostParameterText(int index) const;
    // The text a host parameter shows for a normalised value (the current text at the current value).
    juce::String hostParameterTextFor(int index, float normalisedValue) const;

    // The MIDI link: ports, settings, banks, the edit program and the editor's event queue.
    MidiCntrState& getLink() noexcept { return link; }
    const MidiCntrState& getLink() const noexcept { return link; }
    // What the editor keeps between two openings of its window.
    EditorSession& getEditorSession() noexcept { return editorSession; }
    // The editor's ways to this instance's undo history and to Compare.
    UndoControl& getUndoControl() noexcept { return history; }
    CompareControl& getCompareControl() noexcept { return compare; }

private:
    // Declared first: it is built before everything else here and taken apart last.
    MidiCntrState link;
    EditorSession editorSession;
    EditHistory history{link, *this};
    ProgramCompare compare{link, history};

    class HostParameter;
    class CableRelay;

    // Text of value v of parameter index o as the host shows it.
    juce::String textForValue(int offset, int value) const;
    void applyCableEdit(const Edit& edit);
    void applyEditValue(const Edit& edit, int hostIndex);
    void openGesture(int hostIndex);
    void readTransport();

    juce::AudioPlayHead::CurrentPositionInfo positionInfo;
    MidiClockGenerator clockGenerator;
    juce::MidiBuffer clockOutBuffer;
    juce::CriticalSection clockLock;

    std::array<bool, numHostParameters> gestureFlags{};
    std::vector<int> pendingGestureEnds;
    double lastOpenEditMs = 0.0;                // time of the last edit that left its gesture open
    std::vector<HostParameter*> hostParameters; // owned by the AudioProcessor base
    std::unique_ptr<CableRelay> cableRelay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VantleAudioProcessor)
};
