"""Drop comes to rest where the lumberjack can pick it up: after a minute and a half of the bot's
play, every piece lying in the world lies within the base magnet's reach of a spot the lumberjack
can walk to, on the shipped world over many seeds and on a generated bigger one.

The floors are read from the scene document as a level designer writes them (islands, and the
floors of the buildings that are open in the save), not from the game: the avatar walks on unit
cells and steps only into a cell whose next cell is floor too, so it reaches each floor inset by a
cell on every side.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set.
"""
import json
import math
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

SECONDS = "90"
# The magnet before any upgrade.
REACH = 1.0
KIND_NUMBERS = {"Island": 0, "ExchangeShop": 1, "UpgradeShop": 2, "Sawmill": 3, "Bridge": 4, "Well": 5}


def rectangle(floor):
    cx, cz = (float(v) for v in floor.get("centre").split())
    w, d = (float(v) for v in floor.get("size").split())
    return (cx - w / 2, cz - d / 2, cx + w / 2, cz + d / 2)


def scene_floors(content):
    """(kind, id) -> the floor rectangles (x0, z0, x1, z1) its ready look brings."""
    scene = ET.parse(os.path.join(content, "Scene.xml")).getroot()
    looks = {look.get("name"): look for look in scene.iter("Look")}
    floors = {}
    for island in scene.find("Islands"):
        floors[(0, int(island.get("id")))] = [rectangle(island)]
    for building in scene.find("Buildings"):
        kind = 3 if building.tag == "Sawmill" else int(building.get("kind"))
        readies = [building.find("Ready")]
        if building.get("look") in looks:
            readies.append(looks[building.get("look")].find("Ready"))
        floors[(kind, int(building.get("id")))] = [
            rectangle(floor) for ready in readies if ready is not None for floor in ready.iter("Floor")]
    return floors


def reachable_area(floor):
    """The part of a floor the avatar's position can be in: the floor less one cell on each side
    (a floor two cells wide leaves its middle line)."""
    x0, z0, x1, z1 = floor
    x0, x1 = (x0 + 1, x1 - 1) if x1 - x0 >= 2 else ((x0 + x1) / 2,) * 2
    z0, z1 = (z0 + 1, z1 - 1) if z1 - z0 >= 2 else ((z0 + z1) / 2,) * 2
    return x0, z0, x1, z1


def distance_to(area, x, z):
    x0, z0, x1, z1 = area
    return math.hypot(x - min(max(x, x0), x1), z - min(max(z, z0), z1))


def play(content, seed, folder):
    subprocess.run([GAME, "simulate", "--seconds", SECONDS, "--autoplay", "--seed", str(seed),
                    "--data-dir", folder, "--content-dir", content], check=True, capture_output=True)
    dump = subprocess.run([GAME, "save", "dump", "--data-dir", folder], check=True, capture_output=True)
    return json.loads(dump.stdout)


def out_of_reach(content, save):
    floors = scene_floors(content)
    areas = [reachable_area(floor)
             for building in save["Buildings"] if building["IsOpen"]
             for floor in floors.get((KIND_NUMBERS[building["Kind"]], building["Id"]), [])]
    lying = save["Drop"]["PlacedDrop"]
    far = [drop for drop in lying
           if min(distance_to(area, drop["PickupPosition"][0], drop["PickupPosition"][2]) for area in areas) > REACH]
    return far, len(lying)


@unittest.skipUnless(GAME, "TIMBER_ISLES is not set")
class DropRestsOnFloorsTest(unittest.TestCase):
    def check_world(self, content, seeds):
        lying = 0
        for seed in seeds:
            with self.subTest(seed=seed), tempfile.TemporaryDirectory() as folder:
                far, count = out_of_reach(content, play(content, seed, folder))
                lying += count
                self.assertEqual(far, [])
        # The runs end with drop lying about, or they would show nothing.
        self.assertGreater(lying, 0)

    def test_the_shipped_world_over_many_seeds(self):
        self.check_world(CONTENT, range(1, 13))

    def test_a_generated_world(self):
        with tempfile.TemporaryDirectory() as folder:
            world = os.path.join(folder, "world")
            subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "tools", "make_big_world.py"), "2",
                            world, "--content", CONTENT], check=True, capture_output=True)
            self.check_world(world, range(1, 4))


if __name__ == "__main__":
    unittest.main()
