#pragma once

#include "midi/MidiPortLayer.h"
#include "midi/TimedMidiRelay.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace vantle
{
// Lets any number of senders use the output at the same time, and a port change wait until all of
// them are out. A waiting change turns new senders away, so it can never be starved by a busy sender.
class OutputGate
{
public:
    // Enters unless a change is pending or running.
    bool tryEnterSend() noexcept;
    // Enters, waiting while a change is pending or running.
    void enterSend() noexcept;
    void exitSend() noexcept;
    void enterChange();
    void exitChange();

private:
    std::atomic<int> senders{0};
    std::atomic<bool> changing{false};
    std::mutex changeMutex;
};
} // namespace vantle

// The two MIDI ports of the link and the one place through which every outgoing message leaves.
// Ports are opened by their position in the device list (MidiDeviceList); every send does nothing while
// the output is closed.
//
// Threads: ports are opened and closed on the message thread; sends come from the message thread,
// the audio thread (clock, forwarded host MIDI) and the MIDI input thread (bank receive requests).
// Opening or closing the output is excluded against every send by a gate: sends share it, reopening
// takes it alone. Immediate sends are serialised among themselves, so a long SysEx written
// in pieces and a group of controllers never interleave, yet no sender waits for another: a group that
// finds another immediate send running is left in a queue that the running sender writes out next.
// Timed sends only queue for the sender thread. While the output is being reopened, sends are
// dropped instead of waiting (the audio thread uses them).
class MIDI_PORTS_Control
{
public:
    // Longest SysEx sent as one message through the sender thread; longer ones go out in pieces.
    static constexpr int sysexPieceSize = 256;

    MIDI_PORTS_Control();
    ~MIDI_PORTS_Control(); // stops and releases both ports

    // Opens input device `index` (in MidiDeviceList order) with `callback` and starts it; a negative
    // index only closes. Returns whether the input is open afterwards.
    bool openInput(int index, juce::MidiInputCallback& callback);
    void closeInput();
    // Opens output device `index` and starts its sender thread; a negative index only closes.
    bool openOutput(int index);
    void closeOutput();

    bool isInputOpen() const { return inputOpen.load(); }
    bool isOutputOpen() const { return outputOpen.load(); }
    int getInputIndex() const { return inputIndex.load(); }
    int getOutputIndex() const { return outputIndex.load(); }

    // ---- sending (all do nothing while the output is closed)
    // The buffer's messages as a timed block starting now; positions are read as milliseconds.
    void sendNow(const juce::MidiBuffer& buffer);
    // A timed block starting at the high-resolution millisecond counter + delayMs, positions converted
    // with sampleRate.
    void sendTimed(const juce::MidiBuffer& buffer, double delayMs, double sampleRate);
    // A timed block whose messages are all due at the high-resolution millisecond counter value dueMs.
    // Blocks handed over this way (and by sendTimed) go out in the order of their due times, and in the
    // order they were handed over among equal ones, as long as the relay has room for them (a full relay
    // hands the block over around the messages waiting in it).
    void sendAt(const juce::MidiBuffer& buffer, double dueMs);
    // Waits, up to maxRoomWaitMs, until the timed path can take `count` short messages without going
    // around the ones waiting. For callers that may wait, never the audio thread; call it holding no
    // lock that the audio thread takes.
    void waitForTimedRoom(int count) const;
    // The buffer's messages at once, in order, none of another immediate send between them.
    void sendGroupNow(const juce::MidiBuffer& buffer);
    // One message at once.
    void sendMessageNow(const juce::MidiMessage& message);
    void sendController(int channel, int controller, int value); // nothing for a channel outside 1..16
    void sendNoteOff(int channel, int note);                     // nothing for a channel outside 1..16
    void sendPitchWheel(int channel, int value);                 // nothing for a channel outside 1..16
    void sendProgramChange(int channel, int program);            // nothing for program 128 or above
    // Up to sysexPieceSize bytes: one message through the sender thread. Longer: the bytes go out on the
    // calling thread in consecutive pieces of sysexPieceSize bytes (raw; only the first starts with F0,
    // only the last ends with F7). Nothing queued is dropped for it: timed messages already handed to the
    // sender thread go out first (the call waits until they are due and sent), timed messages that come
    // meanwhile are held back and follow it, and immediate sends of other threads follow it too.
    void sendSysex(const juce::MemoryBlock& bytes);

    // How long after its due time a timed message is taken to have left the sender thread.
    static constexpr double settleMs = 5.0;
    // How late a message may be handed to the sender thread; anything later is handed over as this late.
    static constexpr double maxLatenessMs = 100.0;
    static constexpr int maxRoomWaitMs = 1000;
    // The longest a long SysEx waits for the timed messages queued before it.
    static constexpr double maxDrainWaitMs = 3000.0;

    // ---- values shown and stored by the MIDI setup
    // Shown by the MIDI setup panel; never set.
    int getThirdIndex() const noexcept { return thirdIndex.load(); }
    // 0 shows "256", anything else "SySex Size"; stored in the port settings file. The input layer
    // receives with its own buffers whatever the value.
    int getSysexBufferChoice() const noexcept { return sysexBufferChoice.load(); }
    void setSysexBufferChoice(int choice) noexcept { sysexBufferChoice = choice; }

private:
    std::atomic<int> thirdIndex{-1};
    std::atomic<int> sysexBufferChoice{0};
    std::unique_ptr<vantle::MidiInputPort> midiIn;
    std::unique_ptr<vantle::MidiOutputPort> midiOut;
    // Timed sends of short messages reach the port's sender thread through this relay, so a sender on
    // the audio thread neither allocates nor takes the sender's lock.
    std::unique_ptr<vantle::TimedMidiRelay> timedRelay;
    std::vector<vantle::TimedMessage> relayBatch; // relay thread only
    std::atomic<bool> inputOpen{false}, outputOpen{false};
    std::atomic<int> inputIndex{-1}, outputIndex{-1};

    juce::CriticalSection inputLock;     // opening and closing the input
    vantle::OutputGate outputGate;       // senders share it; opening or closing the output takes it alone
    juce::CriticalSection immediateLock; // the right to write immediately, so bytes never interleave
    juce::SpinLock waitingLock;          // guards `waiting`
    juce::MidiBuffer waiting;            // immediate groups not written yet, in the order they came
    juce::MidiBuffer sending;            // the groups being written (used under immediateLock)
    // Held while timed messages are handed to the sender thread and while a long SysEx is written, so
    // none is handed over between the pieces. Never taken on the audio thread.
    std::mutex handOverLock;
    std::atomic<double> lastHandedDueMs{0.0}; // latest due time handed to the sender thread

    void drainWaiting();
    void sendWaitingLocked();
    void handOver(const juce::MidiBuffer& block, double startMs, double sampleRate);
    void handOverFromRelay(const vantle::TimedMessage* messages, int count);
    void sendTimedFrom(const juce::MidiBuffer& buffer, double startMs, double sampleRate);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MIDI_PORTS_Control)
};
