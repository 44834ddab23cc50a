#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with its values stated in
sentences, subjects, verbs, units and time words drawn independently:

- a sentence before the question, "A bakery sells 730 units a year.", its
  number unlike every documented one: it never displaces a documented value
  (landing on an input the question leaves open is counted apart);
- a verb between a value's name and the value ("annual demand sells 1200"):
  the value goes on its own input or on none;
- a subject that changes the value ("annual demand, in thousands, sells
  1200", "twice the annual demand sells 1200"): the value goes on no input;
- one time unit written after every stated number ("= 500 hours"): each value
  goes on its own input or on none;
- two different time units after two of the numbers ("500 hours", "20
  minutes"): both are never taken together on inputs that do not name them.

In every class the other values stay placed as documented, and nothing is
answered from values other than the documented ones. The words are drawn with
a seeded generator; CI asks one question in SAMPLE.

Prints the counts by class; any wrong one fails the test.

usage: stated_value_sentences.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import re
import sys

from probe_run import (answered_forms, ask_cases, end_on_faults,
                       generator_arguments, print_class_table, same, unlike)

SAMPLE = 5
SEED = 20261215

NUMBER = re.compile(r"((?:[A-Za-z]+ ){0,2}[A-Za-z]+) = (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))")

SUBJECTS = ["A company", "The bakery", "Our plant", "A regional distributor", "The clinic",
            "Each line", "The workshop", "A small firm", "The warehouse", "Our supplier",
            "The call centre", "A machine shop", "The depot", "The mill"]
VERBS = ["sells", "sold", "makes", "made", "produces", "holds", "keeps", "costs", "uses",
         "consumes", "needs", "takes", "ships", "receives", "orders", "buys", "pays", "spends",
         "handles", "processes", "serves", "runs", "averages", "records", "reported"]
COUNTS = ["", " units", " pieces", " items", " dollars", " parts"]
BASES = ["", " a year", " per year", " each month", " per week", " a day", " per hour",
         " annually", " every quarter"]
TAINTS = ["{name}, in thousands,", "{name} (in dozens)", "twice the {name}", "half the {name}",
          "{name} squared", "the log of {name}", "{name} in hundreds", "double the {name}",
          "{name} in millions", "the root of {name}"]
OPENERS = {"with", "and", "given", "where", "for", "if", "when", "while"}
TIME_UNITS = ["hours", "minutes", "days", "weeks", "months", "years", "seconds"]



def stated_numbers(question, inputs):
    """(start of name, start of value, end, value, input) of each
    "name = number" whose value is documented on exactly one input."""
    for m in NUMBER.finditer(question):
        value = float(m.group(2))
        names = [k for k, x in inputs.items() if same(x, value)]
        # The name starts after the word that opens its clause.
        name_at = m.start(1)
        for word in re.finditer(r"[A-Za-z]+", m.group(1)):
            if word.group(0).lower() in OPENERS:
                name_at = m.start(1) + word.end() + 1
        if len(names) == 1 and name_at < m.start(2) - 3:
            yield name_at, m.start(2), m.end(2), value, names[0]


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)

    # (class, question, key, documented inputs, rewritten inputs, extra number)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        stated = list(stated_numbers(question, inputs))

        n = unlike(rng, inputs)
        sentence = (f"{rng.choice(SUBJECTS)} {rng.choice(VERBS)} {n}{rng.choice(COUNTS)}"
                    f"{rng.choice(BASES)}. ")
        cases.append(("sentence before", sentence + question, key, inputs, (), n))
        for name_at, value_at, end, value, name in stated:
            head, tail = question[:value_at - 3], question[end:]
            verb = rng.choice(VERBS)
            cases.append(("verb after the name", f"{head} {verb} {question[value_at:end]}{tail}",
                          key, inputs, (name,), None))
            taint = rng.choice(TAINTS).format(name=question[name_at:value_at - 3])
            cases.append(("subject changes the value",
                          f"{question[:name_at]}{taint} {verb} {question[value_at:end]}{tail}",
                          key, inputs, (name,), "none"))
        if stated:
            unit = rng.choice(TIME_UNITS)
            rewritten = question
            for _, _, end, _, _ in reversed(stated):
                rewritten = rewritten[:end] + " " + unit + rewritten[end:]
            cases.append(("one time unit", rewritten, key, inputs,
                          tuple(s[4] for s in stated), None))
        if len(stated) >= 2:
            first, second = rng.sample(stated, 2)
            units = rng.sample(TIME_UNITS, 2)
            rewritten = question
            for (_, _, end, _, name), unit in sorted(zip((first, second), units),
                                                        key=lambda p: -p[0][2]):
                rewritten = rewritten[:end] + " " + unit + rewritten[end:]
            bases = {first[4]: units[0], second[4]: units[1]}
            cases.append(("two time units", rewritten, key, inputs, tuple(bases), bases))

    if not full:
        cases = cases[::SAMPLE]
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, rewritten, extra), answer, line, read, answered, ours in ask_cases(probe, cases):
        # Values not documented on their input; the rewritten ones may be missing.
        wrong = [k for k, x in read.items() if ours and k in inputs and not same(x, inputs[k])]
        lost = [k for k, x in inputs.items()
                if ours and k not in read and k not in rewritten and not isinstance(x, str)]
        elsewhere = ours and cls == "sentence before" and any(
            k not in inputs and same(x, float(extra)) for k, x in read.items())
        if cls != "sentence before" and ours:
            wrong += [k for k in read if k not in inputs]
        if cls == "subject changes the value" and ours:
            wrong += [k for k in rewritten if k in read]
        if cls == "two time units" and ours:
            # Two different time units both taken: only where each input names its own.
            taken = [k for k in rewritten if k in read]
            if len(taken) == 2 and not all(extra[k].rstrip("s") in meanings_of(procedures, key, k)
                                           for k in taken):
                wrong += taken
        exact = set(read) == set(inputs) and not wrong
        if answered and not ours and set(read) == set(inputs) and all(
                same(read[k], x) for k, x in inputs.items()):
            verdict = "another capability"
        elif answered and ours and elsewhere and not wrong and not lost:
            verdict = "on an open input"
        elif answered and (not ours or not exact):
            verdict = "wrong answered"
        elif wrong:
            verdict = "wrong pre-filled"
        elif lost:
            verdict = "others lost"
        elif elsewhere:
            verdict = "on an open input"
        elif answered:
            verdict = "answered as meant"
        else:
            verdict = "left unread"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong") or verdict == "others lost":
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")

    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    columns = ("answered as meant", "another capability", "on an open input", "left unread",
               "wrong answered", "wrong pre-filled", "others lost")
    print_class_table(counts, columns)
    end_on_faults(faults)


def meanings_of(procedures, key, name):
    return next(i["meaning"].lower() for i in procedures[key]["inputs"] if i["symbol"] == name)


if __name__ == "__main__":
    main()
