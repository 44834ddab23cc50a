#!/usr/bin/env python3
"""Compares what two builds of the driver draw for the same requests: no
request may draw fewer figures with the new one, and no figure (the same
number of the same request) fewer legend entries; lists the figures whose
body (the SVG after its stylesheet) differs, with the kind of each.

The requests: the worked examples, seeded random requests, the edge
requests, the two-column tables, the e-notation lists and the long names.

usage: figure_counts.py OLD_PROBE NEW_PROBE CAPABILITIES_DIR [--random N] [--changed]
"""
import argparse
import json
import os
import re
import sys
from collections import Counter

sys.dont_write_bytecode = True  # no cache files beside the sources
from bar_value_requests import bar_value_requests  # noqa: E402
from edge_requests import edge_requests  # noqa: E402
from figure_lines import example_requests  # noqa: E402
from figure_properties import (BAR_SEED, EDGE_SEED, LONG_NAMES_MODEL, TABLE_SEED,  # noqa: E402
                               long_name_requests)
from figure_reading import LEGEND_ENTRY, figure_kind  # noqa: E402
from probe_run import compute_answers  # noqa: E402
from random_requests import random_requests  # noqa: E402
from table_requests import table_requests  # noqa: E402

STYLE = re.compile(r"<style>.*?</style>")


def drawn(probe, requests, pack):
    options = ["--pack", pack] if pack else []
    return [json.loads(line) for line in compute_answers(probe, requests, ["--frozen-clock", *options], "figures")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("capabilities_dir")
    parser.add_argument("--random", type=int, default=2000)
    parser.add_argument("--changed", action="store_true", help="list the worked-example figures whose body changes")
    args = parser.parse_args()
    sets = [("worked examples", example_requests(args.capabilities_dir), None),
            ("random requests", random_requests(args.capabilities_dir, args.random, 20261216), None),
            ("edge requests", edge_requests(args.capabilities_dir, 300, EDGE_SEED), None),
            ("tables", table_requests(args.capabilities_dir, 150, TABLE_SEED), None),
            ("e-notation lists", bar_value_requests(args.capabilities_dir, 120, BAR_SEED), None),
            ("long names", long_name_requests(), LONG_NAMES_MODEL)]
    problems = []
    for name, requests, pack in sets:
        old, new = drawn(args.old, requests, pack), drawn(args.new, requests, pack)
        changed = Counter()
        figures = 0
        for request, before, after in zip(requests, old, new):
            figures += len(after)
            if len(after) < len(before):
                problems.append(f"{request}: {len(before)} figures, now {len(after)}")
            for n, (a, b) in enumerate(zip(before, after), 1):
                entries = len(LEGEND_ENTRY.findall(a["svg"])), len(LEGEND_ENTRY.findall(b["svg"]))
                if entries[1] < entries[0]:
                    problems.append(f"{request} figure {n}: {entries[0]} legend entries, now {entries[1]}")
                if STYLE.sub("", a["svg"]) != STYLE.sub("", b["svg"]) or a["caption"] != b["caption"]:
                    changed[figure_kind(b)] += 1
                    if args.changed and name == "worked examples":
                        print(f"  {json.loads(request)['key']} {n} ({figure_kind(b)}): {b['title']}")
        print(f"{name}: {len(requests)} requests, {figures} figures, bodies changed: {dict(changed)}")
    print("\n".join(problems) if problems else "no request draws fewer figures, no figure fewer legend entries")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
