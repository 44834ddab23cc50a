#!/usr/bin/env python3
"""Asks ko-probe each question of a table and checks what the answer must
hold, leaving the rest free: the outcome, the capability, the inputs read
(exactly), a text the message must hold, a text it must not hold, and inputs
that must stay empty.

Each line of the table is a JSON object: "q" (the question), and any of
"outcome", "capability", "inputs", "doubt" (a text of the message),
"no_doubt" (a text the message must not hold) and "not_filled" (input names).

usage: reader_cases.py KO_PROBE TABLE
"""
import json
import sys

from probe_run import ask_table


def faults_of(row, answer):
    faults = []
    for field in ("outcome", "capability", "inputs"):
        if field in row and answer.get(field) != row[field]:
            faults.append(f"{field} {answer.get(field)!r}, meant {row[field]!r}")
    if "doubt" in row and row["doubt"] not in answer.get("message", ""):
        faults.append(f"the message does not say {row['doubt']!r}")
    if "no_doubt" in row and row["no_doubt"] in answer.get("message", ""):
        faults.append(f"the message says {row['no_doubt']!r}")
    for name in row.get("not_filled", []):
        if name in (answer.get("inputs") or {}):
            faults.append(f"{name} is filled")
    return faults


def main():
    probe, table = sys.argv[1], sys.argv[2]
    rows, answers = ask_table(probe, table)
    failed = 0
    for row, line in zip(rows, answers):
        faults = faults_of(row, json.loads(line))
        if faults:
            failed += 1
            print(f"{row['q']}\n  " + "\n  ".join(faults) + f"\n  answer: {line[:400]}\n")
    if failed:
        sys.exit(f"{failed} of {len(rows)} questions read otherwise")
    print(f"{len(rows)} questions read as meant")


if __name__ == "__main__":
    main()
