#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one of its named
values restated for an earlier time in a clause of its own, before or after
the question's values, in the sentence or apart:

- "name (last year) = n" or "prior-year name = n" right after "name = v";
- ", and last year the name was n." closing the question's sentence;
- "In 2025 the name was n, ..." or "Last year the name was n; ..." opening it;
- "The name was n in 2025." as a sentence after it;
- the value itself dated and no other written ("name (last year) = v",
  "prior-year name = v", "name = v in 2025", "last year the name was v" in
  its place), beside another value of the question.

- the value itself told as what was seen then and no other written ("last
  month we recorded a name of v" in its place): an observation is the
  question's data, read as written.

- the value itself dated at the year the question is asked in ("name for
  <this year> is v", "name for the year <this year> is v", "the <this
  year> name = v"): that is the question's
  own time, so the year is no value, and the value holds where the year
  stands before the name.

A dated clause dates only its own values: the answer is the documented one
or none (NEEDS_INPUT), never one on the dated value, and no input holds it;
a value written only for an earlier time leaves its input empty. Seeded; CI
asks one question in SAMPLE.

usage: dated_clauses.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import datetime

from probe_run import unlike
from value_owners import judge_owner_cases, named_values

SAMPLE = 3
SEED = 20261216

# A dated restatement written right after "name = v": (class, text).
BESIDE = [
    ("'(last year)' beside", ", {name} (last year) = {n}"),
    ("'prior-year' beside", ", prior-year {name} = {n}"),
]
# A dated clause opening or closing the question: (class, how it is joined).
AROUND = [
    ("'last year' closing", lambda q, name, n: f"{q[:-1]}, and last year the {name} was {n}."),
    ("'in 2025' opening", lambda q, name, n: f"In 2025 the {name} was {n}, {q}"),
    ("'last year;' opening", lambda q, name, n: f"Last year the {name} was {n}; {q}"),
    ("'in 2025' after", lambda q, name, n: f"{q} The {name} was {n} in 2025."),
]
# The value itself dated, no other written: (class, text in place of "name = v").
ONLY_DATED = [
    ("only '(last year)'", "{name} (last year) = {v}"),
    ("only 'prior-year'", "prior-year {name} = {v}"),
    ("only 'in 2025'", "{name} = {v} in 2025"),
    ("only 'last year was'", "last year the {name} was {v}"),
]

# The value itself dated at the question's own year: (class, text in place
# of "name = v", whether the value must be read).
THIS_YEAR = [
    ("'for <this year> is'", "{name} for {year} is {v}", False),
    ("'for the year <this year> is'", "{name} for the year {year} is {v}", False),
    ("'the <this year>' before the name", "the {year} {name} = {v}", True),
]


def required(procedure, symbol):
    return any(i["symbol"] == symbol and i.get("required", True) for i in procedure["inputs"])


def cases_for(rng, question, key, inputs, procedure):
    """(class, question, inputs it may leave, a value not meant, inputs that
    must stay empty) of each rewriting drawn for the question."""
    if not question.endswith((".", "?")):
        return
    named = list(named_values(question, inputs))
    if not named:
        return
    # One value of the question is enough to restate.
    name_at, name_end, value_at, value_end, symbol = rng.choice(named)
    name = question[name_at:name_end]
    n = unlike(rng, inputs)
    cls, text = rng.choice(BESIDE)
    yield (cls, question[:value_end] + text.format(name=name, n=n) + question[value_end:],
           set(inputs), n, ())
    cls, join = rng.choice(AROUND)
    yield cls, join(question, name, n), set(inputs), n, ()
    # Where it is the question's only value, the question's own time is the
    # one it is dated at.
    if required(procedure, symbol) and len(named) > 1:
        cls, text = rng.choice(ONLY_DATED)
        dated = text.format(name=name, v=question[value_at:value_end])
        yield cls, question[:name_at] + dated + question[value_end:], set(inputs), None, (symbol,)
        year = datetime.date.today().year
        cls, text, read = rng.choice(THIS_YEAR)
        now = text.format(name=name, v=question[value_at:value_end], year=year)
        yield (cls, question[:name_at] + now + question[value_end:],
               set(inputs) - {symbol} if read else set(inputs), year, ())
        observed = f"last month we recorded a {name} of {question[value_at:value_end]}"
        yield ("only observed 'last month'", question[:name_at] + observed + question[value_end:],
               set(inputs), None, ())

def main():
    judge_owner_cases(SEED, SAMPLE, cases_for)


if __name__ == "__main__":
    main()
