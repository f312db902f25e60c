#!/usr/bin/env bash
# Serves the page of the browser build on 127.0.0.1 (default port 8000), compressed
# (scripts/web/serve.mjs):
#
#   scripts/web/serve.sh [PAGE_DIR] [PORT]
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
page=${1:-$repo/build-web/page}
port=${2:-8000}
[ -f "$page/index.html" ] || { echo "No page in $page: run make web first" >&2; exit 2; }
exec node "$repo/scripts/web/serve.mjs" "$page" "$port"
