// Every fuzz harness, run on its seed inputs and on every input that once broke it (fuzz/regressions/
// <harness>/). A harness checks its own invariants; a broken one fails the test here.
#include "FuzzCheck.h"
#include "FuzzHarness.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vantle::fuzz
{
void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    ADD_FAILURE_AT(file, line) << "invariant broken: " << condition;
}
} // namespace vantle::fuzz

namespace
{
using namespace vantle::fuzz;

class JuceForReplay : public ::testing::Environment
{
public:
    void SetUp() override { init = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { init.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> init;
};
::testing::Environment* const juceForReplay = ::testing::AddGlobalTestEnvironment(new JuceForReplay);

void run(FuzzHarness& harness, const juce::MemoryBlock& input)
{
    harness.run(static_cast<const std::uint8_t*>(input.getData()), input.getSize());
}

class FuzzReplayTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(FuzzReplayTest, SeedInputsKeepTheInvariants)
{
    const auto harness = makeHarness(GetParam());
    ASSERT_NE(harness, nullptr);
    const auto seeds = makeSeeds(GetParam());
    EXPECT_FALSE(seeds.empty());
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.name.toStdString());
        run(*harness, seed.bytes);
    }
    // The empty input and a lone byte are inputs too.
    run(*harness, {});
    run(*harness, juce::MemoryBlock(1, true));
}

TEST_P(FuzzReplayTest, InputsThatOnceFailedPassNow)
{
    const auto harness = makeHarness(GetParam());
    ASSERT_NE(harness, nullptr);
    const auto folder = juce::File(VANTLE_FUZZ_REGRESSIONS_DIR).getChildFile(GetParam());
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*"))
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock input;
        ASSERT_TRUE(file.loadFileAsData(input));
        run(*harness, input);
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzReplayTest,
                         ::testing::Values("midi_input", "sysex", "file_readers", "link_startup",
                                           "state_chunks", "host_midi"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
} // namespace
