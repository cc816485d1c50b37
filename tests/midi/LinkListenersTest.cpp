// The link's listener lists: called with no lock held, last added first, and never again once remove()
// has returned, even while another thread is calling.
#include "midi/LinkListeners.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
struct Probe
{
    int id = 0;
    std::vector<int>* order = nullptr;
    std::atomic<int> calls{0};
    std::atomic<bool> gone{false};
    void called()
    {
        EXPECT_FALSE(gone.load()) << "called after it was removed";
        ++calls;
        if (order != nullptr)
            order->push_back(id);
    }
};
} // namespace

TEST(LinkListeners, CallLastAddedFirstAndRefuseDuplicatesAndNull)
{
    LinkListeners<Probe> list;
    std::vector<int> order;
    Probe a{1, &order}, b{2, &order}, c{3, &order};
    EXPECT_TRUE(list.add(&a));
    EXPECT_TRUE(list.add(&b));
    EXPECT_FALSE(list.add(&a));
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_TRUE(list.add(&c));
    list.call([](Probe& p) { p.called(); });
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    list.remove(&b);
    order.clear();
    list.call([](Probe& p) { p.called(); });
    EXPECT_EQ(order, (std::vector<int>{3, 1}));
}

TEST(LinkListeners, AListenerMayRemoveItselfOrAnotherDuringItsCall)
{
    LinkListeners<Probe> list;
    Probe first{1}, second{2};
    list.add(&first);
    list.add(&second);
    // The second (called first) removes itself and the first: neither is called afterwards, and the
    // removal from inside the call does not wait for the call to end.
    list.call(
        [&](Probe& p)
        {
            p.called();
            list.remove(&second);
            list.remove(&first);
        });
    EXPECT_EQ(second.calls.load(), 1);
    EXPECT_EQ(first.calls.load(), 0);
    EXPECT_EQ(list.size(), 0);
}

TEST(LinkListeners, AfterRemoveReturnsAListenerIsNeverCalledAgain)
{
    LinkListeners<Probe> list;
    std::atomic<bool> stop{false};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t)
        callers.emplace_back(
            [&]
            {
                while (!stop.load())
                    list.call(
                        [](Probe& p)
                        {
                            p.called();
                            std::this_thread::yield();
                        });
            });
    for (int round = 0; round < 200; ++round)
    {
        auto probe = std::make_unique<Probe>();
        list.add(probe.get());
        while (probe->calls.load() == 0)
            std::this_thread::yield();
        list.remove(probe.get());
        probe->gone = true; // any call from now on is a failure
        const int callsAtRemoval = probe->calls.load();
        std::this_thread::yield();
        EXPECT_EQ(probe->calls.load(), callsAtRemoval);
    }
    stop = true;
    for (auto& t : callers)
        t.join();
}
