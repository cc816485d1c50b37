#pragma once

#include "midi/port/MidiPorts.h"
#include "midi/port/VirtualMidiDevices.h"
#include "midi/sim/SimMemory.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vantle::sim
{
// A Prophet 12 inside the process. It is reached through a virtual input device (what it sends) and a
// virtual output device (what it receives), both called by its name, and talks to whatever opens them
// the way the instrument does:
//
// - it holds eight banks of 99 programs, an edit buffer and its global parameters;
// - it answers the Device Inquiry, Request Program Dump, Request Edit Buffer Dump and Request Global
//   Parameter Dump, as a keyboard (device id 2A) or a module (2B);
// - it stores the program and edit-buffer dumps it receives, applies NRPN edits to the edit buffer (and
//   NRPN 1024 + i to global i), and loads programs on bank select + program change;
// - what it receives and what it sends take the time they take on a MIDI cable, unless told otherwise;
// - given a memory file, it keeps what is written to it there.
//
// Everything it receives is handled on a thread of its own, never on the sender's: the port delivers into
// its inbox and returns. Its replies leave through its input device's delivery thread.
//
// For checks it can also act on request (turn a knob, select a program, play notes, send a dump) and
// misbehave on purpose: drop replies, truncate them, split them into several SysEx pieces, answer late, or
// answer with another bank or program number than the one asked for.
class SimulatedProphet12
{
public:
    static constexpr int bankCount = sim::bankCount;
    static constexpr int programsPerBank = sim::programsPerBank;
    static constexpr int recordSize = sim::recordSize;
    static constexpr int globalCount = sim::globalCount;
    // 31,250 bit/s with a start and a stop bit around each byte.
    static constexpr double cableBytesPerSecond = 3125.0;

    using Record = sim::Record;

    enum class Content
    {
        factory, // as the instrument leaves the factory
        pattern  // SimMemory::patternState, for checks
    };

    struct Options
    {
        Content content = Content::factory;
        double bytesPerSecond = cableBytesPerSecond; // 0: no cable time at all
        juce::File memoryFile;                       // none: nothing is kept
        bool listed = true;                          // its devices appear in the device lists
        bool keepLog = false;                        // keep every message received, for checks
    };

    SimulatedProphet12(const juce::String& deviceName, Options options);
    ~SimulatedProphet12(); // keeps unsaved writes in the memory file

    juce::String getName() const { return name; }
    bool isListening() const { return out.isListening(); }
    bool isConnected() const { return in.isConnected(); }

    // Ports opened directly on its two devices (needed when they are not listed).
    std::unique_ptr<MidiInputPort> openInputPort(juce::MidiInputCallback& callback);
    std::unique_ptr<MidiOutputPort> openOutputPort();

    // ---- content
    static Record patternRecord(int bank, int program) { return SimMemory::patternRecord(bank, program); }
    Record getProgram(int bank, int program) const;
    void setProgram(int bank, int program, const Record& record);
    Record getEditBuffer() const;
    void setEditBuffer(const Record& record);
    int getGlobal(int index) const;
    void setGlobal(int index, int value);
    // Writes what is unsaved to the memory file now (it is otherwise written once the link is quiet).
    void saveMemory();

    // ---- behaviour
    void setBytesPerSecond(double bytesPerSecond); // 0: no cable time
    void setModule(bool isModule);                 // answer with device id 2B instead of 2A
    void setChannel(int channel);                  // channel of what it sends (1..16)
    void setReplyDelayMs(double delayMs);          // every reply arrives this much later
    void dropNextReplies(int count);               // the next `count` replies are never sent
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
    std::vector<ProgramRequest> getProgramRequests() const; // kept with keepLog only
    int getProgramRequestCount() const;
    int getEditBufferRequestCount() const;
    int getGlobalRequestCount() const;
    int getProgramDumpsReceived() const;
    int getEditBufferDumpsReceived() const;
    // With keepLog: every complete message it handled (SysEx whole, channel messages, realtime bytes), in
    // order.
    std::vector<juce::MemoryBlock> getReceivedMessages() const;
    // With keepLog: the raw chunks as they arrived from the port, one per message sent through it (SysEx
    // pieces as pieces).
    std::vector<juce::MemoryBlock> getReceivedChunks() const;
    void clearReceived();

    // Waits until `condition` holds; it is checked after every message handled and every reply, and at
    // least every 20 ms. False on timeout.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs) const;
    // Waits until everything received so far is handled and everything sent has been delivered to the
    // open input port.
    bool waitUntilSent(int timeoutMs) const;

    // Its own record packing (the maker's MS-bit format), public for checks.
    static std::vector<juce::uint8> pack(const Record& record) { return sim::pack(record); }
    static Record unpack(const juce::uint8* packed, size_t length) { return sim::unpack(packed, length); }
    juce::MemoryBlock programDump(int bank, int program) const; // F0 01 id 02 bank program packed F7
    juce::MemoryBlock editBufferDump() const;                   // F0 01 id 03 packed F7

private:
    struct Arrival
    {
        double dueMs;
        juce::MemoryBlock bytes;
    };

    void receive(const juce::MidiMessage& chunk);
    void run();
    void parseByte(juce::uint8 b);
    void handleMessage(const std::vector<juce::uint8>& message);
    void handleController(int controller, int value);
    void handleSysex(const std::vector<juce::uint8>& message);
    void answerProgramRequest(int bank, int program);
    void storeDump(const std::vector<juce::uint8>& message);
    void reply(juce::MemoryBlock message);
    // Puts the bytes on the cable after whatever is on it; they arrive when their last byte has.
    void transmit(const void* data, size_t size, double extraDelayMs, bool partial = false);
    void send(const juce::MidiMessage& message);
    void notifyChanged();
    void saveIfDirty();
    double msPerByte() const;
    int currentChannel() const;

    const juce::String name;
    const juce::File memoryFile;
    const bool keepLog;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;

    SimMemory memory;
    bool dirty = false;
    double bytesPerSecond;
    double inLineFreeMs = 0.0, outLineFreeMs = 0.0; // when the cable in each direction is free again
    juce::uint8 deviceId = keyboardId;
    int channel = 1;
    double replyDelayMs = 0.0;
    int dropCount = 0;
    std::vector<ProgramRequest> dropFor;
    int truncateCount = 0, truncateBytes = 0;
    int pieceSize = 0;
    std::function<std::pair<int, int>(int, int)> numbering;
    int selectedBank = 0;
    int nrpnMsb = 0, nrpnLsb = 0, valueMsb = 0;

    std::vector<ProgramRequest> programRequests;
    int programRequestCount = 0, editBufferRequests = 0, globalRequests = 0, programDumpsIn = 0,
        editBufferDumpsIn = 0;
    std::vector<juce::MemoryBlock> received;
    std::vector<juce::MemoryBlock> chunks;

    // The inbox and its thread.
    std::deque<Arrival> inbox;
    bool handling = false;
    bool quit = false;
    std::condition_variable work;
    std::thread worker;

    // Parser state, used by the worker only.
    std::vector<juce::uint8> current;
    bool inSysex = false;
    int runningStatus = 0;

    // Declared last: created after the state above and destroyed first, so no port call reaches a
    // half-destroyed synthesizer.
    vantle::VirtualMidiSource out;
    vantle::VirtualMidiSink in;
};
} // namespace vantle::sim
