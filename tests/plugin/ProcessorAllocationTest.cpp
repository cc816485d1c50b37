// processBlock must not touch the heap: it runs on the host's audio thread.
//
// The global allocation functions of this test program are replaced by counting versions. Only
// allocations made on a thread that has switched counting on are counted, so the MIDI input thread,
// the port's sender thread and the message thread may allocate freely meanwhile.

#include "ProcessorHarness.h"

#include <csignal>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool countingOnThisThread = false;
std::atomic<long> countedAllocations{0};
// With VANTLE_TRAP_COUNTED_ALLOCATIONS set, a counted allocation raises SIGTRAP, so a debugger shows where it
// was.
const bool trapCounted = std::getenv("VANTLE_TRAP_COUNTED_ALLOCATIONS") != nullptr;

void count()
{
    countedAllocations.fetch_add(1, std::memory_order_relaxed);
    if (trapCounted)
    {
#if defined(SIGTRAP)
        std::raise(SIGTRAP);
#else
        std::abort();
#endif
    }
}

} // namespace

// JUCE's containers (MidiBuffer, Array, MemoryBlock, HeapBlock) allocate with malloc, not operator new,
// so with glibc the C allocation functions of this program are counted as well. Under AddressSanitizer,
// which must own malloc, only operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
#define VANTLE_MALLOC_IS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTLE_MALLOC_IS_SANITIZED 1
#endif
#endif
#if defined(__GLIBC__) && !defined(VANTLE_MALLOC_IS_SANITIZED)
#define VANTLE_COUNTS_MALLOC 1
extern "C"
{
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* p, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);

    void* malloc(std::size_t size) noexcept
    {
        if (countingOnThisThread)
            count();
        return __libc_malloc(size);
    }

    void* calloc(std::size_t n, std::size_t size) noexcept
    {
        if (countingOnThisThread)
            count();
        return __libc_calloc(n, size);
    }

    void* realloc(void* p, std::size_t size) noexcept
    {
        if (countingOnThisThread)
            count();
        return __libc_realloc(p, size);
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        if (countingOnThisThread)
            count();
        return __libc_memalign(alignment, size);
    }
}
#else
#define VANTLE_COUNTS_MALLOC 0
#endif

namespace
{
void* allocate(std::size_t size)
{
    if (!VANTLE_COUNTS_MALLOC && countingOnThisThread)
        count();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

#if !defined(_WIN32) // Windows has no aligned_alloc; over-aligned allocations stay uncounted there
void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (!VANTLE_COUNTS_MALLOC && countingOnThisThread)
        count();
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
#endif

// Counts heap allocations made on the calling thread while it lives.
class AllocationCounter
{
public:
    AllocationCounter()
    {
        countedAllocations = 0;
        countingOnThisThread = true;
    }
    ~AllocationCounter() { countingOnThisThread = false; }
    long count() const { return countedAllocations.load(); }
};
} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#if !defined(_WIN32)
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
#endif

namespace
{
using namespace vantle::test;

class ProcessorAllocation : public ProcessorTestBase
{
};

TEST_F(ProcessorAllocation, CounterSeesAllocationsOnItsThreadOnly)
{
    std::atomic<bool> go{false}, done{false};
    std::thread other(
        [&]
        {
            while (!go)
                std::this_thread::yield();
            delete new int(4);
            done = true;
        });
    long counted = 0;
    {
        AllocationCounter counter;
        delete new int(3);
        go = true;
        while (!done)
            std::this_thread::yield();
        counted = counter.count();
    }
    other.join();
    EXPECT_EQ(counted, 1);
}

#if VANTLE_COUNTS_MALLOC
TEST_F(ProcessorAllocation, CounterSeesJuceContainersThatUseMalloc)
{
    long counted = 0;
    {
        AllocationCounter counter;
        juce::MemoryBlock block(1000);
        juce::MidiBuffer buffer;
        buffer.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
        counted = counter.count();
    }
    EXPECT_GE(counted, 2);
}
#endif

TEST_F(ProcessorAllocation, ProcessBlockAllocatesNothing)
{
    auto processor = makeProcessor();
    // The synthesizer's side only counts: immediate sends (bank select and program change) reach the
    // receiver on the audio thread itself, and a recording receiver would allocate there.
    std::atomic<int> received{0};
    vantle::VirtualMidiSink synth(uniqueDeviceName("synth in"),
                                  [&](const juce::MidiMessage&) { ++received; });
    processor->getLink().selectOutputPort(processor->getLink().getOutputDevices().indexOf(synth.getName()) +
                                          1);
    ASSERT_TRUE(processor->getLink().isOutputOpen());
    vantle::VirtualMidiSource synthOut(uniqueDeviceName("synth out"));
    connectInput(*processor, synthOut);
    processor->getLink().setThruMidiInToHost(true);
    processor->getLink().setThruHostToMidiOut(true);
    processor->getLink().setClockOn(true);

    TestPlayHead playHead;
    playHead.info.setBpm(140.0);
    playHead.info.setPpqPosition(0.0);
    playHead.info.setIsPlaying(true);
    playHead.info.setIsLooping(true);
    playHead.info.setLoopPoints(juce::AudioPlayHead::LoopPoints{0.0, 2.0});
    processor->setPlayHead(&playHead);

    constexpr double rate = 48000.0;
    constexpr int n = 512;
    processor->setRateAndBufferSizeDetails(rate, n);
    processor->prepareToPlay(rate, n);

    // What a host hands over: buffers sized once, before processing starts.
    juce::AudioBuffer<float> buffer(2, n);
    juce::MidiBuffer host;
    host.ensureSize(4096);

    long allocations = 0;
    for (int block = 0; block < 400; ++block)
    {
        // MIDI In messages arrive meanwhile and wait for the next block.
        if (block % 3 == 0)
            synthOut.push(juce::MidiMessage::noteOn(1, 40 + block % 40, static_cast<juce::uint8>(90)));
        if (block % 7 == 0)
            synthOut.push(juce::MidiMessage::controllerEvent(1, 74, block % 128));
        if (block % 5 == 0)
            synthOut.waitUntilDelivered(100);

        host.clear();
        host.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
        host.addEvent(juce::MidiMessage::noteOff(1, 60), 100);
        host.addEvent(juce::MidiMessage::pitchWheel(1, 9000), 200);
        host.addEvent(juce::MidiMessage::controllerEvent(1, 1, block % 128), 300);
        if (block % 25 == 0) // host SysEx is forwarded too
        {
            const juce::uint8 sysex[] = {0xF0, 0x01, 0x2A, 0x06, 0x00, 0x01, 0x02,
                                         0x03, 0x04, 0x05, 0x06, 0x07, 0xF7};
            host.addEvent(sysex, static_cast<int>(sizeof(sysex)), 350);
        }
        if (block % 50 == 0)
        {
            host.addEvent(juce::MidiMessage::controllerEvent(1, 32, (block / 50) % 2), 400);
            host.addEvent(juce::MidiMessage::programChange(1, block % 99), 401);
        }

        {
            AllocationCounter counter;
            processor->processBlock(buffer, host);
            allocations += counter.count();
        }

        // The host loops two quarter notes.
        double pos = *playHead.info.getPpqPosition() + 140.0 / 60.0 * n / rate;
        if (pos >= 2.0)
            pos -= 2.0;
        playHead.info.setPpqPosition(pos);
        if (block % 40 == 0) // now and then the editor drains its events, as the message thread does
            processor->getLink().takeEvents();
    }
    EXPECT_EQ(allocations, 0);
    // And the blocks did do their work: clock and forwarded messages reached the synthesizer.
    EXPECT_TRUE(pumpUntil([&] { return received.load() >= 1000; }));
    processor->getLink().selectOutputPort(0);
}
} // namespace
