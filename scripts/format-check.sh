#!/usr/bin/env bash
# Lists every C++ file of the repository that clang-format would change under .clang-format, and
# fails when there is one; `make format` rewrites them. CLANG_FORMAT names the program (by default
# Debian 12's clang-format-14: another version may lay out the same code differently), JOBS how many
# run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
    echo "format-check: $clang_format is not installed (scripts/install-deps.sh --format installs it)" >&2
    exit 2
fi

differing=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -n 25 -P "${JOBS:-$(nproc)}" sh -c \
        'for file; do "$0" --dry-run --Werror "$file" >/dev/null 2>&1 || echo "$file"; done' "$clang_format" |
    sort)
if [ -n "$differing" ]; then
    echo "Not formatted as .clang-format says (make format rewrites them):"
    echo "$differing" | sed 's/^/  /'
    exit 1
fi
