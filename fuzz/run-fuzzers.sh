#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build side by side for SECONDS each, starting from the seeds in
# fuzz/corpus/<target>/ and the corpus earlier runs grew in BUILD_DIR/corpus/<target>/ (the seeds
# are never written to). A crash, hang, leak or failed check leaves its input in
# BUILD_DIR/artifacts/<target>/ and fails the run.
# Usage: fuzz/run-fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."
build="$1"
seconds="$2"

pids=()
targets=()
for program in "$build"/fuzz/fuzz_*; do
    [ -x "$program" ] || continue
    target="${program##*/fuzz_}"
    # Room for a preferences file and a run of changes; the others take the size of their seeds.
    length=()
    [ "$target" = preferences ] && length=(-max_len=4096)
    # world_play keeps one game world for all its inputs, so what one input builds the next frees:
    # no input balances its allocations, and a leak check after each would only slow it down.
    # game_start checks whole games for leaks. Its games reach so much code that weighing every
    # feature's rarity after each input (the entropic schedule) would take a third of its time.
    [ "$target" = world_play ] && length+=(-detect_leaks=0 -entropic=0)
    mkdir -p "$build/corpus/$target" "$build/artifacts/$target" "$build/logs"
    # A single input that takes seconds is a hang to look at; memory past 2 GB is a finding too.
    "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "${length[@]}" \
        -artifact_prefix="$build/artifacts/$target/" \
        "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
    targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 2; }

failed=0
for i in "${!pids[@]}"; do
    target="${targets[$i]}"
    log="$build/logs/$target.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, no finding"
    else
        failed=1
        echo "fuzz_$target: FINDING, input kept in $build/artifacts/$target/; from $log:"
        sed -n '/ERROR\|runtime error/,$p' "$log" | head -n 60
    fi
done
exit $failed
