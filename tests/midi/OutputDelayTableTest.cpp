#include "midi/LinkFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantle::test
{
// The setup panel hands the whole delay table back on the message thread while the audio thread reads
// the delay of its sample rate for every clock block: each read gives an entry of the old table or of
// the new one, never anything else.
TEST_F(LinkTest, ReplacingTheDelayTableNeverShowsTheAudioThreadAnotherValue)
{
    MidiCntrState link;
    const juce::Array<int> first{10, 11, 12, 13, 14, 15, 16};
    const juce::Array<int> second{20, 21, 22, 23, 24, 25, 26};
    link.setOutputDelays(0, first);
    const int rates[] = {44100, 48000, 88200, 96000, 176400, 192000};

    std::atomic<bool> stop{false};
    std::atomic<int> wrongReads{0};
    std::atomic<int> reads{0};
    std::thread audio(
        [&]
        {
            for (int n = 0; !stop.load(); ++n)
            {
                const int index = n % 6;
                link.setSampleRate(rates[index]);
                const double delay = link.outputDelayMs();
                if (delay != first[index] && delay != second[index])
                    ++wrongReads;
                ++reads;
            }
        });
    for (int n = 0; n < 20000; ++n)
        link.setOutputDelays(0, (n % 2) == 0 ? second : first);
    waitUntil([&] { return reads.load() > 1000; }, 2000);
    stop = true;
    audio.join();
    EXPECT_EQ(wrongReads.load(), 0);
    EXPECT_GT(reads.load(), 0);
}
} // namespace vantle::test
