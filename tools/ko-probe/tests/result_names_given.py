#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one of its own
capability's results written after it with a value ("..., cycle time = 8."
beside the takt time, "..., total cost of 900." beside the economic order
quantity, "..., mad is 8." beside the forecast errors), in each way a name
states a value ("= v", "of v", "is v", "v"): what the capability computes is
no value it is given, so the value fills none of its inputs, and the values
the documented question gives keep their inputs.

A result whose name is written in no word that none of the inputs is named
by ("holding cost per year" beside the holding cost per unit per year) may
be the input written loosely, and one whose name is a phrase around a
preposition ("units for target profit", "below lsl") may end in the input's
own name: neither is asked.

usage: result_names_given.py KO_PROBE MODEL_DATA_JSON [--seed N]
"""
import collections
import json
import random
import re
import sys

from probe_run import ask_cases, answered_forms, end_on_faults, print_class_table, same

SEED = 20261216
WRITINGS = {"= v": ", {name} = {v}.", "of v": ", {name} of {v}.", "is v": ", {name} is {v}.",
            "v": ", {name} {v}.", ": v": ", {name}: {v}."}

PREPOSITIONS = {"for", "of", "out", "below", "above", "to", "from"}


def words(text):
    return {w.lower().rstrip("s") for w in re.findall(r"[A-Za-z]+", text)}


def own_result_names(procedure):
    """The results of `procedure` no input shares a name with, each written
    as its symbol's words, where a word of it names no input."""
    inputs = {i["symbol"] for i in procedure["inputs"]}
    known = set()
    for i in procedure["inputs"]:
        known |= words(i["symbol"].replace("_", " ")) | words(i.get("meaning", ""))
    for output in procedure["outputs"]:
        symbol = output["symbol"]
        if symbol in inputs or len(symbol) < 3 or re.search(r"[0-9]", symbol):
            continue
        name = symbol.replace("_", " ").lower()
        if words(name) - known and not set(name.split()) & PREPOSITIONS:
            yield name


def cases_of(question, key, inputs, procedure, rng):
    if not question.endswith("."):
        return []
    written = {float(x) for x in re.findall(r"[0-9]+(?:\.[0-9]+)?", question)}
    cases = []
    for name in own_result_names(procedure):
        v = rng.choice([n for n in range(101, 990, 7) if float(n) not in written])
        writing = rng.choice(sorted(WRITINGS))
        asked = question[:-1] + WRITINGS[writing].format(name=name, v=v)
        cases.append((writing, asked, key, inputs, v))
    return cases


def main():
    args = sys.argv[1:]
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else SEED
    probe, model_path = args[0], args[1]
    model = json.load(open(model_path, encoding="utf-8"))
    procedures = {p["key"]: p for p in model["procedures"]}
    rng = random.Random(seed)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += cases_of(question, key, inputs, procedures[key], rng)

    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (writing, asked, key, inputs, v), answer, line, read, answered, ours in ask_cases(probe, cases):
        taken = [k for k, x in read.items() if same(x, v)]
        lost = [k for k, x in inputs.items() if ours and k in read and not same(read[k], x)]
        if taken or lost:
            verdict = "wrong answered" if answered else "wrong pre-filled"
            faults.append(f"{verdict} [{writing}] {asked!r}: {line[:300]}")
        else:
            verdict = "answered" if answered else "left unread"
        counts[writing][verdict] += 1
    print(f"{len(cases)} questions, seed {seed}")
    print_class_table(counts, ("left unread", "answered", "wrong answered", "wrong pre-filled"), "writing")
    end_on_faults(faults)


if __name__ == "__main__":
    sys.exit(main())
