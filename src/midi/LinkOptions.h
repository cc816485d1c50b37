#pragma once

#include <juce_core/juce_core.h>

// The options of the link the MIDI setup shows: channel, clock, the two thru paths, program changes
// with automation, the output delays and the pause between the programs of a bank transmit. Each
// change goes into the settings block; saveSettings() writes what this instance changed.
class LinkOptions
{
public:
    virtual ~LinkOptions() = default;

    virtual int getMidiChannel() const = 0;
    virtual void setMidiChannel(int channel) = 0;
    virtual bool isClockOn() const = 0;
    virtual void setClockOn(bool on) = 0;
    virtual bool isThruMidiInToHost() const = 0;
    virtual void setThruMidiInToHost(bool on) = 0;
    virtual bool isThruHostToMidiOut() const = 0;
    virtual void setThruHostToMidiOut(bool on) = 0;
    virtual bool isProgramChangeWithAutomation() const = 0;
    virtual void setProgramChangeWithAutomation(bool on) = 0;

    virtual int getSampleRateIndex() const = 0;
    virtual int getDelayMode() const = 0;
    virtual juce::Array<int> getOutputDelays() const = 0;
    virtual void setOutputDelays(int mode, const juce::Array<int>& delays) = 0;

    virtual int getTransmitIntervalMs() const = 0;
    virtual void setTransmitIntervalMs(int ms) = 0;

    virtual void saveSettings() = 0;
};
