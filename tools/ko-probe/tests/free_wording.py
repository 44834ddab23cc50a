#!/usr/bin/env python3
"""Asks ko-probe questions written the way a textbook, an exam or a planner
states them, each with the inputs it means: a table of them, or a folder of
tables (one a topic).

Fails on any question answered with inputs other than the meant ones (an
answer by another capability from exactly the meant values is counted apart),
on any input pre-filled with a value the question does not mean for it, and
on any wording or topic that places fewer meant inputs than its floor.
Prints per topic and per wording: questions, meant inputs, placed, answered.

The floors file holds "floors" (wording or topic -> meant inputs it places at
least), "answered floors" (wording or topic -> questions it answers with
exactly the meant inputs at least) and, optionally, "known faults": questions the reader pre-fills wrongly
today, each with the inputs it pre-fills ({"q": ..., "pre-filled": [...]}).
Those are reported, not failed on, as long as the wrong inputs stay among the
listed ones and the question is not answered; a known fault no longer seen is
reported so that it can leave the list.

usage: free_wording.py KO_PROBE TABLE_OR_FOLDER FLOORS_JSON
"""
import collections
import json
import math
import sys

from probe_run import ask_table, end_on_faults, print_class_table

COLUMNS = ("questions", "meant", "placed", "answered", "another capability", "wrong answers",
           "wrong pre-fills")


def same(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-300)
    if isinstance(a, str) and isinstance(b, str):
        return a.lower() == b.lower()
    return a == b


def main():
    probe, table, floors_file = sys.argv[1:4]
    with open(floors_file, encoding="utf-8") as file:
        pinned = json.load(file)
    floors = pinned["floors"]
    known = {fault["q"]: set(fault["pre-filled"]) for fault in pinned.get("known faults", [])}
    rows, answers = ask_table(probe, table)
    counts = collections.defaultdict(collections.Counter)
    faults, seen, gone = [], [], []
    for row, line in zip(rows, answers):
        answer = json.loads(line)
        read = answer.get("inputs") or {}
        meant = row["meant"]
        ours = answer.get("capability") == row["key"]
        answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
        exact = set(read) == set(meant) and all(same(read[k], x) for k, x in meant.items())
        # Pre-filled with a value the question does not mean for that input
        # (for another capability: a value the question does not state).
        wrong = [k for k, x in read.items()
                 if (ours and k in meant and not same(x, meant[k])) or
                 (not ours and not any(same(x, v) for v in meant.values()))]
        placed = sum(1 for k, x in meant.items() if ours and k in read and same(read[k], x))
        for group in (row["topic"], row["wording"]):
            c = counts[group]
            c["questions"] += 1
            c["meant"] += len(meant)
            c["placed"] += placed
            c["answered"] += answered and ours and exact
            c["another capability"] += answered and not ours and exact
            c["wrong answers"] += answered and not exact
            c["wrong pre-fills"] += len(wrong)
        if answered and not exact:
            faults.append(f"answered with other inputs: {row['q']!r}: {line[:300]}")
        if wrong and not answered and set(wrong) <= known.get(row["q"], set()):
            seen.append(f"pre-filled {wrong}: {row['q']!r}: {line[:300]}")
        elif wrong:
            faults.append(f"pre-filled {wrong}: {row['q']!r}: {line[:300]}")
        if row["q"] in known and not wrong:
            gone.append(row["q"])
    print_class_table(counts, COLUMNS, first="")
    answered_floors = pinned.get("answered floors", {})
    for group in sorted(counts):
        if counts[group]["placed"] < floors.get(group, 0):
            faults.append(f"{group} places {counts[group]['placed']} meant inputs, "
                          f"fewer than {floors[group]}")
        if counts[group]["answered"] < answered_floors.get(group, 0):
            faults.append(f"{group} answers {counts[group]['answered']} questions as meant, "
                          f"fewer than {answered_floors[group]}")
    if seen:
        print(f"{len(seen)} known faults:")
        for fault in seen:
            print("  " + fault)
    for q in gone:
        print(f"known fault no longer seen, to leave {floors_file}: {q!r}")
    end_on_faults(faults, None)


if __name__ == "__main__":
    main()
