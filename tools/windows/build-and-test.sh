#!/usr/bin/env bash
# The Windows x86-64 VST 2 plug-in: cross-built with Debian's MinGW-w64 toolchain and tested under
# Wine, headless (Xvfb).
#
#   tools/windows/build-and-test.sh [--build-only] [--all-tests]
#
#   --build-only   build the DLL and the test programs, run nothing
#   --all-tests    also build and run the engine and plug-in tests under Wine, not only the VST 2
#                  host test
#
# Steps: install what is missing with apt-get; build zlib, libpng, libjpeg and GoogleTest for MinGW
# (third_party/mingw-deps, cached in $VANTLE_MINGW_DEPS, by default ~/.cache/vantle/mingw-deps);
# configure and build in $VANTLE_WIN_BUILD (by default build-win in the repository); check that the
# DLL exports VSTPluginMain and imports only system DLLs; run the VST 2 host test with CTest under
# Wine, in a throw-away Wine prefix inside the build folder; check the files the plug-in leaves in
# the Wine user's application-data folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${VANTLE_WIN_BUILD:-$repo/build-win}
deps=${VANTLE_MINGW_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/vantle/mingw-deps}

# The settings folder is removed before the run, so the first plug-in instance finds neither file: it
# writes the settings block when it starts and, when it goes away, the whole mirror of the banks, as a
# missing file gets all of it (later instances store only what they changed themselves). So after the
# run both files must be in the Wine user's roaming application-data folder with their sizes. With 0
# here, only files that exist are checked.
expect_settings_files=1

started=$((SECONDS - ${VANTLE_WIN_ELAPSED:-0}))
phase() { printf '== windows: %s (%ds)\n' "$1" $((SECONDS - started)); }

# The tests, run under Xvfb (the script calls itself through xvfb-run with --wine-tests).
run_tests() {
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        phase "creating Wine prefix $WINEPREFIX"
        wine wineboot --init >/dev/null 2>&1 || true
        timeout 120 wineserver -w || wineserver -k
    fi
    # Xvfb has no window manager. Wine hands top-level windows to one by default and, hiding such a
    # window, waits two seconds for the manager to confirm; every popup menu (and each of its shadow
    # windows) would then cost seconds. Wine places the windows itself instead.
    if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg"; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        timeout 60 wineserver -w || wineserver -k
    fi
    local user_dirs=("$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
    local appdata=
    local d
    for d in "${user_dirs[@]}"; do
        [[ $d == */users/Public/* ]] || appdata=$d
    done
    [[ -n $appdata ]] || { echo "windows: no application-data folder in $WINEPREFIX" >&2; return 1; }
    local settings=$appdata/Vantlettings
    rm -rf "$settings"

    phase "tests under Wine"
    local rc=0
    ctest --test-dir "$build" "${labels[@]}" --output-on-failure --timeout 300 || rc=$?
    # Wine's services end a few seconds after the last program; the prefix is then at rest.
    timeout 60 wineserver -w || wineserver -k

    phase "settings folder $settings"
    local name size expected
    for entry in ph12plugstV2.dat:400 Ph12_data.dat:811034; do
        name=${entry%%:*}
        expected=${entry##*:}
        if [[ -f $settings/$name ]]; then
            size=$(stat -c %s "$settings/$name")
            if [[ $size == "$expected" ]]; then
                echo "windows: $name: $size bytes"
            else
                echo "windows: $name: $size bytes, expected $expected" >&2
                rc=1
            fi
        elif ((expect_settings_files)); then
            echo "windows: $name missing" >&2
            rc=1
        else
            echo "windows: $name not written (not expected yet)"
        fi
    done
    return $rc
}

build_only=0
all_tests=0
for arg in "$@"; do
    case $arg in
    --build-only) build_only=1 ;;
    --all-tests) all_tests=1 ;;
    --wine-tests)
        read -ra labels <<<"${VANTLE_CTEST_LABELS:-}"
        run_tests
        exit $?
        ;;
    *) echo "usage: $0 [--build-only] [--all-tests]" >&2; exit 2 ;;
    esac
done

# --- Packages -----------------------------------------------------------------------------------
packages=(cmake ninja-build ccache dpkg-dev g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth
    juce-modules-source fst-dev googletest)
missing=()
for p in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
    phase "installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- Third-party libraries for MinGW ------------------------------------------------------------
phase "third-party libraries"
"$repo/third_party/mingw-deps/build.sh" "$deps"

# --- Configure and build ------------------------------------------------------------------------
# Compiler caching across clones of the repository: paths inside it are hashed relative to it.
export CCACHE_BASEDIR=$repo
phase "configure $build"
mkdir -p "$build"
cmake -G Ninja -S "$repo" -B "$build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DVANTLE_MINGW_DEPS="$deps" \
    -DVANTLE_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }

targets=(Vantle_VST vantle_vst2_host_tests vantle_vst2_editor_tests)
if ((all_tests)); then
    targets+=($(sed -n 's/^\s*vantle_add_test_area(\([a-z_]*\) .*/\1/p' "$repo/tests/CMakeLists.txt"))
fi
phase "build ${targets[*]}"
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

dll=$(find "$build/src/plugin/Vantle_artefacts" -path '*/VST/*.dll' | head -n 1)
[[ -f $dll ]] || { echo "windows: the VST 2 DLL was not built" >&2; exit 1; }
phase "built $dll ($(stat -c %s "$dll") bytes)"

# The DLL must load on a bare Windows: the C++ runtime, libgcc, winpthreads and the image libraries
# are linked in, so only system DLLs are imported.
objdump=x86_64-w64-mingw32-objdump
headers=$("$objdump" -p "$dll")
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
foreign=$(grep -iE '^(lib|zlib|.*pthread|.*gcc|.*stdc)' <<<"$imports" || true)
if [[ -n $foreign ]]; then
    echo "windows: the DLL imports non-system DLLs:" $foreign >&2
    exit 1
fi
grep -qE '^\s*\[\s*[0-9]+\] VSTPluginMain$' <<<"$headers" ||
    { echo "windows: the DLL does not export VSTPluginMain" >&2; exit 1; }
echo "windows: exports VSTPluginMain; imports" $imports

((build_only)) && { phase "done (build only)"; exit 0; }

# --- Tests under Wine ---------------------------------------------------------------------------
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installers on first start
export WINEARCH=win64

labels=(-L vst2host)
((all_tests)) && labels=()

# Xvfb gives Wine a display for the duration of the tests; this script runs again inside it.
export VANTLE_WIN_BUILD=$build VANTLE_WIN_ELAPSED=$((SECONDS - started)) VANTLE_CTEST_LABELS="${labels[*]}"
rc=0
xvfb-run -a "$0" --wine-tests || rc=$?
phase "done"
exit $rc
