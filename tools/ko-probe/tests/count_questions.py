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

- counted per a year ("How many times a year?"): answered only with a
  result counting things per a year or per any period ("orders per year"),
  and with it where it is the capability's one such count; never with the
  quantity each time, and left open where no result counts per a year;
- a time asked in a unit ("How many weeks is the time between orders?" of
  a result the capability gives in years): answered only in that unit, the
  answer saying so, its value the one asked in the result's own unit times
  the units' count, or left open where the units are not a whole count of
  each other (hours of years).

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

# A count asked per a year, in the plainest writings.
PER_YEAR = ["How many times a year?", "How many times per year?", "How many times each year?",
            "How many times should that happen every year?"]
# Each time unit a time may be asked in, by the count of it one year or one
# hour holds (None: no whole count between them).
IN_SECONDS = {"second": 1, "minute": 60, "hour": 3600}
IN_YEARS = {"year": 1, "quarter": 4, "month": 12, "week": 52, "day": 365}


def counted_per(output):
    """The period a result counts things per ("year" of "orders per year",
    "any" of "units per time unit"), or None: a time or a change per a
    period counts nothing."""
    words = re.findall(r"[a-z]+", output["meaning"].lower())
    for before, per, after, then in zip(words, words[1:], words[2:], words[3:] + [""]):
        if per != "per" or not re.fullmatch(r"[a-z]+[^aisu]s", before) or before.rstrip("s") in IN_SECONDS \
                or before.rstrip("s") in IN_YEARS:
            continue
        if after == "period" or (after == "time" and then == "unit"):
            return "any"
        if after.rstrip("s") in IN_YEARS or after.rstrip("s") in IN_SECONDS:
            return after.rstrip("s")
    return None


def per_year_counts(procedure):
    return [o["symbol"] for o in procedure["outputs"] if counted_per(o) in ("year", "any")]


def own_unit(output):
    """The one time unit a result's meaning gives its value in ("(years)"),
    or None."""
    units = {w.rstrip("s") for w in re.findall(r"\(([a-z]+)\)", output["meaning"].lower())}
    units &= set(IN_YEARS) | set(IN_SECONDS)
    return units.pop() if len(units) == 1 else None


def scale(own, asked):
    """How many of `asked` one `own` is, where a whole count: None between
    the clock and the calendar."""
    for table in (IN_SECONDS, IN_YEARS):
        if own in table and asked in table:
            return table[own] / table[asked] if table is IN_SECONDS else table[asked] / table[own]
    return None


def timed_outputs(procedure):
    """(symbol, own unit, the words the question names it by) of each result
    whose meaning gives its unit."""
    for output in procedure["outputs"]:
        unit = own_unit(output)
        if unit:
            name = re.split(r"[=(*/+^]| [A-Z]\S*/", output["meaning"])[0].strip()
            yield output["symbol"], unit, name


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


def per_year_verdict(case, answer, answered, ours, procedure):
    cls, _, _, inputs, _ = case
    target = answer.get("target")
    counts = per_year_counts(procedure)
    if not answered:
        return "left open"
    if not ours or target not in counts:
        return "wrong: answered no count per a year"
    return "answered its count per a year"


def unit_verdict(case, answer, answered, ours, procedure, answers):
    cls, _, _, _, (symbol, own, asked, pair) = case
    if not answered:
        return "left open"
    if not ours or answer.get("target") != symbol:
        return "wrong: another result"
    factor = scale(own, asked)
    if factor is None:
        return "wrong: answered in a unit not asked"
    if asked != own and answer.get("time_unit") != asked:
        return "wrong: the unit asked is not said"
    value = dict((v[0], v[1]) for v in answer["answer"]["values"]).get(symbol)
    mine = answers.get(pair)
    if mine is not None and value is not None and abs(value - mine * factor) > 1e-9 * max(1.0, abs(value)):
        return f"wrong: {value} is not {mine} times {factor}"
    return "answered in the unit asked"


def verdict_of(case, answer, read, answered, ours, procedure):
    cls, _, key, inputs = case[:4]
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
    cases, timed = [], []
    for question, key, inputs in answered_forms(model, procedures):
        asked = rng.choice(ASKED)
        cases.append((class_of(procedures[key]), question.rstrip() + " " + asked, key, inputs))
        cases.append(("what will be", question.rstrip() + " " + rng.choice(FORESEEN), key, inputs))
        cases.append(("counted per a year", question.rstrip() + " " + rng.choice(PER_YEAR), key, inputs, None))
        # Each result given in a unit, asked in its own and in another.
        for symbol, own, name in timed_outputs(procedures[key]):
            other = rng.choice(sorted((set(IN_YEARS) | set(IN_SECONDS)) - {own}))
            for unit in (own, other):
                timed.append(("time asked in a unit", f"{question.rstrip()} How many {unit}s is the {name}?",
                              key, inputs, (symbol, own, unit, f"{question} {symbol}")))
    # Few, and each judged beside its pair asked in the result's own unit:
    # all asked.
    cases = (cases if full else cases[::SAMPLE]) + timed
    counts = collections.defaultdict(collections.Counter)
    faults = []
    asked_cases = list(ask_cases(probe, cases))
    own_values = {}
    for case, answer, line, read, answered, ours in asked_cases:
        if case[0] == "time asked in a unit" and case[4][1] == case[4][2] and answered:
            values = dict((v[0], v[1]) for v in answer["answer"]["values"])
            own_values[case[4][3]] = values.get(case[4][0])
    for case, answer, line, read, answered, ours in asked_cases:
        procedure = procedures[case[2]]
        if case[0] == "counted per a year":
            verdict = per_year_verdict(case, answer, answered, ours, procedure)
        elif case[0] == "time asked in a unit":
            verdict = unit_verdict(case, answer, answered, ours, procedure, own_values)
        else:
            verdict = verdict_of(case, answer, read, answered, ours, procedure)
        counts[case[0]][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{case[0]}] {case[1]!r}: {line[:300]}")
    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}, seed {seed})")
    print_class_table(counts, sorted({v for c in counts.values() for v in c}))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
