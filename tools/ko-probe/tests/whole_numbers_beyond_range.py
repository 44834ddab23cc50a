#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with the value of one
whole-number input replaced by a number no 64-bit integer holds: 1e19,
9223372036854775808, 1e400, -1e19 and a few more drawn with a seeded
generator. Whatever road reads the question, the value is left unread: the
input stays empty (never saturated to the largest integer), the answer asks
for input, and its message names the value as typed with "'<value>' is too
large for <input>, a whole number".

The value's place in the question is found by the driver itself: each "= N"
whose N is the input's documented value is replaced in turn by a fresh number,
and the one the documented form then reads on the input is the place.

Prints the counts by written value; any fault fails the test.

usage: whole_numbers_beyond_range.py KO_PROBE MODEL_DATA_JSON [--seed N]
"""
import collections
import json
import random
import re
import sys

from probe_run import compute_answers, end_on_faults, print_class_table

SEED = 20261214
WRITTEN = ["1e19", "9223372036854775808", "1e400", "-1e19"]
DRAWN = 2  # further values drawn for each input of each question
FRESH = "7"  # a value no documented question writes at an integer slot's place
SATURATED = {9223372036854775807, -9223372036854775808}


def drawn_value(rng):
    """A whole number beyond the 64-bit range, written as digits or with an
    exponent, of either sign."""
    if rng.random() < 0.5:
        digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9))
                                                  for _ in range(rng.randint(19, 40)))
    else:
        digits = f"{rng.randint(1, 9)}e{rng.randint(19, 400)}"
    return ("-" if rng.random() < 0.25 else "") + digits


def integer_inputs(model):
    return {(p["key"], i["symbol"]) for p in model["procedures"] for i in p["inputs"]
            if i["type"] == "integer"}


def ask(probe, questions):
    return [json.loads(line) for line in
            compute_answers(probe, [json.dumps(q, ensure_ascii=False) for q in questions],
                            command="ask")]


def value_places(probe, forms, integers):
    """(form, input, start, end) for each integer input of each answered
    form: where in the question its value is written."""
    candidates = []
    for form in forms:
        if form["outcome"] != "SOLVED":
            continue
        for name, value in form["inputs"].items():
            if (form["key"], name) not in integers or not isinstance(value, (int, float)):
                continue
            for match in re.finditer(r"= (-?[0-9]+(?:\.[0-9]+)?)\b", form["q"]):
                if float(match.group(1)) == value:
                    candidates.append((form, name, match.start(1), match.end(1)))
    probes = [c[0]["q"][:c[2]] + FRESH + c[0]["q"][c[3]:] for c in candidates]
    places = collections.OrderedDict()
    for candidate, answer in zip(candidates, ask(probe, probes)):
        form, name = candidate[0], candidate[1]
        read = (answer.get("inputs") or {}).get(name)
        if answer.get("reading") == "form" and read == int(FRESH):
            places.setdefault((form["q"], name), candidate)
    return list(places.values())


def faults_of(name, written, answer):
    faults = []
    inputs = answer.get("inputs") or {}
    if name in inputs:
        faults.append(f"{name} is filled with {inputs[name]!r}")
    if any(v in SATURATED for v in inputs.values() if isinstance(v, int)):
        faults.append("an input holds a saturated integer")
    if answer.get("outcome") != "NEEDS_INPUT":
        faults.append(f"outcome {answer.get('outcome')}")
    doubt = f"'{written}' is too large for {name}, a whole number"
    if doubt not in answer.get("message", ""):
        faults.append(f"the message does not say {doubt!r}")
    return faults


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else SEED
    with open(model_path, encoding="utf-8") as file:
        model = json.load(file)
    integers = integer_inputs(model)
    places = value_places(probe, model["forms"], integers)
    documented = {(f["q"], n) for f in model["forms"] if f["outcome"] == "SOLVED"
                  for n in f["inputs"] if (f["key"], n) in integers}
    faults = [f"{q!r}: the place of {n} is not found" for q, n in
              sorted(documented - {(form["q"], name) for form, name, _, _ in places})]

    rng = random.Random(seed)
    cases = []
    for form, name, start, end in places:
        for written in WRITTEN + [drawn_value(rng) for _ in range(DRAWN)]:
            cases.append((form["q"][:start] + written + form["q"][end:], name, written))
    counts = collections.defaultdict(collections.Counter)
    for (question, name, written), answer in zip(cases, ask(probe, [c[0] for c in cases])):
        kind = written if written in WRITTEN else "drawn"
        found = faults_of(name, written, answer)
        counts[kind]["wrong" if found else "right"] += 1
        faults += [f"{question!r}: {fault}; {json.dumps(answer)[:300]}" for fault in found]
    print_class_table(counts, ["right", "wrong"], first="value")
    print(f"{len(places)} whole-number inputs of documented questions, {len(cases)} questions")
    end_on_faults(faults)


if __name__ == "__main__":
    main()
