/*
 * Runs the two reply waits as small state machines under one re-entrant lock. A checked write goes
 * from idle to storing to awaitingAnswer and back to idle, and a bank receive is a receiving flag
 * with a one-shot stalled flag. Callers start a wait and feed arriving dumps to onProgramDump, and
 * poll turns due decisions into callbacks. With ownThread the watch thread starts on the first
 * wait and polls every pollIntervalMs while anything is watched.
 */
#include "midi/ReplyWatch.h"

#include <algorithm>

ReplyWatch::ReplyWatch(Polling p) : juce::Thread("Vantle reply watch"), polling(p) {}

ReplyWatch::~ReplyWatch()
{
    // notify wakes a wait(-1), so the thread sees the exit flag before stopThread's 2000 ms run
    // out.
    signalThreadShouldExit();
    notify();
    stopThread(2000);
}

void ReplyWatch::setCallbacks(Callbacks newCallbacks)
{
    const juce::ScopedLock sl(lock);
    callbacks = std::move(newCallbacks);
}

void ReplyWatch::wake()
{
    // With byCaller the thread is never started; the caller drives poll, or pollWrite and
    // pollReceive, itself.
    if (polling == Polling::byCaller)
        return;
    if (!isThreadRunning())
        startThread();
    notify();
}

// ---- checked write

void ReplyWatch::beginWriteCheck(int bank, int slot, const std::uint8_t* record, double now)
{
    {
        const juce::ScopedLock sl(lock);
        // Starting again in storing restarts the store wait and drops any running check, so an
        // answer for the old slot is no longer consumed.
        writePhase = WritePhase::storing;
        writeBank = bank;
        writeSlot = slot;
        writeSince = now;
        std::copy(record, record + recordSize, sent.begin());
    }
    wake();
}

bool ReplyWatch::isCheckingWrite() const
{
    const juce::ScopedLock sl(lock);
    return writePhase != WritePhase::idle;
}

ReplyWatch::WriteOutcome ReplyWatch::onProgramDump(int bank, int slot, const std::uint8_t* record,
                                                   bool& consumed)
{
    const juce::ScopedLock sl(lock);
    consumed = false;
    // A dump that arrives during the store wait, or for another slot, is not consumed and leaves
    // the check running.
    if (writePhase != WritePhase::awaitingAnswer || bank != writeBank || slot != writeSlot)
        return WriteOutcome::none;
    consumed = true;
    writePhase = WritePhase::idle;
    // The record must hold recordSize bytes. verified is returned only here, never by pollWrite or
    // poll.
    return std::equal(sent.begin(), sent.end(), record) ? WriteOutcome::verified : WriteOutcome::notConfirmed;
}

ReplyWatch::WriteOutcome ReplyWatch::pollWrite(double now)
{
    const juce::ScopedLock sl(lock);
    switch (writePhase)
    {
    case WritePhase::storing:
        // With a check begun at 1000 and the default waits, this gives none until 1600, then
        // requestSlot at 1600 with writeSince moved there, then notConfirmed at 4600 if no answer
        // came.
        if (now - writeSince < storeWaitMs.load())
            return WriteOutcome::none;
        writePhase = WritePhase::awaitingAnswer;
        writeSince = now;
        return WriteOutcome::requestSlot;
    case WritePhase::awaitingAnswer:
        if (now - writeSince < replyTimeoutMs.load())
            return WriteOutcome::none;
        writePhase = WritePhase::idle;
        return WriteOutcome::notConfirmed;
    case WritePhase::idle:
        break;
    }
    return WriteOutcome::none;
}

void ReplyWatch::cancelWriteCheck()
{
    const juce::ScopedLock sl(lock);
    writePhase = WritePhase::idle;
}

// ---- bank receive

void ReplyWatch::expectDump(int bank, int program, double now)
{
    {
        const juce::ScopedLock sl(lock);
        receiving = true;
        // Clearing stalled lets a retry report a new stall after a fresh timeout.
        stalled = false;
        dueBank = bank;
        dueProgram = program;
        requestedAt = now;
    }
    wake();
}

bool ReplyWatch::pollReceive(double now)
{
    const juce::ScopedLock sl(lock);
    if (!receiving || stalled || now - requestedAt < replyTimeoutMs.load())
        return false;
    // Once stalled is set, later polls return false until expectDump or endReceive.
    stalled = true;
    return true;
}

bool ReplyWatch::isReceiveStalled() const
{
    const juce::ScopedLock sl(lock);
    return receiving && stalled;
}

int ReplyWatch::getDueBank() const
{
    const juce::ScopedLock sl(lock);
    return dueBank;
}

int ReplyWatch::getDueProgram() const
{
    const juce::ScopedLock sl(lock);
    return dueProgram;
}

void ReplyWatch::endReceive()
{
    const juce::ScopedLock sl(lock);
    receiving = false;
    stalled = false;
}

// ---- polling

void ReplyWatch::poll()
{
    const double now = nowMs();
    Callbacks toCall;
    int bank = 0, slot = 0, stallBank = 0, stallProgram = 0;
    WriteOutcome outcome = WriteOutcome::none;
    bool stall = false;
    {
        // The decisions and the slots they name are taken together (the lock is re-entrant), so a write
        // check begun meanwhile cannot lend its slot to this one's outcome.
        const juce::ScopedLock sl(lock);
        outcome = pollWrite(now);
        stall = pollReceive(now);
        toCall = callbacks;
        bank = writeBank;
        slot = writeSlot;
        stallBank = dueBank;
        stallProgram = dueProgram;
    }
    // The callbacks run outside the lock: they send MIDI and post events.
    if (outcome == WriteOutcome::requestSlot && toCall.requestSlot)
        toCall.requestSlot(bank, slot);
    else if (outcome == WriteOutcome::notConfirmed && toCall.writeFinished)
        toCall.writeFinished(bank, slot, false);
    if (stall && toCall.receiveStalled)
        toCall.receiveStalled(stallBank, stallProgram);
}

void ReplyWatch::run()
{
    while (!threadShouldExit())
    {
        bool watching = false;
        {
            const juce::ScopedLock sl(lock);
            // After a stall is reported or a write check ends, nothing is watched, and the thread
            // sleeps until wake or the destructor notifies it.
            watching = writePhase != WritePhase::idle || (receiving && !stalled);
        }
        wait(watching ? pollIntervalMs : -1);
        if (threadShouldExit())
            return;
        poll();
    }
}
