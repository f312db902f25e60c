#!/usr/bin/env python3
"""Counts the includes between the game's subsystem folders and names the pairs that include
each other.

Usage: include_graph.py [SRC_GAME]   (default: src/game beside tools/)
Prints, per subsystem folder, how many of its includes reach each other subsystem, then the
pairs of folders that include each other (a cycle of two, the tangle a layering forbids).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def subsystems(game):
    return sorted(n for n in os.listdir(game) if os.path.isdir(os.path.join(game, n)))


def count(game):
    """{(from, to): number of includes from files in `from` of headers in `to`}."""
    folders = subsystems(game)
    counts = {}
    for source_folder in folders:
        for folder, _, files in os.walk(os.path.join(game, source_folder)):
            for name in files:
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/", 1)[0]
                        if target in folders and target != source_folder:
                            key = (source_folder, target)
                            counts[key] = counts.get(key, 0) + 1
    return folders, counts


def mutual_pairs(folders, counts):
    return [(a, b) for i, a in enumerate(folders) for b in folders[i + 1:]
            if (a, b) in counts and (b, a) in counts]


def report(folders, counts):
    lines = []
    width = max(len(f) for f in folders)
    for source in folders:
        outgoing = {t: n for (s, t), n in counts.items() if s == source}
        total = sum(outgoing.values())
        incoming = sum(n for (s, t), n in counts.items() if t == source)
        parts = ", ".join(f"{t} {n}" for t, n in sorted(outgoing.items()))
        lines.append(f"{source:<{width}}  out {total:4}  in {incoming:4}  {parts}")
    pairs = mutual_pairs(folders, counts)
    all_pairs = len(folders) * (len(folders) - 1) // 2
    lines.append(f"mutual pairs: {len(pairs)} of {all_pairs}")
    for a, b in pairs:
        lines.append(f"  {a} <-> {b}  ({counts[(a, b)]} / {counts[(b, a)]})")
    return "\n".join(lines)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    game = argv[1] if len(argv) > 1 else os.path.join(here, "..", "src", "game")
    if not os.path.isdir(game):
        print(f"include_graph: {game} is not a folder", file=sys.stderr)
        return 2
    print(report(*count(game)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
