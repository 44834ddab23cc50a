#!/usr/bin/env python3
"""Asks ko-probe every documented question of the carried model, as the user
types it, and checks what each one ends in:

- every question is read through its documented form ("reading": "form") and
  ends in the outcome stored with it;
- an answered (SOLVED) one names its capability, reads its stated inputs, and
  computes: its answer is SOLVED with a finite value, the same value that
  `ko-probe compute` gives for the capability and those inputs;
- no answer anywhere is INTERNAL_ERROR.

Prints the counts by stored outcome.

usage: documented_questions.py KO_PROBE MODEL_DATA_JSON
"""
import collections
import json
import math
import sys

from probe_run import compute_answers, end_on_faults

FORMS = 456


def agree(read, stated):
    if isinstance(read, (int, float)) and isinstance(stated, (int, float)):
        return math.isclose(read, stated, rel_tol=1e-12, abs_tol=0.0)
    return read == stated or str(read) == str(stated)


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    with open(model_path, encoding="utf-8") as file:
        forms = json.load(file)["forms"]
    faults = []
    if len(forms) != FORMS:
        faults.append(f"{len(forms)} documented questions, expected {FORMS}")

    questions = [json.dumps(entry["q"]) for entry in forms]
    answers = [json.loads(line) for line in compute_answers(probe, questions, command="ask")]

    solved = [(entry, answer) for entry, answer in zip(forms, answers)
              if entry["outcome"] == "SOLVED"]
    requests = [json.dumps({"key": entry["key"], "inputs": entry["inputs"], "target": None})
                for entry, _ in solved]
    computed = dict(zip((id(entry) for entry, _ in solved),
                        (json.loads(line) for line in compute_answers(probe, requests))))

    counts = collections.Counter()
    for entry, answer in zip(forms, answers):
        question, stored = entry["q"], entry["outcome"]
        counts[stored] += 1
        where = f"{question!r}: {json.dumps(answer)[:400]}"
        if answer.get("reading") != "form":
            faults.append(f"not read through its form: {where}")
        if answer.get("outcome") != stored:
            faults.append(f"ended {answer.get('outcome')}, stored {stored}: {where}")
            continue
        if stored != "SOLVED":
            continue
        if answer.get("capability") != entry["key"]:
            faults.append(f"capability {answer.get('capability')}, stored {entry['key']}: {where}")
        read = answer.get("inputs") or {}
        if set(read) != set(entry["inputs"]) or not all(
                agree(read[name], value) for name, value in entry["inputs"].items()):
            faults.append(f"read {read}, stated {entry['inputs']}: {where}")
        result = answer.get("answer") or {}
        value = result.get("value")
        if result.get("outcome") != "SOLVED" or not isinstance(value, (int, float)) \
                or not math.isfinite(value):
            faults.append(f"answered without a finite value: {where}")
            continue
        direct = computed[id(entry)]
        if direct.get("outcome") != "SOLVED" or not agree(direct.get("value"), value):
            faults.append(f"compute gives {json.dumps(direct)[:200]}, the question {value}: {where}")

    for answer in answers + list(computed.values()):
        if "INTERNAL_ERROR" in json.dumps(answer):
            faults.append(f"INTERNAL_ERROR: {json.dumps(answer)[:400]}")

    print(f"{len(forms)} documented questions: "
          + ", ".join(f"{outcome} {count}" for outcome, count in sorted(counts.items()))
          + f"; {len(solved)} computed")
    end_on_faults(faults, 50)


if __name__ == "__main__":
    main()
