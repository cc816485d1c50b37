#pragma once

#include "model/ProgramRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>

// Watches for the synthesizer's answers where the link waits for one:
//
// - A checked write: after a program dump has been sent into a slot, the instrument is given time to
//   store it, then the slot is asked for and the answer compared byte for byte with what was sent. An
//   answer that differs, or none within the reply timeout, is reported as not confirmed. A dump for any
//   other slot is not the answer.
// - A bank receive: when no dump arrives within the reply timeout after a request, the stall is reported
//   once, with the program that is due; a retry asks again and starts the wait anew.
//
// The decisions take the time as an argument so that they can be tested without waiting; a thread of
// its own polls them while anything is watched and hands what is due to the callbacks. Every call is
// thread-safe (the MIDI input thread, the message thread and the watch thread use it).
class ReplyWatch : private juce::Thread
{
public:
    static constexpr int recordSize = vantle::record::size;
    static constexpr int defaultReplyTimeoutMs = 3000;
    // A program dump (1178 bytes) takes 377 ms on the cable; the instrument then writes its memory.
    static constexpr int defaultStoreWaitMs = 600;
    static constexpr int pollIntervalMs = 25;

    enum class WriteOutcome
    {
        none,        // nothing to do (yet)
        requestSlot, // the store wait is over: ask for the slot
        verified,    // the answer equals what was sent
        notConfirmed // the answer differs, or none came in time
    };

    struct Callbacks
    {
        std::function<void(int bank, int slot)> requestSlot;
        std::function<void(int bank, int slot, bool verified)> writeFinished;
        std::function<void(int bank, int program)> receiveStalled;
    };

    // Who polls the decisions: the watch's own thread (the link), or only the caller, with times of its
    // own choosing (so that no thread can take a decision between a caller's calls).
    enum class Polling
    {
        ownThread,
        byCaller
    };

    explicit ReplyWatch(Polling polling = Polling::ownThread);
    ~ReplyWatch() override;

    void setCallbacks(Callbacks newCallbacks);
    void setReplyTimeoutMs(int ms) noexcept { replyTimeoutMs = ms; }
    void setStoreWaitMs(int ms) noexcept { storeWaitMs = ms; }
    int getReplyTimeoutMs() const noexcept { return replyTimeoutMs.load(); }
    int getStoreWaitMs() const noexcept { return storeWaitMs.load(); }

    // ---- checked write
    // Starts checking the write of `record` (1024 bytes) into (bank, slot); replaces a running check.
    void beginWriteCheck(int bank, int slot, const std::uint8_t* record, double nowMs);
    bool isCheckingWrite() const;
    // A program dump arrived. verified / notConfirmed when it is the awaited answer (the check is then
    // over), none otherwise. `consumed` tells whether the dump was the answer (so the caller does not
    // store it as an ordinary dump).
    WriteOutcome onProgramDump(int bank, int slot, const std::uint8_t* record, bool& consumed);
    // requestSlot once when the store wait has passed, notConfirmed when the answer is overdue.
    WriteOutcome pollWrite(double nowMs);
    void cancelWriteCheck();

    // ---- bank receive
    // A request for (bank, program) went out during a bank receive.
    void expectDump(int bank, int program, double nowMs);
    // True once per stall: no dump since the last request for longer than the reply timeout.
    bool pollReceive(double nowMs);
    bool isReceiveStalled() const;
    int getDueBank() const;
    int getDueProgram() const;
    void endReceive();

    // Polls both at the current time and calls the callbacks (what the thread does every poll).
    void poll();
    static double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

private:
    void run() override;
    void wake();

    enum class WritePhase
    {
        idle,
        storing,
        awaitingAnswer
    };

    const Polling polling;
    mutable juce::CriticalSection lock;
    Callbacks callbacks;
    std::atomic<int> replyTimeoutMs{defaultReplyTimeoutMs};
    std::atomic<int> storeWaitMs{defaultStoreWaitMs};

    WritePhase writePhase = WritePhase::idle;
    int writeBank = 0, writeSlot = 0;
    double writeSince = 0.0;
    std::array<std::uint8_t, recordSize> sent{};

    bool receiving = false;
    bool stalled = false;
    int dueBank = 0, dueProgram = 0;
    double requestedAt = 0.0;

    JUCE_DECLARE_NON_COPYABLE(ReplyWatch)
};
