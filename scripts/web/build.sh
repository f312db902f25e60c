#!/usr/bin/env bash
# Builds the game with Emscripten into build-web/ (after scripts/web/setup.sh): the headless
# game, the tests and the benchmarks for Node.js, and the page for the browser.
#
#   scripts/web/build.sh [TARGET...]      (default: everything)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-web}
jobs=${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export NODE_PATH=/usr/share/nodejs

bash "$repo/scripts/web/setup.sh" "$build/deps"
emcmake cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" \
    -DTIMBER_CHEATS="${CHEATS:-ON}" -DTIMBER_WEB_DEPS="$build/deps" \
    -DCMAKE_PROJECT_TOP_LEVEL_INCLUDES="$repo/cmake/WebDependencies.cmake" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
