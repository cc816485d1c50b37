#!/bin/sh
# Runs one Windows program under Wine for CTest (the cross build's CMAKE_CROSSCOMPILING_EMULATOR).
# The first Wine program of a session starts Wine's background services, and they inherit its
# standard output; CTest would then wait for a pipe that never closes. The output therefore goes
# through a file, and the services keep only that file open.
out=$(mktemp "${TMPDIR:-/tmp}/vantle-wine-run.XXXXXX") || exit 1
wine "$@" >"$out" 2>&1
rc=$?
cat "$out"
rm -f "$out"
exit $rc
