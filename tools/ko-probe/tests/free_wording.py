#!/usr/bin/env python3
"""Asks ko-probe the free-wording questions: each capability's documented
values written four ways a textbook or a planner writes them ("... where the
fixed costs are 10000", "Given a selling price of 25, what is ...", "Break-even
point: fixed costs 10000; ...", "For ..., take ... Find the ..."), and stories
that state values with a verb ("A hardware store sells 1200 units a year"),
each with the inputs it means.

Fails on any question answered with inputs other than the meant ones (an
answer by another capability from exactly the meant values is counted apart),
on any input pre-filled with a value the question does not mean for it, and
on any wording or topic that places fewer meant inputs than its floor below.
Prints per topic and per wording: questions, meant inputs, placed, answered.

usage: free_wording.py KO_PROBE TABLE
"""
import collections
import json
import math
import sys

from probe_run import ask_table, end_on_faults, print_class_table

# The meant inputs each wording and topic places at least.
FLOORS = {
    "statement with is": 251, "given of": 232, "colon list": 193, "take and find": 262,
    "story with a verb": 43,
    "break-even analysis": 30, "facility location": 56, "forecasting": 79, "inventory": 245,
    "learning curves": 46, "line balancing": 46, "queueing": 72, "reliability": 105,
    "scheduling": 40, "statistical process control": 184, "work measurement": 78,
}
COLUMNS = ("questions", "meant", "placed", "answered", "another capability", "wrong answers",
           "wrong pre-fills")


def same(a, b):
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-300)
    if isinstance(a, str) and isinstance(b, str):
        return a.lower() == b.lower()
    return a == b


def main():
    probe, table = sys.argv[1], sys.argv[2]
    rows, answers = ask_table(probe, table)
    counts = collections.defaultdict(collections.Counter)
    faults = []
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
        if wrong:
            faults.append(f"pre-filled {wrong}: {row['q']!r}: {line[:300]}")
    print_class_table(counts, COLUMNS, first="")
    for group in sorted(counts):
        if counts[group]["placed"] < FLOORS.get(group, 0):
            faults.append(f"{group} places {counts[group]['placed']} meant inputs, "
                          f"fewer than {FLOORS[group]}")
    end_on_faults(faults, None)


if __name__ == "__main__":
    main()
