#!/usr/bin/env python3
"""Asks ko-probe every answered documented question rewritten so that a value
must stay with its own name and scenario, and every writing of a value is
judged whole, the names and values drawn from the question itself:

- a second value for a given input, after "P.S.", "Separately:", "And what
  would it be with", "What if" or in the same sentence: it goes on no input
  and no refusal is built on it; the input keeps its first value or none;
- a function with a space before its bracket ("sqrt (x)", "abs (x)",
  "sqrt ( x )"): the writing stays unread, as "sqrt(x)" does;
- a retraction after a value ("w, well, v", "w I mean v", "w, sorry, v",
  "w, er, v", "w, correction: v", "w, no wait v", "w actually v"): the
  retracted w is placed nowhere;
- the question's stated values written as bullet lines ("- ", "+ ", "* ",
  "• ", "1. ", "1) "), as "name: value" lines, as the rows of a markdown
  table or as rows whose cells tabs part: the values the question places as
  one sentence are placed the same;
- a value stated for words that name no input ("budget = n"): n goes on no
  input;
- a name written with underscores ("order_cost = 100"), a value with a
  period after a slash or dotted ("v / yr", "v /year", "v p.a.") or with a
  currency code beside it ("v USD", "EUR v"): the value goes on its own
  input or on none, never on another.

Nothing is answered or pre-filled with a value not meant, and the other
values stay placed. Seeded; CI asks one question in SAMPLE.

usage: value_scenarios.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
from value_owners import judge_owner_cases, named_values, unlike

SAMPLE = 3
SEED = 20261214

SCENARIOS = [
    "{q} P.S. For item B the {name} is {n}.",
    "{q} Separately: what if another site has {name} = {n}?",
    "{q} And what would it be with {name} = {n}?",
    "{q} What if {name} = {n}?",
]
FUNCTIONS = ["sqrt ({square})", "abs ({v})", "sqrt ( {square} )", "abs ( {v} )", "ln ({v})",
             "exp ({v})", "log ({v})"]
RETRACTIONS = ["{w}, well, {v}", "{w} I mean {v}", "{w}, sorry, {v}", "{w}, er, {v}",
               "{w}, correction: {v}", "{w}, no wait {v}", "{w} actually {v}",
               "{w}, I mean, {v}", "{w}, sorry {v}"]
BULLETS = ["- ", "+ ", "* ", "\u2022 ", "{i}. ", "{i}) ", ""]
FOREIGN_NAMES = ["budget", "headcount", "payroll", "invoice total", "office rent", "territory"]
PERIODS = ["{v} / yr", "{v} /year", "{v} / month", "{v}/ wk", "{v} p.a.", "{v} / day"]
CURRENCY_CODES = ["{v} USD", "{v} EUR", "GBP {v}", "{v} usd", "USD {v}", "{v} CHF", "{v} SEK"]


def literal(x):
    return f"{x:.12g}"


def header_of(question, named):
    """The question's words before its first stated value's name."""
    return question[:named[0][0]].rstrip(" ,:")


def as_lines(rng, question, named):
    """The question with its stated values written one a line after its
    opening words: bullets, bare lines or a table."""
    header = header_of(question, named)
    if not header.strip():
        return None
    pairs = [(question[a:b], question[v:e]) for a, b, v, e, _ in named]
    shape = rng.randrange(len(BULLETS) + 2)
    if shape == len(BULLETS):
        rows = ["| name | value |", "|---|---|"] + [f"| {n} | {v} |" for n, v in pairs]
        return "table", header + "\n" + "\n".join(rows)
    if shape == len(BULLETS) + 1:
        tabs = ["\t", "\t\t", " \t", "\t "]
        rows = [f"{n}{rng.choice(tabs)}{v}" for n, v in pairs]
        return "tab-parted rows", header + "\n" + "\n".join(rows)
    mark = BULLETS[shape]
    lines = [mark.format(i=i + 1) + f"{n}: {v}" for i, (n, v) in enumerate(pairs)]
    return ("bullet lines" if mark else "name: value lines"), header + "\n" + "\n".join(lines)


def cases_of(rng, question, inputs):
    """(class, question, inputs it may leave out, number that goes nowhere,
    inputs that must stay empty, whether the other values must match)."""
    out = []
    named = list(named_values(question, inputs))
    if not named:
        return out
    name_at, name_end, value_at, value_end, name = rng.choice(named)
    written = question[name_at:name_end]
    value = question[value_at:value_end]
    n = unlike(rng, inputs)
    scenario = rng.choice(SCENARIOS)
    out.append(("second value after a marker",
                scenario.format(q=question.rstrip(), name=written, n=n), (name,), n, ()))
    out.append(("second value in the sentence",
                f"{question[:value_end]}, and the {written} is {n}{question[value_end:]}",
                (name,), n, ()))
    x = float(value)
    if x > 0:
        function = rng.choice(FUNCTIONS).format(v=value, square=literal(x * x))
        out.append(("function with a space",
                    f"{question[:value_at]}{function}{question[value_end:]}", (name,), None,
                    (name,)))
    w = unlike(rng, inputs)
    retraction = rng.choice(RETRACTIONS).format(w=w, v=value)
    out.append(("retraction", f"{question[:value_at]}{retraction}{question[value_end:]}",
                (name,), w, ()))
    foreign = f"{rng.choice(FOREIGN_NAMES)} = {unlike(rng, inputs)}"
    n_foreign = int(foreign.rsplit(" ", 1)[1])
    out.append(("value named by no input's words",
                f"{question[:name_at]}{foreign}, {question[name_at:]}", (), n_foreign, ()))
    if " " in written.strip():
        out.append(("name with underscores",
                    f"{question[:name_at]}{written.strip().replace(' ', '_')}"
                    f"{question[name_end:]}", (name,), None, ()))
    out.append(("period after a slash or dotted",
                f"{question[:value_at]}{rng.choice(PERIODS).format(v=value)}"
                f"{question[value_end:]}", (name,), None, ()))
    out.append(("currency code",
                f"{question[:value_at]}{rng.choice(CURRENCY_CODES).format(v=value)}"
                f"{question[value_end:]}", (name,), None, ()))
    # Written as lines, every documented value of the question must be one
    # of its "name = number" clauses, so that the lines hold the whole question.
    lines = as_lines(rng, question, named) if {m[4] for m in named} == set(inputs) else None
    if lines:
        cls, asked = lines
        out.append((cls, asked, (), None, ()))
    return out


def main():
    # A refusal built on a value the question does not mean is a wrong answer.
    judge_owner_cases(SEED, SAMPLE, lambda rng, question, key, inputs, procedure:
                      cases_of(rng, question, inputs), refused_on_extra=True)


if __name__ == "__main__":
    main()
