#!/usr/bin/env bash
# Screenshots of the HUD and the settings screen at a window size, for looking at the layout:
#   tools/settings_screenshots.sh BUILD_DIR OUT_DIR [WxH ...]
# Runs the game under Xvfb, clicks the HUD's gear with xdotool and saves frames with the game's
# screenshot key (F12). Needs xvfb-run and xdotool.
set -euo pipefail
build=${1:?build directory}
out=${2:?output directory}
shift 2
sizes=("${@:-1280x720}")
mkdir -p "$out"
for size in "${sizes[@]}"; do
    width=${size%x*}
    height=${size#*x}
    work=$(mktemp -d)
    data=$work/data
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash -c '
        "$0" play --data-dir "$1" --window "$2" &
        game=$!
        sleep 8
        window=$(xdotool search --sync --name "Timber Isles" | head -1)
        xdotool key --window "$window" F12
        sleep 1
        # The gear: left of the counters, 256 + 28 layout units from the right edge, 48 down, at
        # the scale the desktop gives the panels in this window (UiDrawer::PanelScale: 720 lines
        # tall, at least 940 units wide).
        scale=$(python3 -c "print(min($4 / 720, $3 / 940))")
        x=$(python3 -c "print(int($3 - 284 * $scale))")
        y=$(python3 -c "print(int(48 * $scale))")
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 1.5
        xdotool key --window "$window" F12
        sleep 1
        kill "$game"
        wait "$game" || true
    ' "$build/timber-isles" "$data" "$size" "$width" "$height"
    # The screenshot key writes next to the data directory, in the order taken.
    names=(hud settings)
    i=0
    for shot in $(ls "$work/Screenshots" | sort); do
        mv "$work/Screenshots/$shot" "$out/${names[$i]}_${size}.png"
        i=$((i + 1))
    done
    rm -rf "$work"
done
ls -l "$out"
