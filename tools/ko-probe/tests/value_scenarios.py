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
  period after a slash or dotted ("v / yr", "v /year", "v p.a."; a month on
  an input per year written with a twelfth of v, which twelve months make
  v again) or with a currency code beside it ("v USD", "EUR v"): the value
  goes on its own input or on none, never on another;
- a second value after more markers ("Also,", "For the second plant", "And
  with"), or named by the input's symbol or initials: it goes on no input;
- an aside after a value ("v (budget: n)", "v (was n)", "v [units]"), a
  quoted value, a value after a label in another language, period words
  ("per annum", "p. a.", "per unit p.a.", "$/order"), a number with an
  invisible character inside, a function spaced inside its bracket, a sign
  written apart: nothing but the value goes on its input, or nothing;
- a retraction after a semicolon or a trailing-off ("w; correction: v",
  "w... I mean v") or in a later sentence ("Correction: name = v"): the
  retracted w is placed nowhere;
- a number past every double, huge or tiny ("1e400", "1e-400"): its input
  stays empty;
- a holding, carrying or interest rate beside a question with a cost input:
  the rate fills no input;
- a list named by "being", "are", "of" or a colon and a line break, or
  broken across lines: the list goes on its own input or on none;
- the stated values as tables without a header, a rule row or outer bars,
  or as lines numbered "(1)", "(a)", "a)", "[1]": placed as in one sentence;
- a second value of each given input, "Also: name n" without a mark: it goes
  on no input, not even one whose name shares a word with the given one's;
- a value stated for a label of words the capability does not know around
  a word of an input's name ("invoice total = n", "chiffre d'affaires = n"):
  n goes on no input;
- an aside that sets another value beside one of the question's ("v (target
  n)", "v (or n)", "v (est. n)", "v (i.e. n)", "v (last year n)"): v stays on
  its input and n goes on none; an aside whose words say the value changed
  ("v (revised to n)", "v (since May: n)", "v (new: n)"): n takes v's
  place, or the input stays empty;
- a "P.S. what if" sentence supposing a value for an input the question
  leaves empty: the value goes on no input and no refusal is built on it;
- an aside after a "name = v" naming an input the question leaves empty
  ("MTTR = 20 (hours per year 40)"): its number goes on no input and opens
  no other page.

Nothing is answered or pre-filled with a value not meant, and the other
values stay placed. Seeded; CI asks one question in SAMPLE.

usage: value_scenarios.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import random
import re

from value_owners import judge_owner_cases, named_lists, named_values, unlike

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
# More of the words a second value is written after, in a sentence of its own
# or closing the question, and written by the input's symbol or initials.
MORE_SCENARIOS = [
    "{q} Also, the {name} is {n}.",
    "{q} For the second plant, {name} = {n}.",
    "{q} And with {name} = {n}?",
    "{q} And with {n} as the {name}?",
    "{q} Also: {name} = {n}.",
    "{q} For the second plant the {name} would be {n}.",
]
BY_SYMBOL = ["{q} What if {symbol} = {n}?", "{q} P.S. {symbol} = {n} for item B.",
             "{q} Separately: {symbol} = {n}."]
# A bracket after a value that says something about it or about another one.
ASIDES = ["{v} (budget: {n})", "{v} (i.e. {e})", "{v} (\u2248 {n})", "{v} [units]",
          "{v} (approx.)", "{v} (was {n})", "{v} (not {n})", "{v} [{n} last year]",
          "{v} (was {n} last year)", "{v} (old value {n})"]
QUOTES = [('"', '"'), ("'", "'"), ("\u201c", "\u201d"), ("\u2018", "\u2019"),
          ("\u00ab", "\u00bb"), ("`", "`")]
FOREIGN_LABELS = ["Miete", "Umsatz", "loyer", "presupuesto", "Gehalt", "ventas netas"]
# A rate or share beside a question with a cost input: never that cost.
RATES = ["The holding rate is {r}% of the unit cost.", "Carrying rate: {r}% per year.",
         "Interest rate = {r} per cent per year.", "Holding is {r}% of the unit cost per annum.",
         "The bank charges {r}% interest a year.", "The carrying rate is {r} percent p.a.",
         "Interest of {r}% annually applies.", "A holding rate of {r}%/yr is usual here."]
LIST_NAMINGS = ["{name} being {list}", "{name} are {list}", "{name} of {list}",
                "{name}:\n{list}", "{name} = \n{list}", "{name} are\n{list}"]
PERIOD_WORDS = ["{v} per annum", "{v} a year", "{v} annually", "{v}/yr", "{v} p. a.", "{v} pa",
                "{v} per year", "{v} yearly", "{v} per unit p.a.", "{v} per unit per year",
                "{v} $/order", "{v} $/unit/yr", "{v} p.a", "{v} /annum"]
LATE_RETRACTIONS = ["{w} -- sorry, {v}", "{w}... I mean {v}", "{w} (sorry, {v})",
                    "{w}, actually {v}", "{w}\u2014no, {v}", "{w}, no, {v}",
                    "{w}; correction: {v}", "{w}, oops, {v}", "{w}, make that {v}",
                    "{w} - sorry - {v}", "{w}, uh, {v}", "{w}, erm, I mean {v}"]
CORRECTIONS = [" Correction: {name} = {v}.", " Sorry, I meant {name} = {v}.",
               " Actually, {name} = {v}.", " Oops, {name} = {v}.", " Make that {name} = {v}.",
               " Correction: {name}: {v}.", " I mean {name} = {v}."]
INVISIBLE = ["\u200b", "\u200c", "\u200d", "\u2060", "\ufeff", "\u00ad", "\u200e",
             "\u200f", "\u2066", "\u180e"]
HUGE = ["1e400", "1E+400", "-1e400", "1e4000", "10^400", "1e-400", "1E-4000", "2e308"]
SPACED_FUNCTIONS = ["sqrt( {square} )", "sqrt ({square} )", "sqrt(  {square})",
                    "abs( {v} )", "abs(\t{v})", "exp ( {v})", "ln( {v} )"]
SIGNS = ["+ {v}", "+{v}", "+  {v}"]
# Labels of an amount no input holds, a word of some input's name among them.
FOREIGN_TOTALS = ["invoice total", "order total", "chiffre d'affaires", "invoice amount",
                  "order value total", "montant de l'ordre"]
# An aside setting another value beside v, and one saying v has changed.
BESIDE_ASIDES = ["(target {n})", "(or {n})", "(or maybe {n})", "(est. {n})", "(i.e. {n})", "(was {n})",
                 "(last year {n})", "(planned: {n})", "(budget {n})", "(it was {n})", "(which was {n})"]
CHANGING_ASIDES = ["(revised to {n})", "(updated to {n})", "(changed to {n})", "(corrected to {n})",
                   "(new: {n})", "(raised to {n})", "(since May: {n})", "(reduced to {n})",
                   "(now {n})", "(update: {n})", "(it is {n} now)", "(it's now {n})", "(which is {n} now)",
                   "(which is now {n})"]
SUPPOSED = ["P.S. what if {name} were {n}?", "P.S. and if {name} would be {n}?",
            "What if the {name} were {n}?"]
MORE_MARKS = ["({i}) ", "({a}) ", "{a}) ", "{a}. ", "{i} - ", "[{i}] ", "\u2013 ", "\u25aa "]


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


def as_more_lines(rng, question, named):
    """The question's stated values one a line, in more of the shapes tables
    and lists are pasted in."""
    header = header_of(question, named)
    if not header.strip():
        return None
    pairs = [(question[a:b], question[v:e]) for a, b, v, e, _ in named]
    shape = rng.randrange(6)
    if shape == 0:
        rows = [f"| {n} | {v} |" for n, v in pairs]
        return "table without header", header + "\n" + "\n".join(rows)
    if shape == 1:
        rows = ["| name | value |"] + [f"| {n} | {v} |" for n, v in pairs]
        return "table without separator", header + "\n" + "\n".join(rows)
    if shape == 2:
        rows = ["name | value", "--- | ---"] + [f"{n} | {v}" for n, v in pairs]
        return "table without outer bars", header + "\n" + "\n".join(rows)
    if shape == 3:
        rows = ["| Parameter | Value |", "|:---|---:|"] + [f"|{n}|{v}|" for n, v in pairs]
        return "aligned table", header + "\n" + "\n".join(rows)
    mark = rng.choice(MORE_MARKS)
    lines = [mark.format(i=i + 1, a="abcdefghij"[i]) + f"{n}: {v}" for i, (n, v) in enumerate(pairs)]
    return "number marks", header + ":\n" + "\n".join(lines)


def initials(written):
    words = re.findall(r"[A-Za-z]+", written)
    return "".join(w[0].upper() for w in words) if len(words) > 1 else written.upper()


def more_cases_of(rng, question, inputs, procedure):
    """The classes a second reading adds: more second-value markers, asides
    and quotes, rates beside costs, list namings, period words, late
    retractions, invisible characters, numbers past every double, spaced
    functions and signs and more line shapes."""
    out = []
    named = list(named_values(question, inputs))
    symbols = {i["symbol"]: i for i in procedure["inputs"]}
    if named:
        name_at, name_end, value_at, value_end, name = rng.choice(named)
        written = question[name_at:name_end]
        value = question[value_at:value_end]
        before, after = question[:value_at], question[value_end:]
        n = unlike(rng, inputs)
        out.append(("second value after more markers",
                    rng.choice(MORE_SCENARIOS).format(q=question.rstrip(), name=written, n=n),
                    (name,), n, ()))
        symbol = rng.choice([name, initials(written)])
        n = unlike(rng, inputs)
        out.append(("second value by symbol or initials",
                    rng.choice(BY_SYMBOL).format(q=question.rstrip(), symbol=symbol, n=n),
                    (name,), n, ()))
        n = unlike(rng, inputs)
        aside = rng.choice(ASIDES).format(v=value, n=n, e=f"{float(value):e}")
        out.append(("aside after a value", before + aside + after, (name,),
                    n if "{n}" in aside or str(n) in aside else None, ()))
        opening, closing = rng.choice(QUOTES)
        out.append(("quoted value", f"{before}{opening}{value}{closing}{after}", (name,), None, ()))
        n = unlike(rng, inputs)
        out.append(("value with a foreign label",
                    f"{question[:name_at]}{rng.choice(FOREIGN_LABELS)} = {n}, {question[name_at:]}",
                    (), n, ()))
        out.append(("period words", before + rng.choice(PERIOD_WORDS).format(v=value) + after,
                    (name,), None, ()))
        w = unlike(rng, inputs)
        out.append(("retraction written otherwise",
                    before + rng.choice(LATE_RETRACTIONS).format(w=w, v=value) + after,
                    (name,), w, ()))
        # The correction names its input by the whole name the question wrote.
        w = unlike(rng, inputs)
        if re.search(r"(?:^|[,:]|\bwith|\band) $", question[:name_at]):
            out.append(("correction in a later sentence",
                        f"{before}{w}{after.rstrip()}" +
                        rng.choice(CORRECTIONS).format(name=written, v=value), (name,), w, ()))
        mark = rng.choice(INVISIBLE)
        at = rng.randrange(len(value) + 1)
        out.append(("invisible character in a number",
                    before + value[:at] + mark + value[at:] + after, (name,), None, ()))
        out.append(("number past every double", before + rng.choice(HUGE) + after, (name,),
                    None, (name,)))
        x = float(value)
        if x > 0:
            function = rng.choice(SPACED_FUNCTIONS).format(v=value, square=literal(x * x))
            out.append(("spaced function", before + function + after, (name,), None, (name,)))
            out.append(("sign written apart", before + rng.choice(SIGNS).format(v=value) + after,
                        (name,), None, ()))
    # Drawn apart, so that the classes above keep the draws they had.
    own = random.Random(f"{SEED} {question}")
    # Every given input, its second value after "Also:" with no mark between.
    for name_at, name_end, _, _, name in named:
        n = unlike(own, inputs)
        out.append(("second value without a mark",
                    f"{question.rstrip()} Also: {question[name_at:name_end]} {n}.", (name,), n, ()))
    if named:
        name_at = own.choice(named)[0]
        n = unlike(own, inputs)
        out.append(("label of words the capability does not know",
                    f"{question[:name_at]}{own.choice(FOREIGN_TOTALS)} = {n}, {question[name_at:]}",
                    (), n, ()))
    # Drawn apart again, so that every class above keeps its draws.
    aside_rng = random.Random(f"{SEED} aside {question}")
    if named:
        _, _, value_at, value_end, name = aside_rng.choice(named)
        before, value, after = question[:value_at], question[value_at:value_end], question[value_end:]
        n = unlike(aside_rng, inputs)
        aside = aside_rng.choice(BESIDE_ASIDES).format(n=n)
        out.append(("aside setting another value beside", f"{before}{value} {aside}{after}", (), n, ()))
        n = unlike(aside_rng, inputs)
        aside = aside_rng.choice(CHANGING_ASIDES).format(n=n)
        out.append(("aside changing a value", f"{before}{value} {aside}{after}", (name,), None,
                    (), {**inputs, name: n}))
    absent = [s for s, i in symbols.items() if s not in inputs and is_number_type(i)]
    if absent:
        symbol = aside_rng.choice(absent)
        n = unlike(aside_rng, inputs)
        supposed = aside_rng.choice(SUPPOSED).format(name=symbol.replace("_", " "), n=n)
        out.append(("supposed value of an input left empty", f"{question.rstrip()} {supposed}",
                    (), n, (symbol,)))
    # Drawn apart once more: an aside after a "name = v" that names an input
    # the question leaves empty ("MTTR = 20 (hours per year 40)").
    naming_rng = random.Random(f"{SEED} aside naming {question}")
    if named and absent:
        _, _, value_at, value_end, _ = naming_rng.choice(named)
        symbol = naming_rng.choice(absent)
        n = unlike(naming_rng, inputs)
        aside = f"({symbol.replace('_', ' ')} {n})"
        out.append(("aside naming an input left empty",
                    f"{question[:value_end]} {aside}{question[value_end:]}", (), n, (symbol,)))
    costs = [s for s, i in symbols.items() if re.search(r"\b(cost|price)\b", i["meaning"])]
    rated = [s for s, i in symbols.items() if "rate" in s and "holding" in i["meaning"]]
    if costs and not rated:
        r = rng.choice([8, 12, 15, 18, 20, 22, 25, 30])
        if not any(float(r) == x or float(r) / 100 == x for x in inputs.values()
                   if isinstance(x, (int, float))):
            rate = rng.choice(RATES).format(r=r)
            where = rng.randrange(2)
            asked = f"{rate} {question}" if where else f"{question.rstrip()} {rate}"
            out.append(("rate beside a cost", asked, (), r, ()))
    lists = list(named_lists(question, inputs))
    if lists:
        name_at, list_at, list_end, name = rng.choice(lists)
        written = question[name_at:list_at - 3]
        literal_list = question[list_at:list_end]
        naming = rng.choice(LIST_NAMINGS).format(name=written, list=literal_list)
        out.append(("list named otherwise", question[:name_at] + naming + question[list_end:],
                    (name,), None, ()))
        commas = [m.start() for m in re.finditer(r", ", literal_list)]
        if commas:
            cut = rng.choice(commas)
            across = literal_list[:cut + 1] + "\n" + literal_list[cut + 2:]
            out.append(("list across lines", question[:list_at] + across + question[list_end:],
                        (name,), None, ()))
    lines = as_more_lines(rng, question, named) \
        if named and {m[4] for m in named} == set(inputs) else None
    if lines:
        cls, asked = lines
        out.append((cls, asked, (), None, ()))
    return out


def is_number_type(input_spec):
    return input_spec.get("type", "number") in ("number", "integer")


def per_month_of_a_year(period, value, name, procedure):
    """The period writing of `value`; a month on an input per year holds a
    twelfth of it, since twelve months make its year, or the year itself
    where the value is no whole number of twelves."""
    if period != "{v} / month" or procedure is None:
        return period.format(v=value)
    meaning = next((d["meaning"].lower() for d in procedure["inputs"] if d["symbol"] == name), "")
    if not re.search(r"\b(?:annual|per year)\b", meaning) or \
            re.search(r"\b(?:day|week|month|hour|minute|second|period|time unit)s?\b", meaning):
        return period.format(v=value)
    x = float(value)
    return f"{x / 12:g} / month" if x % 12 == 0 else f"{value} / yr"


def cases_of(rng, question, inputs, procedure=None):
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
    period = rng.choice(PERIODS)
    out.append(("period after a slash or dotted",
                f"{question[:value_at]}{per_month_of_a_year(period, value, name, procedure)}"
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
                      cases_of(rng, question, inputs, procedure) +
                      more_cases_of(rng, question, inputs, procedure), refused_on_extra=True)


if __name__ == "__main__":
    main()
