#!/usr/bin/env bash
# Installs the Debian 12 packages the Linux build needs. Runs apt-get as root (directly or via sudo).
set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source fst-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libxtst-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-liberation2
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    # The host test in a real DAW: Ardour's headless Lua session tool (ardour7-lua) and VST 3 scanner.
    ardour
    # The sanitizer build and the fuzz programs: clang with its sanitizer and libFuzzer runtimes, and
    # llvm-symbolizer for readable stack traces.
    clang-14 libclang-rt-14-dev llvm-14
)

export DEBIAN_FRONTEND=noninteractive
as_root apt-get update
as_root apt-get install -y --no-install-recommends "${packages[@]}" "$@"
