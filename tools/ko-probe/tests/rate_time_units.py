#!/usr/bin/env python3
"""Asks ko-probe every answered documented question of a page that takes
rates and a length in one time unit of its own ("per time unit", "in the same
time unit"), each written with time units drawn by a seeded draw:

- every rate written bare beside a length in seconds, minutes or hours,
  where the page takes two rates or more: no rate writes its unit, and the
  length's is lent to none; nothing is answered, and neither the rates nor
  the length are filled;
- one rate written bare beside a length in a unit, where the page takes one
  rate: the rate counts per the length's unit, the one the question names,
  and the values read are the documented ones;
- the rates written per one unit and the length in another: the length is
  converted into the rates' unit (20 seconds beside rates per hour is 1/180
  hour), the rates kept;
- one rate written per a unit and another bare, beside a timed length: the
  bare rate is never answered in the other's unit unasked;
- every rate and the length written bare: read as documented;
- an amount of money per a year ("holding cost per unit per year") given by
  a name that counts it per a month or a week, written as money ("monthly
  holding cost $0.50"): the input holds twelve of a month's or nothing,
  never the amount written.

usage: rate_time_units.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import random
import re

from probe_run import answered_forms, generator_arguments, judge_sampled, same
from value_owners import named_values

SAMPLE = 2
SEED = 20261216

SECONDS = {"second": 1, "minute": 60, "hour": 3600}
# How a rate's unit and a length's are written, drawn for each question.
RATE_WRITINGS = {"second": ["per second", "a second"], "minute": ["per minute", "a minute"],
                 "hour": ["per hour", "an hour"]}
LENGTH_WRITINGS = {"second": ["seconds", "sec"], "minute": ["minutes", "min"], "hour": ["hours", "hrs"]}


def rates_and_lengths(procedure):
    """The page's rates per its own time unit and its lengths in that unit."""
    rates, lengths = [], []
    for given in procedure["inputs"]:
        meaning = given.get("meaning", "").lower()
        pieces = given["symbol"].lower().split("_")
        if "rate" in pieces and "per time unit" in meaning and "cost" not in meaning:
            rates.append(given["symbol"])
        elif "same time unit" in meaning:
            lengths.append(given["symbol"])
    return rates, lengths


def written(question, spans, writings):
    """The question with each named value's number replaced by its writing."""
    for at, end, text in sorted(((spans[n][0], spans[n][1], w) for n, w in writings.items()), reverse=True):
        question = question[:at] + text + question[end:]
    return question


def cases_of(question, key, inputs, procedure, rng):
    rates, lengths = rates_and_lengths(procedure)
    spans = {name: (value_at, value_end) for _, _, value_at, value_end, name in named_values(question, inputs)}
    rates = [r for r in rates if r in spans]
    lengths = [n for n in lengths if n in spans]
    if not rates or len(lengths) != 1:
        return []
    length = lengths[0]
    number = {name: question[spans[name][0]:spans[name][1]] for name in rates + lengths}
    cases = [("all bare", question, key, inputs, rates + lengths, ("as documented", inputs))]
    for unit in SECONDS:
        timed = {length: f"{number[length]} {rng.choice(LENGTH_WRITINGS[unit])}"}
        bare = dict(timed)
        if len(rates) > 1:
            cases.append(("bare rates beside a timed length", written(question, spans, bare), key, inputs,
                          rates + lengths, ("none filled", None)))
        else:
            cases.append(("one bare rate beside a timed length", written(question, spans, bare), key, inputs,
                          rates + lengths, ("as documented", inputs)))
        rate_unit = rng.choice([u for u in SECONDS if u != unit])
        both = dict(timed, **{r: f"{number[r]} {rng.choice(RATE_WRITINGS[rate_unit])}" for r in rates})
        converted = dict(inputs, **{length: inputs[length] * SECONDS[unit] / SECONDS[rate_unit]})
        cases.append(("timed rates beside a length in another unit", written(question, spans, both), key,
                      converted, rates + lengths, ("as documented", converted)))
        if len(rates) > 1:
            half = dict(timed, **{rates[0]: f"{number[rates[0]]} {rng.choice(RATE_WRITINGS[rate_unit])}"})
            cases.append(("one rate timed, one bare", written(question, spans, half), key, inputs,
                          rates[1:], ("not answered", None)))
    return cases


MONEY = re.compile(r"\b(cost|price)\b")
PERIODS = {"monthly": 12, "weekly": None}


def money_per_year_cases(question, key, inputs, procedure, rng):
    cases = []
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        given = next(i for i in procedure["inputs"] if i["symbol"] == name)
        meaning = given.get("meaning", "").lower()
        if not MONEY.search(meaning) or "per year" not in meaning or "fraction" in meaning:
            continue
        for period, times in PERIODS.items():
            writing = rng.choice(["{p} {n} ${v}", "{p} {n} = ${v}", "{p} {n} of ${v}"])
            asked = (question[:name_at] +
                     writing.format(p=period, n=question[name_at:name_end].rstrip(" ="), v=question[value_at:value_end]) +
                     question[value_end:])
            scaled = None if times is None else inputs[name] * times
            cases.append(("money per a year named per a month or week", asked, key, inputs, [name],
                          ("scaled or nothing", (inputs[name], scaled))))
    return cases


def verdict_of(case, read, answered, ours):
    _, _, _, inputs, names, (kind, meant) = case
    read = read if ours else {}
    if kind == "scaled or nothing":
        written_value, scaled = meant
        placed = read.get(names[0])
        wrong = placed is not None and (same(placed, written_value) or scaled is None or not same(placed, scaled))
    elif kind == "none filled":
        wrong = answered or any(n in read for n in names)
    elif kind == "not answered":
        wrong = answered
    else:
        wrong = any(n in read and not same(read[n], meant[n]) for n in names) or \
            (answered and any(n not in read for n in names))
    if wrong:
        return "wrong answered" if answered else "wrong pre-filled"
    if answered:
        return "answered"
    return "placed" if any(n in read for n in names) else "left unread"


def main():
    full, seed, probe, procedures, model, _ = generator_arguments(SEED)
    rng = random.Random(seed)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += cases_of(question, key, inputs, procedures[key], rng)
        cases += money_per_year_cases(question, key, inputs, procedures[key], rng)
    judge_sampled(probe, cases, verdict_of,
                  ("answered", "placed", "left unread", "wrong answered", "wrong pre-filled"),
                  full, seed, SAMPLE)


if __name__ == "__main__":
    main()
