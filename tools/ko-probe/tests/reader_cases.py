#!/usr/bin/env python3
"""Asks ko-probe each question of a table and checks what the answer must
hold, leaving the rest free. Each line is a JSON object: "q" (the question)
and any of "outcome", "capability", "target", "inputs" (the inputs read, exactly),
"holds" (inputs that must be read with these values, others free), "never"
(input values that must not be read: {name: value}), "not_filled" (input
names that must stay empty), "doubt" (a text the message must hold; a list
of texts for several), "no_doubt" (a text it must not hold) and "value" (the
asked result's value as the answer gives it, every digit).

usage: reader_cases.py KO_PROBE TABLE
"""
import json
import sys

from probe_run import ask_table, same


def texts(value):
    return value if isinstance(value, list) else [value]


def faults_of(row, answer):
    faults = []
    read = answer.get("inputs") or {}
    for field in ("outcome", "capability", "target", "inputs"):
        if field in row and answer.get(field) != row[field]:
            faults.append(f"{field} {answer.get(field)!r}, meant {row[field]!r}")
    for name, value in row.get("holds", {}).items():
        if name not in read or not same(read[name], value):
            faults.append(f"{name} is {read.get(name)!r}, meant {value!r}")
    for name, value in row.get("never", {}).items():
        if name in read and same(read[name], value):
            faults.append(f"{name} holds {value!r}")
    for name in row.get("not_filled", []):
        if name in read:
            faults.append(f"{name} is filled")
    if "value" in row:
        given = [v[1] for v in (answer.get("answer") or {}).get("values", []) if v[0] == answer.get("target")]
        if given != [row["value"]]:
            faults.append(f"the asked result is {given!r}, meant {row['value']!r}")
    message = answer.get("message", "")
    for text in texts(row.get("doubt", [])):
        if text not in message:
            faults.append(f"the message does not say {text!r}")
    for text in texts(row.get("no_doubt", [])):
        if text in message:
            faults.append(f"the message says {text!r}")
    return faults


def main():
    probe, table = sys.argv[1], sys.argv[2]
    rows, answers = ask_table(probe, table)
    failed = 0
    for row, line in zip(rows, answers):
        faults = faults_of(row, json.loads(line))
        if faults:
            failed += 1
            print(f"{row['q']!r}\n  " + "\n  ".join(faults) + f"\n  answer: {line[:500]}\n")
    if failed:
        sys.exit(f"{failed} of {len(rows)} questions read otherwise")
    print(f"{len(rows)} questions read as meant")


if __name__ == "__main__":
    main()
