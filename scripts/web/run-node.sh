#!/usr/bin/env bash
# Runs a program of the browser build under Node.js, as CTest and the scripts do:
#
#   scripts/web/run-node.sh build-web/timber-isles.js simulate --seconds 120
#
# Every such program has process id 42, so temporary names made from the process id would clash
# between programs running side by side: each run gets a temporary folder of its own.
# Node.js 18 and later would fetch the .wasm with its own fetch(), which does not read local
# paths; without it the Emscripten loader reads the file.
set -uo pipefail
node=$(command -v node || command -v nodejs)
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/timber-web-XXXXXX")
export TMPDIR
"$node" --no-experimental-fetch "$@"
status=$?
rm -rf "$TMPDIR"
exit $status
