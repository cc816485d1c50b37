#include "midi/MidiPortLayer.h"

#include "midi/sim/SimulatedDevice.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantle
{
namespace
{
double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Waits on `cv` until `dueMs` on JUCE's millisecond clock (or a notification).
void waitUntilDue(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, double dueMs)
{
    const double remaining = dueMs - nowMs();
    if (remaining > 0.0)
        cv.wait_for(lock, std::chrono::microseconds(static_cast<std::int64_t>(remaining * 1000.0) + 1));
}

// A queue ordered by due time; items due at the same time keep the order they were added in.
template <typename Item> class TimedQueue
{
public:
    void add(double dueMs, Item item)
    {
        Entry e{dueMs, nextSeq++, std::move(item)};
        auto pos = std::upper_bound(entries.begin(), entries.end(), e,
                                    [](const Entry& a, const Entry& b)
                                    { return a.dueMs < b.dueMs || (a.dueMs == b.dueMs && a.seq < b.seq); });
        entries.insert(pos, std::move(e));
    }
    bool empty() const { return entries.empty(); }
    double firstDue() const { return entries.front().dueMs; }
    // The loop of a thread that drains the queue: waits on `cv`, holding `lock`, until the first item is
    // due (true) or `quit` is set (false).
    bool waitForFirstDue(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                         const bool& quit) const
    {
        while (!quit)
        {
            if (entries.empty())
                cv.wait(lock);
            else if (firstDue() > nowMs())
                waitUntilDue(cv, lock, firstDue());
            else
                return true;
        }
        return false;
    }
    Item takeFirst()
    {
        Item item = std::move(entries.front().item);
        entries.pop_front();
        return item;
    }
    void clear() { entries.clear(); }

private:
    struct Entry
    {
        double dueMs;
        std::uint64_t seq;
        Item item;
    };
    std::deque<Entry> entries;
    std::uint64_t nextSeq = 0;
};

// The sender thread of an output port: a queue ordered by due time, drained by a thread that sleeps
// until the next message is due. Unlike JUCE's MidiOutput it never drops a late message (a busy machine
// must not lose a request or a note-off), and every write to the port, its own and those of
// sendNow / sendTogether, happens under one lock, so a SysEx sent in pieces is never split by a timed
// message that falls due meanwhile.
class TimedSender
{
public:
    using Write = std::function<void(const juce::MidiMessage&)>;

    explicit TimedSender(Write writeToPort) : write(std::move(writeToPort)) {}
    ~TimedSender() { stop(); }

    void add(const juce::MidiBuffer& buffer, double startMs, double sampleRate)
    {
        const double msPerSample = sampleRate > 0.0 ? 1000.0 / sampleRate : 0.0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (const auto metadata : buffer)
                pending.add(startMs + msPerSample * metadata.samplePosition, metadata.getMessage());
        }
        cv.notify_all();
    }

    void add(const TimedMessage* messages, int count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (int i = 0; i < count; ++i)
                pending.add(messages[i].dueMs, juce::MidiMessage(messages[i].bytes, messages[i].size, 0.0));
        }
        cv.notify_all();
    }

    void sendNow(const juce::MidiMessage& message)
    {
        std::lock_guard<std::mutex> hold(writing);
        write(message);
    }

    void sendTogether(const juce::MidiMessage* messages, int count)
    {
        std::lock_guard<std::mutex> hold(writing);
        for (int i = 0; i < count; ++i)
            write(messages[i]);
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending.clear();
    }

    void start()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread.joinable())
            return;
        quit = false;
        thread = std::thread([this] { run(); });
    }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!thread.joinable())
                return;
            quit = true;
        }
        cv.notify_all();
        thread.join();
        std::lock_guard<std::mutex> lock(mutex);
        thread = std::thread();
        pending.clear();
    }

    bool isRunning() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return thread.joinable() && !quit;
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (pending.waitForFirstDue(cv, lock, quit))
        {
            juce::MidiMessage message = pending.takeFirst();
            lock.unlock();
            sendNow(message);
            lock.lock();
        }
    }

    Write write;
    std::mutex writing;
    mutable std::mutex mutex;
    std::condition_variable cv;
    TimedQueue<juce::MidiMessage> pending;
    std::thread thread;
    bool quit = false;
};
} // namespace

namespace detail
{
struct VirtualSourceCore
{
    struct Item
    {
        bool partial = false;
        juce::MemoryBlock bytes;
    };

    explicit VirtualSourceCore(const juce::String& n) : name(n) {}

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (queue.waitForFirstDue(cv, lock, quit))
        {
            Item item = queue.takeFirst();
            juce::MidiInputCallback* target = started ? callback : nullptr;
            if (target != nullptr && item.bytes.getSize() > 0)
            {
                delivering = true;
                lock.unlock();
                const double stamp = juce::Time::getMillisecondCounter() / 1000.0;
                if (item.partial)
                    target->handlePartialSysexMessage(nullptr,
                                                      static_cast<const juce::uint8*>(item.bytes.getData()),
                                                      static_cast<int>(item.bytes.getSize()), stamp);
                else
                    target->handleIncomingMidiMessage(
                        nullptr, juce::MidiMessage(item.bytes.getData(),
                                                   static_cast<int>(item.bytes.getSize()), stamp));
                lock.lock();
                delivering = false;
            }
            idleCv.notify_all();
        }
    }

    void push(bool partial, const void* data, size_t size, double delayMs)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (quit)
                return;
            queue.add(nowMs() + std::max(0.0, delayMs), Item{partial, juce::MemoryBlock(data, size)});
        }
        cv.notify_all();
    }

    bool attach(juce::MidiInputCallback& cb)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (quit || callback != nullptr)
            return false;
        callback = &cb;
        started = false;
        return true;
    }

    void setStarted(bool on)
    {
        std::unique_lock<std::mutex> lock(mutex);
        started = on && callback != nullptr;
        if (!on && std::this_thread::get_id() != threadId)
            idleCv.wait(lock, [this] { return !delivering; });
    }

    void detach()
    {
        setStarted(false);
        std::lock_guard<std::mutex> lock(mutex);
        callback = nullptr;
    }

    const juce::String name;
    mutable std::mutex mutex;
    std::condition_variable cv;
    mutable std::condition_variable idleCv;
    TimedQueue<Item> queue;
    juce::MidiInputCallback* callback = nullptr;
    bool started = false;
    bool delivering = false;
    bool quit = false;
    std::thread thread;
    std::thread::id threadId;
};

struct VirtualSinkCore
{
    VirtualSinkCore(const juce::String& n, VirtualMidiSink::Receiver r) : name(n), receiver(std::move(r)) {}

    void deliver(const juce::MidiMessage& message)
    {
        std::lock_guard<std::recursive_mutex> lock(receiverMutex);
        if (receiver)
            receiver(message);
    }

    const juce::String name;
    std::recursive_mutex receiverMutex;
    VirtualMidiSink::Receiver receiver;
    std::atomic<int> connections{0};
};
} // namespace detail

namespace
{
struct VirtualRegistry
{
    std::mutex mutex;
    std::vector<std::shared_ptr<detail::VirtualSourceCore>> sources;
    std::vector<std::shared_ptr<detail::VirtualSinkCore>> sinks;

    static VirtualRegistry& get()
    {
        static VirtualRegistry registry;
        return registry;
    }
};

class JuceInputPort final : public MidiInputPort
{
public:
    explicit JuceInputPort(std::unique_ptr<juce::MidiInput> in) : device(std::move(in)) {}
    ~JuceInputPort() override { device->stop(); }
    juce::String getName() const override { return device->getName(); }
    void start() override { device->start(); }
    void stop() override { device->stop(); }

private:
    std::unique_ptr<juce::MidiInput> device;
};

// An output port whose every send, timed or immediate, goes through one sender writing with `write`.
// A port that owns what `write` uses stops the sender in its own destructor, before that goes.
class SenderOutputPort : public MidiOutputPort
{
public:
    explicit SenderOutputPort(TimedSender::Write write) : sender(std::move(write)) {}
    void sendMessageNow(const juce::MidiMessage& message) override { sender.sendNow(message); }
    void sendMessagesTogether(const juce::MidiMessage* messages, int count) override
    {
        sender.sendTogether(messages, count);
    }
    void sendBlockOfMessages(const juce::MidiBuffer& buffer, double startMs, double sampleRate) override
    {
        sender.add(buffer, startMs, sampleRate);
    }
    void sendTimedMessages(const TimedMessage* messages, int count) override { sender.add(messages, count); }
    void clearAllPendingMessages() override { sender.clear(); }
    void startBackgroundThread() override { sender.start(); }
    void stopBackgroundThread() override { sender.stop(); }
    bool isBackgroundThreadRunning() const override { return sender.isRunning(); }

protected:
    TimedSender sender;
};

class JuceOutputPort final : public SenderOutputPort
{
public:
    explicit JuceOutputPort(std::unique_ptr<juce::MidiOutput> out)
        : SenderOutputPort([this](const juce::MidiMessage& m) { device->sendMessageNow(m); }),
          device(std::move(out))
    {
    }
    ~JuceOutputPort() override { sender.stop(); }
    juce::String getName() const override { return device->getName(); }

private:
    std::unique_ptr<juce::MidiOutput> device;
};

class VirtualInputPort final : public MidiInputPort
{
public:
    explicit VirtualInputPort(std::shared_ptr<detail::VirtualSourceCore> c) : core(std::move(c)) {}
    ~VirtualInputPort() override { core->detach(); }
    juce::String getName() const override { return core->name; }
    void start() override { core->setStarted(true); }
    void stop() override { core->setStarted(false); }

private:
    std::shared_ptr<detail::VirtualSourceCore> core;
};

// The virtual output hands what is sent to its sink, through the same sender as a system port.
class VirtualOutputPort final : public SenderOutputPort
{
public:
    explicit VirtualOutputPort(std::shared_ptr<detail::VirtualSinkCore> c)
        : SenderOutputPort([this](const juce::MidiMessage& m) { sink->deliver(m); }), sink(std::move(c))
    {
        ++sink->connections;
    }
    ~VirtualOutputPort() override
    {
        sender.stop();
        --sink->connections;
    }

    juce::String getName() const override { return sink->name; }

private:
    std::shared_ptr<detail::VirtualSinkCore> sink;
};
} // namespace

// ------------------------------------------------------------------------------------------------
juce::StringArray MidiDeviceList::getInputNames()
{
    juce::StringArray names;
    for (const auto& info : juce::MidiInput::getAvailableDevices())
        names.add(info.name);
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const auto& source : registry.sources)
        names.add(source->name);
    names.add(sim::SimulatedDevice::name);
    return names;
}

juce::StringArray MidiDeviceList::getOutputNames()
{
    juce::StringArray names;
    for (const auto& info : juce::MidiOutput::getAvailableDevices())
        names.add(info.name);
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const auto& sink : registry.sinks)
        names.add(sink->name);
    names.add(sim::SimulatedDevice::name);
    return names;
}

std::unique_ptr<MidiInputPort> MidiDeviceList::openInput(int index, juce::MidiInputCallback& callback)
{
    if (index < 0)
        return nullptr;
    const auto system = juce::MidiInput::getAvailableDevices();
    if (index < system.size())
    {
        auto device = juce::MidiInput::openDevice(system[index].identifier, &callback);
        if (device == nullptr)
            return nullptr;
        return std::make_unique<JuceInputPort>(std::move(device));
    }
    std::shared_ptr<detail::VirtualSourceCore> core;
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto v = static_cast<size_t>(index - system.size());
        if (v > registry.sources.size())
            return nullptr;
        if (v < registry.sources.size())
            core = registry.sources[v];
    }
    if (core == nullptr)
        return sim::SimulatedDevice::openInput(callback);
    if (!core->attach(callback))
        return nullptr;
    return std::make_unique<VirtualInputPort>(std::move(core));
}

std::unique_ptr<MidiOutputPort> MidiDeviceList::openOutput(int index)
{
    if (index < 0)
        return nullptr;
    const auto system = juce::MidiOutput::getAvailableDevices();
    if (index < system.size())
    {
        auto device = juce::MidiOutput::openDevice(system[index].identifier);
        if (device == nullptr)
            return nullptr;
        return std::make_unique<JuceOutputPort>(std::move(device));
    }
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        const auto v = static_cast<size_t>(index - system.size());
        if (v < registry.sinks.size())
            return std::make_unique<VirtualOutputPort>(registry.sinks[v]);
        if (v > registry.sinks.size())
            return nullptr;
    }
    return sim::SimulatedDevice::openOutput();
}

// ------------------------------------------------------------------------------------------------
VirtualMidiSource::VirtualMidiSource(const juce::String& deviceName, bool listed)
    : core(std::make_shared<detail::VirtualSourceCore>(deviceName))
{
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        core->thread = std::thread([c = core.get()] { c->run(); });
        core->threadId = core->thread.get_id();
    }
    if (!listed)
        return;
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.sources.push_back(core);
}

VirtualMidiSource::~VirtualMidiSource()
{
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.sources.erase(std::remove(registry.sources.begin(), registry.sources.end(), core),
                               registry.sources.end());
    }
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        core->quit = true;
        core->queue.clear();
        core->started = false;
    }
    core->cv.notify_all();
    core->thread.join();
    core->idleCv.notify_all();
}

juce::String VirtualMidiSource::getName() const
{
    return core->name;
}

std::unique_ptr<MidiInputPort> VirtualMidiSource::openPort(juce::MidiInputCallback& callback)
{
    if (!core->attach(callback))
        return nullptr;
    return std::make_unique<VirtualInputPort>(core);
}

void VirtualMidiSource::push(const juce::MidiMessage& message, double delayMs)
{
    core->push(false, message.getRawData(), static_cast<size_t>(message.getRawDataSize()), delayMs);
}

void VirtualMidiSource::pushPartialSysex(const juce::MemoryBlock& bytes, double delayMs)
{
    core->push(true, bytes.getData(), bytes.getSize(), delayMs);
}

bool VirtualMidiSource::isListening() const
{
    std::lock_guard<std::mutex> lock(core->mutex);
    return core->started;
}

bool VirtualMidiSource::waitUntilDelivered(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(core->mutex);
    return core->idleCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return core->quit || (core->queue.empty() && !core->delivering); });
}

// ------------------------------------------------------------------------------------------------
VirtualMidiSink::VirtualMidiSink(const juce::String& deviceName, Receiver receiver, bool listed)
    : core(std::make_shared<detail::VirtualSinkCore>(deviceName, std::move(receiver)))
{
    if (!listed)
        return;
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.sinks.push_back(core);
}

VirtualMidiSink::~VirtualMidiSink()
{
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.sinks.erase(std::remove(registry.sinks.begin(), registry.sinks.end(), core),
                             registry.sinks.end());
    }
    std::lock_guard<std::recursive_mutex> lock(core->receiverMutex);
    core->receiver = nullptr;
}

juce::String VirtualMidiSink::getName() const
{
    return core->name;
}

std::unique_ptr<MidiOutputPort> VirtualMidiSink::openPort()
{
    return std::make_unique<VirtualOutputPort>(core);
}

bool VirtualMidiSink::isConnected() const
{
    return core->connections.load() > 0;
}
} // namespace vantle
