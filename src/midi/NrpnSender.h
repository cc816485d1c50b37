#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class MIDI_PORTS_Control;

// Sends NRPN groups (controllers 99, 98, 6, 38) to the synthesizer and keeps the transmit cache that
// shortens them: a group repeats only what changed since the last one (value LSB alone, value MSB and LSB,
// or all four when another parameter was selected).
//
// Order: every group, whoever sends it (editor edits on the message thread, host automation with the
// output delay on the audio thread, global settings), is built and handed to the port's timed path under
// one lock, due strictly after the group built before it (an immediate one is due now, or right behind a
// delayed one still waiting). So the synthesizer gets the groups in the order they were built, and a group
// shortened against the cache always follows the group that selected its parameter.
class NrpnSender
{
public:
    // Between the due times of two timed groups.
    static constexpr double minimumSpacingMs = 0.001;

    explicit NrpnSender(MIDI_PORTS_Control& ports);

    // Who sends: the audio thread must never wait, any other thread may wait a moment for room in the
    // port's queue (before it takes the lock the audio thread shares, so the audio thread never waits
    // for it).
    enum class Caller
    {
        realtime,
        mayWait
    };

    // A program parameter: `cacheKey` identifies the parameter in the cache (its record offset), `number`
    // is its NRPN number. With delayMs above 0 the group is due that much later.
    void sendParameter(int channel, int cacheKey, int number, int value, double delayMs, Caller caller);
    // All four controllers, at once (behind any group still waiting); the cache then knows no selection.
    void sendWhole(int channel, int number, int value, Caller caller);
    // Forgets what the synthesizer has selected (a reopened port, another channel).
    void reset();

private:
    void send(double delayMs);
    void waitForRoom(Caller caller) const;

    MIDI_PORTS_Control& ports;
    juce::CriticalSection lock;
    int lastKey = -1, lastValueMsb = 0, lastValueLsb = 0;
    double lastDueMs = 0.0; // due time of the last group
    juce::MidiBuffer scratch;
};
