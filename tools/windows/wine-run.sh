#!/bin/sh
# Runs one Windows program under Wine for CTest (the cross build's CMAKE_CROSSCOMPILING_EMULATOR).
# The first Wine program of a session starts Wine's background services, and they inherit its
# standard output; CTest would then wait for a pipe that never closes. The output therefore goes
# through a file, and the services keep only that file open.
#
# Now and then Wine fails to start a program at all: it exits at once, having printed nothing. Our
# test programs always print something, so a run that failed without a word is Wine's failure, not the
# program's, and is tried once more.
out=$(mktemp "${TMPDIR:-/tmp}/vantle-wine-run.XXXXXX") || exit 1
for attempt in 1 2; do
    wine "$@" >"$out" 2>&1
    rc=$?
    if [ "$rc" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
        break
    fi
    echo "wine-run: Wine ended with exit code $rc before the program printed anything; running it again"
    sleep 1
done
cat "$out"
rm -f "$out"
exit $rc
