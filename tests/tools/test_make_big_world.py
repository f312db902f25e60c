"""The big-world generator: the worlds it makes are whole, agree with their scenes, and play the
shipped game on their first copy.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set.
"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_big_world  # noqa: E402

GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", make_big_world.DEFAULT_CONTENT)
COPIES = 3

SCENE_BUILDING_KINDS = {"Sawmill": 3}
SCENE_RESOURCE_KINDS = {"Tree": 2, "Chest": 3}


def world_records(folder):
    """(section, kind, id) -> (x, z) of every building and resource of the world document."""
    root = ET.parse(os.path.join(folder, "GameConfig.dat")).getroot()
    records = {}
    for section, tag in (("building", "Buildings/BuildingConfig"), ("resource", "Resources/ResourceConfig")):
        for record in root.findall(tag):
            key = (section, int(record.findtext("Kind")), int(record.findtext("Id")))
            records[key] = (float(record.findtext("Position/X")), float(record.findtext("Position/Z")))
    return records


def scene_entries(scene):
    entries = {}
    for island in scene.find("Islands"):
        entries.setdefault(("building", 0, int(island.get("id"))), []).append(island.get("position"))
    for building in scene.find("Buildings"):
        kind = SCENE_BUILDING_KINDS.get(building.tag)
        kind = int(building.get("kind")) if kind is None else kind
        entries.setdefault(("building", kind, int(building.get("id"))), []).append(building.get("position"))
    for resource in scene.find("Resources"):
        key = ("resource", SCENE_RESOURCE_KINDS[resource.tag], int(resource.get("id")))
        entries.setdefault(key, []).append(resource.get("position"))
    return entries


def walkable_x_ranges(scene):
    """The floors' x ranges along the walkway, islands and open bridges alike."""
    ranges = []
    floors = [(island.get("centre"), island.get("size")) for island in scene.find("Islands")]
    floors += [(floor.get("centre"), floor.get("size")) for floor in scene.iter("Floor")]
    for centre, size in floors:
        x, half = float(centre.split()[0]), float(size.split()[0]) / 2
        ranges.append((x - half, x + half))
    return sorted(ranges)


def run_game(*args):
    return subprocess.run([GAME, *args], capture_output=True, text=True, timeout=300)


class BigWorldTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="ti-big-world-")
        cls.one = os.path.join(cls.temp.name, "x1")
        cls.big = os.path.join(cls.temp.name, f"x{COPIES}")
        make_big_world.make(1, CONTENT, cls.one)
        make_big_world.make(COPIES, CONTENT, cls.big)
        cls.scene = ET.parse(os.path.join(cls.big, "Scene.xml")).getroot()

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_one_copy_is_the_shipped_world(self):
        with open(os.path.join(CONTENT, "GameConfig.dat"), "rb") as shipped, \
                open(os.path.join(self.one, "GameConfig.dat"), "rb") as made:
            self.assertEqual(shipped.read(), made.read())

    def test_everything_else_of_the_content_comes_along(self):
        def files(folder):
            found = {}
            for directory, _, names in os.walk(folder):
                for name in names:
                    path = os.path.join(directory, name)
                    with open(path, "rb") as source:
                        found[os.path.relpath(path, folder)] = source.read()
            return found

        shipped, made = files(CONTENT), files(self.big)
        for documents in ("GameConfig.dat", "Scene.xml"):
            shipped.pop(documents)
            made.pop(documents)
        shipped = {path: data for path, data in shipped.items() if not path.endswith(".md")}
        self.assertEqual(made, shipped)

    def test_copies_keep_the_shipped_records_and_add_their_own(self):
        shipped = world_records(CONTENT)
        made = world_records(self.big)
        for key, place in shipped.items():
            self.assertEqual(made.get(key), place, key)
        # Every copy's records, and a bridge between each two copies.
        self.assertEqual(len(made), COPIES * len(shipped) + COPIES - 1)

    def test_every_record_has_one_scene_entry_in_its_place(self):
        records = world_records(self.big)
        entries = scene_entries(self.scene)
        self.assertEqual(set(entries), set(records))
        for key, positions in entries.items():
            self.assertEqual(len(positions), 1, key)
            x, _, z = (float(v) for v in positions[0].split())
            self.assertEqual((x, z), records[key], key)

    def test_floors_run_unbroken_along_the_chain(self):
        ranges = walkable_x_ranges(self.scene)
        reach = ranges[0][1]
        for west, east in ranges[1:]:
            self.assertEqual(west, reach, f"a gap or an overlap at x = {reach}")
            reach = east
        # As far as the copies and the bridges between them reach, bridges as long as the shipped.
        shipped_scene = ET.parse(os.path.join(CONTENT, "Scene.xml")).getroot()
        shipped = walkable_x_ranges(shipped_scene)
        bridge = float(shipped_scene.find("Buildings/Building[@kind='4']/Ready/Floor").get("size").split()[0])
        self.assertEqual(ranges[0][0], shipped[0][0])
        self.assertEqual(reach, shipped[0][0] + COPIES * (shipped[-1][1] - shipped[0][0]) + (COPIES - 1) * bridge)

    @unittest.skipUnless(GAME, "TIMBER_ISLES names the game to run")
    def test_the_game_finds_nothing_amiss_in_the_world(self):
        result = run_game("config", "check", os.path.join(self.big, "GameConfig.dat"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    @unittest.skipUnless(GAME, "TIMBER_ISLES names the game to run")
    def test_the_seeded_bot_plays_the_same_game_on_the_bigger_world(self):
        logs = []
        for content in (CONTENT, self.big):
            data = tempfile.mkdtemp(dir=self.temp.name)
            result = run_game("simulate", "--seconds", "600", "--autoplay", "--seed", "5",
                              "--content-dir", content, "--data-dir", data)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(data, "analytics.jsonl"), encoding="utf-8") as events:
                logs.append(events.read().splitlines())
        opened = [line for line in logs[0] if '"OpenBuilding"' in line]
        self.assertGreater(len(opened), 3, "the bot should get past the first island in ten minutes")
        self.assertEqual(logs[0], logs[1])


if __name__ == "__main__":
    unittest.main()
