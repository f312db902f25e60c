#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the desktop game and its .deb need; with
# --sanitize also clang with its sanitizer and libFuzzer runtimes, for the sanitizer preset
# (cmake --preset sanitize, make test-sanitize) and make fuzz, which a plain make run does without;
# with --balance also matplotlib, for the balance report's charts (make balance); with --format
# also clang-format, for make format and make format-check; with --sounds also vorbis-tools (oggenc)
# and sox, to regenerate and inspect content/sounds with tools/make_sounds.py; with --package-checks
# also lintian, appstreamcli and desktop-file-validate, for make package-check; with --web also what
# the browser build needs (scripts/web/setup.sh: Emscripten, Chromium and the libraries built from
# Debian's sources into build-web/deps).
# Skips everything that is already installed; uses sudo when not run as root.
set -euo pipefail

if [ "${1:-}" = "--web" ]; then
    bash "$(dirname "$0")/install-deps.sh"
    exec bash "$(dirname "$0")/web/setup.sh"
fi

packages=(
    cmake g++ make pkg-config python3 dpkg-dev file
    libgtest-dev libgmock-dev libbenchmark-dev
    libpugixml-dev libfmt-dev libcli11-dev
    libsdl2-dev libx11-dev libepoxy-dev libglm-dev libimgui-dev fonts-dejavu-core libstb-dev
    xvfb xauth libgl1-mesa-dri xdotool
    # The command-line test: strace shows a save flushing its folder, setpriv runs the game as
    # a user who may not read the progress file.
    strace util-linux
)
for option in "$@"; do
    case "$option" in
    # llvm-14 brings llvm-symbolizer, which turns sanitizer reports into file and line.
    --sanitize) packages+=(clang libclang-rt-14-dev llvm-14) ;;
    --balance) packages+=(python3-matplotlib) ;;
    --format) packages+=(clang-format-14) ;;
    --sounds) packages+=(vorbis-tools sox) ;;
    --package-checks) packages+=(lintian appstream desktop-file-utils) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
