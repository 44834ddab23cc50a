#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with values written
apart from the "name = value" its documentation uses, each placed by its own
name or by none, the values and names drawn from the question itself:

- a number before its noun: "name = 21" becomes "21 name" ("21 defects"),
  one value at a time, and all of a question's values at once;
- a comma before a value its own noun names: "A = x, B = y" becomes
  "A x, y B" ("average inventory 75000, 250 working days per year");
- two values joined by "and": "A x and y B";
- two values joined by "or": "A x or y B" is no reading of either, so
  neither A nor B may be filled;
- a run of numbers whose last member its own noun names: "name = [a, b, c],
  B = y" becomes "name a, b, c, y B" or "name a, b, c and y B": the list
  stays without y, and y goes on B or on none.

In every class nothing is answered or pre-filled with a value not meant, the
other values stay placed as documented, and each class places at least its
floor, a share of the rewritten inputs it means. Seeded; every question is
asked. A name opening with a function word ("on hand") is no noun, and is not
written after its number.

usage: values_named_apart.py KO_PROBE MODEL_DATA_JSON [--seed N]
"""
import collections

from probe_run import (answered_forms, ask_cases, end_on_faults, generator_arguments,
                       print_class_table)
from value_owners import named_lists, named_values, owner_verdict

SEED = 20261214

# The share of its rewritten inputs each class places at least, whatever the
# seed; "A x or y B" means neither, so its class has none to place.
FLOORS = {
    "noun after its number": 0.83,
    "every noun after its number": 0.85,
    "comma before a named value": 0.86,
    "joined by and": 0.86,
    "run with a named last member": 0.88,
}


# A name opening with one of these ("on hand") is no noun a number stands before.
FUNCTION_WORDS = {"a", "an", "the", "on", "in", "at", "of", "per", "for", "to", "by", "with"}


def nouns(question, named):
    """The named values whose name is a noun: it opens with no function word."""
    return [n for n in named if question[n[0]:n[1]].split()[0].lower() not in FUNCTION_WORDS]


def adjacent_pairs(question, named):
    """Pairs of named values written one right after the other."""
    for (a0, a1, av, ae, a), (b0, b1, bv, be, b) in zip(named, named[1:]):
        if question[ae:b0].strip() in (",", "and", ", and"):
            yield (a0, a1, av, ae, a), (b0, b1, bv, be, b)


def cases_of(rng, question, inputs):
    """(class, question, rewritten inputs that must stay empty, rewritten
    inputs meant to be placed)."""
    out = []
    every = list(named_values(question, inputs))
    named = nouns(question, every)
    if named:
        name_at, name_end, value_at, value_end, name = rng.choice(named)
        out.append(("noun after its number",
                    f"{question[:name_at]}{question[value_at:value_end]} "
                    f"{question[name_at:name_end]}{question[value_end:]}", (), (name,)))
    if len(named) >= 2 and len(named) == len(every):
        rewritten, at = "", 0
        for name_at, name_end, value_at, value_end, _ in named:
            rewritten += (question[at:name_at] + question[value_at:value_end] + " " +
                          question[name_at:name_end])
            at = value_end
        out.append(("every noun after its number", rewritten + question[at:], (),
                    tuple(n[4] for n in named)))
    pairs = [(a, b) for a, b in adjacent_pairs(question, every) if b in named]
    if pairs:
        (a0, a1, av, ae, a), (b0, b1, bv, be, b) = rng.choice(pairs)
        head, tail = question[:a0], question[be:]
        name_a, name_b = question[a0:a1], question[b0:b1]
        x, y = question[av:ae], question[bv:be]
        out.append(("comma before a named value", f"{head}{name_a} {x}, {y} {name_b}{tail}",
                    (), (a, b)))
        out.append(("joined by and", f"{head}{name_a} {x} and {y} {name_b}{tail}", (), (a, b)))
        out.append(("joined by or", f"{head}{name_a} {x} or {y} {name_b}{tail}", (a, b), ()))
    for name_at, list_at, list_end, name in named_lists(question, inputs):
        after = [n for n in named if n[0] in (list_end + 2, list_end + 6)
                 and question[list_end:n[0]] in (", ", ", and ")]
        if not after:
            continue
        b0, b1, bv, be, b = after[0]
        members = question[list_at + 1:list_end - 1]
        joint = rng.choice([", ", " and "])
        out.append(("run with a named last member",
                    f"{question[:list_at - 2]} {members}{joint}{question[bv:be]} "
                    f"{question[b0:b1]}{question[be:]}", (), (name, b)))
    return out


def main():
    _, seed, probe, procedures, model, rng = generator_arguments(SEED)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        for cls, asked, empty, meant in cases_of(rng, question, inputs):
            cases.append((cls, asked, key, inputs, empty, meant))
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, empty, meant), _, line, read, answered, ours in ask_cases(
            probe, cases):
        verdict = owner_verdict(read, inputs, answered, ours, set(meant) | set(empty),
                                empty=empty)
        wrong = verdict.startswith("wrong")
        counts[cls][verdict] += 1
        counts[cls]["meant"] += len(meant)
        if ours and not wrong:
            counts[cls]["placed"] += sum(1 for k in meant if k in read)
        if verdict.startswith("wrong") or verdict == "others lost":
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")

    print(f"{len(cases)} questions, seed {seed}")
    print_class_table(counts, ("meant", "placed", "answered as meant", "another capability",
                               "left unread", "wrong answered", "wrong pre-filled",
                               "others lost"))
    for cls, floor in FLOORS.items():
        placed, meant = counts[cls]["placed"], counts[cls]["meant"]
        if placed < floor * meant:
            faults.append(f"[{cls}] places {placed} of {meant} rewritten inputs, "
                          f"fewer than its floor of {floor:.0%}")
    end_on_faults(faults)


if __name__ == "__main__":
    main()
