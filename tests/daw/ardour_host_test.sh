#!/usr/bin/env bash
# The plug-in in a real DAW: Ardour 7 run headless through ardour7-lua with the Dummy audio back end.
#
#   ardour_host_test.sh LV2  LV2_BUNDLE_FOLDER
#   ardour_host_test.sh VST3 VST3_BUNDLE_FOLDER
#
# Creates a session with one MIDI track carrying the plug-in as its instrument, checks what Ardour sees,
# sets "A Pitch 1" by name, rolls the transport, saves and quits, and checks that the edit changed the
# plug-in's saved state at the byte of "A Pitch 1" and nowhere else; then reopens the session in a new
# process and checks that the plug-in's saved state (and for VST 3 the value) came back identical. For
# VST 3 it also reopens a copy from which Ardour's own copy of the parameter values was removed, so that
# only the plug-in's state chunk can restore the value. (Ardour 7.3 keeps no copy of LV2 property values
# and shows 0 for them after a reload, so LV2 is judged by the saved state alone.)
#
# Everything happens in a temporary folder that is HOME and every XDG folder, so the test may run in
# parallel with others and never touches the user's Ardour configuration or plug-in folders.
set -uo pipefail

format=${1:-}
bundle_arg=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
session_script="$here/ArdourSession.lua"
diff_script="$here/StateDiff.lua"
session_name=vantle
ardour_lib=/usr/lib/ardour7
started=$SECONDS

fail() {
    echo "Ardour host test ($format): FAILED: $*" >&2
    exit 1
}

note() {
    printf 'Ardour host test (%s), %3ss: %s\n' "$format" "$((SECONDS - started))" "$*"
}

[[ $format == LV2 || $format == VST3 ]] || fail "the first argument must be LV2 or VST3, not '$format'"
[[ -d $bundle_arg ]] || fail "no $format bundle folder at '$bundle_arg' (build the plug-in first)"
bundle=$(cd "$bundle_arg" && pwd)
command -v ardour7-lua > /dev/null ||
    fail "ardour7-lua not found: install Debian's ardour package (scripts/linux-packages.sh does)"

work=$(mktemp -d "${TMPDIR:-/tmp}/vantle-ardour-$format.XXXXXX") || fail "cannot create a temporary folder"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export XDG_STATE_HOME="$HOME/.local/state" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Only our own LV2 bundle is on the LV2 path (an empty folder when testing VST 3).
export LV2_PATH="$work/lv2"
mkdir -p "$LV2_PATH"

# run_lua SCRIPT LOG_NAME ARGS...: one ardour7-lua process running a script of this folder; fails the
# test with the script's own message (and the step it was at) unless the script reports a result.
run_lua() {
    local script=$1 log="$work/$2.log"
    shift 2
    timeout 90 ardour7-lua "$script" "$@" > "$log" 2>&1
    local status=$?
    if [[ $status != 0 ]] || ! grep -q '^RESULT ' "$log"; then
        local last_step reason
        last_step=$(grep '^STEP ' "$log" | tail -n 1 | cut -c6-)
        reason=$(grep -o 'FAIL: .*' "$log" | tail -n 1 | cut -c7-)
        [[ $status == 124 ]] && reason="ardour7-lua did not finish within 90 s"
        [[ -z $reason ]] && reason="ardour7-lua ended with status $status"
        echo "---- last lines of the ardour7-lua output ($(basename "$script") $*):" >&2
        grep -v '^ALSA lib' "$log" | tail -n 25 >&2
        fail "'$(basename "$script") $*' at step '${last_step:-start}': $reason"
    fi
    sed -n 's/^RESULT //p' "$log"
}

# run_step LOG_NAME ARGS...: one step of ArdourSession.lua; prints the value it reports, if any.
run_step() {
    local results
    results=$(run_lua "$session_script" "$@") || exit 1
    grep -qx 'done' <<< "$results" || fail "'$*' did not finish"
    sed -n 's/^value //p' <<< "$results"
}

# plugin_state SESSION_FOLDER SNAPSHOT: the plug-in's state as Ardour saved it in that snapshot.
plugin_state() {
    local session_file="$1/$2.ardour"
    [[ -f $session_file ]] || fail "Ardour wrote no $session_file"
    if [[ $format == VST3 ]]; then
        # The VST 3 state (component and controller chunks) is one base64 element in the session file.
        sed -n 's:.*<chunk>\(.*\)</chunk>.*:\1:p' "$session_file"
    else
        # LV2 state lives in the session's plugins/ folder, in the state folder the snapshot names.
        local state_dir
        state_dir=$(sed -n 's/.*<lv2 .*state-dir="\([^"]*\)".*/\1/p' "$session_file" | head -n 1)
        [[ -n $state_dir ]] || return 0
        local ttl
        ttl=$(find "$1/plugins" -path "*/$state_dir/state.ttl" | head -n 1)
        [[ -n $ttl ]] && sed -n 's/.*StateString> "\([^"]*\)".*/\1/p' "$ttl"
    fi
}

session="$work/session"

if [[ $format == VST3 ]]; then
    note "install the bundle in ~/.vst3 and scan it"
    mkdir -p "$HOME/.vst3"
    cp -r "$bundle" "$HOME/.vst3/" || fail "cannot copy $bundle"
    installed="$HOME/.vst3/$(basename "$bundle")"
    # Ardour trusts its scan cache only when the plug-in's files are older than the cache, counted in
    # whole seconds: backdate the fresh copy.
    find "$installed" -exec touch -h -d "@$(($(date +%s) - 10))" {} + || fail "cannot backdate $installed"
    scanner="$ardour_lib/ardour-vst3-scanner"
    [[ -x $scanner ]] || fail "Ardour's VST 3 scanner $scanner is missing"
    LD_LIBRARY_PATH="$ardour_lib" "$scanner" -f -q "$installed" > "$work/scan.log" 2>&1 ||
        fail "Ardour's VST 3 scan of $installed failed: $(grep -v '^ALSA lib' "$work/scan.log" | tail -n 5)"
    compgen -G "$XDG_CACHE_HOME/ardour7/vst/*.v3i" > /dev/null ||
        fail "Ardour's VST 3 scanner wrote no cache file under $XDG_CACHE_HOME/ardour7/vst"
else
    cp -r "$bundle" "$LV2_PATH/" || fail "cannot copy $bundle"
fi

note "create the session, set \"A Pitch 1\", roll, save"
value=$(run_step create create "$format" "$session" "$session_name") || exit 1
[[ -n $value ]] || fail "the create step reported no value"
saved_state=$(plugin_state "$session" "$session_name")
unedited_state=$(plugin_state "$session" before-edit)
[[ -n $saved_state ]] || fail "no saved plug-in state found in the session"
[[ -n $unedited_state ]] || fail "no plug-in state found in the snapshot saved before the edit"
# The edit must land on "A Pitch 1" and nothing else: in the full state chunk, the first byte of the
# current program record (after the 29-byte header and the 99 programs of 1024 bytes).
note "compare the plug-in's state before and after the edit"
printf '%s' "$unedited_state" > "$work/unedited.state"
printf '%s' "$saved_state" > "$work/saved.state"
changed=$(run_lua "$diff_script" diff "$format" "$work/unedited.state" "$work/saved.state") || exit 1
[[ $changed == "diff 101405" ]] ||
    fail "setting \"A Pitch 1\" changed the state chunk at offsets [${changed#diff }], expected only 101405"

if [[ $format == VST3 ]]; then
    # A copy without Ardour's own parameter values: no <Port> values in the plug-in's state and no
    # controllable values of its parameters, so only the plug-in's chunk can bring the value back.
    cp -r "$session" "$work/chunk-only" || fail "cannot copy the session"
    awk '
        /<Processor .*type="vst3"/ { inside = 1 }
        inside && /<\/Processor>/ { inside = 0 }
        inside && (/<Port id=/ || /<Controllable .*parameter=/) { removed++; next }
        { print }
        END { if (removed < 624) exit 1 }
    ' "$session/$session_name.ardour" > "$work/chunk-only/$session_name.ardour" ||
        fail "could not remove Ardour's parameter values from the session copy"
fi

note "reopen the session in a new process"
if [[ $format == VST3 ]]; then
    reopened_value=$(run_step reopen reopen "$format" "$session" "$session_name" "$value") || exit 1
    note "\"A Pitch 1\" came back as $reopened_value (set to $value)"
else
    run_step reopen reopen "$format" "$session" "$session_name" > /dev/null || exit 1
fi
[[ $(plugin_state "$session" "$session_name") == "$saved_state" ]] ||
    fail "the plug-in's state saved after reopening differs from the state saved before"

if [[ $format == VST3 ]]; then
    note "reopen the copy without Ardour's parameter values"
    chunk_value=$(run_step chunk-only reopen "$format" "$work/chunk-only" "$session_name" "$value") || exit 1
    note "\"A Pitch 1\" came back from the chunk alone as $chunk_value"
    [[ $(plugin_state "$work/chunk-only" "$session_name") == "$saved_state" ]] ||
        fail "the plug-in's state restored from the chunk alone differs from the state saved before"
fi

note "passed"
