#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

// MIDI In messages (and the link's own copies of program selections, pitch bends and note-offs) waiting
// for the host's next block. Each keeps its arrival time in milliseconds; at most the last 500 ms are
// kept, so a host that stops processing does not make the queue grow without bound.
//
// Filled on the MIDI input thread and the message thread, drained on the audio thread. The spin lock is
// held only while bytes are copied in or out; storage is reserved up front, so neither side allocates
// in the usual case, and nothing is ever called out while it is held.
class HostThruQueue
{
public:
    static constexpr int windowMs = 500;

    HostThruQueue();

    // Adds the message at the millisecond counter now.
    void add(const juce::MidiMessage& message);
    // Adds the bytes as arriving at `nowMs` (a millisecond counter reading).
    void add(const juce::uint8* data, int size, std::uint32_t nowMs);
    void clear();
    bool isEmpty() const;
    int getNumMessages() const;
    // A copy of the waiting messages' bytes, oldest first.
    std::vector<juce::MemoryBlock> copyMessages() const;

    // Moves every waiting message into `block`, spread over its numSamples samples in proportion to their
    // arrival times (the first at sample 0), and empties the queue.
    void drainInto(juce::MidiBuffer& block, int numSamples);

private:
    mutable juce::SpinLock lock;
    juce::MidiBuffer waiting;  // positions are arrival times in ms, counted from `base`
    std::uint32_t base = 0;    // counter at position 0: the arrival of the first message in an empty queue
    juce::MidiBuffer draining; // the audio thread's side of a drain (swapped under the lock)
    // A copy for copyMessages, made under the spin lock into room reserved beforehand.
    mutable juce::CriticalSection copyLock;
    mutable juce::MidiBuffer copying;
    mutable int copyRoom = 16384; // bytes reserved in `copying`
};
