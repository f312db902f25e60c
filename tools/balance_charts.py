#!/usr/bin/env python3
"""Draws the charts of a `timber-isles balance` run and a page that shows them with its table.

    balance_charts.py DIR [--baseline DIR]
    balance_charts.py --index DIR


DIR is the --out folder of the run: its game-<seed>/trace.jsonl files and its balance.json. Writes
into DIR:

- progress.png and progress.svg: level, wood and coins over game time for every game, the median of
  all games bold, each game's building openings as markers on its level line (filled: paid for,
  hollow: free);
- steps.png and steps.svg: per building and upgrade level, the median time to reach it as a bar,
  from the fastest to the slowest game as a line across it;
- islands.png and islands.svg: per island of the chain, the median time to reach it, fastest to
  slowest, and the longest wait after the island before;
- baseline.png and baseline.svg, when the run has a baseline (it was made with `--baseline DIR`,
  whose folder its baseline.txt names, or this script is given one): every figure of baseline.json,
  median and spread of the run beside the baseline's, the ones that moved marked; the progress and
  steps charts then draw the baseline's medians in grey beside the run's;
- progress.csv, steps.csv, islands.csv and baseline.csv: the data of each chart beside it, for a
  designer's own tools (the baseline's medians in their own rows or columns);
- index.html: the charts with the run's tables (islands and walls among them).

A merged run (`balance merge`) keeps no traces: its page has every chart but the one over time,
and says so.

With --index, DIR is a folder of runs (as make balance leaves them: one per ad policy and per
persona): writes DIR/index.html, a table of every run in it with its headline figures and a link
to its own page, and with matplotlib personas.png/.svg: the median level and the median number of
islands reached over time of every run that kept its traces, one colour each, its data in
personas.csv. Without matplotlib the page is written without that chart.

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

FIGURES = ("progress", "steps", "islands", "baseline")
BASELINE_COLOUR = "#7f7f7f"


def load_traces(folder):
    """{seed: {"samples": [...], "events": [...]}} for every game of the run, by seed."""
    games = {}
    for path in glob.glob(os.path.join(folder, "game-*", "trace.jsonl")):
        match = re.search(r"game-(\d+)$", os.path.dirname(path))
        if not match:
            continue
        samples, events, islands = [], [], 0
        with open(path, encoding="utf-8") as trace:
            for line in trace:
                record = json.loads(line)
                if record["type"] == "Sample":
                    samples.append(record)
                elif record["type"] == "Start":
                    islands = sum(1 for b in record["buildings"] if b["kind"] == "Island" and b["open"])
                else:
                    events.append(record)
        games[int(match.group(1))] = {"samples": samples, "events": events, "islands_at_start": islands}
    return dict(sorted(games.items()))


def median_line(games, field):
    """(minutes, values): per whole second that every game sampled, the median of the games."""
    by_second = {}
    for game in games.values():
        for sample in game["samples"]:
            by_second.setdefault(sample["t"], []).append(sample[field])
    seconds = sorted(t for t, values in by_second.items() if len(values) == len(games))
    return [t / 60 for t in seconds], [statistics.median(by_second[t]) for t in seconds]


def islands_line(games):
    """(minutes, medians): per whole second that every game sampled, the median count of islands open."""
    counts = {}
    for game in games.values():
        reached = sorted(e["t"] for e in game["events"] if e["type"] == "BuildingOpened" and e["kind"] == "Island")
        start = game.get("islands_at_start", 0)
        index = 0
        for sample in game["samples"]:
            while index < len(reached) and reached[index] <= sample["t"]:
                index += 1
            counts.setdefault(sample["t"], []).append(start + index)
    seconds = sorted(t for t, values in counts.items() if len(values) == len(games))
    return [t / 60 for t in seconds], [statistics.median(counts[t]) for t in seconds]


def level_at(samples, time):
    level = samples[0]["level"] if samples else 0
    for sample in samples:
        if sample["t"] > time:
            break
        level = sample["level"]
    return level


def draw_progress(plt, games, report, folder, baseline_games=None):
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
        if baseline_games:
            minutes, median = median_line(baseline_games, field)
            axis.plot(minutes, median, color=BASELINE_COLOUR, linewidth=2.2, linestyle="--",
                      label="baseline median", drawstyle="steps-post" if field == "level" else "default")
        axis.set_ylabel(title)
        axis.grid(True, alpha=0.3)
    axes[0].set_title(f"{len(games)} games, ads {report.get('Ads', '?')}: markers are building openings "
                      "(filled: paid for, hollow: free)", fontsize=11)
    axes[0].legend(loc="lower right", fontsize=8, ncol=3)
    # Once every game has nothing left to do the lines run flat to the end: the chart stops soon after.
    every = list(games.values()) + list((baseline_games or {}).values())
    last_event = max((e["t"] for g in every for e in g["events"]), default=0)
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
        for minute, value in zip(*median_line(baseline_games or {}, field)):
            rows.append(["baseline median", round(minute * 60),
                         *[value if i == field_index else "" for i in range(3)]])
    write_csv(folder, "progress", ["seed", "second", "level", "wood", "coins"], rows)
    plt.close(figure)


def draw_steps(plt, report, folder, baseline=None):
    steps = [s for s in report["Steps"] if s["Time"]["Games"] > 0]
    games = report["Games"]
    before = {s["Step"]: s["Time"] for s in (baseline or {}).get("Steps", []) if s["Time"]["Games"] > 0}
    figure, axis = plt.subplots(figsize=(12, max(4, 0.32 * len(steps) + 1.5)))
    rows = list(range(len(steps)))
    for row, step in zip(rows, steps):
        time = step["Time"]
        building = not re.match(r"(AxeForce|DropMagnet|SawmillRate|SawmillCapacity)-", step["Step"])
        colour = "#4c72b0" if building else "#dd8452"
        # With a baseline the run's bar takes the upper part of its row and the baseline's the lower.
        centre = row - 0.14 if before else row
        axis.barh(centre, time["Median"] / 60, color=colour, height=0.44 if before else 0.65)
        axis.plot([time["Least"] / 60, time["Most"] / 60], [centre, centre], color="black", linewidth=1.2)
        if step["Step"] in before:
            old = before[step["Step"]]
            axis.barh(row + 0.24, old["Median"] / 60, color="#d0d0d0", height=0.26)
            axis.plot([old["Least"] / 60, old["Most"] / 60], [row + 0.24] * 2, color=BASELINE_COLOUR,
                      linewidth=1, linestyle="--")
        note = "" if time["Games"] == games else f"  {time['Games']} of {games} games"
        axis.text(max(time["Most"], before.get(step["Step"], time)["Most"]) / 60, row,
                  f"  {clock(time['Median'])}{note}", va="center", fontsize=8)
    axis.set_yticks(rows)
    axis.set_yticklabels([s["Step"] for s in steps], fontsize=9)
    axis.invert_yaxis()
    axis.set_xlabel("game time to open or buy it (minutes): bar the median, line fastest to slowest")
    axis.grid(True, axis="x", alpha=0.3)
    axis.bar(0, 0, color="#4c72b0", label="building")
    axis.bar(0, 0, color="#dd8452", label="upgrade level")
    if before:
        axis.barh(0, 0, color="#d0d0d0", label="baseline (below each bar): median, dashed fastest to slowest")
    # The first steps come quickly: the top right corner is free for the legend.
    axis.legend(loc="upper right")
    longest = max([s["Time"]["Most"] for s in steps] + [t["Most"] for t in before.values()], default=60)
    axis.set_xlim(0, longest / 60 * 1.12)
    axis.set_title(f"Time to each building and upgrade level, {games} games, ads {report['Ads']}", fontsize=11)
    figure.tight_layout()
    save(figure, folder, "steps")
    head = ["step", "games", "median_seconds", "fastest_seconds", "slowest_seconds"]
    data = [[s["Step"], s["Time"]["Games"], s["Time"]["Median"], s["Time"]["Least"], s["Time"]["Most"]]
            for s in steps]
    if baseline:
        head += ["baseline_games", "baseline_median_seconds", "baseline_fastest_seconds",
                 "baseline_slowest_seconds"]
        for row in data:
            old = before.get(row[0])
            row += [old["Games"], old["Median"], old["Least"], old["Most"]] if old else [0, "", "", ""]
    write_csv(folder, "steps", head, data)
    plt.close(figure)


def draw_islands(plt, report, folder):
    """The chain of islands: when each is reached, and how long the wait after the one before is."""
    islands = report.get("Islands", [])
    games = report["Games"]
    figure, axis = plt.subplots(figsize=(12, max(3, 0.45 * len(islands) + 1.5)))
    for row, island in enumerate(islands):
        reached = island["Reached"]
        if reached["Games"] == 0:
            axis.text(0, row, "  reached in no game", va="center", fontsize=8, color="#b22222")
            continue
        axis.barh(row, reached["Median"] / 60, color="#55a868", height=0.6)
        axis.plot([reached["Least"] / 60, reached["Most"] / 60], [row, row], color="black", linewidth=1.2)
        after = island["AfterPrevious"]
        wait = f", {clock(after['Median'])} after the island before" if after["Games"] else ""
        note = "" if reached["Games"] == games else f", {reached['Games']} of {games} games"
        axis.text(reached["Most"] / 60, row, f"  {clock(reached['Median'])}{wait}{note}", va="center",
                  fontsize=8)
    axis.set_yticks(range(len(islands)))
    axis.set_yticklabels([i["Island"] for i in islands], fontsize=9)
    axis.invert_yaxis()
    longest = max((i["Reached"]["Most"] for i in islands if i["Reached"]["Games"]), default=60)
    # Room on the right for the longest label.
    axis.set_xlim(0, longest / 60 * 1.45)
    axis.set_xlabel("game time to reach it (minutes): bar the median, line fastest to slowest; "
                    "the labels are medians")
    axis.grid(True, axis="x", alpha=0.3)
    axis.set_title(f"The chain of islands, {games} games, {report.get('Persona', 'efficient')} player, "
                   f"ads {report['Ads']}", fontsize=11)
    figure.tight_layout()
    save(figure, folder, "islands")
    write_csv(folder, "islands", ["island", "games", "median_seconds", "fastest_seconds", "slowest_seconds",
                                  "after_previous_games", "after_previous_median_seconds",
                                  "after_previous_shortest_seconds", "after_previous_longest_seconds"],
              [[i["Island"], *spread_cells(i["Reached"]), *spread_cells(i["AfterPrevious"])] for i in islands])
    plt.close(figure)


def spread_cells(spread):
    if spread["Games"] == 0:
        return [0, "", "", ""]
    return [spread["Games"], spread["Median"], spread["Least"], spread["Most"]]


def figure_unit(name):
    """How a figure of baseline.json is counted, by its name: the panel it is drawn in."""
    if "per hour" in name:
        return "per hour"
    if name.endswith(" left"):
        return "held at the end"
    return "minutes"


def draw_baseline(plt, figures, folder, baseline_name):
    units = [u for u in ("minutes", "per hour", "held at the end") if any(figure_unit(f["Figure"]) == u
                                                                           for f in figures)]
    panels = [[f for f in figures if figure_unit(f["Figure"]) == unit] for unit in units]
    figure, axes = plt.subplots(len(units), 1, figsize=(12, 1.2 + sum(0.5 * len(p) + 0.9 for p in panels)),
                                gridspec_kw={"height_ratios": [len(p) + 1 for p in panels]}, squeeze=False)
    for axis, unit, panel in zip(axes[:, 0], units, panels):
        scale = 60 if unit == "minutes" else 1
        for row, item in enumerate(panel):
            for offset, key, colour, style in ((-0.16, "Run", "black", "-"), (0.16, "Baseline", BASELINE_COLOUR, "--")):
                spread, played = item[key], item[f"{key}Games"]
                if spread["Games"] < played:
                    # A game that never got there has no time to draw: the line says how many did.
                    side = "this run" if key == "Run" else "baseline"
                    axis.text(spread["Most"] / scale if spread["Games"] else 0, row + offset,
                              f"  {side}: {spread['Games']} of {played} games", va="center", fontsize=8,
                              color=colour)
                if spread["Games"] == 0:
                    continue
                axis.plot([spread["Least"] / scale, spread["Most"] / scale], [row + offset] * 2, color=colour,
                          linestyle=style, linewidth=1.4)
                axis.plot(spread["Median"] / scale, row + offset, marker="o" if key == "Run" else "D",
                          color=colour, markersize=5)
        axis.set_yticks(range(len(panel)))
        axis.set_yticklabels([("* " if f["Moved"] else "") + f["Figure"]
                              + ("  (p < 0.01)" if f["P"] < 0.01 else f"  (p {f['P']:.2f})") for f in panel],
                             fontsize=9)
        for label, item in zip(axis.get_yticklabels(), panel):
            if item["Moved"]:
                label.set_color("#b22222")
                label.set_fontweight("bold")
        axis.invert_yaxis()
        axis.set_ylim(len(panel) - 0.5, -0.5)
        axis.grid(True, axis="x", alpha=0.3)
        axis.set_xlabel("game time (minutes)" if unit == "minutes" else unit)
    axes[0, 0].plot([], [], color="black", marker="o", label="this run: median, least to most")
    axes[0, 0].plot([], [], color=BASELINE_COLOUR, marker="D", linestyle="--",
                    label="baseline: median, least to most")
    axes[0, 0].legend(loc="lower right", fontsize=8)
    moved = sum(1 for f in figures if f["Moved"])
    axes[0, 0].set_title(f"Against the baseline {baseline_name}\n{moved} of {len(figures)} figures moved beyond "
                         "what the seeds' spread explains (* in red: rank test, p < 0.05)", fontsize=11)
    figure.tight_layout()
    save(figure, folder, "baseline")
    write_csv(folder, "baseline", ["figure", "unit", "run_games", "run_median", "run_least", "run_most",
                                   "baseline_games", "baseline_median", "baseline_least", "baseline_most",
                                   "p", "moved", "higher"],
              [[f["Figure"], "seconds" if figure_unit(f["Figure"]) == "minutes" else figure_unit(f["Figure"]),
                *spread_cells(f["Run"]), *spread_cells(f["Baseline"]), f["P"], int(f["Moved"]), int(f["Higher"])]
               for f in figures])
    plt.close(figure)


def draw_personas(plt, runs, folder):
    """Median level and islands reached over time of every run: how differently each kind of player gets on."""
    figure, axes = plt.subplots(2, 1, figsize=(12, 8), sharex=True)
    colours = plt.get_cmap("tab10")
    styles = {"watch": "-", "skip": "--", "none": ":"}

    def persona(report):
        return report.get("Persona", "efficient")
    # One colour per persona (the efficient bot first), one line style per ad policy.
    runs = sorted(runs, key=lambda run: (persona(run[1]) != "efficient", persona(run[1]),
                                         list(styles).index(run[1]["Ads"]) if run[1]["Ads"] in styles else 9,
                                         run[0]))
    personas = list(dict.fromkeys(persona(report) for _, report, _ in runs))
    rows, last_event = [], 0
    for name, report, games in runs:
        label = f"{persona(report)}, ads {report['Ads']}"
        if name not in (persona(report), f"persona-{persona(report)}", report["Ads"]):
            label = f"{name}: {label}"
        level, islands = median_line(games, "level"), islands_line(games)
        for axis, (minutes, values) in zip(axes, (level, islands)):
            axis.plot(minutes, values, color=colours(personas.index(persona(report)) % 10), linewidth=2,
                      linestyle=styles.get(report["Ads"], "-."), drawstyle="steps-post", label=label)
        for (minute, value), (_, reached) in zip(zip(*level), zip(*islands)):
            rows.append([name, report.get("Persona", "efficient"), report["Ads"], round(minute * 60), value,
                         reached])
        last_event = max([last_event] + [e["t"] for g in games.values() for e in g["events"]
                                         if e["type"] in ("BuildingOpened", "UpgradeObtained")])
    axes[0].set_ylabel("Level (median)")
    axes[1].set_ylabel("Islands reached (median)")
    for axis in axes:
        axis.grid(True, alpha=0.3)
    axes[0].legend(loc="lower right", fontsize=8, ncol=2)
    axes[0].set_title(f"{len(runs)} runs, the median of each run's games: one colour per player, "
                      "the line's style its ad policy", fontsize=11)
    axes[1].yaxis.get_major_locator().set_params(integer=True)
    axes[1].set_xlim(0, (last_event * 1.05 + 60) / 60)
    axes[1].set_xlabel(f"game time (minutes); the last building or upgrade at {clock(last_event)}")
    figure.tight_layout()
    save(figure, folder, "personas")
    write_csv(folder, "personas", ["run", "persona", "ads", "second", "median_level", "median_islands"], rows)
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


def write_index(report, folder, drawn, notes):
    """drawn: the charts there are; notes: what the page says about the ones there are not."""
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
    notes_html = "\n".join(f"<p><strong>{e(note)}</strong></p>" for note in notes)

    def chart(name, title, alt, text=None):
        if name not in drawn:
            return ""
        also = f', text: <a href="{text}">{text}</a>' if text else ""
        return (f'<h2>{e(title)}</h2>\n<a href="{name}.svg"><img src="{name}.png" alt="{e(alt)}"></a>\n'
                f'<p>Data: <a href="{name}.csv">{name}.csv</a>{also}.</p>')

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
document: <a href="balance.json">balance.json</a>{", traces: game-&lt;seed&gt;/trace.jsonl" if "progress" in drawn else ""}.</p>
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
{notes_html}
{chart("baseline", "Against the baseline", "Every figure against the baseline's", "baseline.txt")}
{chart("islands", "When each island is reached", "Time to reach each island")}
{chart("progress", "Over time", "Level, wood and coins over time for every game")}
{chart("steps", "Time to each building and upgrade", "Time to each building and upgrade level")}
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


def write_runs_index(folder, plt):
    """DIR/index.html: the runs in DIR's folders side by side, with their curves when plt is there.
    Returns how many runs there were."""
    e = html.escape
    rows, curves = [], []
    for path in sorted(glob.glob(os.path.join(folder, "*", "balance.json"))):
        run = os.path.basename(os.path.dirname(path))
        try:
            with open(path, encoding="utf-8") as file:
                report = json.load(file)
        except (OSError, ValueError):
            continue
        if plt is not None:
            traces = load_traces(os.path.dirname(path))
            if traces:
                curves.append((run, report, traces))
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
    if curves:
        draw_personas(plt, curves, folder)
        curves_html = ('<h2>Level and islands over time, one colour per run</h2>\n<a href="personas.svg">'
                       '<img src="personas.png" alt="Median level and islands reached over time of every run"></a>'
                       '\n<p>Data: <a href="personas.csv">personas.csv</a>.</p>')
    elif plt is None:
        curves_html = "<p>No curves over time: matplotlib is missing (scripts/install-deps.sh --balance).</p>"
    else:
        curves_html = "<p>No curves over time: no run here kept its traces.</p>"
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
img {{ max-width: 100%; border: 1px solid #ddd; }}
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
{curves_html}
</body>
</html>
"""
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)
    return len(rows)


def import_pyplot():
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        return None
    return plt


def baseline_folder(folder, given):
    """The baseline to draw beside the run: the one given, else the one its baseline.txt names."""
    if given:
        return given
    try:
        with open(os.path.join(folder, "baseline.txt"), encoding="utf-8") as text:
            match = re.match(r"Against the baseline (.*): median \(", text.readline())
    except OSError:
        return None
    return match.group(1) if match else None


def main(argv):
    if len(argv) == 3 and argv[1] == "--index":
        if write_runs_index(argv[2], import_pyplot()) == 0:
            print(f"balance_charts.py: no balance run in the folders of {argv[2]}", file=sys.stderr)
            return 2
        print(f"The runs' index in {os.path.join(argv[2], 'index.html')}")
        return 0
    if len(argv) == 4 and argv[2] == "--baseline":
        argv = [argv[0], argv[1], argv[3]]
    elif len(argv) != 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    folder = argv[1]
    plt = import_pyplot()
    if plt is None:
        print("balance_charts.py: matplotlib is missing (apt-get install python3-matplotlib, or "
              "scripts/install-deps.sh --balance)", file=sys.stderr)
        return 2
    try:
        with open(os.path.join(folder, "balance.json"), encoding="utf-8") as file:
            report = json.load(file)
    except (OSError, ValueError) as error:
        print(f"balance_charts.py: no balance run in {folder}: {error}", file=sys.stderr)
        return 2
    notes = []
    before, before_games = None, None
    baseline = baseline_folder(folder, argv[2] if len(argv) == 3 else None)
    if baseline:
        try:
            with open(os.path.join(baseline, "balance.json"), encoding="utf-8") as file:
                before = json.load(file)
            before_games = load_traces(baseline)
        except (OSError, ValueError) as error:
            if len(argv) == 3:
                print(f"balance_charts.py: no balance run in {baseline}: {error}", file=sys.stderr)
                return 2
            notes.append(f"The baseline {baseline} is gone: its medians are not drawn beside the run's.")
    # A chart that is not drawn this time must not show, nor keep, the last run's data.
    for stale in [path for kind in ("png", "svg", "csv") for path in glob.glob(os.path.join(folder, f"*.{kind}"))]:
        if os.path.splitext(os.path.basename(stale))[0] in FIGURES:
            os.remove(stale)
    drawn = {"steps", "islands"}
    games = load_traces(folder)
    if games:
        draw_progress(plt, games, report, folder, before_games)
        drawn.add("progress")
    else:
        # A merged run, or one whose traces were left behind: what it keeps is its report.
        notes.append("This run keeps no game traces (a merged run keeps only its report): there is no "
                     "chart over time, the others are drawn from balance.json.")
        print(f"balance_charts.py: no game-<seed>/trace.jsonl in {folder}: no chart over time",
              file=sys.stderr)
    if before and not before_games:
        notes.append(f"The baseline {baseline} keeps no traces: its medians over time are not drawn.")
    draw_steps(plt, report, folder, before)
    draw_islands(plt, report, folder)
    try:
        with open(os.path.join(folder, "baseline.json"), encoding="utf-8") as file:
            figures = json.load(file)
        draw_baseline(plt, figures, folder, baseline or "given to balance --baseline")
        drawn.add("baseline")
    except (OSError, ValueError):
        pass
    write_index(report, folder, drawn, notes)
    print(f"Charts and index.html in {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
