#!/usr/bin/env bash
# Checks what `make package` made in RELEASE_DIR as Debian and the software centres would: lintian
# on the .deb and its -dbgsym package, appstreamcli on the metainfo and desktop-file-validate on
# the menu entry. Any error or warning fails; lintian's informational notes are printed only.
#   check-package.sh RELEASE_DIR
set -euo pipefail
dir=${1:?usage: check-package.sh RELEASE_DIR}
shopt -s nullglob
packages=("$dir"/timber-isles_*.deb "$dir"/timber-isles-dbgsym_*.ddeb)
[ ${#packages[@]} -eq 2 ] || { echo "check-package.sh: expected the .deb and the .ddeb in $dir" >&2; exit 1; }

status=0
echo "lintian ${packages[*]}"
# Lintian as root says it would rather not be; that line is not about the package.
lintian --fail-on error,warning --display-info "${packages[@]}" 2> >(grep -v 'running with root privileges' >&2) \
    || status=1

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "${packages[0]}" "$unpacked"
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
desktop=("$unpacked"/usr/share/applications/*.desktop)
# No network: the screenshots are published by the game's site, which this check does not reach.
echo "appstreamcli validate --no-net --strict ${metainfo[*]##*/}"
appstreamcli validate --no-net --strict --pedantic "${metainfo[@]}" || status=1
echo "desktop-file-validate ${desktop[*]##*/}"
desktop-file-validate "${desktop[@]}" || status=1
exit $status
