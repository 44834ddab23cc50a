#!/usr/bin/env python3
"""Runs the request lines of compute_lines.jsonl through ko-probe compute with
small_model.json and compares each answer with the pinned line, byte for byte.

Each line of compute_lines.jsonl is a JSON array [request line, expected answer].

usage: compute_lines.py KO_PROBE TESTS_DIR
"""
import json
import os
import subprocess
import sys


def main():
    probe, tests = sys.argv[1], sys.argv[2]
    with open(os.path.join(tests, "compute_lines.jsonl"), encoding="utf-8") as table:
        rows = [json.loads(line) for line in table if line.strip()]
    feed = "".join(request + "\n" for request, _ in rows).encode("utf-8")
    run = subprocess.run([probe, "compute", "--pack", os.path.join(tests, "small_model.json")],
                         input=feed, capture_output=True, timeout=60)
    if run.returncode != 0 or run.stderr:
        sys.exit(f"ko-probe failed ({run.returncode}): {run.stderr.decode(errors='replace')}")
    answers = run.stdout.decode("utf-8").split("\n")[:-1]
    if len(answers) != len(rows):
        sys.exit(f"{len(rows)} requests, {len(answers)} answers")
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
