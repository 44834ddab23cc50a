#!/usr/bin/env python3
"""Measures the question reader's reach on tables of questions with their
meant capability and inputs, for a new ko-probe against an old one.

Each table is JSON lines with "q", "key" and the meant inputs under "meant"
(the repository's tables) or "inputs" (tables written elsewhere), or a folder
of such tables. Per table and for both builds it prints: questions, answered
right with exactly the meant inputs, answered wrong, wrong pre-fills and
meant inputs placed; then every question that is answered wrong or pre-filled
wrongly by the new build, and every meant input the old build placed and the
new one does not.

Not a test: it measures, and exits 1 only when the new build answers wrong,
pre-fills wrong or loses a meant input the old one placed.

usage: reach_against.py OLD_KO_PROBE NEW_KO_PROBE TABLE_OR_FOLDER...
"""
import json
import sys

from free_wording import same
from probe_run import compute_answers, table_rows


def judge(row, line):
    """(answered right, answered wrong, wrong pre-fills, placed meant inputs)."""
    meant = row.get("meant", row.get("inputs")) or {}
    answer = json.loads(line)
    read = answer.get("inputs") or {}
    ours = answer.get("capability") == row["key"]
    answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
    exact = ours and set(read) == set(meant) and all(same(read[k], x) for k, x in meant.items())
    wrong = [k for k, x in read.items()
             if (ours and k in meant and not same(x, meant[k])) or
             (not ours and not any(same(x, v) for v in meant.values()))]
    placed = {k for k, x in meant.items() if ours and k in read and same(read[k], x)}
    return answered and exact, answered and not exact, wrong, placed


def main():
    old, new, *tables = sys.argv[1:]
    bad = False
    for table in tables:
        rows = table_rows(table)
        feed = [json.dumps(r["q"], ensure_ascii=False) for r in rows]
        lines = {probe: compute_answers(probe, feed, [], "ask") for probe in (old, new)}
        totals = {probe: [0, 0, 0, 0] for probe in lines}
        notes = []
        for i, row in enumerate(rows):
            judged = {probe: judge(row, lines[probe][i]) for probe in lines}
            for probe, (right, wrong_answer, wrong, placed) in judged.items():
                total = totals[probe]
                total[0] += right
                total[1] += wrong_answer
                total[2] += len(wrong)
                total[3] += len(placed)
            right, wrong_answer, wrong, placed = judged[new]
            if wrong_answer:
                notes.append(f"answered wrong: {row['q']!r}: {lines[new][i][:300]}")
            if wrong:
                notes.append(f"pre-filled {wrong}: {row['q']!r}: {lines[new][i][:300]}")
            lost = judged[old][3] - placed
            if lost:
                notes.append(f"lost {sorted(lost)}: {row['q']!r}: {lines[new][i][:300]}")
        print(f"{table}: {len(rows)} questions")
        for name, probe in (("old", old), ("new", new)):
            right, wrong_answers, wrong, placed = totals[probe]
            print(f"  {name}: right {right}, answered wrong {wrong_answers}, "
                  f"wrong pre-fills {wrong}, meant inputs placed {placed}")
        for note in notes:
            print("  " + note)
        bad = bad or bool(notes)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
