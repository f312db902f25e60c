#!/usr/bin/env python3
"""Draws the charts of a `timber-isles balance` run and a page that shows them with its table.

    balance_charts.py DIR
    balance_charts.py --index DIR


DIR is the --out folder of the run: its game-<seed>/trace.jsonl files and its balance.json. Writes
into DIR:

- progress.png and progress.svg: level, wood and coins over game time for every game, the median of
  all games bold, each game's building openings as markers on its level line (filled: paid for,
  hollow: free);
- steps.png and steps.svg: per building and upgrade level, the median time to reach it as a bar,
  from the fastest to the slowest game as a line across it;
- progress.csv and steps.csv: the data of each chart beside it, for a designer's own tools;
- index.html: both charts with the run's tables (islands and walls among them).

With --index, DIR is a folder of runs (as make balance leaves them: one per ad policy and per
persona): writes DIR/index.html, a table of every run in it with its headline figures and a link
to its own page, and needs no matplotlib.

Needs Debian's python3-matplotlib (make balance installs it); exits with status 2 when it is
missing or DIR holds no run.
"""
import csv
import glob
import html
import json
import os
import re
import statistics
import sys

FIGURES = ("progress", "steps")


def load_traces(folder):
    """{seed: {"samples": [...], "events": [...]}} for every game of the run, by seed."""
    games = {}
    for path in glob.glob(os.path.join(folder, "game-*", "trace.jsonl")):
        match = re.search(r"game-(\d+)$", os.path.dirname(path))
        if not match:
            continue
        samples, events = [], []
        with open(path, encoding="utf-8") as trace:
            for line in trace:
                record = json.loads(line)
                if record["type"] == "Sample":
                    samples.append(record)
                elif record["type"] != "Start":
                    events.append(record)
        games[int(match.group(1))] = {"samples": samples, "events": events}
    return dict(sorted(games.items()))


def median_line(games, field):
    """(minutes, values): per whole second that every game sampled, the median of the games."""
    by_second = {}
    for game in games.values():
        for sample in game["samples"]:
            by_second.setdefault(sample["t"], []).append(sample[field])
    seconds = sorted(t for t, values in by_second.items() if len(values) == len(games))
    return [t / 60 for t in seconds], [statistics.median(by_second[t]) for t in seconds]


def level_at(samples, time):
    level = samples[0]["level"] if samples else 0
    for sample in samples:
        if sample["t"] > time:
            break
        level = sample["level"]
    return level


def draw_progress(plt, games, report, folder):
    fields = [("level", "Level"), ("wood", "Wood held"), ("coins", "Coins held")]
    figure, axes = plt.subplots(len(fields), 1, figsize=(12, 10), sharex=True)
    colours = plt.get_cmap("tab10")
    for index, (seed, game) in enumerate(games.items()):
        colour = colours(index % 10)
        minutes = [s["t"] / 60 for s in game["samples"]]
        for axis, (field, _) in zip(axes, fields):
            axis.plot(minutes, [s[field] for s in game["samples"]], color=colour, linewidth=1, alpha=0.55,
                      label=f"seed {seed}", drawstyle="steps-post" if field == "level" else "default")
        for paid in (True, False):
            openings = [e["t"] for e in game["events"] if e["type"] == "BuildingOpened" and e["paid"] == paid]
            axes[0].scatter([t / 60 for t in openings], [level_at(game["samples"], t) for t in openings],
                            s=22, color=colour if paid else "none", edgecolors=colour, linewidths=1,
                            zorder=3)
    for axis, (field, title) in zip(axes, fields):
        minutes, median = median_line(games, field)
        axis.plot(minutes, median, color="black", linewidth=2.6, label="median",
                  drawstyle="steps-post" if field == "level" else "default")
        axis.set_ylabel(title)
        axis.grid(True, alpha=0.3)
    axes[0].set_title(f"{len(games)} games, ads {report.get('Ads', '?')}: markers are building openings "
                      "(filled: paid for, hollow: free)", fontsize=11)
    axes[0].legend(loc="lower right", fontsize=8, ncol=3)
    # Once every game has nothing left to do the lines run flat to the end: the chart stops soon after.
    last_event = max((e["t"] for g in games.values() for e in g["events"]), default=0)
    end = max((s["t"] for g in games.values() for s in g["samples"]), default=0)
    shown = min(end, last_event * 1.08 + 60)
    axes[-1].set_xlim(0, max(shown, 1) / 60)
    axes[-1].set_xlabel("game time (minutes)" if shown >= end else
                        f"game time (minutes); nothing happens after {clock(last_event)}, "
                        f"the games run to {clock(end)}")
    figure.tight_layout()
    save(figure, folder, "progress")
    rows = [[seed, s["t"], s["level"], s["wood"], s["coins"]] for seed, game in games.items()
            for s in game["samples"]]
    for field_index, (field, _) in enumerate(fields):
        for minute, value in zip(*median_line(games, field)):
            rows.append(["median", round(minute * 60), *[value if i == field_index else "" for i in range(3)]])
    write_csv(folder, "progress", ["seed", "second", "level", "wood", "coins"], rows)
    plt.close(figure)


def draw_steps(plt, report, folder):
    steps = [s for s in report["Steps"] if s["Time"]["Games"] > 0]
    games = report["Games"]
    figure, axis = plt.subplots(figsize=(12, max(4, 0.32 * len(steps) + 1.5)))
    rows = list(range(len(steps)))
    for row, step in zip(rows, steps):
        time = step["Time"]
        building = not re.match(r"(AxeForce|DropMagnet|SawmillRate|SawmillCapacity)-", step["Step"])
        colour = "#4c72b0" if building else "#dd8452"
        axis.barh(row, time["Median"] / 60, color=colour, height=0.65)
        axis.plot([time["Least"] / 60, time["Most"] / 60], [row, row], color="black", linewidth=1.2)
        note = "" if time["Games"] == games else f"  {time['Games']} of {games} games"
        axis.text(time["Most"] / 60, row, f"  {clock(time['Median'])}{note}", va="center", fontsize=8)
    axis.set_yticks(rows)
    axis.set_yticklabels([s["Step"] for s in steps], fontsize=9)
    axis.invert_yaxis()
    axis.set_xlabel("game time to open or buy it (minutes): bar the median, line fastest to slowest")
    axis.grid(True, axis="x", alpha=0.3)
    axis.bar(0, 0, color="#4c72b0", label="building")
    axis.bar(0, 0, color="#dd8452", label="upgrade level")
    # The first steps come quickly: the top right corner is free for the legend.
    axis.legend(loc="upper right")
    axis.set_xlim(0, max(s["Time"]["Most"] for s in steps) / 60 * 1.12 if steps else 1)
    axis.set_title(f"Time to each building and upgrade level, {games} games, ads {report['Ads']}", fontsize=11)
    figure.tight_layout()
    save(figure, folder, "steps")
    write_csv(folder, "steps", ["step", "games", "median_seconds", "fastest_seconds", "slowest_seconds"],
              [[s["Step"], s["Time"]["Games"], s["Time"]["Median"], s["Time"]["Least"], s["Time"]["Most"]]
               for s in steps])
    plt.close(figure)


def write_csv(folder, name, head, rows):
    with open(os.path.join(folder, f"{name}.csv"), "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(head)
        writer.writerows(rows)


def save(figure, folder, name):
    # No dates in the files: the same run draws the same bytes.
    figure.savefig(os.path.join(folder, f"{name}.png"), dpi=110, metadata={"Software": None})
    figure.savefig(os.path.join(folder, f"{name}.svg"), metadata={"Date": None})


def clock(seconds):
    whole = round(max(0.0, seconds))
    if whole >= 3600:
        return f"{whole // 3600}:{whole // 60 % 60:02}:{whole % 60:02}"
    return f"{whole // 60}:{whole % 60:02}"


def spread_text(spread, games):
    if spread["Games"] == 0:
        return f"no game of {games}"
    return (f"median {clock(spread['Median'])}, fastest {clock(spread['Least'])}, slowest "
            f"{clock(spread['Most'])}, {spread['Games']} of {games} games")


def number_text(spread, digits=1):
    if spread["Games"] == 0:
        return "-"
    return f"{spread['Median']:.{digits}f} ({spread['Least']:.{digits}f} to {spread['Most']:.{digits}f})"


def optional_clock(value):
    return "-" if value is None else clock(value)


def write_index(report, folder):
    games = report["Games"]
    e = html.escape
    steps = "\n".join(
        f"<tr><td>{e(s['Step'])}</td>" + (
            f"<td>{clock(s['Time']['Median'])}</td><td>{clock(s['Time']['Least'])}</td>"
            f"<td>{clock(s['Time']['Most'])}</td>" if s["Time"]["Games"] else "<td>-</td><td>-</td><td>-</td>")
        + f"<td>{s['Time']['Games']}/{games}</td></tr>"
        for s in report["Steps"])
    per_game = "\n".join(
        f"<tr><td>{g['Seed']}</td><td>{clock(g['EarlyLongestWithoutPurchase'])} from {clock(g['EarlyLongestFrom'])}</td>"
        f"<td>{clock(g['LongestWithoutPurchase'])} from {clock(g['LongestFrom'])}</td>"
        f"<td>{optional_clock(g['TutorialDone'])}</td><td>{optional_clock(g['WorldFinished'])}</td>"
        f"<td>{g['Wood']}</td><td>{g['Coins']}</td><td>{g['Level']}</td>"
        f"<td>{g['AdsPerHour']:.1f}</td><td>{g['OffersPerHour']:.1f}</td></tr>"
        for g in report["PerGame"])
    early = clock(report["EarlySeconds"])
    summary = [
        ("Longest stretch without a purchase in the first " + early,
         spread_text(report["EarlyLongestWithoutPurchase"], games).replace("fastest", "shortest")
         .replace("slowest", "longest")),
        ("Longest stretch without a purchase in the whole game",
         spread_text(report["LongestWithoutPurchase"], games).replace("fastest", "shortest")
         .replace("slowest", "longest")),
        ("Tutorial done", spread_text(report["TutorialDone"], games)),
        ("World finished", spread_text(report["WorldFinished"], games)),
        ("Ads per hour of play", number_text(report["AdsPerHour"])),
        ("Offers per hour of play", number_text(report["OffersPerHour"]) + ", accepted "
         + number_text(report["OffersAcceptedPerHour"])),
        ("Wood left at the end", number_text(report["WoodLeft"], 0)),
        ("Coins left at the end", number_text(report["CoinsLeft"], 0)),
    ]
    islands = "\n".join(
        f"<tr><td>{e(i['Island'])}</td><td>{spread_text(i['Reached'], games)}</td>"
        f"<td>{spread_text(i['AfterPrevious'], games) if i['AfterPrevious']['Games'] else '-'}</td></tr>"
        for i in report.get("Islands", []))
    walls = "\n".join(
        f"<tr><td>{e(w['WaitingFor'])}</td><td>{w['Games']}/{games}</td><td>{clock(w['From']['Median'])}</td>"
        f"<td>{clock(w['Seconds']['Median'])}</td><td>{clock(w['Seconds']['Most'])}</td><td>{w['NotPassed']}</td></tr>"
        for w in report.get("Walls", []))
    summary_rows = "\n".join(f"<tr><th>{e(name)}</th><td>{e(value)}</td></tr>" for name, value in summary)
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Timber Isles balance: {games} games, ads {e(report['Ads'])}</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em; color: #222; }}
table {{ border-collapse: collapse; margin: 0.8em 0 1.6em; }}
th, td {{ border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: right; }}
th {{ background: #f2f2f2; }}
td:first-child, th:first-child {{ text-align: left; }}
img {{ max-width: 100%; border: 1px solid #ddd; }}
</style>
</head>
<body>
<h1>Balance: {games} autoplayed games of {clock(report['Seconds'])}, {e(report.get('Persona', 'efficient'))} player, ads {e(report['Ads'])}</h1>
<p>{e(report['Purchase'][0].upper() + report['Purchase'][1:])}. Text: <a href="balance.txt">balance.txt</a>,
document: <a href="balance.json">balance.json</a>, traces: game-&lt;seed&gt;/trace.jsonl.</p>
<table>
{summary_rows}
</table>
<h2>The chain of islands</h2>
<table>
<tr><th>island</th><th>reached</th><th>after the island before</th></tr>
{islands}
</table>
<h2>Walls: more than {clock(report.get('WallSeconds', 300))} without a building opened</h2>
<table>
<tr><th>waiting for</th><th>games</th><th>from (median)</th><th>median</th><th>longest</th><th>not past</th></tr>
{walls}
</table>
<h2>Over time</h2>
<a href="progress.svg"><img src="progress.png" alt="Level, wood and coins over time for every game"></a>
<h2>Time to each building and upgrade</h2>
<a href="steps.svg"><img src="steps.png" alt="Time to each building and upgrade level"></a>
<table>
<tr><th>building or upgrade</th><th>median</th><th>fastest</th><th>slowest</th><th>games</th></tr>
{steps}
</table>
<h2>Per game</h2>
<table>
<tr><th>seed</th><th>longest stretch, first {early}</th><th>longest stretch</th><th>tutorial</th>
<th>finished</th><th>wood</th><th>coins</th><th>level</th><th>ads/h</th><th>offers/h</th></tr>
{per_game}
</table>
</body>
</html>
"""
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)


def write_runs_index(folder):
    """DIR/index.html: the runs in DIR's folders side by side. Returns how many there were."""
    e = html.escape
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "*", "balance.json"))):
        run = os.path.basename(os.path.dirname(path))
        try:
            with open(path, encoding="utf-8") as file:
                report = json.load(file)
        except (OSError, ValueError):
            continue
        games = report["Games"]
        walls = ", ".join(f"{w['WaitingFor']} ({w['Games']}/{games}, {clock(w['Seconds']['Median'])})"
                          for w in report.get("Walls", []))
        link = f'<a href="{e(run)}/index.html">{e(run)}</a>' if os.path.exists(
            os.path.join(folder, run, "index.html")) else e(run)
        stall = report.get("LongestChainStall", {"Games": 0})
        rows.append(
            f"<tr><td>{link}</td><td>{e(report.get('Persona', 'efficient'))}</td><td>{e(report['Ads'])}</td>"
            f"<td>{games}</td><td>{spread_text(report['WorldFinished'], games)}</td>"
            f"<td>{spread_text(report['TutorialDone'], games)}</td>"
            f"<td>{clock(stall['Median']) if stall['Games'] else '-'}</td>"
            f"<td>{number_text(report['AdsPerHour'])}</td><td>{number_text(report['OffersPerHour'])}</td>"
            f"<td>{e(walls) or '-'}</td></tr>")
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Timber Isles balance: {len(rows)} runs</title>
<style>
body {{ font-family: sans-serif; margin: 1.5em; color: #222; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: left; vertical-align: top; }}
th {{ background: #f2f2f2; }}
</style>
</head>
<body>
<h1>Balance: {len(rows)} runs</h1>
<table>
<tr><th>run</th><th>player</th><th>ads</th><th>games</th><th>world finished</th><th>tutorial done</th>
<th>longest stall between islands (median)</th><th>ads per hour of play</th><th>offers per hour of play</th>
<th>walls: waiting for (games, median)</th></tr>
{chr(10).join(rows)}
</table>
</body>
</html>
"""
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)
    return len(rows)


def main(argv):
    if len(argv) == 3 and argv[1] == "--index":
        if write_runs_index(argv[2]) == 0:
            print(f"balance_charts.py: no balance run in the folders of {argv[2]}", file=sys.stderr)
            return 2
        print(f"The runs' index in {os.path.join(argv[2], 'index.html')}")
        return 0
    if len(argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    folder = argv[1]
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("balance_charts.py: matplotlib is missing (apt-get install python3-matplotlib, or "
              "scripts/install-deps.sh --balance)", file=sys.stderr)
        return 2
    try:
        with open(os.path.join(folder, "balance.json"), encoding="utf-8") as file:
            report = json.load(file)
    except (OSError, ValueError) as error:
        print(f"balance_charts.py: no balance run in {folder}: {error}", file=sys.stderr)
        return 2
    games = load_traces(folder)
    if not games:
        print(f"balance_charts.py: no game-<seed>/trace.jsonl in {folder}", file=sys.stderr)
        return 2
    draw_progress(plt, games, report, folder)
    draw_steps(plt, report, folder)
    write_index(report, folder)
    print(f"Charts and index.html in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
