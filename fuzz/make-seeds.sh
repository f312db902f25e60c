#!/usr/bin/env bash
# Rebuilds the fuzzers' seed corpora (fuzz/corpus/<target>/) from real files: saves written by short
# headless games, the shipped world document and cut-down copies of it, and the preferences file a
# game leaves behind. Usage: fuzz/make-seeds.sh [BUILD_DIR] (a build with the timber-isles program).
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/timber-isles"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 2; }
corpus=fuzz/corpus
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -rf "$corpus"
mkdir -p "$corpus"/{progress_roundtrip,game_start,world_document,preferences}

# Saves: a first start, and games the bot played for a while (a second run continues the first).
play() { "$game" simulate --data-dir "$work/$1" --seed "$2" --seconds "$3" ${4:-} >/dev/null; }
play fresh 1 3
play early 2 120 --autoplay
play later 3 600 --autoplay
play later 3 900 --autoplay
for save in fresh early later; do
    for target in progress_roundtrip game_start; do
        cp "$work/$save/GameProgress.dat" "$corpus/$target/$save.dat"
    done
done
cp "$work/later/preferences.txt" "$corpus/preferences/played.txt"

# The world document as it ships, and smaller documents cut from it that the mutations can reach
# through quickly: each list alone, a few records of every list, and an empty root.
cp content/GameConfig.dat "$corpus/world_document/shipped.xml"
python3 - content/GameConfig.dat "$corpus/world_document" <<'PY'
import copy, sys
import xml.etree.ElementTree as ET

source, folder = sys.argv[1], sys.argv[2]
root = ET.parse(source).getroot()
lists = ["Resources", "Buildings", "TutorialPhases", "PairedConfigs"]

def write(name, tree):
    ET.indent(tree)
    ET.ElementTree(tree).write(f"{folder}/{name}.xml", encoding="utf-8", xml_declaration=True)

for keep in lists:
    cut = copy.deepcopy(root)
    for child in list(cut):
        if child.tag != keep:
            cut.remove(child)
    write(f"only-{keep}", cut)

few = copy.deepcopy(root)
for wrapper in few:
    for item in list(wrapper)[3:]:
        wrapper.remove(item)
write("three-of-each", few)
write("empty", ET.Element("GameConfig"))
PY
