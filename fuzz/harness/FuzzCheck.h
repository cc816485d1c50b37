#pragma once

// The invariant checks of the fuzz harnesses. A failed check is reported through fuzzCheckFailed, which
// each program that runs the harnesses defines: the libFuzzer programs abort (so the input is kept as a
// crash), the test suite records a test failure.
namespace vantle::fuzz
{
void fuzzCheckFailed(const char* condition, const char* file, int line);
} // namespace vantle::fuzz

// Checks an invariant; on failure reports it and leaves the current input (the harness returns).
#define VANTLE_FUZZ_CHECK(condition)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            ::vantle::fuzz::fuzzCheckFailed(#condition, __FILE__, __LINE__);                                 \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
