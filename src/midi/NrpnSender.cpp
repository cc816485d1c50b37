#include "midi/NrpnSender.h"

#include "midi/MIDI_PORTS_Control.h"

NrpnSender::NrpnSender(MIDI_PORTS_Control& p) : ports(p)
{
    scratch.ensureSize(128);
}

void NrpnSender::reset()
{
    const juce::ScopedLock sl(lock);
    lastKey = -1;
    lastValueMsb = 0;
    lastValueLsb = 0;
}

void NrpnSender::sendParameter(int channel, int cacheKey, int number, int value, double delayMs,
                               Caller caller)
{
    const int v = value & 0x3FFF;
    const int nMsb = (number >> 7) & 0x7F, nLsb = number & 0x7F, vMsb = v / 128, vLsb = v % 128;

    waitForRoom(caller);
    const juce::ScopedLock sl(lock);
    scratch.clear();
    if (cacheKey != lastKey)
    {
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 99, nMsb), 0);
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 98, nLsb), 0);
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, vMsb), 0);
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
        lastKey = cacheKey;
        lastValueMsb = vMsb;
    }
    else if (vMsb != lastValueMsb)
    {
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, vMsb), 0);
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
        lastValueMsb = vMsb;
    }
    else if (vLsb != lastValueLsb)
    {
        scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, vLsb), 0);
    }
    else
    {
        return;
    }
    lastValueLsb = vLsb;
    send(delayMs);
}

void NrpnSender::sendWhole(int channel, int number, int value, Caller caller)
{
    waitForRoom(caller);
    const juce::ScopedLock sl(lock);
    lastKey = -1;
    scratch.clear();
    scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 99, (number / 128) & 0x7F), 0);
    scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 98, number % 128 & 0x7F), 0);
    scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 6, (value / 128) & 0x7F), 0);
    scratch.addEvent(juce::MidiMessage::controllerEvent(channel, 38, value % 128 & 0x7F), 0);
    send(0.0);
}

void NrpnSender::waitForRoom(Caller caller) const
{
    constexpr int groupSize = 4;
    if (caller == Caller::mayWait)
        ports.waitForTimedRoom(groupSize);
}

// Called under `lock` with the group in `scratch`. Every group goes through the port's timed path, the
// immediate ones due now: one queue, ordered by due time, carries them all, so no group can overtake
// another however late a thread runs. An immediate group waits at most for the relay's hand-over and
// for the groups still due before it.
void NrpnSender::send(double delayMs)
{
    const double now = juce::Time::getMillisecondCounterHiRes();
    // Strictly later than the group before, so the sender thread, which orders by due time, can never
    // put this group first.
    lastDueMs = juce::jmax(now + juce::jmax(0.0, delayMs), lastDueMs + minimumSpacingMs);
    ports.sendAt(scratch, lastDueMs);
}
