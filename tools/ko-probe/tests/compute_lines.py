#!/usr/bin/env python3
"""Runs the request lines of a table through a ko-probe command (compute unless
--command names another) and compares each answer with the pinned line, byte
for byte.

Each line of the table is a JSON array [request line, expected answer]. The
other options after the table go to ko-probe as they stand: `--pack FILE` for
a fixture, nothing for the model the program carries.

usage: compute_lines.py KO_PROBE TABLE [--command search|ask|figures] [ko-probe options...]
"""
import json
import sys

from probe_run import compute_answers


def main():
    probe, table_path, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    command = "compute"
    if "--command" in options:
        at = options.index("--command")
        command = options[at + 1]
        options = options[:at] + options[at + 2:]
    with open(table_path, encoding="utf-8") as table:
        rows = [json.loads(line) for line in table if line.strip()]
    answers = compute_answers(probe, [request for request, _ in rows], options, command)
    failures = 0
    for (request, expected), answer in zip(rows, answers):
        if answer != expected:
            failures += 1
            print(f"request:  {request}\nexpected: {expected}\nanswer:   {answer}\n")
    if failures:
        sys.exit(f"{failures} of {len(rows)} answers differ")
    print(f"{len(rows)} answers as pinned")


if __name__ == "__main__":
    main()
