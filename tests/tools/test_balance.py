"""The balance command on two short games of the shipped world, and the chart script on its run.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set. The
chart script needs matplotlib: its test looks for an interpreter that has it (this one, else
Debian's /usr/bin/python3) and is skipped, saying so, when there is none.
"""
import csv
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHARTS = os.path.join(HERE, "..", "..", "tools", "balance_charts.py")
GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", "")
SEEDS = 2


def python_with_matplotlib():
    for python in (sys.executable, "/usr/bin/python3"):
        if python and os.path.exists(python) and subprocess.run(
                [python, "-c", "import matplotlib"], capture_output=True, check=False).returncode == 0:
            return python
    return None


def read_trace(path):
    with open(path, encoding="utf-8") as trace:
        return [json.loads(line) for line in trace]


@unittest.skipUnless(GAME, "TIMBER_ISLES names no game")
class BalanceRunTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="ti-balance-")
        command = [GAME, "balance", "--seeds", str(SEEDS), "--seconds", "120", "--out", cls.out]
        if CONTENT:
            command += ["--content-dir", CONTENT]
        cls.result = subprocess.run(command, capture_output=True, text=True, check=False)
        cls.json_result = subprocess.run(command + ["--json"], capture_output=True, text=True, check=False)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def opened_buildings(self):
        """Every building a game had open, by its table name: open at the start or opened since."""
        opened = set()
        for seed in range(1, SEEDS + 1):
            for record in read_trace(os.path.join(self.out, f"game-{seed}", "trace.jsonl")):
                if record["type"] == "Start":
                    opened |= {b["step"] for b in record["buildings"] if b["open"]}
                elif record["type"] == "BuildingOpened":
                    opened.add(record["step"])
        return opened

    def test_the_table_names_every_building_the_games_opened(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        opened = self.opened_buildings()
        self.assertIn("ExchangeShop-1", opened, "two minutes get past the first purchase")
        # The step table: from its head to the first blank line.
        lines = self.result.stdout.splitlines()
        table = lines[lines.index(next(l for l in lines if l.startswith("building or upgrade"))):]
        table = table[:table.index("")]
        rows = {line.split()[0]: line.split() for line in table}
        for step in opened:
            with self.subTest(step):
                self.assertIn(step, rows)
                reached, games = rows[step][-1].split("/")
                self.assertEqual(games, str(SEEDS))
                self.assertGreaterEqual(int(reached), 1)

    def test_json_prints_the_document_the_run_keeps(self):
        self.assertEqual(self.json_result.returncode, 0, self.json_result.stderr)
        printed = json.loads(self.json_result.stdout)
        with open(os.path.join(self.out, "balance.json"), encoding="utf-8") as kept:
            self.assertEqual(printed, json.load(kept))
        self.assertEqual(printed["Games"], SEEDS)
        steps = {s["Step"]: s for s in printed["Steps"]}
        for step in self.opened_buildings():
            self.assertGreaterEqual(steps[step]["Time"]["Games"], 1, step)
        self.assertEqual([g["Seed"] for g in printed["PerGame"]], list(range(1, SEEDS + 1)))

    def test_every_trace_line_is_a_record_in_time_order(self):
        for seed in range(1, SEEDS + 1):
            records = read_trace(os.path.join(self.out, f"game-{seed}", "trace.jsonl"))
            self.assertEqual(records[0]["type"], "Start")
            times = [r["t"] for r in records]
            self.assertEqual(times, sorted(times))
            samples = [r for r in records if r["type"] == "Sample"]
            self.assertEqual(samples[-1]["t"], 120)
            for field in ("level", "experience", "wood", "coins", "drop", "open", "tool", "paused"):
                self.assertIn(field, samples[-1])

    def test_a_bad_flag_is_one_line_and_status_2(self):
        for flags in (["--seeds", "0"], ["--jobs", "0"], ["--seconds", "-5"], ["--ads", "maybe"],
                      ["--persona", "speedrunner"], ["--wall", "0"]):
            with self.subTest(flags):
                result = subprocess.run([GAME, "balance", "--out", self.out, *flags], capture_output=True,
                                        text=True, check=False)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)

    def test_the_report_names_its_persona_and_walls(self):
        printed = json.loads(self.json_result.stdout)
        islands = {i["Island"]: i for i in printed["Islands"]}
        self.assertEqual(islands["Island-1"]["Reached"]["Games"], SEEDS)
        self.assertIn("Island-2", islands)
        self.assertEqual(printed["Persona"], "efficient")
        self.assertIn("efficient player", self.result.stdout.splitlines()[0])
        self.assertIn("Walls", self.result.stdout)
        for game in printed["PerGame"]:
            for wall in game["Walls"]:
                self.assertGreater(wall["Seconds"], printed["WallSeconds"])

    def test_the_charts_and_their_page(self):
        python = python_with_matplotlib()
        if python is None:
            self.skipTest("matplotlib is not installed (scripts/install-deps.sh --balance installs it)")
        result = subprocess.run([python, CHARTS, self.out], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in ("progress.png", "progress.svg", "steps.png", "steps.svg", "index.html", "progress.csv"):
            self.assertGreater(os.path.getsize(os.path.join(self.out, name)), 1000, name)
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as page:
            text = page.read()
        for step in self.opened_buildings():
            self.assertIn(f"<td>{step}</td>", text)
        with open(os.path.join(self.out, "steps.csv"), encoding="utf-8") as data:
            rows = list(csv.reader(data))
        self.assertEqual(rows[0][0], "step")
        self.assertLessEqual(self.opened_buildings(), {row[0] for row in rows[1:]})
        self.assertTrue(all(len(row) == 5 and float(row[2]) >= 0 for row in rows[1:]))
        self.assertIn("Island-2", text)
        for image in ("progress.png", "steps.png"):
            self.assertIn(f'src="{image}"', text)

    def test_the_index_of_runs(self):
        with tempfile.TemporaryDirectory() as runs:
            shutil.copytree(self.out, os.path.join(runs, "watch"),
                            ignore=shutil.ignore_patterns("game-*"))
            result = subprocess.run([sys.executable, CHARTS, "--index", runs], capture_output=True, text=True,
                                    check=False)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(runs, "index.html"), encoding="utf-8") as page:
                text = page.read()
            self.assertIn(">watch<", text)
            self.assertIn("efficient", text)
            empty = subprocess.run([sys.executable, CHARTS, "--index", os.path.join(runs, "watch")],
                                   capture_output=True, text=True, check=False)
            self.assertEqual(empty.returncode, 2)

    def test_the_chart_script_refuses_a_folder_without_a_run(self):
        python = python_with_matplotlib()
        if python is None:
            self.skipTest("matplotlib is not installed")
        with tempfile.TemporaryDirectory() as empty:
            result = subprocess.run([python, CHARTS, empty], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no balance run", result.stderr)


def trace_counts(folder, seeds):
    """What the games of a run did, summed over their traces."""
    counts = {"exchanged": 0, "went to exchange": 0, "bought": 0, "granted": 0, "accepted": 0, "declined": 0,
              "collected": 0}
    for seed in range(1, seeds + 1):
        shop_opened = -1000.0
        for record in read_trace(os.path.join(folder, f"game-{seed}", "trace.jsonl")):
            kind = record["type"]
            if kind == "BuildingOpened" and record["kind"] == "ExchangeShop":
                shop_opened = record["t"]
            if kind == "Exchange":
                counts["exchanged"] += 1
                # An exchange shop trades with whoever stands at its front the moment it opens, as
                # the player who paid for it does: only a trade after that is a visit.
                counts["went to exchange"] += 1 if record["t"] > shop_opened + 1.0 else 0
            elif kind == "UpgradeObtained":
                counts["bought" if record["paid"] else "granted"] += 1
            elif kind == "OfferAnswered":
                counts["accepted" if record["accepted"] else "declined"] += 1
            elif kind == "SawmillCollected":
                counts["collected"] += 1
    return counts


@unittest.skipUnless(GAME, "TIMBER_ISLES names no game")
class PersonaTest(unittest.TestCase):
    """Each persona changes what it should and nothing else, on two games of 20 minutes."""
    PERSONAS = ("efficient", "no-exchange", "no-upgrades", "decliner", "watcher", "casual", "idle")
    SEEDS = 2

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="ti-persona-")
        cls.counts = {}
        cls.traces = {}
        for persona in cls.PERSONAS + ("default",):
            folder = os.path.join(cls.out, persona)
            command = [GAME, "balance", "--seeds", str(cls.SEEDS), "--seconds", "1200", "--out", folder]
            if persona != "default":
                command += ["--persona", persona]
            if CONTENT:
                command += ["--content-dir", CONTENT]
            result = subprocess.run(command, capture_output=True, text=True, check=False)
            assert result.returncode == 0, result.stderr
            cls.counts[persona] = trace_counts(folder, cls.SEEDS)
            with open(os.path.join(folder, "game-1", "trace.jsonl"), encoding="utf-8") as trace:
                cls.traces[persona] = trace.read()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def test_efficient_is_the_default_bot(self):
        self.assertEqual(self.traces["efficient"], self.traces["default"])
        efficient = self.counts["efficient"]
        for what in ("went to exchange", "bought", "accepted", "declined", "collected"):
            self.assertGreater(efficient[what], 0, what)

    def test_each_persona_leaves_out_its_own_thing_only(self):
        cases = [
            ("no-exchange", ["went to exchange"], ["bought", "accepted", "declined"]),
            ("no-upgrades", ["bought", "granted"], ["exchanged", "accepted", "declined"]),
            ("decliner", ["accepted", "granted"], ["exchanged", "bought", "declined"]),
            ("watcher", [], ["exchanged", "bought", "accepted"]),
            ("idle", [], ["collected"]),
        ]
        for persona, never, still in cases:
            counts = self.counts[persona]
            with self.subTest(persona):
                for what in never:
                    self.assertEqual(counts[what], 0, what)
                for what in still:
                    self.assertGreater(counts[what], 0, what)

    def test_the_watcher_takes_every_video_it_is_offered(self):
        # DOUBLE is off while no video can be shown: then the plain share is all there is.
        def accepted_share(counts):
            return counts["accepted"] / max(1, counts["accepted"] + counts["declined"])
        self.assertGreater(accepted_share(self.counts["watcher"]), accepted_share(self.counts["efficient"]))

    def test_the_casual_player_plays_otherwise_and_the_same_again(self):
        self.assertNotEqual(self.traces["casual"], self.traces["efficient"])
        again = os.path.join(self.out, "casual-again")
        command = [GAME, "balance", "--seeds", "1", "--seconds", "1200", "--persona", "casual", "--out", again]
        if CONTENT:
            command += ["--content-dir", CONTENT]
        subprocess.run(command, capture_output=True, check=True)
        with open(os.path.join(again, "game-1", "trace.jsonl"), encoding="utf-8") as trace:
            self.assertEqual(trace.read(), self.traces["casual"])


@unittest.skipUnless(GAME, "TIMBER_ISLES names no game")
class ShardTest(unittest.TestCase):
    """Slices of the seeds played apart and merged give the report of one run."""

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="ti-shard-")
        cls.content = ["--content-dir", CONTENT] if CONTENT else []
        common = ["--seeds", "3", "--seconds", "600", "--persona", "casual", *cls.content]
        cls.whole = cls.run_game(["balance", *common, "--out", cls.folder("whole")])
        for shard in ("1/2", "2/2"):
            cls.run_game(["balance", *common, "--shard", shard, "--out", cls.folder(shard.replace("/", "-"))])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    @classmethod
    def folder(cls, name):
        return os.path.join(cls.out, name)

    @classmethod
    def run_game(cls, arguments, status=0):
        result = subprocess.run([GAME, *arguments], capture_output=True, text=True, check=False)
        assert result.returncode == status, result.stderr
        return result

    def test_the_merged_slices_are_the_whole_run(self):
        merged = self.run_game(["balance", "merge", self.folder("2-2"), self.folder("1-2"), "--out",
                                self.folder("merged")])
        self.assertEqual(merged.stdout, self.whole.stdout)
        self.assertIn("seeds 1 to 3", merged.stdout)
        as_json = self.run_game(["balance", "merge", self.folder("1-2"), self.folder("2-2"), "--json"])
        with open(os.path.join(self.folder("whole"), "balance.json"), encoding="utf-8") as whole:
            self.assertEqual(json.loads(as_json.stdout), json.load(whole))
        # A merged run merges again, as a run of its own.
        again = self.run_game(["balance", "merge", self.folder("merged")])
        self.assertEqual(again.stdout, self.whole.stdout)

    def test_a_slice_plays_its_own_seeds(self):
        with open(os.path.join(self.folder("2-2"), "balance.json"), encoding="utf-8") as report:
            self.assertEqual([g["Seed"] for g in json.load(report)["PerGame"]], [2, 3])
        with open(os.path.join(self.folder("2-2"), "game-2", "trace.jsonl"), encoding="utf-8") as shard, \
                open(os.path.join(self.folder("whole"), "game-2", "trace.jsonl"), encoding="utf-8") as whole:
            self.assertEqual(shard.read(), whole.read())

    def test_a_run_against_its_own_seeds_moved_nothing(self):
        result = self.run_game(["balance", "--seeds", "3", "--seconds", "600", "--persona", "casual",
                                *self.content, "--out", self.folder("again"), "--baseline", self.folder("whole"),
                                "--json"])
        document = json.loads(result.stdout)
        with open(os.path.join(self.folder("whole"), "balance.json"), encoding="utf-8") as whole:
            self.assertEqual(document["Report"], json.load(whole))
        figures = {f["Figure"]: f for f in document["Baseline"]}
        self.assertIn("World finished", figures)
        self.assertIn("Island-2 reached", figures)
        for figure in figures.values():
            self.assertFalse(figure["Moved"], figure["Figure"])
            self.assertEqual(figure["Run"], figure["Baseline"])

    def test_against_another_player_the_moves_are_marked(self):
        result = self.run_game(["balance", "--seeds", "3", "--seconds", "600", *self.content, "--out",
                                self.folder("efficient"), "--baseline", self.folder("whole")])
        self.assertIn("Against the baseline", result.stdout)
        with open(os.path.join(self.folder("efficient"), "baseline.json"), encoding="utf-8") as kept:
            figures = {f["Figure"]: f for f in json.load(kept)}
        # The casual player takes longer over the tutorial in every game than the efficient one.
        self.assertLess(figures["Tutorial done"]["Run"]["Median"], figures["Tutorial done"]["Baseline"]["Median"])
        with open(os.path.join(self.folder("efficient"), "baseline.txt"), encoding="utf-8") as text:
            self.assertIn("Tutorial done", text.read())

    def test_what_does_not_join_is_one_line_and_status_2(self):
        other = self.folder("other")
        self.run_game(["balance", "--seeds", "1", "--seconds", "60", "--out", other, *self.content])
        garbled = self.folder("garbled")
        os.makedirs(garbled, exist_ok=True)
        with open(os.path.join(garbled, "figures.txt"), "w", encoding="utf-8") as figures:
            figures.write("timber-isles balance figures 1\nsettings 600 watch 1800 casual 300\ngame 1 x\n")
        cases = [
            (["balance", "merge", self.folder("1-2"), self.folder("1-2")], "two of the runs"),
            (["balance", "merge", self.folder("1-2"), other], "differ"),
            (["balance", "merge", self.folder("missing")], "No balance run"),
            (["balance", "merge", garbled], "line 3"),
            (["balance", "--seeds", "1", "--baseline", self.folder("missing")], "No balance run"),
            (["balance", "--seeds", "3", "--shard", "3/2"], "--shard"),
            (["balance", "--seeds", "3", "--shard", "1/4"], "--shard"),
            (["balance", "--seeds", "3", "--shard", "one/2"], "--shard"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments):
                result = self.run_game(arguments + (["--out", self.folder("refused")]
                                                    if "merge" not in arguments else []), status=2)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main()
