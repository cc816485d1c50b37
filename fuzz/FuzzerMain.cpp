// A libFuzzer program around one harness (VANTLE_FUZZ_HARNESS_NAME).
#include "FuzzCheck.h"
#include "FuzzHarness.h"

#include <cstdio>
#include <cstdlib>

namespace vantle::fuzz
{
void fuzzCheckFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "\n==== invariant broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}
} // namespace vantle::fuzz

namespace
{
vantle::fuzz::FuzzHarness* harness = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vantle::fuzz::prepareFuzzEnvironment();
    // Kept for the whole run; reachable from here, so the leak checker does not count it.
    harness = vantle::fuzz::makeHarness(VANTLE_FUZZ_HARNESS_NAME).release();
    if (harness == nullptr)
    {
        std::fprintf(stderr, "unknown harness %s\n", VANTLE_FUZZ_HARNESS_NAME);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    harness->run(data, size);
    return 0;
}
