"""balance tune on a deliberately mistuned world, in a few short games.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MISTUNE = os.path.join(HERE, "..", "..", "tools", "mistune_world.py")
GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", "")

# The first sawmill at four times its price: the shipped world opens it before minute 1, this one
# not within the three minutes a game here lasts.
TARGETS = """\
# a short search: one game per candidate at first
games 1
seconds 180
rounds 1
free Sawmill-1.wood 10 400   # the mistuned price, 200
reach efficient Sawmill-1 1.5
tutorial efficient 3
"""


@unittest.skipUnless(GAME and CONTENT, "TIMBER_ISLES or TIMBER_CONTENT_DIR names nothing")
class BalanceTuneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="ti-tune-")
        cls.world = os.path.join(cls.work, "mistuned")
        subprocess.run([sys.executable, MISTUNE, CONTENT, cls.world, "Sawmill-1", "4"], check=True)
        cls.targets = os.path.join(cls.work, "targets.txt")
        with open(cls.targets, "w", encoding="utf-8") as targets:
            targets.write(TARGETS)
        cls.runs = [cls.tune(name) for name in ("first", "again")]

    @classmethod
    def tune(cls, name, *extra):
        out = os.path.join(cls.work, name)
        result = subprocess.run([GAME, "balance", "tune", "--targets", cls.targets, "--content-dir", cls.world,
                                 "--seed", "3", "--out", out, "--json", *extra],
                                capture_output=True, text=True, check=False)
        return out, result

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_tune_moves_the_world_toward_its_targets(self):
        out, result = self.runs[0]
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        (value,) = report["values"]
        self.assertEqual((value["name"], value["before"]), ("Sawmill-1.wood", 200))
        self.assertLess(value["after"], value["before"], "a cheaper sawmill opens sooner")
        self.assertGreaterEqual(value["after"], 10)
        self.assertLess(report["objectiveAfter"], report["objectiveBefore"])
        reach = report["targets"][0]
        self.assertEqual(reach["target"], "reach efficient Sawmill-1 <= 1:30")
        self.assertFalse(reach["before"]["met"])
        self.assertEqual(reach["before"]["unreached"], report["reportGames"], "no game opened it at 200")
        self.assertLess(reach["after"]["median"], reach["before"]["median"])
        with open(os.path.join(out, "tune.json"), encoding="utf-8") as kept:
            self.assertEqual(json.load(kept), report)

        document = os.path.join(out, "tuned", "GameConfig.dat")
        check = subprocess.run([GAME, "config", "check", document], capture_output=True, text=True, check=False)
        self.assertEqual(check.returncode, 0, check.stdout)
        # The tuned folder is a world of its own: the document carries the moved price.
        normalized = subprocess.run([GAME, "config", "normalize", document], capture_output=True, text=True,
                                    check=True)
        with open(document, encoding="utf-8") as written:
            self.assertEqual(written.read(), normalized.stdout, "written as config normalize writes it")

    def test_the_same_seed_gives_the_same_world(self):
        (first, a), (again, b) = self.runs
        self.assertEqual(a.returncode, 0, a.stderr)
        self.assertEqual(b.returncode, 0, b.stderr)
        self.assertEqual(a.stdout, b.stdout)
        with open(os.path.join(first, "tuned", "GameConfig.dat"), "rb") as x, \
                open(os.path.join(again, "tuned", "GameConfig.dat"), "rb") as y:
            self.assertEqual(x.read(), y.read())

    def test_bad_targets_are_told_in_one_line(self):
        cases = {
            "free Sawmill-1.wood 400 10\nreach efficient Sawmill-1 1\n": "targets.txt:1: Sawmill-1.wood: LEAST 400",
            "free Sawmill-1.wood 1 10\nfinish nobody 10\n": "targets.txt:2: no persona is named nobody",
            "free Sawmill-1.wood 1 10\nfinish efficient soon\n": "targets.txt:2: a limit must be minutes",
            "free Sawmill-1.wood 1 10\nspeed 3\n": "targets.txt:2: unknown line `speed`",
            "free Sawmill-9.wood 1 10\nfinish efficient 10\n": "The world has no value Sawmill-9.wood",
            "free Sawmill-1.wood 1 10\n": "names no target",
        }
        for text, told in cases.items():
            with self.subTest(told):
                path = os.path.join(self.work, "bad", "targets.txt")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as targets:
                    targets.write(text)
                result = subprocess.run([GAME, "balance", "tune", "--targets", path, "--content-dir", self.world,
                                         "--out", os.path.join(self.work, "bad-out")],
                                        capture_output=True, text=True, check=False)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(told, result.stderr)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.work, "bad-out", "tuned")))


if __name__ == "__main__":
    unittest.main()
