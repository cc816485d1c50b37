#!/usr/bin/env bash
# Builds the Standalone editor and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/linux-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Vantle_Standalone
exec "build/src/plugin/Vantle_artefacts/Release/Standalone/Prophet 12 Vantle"
