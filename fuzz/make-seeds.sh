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
mkdir -p "$corpus"/{progress_roundtrip,game_start,world_document,world_play,preferences}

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

# The edges of what the game accepts, for the play of world_play: the widest exchange rates, a coin
# rate that fills the backpack to its last coin, a price below 0, a tree of less than no wood, an
# action and a condition of kinds the game does not know, and upgrades worth the most.
edges = copy.deepcopy(few)
def set_text(parent, tag, text):
    element = parent.find(tag)
    if element is None:
        element = ET.SubElement(parent, tag)
    element.text = str(text)
set_text(edges, "ExchangeWoodRate", 1)
set_text(edges, "ExchangeCoinRate", 1000000)
trees = edges.find("Resources").findall("ResourceConfig")
set_text(trees[-1], "Amount", -5)
for building in edges.find("Buildings").findall("BuildingConfig")[1:]:
    for cost in building.iter("ResourceConfig"):
        set_text(cost, "Amount", -20)
phase = edges.find("TutorialPhases").findall("TutorialPhaseConfig")[-1]
set_text(phase.find("Actions").find("TutorialActionConfig"), "Kind", 77)
set_text(phase.find("Conditions").find("TutorialConditionConfig"), "Kind", -3)
upgrades = edges.find("Upgrades")
if upgrades is not None:
    for level in upgrades.findall("UpgradeConfig"):
        if level.findtext("Level") != "1":
            set_text(level, "Value", "3.4028235E+38")
            set_text(level, "Price", 0)
write("edges", edges)
PY
cp content/GameConfig.dat "$corpus/world_play/shipped.xml"
cp "$corpus/world_document/three-of-each.xml" "$corpus/world_document/edges.xml" "$corpus/world_play/"
