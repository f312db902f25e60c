#!/usr/bin/env bash
# Prepares the browser build: Debian's Emscripten, Chromium for the page tests, and the
# libraries the game needs, built from Debian's source packages with Emscripten into a cache
# outside the tracked files (build-web/deps by default). Runs again cheaply: every step is
# skipped when what it makes is already there. Uses sudo when not run as root.
#
#   scripts/web/setup.sh [DEPS_DIR]
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
deps=${1:-$repo/build-web/deps}
sources=$deps/src
prefix=$deps/prefix
jobs=${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# Emscripten's JavaScript optimiser loads acorn through Node's module path.
export NODE_PATH=/usr/share/nodejs

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

apt_updated=0
apt_update() {
    [ $apt_updated -eq 1 ] && return
    "${sudo[@]}" apt-get update -qq
    apt_updated=1
}

install_packages() {
    local missing=()
    for p in "$@"; do installed "$p" || missing+=("$p"); done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    apt_update
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The source packages come from the suite the machine runs, so they match its binary packages.
add_source_entry() {
    local list=/etc/apt/sources.list.d/timber-web-src.sources
    [ -f "$list" ] && return
    local suite uri
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    uri=$(grep -rhoE '^(URIs:[[:space:]]*|deb[[:space:]]+(\[[^]]*\][[:space:]]+)?)https?://[^[:space:]]+/debian/?' \
        /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^[:space:]]+' | head -n 1 || true)
    uri=${uri:-http://deb.debian.org/debian}
    echo "Adding source entry: $uri $suite"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$uri" "$suite" | "${sudo[@]}" tee "$list" >/dev/null
    apt_updated=0
}

# Unpacks Debian's source of PACKAGE once into $sources/PACKAGE (the version folder is dropped,
# so the build files do not change when Debian updates it).
fetch_source() {
    local package=$1
    [ -d "$sources/$package" ] && return
    apt_update
    local work
    work=$(mktemp -d "$sources/.fetch-XXXXXX")
    chmod 755 "$work" # apt downloads as its own user
    (cd "$work" && apt-get source -qq "$package" >/dev/null)
    local unpacked
    unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    mv "$unpacked" "$sources/$package"
    rm -rf "$work"
}

# The game throws and catches its own errors, so every C++ library is built with exception
# support (Emscripten leaves it out by default).
# Configures, builds and installs a CMake project with Emscripten into $prefix.
build_cmake() {
    local package=$1 stamp=$prefix/.built-$1
    shift
    [ -f "$stamp" ] && return
    echo "Building $package for the browser"
    emcmake cmake -S "$sources/$package" -B "$deps/build/$package" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_CXX_FLAGS=-fexceptions "$@" >"$deps/build-$package.log" 2>&1
    cmake --build "$deps/build/$package" -j "$jobs" >>"$deps/build-$package.log" 2>&1
    cmake --install "$deps/build/$package" >>"$deps/build-$package.log" 2>&1
    touch "$stamp"
}

install_packages emscripten node-acorn dpkg-dev ca-certificates cmake make libfmt-dev libcli11-dev \
    libglm-dev libstb-dev chromium fonts-dejavu-core python3-pil brotli
add_source_entry
mkdir -p "$sources" "$prefix"

fetch_source pugixml
fetch_source imgui
fetch_source libsdl2
fetch_source googletest
fetch_source benchmark

build_cmake pugixml -DPUGIXML_BUILD_TESTS=OFF
build_cmake googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
# Debian builds it outside git and passes the version in; so do we.
build_cmake benchmark -DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF
build_cmake libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

# fmt and CLI11 serve as headers alone: their Debian headers are linked in, not copied.
mkdir -p "$prefix/include"
ln -sfn /usr/include/fmt "$prefix/include/fmt"
ln -sfn /usr/include/CLI "$prefix/include/CLI"
# So do glm and stb for the page.
ln -sfn /usr/include/glm "$prefix/include/glm"
ln -sfn /usr/include/stb "$prefix/include/stb"

echo "Browser build dependencies are ready in $deps"
