#!/usr/bin/env bash
# Builds everything (all plug-in formats, tools, tests, benchmarks) and runs the whole test suite.
# Tests run with HOME pointing at a temporary folder (our test main sets it), under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

scripts/linux-packages.sh

echo "== Linux build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

echo "== Linux tests"
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
HOME="$test_home" xvfb-run -a ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

echo "== Engine and MIDI link tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTLE_TSAN=ON -DVANTLE_BUILD_PLUGIN=OFF \
    -DVANTLE_BUILD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target vantle_midi_tests vantle_model_tests
# Address-space randomisation off where the machine allows it: GCC's ThreadSanitizer fails on some
# kernels' memory layouts without it.
no_aslr=()
if setarch "$(uname -m)" -R true 2>/dev/null; then no_aslr=(setarch "$(uname -m)" -R); fi
HOME="$test_home" "${no_aslr[@]}" ctest --test-dir build-tsan -L engine --output-on-failure -j "$jobs" --timeout 600

echo "== Engine, plug-in and fuzz-replay tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# One clang build serves both this run and the fuzz programs (tools/fuzz.sh configures it).
tools/fuzz.sh --build-only
sanitized_tests=(vantle_model_tests vantle_midi_tests vantle_plugin_tests vantle_fuzz_replay_tests)
cmake --build build-fuzz -j "$jobs" --target "${sanitized_tests[@]}"
for t in "${sanitized_tests[@]}"; do
    HOME="$test_home" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        xvfb-run -a "build-fuzz/tests/$t" --gtest_brief=1
done

echo "== Fuzz smoke runs: every target for 20 seconds"
tools/fuzz.sh --seconds 20 --corpus "$test_home/fuzz-corpus"

echo "== Windows x86-64 VST 2: cross build and tests under Wine"
tools/windows/build-and-test.sh --all-tests
