/*
 * Drives the run loop with a counting handler on a pipe: a write makes the read end ready,
 * runFor() turns runOnce() in short slices, and each test checks the calls made and the reference
 * counts left behind.
 */
#include "Vst3PlugFrame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <unistd.h>

// The plug-in under test registers only file descriptors with the host's run loop, so the loop's timers
// and its bookkeeping are checked here with handlers of our own.
namespace
{
using namespace Steinberg;

// Counts its calls and can run a test's action from inside one; it answers no queryInterface,
// since the loop never asks.
class CountingHandler final : public Vst3HostObject<Linux::IEventHandler, Linux::ITimerHandler>
{
public:
    tresult PLUGIN_API queryInterface(const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override
    {
        ++descriptorCalls;
        // Reading the byte drains it; otherwise poll() would report the descriptor ready every
        // round and the count would climb past the writes.
        char byte = 0;
        if (::read(fd, &byte, 1) != 1)
            ++failedReads;
        if (whenCalled)
            whenCalled();
    }
    void PLUGIN_API onTimer() override
    {
        ++timerCalls;
        if (whenCalled)
            whenCalled();
    }

    int descriptorCalls = 0, timerCalls = 0, failedReads = 0;
    std::function<void()> whenCalled;

private:
    ~CountingHandler() override = default;
};

struct Pipe
{
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe()
    {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    void write() { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    int readEnd() const { return ends[0]; }
    int ends[2] = {-1, -1};
};

// Each runOnce() waits at most 5 ms, less when a timer is due sooner, so timers are served close
// to their due times.
void runFor(Vst3PlugFrame& loop, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        loop.runOnce(5);
}

TEST(Vst3PlugFrameTest, CallsTheHandlerOfAReadyDescriptorOncePerWriteAndHoldsItsReferenceUntilUnregistered)
{
    // Both objects start with one reference, the test's own, which the releases at the end give
    // back.
    auto* loop = new Vst3PlugFrame(nullptr);
    auto* handler = new CountingHandler;
    Pipe pipe;
    ASSERT_EQ(loop->registerEventHandler(handler, pipe.readEnd()), kResultTrue);
    // The test's reference plus the one the loop took.
    EXPECT_EQ(handler->references(), 2u);

    runFor(*loop, std::chrono::milliseconds(30));
    EXPECT_EQ(handler->descriptorCalls, 0) << "called without anything to read";
    pipe.write();
    pipe.write();
    runFor(*loop, std::chrono::milliseconds(30));
    // Two bytes and one read per call make two calls.
    EXPECT_EQ(handler->descriptorCalls, 2);
    EXPECT_EQ(handler->failedReads, 0);

    EXPECT_EQ(loop->unregisterEventHandler(handler), kResultTrue);
    // Nothing is left to forget the second time.
    EXPECT_EQ(loop->unregisterEventHandler(handler), kInvalidArgument);
    EXPECT_EQ(loop->registrations(), 0u);
    EXPECT_EQ(handler->references(), 1u);
    pipe.write();
    runFor(*loop, std::chrono::milliseconds(30));
    EXPECT_EQ(handler->descriptorCalls, 2) << "called after it was unregistered";
    handler->release();
    loop->release();
}

TEST(Vst3PlugFrameTest, FiresATimerAtItsIntervalUntilItUnregistersItselfFromItsOwnCall)
{
    auto* loop = new Vst3PlugFrame(nullptr);
    auto* handler = new CountingHandler;
    ASSERT_EQ(loop->registerTimer(handler, 20), kResultTrue);
    // Refused without touching the registration already made.
    EXPECT_EQ(loop->registerTimer(handler, 0), kInvalidArgument);

    runFor(*loop, std::chrono::milliseconds(210));
    // About ten intervals; a loaded machine may delay some calls but never adds any.
    EXPECT_GE(handler->timerCalls, 5);
    // Each due time is counted from the previous call, so 210 ms at 20 ms intervals allows at most
    // ten.
    EXPECT_LE(handler->timerCalls, 10);

    // The handler unregisters itself while callHandler holds an extra reference, so dropping the
    // loop's own one does not end it mid-call.
    handler->whenCalled = [&] { loop->unregisterTimer(handler); };
    const int before = handler->timerCalls;
    runFor(*loop, std::chrono::milliseconds(100));
    EXPECT_EQ(handler->timerCalls, before + 1);
    EXPECT_EQ(loop->registrations(), 0u);
    EXPECT_EQ(handler->references(), 1u);
    handler->release();
    loop->release();
}

TEST(Vst3PlugFrameTest, ADescriptorHandlerUnregisteredByAnotherInTheSameRoundIsNotCalled)
{
    auto* loop = new Vst3PlugFrame(nullptr);
    auto* first = new CountingHandler;
    auto* second = new CountingHandler;
    Pipe pipeOne, pipeTwo;
    loop->registerEventHandler(first, pipeOne.readEnd());
    loop->registerEventHandler(second, pipeTwo.readEnd());
    // Both pipes are ready in the same poll; first is earlier in the list, so second is forgotten
    // before its turn and stillHas skips it.
    first->whenCalled = [&] { loop->unregisterEventHandler(second); };
    pipeOne.write();
    pipeTwo.write();
    runFor(*loop, std::chrono::milliseconds(30));
    EXPECT_EQ(first->descriptorCalls, 1);
    EXPECT_EQ(second->descriptorCalls, 0);
    // The loop's reference went back when first unregistered it.
    EXPECT_EQ(second->references(), 1u);
    // first is still registered, and the loop's reference must go back before the test's release
    // can end it.
    loop->unregisterEventHandler(first);
    first->release();
    second->release();
    loop->release();
}
} // namespace
