"""The ad fairness checker: it finds every reward not paid for by its own video, and the game's
headless runs under each ad policy pass it.

Run by CTest with TIMBER_ISLES (the game) and TIMBER_CONTENT_DIR (the shipped content) set; without
TIMBER_ISLES only the checker's own cases run.
"""
import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import check_ad_fairness  # noqa: E402

GAME = os.environ.get("TIMBER_ISLES", "")
CONTENT = os.environ.get("TIMBER_CONTENT_DIR", "")

# Shorthands for the histories below: ad notices and analytics events.
START = "Flurry Initialized"
SHOWN = "Appodeal onRewardedVideoShown"
FINISHED = "Appodeal onRewardedVideoFinished"
CLOSED = "Appodeal onRewardedVideoClosed"
WATCHED = [SHOWN, FINISHED, CLOSED]
SKIPPED = [SHOWN, CLOSED]


def present(kind="DoubleTreasureChest"):
    return ("PresentOffer", {"Kind": kind})


def applied(state, kind="DoubleTreasureChest"):
    return ("ActivateOffer", {"Kind": kind, "State": state})


def upgrade(paid, kind="DropMagnet"):
    return ("CompleteUpgrade", {"Kind": kind, "Level": "2", "IsPaid": "True" if paid else "False"})


def write_data_dir(folder, steps, level_prefix="I "):
    """A data directory whose log and analytics log tell `steps` in order."""
    with open(os.path.join(folder, "analytics.jsonl"), "w", encoding="utf-8") as analytics, \
            open(os.path.join(folder, "timber-isles.log"), "w", encoding="utf-8") as log:
        for time, step in enumerate(steps):
            if isinstance(step, str):
                log.write(f"{level_prefix}{step}\n")
                continue
            name, params = step
            analytics.write(json.dumps({"event": name, "params": dict(params, GameTime=str(time))}) + "\n")
            log.write(f"{level_prefix}Flurry Log Event {name}\n")


def faults_of(steps, level_prefix="I "):
    with tempfile.TemporaryDirectory() as folder:
        write_data_dir(folder, [START] + steps, level_prefix)
        return check_ad_fairness.check(folder).faults


class CheckerTest(unittest.TestCase):
    def test_fair_histories_pass(self):
        cases = {
            "accepted after its video ran to the end": [present(), *WATCHED, applied("Accepted")],
            "declined after its video was closed early": [present(), *SKIPPED, applied("Declined")],
            "declined without a video": [present(), applied("Declined")],
            "a free upgrade after its video": [*WATCHED, upgrade(False)],
            "a bought upgrade": [upgrade(True)],
            "a second offer queued behind the first": [
                present(), *WATCHED[:2], present("LongAxeForTime"), CLOSED, applied("Accepted"),
                SHOWN, FINISHED, CLOSED, applied("Accepted", "LongAxeForTime")],
            "a run that ends during a video": [present(), SHOWN, START, present(), applied("Declined")],
        }
        for name, steps in cases.items():
            for prefix in ("I ", ""):
                with self.subTest(name, prefix=prefix):
                    self.assertEqual(faults_of(steps, prefix), [])

    def test_every_unpaid_reward_is_a_fault(self):
        cases = {
            "accepted before its video ended": [present(), SHOWN, applied("Accepted"), FINISHED, CLOSED],
            "accepted for a video closed early": [present(), *SKIPPED, applied("Accepted")],
            "accepted for a video shown before it": [*WATCHED, present(), applied("Accepted")],
            "accepted for an earlier offer's video": [
                present(), *WATCHED, applied("Accepted"), present(), applied("Accepted")],
            "declined although its video was watched": [present(), *WATCHED, applied("Declined")],
            "a free upgrade without a video": [upgrade(False)],
            "a free upgrade for a video closed early": [*SKIPPED, upgrade(False)],
            "a free upgrade for an offer's video": [present(), *WATCHED, upgrade(False)],
            "one video paying for two upgrades": [*WATCHED, upgrade(False), upgrade(False, "AxeForce")],
            "a watched video that granted no upgrade": [*WATCHED, *WATCHED, upgrade(False)],
        }
        for name, steps in cases.items():
            with self.subTest(name):
                self.assertEqual(len(faults_of(steps)), 1, faults_of(steps))

    def test_logs_that_do_not_tell_the_same_story_cannot_be_checked(self):
        with tempfile.TemporaryDirectory() as folder:
            write_data_dir(folder, [START, present(), applied("Declined")])
            with open(os.path.join(folder, "timber-isles.log"), "a", encoding="utf-8") as log:
                log.write("I Flurry Log Event OpenBuilding\n")
            with contextlib.redirect_stdout(io.StringIO()) as out:
                self.assertEqual(check_ad_fairness.main(["check", folder]), 2)
            self.assertIn("cannot be checked", out.getvalue())


@unittest.skipUnless(GAME, "TIMBER_ISLES is not set")
class HeadlessRunsTest(unittest.TestCase):
    """Ten minutes of the bot's play under each policy: every reward paid for, and the policy's ads
    did come (or did not)."""

    def play(self, folder, policy):
        command = [GAME, "simulate", "--seconds", "600", "--autoplay", "--seed", "3", "--ads", policy,
                   "--data-dir", folder]
        if CONTENT:
            command += ["--content-dir", CONTENT]
        subprocess.run(command, check=True, capture_output=True)
        return check_ad_fairness.check(folder)

    def test_every_policy_plays_fair(self):
        for policy in ("watch", "skip", "none"):
            with self.subTest(policy), tempfile.TemporaryDirectory() as folder:
                checker = self.play(folder, policy)
                self.assertEqual(checker.faults, [])
                counts = checker.counts
                self.assertGreater(counts["presented"], 3)
                if policy == "watch":
                    self.assertGreater(counts["accepted"], 0)
                    self.assertGreater(counts["free upgrades"], 0)
                elif policy == "skip":
                    self.assertGreater(counts["closed early"], 0)
                    self.assertEqual(counts["accepted"] + counts["free upgrades"], 0)
                else:
                    self.assertEqual(counts["videos"], 0)


if __name__ == "__main__":
    unittest.main()
