#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with a count asked after
it, in a writing drawn by a seeded draw ("How many should we order?", "How
many units do we need?", "How many are needed?", "How many to make?"):

- on a capability whose main result counts things (its meaning or symbol
  says a number, quantity or units of them, or its symbol is the plural
  noun its name writes) and no other of its results does, the question
  asks that main result: it is answered with it, the
  documented values kept;
- asked what will be or is ("How many will we sell?", "How many are
  there?", "How many dollars will it take?"), no documented question is
  answered: the one count answers what is to be had;
- on any other capability a count never answers a result that counts
  nothing: an answer gives a result whose meaning or symbol says it counts
  things, on the documented page with the documented values, or the
  question is left open. Where two results count alike (the customers in
  the system and in the queue) it is left open.

Seeded; CI asks one question in SAMPLE.

usage: count_questions.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import re

from probe_run import (answered_forms, ask_cases, end_on_faults, generator_arguments,
                       print_class_table, same)

SAMPLE = 2
SEED = 20261216

ASKED = ["How many should we order?", "How many units do we need?", "How many are needed?",
         "How many should we plan for?", "How many to make?"]
# What will be or is, not what is to be had: no count of the capability's
# own answers it.
FORESEEN = ["How many will we sell?", "How many do we expect to use?", "How many are there?",
            "How many dollars will it take?"]

# The words a result's own texts say it counts things with.
COUNTING = {"number", "quantity", "many"}
COUNTING_SYMBOL = {"number", "quantity", "units", "count", "size"}


def counts_things(output, name):
    """Whether a result's meaning, before its formula, or its symbol says it
    is a number, quantity, size or units of things, or its symbol is a plural noun
    the capability's name writes ("components"); a value of each item is a
    list, no count."""
    meaning = output["meaning"].lower()
    if re.search(r"\beach\b", meaning):
        return False
    opening = set(re.findall(r"[a-z]+", re.split(r"[=(*/+^]", meaning)[0]))
    symbol = output["symbol"].lower()
    plural = re.fullmatch(r"[a-z]+[^aisu_]s", symbol) is not None
    return (bool(opening & COUNTING) or bool(set(symbol.split("_")) & COUNTING_SYMBOL)
            or (plural and symbol in re.findall(r"[a-z]+", name.lower())))


def counts_of(procedure):
    return [o["symbol"] for o in procedure["outputs"] if counts_things(o, procedure["name"])]


def class_of(procedure):
    counts = counts_of(procedure)
    if counts == [procedure["primary"]]:
        return "main result the one count"
    if len(counts) > 1:
        return "several counts"
    return "main result no count" if procedure["primary"] not in counts else "other"


def verdict_of(case, answer, read, answered, ours, procedure):
    cls, _, key, inputs = case
    if cls == "what will be":
        return "wrong: answered what will be" if answered else "left open"
    target = answer.get("target") or (answer.get("answer") or {}).get("solved_for")
    kept = all(k in read and same(read[k], v) for k, v in inputs.items())
    if cls == "main result the one count":
        if answered and ours and kept and target == procedure["primary"]:
            return "right"
        return "wrong: not the main result" if answered else "wrong: left open"
    if not answered:
        return "left open"
    if cls == "several counts":
        return "wrong: one of several counts chosen"
    if not ours or not kept or target not in counts_of(procedure):
        return "wrong: answered no count"
    return "answered its one count"


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        asked = rng.choice(ASKED)
        cases.append((class_of(procedures[key]), question.rstrip() + " " + asked, key, inputs))
        cases.append(("what will be", question.rstrip() + " " + rng.choice(FORESEEN), key, inputs))
    if not full:
        cases = cases[::SAMPLE]
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for case, answer, line, read, answered, ours in ask_cases(probe, cases):
        verdict = verdict_of(case, answer, read, answered, ours, procedures[case[2]])
        counts[case[0]][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{case[0]}] {case[1]!r}: {line[:300]}")
    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}, seed {seed})")
    print_class_table(counts, sorted({v for c in counts.values() for v in c}))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
