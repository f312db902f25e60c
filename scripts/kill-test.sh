#!/usr/bin/env bash
# Kills headless games at random moments and checks, after every kill, that each save the game
# keeps is a good one: the file the run started from, or a whole new save that loads. A torn or
# half-written file, or a save that vanished, fails the test and is kept for a look.
#
# Usage: scripts/kill-test.sh GAME [KILLS]   (GAME: the timber-isles program; KILLS: default 30)
# KILL_SEED=N replays the same kill moments; KILL_GAME_SECONDS sets the game time of each run.
set -euo pipefail
game="$1"
kills="${2:-30}"
seed="${KILL_SEED:-$(date +%s)}"
game_seconds="${KILL_GAME_SECONDS:-300}"
RANDOM=$seed

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
# Where a failing data directory is kept for a look.
kept="${KILL_TEST_KEEP:-$PWD/kill-test-failures}"

# The files that must be good saves after any kill: the progress and the backup of the save before
# it, which the game loads when the progress itself cannot be read. Each is kept here before a run
# and compared after it.
saves=(GameProgress.dat GameProgress.dat.bak)

fail() {
    mkdir -p "$kept"
    cp -r "$data" "$kept/data-$seed-$1"
    echo "kill test (KILL_SEED=$seed): kill $1: $2; the data directory is kept in $kept/data-$seed-$1" >&2
    exit 1
}

# The game takes the place of the shell that runs it, so a kill of the background job hits the game.
play() {
    exec "$game" simulate --autoplay --data-dir "$data" --seconds "$game_seconds" --seed "$1" >/dev/null 2>&1
}

is_good_save() {
    "$game" save dump "$1" >/dev/null 2>&1
}

# Sets outcome: "old" when the file is the one the run started from, "new" when it is another save
# that loads whole, "none" when there was no file before and still is none; anything else fails.
check_save() {
    local kill="$1" name="$2"
    local file="$data/$name" before="$work/before/$name"
    if [ ! -e "$file" ]; then
        [ -e "$before" ] && fail "$kill" "$name is gone"
        outcome=none
    elif [ -e "$before" ] && cmp -s "$file" "$before"; then
        outcome=old
    elif is_good_save "$file"; then
        outcome=new
    else
        fail "$kill" "$name does not load"
    fi
}

# Whole runs first: one makes the first save and one continues it. A third, timed, continues that
# save as every killed run will and tells how long such a run takes here; its save is then undone
# so that the killed runs start from the game it was timed on.
for run in 1 2 3; do
    [ "$run" -eq 3 ] && cp "$data/GameProgress.dat" "$work/timed-from.dat"
    start_ns=$(date +%s%N)
    (play "$run") || { echo "kill test: an unkilled run failed" >&2; exit 1; }
    run_ms=$((($(date +%s%N) - start_ns) / 1000000 + 1))
    is_good_save "$data/GameProgress.dat" || fail 0 "the save of an unkilled run does not load"
done
cp "$work/timed-from.dat" "$data/GameProgress.dat"

declare -A outcomes=([old]=0 [new]=0 [none]=0)
for kill in $(seq 1 "$kills"); do
    rm -rf "$work/before"
    mkdir -p "$work/before"
    for name in "${saves[@]}"; do
        [ -e "$data/$name" ] && cp "$data/$name" "$work/before/$name"
    done
    # Anywhere from the start to a quarter past the usual end, so that some runs are caught saving
    # and some finish.
    delay_ms=$((RANDOM * RANDOM % (run_ms * 5 / 4 + 1)))
    play "$kill" &
    pid=$!
    sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for name in "${saves[@]}"; do
        check_save "$kill" "$name"
        outcomes[$outcome]=$((outcomes[$outcome] + 1))
    done
done
echo "kill test (KILL_SEED=$seed): $kills kills of ${run_ms} ms runs; saves kept as they were:" \
    "${outcomes[old]}, replaced by a new save that loads: ${outcomes[new]}, absent as before:" \
    "${outcomes[none]}; none torn"
