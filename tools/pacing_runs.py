#!/usr/bin/env python3
"""Plays the shipped world headless under several seeds and ad policies and prints its pacing.

    pacing_runs.py [--binary PATH] [--seeds 1-8] [--ads watch,skip,none] [--jobs 6]
                   [--short 1800] [--long 7200] [--content-dir DIR] [--keep DIR]

For every seed and policy it runs `timber-isles simulate --autoplay` twice, for the short and the
long span, each on a data directory of its own, several processes at a time, and reads the
figures from each run's analytics.jsonl and its --json summary:

- gap: the longest stretch of the short run without a purchase (a building with a price opened by
  paying, or an upgrade bought for coins), counted from the start and up to the end of the run;
- tutorial: when the tutorial was done, taken as the opening of the last building its phases wait
  for ("-" when the short run ends with the tutorial still going);
- wood and coins in the backpack at the end of the short run;
- finished: when the long run opened the last of the world's buildings ("no" when it did not);
- wood and coins in the backpack at the end of the long run.

Standard library only.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))

# Kinds as the world document and the analytics name them.
BUILDING_KINDS = ["Island", "ExchangeShop", "UpgradeShop", "Sawmill", "Bridge", "Well"]
OPEN_BUILDING_CONDITION = 1


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds.extend(range(int(low), int(high or low) + 1))
    return seeds


class World:
    """What the figures need to know of the world document."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.priced = set()
        self.buildings = set()
        for building in root.iter("BuildingConfig"):
            key = (BUILDING_KINDS[int(building.findtext("Kind"))], building.findtext("Id").strip())
            self.buildings.add(key)
            if any(int(cost.findtext("Amount")) > 0 for cost in building.iter("ResourceConfig")):
                self.priced.add(key)
        # The buildings the tutorial waits for, in phase order.
        self.tutorial_buildings = []
        for phase in root.iter("TutorialPhaseConfig"):
            for condition in phase.iter("TutorialConditionConfig"):
                if int(condition.findtext("Kind")) == OPEN_BUILDING_CONDITION:
                    kind = BUILDING_KINDS[int(condition.findtext("TargetKind"))]
                    self.tutorial_buildings.append((kind, condition.findtext("TargetId").strip()))


def read_events(data_dir):
    events = []
    with open(os.path.join(data_dir, "analytics.jsonl"), encoding="utf-8") as log:
        for line in log:
            event = json.loads(line)
            params = event["params"]
            events.append((float(params["GameTime"]), event["event"], params))
    return events


def openings(events):
    """(time, (kind, id)) of every building the player opened."""
    return [(t, (p["Kind"], p["Id"])) for t, name, p in events if name == "OpenBuilding"]


def purchase_times(events, world):
    times = [t for t, key in openings(events) if key in world.priced]
    times += [t for t, name, p in events if name == "CompleteUpgrade" and p["IsPaid"] == "True"]
    return sorted(times)


def longest_gap(times, end):
    """The longest stretch without any of `times` between 0 and `end`, with where it starts."""
    best, start, previous = 0.0, 0.0, 0.0
    for t in [t for t in times if t <= end] + [end]:
        if t - previous > best:
            best, start = t - previous, previous
        previous = t
    return best, start


def tutorial_done(events, world, summary):
    if summary.get("TutorialPhase") is not None or not world.tutorial_buildings:
        return None
    opened = dict((key, t) for t, key in reversed(openings(events)))
    times = [opened.get(key) for key in world.tutorial_buildings]
    # Buildings the tutorial opens itself send no event: they count from the start.
    return max((t for t in times if t is not None), default=0.0)


def finished_time(events, world, summary):
    open_count = sum(summary.get("OpenBuildings", {}).values())
    if open_count < len(world.buildings):
        return None
    return max(t for t, _ in openings(events))


def simulate(args, seed, ads, seconds, data_dir):
    # A run on a data directory that holds a save would continue that game.
    shutil.rmtree(data_dir, ignore_errors=True)
    command = [args.binary, "simulate", "--autoplay", "--json", "--seconds", str(seconds), "--seed",
               str(seed), "--ads", ads, "--data-dir", data_dir]
    if args.content_dir:
        command += ["--content-dir", args.content_dir]
    result = subprocess.run(command, capture_output=True, text=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return json.loads(result.stdout), read_events(data_dir)


def measure(args, world, workdir, seed, ads):
    figures = {"seed": seed, "ads": ads}
    short_dir = os.path.join(workdir, f"{ads}-{seed}-short")
    long_dir = os.path.join(workdir, f"{ads}-{seed}-long")
    summary, events = simulate(args, seed, ads, args.short, short_dir)
    figures["gap"], figures["gap_from"] = longest_gap(purchase_times(events, world), args.short)
    figures["tutorial"] = tutorial_done(events, world, summary)
    figures["short_wood"], figures["short_coins"] = summary["Wood"], summary["Coins"]
    summary, events = simulate(args, seed, ads, args.long, long_dir)
    figures["finished"] = finished_time(events, world, summary)
    figures["long_wood"], figures["long_coins"] = summary["Wood"], summary["Coins"]
    figures["level"] = summary["Level"]
    return figures


def timeline(args, workdir, seed, ads):
    """Level and backpack every --step seconds of one seed and policy, one run per point."""
    points = list(range(args.step, args.long + 1, args.step))

    def point(seconds):
        summary, _ = simulate(args, seed, ads, seconds, os.path.join(workdir, f"{ads}-{seed}-{seconds}"))
        return seconds, summary

    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for seconds, summary in pool.map(point, points):
            opened = sum(summary["OpenBuildings"].values())
            print(f"{seconds:>6}s level {summary['Level']:>2} ({summary['Experience']:>4} xp) "
                  f"wood {summary['Wood']:>6} coins {summary['Coins']:>5} open {opened:>2}")


def minutes(seconds):
    return "-" if seconds is None else f"{seconds / 60:.1f}m"


def print_table(rows, args):
    print(f"{'ads':6} {'seed':>4} | {'gap':>5} {'from':>6} {'tutorial':>8} {'wood':>6} {'coins':>6} | "
          f"{'finished':>8} {'wood':>6} {'coins':>6} {'level':>5}")
    print(f"{'':11} | {args.short} s run{'':24} | {args.long} s run")
    for f in rows:
        tutorial = "-" if f["tutorial"] is None else f"{f['tutorial']:.0f}s"
        print(f"{f['ads']:6} {f['seed']:>4} | {f['gap']:>4.0f}s {f['gap_from']:>5.0f}s {tutorial:>8} "
              f"{f['short_wood']:>6} {f['short_coins']:>6} | {minutes(f['finished']):>8} "
              f"{f['long_wood']:>6} {f['long_coins']:>6} {f['level']:>5}")
    tutorials = [f["tutorial"] for f in rows]
    print(f"worst: gap {max(f['gap'] for f in rows):.0f}s, tutorial "
          f"{'not done in every run' if None in tutorials else f'{max(tutorials):.0f}s'}, "
          f"finished {sum(f['finished'] is not None for f in rows)} of {len(rows)} "
          f"(latest {minutes(max((f['finished'] or 0) for f in rows))}), "
          f"long-run wood at most {max(f['long_wood'] for f in rows)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "timber-isles"))
    parser.add_argument("--seeds", default="1-8", help="seeds as 1-8 or 1,3,5")
    parser.add_argument("--ads", default="watch,skip,none")
    parser.add_argument("--jobs", type=int, default=6, help="simulate processes at a time")
    parser.add_argument("--short", type=int, default=1800, help="game seconds of the short run")
    parser.add_argument("--long", type=int, default=7200, help="game seconds of the long run")
    parser.add_argument("--content-dir", help="a content folder other than the shipped one")
    parser.add_argument("--keep", help="keep the runs' data directories under this folder")
    parser.add_argument("--json", action="store_true", help="print the figures as JSON lines")
    parser.add_argument("--timeline", action="store_true",
                        help="instead, print level and backpack of the first seed and policy every "
                        "--step seconds up to --long")
    parser.add_argument("--step", type=int, default=120)
    args = parser.parse_args()

    content = args.content_dir or os.path.join(ROOT, "content")
    world = World(os.path.join(content, "GameConfig.dat"))
    workdir = args.keep or tempfile.mkdtemp(prefix="pacing-")
    os.makedirs(workdir, exist_ok=True)
    runs = [(seed, ads) for ads in args.ads.split(",") for seed in parse_seeds(args.seeds)]
    try:
        if args.timeline:
            timeline(args, workdir, *runs[0])
            return 0
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            rows = list(pool.map(lambda run: measure(args, world, workdir, *run), runs))
    finally:
        if not args.keep:
            shutil.rmtree(workdir, ignore_errors=True)
    if args.json:
        for row in rows:
            print(json.dumps(row))
    else:
        print_table(rows, args)
    return 0


if __name__ == "__main__":
    sys.exit(main())
