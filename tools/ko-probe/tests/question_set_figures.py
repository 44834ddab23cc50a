#!/usr/bin/env python3
"""Measures the question reader on a set of questions written by hand, each a
JSON line with the question ("q"), the capability it means ("key") and the
values it means ("inputs" or "meant"), and, given a second driver, compares
the two builds question by question.

Per driver it counts the questions answered right with exactly the meant
inputs, answered by another capability from exactly those values, answered
wrong, the wrong pre-fills (a value placed on an input that the question does
not mean for it) and the meant inputs placed. Compared, it lists every
question the new driver answers wrong or pre-fills wrongly where the old one
did not, and every meant input the old driver placed and the new one loses.

Not a CTest: the sets it is run on live outside the repository.

usage: question_set_figures.py NEW_KO_PROBE SET_JSONL [OLD_KO_PROBE]
"""
import collections
import json
import sys

from probe_run import close, compute_answers_in_batches


def same(a, b):
    if isinstance(a, str) and isinstance(b, str):
        return a.lower() == b.lower()
    if isinstance(a, str) and a.startswith("["):
        try:
            a = json.loads(a)
        except ValueError:
            return False
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return close(a, b) or a == b


def judged(row, line):
    """The verdict on one answer and the meant inputs it places."""
    answer = json.loads(line)
    read = answer.get("inputs") or {}
    meant = row.get("inputs", row.get("meant"))
    ours = answer.get("capability") == row["key"]
    answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
    exact = set(read) == set(meant) and all(same(read[k], x) for k, x in meant.items())
    wrong = [k for k, x in read.items()
             if (ours and k in meant and not same(x, meant[k])) or
             (not ours and not any(same(x, v) for v in meant.values()))]
    placed = {k for k, x in meant.items() if ours and k in read and same(read[k], x)}
    if answered and ours and exact:
        verdict = "right"
    elif answered and exact:
        verdict = "another capability"
    elif answered:
        verdict = "wrong answer"
    else:
        verdict = "unanswered"
    return verdict, wrong, placed, answer


def measure(probe, rows):
    lines = compute_answers_in_batches(
        probe, [json.dumps(r["q"], ensure_ascii=False) for r in rows], command="ask")
    return [judged(row, line) for row, line in zip(rows, lines)]


def summary(results, rows):
    counts = collections.Counter(verdict for verdict, _, _, _ in results)
    wrong = sum(len(w) for _, w, _, _ in results)
    placed = sum(len(p) for _, _, p, _ in results)
    meant = sum(len(r.get("inputs", r.get("meant"))) for r in rows)
    return (f"right {counts['right']} of {len(rows)}, another capability "
            f"{counts['another capability']}, wrong answers {counts['wrong answer']}, "
            f"wrong pre-fills {wrong}, meant inputs placed {placed} of {meant}")


def main():
    probe, table = sys.argv[1:3]
    old_probe = sys.argv[3] if len(sys.argv) > 3 else None
    with open(table, encoding="utf-8") as file:
        rows = [json.loads(line) for line in file if line.strip()]
    new = measure(probe, rows)
    print(f"new: {summary(new, rows)}")
    if not old_probe:
        return
    old = measure(old_probe, rows)
    print(f"old: {summary(old, rows)}")
    for row, (o_verdict, o_wrong, o_placed, _), (n_verdict, n_wrong, n_placed, answer) \
            in zip(rows, old, new):
        where = f"{row['q']!r}: {json.dumps(answer)[:300]}"
        if n_verdict == "wrong answer" and o_verdict != "wrong answer":
            print(f"  answered wrong now: {where}")
        if set(n_wrong) - set(o_wrong):
            print(f"  pre-fills {sorted(set(n_wrong) - set(o_wrong))} wrongly now: {where}")
        if o_placed - n_placed:
            print(f"  loses {sorted(o_placed - n_placed)}: {where}")
        if n_verdict == "right" and o_verdict != "right":
            print(f"  right now: {row['q']!r}")
        elif o_verdict == "right" and n_verdict != "right":
            print(f"  no longer right: {where}")


if __name__ == "__main__":
    main()
