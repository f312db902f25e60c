"""The balance command on two short games of the shipped world, and the chart script on its run.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set. The
chart script needs matplotlib: its test looks for an interpreter that has it (this one, else
Debian's /usr/bin/python3) and is skipped, saying so, when there is none.
"""
import csv
import json
import os
import shutil
import statistics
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


def read_csv(path):
    with open(path, encoding="utf-8") as data:
        return list(csv.DictReader(data))


def median_curves(folder, seeds):
    """{second: (median level, median islands open)} over the games of a run, from their traces."""
    by_second = {}
    for seed in seeds:
        islands = 0
        for record in read_trace(os.path.join(folder, f"game-{seed}", "trace.jsonl")):
            if record["type"] == "Start":
                islands = sum(1 for b in record["buildings"] if b["kind"] == "Island" and b["open"])
            elif record["type"] == "BuildingOpened" and record["kind"] == "Island":
                islands += 1
            elif record["type"] == "Sample":
                by_second.setdefault(record["t"], []).append((record["level"], islands))
    return {t: (statistics.median(v[0] for v in values), statistics.median(v[1] for v in values))
            for t, values in by_second.items()}


def spread_row(spread):
    """A spread of a report as the chart script's CSV writes it: games, median, least, most."""
    if spread["Games"] == 0:
        return [0.0, None, None, None]
    return [float(spread["Games"]), spread["Median"], spread["Least"], spread["Most"]]


def csv_numbers(row, keys):
    return [float(row[k]) if row[k] != "" else None for k in keys]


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
        for image in ("progress.png", "steps.png", "islands.png"):
            self.assertIn(f'src="{image}"', text)
        self.assertNotIn('src="baseline.png"', text, "a run without a baseline has no comparison")
        # The data beside each chart is the run's: the medians over time are the traces' own.
        curves = median_curves(self.out, range(1, SEEDS + 1))
        levels = {int(r["second"]): float(r["level"]) for r in read_csv(os.path.join(self.out, "progress.csv"))
                  if r["seed"] == "median" and r["level"] != ""}
        self.assertEqual(levels, {t: level for t, (level, _) in curves.items()})
        with open(os.path.join(self.out, "balance.json"), encoding="utf-8") as kept:
            report = json.load(kept)
        islands = read_csv(os.path.join(self.out, "islands.csv"))
        self.assertEqual([r["island"] for r in islands], [i["Island"] for i in report["Islands"]])
        for row, island in zip(islands, report["Islands"]):
            self.assertEqual(csv_numbers(row, ("games", "median_seconds", "fastest_seconds", "slowest_seconds")),
                             spread_row(island["Reached"]))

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

    def test_the_index_draws_every_persona_s_median_curves(self):
        python = python_with_matplotlib()
        if python is None:
            self.skipTest("matplotlib is not installed")
        result = subprocess.run([python, CHARTS, "--index", self.out], capture_output=True, text=True,
                                check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as page:
            self.assertIn('src="personas.png"', page.read())
        self.assertGreater(os.path.getsize(os.path.join(self.out, "personas.png")), 1000)
        rows = read_csv(os.path.join(self.out, "personas.csv"))
        self.assertLessEqual(set(self.PERSONAS) | {"default"}, {r["run"] for r in rows})
        for persona in self.PERSONAS:
            with self.subTest(persona):
                drawn = {int(r["second"]): (float(r["median_level"]), float(r["median_islands"]))
                         for r in rows if r["run"] == persona}
                self.assertEqual({r["persona"] for r in rows if r["run"] == persona}, {persona})
                self.assertEqual(drawn, median_curves(os.path.join(self.out, persona), range(1, self.SEEDS + 1)))
        # The curves tell the players apart: the casual one is behind the efficient one somewhere.
        efficient = {r["second"]: r["median_level"] for r in rows if r["run"] == "efficient"}
        casual = {r["second"]: r["median_level"] for r in rows if r["run"] == "casual"}
        self.assertNotEqual(efficient, casual)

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

    def test_the_charts_draw_the_baseline_beside_the_run(self):
        python = python_with_matplotlib()
        if python is None:
            self.skipTest("matplotlib is not installed")
        run = self.folder("against-casual")
        self.run_game(["balance", "--seeds", "3", "--seconds", "600", *self.content, "--out", run,
                       "--baseline", self.folder("whole")])
        result = subprocess.run([python, CHARTS, run], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(run, "index.html"), encoding="utf-8") as page:
            self.assertIn('src="baseline.png"', page.read())
        with open(os.path.join(run, "baseline.json"), encoding="utf-8") as kept:
            figures = json.load(kept)
        rows = read_csv(os.path.join(run, "baseline.csv"))
        self.assertEqual([r["figure"] for r in rows], [f["Figure"] for f in figures])
        spread = ("games", "median", "least", "most")
        for row, figure in zip(rows, figures):
            with self.subTest(figure["Figure"]):
                self.assertEqual(csv_numbers(row, [f"run_{k}" for k in spread]), spread_row(figure["Run"]))
                self.assertEqual(csv_numbers(row, [f"baseline_{k}" for k in spread]),
                                 spread_row(figure["Baseline"]))
                self.assertEqual((float(row["p"]), row["moved"]), (figure["P"], str(int(figure["Moved"]))))
        # Beside the run's medians over time, the baseline's, from the baseline's own traces.
        baseline = {int(r["second"]): float(r["level"]) for r in read_csv(os.path.join(run, "progress.csv"))
                    if r["seed"] == "baseline median" and r["level"] != ""}
        self.assertEqual(baseline, {t: level for t, (level, _) in
                                    median_curves(self.folder("whole"), (1, 2, 3)).items()})
        with open(os.path.join(self.folder("whole"), "balance.json"), encoding="utf-8") as kept:
            before = {s["Step"]: s["Time"] for s in json.load(kept)["Steps"]}
        for row in read_csv(os.path.join(run, "steps.csv")):
            if before.get(row["step"], {"Games": 0})["Games"]:
                self.assertEqual(float(row["baseline_median_seconds"]), before[row["step"]]["Median"], row["step"])

    def test_a_merged_run_is_drawn_from_its_report(self):
        python = python_with_matplotlib()
        if python is None:
            self.skipTest("matplotlib is not installed")
        merged = self.folder("merged-charts")
        self.run_game(["balance", "merge", self.folder("1-2"), self.folder("2-2"), "--out", merged])
        result = subprocess.run([python, CHARTS, merged], capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("no chart over time", result.stderr)
        for name in ("steps.png", "steps.csv", "islands.png", "islands.csv", "index.html"):
            self.assertTrue(os.path.exists(os.path.join(merged, name)), name)
        self.assertFalse(os.path.exists(os.path.join(merged, "progress.png")))
        with open(os.path.join(merged, "index.html"), encoding="utf-8") as page:
            text = page.read()
        self.assertIn("keeps no game traces", text)
        self.assertNotIn('src="progress.png"', text)
        with open(os.path.join(self.folder("whole"), "balance.json"), encoding="utf-8") as whole:
            steps = [s for s in json.load(whole)["Steps"] if s["Time"]["Games"]]
        self.assertEqual([[r["step"], *csv_numbers(r, ("games", "median_seconds"))]
                          for r in read_csv(os.path.join(merged, "steps.csv"))],
                         [[s["Step"], float(s["Time"]["Games"]), s["Time"]["Median"]] for s in steps])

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
