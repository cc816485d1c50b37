#include "midi/MIDI_PORTS_Control.h"

#include <chrono>
#include <thread>
#include <vector>

namespace vantle
{
bool OutputGate::tryEnterSend() noexcept
{
    if (changing.load())
        return false;
    ++senders;
    if (changing.load())
    {
        --senders;
        return false;
    }
    return true;
}

void OutputGate::enterSend() noexcept
{
    while (!tryEnterSend())
        std::this_thread::yield();
}

void OutputGate::exitSend() noexcept
{
    --senders;
}

void OutputGate::enterChange()
{
    changeMutex.lock();
    changing = true;
    while (senders.load() > 0)
        std::this_thread::yield();
}

void OutputGate::exitChange()
{
    changing = false;
    changeMutex.unlock();
}
} // namespace vantle

namespace
{
// Scoped use of the output gate.
struct SendScope
{
    SendScope(vantle::OutputGate& g, bool wait)
        : gate(g), entered(wait ? (g.enterSend(), true) : g.tryEnterSend())
    {
    }
    ~SendScope()
    {
        if (entered)
            gate.exitSend();
    }
    vantle::OutputGate& gate;
    const bool entered;
};

struct ChangeScope
{
    explicit ChangeScope(vantle::OutputGate& g) : gate(g) { gate.enterChange(); }
    ~ChangeScope() { gate.exitChange(); }
    vantle::OutputGate& gate;
};

bool validChannel(int channel)
{
    return channel >= 1 && channel <= 16;
}
} // namespace

MIDI_PORTS_Control::MIDI_PORTS_Control()
{
    // Room for a good many waiting groups, so queueing one does not allocate.
    waiting.ensureSize(4096);
    sending.ensureSize(4096);
    relayBatch.reserve(static_cast<size_t>(vantle::TimedMidiRelay::maxBatch));
    timedRelay =
        std::make_unique<vantle::TimedMidiRelay>([this](const vantle::TimedMidiRelay::Message* messages,
                                                        int count) { handOverFromRelay(messages, count); });
}

// On the relay thread: the whole batch in one hand-over, so the sender's lock is taken and its thread
// woken once, each message at its own due time exactly (a time rounded differently in two batches could
// put a message behind a later one). A message held back by a long SysEx may be long overdue; it is
// handed over as at most maxLatenessMs late (a port's sender may treat very late messages as stale).
// Their order is kept: equal times go out in the order they were handed over.
void MIDI_PORTS_Control::handOverFromRelay(const vantle::TimedMessage* messages, int count)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr || count <= 0)
        return;
    const std::lock_guard<std::mutex> hold(handOverLock);
    const double latest = juce::Time::getMillisecondCounterHiRes() - maxLatenessMs;
    relayBatch.clear();
    double lastDue = lastHandedDueMs.load();
    for (int i = 0; i < count; ++i)
    {
        relayBatch.push_back(messages[i]);
        relayBatch.back().dueMs = juce::jmax(messages[i].dueMs, latest);
        lastDue = juce::jmax(lastDue, relayBatch.back().dueMs);
    }
    midiOut->sendTimedMessages(relayBatch.data(), count);
    lastHandedDueMs = lastDue;
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    timedRelay.reset();
    closeInput();
    closeOutput();
}

bool MIDI_PORTS_Control::openInput(int index, juce::MidiInputCallback& callback)
{
    const juce::ScopedLock sl(inputLock);
    closeInput();
    if (index < 0)
        return false;
    inputIndex = index;
    midiIn = vantle::MidiDeviceList::openInput(index, callback);
    if (midiIn == nullptr)
        return false;
    midiIn->start();
    inputOpen = true;
    return true;
}

void MIDI_PORTS_Control::closeInput()
{
    const juce::ScopedLock sl(inputLock);
    if (midiIn != nullptr)
    {
        // stop() returns once the callback has finished, so nothing arrives after the release.
        midiIn->stop();
        midiIn.reset();
    }
    inputIndex = -1;
    inputOpen = false;
}

bool MIDI_PORTS_Control::openOutput(int index)
{
    const ChangeScope change(outputGate);
    if (midiOut != nullptr)
    {
        midiOut->stopBackgroundThread();
        midiOut.reset();
    }
    outputOpen = false;
    outputIndex = -1;
    {
        const juce::SpinLock::ScopedLockType sl(waitingLock);
        waiting.clear();
    }
    if (index < 0)
        return false;
    outputIndex = index;
    midiOut = vantle::MidiDeviceList::openOutput(index);
    if (midiOut == nullptr)
        return false;
    midiOut->startBackgroundThread();
    outputOpen = true;
    return true;
}

void MIDI_PORTS_Control::closeOutput()
{
    openOutput(-1);
}

// ------------------------------------------------------------------------------------------------
// Timed sends only queue for the sender thread. If the output is being reopened at that moment they
// are dropped rather than waiting (the audio thread uses them).
void MIDI_PORTS_Control::sendNow(const juce::MidiBuffer& buffer)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr || buffer.isEmpty())
        return;
    // Straight to the sender thread, not through the relay: the relay serves the audio thread and adds
    // up to a millisecond per hand-over, which a bank receive (one request per program) would pay 792
    // times. Nothing on the audio thread sends this way, so waiting for a long SysEx is fine here.
    const std::lock_guard<std::mutex> hold(handOverLock);
    handOver(buffer, juce::Time::getMillisecondCounterHiRes(), 1000.0);
}

void MIDI_PORTS_Control::handOver(const juce::MidiBuffer& block, double startMs, double sampleRate)
{
    double lastDue = startMs;
    if (!block.isEmpty())
        lastDue += 1000.0 * block.getLastEventTime() / sampleRate;
    midiOut->sendBlockOfMessages(block, startMs, sampleRate);
    if (lastDue > lastHandedDueMs.load())
        lastHandedDueMs = lastDue;
}

void MIDI_PORTS_Control::sendAt(const juce::MidiBuffer& buffer, double dueMs)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr || buffer.isEmpty())
        return;
    sendTimedFrom(buffer, dueMs, 1000.0);
}

// Only the relay keeps the order of blocks handed over at once; a caller that may wait gives it the
// millisecond or so it needs to make room rather than go around it.
void MIDI_PORTS_Control::waitForTimedRoom(int count) const
{
    if (timedRelay == nullptr)
        return;
    for (int waited = 0; waited < maxRoomWaitMs && timedRelay->getFreeSpace() < count; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void MIDI_PORTS_Control::sendTimed(const juce::MidiBuffer& buffer, double delayMs, double sampleRate)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr || buffer.isEmpty() || sampleRate <= 0.0)
        return;
    sendTimedFrom(buffer, juce::Time::getMillisecondCounterHiRes() + delayMs, sampleRate);
}

// Called inside the output gate.
void MIDI_PORTS_Control::sendTimedFrom(const juce::MidiBuffer& buffer, double startMs, double sampleRate)
{
    if (timedRelay != nullptr && timedRelay->push(buffer, startMs, sampleRate))
        return;
    // What the relay refuses (its overflow store at its limit: a relay thread that has not run for a
    // long while) goes to the sender thread directly. The audio thread must not wait for a long SysEx,
    // so when one is being written the block is handed over anyway.
    std::unique_lock<std::mutex> hold(handOverLock, std::try_to_lock);
    handOver(buffer, startMs, sampleRate);
}

// Immediate sends are serialised, without ever making a caller wait for another one: each group is
// appended whole to a small queue, and whoever holds the send right drains that queue. When another
// immediate send is running (a long SysEx can take a while on a real cable) the group is therefore sent
// whole by that thread right after its own bytes.
void MIDI_PORTS_Control::sendGroupNow(const juce::MidiBuffer& buffer)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr || buffer.isEmpty())
        return;
    {
        const juce::SpinLock::ScopedLockType sl(waitingLock);
        waiting.addEvents(buffer, 0, -1, 0);
    }
    drainWaiting();
}

// Called inside the output gate. Sends everything waiting unless another thread holds the send
// right; that thread then picks up whatever was added before it let go.
void MIDI_PORTS_Control::drainWaiting()
{
    for (;;)
    {
        {
            const juce::ScopedTryLock immediate(immediateLock);
            if (!immediate.isLocked())
                return;
            sendWaitingLocked();
        }
        const juce::SpinLock::ScopedLockType sl(waitingLock);
        if (waiting.isEmpty())
            return;
    }
}

void MIDI_PORTS_Control::sendWaitingLocked()
{
    {
        const juce::SpinLock::ScopedLockType sl(waitingLock);
        sending.clear();
        sending.swapWith(waiting);
    }
    for (const auto metadata : sending)
        midiOut->sendMessageNow(metadata.getMessage());
    sending.clear();
}

void MIDI_PORTS_Control::sendMessageNow(const juce::MidiMessage& message)
{
    const SendScope send(outputGate, false);
    if (!send.entered || midiOut == nullptr)
        return;
    {
        const juce::SpinLock::ScopedLockType sl(waitingLock);
        waiting.addEvent(message, 0);
    }
    drainWaiting();
}

void MIDI_PORTS_Control::sendController(int channel, int controller, int value)
{
    if (!validChannel(channel))
        return;
    sendMessageNow(juce::MidiMessage::controllerEvent(channel, controller & 0x7F, value & 0x7F));
}

void MIDI_PORTS_Control::sendNoteOff(int channel, int note)
{
    if (!validChannel(channel))
        return;
    sendMessageNow(juce::MidiMessage::noteOff(channel, note & 0x7F));
}

void MIDI_PORTS_Control::sendPitchWheel(int channel, int value)
{
    if (!validChannel(channel))
        return;
    sendMessageNow(juce::MidiMessage::pitchWheel(channel, juce::jlimit(0, 16383, value)));
}

void MIDI_PORTS_Control::sendProgramChange(int channel, int program)
{
    if (program < 0 || program >= 128 || !validChannel(channel))
        return;
    sendMessageNow(juce::MidiMessage::programChange(channel, program));
}

void MIDI_PORTS_Control::sendSysex(const juce::MemoryBlock& bytes)
{
    const int length = static_cast<int>(bytes.getSize());
    if (length == 0)
        return;
    if (length <= sysexPieceSize)
    {
        juce::MidiBuffer one;
        one.addEvent(bytes.getData(), length, 0);
        sendNow(one);
        return;
    }

    const SendScope send(outputGate, true);
    if (midiOut == nullptr)
        return;
    {
        // A long SysEx is written directly. Immediate sends of other threads wait in the queue and follow
        // it; timed messages are held back from the sender thread meanwhile, and those it already has go
        // out first, so none is lost. The pieces go out together: a timed message that the sender
        // thread only gets to now (a busy machine) waits until the last piece is written.
        const juce::ScopedLock immediate(immediateLock);
        const std::lock_guard<std::mutex> hold(handOverLock);
        sendWaitingLocked();
        const double waitUntil = juce::jmin(lastHandedDueMs.load() + settleMs,
                                            juce::Time::getMillisecondCounterHiRes() + maxDrainWaitMs);
        while (juce::Time::getMillisecondCounterHiRes() < waitUntil)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto* data = static_cast<const juce::uint8*>(bytes.getData());
        std::vector<juce::MidiMessage> pieces;
        pieces.reserve(static_cast<size_t>(length / sysexPieceSize + 1));
        for (int start = 0; start < length; start += sysexPieceSize)
            pieces.emplace_back(data + start, juce::jmin(sysexPieceSize, length - start), 0.0);
        midiOut->sendMessagesTogether(pieces.data(), static_cast<int>(pieces.size()));
        sendWaitingLocked();
    }
    drainWaiting();
}
