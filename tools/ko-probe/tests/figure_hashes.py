#!/usr/bin/env python3
"""Pins every figure the worked examples of the carried model draw by the
SHA-256 of its SVG, so that a change to the figure builder shows exactly
which figures it moves and which stay byte-identical.

The requests are those of figure_lines.py (the worked examples as the form
sends them), drawn by `ko-probe figures --frozen-clock`.

usage: figure_hashes.py KO_PROBE CAPABILITIES_DIR PINNED [--write]
Without --write the test fails naming every figure whose SVG differs from
PINNED, and every figure added or gone. With --write PINNED is written anew
(one line per figure: key, number, hash, title).
"""
import hashlib
import json
import sys

from figure_lines import example_requests
from probe_run import compute_answers


def drawn_figures(probe, capabilities_dir):
    requests = example_requests(capabilities_dir)
    answers = [json.loads(line) for line in compute_answers(probe, requests)]
    solved = [request for request, answer in zip(requests, answers)
              if answer.get("outcome") == "SOLVED"]
    lines = []
    for request, drawn in zip(solved, compute_answers(probe, solved, ["--frozen-clock"], "figures")):
        key = json.loads(request)["key"]
        for n, figure in enumerate(json.loads(drawn), 1):
            digest = hashlib.sha256(figure["svg"].encode("utf-8")).hexdigest()
            lines.append(f"{key} {n} {digest} {figure['title']}")
    return lines


def main():
    probe, capabilities_dir, pinned_path = sys.argv[1:4]
    lines = drawn_figures(probe, capabilities_dir)
    if sys.argv[4:] == ["--write"]:
        with open(pinned_path, "w", encoding="utf-8") as file:
            file.write("".join(line + "\n" for line in lines))
        print(f"{len(lines)} figures pinned")
        return
    with open(pinned_path, encoding="utf-8") as file:
        pinned = file.read().splitlines()
    drawn = {tuple(line.split(" ", 2)[:2]): line for line in lines}
    kept = {tuple(line.split(" ", 2)[:2]): line for line in pinned}
    problems = []
    for figure, line in kept.items():
        if figure not in drawn:
            problems.append(f"gone: {line}")
        elif drawn[figure] != line:
            problems.append(f"changed: {line}\n     now: {drawn[figure]}")
    problems += [f"added: {line}" for figure, line in drawn.items() if figure not in kept]
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(lines)} figures as pinned")


if __name__ == "__main__":
    main()
