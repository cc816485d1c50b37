#pragma once

#include <juce_core/juce_core.h>

// The two MIDI ports of the link: the device lists, which devices are chosen and open, the port
// settings file, the SysEx buffer choice and what the synthesizer said about itself.
class PortSetup
{
public:
    // Reading or writing the port settings file.
    enum class PortFileAccess
    {
        read,
        write
    };

    virtual ~PortSetup() = default;

    virtual juce::StringArray getInputDevices() const = 0;
    virtual juce::StringArray getOutputDevices() const = 0;
    // n counts from 1 in the device list, 0 means none.
    virtual void selectInputPort(int n) = 0;
    virtual void selectOutputPort(int n) = 0;
    virtual void openInputPort(int n) = 0;
    virtual void openOutputPort(int n) = 0;
    // Reads or writes the port settings file; a missing file is written first.
    virtual void loadPortSettings(PortFileAccess access) = 0;
    virtual juce::StringArray getPortSettings() const = 0;
    virtual bool isInputOpen() const = 0;
    virtual bool isOutputOpen() const = 0;
    virtual int getInputIndex() const = 0;
    virtual int getOutputIndex() const = 0;
    virtual int getThirdIndex() const = 0;
    virtual int getSysexBufferChoice() const = 0;
    virtual void setSysexBufferChoice(int choice) = 0;
    // The last Device Identity reply as text; empty until one arrives.
    virtual juce::String getDeviceIdentityText() const = 0;
};
