#!/usr/bin/env bash
# The browser build's part of CI: installs what it needs, builds the page and plays it in headless
# Chromium (tests/web/page_plays.mjs). Where Emscripten or Chromium cannot be installed (no
# network, no package source, no sudo) it says so and is skipped, so the rest of CI still counts.
# The tests of the game itself run natively in CI; `make web-test` also runs them under Node.js.
#
#   scripts/web/ci.sh        (JOBS: parallel jobs, WEB_CI_MINUTES: the bound on the whole part)
#
# On a fresh clone with two cores this part took about nine minutes (the libraries built from
# Debian's sources three and a half, the page four, the play in Chromium one and a half); the
# page's compressed copies add about a quarter of a minute and its test as an app, offline and in
# a frame, about one and a half (measured on the loaded development machine, not on two cores),
# which the bound of eleven allows.
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-web}
minutes=${WEB_CI_MINUTES:-11}
started=$SECONDS

missing_tools() {
    for tool in emcc chromium node; do
        command -v "$tool" >/dev/null || echo -n "$tool "
    done
}

if ! setup_log=$(bash "$repo/scripts/web/setup.sh" "$build/deps" 2>&1); then
    echo "$setup_log" | tail -n 8
    missing=$(missing_tools)
    if [ -n "$missing" ]; then
        echo "web: SKIPPED: ${missing}could not be installed (see above)"
        exit 0
    fi
    echo "web: FAILED: the tools are installed, but scripts/web/setup.sh failed (see above)"
    exit 1
fi
echo "web: tools ready after $((SECONDS - started)) s"

left=$((minutes * 60 - (SECONDS - started)))
timeout "$left" bash "$repo/scripts/web/build.sh" timber-isles-page
status=$?
if [ $status -eq 124 ]; then
    echo "web: FAILED: the page was not built within the bound of $minutes minutes"
    exit 1
elif [ $status -ne 0 ]; then
    echo "web: FAILED: the page did not build (see above)"
    exit 1
fi
echo "web: page built after $((SECONDS - started)) s"

left=$((minutes * 60 - (SECONDS - started)))
if ! timeout "$left" ctest --test-dir "$build" -R '^web_' --output-on-failure; then
    echo "web: FAILED"
    exit 1
fi
echo "web: passed in $((SECONDS - started)) s"
