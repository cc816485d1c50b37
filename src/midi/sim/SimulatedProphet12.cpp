/*
 * Simulates the instrument on a thread of its own. Bytes arriving on its sink device are queued
 * with the time their last byte would reach it over a cable, then parsed by the worker once that
 * time has passed. Replies and spontaneous messages go through transmit, which schedules them on
 * the source device behind whatever is already on the outgoing line. One mutex guards memory,
 * settings, counters and the inbox: the work condition wakes the worker, and the changed condition
 * wakes waitFor after each handled arrival and reply. Writes mark memory dirty, and the worker
 * saves a copy once no arrival has been handled for 500 ms.
 */
#include "midi/sim/SimulatedProphet12.h"

#include <algorithm>
#include <chrono>

namespace vantle::sim
{
namespace
{
// Writes are kept once the link has been quiet this long (a bank transmit is not saved 99 times).
constexpr double saveAfterQuietMs = 500.0;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

// The memory is first built from the chosen content, then replaced by the file only if load
// accepts it. Arrivals that come in before the worker starts simply wait in the inbox, because
// receive only queues them.
SimulatedProphet12::SimulatedProphet12(const juce::String& deviceName, Options options)
    : name(deviceName), memoryFile(options.memoryFile), keepLog(options.keepLog),
      memory(options.content == Content::pattern ? SimMemory::patternState() : SimMemory::factoryState()),
      bytesPerSecond(std::max(0.0, options.bytesPerSecond)), out(deviceName, options.listed),
      in(
          deviceName, [this](const juce::MidiMessage& m) { receive(m); }, options.listed)
{
    // A missing or damaged file leaves the memory as it starts.
    SimMemory::load(memoryFile, memory);
    worker = std::thread([this] { run(); });
}

// quit is set under the mutex, so the worker cannot test it just before going to sleep and then
// miss the wake-up. Arrivals still in the inbox are not handled. The final save comes after join,
// so no parsing can change memory while it is copied.
SimulatedProphet12::~SimulatedProphet12()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    work.notify_all();
    worker.join();
    saveIfDirty();
}

std::unique_ptr<MidiInputPort> SimulatedProphet12::openInputPort(juce::MidiInputCallback& callback)
{
    // The crossed names are deliberate: the source device carries what the synthesizer sends, so
    // the editor opens it as an input, and the sink carries what it receives.
    return out.openPort(callback);
}

std::unique_ptr<MidiOutputPort> SimulatedProphet12::openOutputPort()
{
    return in.openPort();
}

double SimulatedProphet12::msPerByte() const
{
    // At the cable's 3125 bytes per second each byte takes 0.32 ms; a rate of 0 gives 0, so
    // arrivals are due at once.
    return bytesPerSecond > 0.0 ? 1000.0 / bytesPerSecond : 0.0;
}

void SimulatedProphet12::notifyChanged()
{
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
}

// ------------------------------------------------------------------------------------------------
// The worker: takes each arrival once its last byte is through the cable, and keeps the memory file.
void SimulatedProphet12::receive(const juce::MidiMessage& chunk)
{
    const auto* d = chunk.getRawData();
    const auto n = static_cast<size_t>(chunk.getRawDataSize());
    if (n == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (keepLog)
            chunks.emplace_back(d, n);
        // The incoming line is free again at the later of now and the end of the previous arrival.
        // A 1178-byte program dump arriving while the line is busy until now + 100 ms is due at
        // now + 100 + 1178 × 0.32 = now + 476.96 ms. Due times never decrease, so the inbox stays
        // in due order.
        const double due = std::max(nowMs(), inLineFreeMs) + static_cast<double>(n) * msPerByte();
        inLineFreeMs = due;
        inbox.push_back({due, juce::MemoryBlock(d, n)});
    }
    work.notify_all();
}

void SimulatedProphet12::run()
{
    // The lock is held throughout, except while parsing or saving.
    std::unique_lock<std::mutex> lock(mutex);
    double quietSince = nowMs();
    while (!quit)
    {
        if (inbox.empty())
        {
            // Without unsaved writes, or without a file to keep them in, the worker sleeps until
            // receive or the destructor wakes it.
            if (dirty && memoryFile != juce::File())
            {
                const double saveAt = quietSince + saveAfterQuietMs;
                if (nowMs() >= saveAt)
                {
                    lock.unlock();
                    saveIfDirty();
                    lock.lock();
                    // saveIfDirty has cleared dirty, so the next pass goes back to waiting, unless
                    // something arrived meanwhile.
                    continue;
                }
                // The extra millisecond makes up for truncation: with 0.4 ms left the cast gives
                // 0, and the wait becomes 1 ms rather than a busy loop.
                work.wait_for(lock, std::chrono::milliseconds(static_cast<int>(saveAt - nowMs()) + 1));
            }
            else
            {
                work.wait(lock);
            }
            continue;
        }
        const double due = inbox.front().dueMs;
        // Only the front needs watching, because every later arrival is due no earlier than it.
        if (due > nowMs())
        {
            work.wait_for(lock,
                          std::chrono::microseconds(static_cast<juce::int64>((due - nowMs()) * 1000.0) + 1));
            continue;
        }
        auto bytes = std::move(inbox.front().bytes);
        inbox.pop_front();
        // Lets waitUntilSent tell an arrival being parsed apart from an empty inbox.
        handling = true;
        // Parsing runs unlocked. reply, transmit and the setters each take the mutex themselves,
        // and a std::mutex cannot be locked twice by one thread.
        lock.unlock();
        const auto* d = static_cast<const juce::uint8*>(bytes.getData());
        for (size_t i = 0; i < bytes.getSize(); ++i)
            parseByte(d[i]);
        lock.lock();
        handling = false;
        // Pushes the save back to 500 ms after the last arrival handled, so a bank of 99 dumps is
        // written once.
        quietSince = nowMs();
        changed.notify_all();
    }
}

// The copy is taken under the lock and the file is written outside it, so a slow disk holds up
// neither the worker nor senders. dirty is cleared when the copy is taken; a change made during
// the write marks it again and is saved later.
void SimulatedProphet12::saveIfDirty()
{
    if (memoryFile == juce::File())
        return;
    SimMemory copy;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!dirty)
            return;
        copy = memory;
        dirty = false;
    }
    SimMemory::save(memoryFile, copy);
}

void SimulatedProphet12::saveMemory()
{
    saveIfDirty();
}

// ------------------------------------------------------------------------------------------------
juce::MemoryBlock SimulatedProphet12::programDump(int bank, int program) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return sim::programDump(deviceId, bank, program, memory.program(bank, program));
}

juce::MemoryBlock SimulatedProphet12::editBufferDump() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return sim::editBufferDump(deviceId, memory.editBuffer);
}

SimulatedProphet12::Record SimulatedProphet12::getProgram(int bank, int program) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return memory.program(bank, program);
}

void SimulatedProphet12::setProgram(int bank, int program, const Record& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    memory.program(bank, program) = record;
    dirty = true;
}

SimulatedProphet12::Record SimulatedProphet12::getEditBuffer() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return memory.editBuffer;
}

void SimulatedProphet12::setEditBuffer(const Record& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    memory.editBuffer = record;
    dirty = true;
}

int SimulatedProphet12::getGlobal(int index) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // An index outside 0..29 reads as 0.
    return index >= 0 && index < globalCount ? memory.globals[static_cast<size_t>(index)] : 0;
}

void SimulatedProphet12::setGlobal(int index, int value)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Out-of-range indices are ignored and leave the memory clean.
    if (index >= 0 && index < globalCount)
    {
        memory.globals[static_cast<size_t>(index)] = value;
        dirty = true;
    }
}

void SimulatedProphet12::setBytesPerSecond(double rate)
{
    std::lock_guard<std::mutex> lock(mutex);
    bytesPerSecond = std::max(0.0, rate);
}

void SimulatedProphet12::setModule(bool isModule)
{
    std::lock_guard<std::mutex> lock(mutex);
    deviceId = isModule ? moduleId : keyboardId;
}

void SimulatedProphet12::setChannel(int ch)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Clamped to the MIDI range: 0 becomes 1, and 20 becomes 16.
    channel = juce::jlimit(1, 16, ch);
}

void SimulatedProphet12::setReplyDelayMs(double delayMs)
{
    std::lock_guard<std::mutex> lock(mutex);
    replyDelayMs = delayMs;
}

void SimulatedProphet12::dropNextReplies(int count)
{
    std::lock_guard<std::mutex> lock(mutex);
    dropCount = count;
}

void SimulatedProphet12::dropReplyFor(int bank, int program)
{
    std::lock_guard<std::mutex> lock(mutex);
    dropFor.push_back({bank, program});
}

void SimulatedProphet12::truncateNextReplies(int count, int bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    truncateCount = count;
    truncateBytes = bytes;
}

void SimulatedProphet12::splitReplies(int size)
{
    std::lock_guard<std::mutex> lock(mutex);
    pieceSize = size;
}

void SimulatedProphet12::setAnswerNumbering(std::function<std::pair<int, int>(int, int)> f)
{
    std::lock_guard<std::mutex> lock(mutex);
    numbering = std::move(f);
}

// ------------------------------------------------------------------------------------------------
// Sending. The cable's clock is kept under the lock, so what is sent from two threads (a reply and a
// knob turned by a check) leaves one after the other.
void SimulatedProphet12::transmit(const void* data, size_t size, double extraDelayMs, bool partial)
{
    if (size == 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    const double now = nowMs();
    // The outgoing line has its own clock. A 3-byte controller at 3125 bytes per second occupies
    // it for 0.96 ms. extraDelayMs is added only to this message's delivery time and never to
    // outLineFreeMs, so a late reply does not hold up what follows it.
    const double due = std::max(now, outLineFreeMs) + static_cast<double>(size) * msPerByte();
    outLineFreeMs = due;
    if (partial)
        out.pushPartialSysex(juce::MemoryBlock(data, size), due - now + extraDelayMs);
    else
        out.push(juce::MidiMessage(data, static_cast<int>(size)), due - now + extraDelayMs);
}

void SimulatedProphet12::send(const juce::MidiMessage& message)
{
    transmit(message.getRawData(), static_cast<size_t>(message.getRawDataSize()), 0.0);
}

void SimulatedProphet12::sendRaw(const juce::MemoryBlock& bytes, double delayMs)
{
    transmit(bytes.getData(), bytes.getSize(), delayMs);
}

void SimulatedProphet12::sendPartialSysex(const juce::MemoryBlock& bytes)
{
    transmit(bytes.getData(), bytes.getSize(), 0.0, true);
}

void SimulatedProphet12::turnKnob(int nrpn, int value)
{
    int ch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ch = channel;
        // NRPN 1024 + i also stores global i here. For 1031 with value 300, global 7 becomes 300,
        // and the four controllers carry 8, 7, 2 and 44.
        if (nrpn >= 1024 && nrpn - 1024 < globalCount)
            memory.globals[static_cast<size_t>(nrpn - 1024)] = value;
    }
    send(juce::MidiMessage::controllerEvent(ch, 99, (nrpn >> 7) & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 98, nrpn & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 6, (value >> 7) & 0x7F));
    send(juce::MidiMessage::controllerEvent(ch, 38, value & 0x7F));
}

void SimulatedProphet12::selectProgram(int bank, int program)
{
    int ch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ch = channel;
        selectedBank = bank;
        // The bank is remembered even when out of range, but the edit buffer is loaded only from a
        // valid slot. Both numbers are masked to seven bits when sent.
        if (bank >= 0 && bank < bankCount && program >= 0 && program < programsPerBank)
            memory.editBuffer = memory.program(bank, program);
    }
    send(juce::MidiMessage::controllerEvent(ch, 32, bank & 0x7F));
    send(juce::MidiMessage::programChange(ch, program & 0x7F));
}

int SimulatedProphet12::currentChannel() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return channel;
}

void SimulatedProphet12::noteOn(int note, int velocity)
{
    send(juce::MidiMessage::noteOn(currentChannel(), note, static_cast<juce::uint8>(velocity)));
}

void SimulatedProphet12::noteOff(int note)
{
    send(juce::MidiMessage::noteOff(currentChannel(), note));
}

void SimulatedProphet12::pitchBend(int value)
{
    send(juce::MidiMessage::pitchWheel(currentChannel(), value));
}

void SimulatedProphet12::controller(int number, int value)
{
    send(juce::MidiMessage::controllerEvent(currentChannel(), number, value));
}

void SimulatedProphet12::clock()
{
    send(juce::MidiMessage::midiClock());
}

void SimulatedProphet12::sendDeviceIdentity(int family, int mainVersion, int voiceVersion)
{
    sendRaw(identityReply(family, mainVersion, voiceVersion));
}

void SimulatedProphet12::sendProgramDump(int bank, int program)
{
    reply(programDump(bank, program));
}

void SimulatedProphet12::sendEditBufferDump()
{
    reply(editBufferDump());
}

void SimulatedProphet12::sendGlobals()
{
    juce::MemoryBlock dump;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dump = globalDump(deviceId, memory.globals);
    }
    // The dump is built under the lock and replied outside it, because reply takes the mutex
    // itself.
    reply(std::move(dump));
}

// A reply, with whatever misbehaviour is set up.
void SimulatedProphet12::reply(juce::MemoryBlock message)
{
    double delay;
    int pieces;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A dropped reply still wakes waiters, so a check can see that the request was answered
        // with silence.
        if (dropCount > 0)
        {
            --dropCount;
            changed.notify_all();
            return;
        }
        if (truncateCount > 0)
        {
            --truncateCount;
            // The kept length is clamped to 0..size: a 1178-byte dump with truncateBytes 10 keeps
            // its first 10 bytes, and a negative count keeps none, so nothing is sent.
            message.setSize(
                static_cast<size_t>(juce::jlimit(0, static_cast<int>(message.getSize()), truncateBytes)));
        }
        delay = replyDelayMs;
        pieces = pieceSize;
    }
    const auto* bytes = static_cast<const char*>(message.getData());
    // With pieceSize 0 the whole message is a single step. With 500, a 1178-byte dump goes out as
    // 500, 500 and 178 bytes, each queued behind the last and each carrying the same reply delay.
    const auto step = pieces <= 0 ? std::max<size_t>(1, message.getSize()) : static_cast<size_t>(pieces);
    for (size_t start = 0; start < message.getSize(); start += step)
        transmit(bytes + start, std::min(step, message.getSize() - start), delay);
    // Waiters are woken only once every piece is on the line.
    notifyChanged();
}

// ------------------------------------------------------------------------------------------------
std::vector<SimulatedProphet12::ProgramRequest> SimulatedProphet12::getProgramRequests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return programRequests;
}

int SimulatedProphet12::getProgramRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return programRequestCount;
}

int SimulatedProphet12::getEditBufferRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editBufferRequests;
}

int SimulatedProphet12::getGlobalRequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return globalRequests;
}

int SimulatedProphet12::getProgramDumpsReceived() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return programDumpsIn;
}

int SimulatedProphet12::getEditBufferDumpsReceived() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return editBufferDumpsIn;
}

std::vector<juce::MemoryBlock> SimulatedProphet12::getReceivedMessages() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return received;
}

std::vector<juce::MemoryBlock> SimulatedProphet12::getReceivedChunks() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return chunks;
}

void SimulatedProphet12::clearReceived()
{
    std::lock_guard<std::mutex> lock(mutex);
    received.clear();
    chunks.clear();
    programRequests.clear();
    // Clears only the record of what was received; memory and misbehaviour settings stay as they
    // are.
    programRequestCount = editBufferRequests = globalRequests = programDumpsIn = editBufferDumpsIn = 0;
}

bool SimulatedProphet12::waitFor(const std::function<bool()>& condition, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        // The condition runs without the lock, because conditions usually call getters that take
        // the same non-recursive mutex.
        lock.unlock();
        const bool done = condition();
        lock.lock();
        if (done)
            return true;
        // Re-checked at least every 20 ms, so conditions on state outside the synthesizer work too.
        if (changed.wait_until(
                lock, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20))) ==
                std::cv_status::timeout &&
            std::chrono::steady_clock::now() >= deadline)
        {
            lock.unlock();
            return condition();
        }
    }
}

bool SimulatedProphet12::waitUntilSent(int timeoutMs) const
{
    const auto start = juce::Time::getMillisecondCounter();
    // Replies are transmitted while an arrival is being handled. Once the inbox is empty and
    // nothing is being handled, everything to send is already queued on the source device, and the
    // time left goes to its delivery: with a 1000 ms timeout and 300 ms spent, 700 ms remain.
    const bool handled = waitFor(
        [this]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return inbox.empty() && !handling;
        },
        timeoutMs);
    const auto spent = static_cast<int>(juce::Time::getMillisecondCounter() - start);
    return handled && out.waitUntilDelivered(std::max(0, timeoutMs - spent));
}
} // namespace vantle::sim
