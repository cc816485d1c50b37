#include "PluginProcessor.h"

VantleAudioProcessor::VantleAudioProcessor()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    setLatencySamples(0);
}

VantleAudioProcessor::~VantleAudioProcessor() = default;

const juce::String VantleAudioProcessor::getName() const
{
    return "Prophet 12 Vantle";
}

void VantleAudioProcessor::prepareToPlay(double, int)
{
    setLatencySamples(0);
}

void VantleAudioProcessor::releaseResources() {}

void VantleAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    // Host MIDI never passes through to the host's output; the audio input passes through unchanged.
    midiMessages.clear();
    for (int channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear(channel, 0, buffer.getNumSamples());
}

bool VantleAudioProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    // One stereo pair each way and nothing else: hosts must not be offered other layouts.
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
    return new juce::GenericAudioProcessorEditor(*this);
}

bool VantleAudioProcessor::hasEditor() const
{
    return true;
}

int VantleAudioProcessor::getNumPrograms()
{
    return numHostPrograms;
}

int VantleAudioProcessor::getCurrentProgram()
{
    return currentHostProgram;
}

void VantleAudioProcessor::setCurrentProgram(int index)
{
    if (index >= 0 && index < numHostPrograms)
        currentHostProgram = index;
}

const juce::String VantleAudioProcessor::getProgramName(int)
{
    return {};
}

void VantleAudioProcessor::changeProgramName(int, const juce::String&) {}

void VantleAudioProcessor::getStateInformation(juce::MemoryBlock&) {}

void VantleAudioProcessor::setStateInformation(const void*, int) {}

// The host creates instances through this factory function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantleAudioProcessor();
}
