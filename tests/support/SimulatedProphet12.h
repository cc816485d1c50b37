#pragma once

#include "midi/MidiPortLayer.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vantle::test
{
// A Prophet 12 that lives in the test process. It appears in the MIDI device lists as a virtual input
// device (what it sends) and a virtual output device (what it receives), both called by its name, and
// talks to whatever opens them the way the instrument does:
//
// - it holds eight banks of 99 programs, an edit buffer and its global parameters;
// - it answers Request Program Dump, Request Edit Buffer Dump and Request Global Parameter Dump with the
//   dumps, using device id 2A (keyboard) or 2B (module);
// - it stores the program and edit-buffer dumps it receives, applies NRPN edits to the edit buffer (and
//   NRPN 1024 + i to global i), and selects programs on bank select + program change;
// - on request it turns a knob, selects a program, plays notes, bends, sends clock or an identity reply.
//
// It can also misbehave on purpose: drop replies, truncate them, split them into several SysEx pieces,
// answer late, or answer with another bank or program number than the one asked for.
//
// Its own record packing is written independently of the product's, so the two check each other.
class SimulatedProphet12
{
public:
    static constexpr int bankCount = 8;
    static constexpr int programsPerBank = 99;
    static constexpr int recordSize = 1024;
    static constexpr int globalCount = 30;

    using Record = std::array<juce::uint8, recordSize>;

    explicit SimulatedProphet12(const juce::String& deviceName = "Prophet 12 (simulated)");
    ~SimulatedProphet12();

    juce::String getName() const { return name; }
    bool isListening() const { return out.isListening(); }
    bool isConnected() const { return in.isConnected(); }

    // ---- content
    // Every program gets a distinct, recognisable content: record byte i of bank b program p is
    // (b * 99 + p + i * 7) & 0xFF, and its name reads "Sim B<b> P<p>".
    static Record patternRecord(int bank, int program);
    Record getProgram(int bank, int program) const;
    void setProgram(int bank, int program, const Record& record);
    Record getEditBuffer() const;
    void setEditBuffer(const Record& record);
    int getGlobal(int index) const;
    void setGlobal(int index, int value);

    // ---- behaviour
    void setModule(bool isModule);        // answer with device id 2B instead of 2A
    void setChannel(int channel);         // channel of what it sends (1..16)
    void setReplyDelayMs(double delayMs); // every reply arrives this much later
    void dropNextReplies(int count);      // the next `count` replies are never sent
    // The reply to the request of this bank/program is never sent (checked before dropNextReplies).
    void dropReplyFor(int bank, int program);
    void truncateNextReplies(int count, int bytes); // the next `count` replies lose all but `bytes` bytes
    void splitReplies(int pieceSize);               // 0: whole; otherwise F0-started piece + continuations
    // Answers a request for (bank, program) with the dump of that program but numbered as the function
    // says; null restores honest answers.
    void setAnswerNumbering(std::function<std::pair<int, int>(int bank, int program)> numbering);

    // ---- things it sends on its own
    void turnKnob(int nrpn, int value);
    void selectProgram(int bank, int program); // bank select (CC 32) + program change; loads the edit buffer
    void noteOn(int note, int velocity);
    void noteOff(int note);
    void pitchBend(int value);
    void controller(int controller, int value);
    void clock();
    void sendDeviceIdentity(int family, int mainVersion, int voiceVersion);
    void sendProgramDump(int bank, int program); // unsolicited, as when the user sends a program
    void sendEditBufferDump();
    void sendGlobals();
    void sendRaw(const juce::MemoryBlock& bytes, double delayMs = 0.0);
    void sendPartialSysex(const juce::MemoryBlock& bytes);

    // ---- what it received
    struct ProgramRequest
    {
        int bank, program;
    };
    std::vector<ProgramRequest> getProgramRequests() const;
    int getProgramRequestCount() const;
    int getEditBufferRequestCount() const;
    int getGlobalRequestCount() const;
    int getProgramDumpsReceived() const;
    int getEditBufferDumpsReceived() const;
    // Every complete message it received (SysEx whole, channel messages, realtime bytes), in order.
    std::vector<juce::MemoryBlock> getReceivedMessages() const;
    // The raw chunks as they arrived from the port, one per message sent through it (SysEx pieces as
    // pieces).
    std::vector<juce::MemoryBlock> getReceivedChunks() const;
    void clearReceived();

    // Waits until `condition` holds; it is checked after every chunk received and every reply, and at
    // least every 20 ms. False on timeout.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs) const;
    // Waits until everything it has sent has been delivered to the open input port.
    bool waitUntilSent(int timeoutMs) const { return out.waitUntilDelivered(timeoutMs); }

    // Packing helpers of the simulator (the maker's MS-bit format), public for tests.
    static std::vector<juce::uint8> pack(const Record& record);
    static Record unpack(const juce::uint8* packed, size_t length);
    juce::MemoryBlock programDump(int bank, int program) const; // F0 01 id 02 bank program packed F7
    juce::MemoryBlock editBufferDump() const;                   // F0 01 id 03 packed F7

private:
    void receive(const juce::MidiMessage& chunk);
    void parseByte(juce::uint8 b);
    void handleMessage(const std::vector<juce::uint8>& message);
    void handleSysex(const std::vector<juce::uint8>& message);
    void reply(juce::MemoryBlock message);
    void send(const juce::MidiMessage& message);
    int currentChannel() const;

    const juce::String name;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;

    std::vector<Record> programs; // bank * 99 + program
    Record editBuffer{};
    std::array<int, globalCount> globals{};
    juce::uint8 deviceId = 0x2A;
    int channel = 1;
    double replyDelayMs = 0.0;
    int dropCount = 0;
    std::vector<ProgramRequest> dropFor;
    int truncateCount = 0, truncateBytes = 0;
    int pieceSize = 0;
    std::function<std::pair<int, int>(int, int)> numbering;
    int selectedBank = 0;

    // Parser state (the port delivers calls one at a time).
    std::vector<juce::uint8> current;
    bool inSysex = false;
    int runningStatus = 0;
    int nrpnMsb = 0, nrpnLsb = 0, valueMsb = 0;

    std::vector<ProgramRequest> programRequests;
    int editBufferRequests = 0, globalRequests = 0, programDumpsIn = 0, editBufferDumpsIn = 0;
    std::vector<juce::MemoryBlock> received;
    std::vector<juce::MemoryBlock> chunks;

    // Declared last: created after the state above and destroyed first, so no port call reaches a
    // half-destroyed simulator.
    vantle::VirtualMidiSource out;
    vantle::VirtualMidiSink in;
};
} // namespace vantle::test
