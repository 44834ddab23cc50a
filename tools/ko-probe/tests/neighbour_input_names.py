#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one more value,
named by the name a neighbouring capability (one sharing an input with it)
gives an input of its own, written as that input's symbol is ("mean service
time = 7" beside Little's law or an M/M/1 queue, "service time = 0.2"). The
name holds a word none of the capability's inputs is named by, and ends
with a noun its inputs write: a time in the system or a service rate "per
time unit" shares only that noun with it.

Where the page stays the capability's own, no input holds the added value
and every documented value stays as it was; nothing is answered with the
added value on an input the name does not call. A page of a capability that
takes an input of that name may open instead (the longer capability).
Whether each question keeps its page, answers or is left unread is counted
by class; any fault fails the test. Every question is asked; the names are
drawn with a seeded generator.

usage: neighbour_input_names.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import re

from probe_run import (answered_forms, ask_cases, end_on_faults, generator_arguments,
                       print_class_table, same, unlike)

SEED = 20261218
# Forms of the added name: as its symbol writes it, and after "the".
WRITINGS = ["{name} = {v}", "the {name} is {v}"]


def words_of(procedure):
    words = set()
    for given in procedure["inputs"]:
        words.update(re.findall(r"[a-z]+", (given["meaning"] + " " + given["symbol"]).lower()))
    return words


def neighbour_names(procedures):
    """For each capability, the names its neighbours give their own inputs,
    as their symbols write them, that hold a word none of its inputs'
    meanings or symbols writes and end with a noun one of them does; with
    the capabilities taking an input of that name."""
    names = {}
    for key, procedure in procedures.items():
        own = words_of(procedure)
        symbols = {i["symbol"] for i in procedure["inputs"]}
        found = collections.defaultdict(set)
        for other in procedures.values():
            if other is procedure or not symbols & {i["symbol"] for i in other["inputs"]}:
                continue
            for given in other["inputs"]:
                pieces = given["symbol"].lower().split("_")
                if len(pieces) < 2 or not all(p.isalpha() for p in pieces):
                    continue
                if pieces[-1] in own and any(p not in own for p in pieces[:-1]):
                    found[" ".join(pieces)].add(other["key"])
        names[key] = sorted(found.items())
    return names


def main():
    _, seed, probe, procedures, model, rng = generator_arguments(SEED)
    names = neighbour_names(procedures)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        if not names[key] or not question.endswith("."):
            continue
        for name, takers in names[key]:
            v = unlike(rng, inputs)
            added = rng.choice(WRITINGS).format(name=name, v=v)
            cases.append(("name of a neighbour's input", f"{question[:-1]}, {added}.", key, inputs, v, takers))
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, v, takers), answer, line, read, answered, ours in ask_cases(probe, cases):
        if not ours:
            verdict = "a page taking it" if answer.get("capability") in takers else "another page"
        else:
            wrong = [k for k, x in read.items() if same(x, float(v))]
            wrong += [k for k, x in read.items() if k in inputs and not same(x, inputs[k])]
            verdict = "wrong" if wrong else "answered" if answered else "left unread"
        if verdict == "another page" and any(same(x, float(v)) for x in read.values()):
            verdict = "wrong"
        counts[cls][verdict] += 1
        if verdict == "wrong":
            faults.append(f"[{cls}] {asked!r}: {line[:300]}")
    print(f"{len(cases)} questions, seed {seed}")
    print_class_table(counts, ("left unread", "answered", "a page taking it", "another page", "wrong"))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
