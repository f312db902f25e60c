#!/usr/bin/env python3
"""Makes a world K times the shipped one, for measuring how the game scales with its world.

    make_big_world.py K OUTDIR [--content DIR]

Chains K copies of the shipped islands (content/GameConfig.dat and content/Scene.xml) along +x.
Copy k stands k chain lengths east of the first and is reached over a bridge from the east edge
of the copy before it, so the whole chain is one world the player can walk through. Every copy
gets ids of its own: an id of copy k is the shipped id plus k times the largest shipped id of its
kind (bridges leave one id free per copy for the bridge that leads on), so Bridge-n still leads
to Island-(n+1). The tutorial stays as shipped and plays on the first copy, whose records keep
their shipped ids and places: the first copy plays as the shipped world does.

OUTDIR becomes a content folder: both documents and a copy of everything else of the content
folder (the pictures and the sounds). The output depends on K and the shipped documents alone.

Standard library only.
"""
import argparse
import copy
import os
import re
import shutil
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CONTENT = os.path.normpath(os.path.join(HERE, "..", "content"))

WORLD_DOCUMENT = "GameConfig.dat"
SCENE_DOCUMENT = "Scene.xml"

# Kinds as the world document numbers them.
ISLAND, BRIDGE = 0, 4
SAWMILL = 3
BUILDING_TO_BUILDING, BUILDING_TO_RESOURCE = 0, 1
# The scene's element names for the building kinds that are not written as <Building kind=...>.
SCENE_BUILDING_KINDS = {"Sawmill": SAWMILL}
SCENE_RESOURCE_KINDS = {"Tree": 2, "Chest": 3}


def number(value):
    """A coordinate as the documents write it: whole numbers without a point."""
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def floats(text):
    return [float(part) for part in text.split()]


class Layout:
    """Where the copies go and which ids they take, read from the shipped documents."""

    def __init__(self, world, scene):
        islands = scene.find("Islands").findall("Island")
        edges = []
        for island in islands:
            centre_x = floats(island.get("centre"))[0]
            half = floats(island.get("size"))[0] / 2
            edges.append((centre_x - half, centre_x + half, island))
        self.west = min(west for west, _, _ in edges)
        self.east = max(east for _, east, _ in edges)
        ordered = sorted(edges, key=lambda edge: edge[0])
        self.first_island = int(ordered[0][2].get("id"))
        self.last_island = int(ordered[-1][2].get("id"))
        # How far inside its west edge an island reached over a bridge has its landing point.
        second_west, _, second = ordered[1] if len(ordered) > 1 else ordered[0]
        self.landing_inset = floats(second.get("position"))[0] - second_west

        self.template_bridge = max(
            (b for b in scene.find("Buildings") if b.tag == "Building" and int(b.get("kind")) == BRIDGE),
            key=lambda b: floats(b.get("position"))[0])
        floor = self.template_bridge.find("Ready/Floor")
        self.bridge_length = floats(floor.get("size"))[0]
        self.bridge_z = floats(self.template_bridge.get("position"))[2]
        self.period = self.east - self.west + self.bridge_length

        self.building_stride = max_ids(world.find("Buildings"), "BuildingConfig")
        self.building_stride[BRIDGE] = self.building_stride.get(BRIDGE, 0) + 1
        self.resource_stride = max_ids(world.find("Resources"), "ResourceConfig")
        self.template_bridge_config = next(
            b for b in world.find("Buildings")
            if kind_of(b) == BRIDGE and int(b.findtext("Id")) == int(self.template_bridge.get("id")))

    def offset(self, k):
        return k * self.period

    def building_id(self, kind, shipped_id, k):
        return shipped_id + k * self.building_stride.get(kind, 0)

    def resource_id(self, kind, shipped_id, k):
        return shipped_id + k * self.resource_stride.get(kind, 0)

    def joining_bridge_id(self, k):
        """The bridge from copy k to copy k + 1: the id each copy leaves free."""
        return (k + 1) * self.building_stride[BRIDGE]

    def joining_bridge_x(self, k):
        return self.east + self.bridge_length / 2 + self.offset(k)

    def landing_x(self, k):
        return self.west + self.landing_inset + self.offset(k)


def kind_of(record):
    return int(record.findtext("Kind"))


def max_ids(section, tag):
    strides = {}
    for record in section.findall(tag):
        kind = kind_of(record)
        strides[kind] = max(strides.get(kind, 0), int(record.findtext("Id")))
    return strides


def set_text(record, path, value):
    record.find(path).text = value


def shift_position(record, dx):
    x = record.find("Position/X")
    x.text = number(float(x.text) + dx)


# The world document.

def copy_resource(record, layout, k):
    out = copy.deepcopy(record)
    set_text(out, "Id", str(layout.resource_id(kind_of(record), int(record.findtext("Id")), k)))
    shift_position(out, layout.offset(k))
    return out


def copy_building(record, layout, k):
    out = copy.deepcopy(record)
    kind = kind_of(record)
    shipped_id = int(record.findtext("Id"))
    set_text(out, "Id", str(layout.building_id(kind, shipped_id, k)))
    shift_position(out, layout.offset(k))
    # The first island of the chain is the spawn point, in its middle; in the later copies it is
    # reached over a bridge and opens at a landing point like every other island.
    if k > 0 and kind == ISLAND and shipped_id == layout.first_island:
        set_text(out, "Position/X", number(layout.landing_x(k)))
    return out


def joining_bridge_config(layout, k):
    # Priced and levelled like the last bridge of the shipped chain.
    out = copy.deepcopy(layout.template_bridge_config)
    set_text(out, "Id", str(layout.joining_bridge_id(k)))
    set_text(out, "Position/X", number(layout.joining_bridge_x(k)))
    set_text(out, "Position/Z", number(layout.bridge_z))
    return out


def pair(kind, origin_kind, origin_id, paired_kind, paired_id):
    out = ET.Element("ConfigPair")
    for tag, value in (("Kind", kind), ("OriginKind", origin_kind), ("OriginId", origin_id),
                       ("PairedKind", paired_kind), ("PairedId", paired_id)):
        ET.SubElement(out, tag).text = str(value)
    return out


def copy_pair(record, layout, k):
    out = copy.deepcopy(record)
    origin_kind = int(record.findtext("OriginKind"))
    paired_kind = int(record.findtext("PairedKind"))
    set_text(out, "OriginId", str(layout.building_id(origin_kind, int(record.findtext("OriginId")), k)))
    paired_id = int(record.findtext("PairedId"))
    if int(record.findtext("Kind")) == BUILDING_TO_RESOURCE:
        set_text(out, "PairedId", str(layout.resource_id(paired_kind, paired_id, k)))
    else:
        set_text(out, "PairedId", str(layout.building_id(paired_kind, paired_id, k)))
    return out


def joining_pairs(layout, k):
    bridge = layout.joining_bridge_id(k)
    return [
        pair(BUILDING_TO_BUILDING, ISLAND, layout.building_id(ISLAND, layout.last_island, k), BRIDGE, bridge),
        pair(BUILDING_TO_BUILDING, BRIDGE, bridge, ISLAND, layout.building_id(ISLAND, layout.first_island, k + 1)),
    ]


def sorted_by_id(records):
    # The order the game's tooling saves in: by id, records of equal id in their order here.
    return sorted(records, key=lambda record: int(record.findtext("Id")))


def replace_children(section, children):
    for child in list(section):
        section.remove(child)
    section.extend(children)


def chain_world(world, layout, copies):
    resources, buildings, pairs = [], [], []
    for k in range(copies):
        resources += [copy_resource(r, layout, k) for r in world.find("Resources")]
        buildings += [copy_building(b, layout, k) for b in world.find("Buildings")]
        pairs += [copy_pair(p, layout, k) for p in world.find("PairedConfigs")]
        if k + 1 < copies:
            buildings.append(joining_bridge_config(layout, k))
            pairs += joining_pairs(layout, k)
    replace_children(world.find("Resources"), sorted_by_id(resources))
    replace_children(world.find("Buildings"), sorted_by_id(buildings))
    replace_children(world.find("PairedConfigs"), pairs)


# The scene document.

def renamed(name, new_id):
    """The name with its trailing number replaced by the new id: Bridge5 becomes Bridge11."""
    return re.sub(r"\d*$", "", name) + str(new_id)


def set_x(element, attribute, x):
    values = element.get(attribute).split()
    values[0] = number(x)
    element.set(attribute, " ".join(values))


def shift_x(element, attribute, dx):
    set_x(element, attribute, floats(element.get(attribute))[0] + dx)


def shift_floors(look_owner, dx):
    for floor in look_owner.iter("Floor"):
        shift_x(floor, "centre", dx)


def copy_scene_island(island, layout, k):
    out = copy.deepcopy(island)
    shipped_id = int(island.get("id"))
    new_id = layout.building_id(ISLAND, shipped_id, k)
    out.set("id", str(new_id))
    if k > 0:
        out.set("name", "Island" + str(new_id))
    shift_x(out, "position", layout.offset(k))
    shift_x(out, "centre", layout.offset(k))
    if k > 0 and shipped_id == layout.first_island:
        set_x(out, "position", layout.landing_x(k))
    return out


def scene_building_kind(element):
    if element.tag == "Building":
        return int(element.get("kind"))
    if element.tag not in SCENE_BUILDING_KINDS:
        sys.exit(f"make_big_world: <{element.tag}> in <Buildings> is no building this script knows")
    return SCENE_BUILDING_KINDS[element.tag]


def copy_scene_building(element, layout, k):
    out = copy.deepcopy(element)
    new_id = layout.building_id(scene_building_kind(element), int(element.get("id")), k)
    out.set("id", str(new_id))
    if out.get("name") is not None:
        out.set("name", renamed(out.get("name"), new_id))
    shift_x(out, "position", layout.offset(k))
    shift_floors(out, layout.offset(k))
    return out


def joining_bridge_entry(layout, k):
    out = copy.deepcopy(layout.template_bridge)
    new_id = layout.joining_bridge_id(k)
    out.set("id", str(new_id))
    out.set("name", renamed(out.get("name", "Bridge"), new_id))
    dx = layout.joining_bridge_x(k) - floats(layout.template_bridge.get("position"))[0]
    shift_x(out, "position", dx)
    shift_floors(out, dx)
    return out


def copy_scene_resource(element, layout, k):
    out = copy.deepcopy(element)
    out.set("id", str(layout.resource_id(SCENE_RESOURCE_KINDS[element.tag], int(element.get("id")), k)))
    shift_x(out, "position", layout.offset(k))
    return out


def chain_scene(scene, layout, copies):
    islands, buildings, resources = scene.find("Islands"), scene.find("Buildings"), scene.find("Resources")
    shipped_islands, shipped_buildings = list(islands), list(buildings)
    shipped_resources = [r for r in resources if r.tag in SCENE_RESOURCE_KINDS]
    new_islands, new_buildings, new_resources = [], [], []
    for k in range(copies):
        new_islands += [copy_scene_island(i, layout, k) for i in shipped_islands if i.tag == "Island"]
        new_buildings += [copy_scene_building(b, layout, k) for b in shipped_buildings]
        if k + 1 < copies:
            new_buildings.append(joining_bridge_entry(layout, k))
        new_resources += [copy_scene_resource(r, layout, k) for r in shipped_resources]
    replace_children(islands, new_islands)
    replace_children(buildings, new_buildings)
    replace_children(resources, new_resources)
    # The water is one plane centred on the origin: wide enough for the whole chain, with the
    # shipped margin past its east end.
    water = scene.find("Water")
    if water is not None and water.get("size") is not None:
        margin = float(water.get("size")) / 2 - layout.east
        water.set("size", number(2 * (layout.east + layout.offset(copies - 1) + margin)))


# Reading and writing.

def read_text(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def parse(text, keep_comments=False):
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=keep_comments))
    return ET.fromstring(text, parser=parser)


def root_start_tag(text, name):
    """The root's start tag as written, namespace declarations included (ElementTree drops the
    ones nothing uses)."""
    match = re.search(r"<" + name + r"\b[^>]*>", text)
    if not match:
        sys.exit(f"make_big_world: no <{name}> root element")
    return match.group(0)


def serialise(root, start_tag, leading_comment=None):
    ET.indent(root, space="  ")
    body = ET.tostring(root, encoding="unicode", short_empty_elements=True)
    body = start_tag + body[body.index(">") + 1:]
    head = '<?xml version="1.0" encoding="utf-8"?>\n'
    if leading_comment:
        head += "<!--" + leading_comment + "-->\n"
    return head + body + "\n"


def write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def scene_header_comment(text, copies):
    match = re.search(r"<!--(.*?)-->", text, re.S)
    copies_text = "1 copy" if copies == 1 else f"{copies} copies"
    note = (f"\n  Made by tools/make_big_world.py: {copies_text} of the shipped islands, chained along +x.\n"
            "  Regenerate it; do not edit it.\n")
    return note + (match.group(1).lstrip("\n") if match else "")


def make(copies, content, out):
    world_text = read_text(os.path.join(content, WORLD_DOCUMENT))
    scene_text = read_text(os.path.join(content, SCENE_DOCUMENT))
    world = parse(world_text)
    scene = parse(scene_text)
    layout = Layout(world, scene)
    chain_world(world, layout, copies)
    chain_scene(scene, layout, copies)

    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(content)):
        source, target = os.path.join(content, name), os.path.join(out, name)
        # The documents are written below; the notes on the shipped world do not describe this one.
        if name in (WORLD_DOCUMENT, SCENE_DOCUMENT) or name.endswith(".md"):
            continue
        if os.path.isdir(source):
            shutil.copytree(source, target, dirs_exist_ok=True)
        else:
            shutil.copyfile(source, target)
    write_text(os.path.join(out, WORLD_DOCUMENT), serialise(world, root_start_tag(world_text, "GameConfig")))
    write_text(os.path.join(out, SCENE_DOCUMENT),
               serialise(scene, root_start_tag(scene_text, "Scene"), scene_header_comment(scene_text, copies)))


def main(argv):
    parser = argparse.ArgumentParser(description="Make a world of K chained copies of the shipped islands.")
    parser.add_argument("copies", type=int, metavar="K", help="how many copies of the shipped islands (1 or more)")
    parser.add_argument("out", metavar="OUTDIR", help="the content folder to write")
    parser.add_argument("--content", default=DEFAULT_CONTENT, help="the shipped content folder")
    args = parser.parse_args(argv)
    if args.copies < 1:
        parser.error("K must be 1 or more")
    make(args.copies, args.content, args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
