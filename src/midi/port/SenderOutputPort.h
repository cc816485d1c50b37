#pragma once

#include "midi/port/MidiPorts.h"
#include "midi/port/TimedSender.h"

namespace vantle::detail
{
// An output port whose every send, timed or immediate, goes through one sender writing with `write`.
// A port that owns what `write` uses stops the sender in its own destructor, before that goes.
class SenderOutputPort : public MidiOutputPort
{
public:
    explicit SenderOutputPort(TimedSender::Write write) : sender(std::move(write)) {}
    void sendMessageNow(const juce::MidiMessage& message) override { sender.sendNow(message); }
    void sendMessagesTogether(const juce::MidiMessage* messages, int count) override
    {
        sender.sendTogether(messages, count);
    }
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) override
    {
        sender.add(buffer, startMs, sampleRate);
    }
    void sendTimedMessages(const TimedMessage* messages, int count) override { sender.add(messages, count); }
    void clearAllPendingMessages() override { sender.clear(); }
    void startBackgroundThread() override { sender.start(); }
    void stopBackgroundThread() override { sender.stop(); }
    bool isBackgroundThreadRunning() const override { return sender.isRunning(); }

protected:
    TimedSender sender;
};
} // namespace vantle::detail
