#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with a sentence after it
that tells of a change of one of its stated values, named as the question
names it:

- a change told without a new value, set at a time or over a span, told of
  the values as written, told both ways or of another case ("Demand
  increased in January.", "The reported demand was reduced for returns.",
  "Compare with the case where demand doubled.", "Demand went up and down
  over the year."): a sentence that states no value changes no answer;
- "Correction: <name> = v." with the name as the question writes it: the
  new value or nothing;
- "Now that the <name> is v, what is it?" (or "has risen to v"): the new
  value or nothing;
- a bare retraction a thousand times the value right before it ("Sorry,
  13000."): it reads two ways, and the input is left empty;
- a sentence that states a new value for it ("Sorry, 13 hours." right after
  its value, "Sorry, 1,300." and "Sorry, $13." written as a number is
  written, "The mttr is now 13.", "Update: the mttr is now 13."), or tells
  what a change came to ("The mttr rose to 13."): the new value is placed on
  that input or nothing is, and every other input keeps its value or is left
  empty; the old value is never answered;
- "Update: mttr revised to 13.", "EDIT: mttr changed to 13.": a sentence
  taking a value back with the words of its change before the new value
  places that value or nothing;
- a change told undated ("Mttr may have changed.", "The mttr has changed
  once more.", "Mttr has since gone up.") or by how much ("The mttr rose by
  2.", "Mttr is up 10%."), or a value said to hold no longer ("Mttr is no
  longer right.", "The mttr given has changed.", "The mttr is out of date."):
  the old value no longer holds, and the input is left empty;
- "What is it now that the mttr is 13?" (the clause closing a question), and a
  "now" sentence naming the input by a verb or noun of its meaning ("Repairs
  now take 13 hours.", "We now sell 1300 units a year."): the new value or
  nothing;
- "P.S. What if mttr = 13?" or "P.S. How would it change with mttr = 13?"
  after the value written without "=" ("MTTR 12"): a scenario keeps the first
  value, or leaves the input empty, and never places its own;
- a "now" sentence naming the input by a verb sharing no stem with its
  noun or by the things a value counts ("Fixing it now takes 13 hours.", "We
  now sell 1300 a year.", "Orders now cost $13 each.", "We now have 4
  clerks.", "Containers now hold 24 units."), or writing its value in words
  ("The mttr is now thirteen."): the new value or nothing;
- a value bidden dropped or denied to hold without a new one ("Forget the
  mttr.", "The mttr isn't correct anymore.", "The mttr of 12 is wrong."):
  the input is left empty;
- a value of the past or of a supposed case ("Last year the mttr was 13.",
  "Suppose the mttr were 13.", "Last year repairs took 13 hours."): the first
  value is kept or the input left empty, and no other input takes the value;
- a later sentence stating a quantity that is none of the capability's
  inputs ("The unit cost is now $40." after a holding cost per unit,
  "Correction: unit cost = 40."): the page and every input stay as they
  were or are left empty, and no input takes the value.
- a dated sentence naming an input the question does not state, by a name
  another documented question of the capability writes ("Last year the
  salvage value was 3."): no input takes its value, every stated one keeps
  its own;
- a change of something that only shares a word with an input's name ("The
  mttr budget is now $13.", "The mttr team is now 13 people.") or of what a
  verb does ("We now order 13 at a time." beside an ordering cost): every
  stated input keeps its value and none takes the sentence's;
- a value bidden dropped whose name holds a capability's keyword ("Forget
  the takt time.", "Forget the learning curve rate."): the input is left
  empty;
- what a verb says is ordered where the question states no ordering cost
  ("We buy 300 units per order.", "We now place orders of 300."): the
  ordering cost is left empty and no input takes the value; and a dated
  sentence opening the question that names an input it does not state
  ("Last year the salvage value was 3. Newsvendor ..."): no input takes its
  value, every stated one keeps its own;
- what the writer's place counts per a time ("We now serve 50 customers a
  day.") where neither the question nor an input's meaning writes a time
  unit: every stated value is kept and none takes the sentence's;
- a cost written as a count of things ("ordering cost = 150 units"), or a
  name of how many things where the page takes no order quantity
  ("quantity per order = 500"): the cost is left empty and no input takes
  the value; and a name dated before the question's values ("previous
  service rate = 5", "outdated MTTR: 30"): that input is left empty.

The answer compared is the outcome, the capability, the inputs placed and the
value answered. The sentences and names are drawn with a seeded generator;
CI asks one question in SAMPLE.

Prints the counts by class; any fault fails the test.

usage: value_change_sentences.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import json
import random
import re

from probe_run import (answered_forms, compute_answers_in_batches, documented_value,
                       end_on_faults, generator_arguments, print_class_table, same)

SAMPLE = 2
SEED = 20261217

# "{name}" opens its sentence or stands inside it.
TOLD_AS_HISTORY = [
    "The {name} went up and down over the year.",
    "{Name} increased earlier this year.",
    "{Name} increased in January.",
    "{Name} rose in March.",
    "{Name} increased recently.",
    "The reported {name} was reduced for returns.",
    "{Name} grew, as the values show.",
    "Compare with the case where {name} doubled.",
    "The {name} changed a lot over the years.",
    "The {name} fell during the last quarter.",
    "The {name} was cut once, years ago.",
    "{Name} rose and fell.",
]
REPLACING = [
    ("retraction", "Sorry, {v}{unit}."),
    ("'is now'", "The {name} is now {v}."),
    ("'Update: is now'", "Update: the {name} is now {v}."),
]
# Drawn apart, so that the classes above ask the questions they always did.
REPLACING_TOO = [
    ("retraction, grouped", "Sorry, {grouped}{unit}."),
    ("change to a value", "The {name} rose to {v}."),
    ("change to a value", "{Name} was cut to {v}."),
]
# The old value no longer holds and no new one is written.
TAKEN_BACK = [
    "{Name} may have changed.",
    "The {name} has changed once more.",
    "{Name} has since gone up.",
    "The {name} rose by {d}.",
    "{Name} is up 10%.",
]
# The old value is said to hold no longer, and no new one is written.
NO_LONGER_HOLDS = [
    "{Name} is no longer right.",
    "The {name} is not correct any more.",
    "The {name} is outdated.",
    "The {name} given has changed.",
    "The {name} given is wrong.",
    "The {name} is out of date.",
]
# A "now" sentence naming the input by a verb or noun of its meaning, as a
# story writes it: (capability, input) to the sentence.
VERBS_OF_MEANING = {
    ("ie_eoq", "demand"): ["We now sell {v} units a year.", "We now use {v} units a year."],
    ("ie_eoq", "order_cost"): ["Ordering now costs ${v}.", "Each order now costs ${v}."],
    ("ie_eoq", "holding_cost"): ["Carrying a unit now costs ${v} a year."],
    ("ie_availability", "mttr"): ["Repairs now take {v} hours.", "We now repair in {v} hours."],
    ("ie_safety_stock", "lead_time"): ["The supplier now delivers in {v} days."],
    ("ie_safety_stock", "mean_demand"): ["We now sell {v} units a day.", "We now use {v} per day."],
    ("ie_reorder_point", "demand_rate"): ["We now sell {v} a day.", "We now use {v} units a day."],
}
# A "now" sentence naming the input by a verb that shares no stem with its
# noun, or by the things its value counts, as a story writes it.
TOLD_BY_MEANING = {
    ("ie_availability", "mttr"): ["Fixing it now takes {v} hours.", "Mending a failure now takes {v} hours."],
    ("ie_eoq", "demand"): ["We now sell {v} a year.", "We now sell {v} each year."],
    ("ie_eoq", "order_cost"): ["Orders now cost ${v} each.", "Setups now cost ${v} each."],
    ("ie_eoq_backorders", "demand"): ["We now sell {v} a year."],
    ("ie_mmc_queue", "servers"): ["We now have {v} clerks.", "There are now {v} cashiers."],
    ("ie_kanban_count", "container_size"): ["Containers now hold {v} units."],
    ("ie_safety_stock_variable_lead_time", "mean_lead_time"): ["The supplier now delivers in {v} days."],
}
# A value of the past or of a supposed case told by the input's meaning.
NOT_NOW_BY_MEANING = {
    ("ie_availability", "mttr"): ["Last year repairs took {v} hours.", "Suppose repairs took {v} hours.",
                                  "Previously repairs took {v} hours."],
    ("ie_weibull_reliability", "time"): ["What if the mission time were {v}?", "Suppose the mission time were {v}."],
}
# Whole numbers in words, as a sentence may write a new value.
NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                "eighteen", "nineteen", "twenty"]
# The old value bidden dropped or said to hold no longer, no new one written.
DROPPED = ["Forget the {name}.", "Please ignore the {name}.", "The {name} isn't correct anymore.",
           "The {name} of {value} is wrong."]
# A value of the past or of a supposed case: the question's own value stands.
NOT_NOW = ["Last year the {name} was {v}.", "Two years ago the {name} was {v}.",
           "Suppose the {name} were {v}."]
# The first value kept, and no other input holding the value of the sentence.
KEEPS_FIRST_ALONE = "keeps the first value, no other takes it"
# Every stated input kept, and none holding the value of the sentence.
KEEPS_ALL = "every stated value kept, none takes the sentence's"
# A sentence of another thing whose name's head only shares a word with an
# input's name ("{word}" is that word).
OTHER_THING = ["The {word} budget is now ${v}.", "The {word} team is now {v} people.",
               "The {word} report is now {v} pages long.", "The warehouse now holds {v} units."]
# A dated sentence naming an input the question does not state.
DATED_ABSENT = ["Last year the {name} was {v}.", "Two years ago the {name} was {v}."]
# A verb of ordering: its value is what is ordered, never what ordering costs.
ORDERED = ["We now order {v} at a time.", "We now order {v}."]
# A verb of what is ordered where the question states no ordering cost: what
# it is done to is no cost of doing it, which stays empty.
ORDERED_NO_COST = ["We now order {v} at a time.", "We buy {v} units per order.", "We now place orders of {v}.",
                   "We order {v} units each time.", "We currently order {v} at a time."]
LEAVES_OPEN = "leaves the input open, none takes the sentence's"
# A scenario's question: the case it sets is its own whatever asks it.
SCENARIOS = ["P.S. What if {name} = {v}?", "P.S. How would it change with {name} = {v}?"]
# A scenario: the value it names is no value of the question's own case.
KEEPS_FIRST = "keeps the first value"
NAMES_NONE = "names no input"

# Quantities a question may state that are none of a capability's inputs,
# though they share words with one ("unit cost" beside a holding cost per
# unit).
OTHER_QUANTITIES = {
    "ie_eoq": ["unit cost", "unit price", "item cost", "purchase cost"],
    "ie_eoq_backorders": ["unit cost", "unit price", "item cost"],
    "ie_epq": ["unit cost", "unit price", "item cost"],
    # Capabilities taking no money at all, whose inputs share "unit" or
    # "time" with the name.
    "ie_learning_curve_unit": ["unit cost", "unit price"],
    "ie_learning_curve_cumulative_average": ["unit cost", "labour cost"],
    "ie_kanban_count": ["unit cost", "container cost"],
    "ie_availability": ["repair cost", "downtime cost"],
    "ie_exponential_reliability": ["unit price", "failure cost"],
}
OTHER_QUANTITY_SENTENCES = ["The {other} is now ${v}.", "Update: {other} is now ${v}.",
                            "Update: the {other} is now {v}.", "Correction: {other} = {v}.",
                            "Correction: the {other} is ${v}."]
# A name written before "= value", the value and a word of its unit after it.
STATED = re.compile(r"([A-Za-z][A-Za-z ]*?) = (-?[0-9]+(?:\.[0-9]+)?)( [a-z]+)?(?=[,.]?(?:\s|$))")


def answer_of(answer):
    inputs = {k: documented_value(x) for k, x in (answer.get("inputs") or {}).items()}
    return (answer.get("outcome"), answer.get("capability"), json.dumps(inputs, sort_keys=True),
            json.dumps((answer.get("answer") or {}).get("value")))


def named_values(question, inputs):
    """(name, symbol, value, unit, is_last) of each value the question states
    after its name whose number is the documented value of exactly one input."""
    found = list(STATED.finditer(question))
    for m in found:
        name = re.sub(r"^(?:.*\bwith |and )", "", m.group(1)).strip()
        value = float(m.group(2))
        owners = [s for s, x in inputs.items() if isinstance(x, (int, float)) and same(x, value)]
        if len(owners) != 1 or not name or name.lower() == "and":
            continue
        unit = m.group(3) or ""
        last = m is found[-1] and question[m.end():].strip() in ("", ".")
        yield name, owners[0], value, "" if unit.strip() in ("and", "per") else unit, last


def new_value(value, inputs):
    """A value of the same kind as `value` that the question states nowhere."""
    taken = [x for x in inputs.values() if isinstance(x, (int, float))]
    v = value + 1 if float(value).is_integer() else round(value * 0.9, 6)
    while any(same(x, v) for x in taken):
        v = v + 1 if float(value).is_integer() else round(v * 0.9, 6)
    return v


def later_cases(rng, question, key, inputs, stated, keywords):
    """The classes drawn with their own generator, so that the classes before
    them ask the questions they always did."""
    # Drawn from the names that hold no capability's keyword, as "change
    # told, old value gone" is.
    told_apart = [s for s in stated if not any(re.search(rf"\b{re.escape(k)}\b", s[0].lower()) for k in keywords)]
    if told_apart:
        name, symbol, value, unit, _ = rng.choice(told_apart)
        taken = rng.choice(NO_LONGER_HOLDS).format(name=name, Name=name[0].upper() + name[1:])
        yield "said to hold no longer", f"{question} {taken}", symbol, float("nan")
    name, symbol, value, unit, _ = rng.choice(stated)
    v = new_value(value, inputs)
    yield "'now that' closing a question", f"{question} What is it now that the {name} is {v:.12g}{unit}?", \
        symbol, v
    for (owner, meant), sentences in VERBS_OF_MEANING.items():
        if owner != key or meant not in inputs or not isinstance(inputs[meant], (int, float)):
            continue
        v = new_value(inputs[meant], inputs)
        yield "'now' with a verb of its meaning", f"{question} {rng.choice(sentences).format(v=f'{v:.12g}')}", \
            meant, v
    # "USL 90, ... P.S. What if USL = 91?": the first value written without
    # "=", the scenario's with it.
    # A name ending in a time unit ("lead time in days") is left out: "days 5"
    # with no "=" writes the unit before its number, another writing of the
    # first value, not the scenario's.
    name, symbol, value, unit, _ = rng.choice(stated)
    bare = re.sub(rf"\b{re.escape(name)} = ", f"{name} ", question, count=1)
    if bare != question and not re.search(r"\b(?:second|minute|hour|day|week|month|year)s?$", name):
        v = new_value(value, inputs)
        scenario = rng.choice(SCENARIOS).format(name=name, v=f"{v:.12g}")
        yield "P.S. scenario, first value without '='", f"{bare} {scenario}", symbol, (KEEPS_FIRST, value, v)


def meaning_cases(rng, question, key, inputs, stated, keywords):
    """The classes of a verb or counted noun of the input's meaning, of a
    value in words, of a value dropped and of a value not of now, drawn with
    a generator of their own."""
    for (owner, meant), sentences in TOLD_BY_MEANING.items():
        if owner != key or meant not in inputs or not isinstance(inputs[meant], (int, float)):
            continue
        v = new_value(inputs[meant], inputs)
        yield "'now' with a verb or noun of its meaning", \
            f"{question} {rng.choice(sentences).format(v=f'{v:.12g}')}", meant, v
    # A name holding a capability's keyword may be read as that capability's
    # mention; those are drawn by the classes before.
    plain = [s for s in stated if not any(re.search(rf"\b{re.escape(k)}\b", s[0].lower()) for k in keywords)]
    if not plain:
        return
    name, symbol, value, _, _ = rng.choice(plain)
    whole = [v for v in range(len(NUMBER_WORDS)) if not any(same(x, v) for x in inputs.values()
                                                          if isinstance(x, (int, float)))]
    if float(value).is_integer() and whole:
        v = rng.choice(whole)
        yield "value in words", f"{question} The {name} is now {NUMBER_WORDS[v]}.", symbol, float(v)
    name, symbol, value, _, _ = rng.choice(plain)
    dropped = rng.choice(DROPPED).format(name=name, value=f"{value:g}")
    yield "value dropped", f"{question} {dropped}", symbol, float("nan")
    name, symbol, value, unit, _ = rng.choice(plain)
    v = new_value(value, inputs)
    not_now = rng.choice(NOT_NOW).format(name=name, v=f"{v:.12g}")
    yield "value of the past or a supposed case", f"{question} {not_now}", symbol, (KEEPS_FIRST_ALONE, value, v)
    for (owner, meant), sentences in NOT_NOW_BY_MEANING.items():
        if owner != key or meant not in inputs or not isinstance(inputs[meant], (int, float)):
            continue
        v = new_value(inputs[meant], inputs)
        yield "value of the past or a supposed case, by its meaning", \
            f"{question} {rng.choice(sentences).format(v=f'{v:.12g}')}", meant, (KEEPS_FIRST_ALONE, inputs[meant], v)


def other_quantity_cases(rng, question, key, inputs):
    """A later sentence stating a quantity none of the inputs is, named with
    words one of them shares."""
    for other in OTHER_QUANTITIES.get(key, []):
        v = new_value(max(x for x in inputs.values() if isinstance(x, (int, float))) / 7 + 1, inputs)
        v = float(round(v))
        sentence = rng.choice(OTHER_QUANTITY_SENTENCES).format(other=other, v=f"{v:g}")
        yield "another quantity than the inputs", f"{question} {sentence}", None, (NAMES_NONE, None, v)


def other_thing_cases(rng, question, key, inputs, stated, keywords, absent_names, procedures):
    """The classes of a sentence of something that is no stated input: a
    thing sharing a word with an input's name, a dated input the question
    does not state, what a verb does; and of a value whose name holds a
    keyword bidden dropped. Drawn with a generator of their own."""
    name, symbol, value, _, _ = rng.choice(stated)
    word = name.split()[-1]
    v = new_value(value, inputs)
    sentence = rng.choice(OTHER_THING).format(word=word, v=f"{v:.12g}")
    yield "change of a thing sharing a word", f"{question} {sentence}", symbol, (KEEPS_ALL, value, v)
    absent = sorted((s, n) for s, n in absent_names.get(key, {}).items() if s not in inputs)
    if absent:
        symbol, name = rng.choice(absent)
        v = new_value(value, inputs)
        sentence = rng.choice(DATED_ABSENT).format(name=name, v=f"{v:.12g}")
        yield "dated sentence names an absent input", f"{question} {sentence}", symbol, (KEEPS_ALL, None, v)
    own = {i["symbol"] for i in procedures[key]["inputs"]}
    if "order_cost" in inputs and "order_quantity" not in own:
        v = new_value(inputs["order_cost"], inputs)
        sentence = rng.choice(ORDERED).format(v=f"{v:.12g}")
        yield "verb of what is ordered", f"{question} {sentence}", "order_cost", (KEEPS_ALL, inputs["order_cost"], v)
    keyworded = [s for s in stated if any(re.search(rf"\b{re.escape(k)}\b", s[0].lower()) for k in keywords)]
    if keyworded:
        name, symbol, _, _, _ = rng.choice(keyworded)
        yield "value dropped, keyword in name", f"{question} Forget the {name}.", symbol, float("nan")


def kind_cases(rng, question, key, inputs, stated, absent_names, procedures):
    """The classes of a value whose kind no empty input has: what a verb
    says is ordered where the question states no ordering cost, and a dated
    sentence opening the question that names an input it does not state.
    Drawn with a generator of their own."""
    own = {i["symbol"] for i in procedures[key]["inputs"]}
    for name, symbol, value, unit, _ in stated:
        if symbol != "order_cost" or "order_quantity" in own:
            continue
        written = re.search(rf"{re.escape(name)} = [0-9.]+{re.escape(unit)}, ", question)
        if not written:
            continue
        v = new_value(value, inputs)
        asked = question[:written.start()] + question[written.end():]
        sentence = rng.choice(ORDERED_NO_COST).format(v=f"{v:.12g}")
        yield "verb of what is ordered, no ordering cost", f"{asked} {sentence}", symbol, (LEAVES_OPEN, value, v)
    absent = sorted((s, n) for s, n in absent_names.get(key, {}).items() if s not in inputs)
    if absent:
        symbol, name = rng.choice(absent)
        v = new_value(stated[0][2], inputs)
        sentence = rng.choice(DATED_ABSENT).format(name=name, v=f"{v:.12g}")
        yield "dated sentence before the question names an absent input", f"{sentence} {question}", symbol, \
            (KEEPS_ALL, None, v)
    # "We now order 120 at a time." beside a lead time: how often a thing is
    # done names no time, and restates none.
    timed = [s for s in stated if "time" in s[0].split()]
    if timed and "order_quantity" not in own and "order_cost" not in inputs:
        name, symbol, value, _, _ = rng.choice(timed)
        v = new_value(value, inputs)
        sentence = f"We now order {v:.12g} at a time."
        yield "how often a thing is done names no time", f"{question} {sentence}", symbol, (KEEPS_ALL, value, v)


# A cost written as a count, or a name of how many things where the page
# takes no order quantity: how many things is no money, and the cost stays
# empty.
COUNTED_COST = ["{name} = {v} units", "{name} = {v} pieces"]
QUANTITY_NAMED = ["quantity per order = {v}", "order size = {v}", "an order of {v} units"]
# A name dated before the question's own values: its input stays empty.
DATING = ["previous", "earlier", "outdated", "former"]
DATED_NAME = ["previous {name} = {v}", "the earlier {name} of {v}", "outdated {name}: {v}", "former {name} = {v}"]


def counted_and_dated_cases(rng, question, key, inputs, stated, procedures):
    """The classes of a value whose written kind or words no input of the
    page matches: a cost written as a count of things, a name of how many
    things in place of an ordering cost, and a name dated before the
    question's values. Drawn with a generator of their own."""
    own = {i["symbol"] for i in procedures[key]["inputs"]}
    if any(w in question.lower() for w in DATING):
        return
    for name, symbol, value, unit, _ in stated:
        written = re.search(rf"{re.escape(name)} = [0-9.]+{re.escape(unit)}", question)
        if not written:
            continue
        v = new_value(value, inputs)
        costs = re.search(r"\b(cost|price)\b", name.lower()) and float(v).is_integer() and not unit
        if costs and "order_quantity" not in own:
            text = rng.choice(COUNTED_COST).format(name=name, v=f"{v:.12g}")
            yield "cost written as a count", question[:written.start()] + text + question[written.end():], \
                symbol, (LEAVES_OPEN, value, v)
        if symbol == "order_cost" and "order_quantity" not in own:
            text = rng.choice(QUANTITY_NAMED).format(v=f"{v:.12g}")
            yield "name of how many in place of an ordering cost", \
                question[:written.start()] + text + question[written.end():], symbol, (LEAVES_OPEN, value, v)
        text = rng.choice(DATED_NAME).format(name=name, v=f"{v:.12g}") + unit
        yield "name dated before the question's values", question[:written.start()] + text + question[written.end():], \
            symbol, (LEAVES_OPEN, value, v)


# What the writer's place does in a time, beside values written in no time
# unit: a count per a unit the question's rates may not be in, which
# restates none of them.
WRITER_COUNTS = ["We now serve {v} customers a {unit}.", "We now handle {v} customers per {unit}.",
                 "We now sell {v} units a {unit}.", "They now serve {v} a {unit}."]
WRITER_UNITS = ["day", "minute", "week", "month"]
TIME_WORDS = re.compile(r"\b(years?|annual|hours?|days?|weeks?|months?|minutes?|seconds?|"
                        r"daily|weekly|monthly|hourly|yearly|per annum)\b", re.I)


def writer_count_cases(rng, question, key, inputs, procedures):
    """A "now" sentence of what the writer's place counts per a time, where
    neither the question nor any input's meaning writes a time unit (an
    example in brackets, "(per day, say)", writes none): every stated value
    is kept and none takes the sentence's. Drawn with a generator of its
    own."""
    meanings = [re.sub(r"\([^)]*say\)", "", i.get("meaning", "")) for i in procedures[key]["inputs"]]
    if TIME_WORDS.search(question) or any(TIME_WORDS.search(m) for m in meanings):
        return
    if not any("per time unit" in m or "per period" in m for m in meanings):
        return
    numbers = [x for x in inputs.values() if isinstance(x, (int, float))]
    if not numbers:
        return
    v = float(round(new_value(max(numbers) * 3 + 7, inputs)))
    sentence = rng.choice(WRITER_COUNTS).format(v=f"{v:g}", unit=rng.choice(WRITER_UNITS))
    yield "writer's count per a time no value is written in", f"{question} {sentence}", None, (NAMES_NONE, None, v)


def cases(rng, question, inputs, keywords, apart, keyworded, clause):
    """(class, rewritten, symbol, new value or None) of the question."""
    stated = list(named_values(question, inputs))
    if not stated:
        return
    name, symbol, value, _, _ = rng.choice(stated)
    told = rng.choice(TOLD_AS_HISTORY).format(name=name, Name=name[0].upper() + name[1:])
    yield "change told as history", f"{question} {told}", symbol, None
    for cls, sentence in REPLACING:
        choices = [s for s in stated if s[4]] if cls == "retraction" else stated
        if not choices:
            continue
        name, symbol, value, unit, _ = rng.choice(choices)
        v = new_value(value, inputs)
        yield cls, f"{question} {sentence.format(name=name, v=f'{v:g}', unit=unit)}", symbol, v
    # A name that holds another capability's keyword ("cycle service level",
    # "learning curve rate") or "planned" ("planned production time") is a
    # name all the same: drawn apart, so that the classes below ask the
    # questions they always did.
    told_apart = [s for s in stated if "planned" not in s[0].lower().split() and
                  not any(re.search(rf"\b{re.escape(k)}\b", s[0].lower()) for k in keywords)]
    for name, symbol, _, _, _ in (s for s in stated if s not in told_apart):
        taken = keyworded.choice(TAKEN_BACK).format(name=name, Name=name[0].upper() + name[1:], d=2)
        yield "change told, keyword in name", f"{question} {taken}", symbol, float("nan")
    # A bare retraction far from the value right before it ("Sorry, 6000."
    # after "holding cost = 6") reads two ways: the old value goes and
    # nothing takes its place.
    last = [s for s in stated if s[4] and s[2] > 0]
    if last:
        _, symbol, value, _, _ = keyworded.choice(last)
        yield "retraction far from the value", f"{question} Sorry, {value * 1000:g}.", symbol, float("nan")
    if not told_apart:
        return
    name, symbol, value, _, _ = apart.choice(told_apart)
    taken = apart.choice(TAKEN_BACK).format(name=name, Name=name[0].upper() + name[1:], d=2)
    yield "change told, old value gone", f"{question} {taken}", symbol, float("nan")
    for cls, sentence in REPLACING_TOO:
        choices = [s for s in told_apart if s[4]] if cls.startswith("retraction") else told_apart
        if not choices:
            continue
        name, symbol, value, unit, _ = apart.choice(choices)
        v = new_value(value, inputs)
        if cls == "retraction, grouped":
            if not float(v).is_integer():
                continue
            v = v if v >= 1000 else v * 1000 + 1
        written = sentence.format(name=name, Name=name[0].upper() + name[1:], v=f"{v:.12g}",
                                  grouped=f"{v:,.0f}", unit=unit)
        yield cls, f"{question} {written}", symbol, v
    # "holding cost = 6. Correction: holding cost = 8.": the name written again
    # as the question wrote it, whether its name or its words placed it.
    name, symbol, value, unit, _ = keyworded.choice(stated)
    v = new_value(value, inputs)
    yield "'Correction:' with the name", f"{question} Correction: {name} = {v:.12g}{unit}.", symbol, v
    # "Now that the arrival rate is 3, what is L?": a clause opened by "now
    # that" says what now is wherever the sentence asks, and its own words
    # alone name the input.
    name, symbol, value, unit, _ = clause.choice(told_apart)
    v = new_value(value, inputs)
    changed = clause.choice(["is", "has risen to", "has gone to"])
    yield "'now that' clause opening", f"{question} Now that the {name} {changed} {v:.12g}{unit}, what is it?", \
        symbol, v


# A later sentence taking a value back with the words of its change before
# the new value: the new value replaces the old one, or the input is empty.
UPDATES = ["Update: {name} revised to {v}.", "EDIT: {name} changed to {v}.",
           "Update: the {name} was raised to {v}.", "Correction: {name} updated to {v}.",
           "Edit: the {name} has been reduced to {v}."]


def update_cases(rng, question, inputs, stated):
    name, symbol, value, unit, _ = rng.choice(stated)
    v = new_value(value, inputs)
    sentence = rng.choice(UPDATES).format(name=name, v=f"{v:.12g}{unit}")
    yield "'Update:' with the words of a change", f"{question} {sentence}", symbol, v


def faults_of(cls, plain, answer, symbol, v):
    if v is None:
        return [] if answer_of(answer) == answer_of(plain) else ["changed"]
    read = answer.get("inputs") or {}
    before = plain.get("inputs") or {}
    faults = []
    if isinstance(v, tuple) and v[0] == NAMES_NONE:
        if answer.get("capability") != plain.get("capability"):
            faults.append(f"opens {answer.get('capability')}, not {plain.get('capability')}")
        faults += [f"{name} holds the sentence's {v[2]:g}" for name, x in read.items()
                   if same(documented_value(x), v[2]) and not same(documented_value(before.get(name)), v[2])]
        faults += [f"{name} is {x!r}, was {before.get(name)!r}" for name, x in read.items()
                   if name not in before or not same(documented_value(x), documented_value(before[name]))]
        return faults
    if isinstance(v, tuple):
        kept, first, other = v
        if kept == LEAVES_OPEN:
            faults = [f"{symbol} is {read[symbol]!r}"] if symbol in read else []
            faults += [f"{name} holds the sentence's {other:g}" for name, x in read.items()
                       if same(documented_value(x), other)]
            return faults + [f"{name} is {x!r}, was {before.get(name)!r}" for name, x in read.items()
                             if name != symbol and (name not in before or
                                                    documented_value(x) != documented_value(before[name]))]
        if kept == KEEPS_ALL:
            faults = [f"{name} holds the sentence's {other:g}" for name, x in read.items()
                      if name not in before and same(documented_value(x), other)]
            return faults + [f"{name} is {read.get(name)!r}, was {x!r}" for name, x in before.items()
                             if name not in read or documented_value(read[name]) != documented_value(x)]
        if symbol in read and not same(documented_value(read[symbol]), first):
            faults.append(f"{symbol} is {read[symbol]!r}, not the first {first:g}")
        if symbol in read and same(documented_value(read[symbol]), other):
            faults.append(f"{symbol} holds the scenario's {other:g}")
        if kept == KEEPS_FIRST_ALONE:
            faults += [f"{name} holds the sentence's {other:g}" for name, x in read.items()
                       if name != symbol and same(documented_value(x), other)]
        return faults
    if symbol in read and not same(documented_value(read[symbol]), v):
        faults.append(f"{symbol} is {read[symbol]!r}, not the new {v:g}")
    for name, x in read.items():
        if name != symbol and (name not in before or
                               not same(documented_value(x), documented_value(before[name]))):
            faults.append(f"{name} is {x!r}, was {before.get(name)!r}")
    return faults


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)
    keywords = {k.lower() for p in procedures.values() for k in p.get("keywords") or []}
    apart = random.Random(seed + 1)
    keyworded = random.Random(seed + 2)
    clause = random.Random(seed + 3)
    later = random.Random(seed + 4)
    meaning = random.Random(seed + 5)
    questions = list(answered_forms(model, procedures))
    if not full:
        questions = questions[::SAMPLE]
    rewritten = [(q, *case) for q, _, inputs in questions for case in cases(rng, q, inputs, keywords, apart, keyworded, clause)]
    for q, key, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in later_cases(later, q, key, inputs, stated, keywords)]
    for q, key, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in meaning_cases(meaning, q, key, inputs, stated, keywords)]
    other = random.Random(seed + 6)
    for q, key, inputs in questions:
        rewritten += [(q, *case) for case in other_quantity_cases(other, q, key, inputs)]
    update = random.Random(seed + 6)
    for q, _, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in update_cases(update, q, inputs, stated)]
    things = random.Random(seed + 6)
    # The name each capability's documented questions write for an input.
    absent_names = collections.defaultdict(dict)
    for q, key, inputs in answered_forms(model, procedures):
        for name, symbol, _, _, _ in named_values(q, inputs):
            absent_names[key].setdefault(symbol, name)
    for q, key, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in other_thing_cases(things, q, key, inputs, stated, keywords,
                                                                    absent_names, procedures)]
    kinds = random.Random(seed + 7)
    for q, key, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in kind_cases(kinds, q, key, inputs, stated, absent_names, procedures)]
    counted = random.Random(seed + 8)
    for q, key, inputs in questions:
        stated = list(named_values(q, inputs))
        if stated:
            rewritten += [(q, *case) for case in counted_and_dated_cases(counted, q, key, inputs, stated, procedures)]
    writer = random.Random(seed + 9)
    for q, key, inputs in questions:
        rewritten += [(q, *case) for case in writer_count_cases(writer, q, key, inputs, procedures)]
    asked = [q for q, _, _ in questions]
    lines = compute_answers_in_batches(
        probe, [json.dumps(q, ensure_ascii=False) for q in asked]
        + [json.dumps(r[2], ensure_ascii=False) for r in rewritten], command="ask")
    plain = {q: json.loads(line) for q, line in zip(asked, lines)}
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (question, cls, variant, symbol, v), line in zip(rewritten, lines[len(asked):]):
        answer = json.loads(line)
        found = faults_of(cls, plain[question], answer, symbol, v)
        if isinstance(v, tuple) and v[0] == NAMES_NONE:
            column = "faults" if found else "unchanged" if answer.get("inputs") == plain[question].get("inputs") \
                else "left empty"
        elif v is None or isinstance(v, tuple):
            column = "faults" if found else "unchanged" if symbol in (answer.get("inputs") or {}) \
                else "left empty"
        else:
            column = "faults" if found else "new value" if symbol in (answer.get("inputs") or {}) \
                else "left empty"
        counts[cls][column] += 1
        if found:
            faults.append(f"[{cls}] {variant!r}: {'; '.join(found)}\n    {line[:300]}")
    print(f"{sum(sum(c.values()) for c in counts.values())} questions "
          f"({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    print_class_table(counts, ("unchanged", "new value", "left empty", "faults"))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
