#!/usr/bin/env bash
# Builds the libFuzzer programs (clang 14, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each
# harness for a number of seconds or of inputs, one after the other, in a single low-priority process.
#
#   tools/fuzz.sh [--seconds N] [--runs N] [--build-only] [--corpus DIR] [TARGET...]
#
#   TARGET        midi_input sysex file_readers link_startup state_chunks host_midi (default: all)
#   --seconds N   run each target for N seconds (default 30 when --runs is not given)
#   --runs N      run each target for N inputs (with --seconds too: whichever limit comes first)
#   --build-only  configure and build, run nothing
#   --corpus DIR  keep the inputs each target finds in DIR/<target> (default build-fuzz/corpus)
#
# Every run starts from the seed inputs (written by vantle_fuzz_seeds from the plug-in's own data), the
# inputs that once failed (fuzz/regressions/<target>) and the corpus kept so far. A failing input is
# written to build-fuzz/crashes/<target>/; fix the fault, then copy the input into
# fuzz/regressions/<target>/ so that the test suite replays it from then on.
# Prints one line per target (inputs run, coverage, corpus size, result); exits non-zero when any target
# failed. The build folder is build-fuzz (VANTLE_FUZZ_BUILD overrides it).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTLE_FUZZ_BUILD:-$repo/build-fuzz}"
all_targets=(midi_input sysex file_readers link_startup state_chunks host_midi)

seconds=""
runs=""
build_only=0
corpus="$build/corpus"
targets=()
while (($#)); do
    case "$1" in
    --seconds) seconds="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    --build-only) build_only=1 ;;
    --corpus) corpus="$2"; shift ;;
    -h | --help) sed -n '2,20p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
    esac
    shift
done
((${#targets[@]})) || targets=("${all_targets[@]}")
[ -n "$seconds$runs" ] || seconds=30

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-/work}"
# Configured once; later runs only build (configuring again would regenerate the embedded data and
# relink everything). Warnings stay errors in the g++ build; clang's own extra warnings are shown here
# but do not stop it.
if [ ! -f "$build/CMakeCache.txt" ]; then
    mkdir -p "$build"
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
        -DCMAKE_C_FLAGS_RELEASE=-O1 -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
        -DVANTLE_FUZZ=ON -DVANTLE_WERROR=OFF -DVANTLE_BUILD_BENCHMARKS=OFF >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log" >&2; rm -f "$build/CMakeCache.txt"; exit 1; }
fi
cmake --build "$build" -j "$(nproc)" --target vantle_fuzz_all
((build_only)) && exit 0

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$build/fuzz/vantle_fuzz_seeds" "$seeds" >/dev/null

# The input size each harness needs: whole bank files and state chunks are about 100 KB.
max_len() {
    case "$1" in
    file_readers) echo 131072 ;;
    state_chunks) echo 110000 ;;
    link_startup) echo 20000 ;;
    midi_input) echo 16384 ;;
    *) echo 8192 ;;
    esac
}
dict() {
    case "$1" in
    midi_input | sysex | host_midi) echo "$repo/fuzz/dict/midi.dict" ;;
    *) echo "$repo/fuzz/dict/files.dict" ;;
    esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
summary=()
for t in "${targets[@]}"; do
    program="$build/fuzz/vantle_fuzz_$t"
    [ -x "$program" ] || { echo "no fuzz target $t" >&2; exit 2; }
    mkdir -p "$corpus/$t" "$build/crashes/$t"
    regressions=()
    [ -d "$repo/fuzz/regressions/$t" ] && regressions=("$repo/fuzz/regressions/$t")
    limit=()
    [ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
    [ -n "$runs" ] && limit+=(-runs="$runs")
    log="$corpus/$t.log"
    echo "== fuzz $t (${runs:+$runs inputs}${runs:+${seconds:+ or }}${seconds:+$seconds s})"
    rc=0
    nice -n 19 "$program" "${limit[@]}" -max_len="$(max_len "$t")" -dict="$(dict "$t")" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$t/" \
        "$corpus/$t" "$seeds/$t" "${regressions[@]}" >"$log" 2>&1 || rc=$?
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    if ((rc != 0)); then
        failed=1
        result="FAILED (exit $rc, see $log and $build/crashes/$t/)"
        tail -40 "$log" >&2
    else
        result="ok"
    fi
    summary+=("$(printf '%-13s inputs %-10s edges %-6s features %-7s corpus %-6s %s' "$t" "${inputs:-?}" \
        "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result")")
done
printf '%s\n' "${summary[@]}"
exit "$failed"
