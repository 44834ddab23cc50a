#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one of its required
values told as another's than the thing the question asks about: another
product's, store's or plant's, a competitor's or the industry's, the bank's
next door, in several writings drawn by a seeded draw:

- the input's own "name = v" left out and the other's value told after the
  question or in its place ("For our other product the carrying cost is
  7.5.", "our competitor's carrying cost = 7.5"): the question is not
  answered, and no input holds the other's value;
- the same sentence added where the question gives the input its own value:
  no input holds the other's value, and an answer is the documented one.

Seeded; CI asks one question in SAMPLE.

usage: other_owner_values.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import random

from probe_run import answered_forms, generator_arguments, judge_sampled, same
from value_owners import named_values

SAMPLE = 3
SEED = 20261216

# Each "another's" writing: a sentence after the question, or a clause in
# the place of the input's own.
SENTENCES = ["For our other product the {name} is {w}.", "The industry average {name} is {w}.",
             "Our competitor's {name} is {w}.", "At our sister plant, the {name} is {w}.",
             "The store next door has a {name} of {w}.", "For another site the {name} is {w}.",
             "Our rival's {name} is {w}.", "Another product's {name} is {w}.",
             "A competing firm reports a {name} of {w}.", "A similar plant reports a {name} of {w}.",
             "The benchmark {name} is {w}.", "The market average {name} is {w}.",
             "Our parent company's {name} is {w}.", "A comparable firm has a {name} of {w}."]
CLAUSES = ["our competitor's {name} = {w}", "{name} at our competitor = {w}",
           "industry-average {name} = {w}", "{name} of our other product = {w}"]


def other_value(value, inputs, rng):
    """A value the input could well take, unlike every documented one."""
    while True:
        w = value * rng.choice([1.25, 1.5, 0.8, 2]) if value else rng.choice([3, 7, 12])
        w = round(w) if float(value).is_integer() and abs(w) >= 2 else round(w, 4)
        if not any(same(x, float(w)) for x in inputs.values()):
            return w
        value = w + 1


def without_clause(question, name_at, value_end):
    """The question with "name = v" and the comma or "and" joining it taken out."""
    before, after = question[:name_at], question[value_end:]
    if after.startswith(", "):
        return before + after[2:]
    for join in (", and ", " and ", ", "):
        if before.endswith(join):
            return before[:-len(join)] + after
    return before.rstrip() + after


def cases_of(question, key, inputs, procedure, rng):
    required = {i["symbol"] for i in procedure["inputs"] if i.get("required")}
    cases = []
    for name_at, name_end, _, value_end, symbol in named_values(question, inputs):
        if symbol not in required or not isinstance(inputs[symbol], (int, float)):
            continue
        name = question[name_at:name_end]
        w = other_value(float(inputs[symbol]), inputs, rng)
        w_text = f"{w:g}"
        left = without_clause(question, name_at, value_end)
        sentence = rng.choice(SENTENCES).format(name=name, w=w_text)
        clause = rng.choice(CLAUSES).format(name=name, w=w_text)
        cases.append(("told after, own left out", left.rstrip() + " " + sentence, key, inputs, symbol, w, False))
        cases.append(("in its place", question[:name_at] + clause + question[value_end:], key, inputs, symbol, w,
                      False))
        cases.append(("told after, own given", question.rstrip() + " " + sentence, key, inputs, symbol, w, True))
    return cases


def verdict_of(case, read, answered, ours):
    _, _, _, inputs, symbol, w, given = case
    if any(isinstance(x, (int, float)) and same(x, float(w)) for x in read.values()):
        return "wrong answered" if answered else "wrong pre-filled"
    if answered and ours and not given:
        return "wrong answered"
    if answered and ours and any(k in inputs and not same(x, inputs[k]) for k, x in read.items()):
        return "wrong answered"
    if answered:
        return "answered"
    return "left open"


def main():
    full, seed, probe, procedures, model, _ = generator_arguments(SEED)
    rng = random.Random(seed)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += cases_of(question, key, inputs, procedures[key], rng)
    judge_sampled(probe, cases, verdict_of, ("answered", "left open", "wrong answered", "wrong pre-filled"),
                  full, seed, SAMPLE)


if __name__ == "__main__":
    main()
