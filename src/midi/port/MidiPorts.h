#pragma once

#include "midi/port/TimedMessage.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace vantle
{
// An open MIDI input. Messages reach the callback given at opening, on the port's own thread, between
// start() and stop().
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual juce::String getName() const = 0;
    virtual void start() = 0;
    // Returns once no callback is running any more (unless called from the callback itself).
    virtual void stop() = 0;
};

// An open MIDI output with a background sender thread for timed blocks, as JUCE's MidiOutput has (but
// one that never drops a late message).
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual juce::String getName() const = 0;
    // Sends the message's raw bytes at once on the calling thread.
    virtual void sendMessageNow(const juce::MidiMessage& message) = 0;
    // Sends the messages at once on the calling thread, one after the other, with nothing from the
    // sender thread between them (the pieces of one SysEx).
    virtual void sendMessagesTogether(const juce::MidiMessage* messages, int count) = 0;
    // Queues the buffer for the sender thread: each message goes out at
    // millisecondCounterToStartAt + its sample position converted with samplesPerSecondForBuffer.
    virtual void sendBlockOfMessages(const juce::MidiBuffer& buffer, double millisecondCounterToStartAt,
                                     double samplesPerSecondForBuffer) = 0;
    // Queues messages for the sender thread, each at its own due time exactly.
    virtual void sendTimedMessages(const TimedMessage* messages, int count) = 0;
    virtual void clearAllPendingMessages() = 0;
    virtual void startBackgroundThread() = 0;
    // Stops the sender thread; messages still pending are discarded.
    virtual void stopBackgroundThread() = 0;
    virtual bool isBackgroundThreadRunning() const = 0;
};
} // namespace vantle
