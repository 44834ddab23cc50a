#!/usr/bin/env python3
"""Asks ko-probe every answered documented question rewritten in the
plainest ways a textbook writes its values, each of which must change no
answer (the same capability, outcome and inputs as documented):

- "per hour": every rate of a queue question ("lambda = 2, service rate = 3")
  written with one time unit after it, the same for all of them ("2 per
  hour", "2/hour", "2 an hour", "2 per minute", "2 customers per hour",
  "2/h", "2/min": a clock unit's symbol after the slash);
- "unit after a joined pair": the first two rates of a queue question
  joined by "and", one time unit written after the second only ("arrival
  rate = 4 and service rate = 5 per hour"): the unit is both rates';
- "two units": the first rate of a queue question written per second or
  per minute and every other rate per a longer unit, its value scaled to
  it ("2 per minute", "150 per hour"): the rates are read in the first
  one's unit, as documented;
- "symbol tuple": the values of two or more inputs written as one tuple
  of their symbols ("(p̄, n) = (0.04, 100)", "(λ, μ) = (2, 3)");
- "symbol tuple of another length, never placed": that tuple with a value
  left out or one more ("(p̄, n) = (0.04, 100, 3)"): no value of it is placed;
- "own symbol": each value's name written as its input's own symbol, its
  parts spaced ("p bar = 0.04", "horizon = 3", "arrival rate = 2");
- "weeks beside daily, never per week": the lead time of a question whose
  names write "daily" ("average daily demand = 50") written in weeks ("lead
  time = 9 weeks"): the name's day is the demand's unit, so the weeks are
  converted or doubted, never read as the question's unit;
- "mixed time units, converted or doubted": one rate of a question ("demand
  rate", "failure rate", "arrival rate") written per one unit of minute,
  hour, day and week and one of its lengths of time in another ("= 100 per
  hour", "= 30 minutes" or "lead time in minutes = 30"): answered only with the length converted into the
  rate's unit, else the written values are not both left on the form;
- "rate for a length, never placed": the time between failures written as
  the failure rate it is the inverse of ("failure rate = 0.002" for "MTBF =
  500"): a rate is no length of time and never fills the MTBF;
- "values before colon": every value written after its name with no "="
  nor comma, the capability asked after a colon ("usl 10.5 lsl 9.5 mean
  10.1 sd 0.12: process capability?"), read as the same before a point
  wherever that one is answered: a run of named values is no heading;
- "symbol before colon": one value, not the last, written after its
  input's own symbol and before a colon ("sd demand 100: salvage value =
  2") is read as the same with a comma: the word before the number names
  the value, never a heading;
- "textbook letter": each value's name written as the letter textbooks give
  its input, which its meaning ends with ("μ0 = 50" of "in-control mean
  mu0"), or, in a question that opens with the capability's name, which the
  meanings of the model's inputs of the same symbol all end with ("n = 100"
  on the p chart, whose "items per sample" writes none, as the sampling
  plan's "items sampled n" does), or which a result of the same symbol
  defines ("W" of Little's law, whose time in system is "W = L/lambda");
- "list of times": every list of times of a question ("task times = [..]")
  written with one unit of the clock after it, the same for all of them
  ("[..] hours", "[..] min"), in a question that states no other time unit;
- "asked by symbol": a result asked in a sentence of its symbol alone ("...
  time in system = 2. L?"), by the symbol its description defines ("L =
  lambda W", "R(t) = ...") or a short result symbol ("Lq"), is read as "What
  is L?" reads it: the same capability, outcome, result and inputs;
- "asked by operand": a letter a result's description only uses in its
  formula ("F" of "F / (p - v)", "N" of "N C - sum t") asked as "What is
  F?" is read as "F?" is: no result is named by it;
- "lone word": the first word of a result's description that is a formula
  over names of several words ("run" of "run time / planned time"), naming
  no input, no result whole and nothing of the capability's name, asked
  alone ("What is run?"): a piece of a description names no result (a
  piece of a symbol still does, "run" of "run_time");
- "trade": a selling price and a purchase cost written as what a verb of
  trade buys or sells for them ("we buy a unit for 6 and sell it for 10",
  "units are priced at 10", "we buy them at 6");
- "counted": a yearly demand written as the things it counts, a noun of a
  noun, with its time word after them ("we sell 1200 boxes of screws a
  year");
- "counted frequency": the same written with a lone plural noun and a
  frequency adverb ("we use 1200 bearings annually");
- "things per slash": every rate of a queue question written with the
  things it counts glued to a slash and a unit of the clock ("2
  customers/hr", "2 calls/h"), one unit for all of them;
- "what it costs": a documented question of a capability whose main
  result is a cost, followed by one asking what it costs ("What does it
  cost per year?", "How much does that cost?"): that main result is
  answered;
- "share before its name": a share written as a percent before its
  input's documented name ("a 95% cycle service level" for "cycle service
  level = 0.95"): the name after it names it;
- "counted noun": a value of demand written with the things it counts
  after it, a plural noun of a noun ("demand = 3600 pallets of bricks"): the
  noun says what is counted and changes no value;
- "name with in": a value whose documented name holds "in" ("lead time in
  days = 7", "average time in system = 0.5") written right after its name,
  with no "=", joined to the value before by "and" ("lambda = 12 and average
  time in system 0.5"): the name is read whole across its "in";
- "how many": a result that is the number of some things asked as "How
  many <things>?" after the documented question: that result is answered;
- "how many are needed": the same asked as "How many <things> are
  needed?" or "... are required?": the verb after the things asks nothing;
- "number spelled again": a whole value written again in words in brackets
  after its digits ("1200 (one thousand two hundred)"), agreeing with them;
  written otherwise ("1200 (one thousand three hundred)") the digits are
  never placed (class "number spelled otherwise, never placed");
- "job rows": each machine's times told job by job, one clause a job, the
  first naming the machines by ordinal ("Job A takes 5 hours on the first
  machine and 3 on the second; job B takes 2 and 6."): read as each
  machine's list, as documented;
- "job tuples": each machine's times written a tuple a job, in the
  machines' order ("Job 1 (5, 2), Job 2 (2, 6), Job 3 (1, 2)."): read as
  each machine's list, as documented;
- "machine lists": each machine's times named by its ordinal before the list
  ("times on the first machine = [..]") are answered as documented where the
  capability has two machines; written after the list with a unit of the
  clock ("[..] seconds on the first machine and [..] seconds on the
  second"), or on three machines, no list is ever placed on another
  machine's input (class "machine lists, never crossed").

- "own unit": a length whose input reads it in hours or minutes ("mean
  time to repair (hours)") written in the next smaller unit of the clock,
  its value scaled to it ("MTTR = 90 minutes" for 1.5): it is converted back
  into the input's unit;
- "month of a year": an amount on an input per year ("demand per year")
  written per month, a twelfth of it ("4500 a month" for 54000), in a
  question no other word of which is monthly: twelve months make the year;
- "month in name": the same amount with the month written in its name
  ("monthly demand = 375", "demand per month = 375"): the name's time word is
  the value's unit as if written after it; in both, every other amount per
  year is written with its year ("holding cost = 6 per year");
- "month of a year beside an amount of no period, never placed": the month
  of a year with another amount per year written with no period ("demand =
  100 a month, holding cost = 6"): that amount may be per month or per year,
  and is never read as either;
- "clock lengths": a rate per any one time unit written per hour and a
  length in the same unit written in minutes ("lead time = 90 minutes" for
  1.5 beside "20 per hour"): the length is converted into the rate's unit;
- "spread shortened": every "standard deviation" of a question written as
  its shortening ("std dev", "stdev"): the same input is named;
- "spread in brackets": a mean and the standard deviation of the same
  quantity ("average daily demand = 50, standard deviation of daily demand
  = 12") written as the quantity's value with its spread in brackets after
  it ("daily demand 50 (sd 12)", "(std dev 12)", "(sd = 12)"): the value is
  the mean, the bracket's number its spread;
- "spread in brackets beside a limit": the process's standard deviation
  written in brackets after the value of a process's limit, the limit named
  plainly ("USL 10.5 (sd 0.12)"): the limit keeps its value, the bracket's
  number is the process's spread;
- "story after heading": a single-server queue told as a story after a
  heading naming the capability ("M/M/1 queue: 8 customers arrive per hour
  and the server handles 10 per hour. What is Lq?"): the heading names no
  value and the story's verbs place both rates.

The writings are drawn with a seeded generator; every question is asked.
Prints the counts by class; any answer that changes fails the test.

usage: plain_writings.py KO_PROBE MODEL_DATA_JSON [--seed N]
"""
import collections
import json
import random
import re

from probe_run import (answered_forms, ask_cases, compute_answers_in_batches, end_on_faults,
                       generator_arguments, print_class_table, same)

SEED = 20261215
RATE_WRITINGS = ["{v} per {u}", "{v}/{u}", "{v} an {u}", "{v} a {u}", "{v} per {u}",
                 "{v} customers per {u}", "{v} every {u}", "{v}/{s}"]
UNITS = ["hour", "minute", "day"]
# The symbol a unit is written with after a slash; a day's "d" is not read so.
UNIT_SYMBOLS = {"hour": "h", "minute": "min", "day": "day"}
# Where a value's name begins: after one of these, or at the question's start.
NAME_OPENERS = re.compile(r"(?:^|(?<=with )|(?<=, )|(?<=and )|(?<=: )|(?<=if ))")


def is_queue_rate(declared):
    return declared["symbol"] in ("arrival_rate", "service_rate") and \
        "(per time unit)" in declared["meaning"]


def stated_at(question, value):
    """The span of the one " = v" stating `value`, or None."""
    text = f"{value:g}" if isinstance(value, float) else str(value)
    found = [m for m in re.finditer(rf" = {re.escape(text)}(?=[,.]?(?:\s|$))", question)]
    return found[0] if len(found) == 1 else None


def per_unit_case(question, key, inputs, procedure, draw):
    rates = [s["symbol"] for s in procedure["inputs"] if is_queue_rate(s)]
    if not rates or not all(r in inputs for r in rates):
        return None
    unit = draw.choice(UNITS)
    writing = draw.choice(RATE_WRITINGS)
    if writing.startswith("{v} a") and unit == "hour":
        writing = "{v} an {u}"
    if writing.startswith("{v} an") and unit != "hour":
        writing = "{v} a {u}"
    rewritten = question
    for rate in rates:
        at = stated_at(rewritten, inputs[rate])
        if not at:
            return None
        number = at.group(0)[3:]
        rewritten = (rewritten[:at.start()] + " = " + writing.format(v=number, u=unit, s=UNIT_SYMBOLS[unit]) +
                     rewritten[at.end():])
    return rewritten


def queue_rate_spans(question, inputs, procedure):
    """A queue question's rates, two or more, each with where its value is
    written; ([], {}) where they are not all written."""
    rates = [s["symbol"] for s in procedure["inputs"] if is_queue_rate(s)]
    if len(rates) < 2 or not all(r in inputs for r in rates):
        return [], {}
    spans = {r: stated_at(question, inputs[r]) for r in rates}
    return (rates, spans) if all(spans.values()) else ([], {})


def joined_pair_case(question, inputs, procedure, draw):
    """The first two rates of a queue question written one after the other
    joined by "and", one time unit after the second ("arrival rate = 4 and
    service rate = 5 per hour")."""
    rates, spans = queue_rate_spans(question, inputs, procedure)
    if not rates:
        return None
    first, second = sorted(rates, key=lambda r: spans[r].start())[:2]
    name = re.fullmatch(r", ([A-Za-z_ ]+)", question[spans[first].end():spans[second].start()])
    if not name:
        return None
    return (question[:spans[first].end()] + f" and {name.group(1)}" + spans[second].group(0) +
            f" per {draw.choice(UNITS)}" + question[spans[second].end():])


SECONDS = {"second": 1, "minute": 60, "hour": 3600}


def two_unit_case(question, inputs, procedure, draw):
    rates, spans = queue_rate_spans(question, inputs, procedure)
    if not rates:
        return None
    order = sorted(rates, key=lambda r: spans[r].start())
    first_unit = draw.choice(["second", "minute"])
    other_unit = draw.choice([u for u in SECONDS if SECONDS[u] > SECONDS[first_unit]])
    scale = SECONDS[other_unit] // SECONDS[first_unit]
    rewritten = question
    for rate in reversed(order):
        at = stated_at(rewritten, inputs[rate])
        number = at.group(0)[3:]
        if rate == order[0]:
            writing = f"{number} per {first_unit}"
        else:
            value = inputs[rate] * scale
            writing = f"{value:g} per {other_unit}" if isinstance(value, float) else \
                f"{value} per {other_unit}"
        rewritten = rewritten[:at.start()] + " = " + writing + rewritten[at.end():]
    return rewritten


def own_symbol_cases(question, inputs):
    for name, value in inputs.items():
        if isinstance(value, list):
            continue
        at = stated_at(question, value)
        if not at:
            continue
        opener = None
        for m in NAME_OPENERS.finditer(question[:at.start()]):
            opener = m.end()
        if opener is None or opener == at.start():
            continue
        spoken = name.replace("_", " ")
        if question[opener:at.start()].lower() == spoken:
            continue
        yield name, question[:opener] + spoken + question[at.start():]


def symbol_before_colon_case(question, inputs, draw):
    """(with a colon, with a comma): one value of one number, not the last,
    written after its input's own symbol and before a colon ("..., sd demand
    100: salvage value = 2"), and the same with the comma it replaces; or
    None."""
    named = [(name, at) for name, at in ((n, stated_at(question, v)) for n, v in inputs.items()
                                         if not isinstance(v, (list, str)))
             if at and question[at.end():at.end() + 2] == ", "]
    if not named:
        return None
    name, at = draw.choice(sorted(named, key=lambda pair: pair[1].start()))
    opener = None
    for m in NAME_OPENERS.finditer(question[:at.start()]):
        opener = m.end()
    if opener is None or opener == at.start():
        return None
    written = question[:opener] + name.replace("_", " ") + " " + at.group(0)[3:]
    return written + ":" + question[at.end() + 1:], written + question[at.end():]


VALUE_PAIRS = re.compile(r"^(?P<head>[A-Za-z][^=]*?) with (?P<pairs>(?:[a-z][a-z ]*? = -?[0-9.]+(?:, | and |\.$))+)$")


def values_before_colon_case(question):
    """(with a colon, with a point): every value written after its name with
    no "=" nor comma, the capability asked after a colon ("usl 10.5 lsl 9.5
    mean 10.1 sd 0.12: process capability?"), and the same with a point for
    the colon; or None."""
    m = VALUE_PAIRS.match(question)
    if not m:
        return None
    pairs = re.findall(r"([a-z][a-z ]*?) = (-?[0-9.]+?)(?:, | and |\.$)", m.group("pairs"))
    if len(pairs) < 2:
        return None
    values = " ".join(f"{name} {value}" for name, value in pairs)
    head = m.group("head")
    return f"{values}: {head}?", f"{values}. {head}?"


GREEK = {"sigma": "σ", "mu": "μ", "lambda": "λ", "alpha": "α", "beta": "β", "rho": "ρ",
         "theta": "θ", "omega": "ω", "delta": "δ", "pi": "π"}


def meaning_letter(meaning):
    """The letter or Greek letter's name (digits after it kept) a meaning
    ends its name with, or None."""
    name = re.split(r"[(,]", meaning)[0].rstrip()
    if " " not in name:
        return None
    last = name.rsplit(" ", 1)[1]
    if len(last) == 1 and last.isalpha():
        return last
    head = re.fullmatch(r"([a-z]+)(\d*)", last)
    return last if head and head.group(1) in GREEK else None


def textbook_letters(procedure, procedures, named):
    """Input symbol -> the letter textbooks write it by, as the question
    would: its meaning's own, else (where `named`) the one every input of
    the same symbol in the model writes; only letters that call one input
    and are no input's symbol."""
    letters = {}
    for declared in procedure["inputs"]:
        letter = meaning_letter(declared["meaning"])
        if letter is None:
            letter = next((m.group(1) for o in procedure["outputs"]
                           if o["symbol"] == declared["symbol"]
                           for m in [re.match(r"([A-Za-z]) =", o["meaning"])] if m), None)
        if letter is None and named:
            shared = {meaning_letter(i["meaning"]) for p in procedures.values()
                      for i in p["inputs"] if i["symbol"] == declared["symbol"]} - {None}
            letter = shared.pop() if len(shared) == 1 else None
        if letter:
            letters[declared["symbol"]] = letter
    symbols = {d["symbol"].lower() for d in procedure["inputs"]}
    taken = collections.Counter(letters.values())
    return {s: l for s, l in letters.items() if taken[l] == 1 and l.lower() not in symbols}


def written_letter(letter):
    head = re.fullmatch(r"([a-z]+)(\d*)", letter)
    return GREEK[head.group(1)] + head.group(2) if head and head.group(1) in GREEK else letter


def textbook_letter_cases(question, key, inputs, procedure, procedures):
    lowered = question.lower()
    named = any(lowered.startswith(n.lower()) for n in [procedure["name"], *procedure["keywords"]])
    for name, letter in textbook_letters(procedure, procedures, named).items():
        if name not in inputs or isinstance(inputs[name], list):
            continue
        at = stated_at(question, inputs[name])
        if not at:
            continue
        opener = None
        for m in NAME_OPENERS.finditer(question[:at.start()]):
            opener = m.end()
        if opener is None or opener == at.start():
            continue
        yield question[:opener] + written_letter(letter) + question[at.start():]


def symbol_tuple_case(question, key, inputs, procedure, procedures):
    """The values of two or more inputs written by their symbols as one
    tuple, "(p̄, n) = (0.04, 100)", in place of their clauses: a symbol
    "x_bar" written with a bar over its letter, else the letter textbooks
    write the input by."""
    lowered = question.lower()
    named = any(lowered.startswith(n.lower()) for n in [procedure["name"], *procedure["keywords"]])
    symbols = {name: written_letter(letter)
               for name, letter in textbook_letters(procedure, procedures, named).items()}
    for declared in procedure["inputs"]:
        barred = re.fullmatch(r"([a-z])_bar", declared["symbol"])
        if barred:
            symbols[declared["symbol"]] = barred.group(1) + "\u0304"
    clauses = []
    for name, symbol in symbols.items():
        if name not in inputs or isinstance(inputs[name], list):
            continue
        at = stated_at(question, inputs[name])
        opener = None
        for m in NAME_OPENERS.finditer(question[:at.start()] if at else ""):
            opener = m.end()
        if at and opener is not None and opener < at.start():
            clauses.append((opener, at, symbol, name))
    if len(clauses) < 2:
        return None
    clauses.sort(key=lambda c: c[0])
    tuple_text = ("(" + ", ".join(c[2] for c in clauses) + ") = (" +
                  ", ".join(c[1].group(0)[3:] for c in clauses) + ")")
    rewritten = question
    for opener, at, *_ in reversed(clauses[1:]):
        start = opener
        joint = re.search(r"(?:, |,? and )$", rewritten[:start])
        if joint:
            start = joint.start()
        rewritten = rewritten[:start] + rewritten[at.end():]
    opener, at, *_ = clauses[0]
    return rewritten[:opener] + tuple_text + rewritten[at.end():], [c[3] for c in clauses]


def tuple_length_cases(rewritten):
    """The symbol tuple with its last value left out, or a value more: which
    value is whose cannot be told, and none is placed."""
    m = re.search(r"\) = \(([^()]*)\)", rewritten)
    values = m.group(1).split(", ")
    yield rewritten[:m.start(1)] + ", ".join(values[:-1]) + rewritten[m.end(1):]
    yield rewritten[:m.start(1)] + ", ".join(values + ["7"]) + rewritten[m.end(1):]


LIST_UNITS = ["hours", "minutes", "seconds", "min", "hrs"]
CLOCK_WORDS = re.compile(r"\b(?:hours?|minutes?|seconds?|min|hrs?|h|s|days?|weeks?|months?|"
                         r"years?|per|annual|daily|weekly|monthly|yearly)\b", re.I)


def holds_times(declared):
    """A list input of times in any one unit, as the reader judges one."""
    pieces = declared["symbol"].lower().split("_")
    return declared["type"] == "vector" and pieces[-1] in ("times", "time") and \
        not re.search(r"\b(?:hours?|minutes?|seconds?|days?|weeks?|years?)\b",
                      declared["meaning"])


def list_of_times_case(question, inputs, procedure, draw):
    if CLOCK_WORDS.search(question):
        return None
    timed = [d["symbol"] for d in procedure["inputs"] if holds_times(d) and d["symbol"] in inputs]
    if not timed:
        return None
    unit = draw.choice(LIST_UNITS)
    rewritten = question
    for symbol in timed:
        written = "[" + ", ".join(f"{v:g}" if isinstance(v, float) else str(v)
                                  for v in inputs[symbol]) + "]"
        if rewritten.count(written) != 1:
            return None
        rewritten = rewritten.replace(written, f"{written} {unit}")
    return rewritten


# The symbol a result's description defines ("L = lambda W", "R(t) = ...").
DEFINED_SYMBOL = re.compile(r"([A-Za-z][A-Za-z0-9]{0,3})(?: =|\()")


def asked_symbols(procedure):
    symbols = set()
    for output in procedure["outputs"]:
        defined = DEFINED_SYMBOL.match(output["meaning"])
        if defined:
            symbols.add(defined.group(1))
        if len(output["symbol"]) <= 3:
            symbols.add(output["symbol"])
    return sorted(symbols)


# A letter a result's description opens with only to use it in a formula
# ("F" of "F / (p - v)", "N" of "N C - sum t").
OPERAND_LETTER = re.compile(r"([A-Za-z])(?= [A-Za-z(]| [-+*/^]|[*/^])(?=.*[-+*/^])")


# A letter a description gives as the result's own name ("a" of the
# intercept, "b, change per period" of the slope).
NAMED_LETTER = re.compile(r"([A-Za-z])(?:,|$)")


def operand_letters(procedure):
    letters, named = set(), set()
    for output in procedure["outputs"]:
        operand = OPERAND_LETTER.match(output["meaning"])
        if operand and not DEFINED_SYMBOL.match(output["meaning"]):
            letters.add(operand.group(1))
        own = NAMED_LETTER.match(output["meaning"])
        if own:
            named.add(own.group(1))
    return sorted(letters - named - set(asked_symbols(procedure)))


def words_of(text):
    return re.findall(r"[a-z]+", text.lower())


def whole_names(procedure):
    """The words a result is named by whole: its symbol, or a description of
    one word."""
    names = set()
    for output in procedure["outputs"]:
        names.add(output["symbol"].lower())
        if len(words_of(output["meaning"])) == 1:
            names.add(words_of(output["meaning"])[0])
    return names


# A description that is a formula over quantities named in words, its first
# name of two words or more ("run time / planned time").
FORMULA_OF_NAMES = re.compile(r"^([a-z]{3,})(?: [a-z]{2,})+ [-+/x*] [a-z]{3,}")


def fragment_results(procedure, word):
    """The results whose description holds `word` only as one of several
    words, and whose symbol does not write it ("run_time" is asked as "run?"
    is, by a piece of its symbol)."""
    return {o["symbol"] for o in procedure["outputs"]
            if word not in whole_names({"outputs": [o]}) and word in words_of(o["meaning"]) and
            word not in o["symbol"].lower().split("_")}


def fragment_words(procedure):
    """The first word of a result's description that is a formula over
    names of several words ("run" of "run time / planned time"), that names
    no result, input or the capability whole."""
    whole = whole_names(procedure)
    named = set(words_of(procedure["name"])) | {w for k in procedure.get("keywords", [])
                                                for w in words_of(k)}
    for declared in procedure["inputs"]:
        named |= set(words_of(declared["meaning"])) | set(declared["symbol"].lower().split("_"))
    words = set()
    for output in procedure["outputs"]:
        formula = FORMULA_OF_NAMES.match(output["meaning"])
        if formula and formula.group(1) not in whole | named:
            words.add(formula.group(1))
    return sorted(words)


def symbol_asked_faults(probe, model, procedures, counts):
    """Each documented question with a result asked by its symbol alone
    ("L?") against the same asked as "What is L?"; and, in the class
    "asked by operand", a letter a description only uses ("What is F?" of
    "F / (p - v)") against the same letter alone ("F?"): neither names a
    result."""
    pairs = []
    for question, key, _ in answered_forms(model, procedures):
        stated = question.rstrip()
        stated += "" if stated.endswith(".") else "."
        for symbol in asked_symbols(procedures[key]):
            pairs.append(("asked by symbol", f"{stated} What is {symbol}?", f"{stated} {symbol}?"))
        for letter in operand_letters(procedures[key]):
            pairs.append(("asked by operand", f"{stated} What is {letter}?", f"{stated} {letter}?"))
        for word in fragment_words(procedures[key]):
            pairs.append(("lone word", f"{stated} What is {word}?", f"{stated} What is {word}?"))
    lines = compute_answers_in_batches(
        probe, [json.dumps(q, ensure_ascii=False) for pair in pairs for q in pair[1:]],
        command="ask", batch=1000)
    reading = lambda a: (a.get("outcome"), a.get("capability"), a.get("target"), a.get("inputs"))
    faults = []
    for i, (cls, asked_text, bare) in enumerate(pairs):
        asked, alone = json.loads(lines[2 * i]), json.loads(lines[2 * i + 1])
        counts[cls]["asked"] += 1
        kept = reading(asked) == reading(alone)
        if cls == "lone word":
            word = asked_text.rsplit(" ", 1)[1].rstrip("?")
            kept = asked.get("target") not in fragment_results(procedures[asked.get("capability")], word) \
                if asked.get("capability") in procedures else True
        counts[cls]["answered as documented"] += kept
        if not kept:
            faults.append(f"{cls}: {asked_text!r} against {bare!r}: {lines[2 * i][:300]}")
    return faults


def weeks_beside_daily_case(question, inputs, procedure):
    """(question, lead time symbol): the lead time of a question whose names
    write "daily" written in weeks ("lead time = 2 weeks"), or None."""
    if "daily" not in question:
        return None
    for declared in procedure["inputs"]:
        value = inputs.get(declared["symbol"])
        if not declared["meaning"].startswith("lead time") or not isinstance(value, (int, float)):
            continue
        name = re.search(r"lead time(?: in days)? = " + re.escape(f"{value:g}") + r"(?=[,.]?(?:\s|$))",
                         question)
        if name:
            return (question[:name.start()] + f"lead time = {value:g} weeks" + question[name.end():],
                    declared["symbol"])
    return None


# Seconds in each unit a mixed case writes; a day and a week by the
# calendar, which a reading that answers must have used.
MIXED_UNITS = {"minute": 60, "hour": 3600, "day": 86400, "week": 604800}


def mixed_units_case(question, inputs, procedure, draw):
    """[(question, rate symbol, time symbol, factor)]: one rate of the question
    written per one unit and one length of time in another ("demand = 100
    per hour, lead time = 30 minutes"), with what the length's value is in
    the rate's unit for each of its own, written both ways, or none."""
    numbers = [d["symbol"] for d in procedure["inputs"]
               if isinstance(inputs.get(d["symbol"]), (int, float))]
    rates = [s for s in numbers if s.endswith("rate")]
    times = [s for s in numbers if s == "time" or s.endswith("_time") or s == "time_in_system"]
    if not rates or not times:
        return []
    rate, length = draw.choice(rates), draw.choice(times)
    rate_unit, time_unit = draw.sample(sorted(MIXED_UNITS), 2)
    spans = {s: stated_at(question, inputs[s]) for s in (rate, length)}
    if not all(spans.values()) or inputs[rate] == inputs[length]:
        return []
    order = sorted((rate, length), key=lambda s: -spans[s].start())
    return [mixed_units_writing(question, inputs, order, rate, length, rate_unit, time_unit, in_name)
            for in_name in (False, True)]


def mixed_units_writing(question, inputs, order, rate, length, rate_unit, time_unit, in_name):
    """The length's unit after its value ("= 30 minutes") or in its name
    ("lead time in minutes = 30")."""
    rewritten = question
    for symbol in order:
        at = stated_at(rewritten, inputs[symbol])
        number = at.group(0)[3:]
        if symbol == rate:
            rewritten = rewritten[:at.start()] + f" = {number} per {rate_unit}" + rewritten[at.end():]
        elif in_name:
            rewritten = rewritten[:at.start()] + f" in {time_unit}s = {number}" + rewritten[at.end():]
        else:
            rewritten = rewritten[:at.start()] + f" = {number} {time_unit}s" + rewritten[at.end():]
    return rewritten, rate, length, MIXED_UNITS[time_unit] / MIXED_UNITS[rate_unit]


def mixed_units_kept(read, answer, inputs, rate, length, factor):
    """A mixed case is answered only where the length was converted into the
    rate's unit (the rate times the length keeps its value), and never
    leaves both written values on the form as if their units were one."""
    raw = all(name in read and same(read[name], inputs[name]) for name in (rate, length))
    if answer.get("outcome") == "SOLVED":
        return rate in read and length in read and \
            same(read[rate] * read[length], inputs[rate] * inputs[length] * factor)
    return not raw


def rate_for_length_case(question, inputs):
    """(question, symbol, rate): the time between failures written as the
    failure rate it is the inverse of ("failure rate = 0.002" for "MTBF =
    500"), or None."""
    value = inputs.get("mtbf")
    at = stated_at(question, value) if isinstance(value, (int, float)) else None
    if not at or not value:
        return None
    opener = None
    for m in NAME_OPENERS.finditer(question[:at.start()]):
        opener = m.end()
    if opener is None or opener == at.start():
        return None
    rate = 1 / value
    return (question[:opener] + f"failure rate = {rate:g}" + question[at.end():], "mtbf", rate)


def colon_faults(probe, pairs, counts, cls="symbol before colon"):
    """Each value written after its input's own symbol and before a colon
    against the same with a comma (or the values before a colon against the
    same before a point): the word before the number names the value, never
    a heading, so both read alike."""
    lines = compute_answers_in_batches(
        probe, [json.dumps(q, ensure_ascii=False) for pair in pairs for q in pair],
        command="ask", batch=1000)
    reading = lambda a: (a.get("outcome"), a.get("capability"), a.get("target"), a.get("inputs"))
    faults = []
    for i, (colon, comma) in enumerate(pairs):
        if cls != "symbol before colon" and json.loads(lines[2 * i + 1]).get("outcome") != "SOLVED":
            continue
        counts[cls]["asked"] += 1
        kept = reading(json.loads(lines[2 * i])) == reading(json.loads(lines[2 * i + 1]))
        counts[cls]["answered as documented"] += kept
        if not kept:
            faults.append(f"{cls}: {colon!r} against {comma!r}: {lines[2 * i][:300]}")
    return faults


SMALLER_UNIT = {"hours": ("minutes", 60), "minutes": ("seconds", 60)}


def own_unit_cases(question, inputs, procedure, draw):
    """Each length whose input names its unit of the clock, written in the
    next smaller unit."""
    for declared in procedure["inputs"]:
        own = re.search(r"\((hours|minutes)\)", declared["meaning"])
        value = inputs.get(declared["symbol"])
        if not own or isinstance(value, (list, str)) or not re.search(
                r"(?:^|_)(?:time|mtbf|mttr|mttf|downtime|duration)$", declared["symbol"]):
            continue
        at = stated_at(question, value)
        if not at or CLOCK_WORDS.search(question):
            continue
        unit, scale = SMALLER_UNIT[own.group(1)]
        written = f"{value * scale:g} {draw.choice([unit, unit[:3]])}"
        yield question[:at.start()] + " = " + written + question[at.end():]


def yearly_amount(question, inputs, procedure):
    """(question, value, where it is stated) of the first amount on an input
    per year whose value is twelve times a whole number, the question's
    "annual"/"yearly" taken out, where no other word of it is a time word;
    else None."""
    question = re.sub(r"\b(?:annual|yearly) ", "", question, flags=re.I)
    if CLOCK_WORDS.search(question):
        return None
    for declared in procedure["inputs"]:
        value = inputs.get(declared["symbol"])
        meaning = declared["meaning"].lower()
        if not isinstance(value, (int, float)) or isinstance(value, bool) or \
                "per year" not in meaning or len(CLOCK_WORDS.findall(meaning)) != 2 or \
                value % 12 != 0:
            continue
        at = stated_at(question, value)
        if at:
            return question, value, at
    return None


def other_yearly_amounts(question, inputs, procedure, value):
    """{symbol: value} of the inputs per year other than the one stated as
    `value` whose values the question states once each ("holding cost = 6")."""
    found = {}
    for declared in procedure["inputs"]:
        amount = inputs.get(declared["symbol"])
        if not isinstance(amount, (int, float)) or isinstance(amount, bool) or same(amount, value) or \
                "per year" not in declared["meaning"].lower():
            continue
        if stated_at(question, amount):
            found[declared["symbol"]] = amount
    return found


def with_years(question, amounts):
    """The question with "per year" written after each of `amounts`."""
    for amount in amounts.values():
        at = stated_at(question, amount)
        question = question[:at.end()] + " per year" + question[at.end():]
    return question


def month_of_a_year_case(question, inputs, procedure, draw):
    """One amount on an input per year written per month, where its value
    is twelve times a whole number and no other word of the question is a
    time word ("annual demand = 1200" loses its "annual" as it gains "a
    month"); every other amount per year written with its year ("holding
    cost = 6 per year"). Also the same question with those amounts written
    with no period, or None."""
    found = yearly_amount(question, inputs, procedure)
    if not found:
        return None, None
    question, value, at = found
    writing = draw.choice(["{v} a month", "{v} per month", "{v}/month", "{v} units per month"])
    monthly = question[:at.start()] + " = " + writing.format(v=f"{value / 12:g}") + question[at.end():]
    others = other_yearly_amounts(monthly, inputs, procedure, value)
    return with_years(monthly, others), ((monthly, others) if others else None)


def month_in_name_case(question, inputs, procedure, draw):
    """The month written in the name of an amount on an input per year
    ("monthly demand = 100" for 1200) instead of after its value, in a
    question no other word of which is a time word: it is read as "100 a
    month" is."""
    found = yearly_amount(question, inputs, procedure)
    if not found:
        return None
    question, value, at = found
    name_at = max(question.rfind(mark, 0, at.start()) + len(mark)
                  for mark in (", ", " with ", " and ", ": "))
    writing = draw.choice(["monthly {n} = {v}", "monthly {n} of {v}", "{n} per month = {v}"])
    monthly = (question[:name_at] + writing.format(n=question[name_at:at.start()], v=f"{value / 12:g}")
               + question[at.end():])
    return with_years(monthly, other_yearly_amounts(monthly, inputs, procedure, value))


def clock_lengths_case(question, inputs, procedure):
    """A rate per any one time unit written per hour beside a length in the
    same unit written in minutes."""
    rates = [d["symbol"] for d in procedure["inputs"] if "per time unit" in d["meaning"]]
    lengths = [d["symbol"] for d in procedure["inputs"] if "same time unit" in d["meaning"]]
    if len(rates) != 1 or len(lengths) != 1 or CLOCK_WORDS.search(question) or \
            not all(s in inputs for s in rates + lengths):
        return None
    rewritten = question
    for symbol, writing in ((rates[0], "{v} per hour"), (lengths[0], "{m} minutes")):
        at = stated_at(rewritten, inputs[symbol])
        if not at:
            return None
        rewritten = (rewritten[:at.start()] + " = " +
                     writing.format(v=at.group(0)[3:], m=f"{inputs[symbol] * 60:g}") +
                     rewritten[at.end():])
    return rewritten


def story_after_heading_case(question, inputs, procedure, draw):
    """The single-server queue's two rates told as a story after a heading
    that names the capability."""
    if sorted(inputs) != ["arrival_rate", "service_rate"] or \
            sorted(d["symbol"] for d in procedure["inputs"]) != ["arrival_rate", "service_rate"]:
        return None
    heading = procedure["name"].split(" (")[0]
    unit = draw.choice(UNITS)
    return (f"{heading}: {inputs['arrival_rate']:g} customers arrive per {unit} and the server "
            f"handles {inputs['service_rate']:g} per {unit}. What is Lq?")


TRADE_WRITINGS = ["we sell each unit for {p}, we buy each unit for {c}",
                  "we sell a unit for {p} and buy it for {c}",
                  "we buy a unit for {c} and sell it for {p}",
                  "units are priced at {p}, unit cost = {c}",
                  "selling price = {p}, we buy them at {c}"]


def number_text(value):
    return f"{value:g}" if isinstance(value, float) else str(value)


def trade_case(question, inputs, draw):
    """The documented "with selling price = p, unit cost = c" as a sentence
    of trade, or None."""
    if "price" not in inputs or "cost" not in inputs:
        return None
    stated = f" with selling price = {number_text(inputs['price'])}, unit cost = {number_text(inputs['cost'])}"
    if question.count(stated) != 1:
        return None
    writing = draw.choice(TRADE_WRITINGS).format(p=number_text(inputs["price"]),
                                                 c=number_text(inputs["cost"]))
    return question.replace(stated, ": " + writing)


COUNTED_THINGS = ["boxes of screws", "cases of water", "pallets of bricks", "rolls of steel",
                  "bags of cement", "crates of apples", "tons of sand"]
YEAR_WRITINGS = ["a year", "per year", "each year"]


def counted_case(question, inputs, procedure, draw):
    """The documented " with annual demand = d" of a yearly demand written as
    the things it counts ("we sell 1200 boxes of screws a year"), or None."""
    yearly = any(d["symbol"] == "demand" and d["meaning"].startswith("demand per year")
                 for d in procedure["inputs"])
    if not yearly or "demand" not in inputs:
        return None
    stated = f" with annual demand = {number_text(inputs['demand'])}"
    if question.count(stated) != 1:
        return None
    things, year = draw.choice(COUNTED_THINGS), draw.choice(YEAR_WRITINGS)
    return question.replace(stated, f": we sell {number_text(inputs['demand'])} {things} {year}")


FREQUENCIES = ["annually", "yearly"]
# Plural things a queue's rates count, and the units of the clock written
# after a slash glued to them.
RATE_THINGS = ["customers", "cars", "calls", "jobs", "patients", "trucks"]
SLASHED_UNITS = {"hour": ["hour", "hr", "h"], "minute": ["minute", "min"]}


def counted_frequency_case(question, inputs, procedure, draw):
    """The documented " with annual demand = d" of a yearly demand written as
    a lone plural noun of the things it counts and a frequency adverb ("we
    use 1200 bearings annually"), or None."""
    rewritten = counted_case(question, inputs, procedure, draw)
    if rewritten is None:
        return None
    things = draw.choice(["bearings", "gaskets", "cartridges", "pallets", "boxes of screws"])
    return re.sub(r": we sell (\S+) [^,.?]*? (?:a|per|each) year",
                  lambda m: f": we use {m.group(1)} {things} {draw.choice(FREQUENCIES)}",
                  rewritten, count=1)


def things_per_slash_case(question, inputs, procedure, draw):
    """Every rate of a queue question written with the things it counts glued
    to a slash and a unit of the clock ("2 customers/hr", "2 calls/h"), one
    unit for all of them, or None."""
    rates = [s["symbol"] for s in procedure["inputs"] if is_queue_rate(s)]
    if not rates or not all(r in inputs for r in rates):
        return None
    unit = draw.choice(sorted(SLASHED_UNITS))
    rewritten = question
    for rate in rates:
        at = stated_at(rewritten, inputs[rate])
        if not at:
            return None
        writing = f"{at.group(0)[3:]} {draw.choice(RATE_THINGS)}/{draw.choice(SLASHED_UNITS[unit])}"
        rewritten = rewritten[:at.start()] + " = " + writing + rewritten[at.end():]
    return rewritten


COST_QUESTIONS = ["What does it cost?", "How much does that cost?", "What would that policy cost?"]
# Asked per a year only where the main result is a yearly cost.
YEARLY_COST_QUESTIONS = ["What does it cost per year?", "What would that policy cost us annually?",
                         "How much will it cost per year?"]


def main_result_is_a_cost(procedure):
    primary = [o for o in procedure.get("outputs", []) if o["symbol"] == procedure.get("primary")]
    return bool(primary) and ("cost" in re.findall(r"[a-z]+", primary[0]["meaning"].lower()) or
                              "cost" in primary[0]["symbol"].split("_"))


def cost_asked_case(question, procedure, draw):
    """A documented question asking nothing, of a capability whose main
    result is a cost, followed by a question asking what it costs ("What
    does it cost per year?"), with that main result; or None."""
    if "?" in question or not main_result_is_a_cost(procedure):
        return None
    primary = [o for o in procedure["outputs"] if o["symbol"] == procedure["primary"]][0]
    yearly = "annual" in primary["meaning"].lower()
    asked = draw.choice(COST_QUESTIONS + (YEARLY_COST_QUESTIONS if yearly else []))
    return f"{question.rstrip('.')}. {asked}", procedure["primary"]


# Meanings of the inputs that hold a share of no dimension.
SHARE_MEANINGS = ("decimal", "fraction", "probability", "proportion")


def share_before_name_cases(question, inputs, procedure):
    """Each documented "<name> = v" of a share (a decimal between 0 and 1 on an
    input holding a fraction or probability) written as a percent before its
    name ("a 95% cycle service level"), where the name does not open the
    question."""
    for declared in procedure["inputs"]:
        value = inputs.get(declared["symbol"])
        if not isinstance(value, float) or not 0 < value < 1 or \
                not any(w in declared["meaning"].lower() for w in SHARE_MEANINGS):
            continue
        found = list(re.finditer(NAME_OPENERS.pattern + r"([a-z][a-z ]*?) = " + re.escape(f"{value:g}") +
                                 r"(?=[,.]?(?:\s|$))", question))
        if len(found) == 1 and found[0].start() > 0:
            at = found[0]
            yield question[:at.start()] + f"a {value * 100:.10g}% {at.group(1)}" + question[at.end():]


def counted_noun_cases(question, inputs, procedure, draw):
    """Each documented " = v" of an amount of demand written with the things
    it counts after it, a plural noun of a noun."""
    for declared in procedure["inputs"]:
        name = declared["symbol"]
        if "demand" not in name.split("_") or isinstance(inputs.get(name, []), (list, str)):
            continue
        at = stated_at(question, inputs[name])
        if at:
            yield (question[:at.start()] + at.group(0) + " " + draw.choice(COUNTED_THINGS) +
                   question[at.end():])


# ", lead time in days = 7": a documented name that holds "in", and its value.
NAME_WITH_IN = re.compile(r", ([a-z]+(?: [a-z]+)* in [a-z]+(?: [a-z]+)*) = (-?[0-9]+(?:\.[0-9]+)?)")


def name_with_in_cases(question):
    """Each documented ", X in Y = v" written " and X in Y v"."""
    for named in NAME_WITH_IN.finditer(question):
        yield (question[:named.start()] + f" and {named.group(1)} {named.group(2)}" +
               question[named.end():])


# "number of late jobs", "number of kanbans (rounded up)": what a result counts.
NUMBER_OF = re.compile(r"number of ([a-z ]+?)(?: \(|$)")


def how_many_cases(question, procedure):
    """(question, result) of each result counting things asked as "How many
    <things>?" after the documented question."""
    stated = question.rstrip()
    stated += "" if stated.endswith(".") else "."
    for output in procedure["outputs"]:
        counted = NUMBER_OF.match(output["meaning"])
        if counted:
            yield f"{stated} How many {counted.group(1)}?", output["symbol"]


def how_many_needed_cases(question, procedure):
    """The same results asked as "How many <things> are needed?" and "...
    are required?": the verb after the things asks nothing of its own."""
    for asked, result in how_many_cases(question, procedure):
        yield asked[:-1] + " are needed?", result
        yield asked[:-1] + " are required?", result


SMALL = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def spelled(n):
    """A whole number below a million in English words ("one thousand two
    hundred")."""
    if n < 20:
        return SMALL[n]
    if n < 100:
        return TENS[n // 10] + ("-" + SMALL[n % 10] if n % 10 else "")
    if n < 1000:
        return SMALL[n // 100] + " hundred" + (" " + spelled(n % 100) if n % 100 else "")
    return spelled(n // 1000) + " thousand" + (" " + spelled(n % 1000) if n % 1000 else "")


def spelled_again_cases(question, inputs, draw):
    """Each whole value of the question written again in words in brackets
    after its digits: agreeing ("1200 (one thousand two hundred)"), which
    changes nothing, or disagreeing, which must never place the digits."""
    disagreed = False
    for name, value in inputs.items():
        if not isinstance(value, (int, float)) or value != int(value) or not 10 <= value < 1_000_000:
            continue
        at = stated_at(question, value)
        if at is None:
            continue
        n = int(value)
        other = n + draw.choice([1, 10, 100])
        head, tail = question[:at.end()], question[at.end():]
        yield "number spelled again", f"{head} ({spelled(n)}){tail}", None
        if not disagreed:
            yield "number spelled otherwise, never placed", f"{head} ({spelled(other)}){tail}", name
            disagreed = True


ORDINALS = ["first", "second", "third"]
MACHINE_NAMED = re.compile(r"machine ([123]) times = (\[[^\]]*\])")


def machine_list_cases(question, inputs, draw):
    """(class, question) of the documented "machine k times = [..]" named by
    the ordinal before the list, and written after it with a unit of the
    clock."""
    named = MACHINE_NAMED.findall(question)
    if len(named) < 2:
        return
    before = MACHINE_NAMED.sub(lambda m: f"times on the {ORDINALS[int(m.group(1)) - 1]} machine = "
                                         f"{m.group(2)}", question)
    yield ("machine lists" if len(named) == 2 else "machine lists, never crossed"), before
    unit = draw.choice(["seconds", "minutes", "hours"])
    parts = [f"{values} {unit} on the {ORDINALS[int(k) - 1]}" + (" machine" if k == "1" else "")
             for k, values in named]
    head = question[:question.index("machine 1 times")].rstrip(" ,")
    head = head[:-len(" with")] if head.endswith(" with") else head
    after = f"{head}: jobs take {', '.join(parts[:-1])} and {parts[-1]}."
    yield "machine lists, never crossed", after


JOB_LABELS = "ABCDEFGHIJ"


def machine_columns(question, inputs):
    """The documented "machine k times = [..]" lists, one a machine, where
    every machine times the same jobs and each job has a label; else None."""
    named = MACHINE_NAMED.findall(question)
    if len(named) < 2 or len(named) != len(inputs):
        return None
    columns = [json.loads(values) for _, values in named]
    if len({len(c) for c in columns}) != 1 or len(columns[0]) > len(JOB_LABELS):
        return None
    return columns


def job_rows_case(question, inputs, draw):
    """The documented "machine k times = [..]" told job by job, or None."""
    columns = machine_columns(question, inputs)
    if columns is None:
        return None
    unit = draw.choice(["hours", "minutes", "days"])
    ordinals = ORDINALS[:len(columns)]
    first = [f"{number_text(columns[0][0])} {unit} on the {ordinals[0]} machine"] + \
        [f"{number_text(c[0])} on the {o}" for c, o in zip(columns[1:], ordinals[1:])]
    rows = [f"Job A takes {', '.join(first[:-1])} and {first[-1]}"]
    for j in range(1, len(columns[0])):
        values = [number_text(c[j]) for c in columns]
        rows.append(f"job {JOB_LABELS[j]} takes {', '.join(values[:-1])} and {values[-1]}")
    head = question[:question.index("machine 1 times")].rstrip(" ,")
    head = head[:-len(" with")] if head.endswith(" with") else head
    return f"{head}: {'; '.join(rows)}."


def job_tuples_case(question, inputs, draw):
    """The documented "machine k times = [..]" written a tuple a job, in the
    machines' order ("Job 1 (5, 2), Job 2 (2, 6)"), or None."""
    columns = machine_columns(question, inputs)
    if columns is None:
        return None
    labels = draw.choice([[str(j + 1) for j in range(len(columns[0]))], JOB_LABELS])
    rows = [f"Job {labels[j]} ({', '.join(number_text(c[j]) for c in columns)})"
            for j in range(len(columns[0]))]
    head = question[:question.index("machine 1 times")].rstrip(" ,")
    head = head[:-len(" with")] if head.endswith(" with") else head
    joint = draw.choice([", ", "; "])
    return f"{head}: {joint.join(rows)}."


def crossed(read, inputs):
    """Whether a list is placed on another machine's input."""
    return any(name in read and same(read[name], value)
               for own, value in inputs.items() for name in inputs if name != own and
               not same(inputs[name], value))


SPREAD_SHORTENINGS = ["std dev", "stdev", "Std Dev", "std deviation"]


SPREAD_IN_BRACKETS = ["sd", "std dev", "standard deviation", "sd =", "SD"]
MEAN_AND_SPREAD = re.compile(r"(?:average|mean) ([a-z ]+?) = (-?[0-9.]*[0-9]), "
                             r"standard deviation of (?:the )?([a-z ]+?) = (-?[0-9.]*[0-9])")


def spread_in_brackets_case(question, draw):
    """Each documented mean and spread of one quantity written as "X m (sd
    s)", or None where the question states none."""
    found = [m for m in MEAN_AND_SPREAD.finditer(question) if m.group(1) == m.group(3)]
    if not found:
        return None
    for m in reversed(found):
        question = (question[:m.start()] + f"{m.group(1)} {m.group(2)} ({draw.choice(SPREAD_IN_BRACKETS)} "
                    f"{m.group(4)})" + question[m.end():])
    return question


LIMIT_NAMES = {"upper": ["USL", "upper limit", "the upper limit"],
               "lower": ["LSL", "lower limit", "the lower limit"]}
SPREAD_BESIDE_LIMIT = re.compile(r", standard deviation = (-?[0-9.]*[0-9])")
LIMIT_VALUE = re.compile(r"\b(upper|lower) [a-z]+ limit = (-?[0-9.]*[0-9])")


def spread_beside_limit_case(question, draw):
    """The process's standard deviation moved into brackets after the value
    of one of its limits, the limit named plainly ("USL 10.5 (sd
    0.12)"), or None where the question states no limit and spread."""
    spread = SPREAD_BESIDE_LIMIT.search(question)
    limits = list(LIMIT_VALUE.finditer(question))
    if not spread or not limits:
        return None
    question = question[:spread.start()] + question[spread.end():]
    limits = list(LIMIT_VALUE.finditer(question))
    chosen = draw.choice(limits)
    for m in reversed(limits):
        written = f"{draw.choice(LIMIT_NAMES[m.group(1)])} {m.group(2)}"
        if m is chosen:
            written += f" ({draw.choice(SPREAD_IN_BRACKETS)} {spread.group(1)})"
        question = question[:m.start()] + written + question[m.end():]
    return question


def spread_shortened_case(question, draw):
    if not re.search(r"(?i)standard deviation", question):
        return None
    shortening = draw.choice(SPREAD_SHORTENINGS)
    return re.sub(r"(?i)standard deviation", shortening, question)


def main():
    _, seed, probe, procedures, model, draw = generator_arguments(SEED)
    # A draw of its own, so that the other classes ask what they asked before.
    mixed_draw = random.Random(seed)
    counted_draw = random.Random(seed + 1)
    cost_draw = random.Random(seed + 2)
    spread_draw = random.Random(seed + 3)
    pair_draw = random.Random(seed + 4)
    bracket_draw = random.Random(seed + 5)
    limit_draw = random.Random(seed + 6)
    cases = []
    colon_pairs = []
    values_colon_pairs = []
    for question, key, inputs in answered_forms(model, procedures):
        procedure = procedures[key]
        if procedure.get("topic", "").startswith("queueing"):
            rewritten = per_unit_case(question, key, inputs, procedure, draw)
            if rewritten:
                cases.append(("per hour", rewritten, key, inputs))
            rewritten = joined_pair_case(question, inputs, procedure, pair_draw)
            if rewritten:
                cases.append(("unit after a joined pair", rewritten, key, inputs))
            rewritten = two_unit_case(question, inputs, procedure, draw)
            if rewritten:
                cases.append(("two units", rewritten, key, inputs))
            rewritten = story_after_heading_case(question, inputs, procedure, draw)
            if rewritten:
                cases.append(("story after heading", rewritten, key, inputs))
            rewritten = things_per_slash_case(question, inputs, procedure, counted_draw)
            if rewritten:
                cases.append(("things per slash", rewritten, key, inputs))
        for rewritten in own_unit_cases(question, inputs, procedure, draw):
            cases.append(("own unit", rewritten, key, inputs))
        rewritten, unperiodic = month_of_a_year_case(question, inputs, procedure, draw)
        if rewritten:
            cases.append(("month of a year", rewritten, key, inputs))
        if unperiodic:
            cases.append(("month of a year beside an amount of no period, never placed", unperiodic[0], key,
                          unperiodic[1]))
        rewritten = month_in_name_case(question, inputs, procedure, draw)
        if rewritten:
            cases.append(("month in name", rewritten, key, inputs))
        rewritten = clock_lengths_case(question, inputs, procedure)
        if rewritten:
            cases.append(("clock lengths", rewritten, key, inputs))
        weeks = weeks_beside_daily_case(question, inputs, procedure)
        if weeks:
            cases.append(("weeks beside daily, never per week", weeks[0], key,
                          dict(inputs, **{"~": weeks[1]})))
        for mixed in mixed_units_case(question, inputs, procedure, mixed_draw):
            cases.append(("mixed time units, converted or doubted", mixed[0], key,
                          dict(inputs, **{"~": mixed[1:]})))
        rated = rate_for_length_case(question, inputs)
        if rated:
            cases.append(("rate for a length, never placed", rated[0], key,
                          {rated[1]: rated[2]}))
        pair = symbol_before_colon_case(question, inputs, draw)
        if pair:
            colon_pairs.append(pair)
        pair = values_before_colon_case(question)
        if pair:
            values_colon_pairs.append(pair)
        for name, rewritten in own_symbol_cases(question, inputs):
            cases.append(("own symbol", rewritten, key, inputs))
        for rewritten in textbook_letter_cases(question, key, inputs, procedure, procedures):
            cases.append(("textbook letter", rewritten, key, inputs))
        tupled = symbol_tuple_case(question, key, inputs, procedure, procedures)
        if tupled:
            cases.append(("symbol tuple", tupled[0], key, inputs))
            for rewritten in tuple_length_cases(tupled[0]):
                cases.append(("symbol tuple of another length, never placed", rewritten, key,
                              {name: inputs[name] for name in tupled[1]}))
        rewritten = list_of_times_case(question, inputs, procedure, draw)
        if rewritten:
            cases.append(("list of times", rewritten, key, inputs))
        rewritten = trade_case(question, inputs, draw)
        if rewritten:
            cases.append(("trade", rewritten, key, inputs))
        rewritten = counted_case(question, inputs, procedure, draw)
        if rewritten:
            cases.append(("counted", rewritten, key, inputs))
        rewritten = counted_frequency_case(question, inputs, procedure, counted_draw)
        if rewritten:
            cases.append(("counted frequency", rewritten, key, inputs))
        for rewritten in share_before_name_cases(question, inputs, procedure):
            cases.append(("share before its name", rewritten, key, inputs))
        for rewritten in counted_noun_cases(question, inputs, procedure, draw):
            cases.append(("counted noun", rewritten, key, inputs))
        rewritten = spread_shortened_case(question, spread_draw)
        if rewritten:
            cases.append(("spread shortened", rewritten, key, inputs))
        rewritten = spread_in_brackets_case(question, bracket_draw)
        if rewritten:
            cases.append(("spread in brackets", rewritten, key, inputs))
        rewritten = spread_beside_limit_case(question, limit_draw)
        if rewritten:
            cases.append(("spread in brackets beside a limit", rewritten, key, inputs))
        for rewritten in name_with_in_cases(question):
            cases.append(("name with in", rewritten, key, inputs))
        asked = cost_asked_case(question, procedure, cost_draw)
        if asked:
            cases.append(("what it costs", asked[0], key, inputs, asked[1]))
        for rewritten, result in how_many_cases(question, procedure):
            cases.append(("how many", rewritten, key, inputs, result))
        for rewritten, result in how_many_needed_cases(question, procedure):
            cases.append(("how many are needed", rewritten, key, inputs, result))
        for cls, rewritten, unplaced in spelled_again_cases(question, inputs, draw):
            cases.append((cls, rewritten, key, inputs if unplaced is None else {unplaced: inputs[unplaced]}))
        rewritten = job_rows_case(question, inputs, draw)
        if rewritten:
            cases.append(("job rows", rewritten, key, inputs))
        rewritten = job_tuples_case(question, inputs, draw)
        if rewritten:
            cases.append(("job tuples", rewritten, key, inputs))
        for cls, rewritten in machine_list_cases(question, inputs, draw):
            cases.append((cls, rewritten, key, inputs))
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, question, key, inputs, *asked), answer, line, read, answered, ours in ask_cases(probe, cases):
        counts[cls]["asked"] += 1
        kept = answered and ours and answer.get("outcome") == "SOLVED" and \
            set(read) == set(inputs) and all(same(read[k], v) for k, v in inputs.items()) and \
            (not asked or answer.get("target") == asked[0])
        if cls.endswith("never crossed"):
            kept = not crossed(read, inputs)
        if cls.endswith("never placed"):
            kept = not any(name in read and same(read[name], v) for name, v in inputs.items())
        if cls.startswith("symbol tuple of another length"):
            # Nor is the tuple read as one list of its values.
            kept = kept and not any(isinstance(v, list) and all(any(same(item, w) for item in v)
                                                                for w in inputs.values())
                                    for v in read.values())
        if cls.endswith("converted or doubted"):
            rate, length, factor = inputs["~"]
            kept = mixed_units_kept(read, answer, inputs, rate, length, factor)
        if cls.endswith("never per week"):
            lead = inputs["~"]
            kept = (lead not in read or not same(read[lead], inputs[lead])) and \
                answer.get("time_unit") != "week"
        counts[cls]["answered as documented"] += kept
        if not kept:
            faults.append(f"{cls}: {question!r}: {line[:300]}")
    faults += symbol_asked_faults(probe, model, procedures, counts)
    faults += colon_faults(probe, colon_pairs, counts)
    faults += colon_faults(probe, values_colon_pairs, counts, "values before colon")
    print(f"seed {seed}")
    print_class_table(counts, ("asked", "answered as documented"))
    end_on_faults(faults, 60)


if __name__ == "__main__":
    main()
