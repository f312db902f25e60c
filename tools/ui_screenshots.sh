#!/usr/bin/env bash
# Pictures of the HUD, the upgrade shop, the five offers and the settings with their reset
# question, each drawn in a real window, for looking at the panels at several window sizes:
#   tools/ui_screenshots.sh BUILD_DIR OUT_DIR [WxH ...]
# Runs the tour in the desktop test program (tests/desktop/PanelScreenshots.cpp) under Xvfb.
# TIMBER_SHOTS_UI_SCALE=150 in the environment takes it at that UI scale.
set -euo pipefail
build=${1:?build directory}
out=${2:?output directory}
shift 2
sizes=("${@:-1280x720}")
mkdir -p "$out"
here=$(cd "$(dirname "$0")/.." && pwd)
for size in "${sizes[@]}"; do
    width=${size%x*}
    height=${size#*x}
    TIMBER_SHOTS_DIR=$out TIMBER_SHOTS_SIZE=$size TIMBER_TEST_CONTENT_DIR=$here/content SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 $((width + 64))x$((height + 64))x24" \
        "$build/tests/desktop_tests" --gtest_also_run_disabled_tests --gtest_filter='PanelScreenshots.*' \
        >"$out/tour_$size.log" 2>&1 || { tail -20 "$out/tour_$size.log"; exit 1; }
done
ls -l "$out"
