"""Interstitials come at the breaks, never on arrival: in the headless timeline of the bot's games
(`simulate --trace`), no interstitial is shown in the first minute after a game starts, none while
the tutorial still teaches, and two are always more than three minutes apart. A second run on the
same data directory continues the saved game: its start is an arrival too.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set.
"""
import json
import os
import subprocess
import tempfile
import unittest

GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", "")

ARRIVAL_QUIET = 60.0
SPACING = 180.0


def traced_run(folder, seed, seconds, name):
    trace = os.path.join(folder, name)
    command = [GAME, "simulate", "--seconds", str(seconds), "--autoplay", "--seed", str(seed), "--ads", "watch",
               "--data-dir", folder, "--trace", trace]
    if CONTENT:
        command += ["--content-dir", CONTENT]
    subprocess.run(command, check=True, capture_output=True)
    with open(trace, encoding="utf-8") as lines:
        return [json.loads(line) for line in lines]


def faults(records):
    """What in one run's timeline breaks the rule, and how many interstitials it showed."""
    start = next(record for record in records if record["type"] == "Start")
    taught = start["tutorialPhasesDone"] < start["tutorialPhases"]
    found, last, shown = [], None, 0
    for record in records:
        if record["type"] == "TutorialPhaseDone" and record["last"]:
            taught = False
        if record["type"] != "AdShown" or record["ad"] != "Interstitial":
            continue
        shown += 1
        t = record["t"]
        if t < start["t"] + ARRIVAL_QUIET:
            found.append(f"interstitial at {t}, {t - start['t']:.1f} s after the start")
        if taught:
            found.append(f"interstitial at {t}, before the tutorial was done")
        if last is not None and t - last <= SPACING:
            found.append(f"interstitial at {t}, {t - last:.1f} s after the one before")
        last = t
    return found, shown


@unittest.skipUnless(GAME, "TIMBER_ISLES is not set")
class AdBreaksTest(unittest.TestCase):
    def test_no_interstitial_on_arrival_or_while_taught_and_the_spacing_holds(self):
        shown = 0
        for seed in range(1, 4):
            with self.subTest(seed=seed), tempfile.TemporaryDirectory() as folder:
                for run, seconds in (("first", 600), ("continued", 200)):
                    found, count = faults(traced_run(folder, seed, seconds, f"{run}.jsonl"))
                    self.assertEqual(found, [], run)
                    shown += count
        # The games did reach their breaks.
        self.assertGreater(shown, 4)

    def test_the_checker_sees_each_fault(self):
        start = {"t": 1.0, "type": "Start", "tutorialPhases": 2, "tutorialPhasesDone": 0}
        done = {"t": 70.0, "type": "TutorialPhaseDone", "phase": 2, "last": True}

        def ad(t):
            return {"t": t, "type": "AdShown", "ad": "Interstitial"}

        self.assertEqual(faults([start, done, ad(80.0), ad(261.0)]), ([], 2))
        taught_before = dict(start, tutorialPhasesDone=2)
        for records in ([taught_before, ad(50.0)], [start, ad(65.0), done], [start, done, ad(80.0), ad(250.0)]):
            self.assertEqual(len(faults(records)[0]), 1, records)


if __name__ == "__main__":
    unittest.main()
