#!/usr/bin/env bash
# Takes the screenshots the AppStream metainfo lists (packaging/metainfo.xml.in), from the game
# itself in a 1280x720 window under Xvfb: the first island as a new game opens, the bot chopping a
# while later, and a game the bot has played on for twenty minutes. The same seed takes the same
# pictures. Publish OUT_DIR at <TIMBER_WEBSITE>/screenshots/<version>/.
#   make-screenshots.sh GAME OUT_DIR
set -euo pipefail
game=${1:?usage: make-screenshots.sh GAME OUT_DIR}
out=${2:?usage: make-screenshots.sh GAME OUT_DIR}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shoot() { # NAME FRAMES [play options]
    local name=$1 frames=$2
    shift 2
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" play --data-dir "$data" --window 1280x720 --mute \
        --seed 3 --frames "$frames" --screenshot "$out/$name.png" "$@" >/dev/null
}

shoot first-island 120
rm -rf "${data:?}"/*
shoot chopping 900 --autoplay --ads watch
"$game" simulate --data-dir "$data" --seconds 1200 --autoplay --ads watch --seed 3 >/dev/null
shoot later 240 --autoplay --ads watch
ls "$out"/first-island.png "$out"/chopping.png "$out"/later.png
