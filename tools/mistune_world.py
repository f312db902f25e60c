#!/usr/bin/env python3
"""Writes a mistuned copy of a world for `make balance-tune` and its test: a content folder whose
GameConfig.dat has one building's costs multiplied, everything else linked to the world's own.

    tools/mistune_world.py CONTENT OUT KIND-ID FACTOR     # e.g. content build/mistuned Bridge-3 3
"""
import os
import re
import shutil
import sys

KINDS = {"Island": 0, "ExchangeShop": 1, "UpgradeShop": 2, "Sawmill": 3, "Bridge": 4, "Well": 5}


def main(argv):
    if len(argv) != 5:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    content, out, step, factor = argv[1], argv[2], argv[3], float(argv[4])
    kind_name, _, number = step.rpartition("-")
    if kind_name not in KINDS or not number.isdigit():
        print(f"mistune_world.py: {step} names no building (as Bridge-3)", file=sys.stderr)
        return 2
    with open(os.path.join(content, "GameConfig.dat"), encoding="utf-8") as world:
        text = world.read()
    found = False

    def scale(match):
        nonlocal found
        record = match.group(0)
        head = record.split("<Costs>")[0]
        if (re.search(r"<Id>(\d+)</Id>", head).group(1) != number
                or re.search(r"<Kind>(\d+)</Kind>", head).group(1) != str(KINDS[kind_name])):
            return record
        found = True
        head, costs = record.split("<Costs>", 1)
        costs = re.sub(r"<Amount>(-?\d+)</Amount>",
                       lambda m: f"<Amount>{round(int(m.group(1)) * factor)}</Amount>", costs)
        return head + "<Costs>" + costs

    text = re.sub(r"<BuildingConfig>.*?</BuildingConfig>", scale, text, flags=re.S)
    if not found:
        print(f"mistune_world.py: the world has no {step} with costs", file=sys.stderr)
        return 2
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    for name in os.listdir(content):
        if name != "GameConfig.dat":
            os.symlink(os.path.abspath(os.path.join(content, name)), os.path.join(out, name))
    with open(os.path.join(out, "GameConfig.dat"), "w", encoding="utf-8") as world:
        world.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
