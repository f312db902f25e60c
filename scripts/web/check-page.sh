#!/usr/bin/env bash
# Serves the page on a free port of 127.0.0.1, opens it in headless Chromium and checks that the
# game draws its frames without an error; writes the last frame as a screenshot.
#
#   scripts/web/check-page.sh [PAGE_DIR] [SCREENSHOT] [FRAMES]
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
page=${1:-$repo/build-web/page}
screenshot=${2:-$repo/build-web/page-check.png}
frames=${3:-120}
for tool in python3 node chromium; do
    command -v "$tool" >/dev/null || { echo "check-page: $tool is missing (scripts/web/setup.sh installs it)" >&2; exit 2; }
done

log=$(mktemp)
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$page" >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
port=""
for _ in $(seq 50); do
    port=$(grep -oE 'port [0-9]+' "$log" | grep -oE '[0-9]+' | head -n 1 || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "check-page: the server did not start" >&2; cat "$log" >&2; exit 1; }
node "$repo/scripts/web/page-check.mjs" "http://127.0.0.1:$port/index.html" "$screenshot" "$frames"
