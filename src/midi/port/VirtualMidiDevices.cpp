/*
 * Backs the virtual MIDI devices. Each source or sink device owns a shared core that its ports
 * also hold, so a port that outlives the device still reaches valid state. A source core keeps a
 * due-time queue drained by its own delivery thread, which hands each item to the attached
 * callback only while started. A sink core passes each message to its receiver under one lock.
 * Listed devices go into a process-wide registry in creation order, and the listing and opening
 * functions read them by position.
 */
#include "midi/port/VirtualMidiDevices.h"

#include "midi/port/SenderOutputPort.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vantle
{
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

    // The delivery loop takes each due item under the lock but calls the callback with the lock
    // released, so push, isListening and the callback itself can use the core meanwhile.
    // `delivering` marks that window for setStarted and waitUntilDelivered.
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (queue.waitForFirstDue(cv, lock, quit))
        {
            Item item = queue.takeFirst();
            // Items that fall due while no port is started, and empty ones, are still taken from
            // the queue and so are dropped.
            juce::MidiInputCallback* target = started ? callback : nullptr;
            if (target != nullptr && item.bytes.getSize() > 0)
            {
                delivering = true;
                lock.unlock();
                // The stamp is in seconds on JUCE's millisecond counter, taken at delivery rather
                // than at push.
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
            // Notified after every item, delivered or dropped, so waiters can check again whether
            // the queue has drained.
            idleCv.notify_all();
        }
    }

    // Copies the bytes, so the caller's buffer need not outlive the call. A negative delay counts
    // as zero, and nothing is queued once the device is shutting down.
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

    // Only one callback at a time: false when one is already attached or the device is shutting
    // down. A newly attached port starts out stopped.
    bool attach(juce::MidiInputCallback& cb)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (quit || callback != nullptr)
            return false;
        callback = &cb;
        started = false;
        return true;
    }

    // Starting without an attached callback leaves it stopped. Stopping waits until a running
    // delivery has returned, so the callback is not running once stop returns. On the delivery
    // thread itself it cannot wait for itself, so there it only clears the flag.
    void setStarted(bool on)
    {
        std::unique_lock<std::mutex> lock(mutex);
        started = on && callback != nullptr;
        if (!on && std::this_thread::get_id() != threadId)
            idleCv.wait(lock, [this] { return !delivering; });
    }

    // Stops first, so no delivery is running when the callback pointer is cleared and the device
    // can take a new port.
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
    // Written in the source's constructor under `mutex`, so setStarted compares against the
    // delivery thread's real id.
    std::thread::id threadId;
};

struct VirtualSinkCore
{
    VirtualSinkCore(const juce::String& n, VirtualMidiSink::Receiver r) : name(n), receiver(std::move(r)) {}

    // The lock keeps receiver calls from overlapping and lets the sink's destructor wait out a
    // running call. It is recursive, so the thread already holding it may take it again.
    void deliver(const juce::MidiMessage& message)
    {
        std::lock_guard<std::recursive_mutex> lock(receiverMutex);
        if (receiver)
            receiver(message);
    }

    const juce::String name;
    std::recursive_mutex receiverMutex;
    VirtualMidiSink::Receiver receiver;
    // Counts open output ports; isConnected reads it without a lock.
    std::atomic<int> connections{0};
};
} // namespace detail

namespace
{
using detail::SenderOutputPort;

struct VirtualRegistry
{
    std::mutex mutex;
    std::vector<std::shared_ptr<detail::VirtualSourceCore>> sources;
    std::vector<std::shared_ptr<detail::VirtualSinkCore>> sinks;

    // A function-local static, created on first use.
    static VirtualRegistry& get()
    {
        static VirtualRegistry registry;
        return registry;
    }
};

class VirtualInputPort final : public MidiInputPort
{
public:
    explicit VirtualInputPort(std::shared_ptr<detail::VirtualSourceCore> c) : core(std::move(c)) {}
    // Detaching waits out a running delivery and frees the device for the next openPort.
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
    // The lambda reads `sink`, which is set after the base is built. It only runs once a send is
    // made, and by then `sink` holds the core.
    explicit VirtualOutputPort(std::shared_ptr<detail::VirtualSinkCore> c)
        : SenderOutputPort([this](const juce::MidiMessage& m) { sink->deliver(m); }), sink(std::move(c))
    {
        ++sink->connections;
    }
    ~VirtualOutputPort() override
    {
        // Stops the sender thread first: this class's members are destroyed before the base's
        // sender, and a timed message going out later would read `sink`.
        sender.stop();
        --sink->connections;
    }

    juce::String getName() const override { return sink->name; }

private:
    std::shared_ptr<detail::VirtualSinkCore> sink;
};
} // namespace

juce::StringArray listedVirtualInputNames()
{
    juce::StringArray names;
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const auto& source : registry.sources)
        names.add(source->name);
    return names;
}

juce::StringArray listedVirtualOutputNames()
{
    juce::StringArray names;
    auto& registry = VirtualRegistry::get();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (const auto& sink : registry.sinks)
        names.add(sink->name);
    return names;
}

// Copies the core's shared pointer under the registry lock, then attaches outside it. A source
// destroyed in between leaves a core whose attach fails on `quit`, not a dangling one. With two
// listed sources, positions 0 and 1 open them, 2 calls `afterLast` and 3 gives null.
std::unique_ptr<MidiInputPort>
openListedVirtualInput(size_t position, juce::MidiInputCallback& callback,
                       const std::function<std::unique_ptr<MidiInputPort>()>& afterLast)
{
    std::shared_ptr<detail::VirtualSourceCore> core;
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (position > registry.sources.size())
            return nullptr;
        if (position < registry.sources.size())
            core = registry.sources[position];
    }
    // Position equal to the count: that slot belongs to `afterLast`, called with the registry lock
    // released.
    if (core == nullptr)
        return afterLast();
    if (!core->attach(callback))
        return nullptr;
    return std::make_unique<VirtualInputPort>(std::move(core));
}

// Same positions as the input. Below the count, a new port opens on that sink, and any number may
// be open at once; equal to the count calls `afterLast` once the lock is released; above it gives
// null.
std::unique_ptr<MidiOutputPort>
openListedVirtualOutput(size_t position, const std::function<std::unique_ptr<MidiOutputPort>()>& afterLast)
{
    {
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (position < registry.sinks.size())
            return std::make_unique<VirtualOutputPort>(registry.sinks[position]);
        if (position > registry.sinks.size())
            return nullptr;
    }
    return afterLast();
}

// ------------------------------------------------------------------------------------------------
VirtualMidiSource::VirtualMidiSource(const juce::String& deviceName, bool listed)
    : core(std::make_shared<detail::VirtualSourceCore>(deviceName))
{
    {
        // The lock is held while the thread starts, so `threadId` is written before any call that
        // reads it under the same lock.
        std::lock_guard<std::mutex> lock(core->mutex);
        // The thread gets a raw pointer; the destructor joins it before this device lets go of the
        // core.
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
        // Removed from the registry first, so no new listed open can reach this core.
        auto& registry = VirtualRegistry::get();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.sources.erase(std::remove(registry.sources.begin(), registry.sources.end(), core),
                               registry.sources.end());
    }
    {
        std::lock_guard<std::mutex> lock(core->mutex);
        // Clearing the queue and `started` drops pending items. `quit` ends run's wait and turns
        // later push and attach calls into no-ops.
        core->quit = true;
        core->queue.clear();
        core->started = false;
    }
    core->cv.notify_all();
    core->thread.join();
    // Wakes any waitUntilDelivered caller, whose condition now holds through `quit`.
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
    // Items not yet due still count as pending, so this waits through push delays. wait_for with a
    // predicate returns that predicate's value, which is false on timeout.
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
    // One or more open ports counts as connected.
    return core->connections.load() > 0;
}
} // namespace vantle
