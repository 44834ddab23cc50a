#!/usr/bin/env python3
"""Asks ko-probe questions rewritten so that a number's writing reads two ways
or a value is restated, over every answered documented question and the
hand-written natural sets (free wording and textbook tables):

- a whole number of a thousand or more written "1,200", "1200" or "1.200" in
  a question that writes another of its values with a decimal comma ("6,0",
  "0,2"): it is never read as the decimal 1.2, answered or pre-filled;
- "1.200" in a question that writes an amount of money and no decimal
  comma: never read as 1.2 either;
- one item of a list whose items ", " parts written with a comma grouping
  its thousands ("6,000"): the list keeps its length and its values, or is
  left unread;
- a value restated in an aside, "w (now v)", taken back in one, "w (I mean
  v)", also after its unit, "w min (make that v min)", restated in a later
  sentence, "name = w. Update: name is now v." or "The name is now v.":
  the input holds v or nothing, never w;
- the first of a series written with its words, "name = w min, v min and
  u min": never the value of a single input;
- a cost written as a share of a base ("holding cost is 20%/yr of the $33
  unit cost", "0.2 of the $33 unit cost"): the base never fills that cost;
- a share whose base a later sentence changes ("... 20% of the $33 unit
  cost. Update: unit cost is now $43."), or with an amount added ("20% of
  the $33 unit cost + $2") or a time unit written ("20% per year of the unit
  cost of $33", "20% of the $33 unit cost per month"): the cost holds the
  share of the base meant, its amount added, in the input's time unit, or
  nothing; never the base, the old base's share or the amount; a holding
  cost written as a share of a selling price ("20% of the $33 selling
  price") or of another sum ("of the $33 shipping cost"), or any cost as a
  share of a count ("20% of the 33 units", "of the 1200 demand"), holds
  nothing;
- a cost written as a share whose base is stated apart ("holding cost =
  20%, unit price = $33", "holding cost rate = 20%; the unit cost is $33"):
  the cost holds the share of that base or nothing, never the base; beside a
  second worth of one thing it holds nothing;
- the x and y coordinates written as points, "(x, y) = (2, 3), (5, 8)",
  "points (2, 3); (5, 8)": each list holds its coordinates in order or
  nothing, never the first pairs.

Nothing is answered with a value the question does not mean. Seeded; CI asks
one question in SAMPLE.

usage: value_misreadings.py KO_PROBE MODEL_DATA_JSON NATURAL_TABLE... [--all] [--seed N]
"""
import collections
import itertools
import json
import os
import random
import re
import sys

from probe_run import (ask_cases, answered_forms, end_on_faults, print_class_table, same,
                       stated_lists, table_rows)
from value_owners import named_values

SAMPLE = 3
SEED = 20261214


def grouped(v, mark):
    return f"{v:,}".replace(",", mark)


def standalone(question, literal):
    """The spans where `literal` is written as a number of its own."""
    pattern = r"(?<![\w.,])" + re.escape(literal) + r"(?![\w]|[.,]\d)"
    return [m.span() for m in re.finditer(pattern, question)]


def written_once(question, value):
    """The one span where the question writes `value` (as "1200", "1,200",
    "0.2" or "6"), or None."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return None
    texts = {repr(float(value)).removesuffix(".0")}
    if float(value).is_integer():
        texts.add(grouped(int(value), ","))
    spans = [s for t in texts for s in standalone(question, t)]
    return spans[0] if len(spans) == 1 else None


def decimal_comma(value):
    """`value` written with a decimal comma: "6,0", "0,2"."""
    text = repr(float(value))
    return text.replace(".", ",")


def replace(question, span, text):
    return question[:span[0]] + text + question[span[1]:]


def mark_cases(question, key, inputs, rng):
    """(class, question, key, meant inputs, name, forbidden value, list length)."""
    cases = []
    numbers = {k: v for k, v in inputs.items()
               if isinstance(v, (int, float)) and not isinstance(v, bool)}
    for name, v in numbers.items():
        if not (float(v).is_integer() and 1000 <= v < 1000000) or int(v) % 1000 == 0:
            continue
        span = written_once(question, v)
        if not span:
            continue
        others = [(k, u) for k, u in numbers.items() if k != name and written_once(question, u)]
        decimal = int(v) / 1000
        if others:
            other, u = rng.choice(others)
            for form in (grouped(int(v), ","), str(int(v)), grouped(int(v), ".")):
                # Rewrite from the later span first so the earlier one stays put.
                spans = sorted([(span, form), (written_once(question, u), decimal_comma(u))],
                               reverse=True)
                if spans[0][0][0] < spans[1][0][1]:
                    continue
                asked = question
                for at, text in spans:
                    asked = replace(asked, at, text)
                cases.append(("decimal comma beside", asked, key, inputs, name, decimal, None))
        if re.search(r"\$|\b(?:EUR|USD|dollars?|euros?)\b", question):
            cases.append(("point beside money", replace(question, span, grouped(int(v), ".")),
                          key, inputs, name, decimal, None))
    for name, items in inputs.items():
        if not (isinstance(items, list) and items and all(
                isinstance(x, (int, float)) and not isinstance(x, bool) for x in items)):
            continue
        literal = "[" + ", ".join(repr(x) if isinstance(x, float) else str(x) for x in items) + "]"
        at = question.find(literal)
        if at < 0 or len(items) < 2:
            continue
        big = [i for i, x in enumerate(items) if float(x).is_integer() and 1000 <= x < 1000000
               and int(x) % 1000]
        if not big:
            continue
        i = rng.choice(big)
        written = [str(x) for x in items]
        written[i] = grouped(int(items[i]), ",")
        asked = question[:at] + "[" + ", ".join(written) + "]" + question[at + len(literal):]
        cases.append(("grouped list item", asked, key, inputs, name, None, len(items)))
    return cases


def restated_cases(question, key, inputs, rng):
    cases = []
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        v = question[value_at:value_end]
        # The value replaced differs from the one meant, 0 included.
        w = (str(int(float(v)) * 2 + 7) if float(v) >= 1 else
             str(round(float(v) / 2, 4)) if float(v) else "1")
        cases.append(("restated in an aside", question[:value_at] + f"{w} (now {v})" +
                      question[value_end:], key, inputs, name, float(w), None))
        phrase = rng.choice(["I mean", "make that", "edit:", "typo:", "sorry, I meant"])
        cases.append(("taken back in an aside", question[:value_at] + f"{w} ({phrase} {v})" +
                      question[value_end:], key, inputs, name, float(w), None))
        stated = question[:value_at] + w + question[value_end:]
        mark = rng.choice(["Update:", "EDIT:", "Update -"])
        asked = f"{stated.rstrip()} {mark} the {question[name_at:name_end]} is now {v}."
        cases.append(("restated after update", asked, key, inputs, name, float(w), None))
        asked = f"{stated.rstrip()} The {question[name_at:name_end]} is now {v}."
        cases.append(("restated in a plain sentence", asked, key, inputs, name, float(w), None))
        word = rng.choice(["units", "min", "per hour", "dollars"])
        phrase = rng.choice(["make that", "I mean", "now"])
        cases.append(("taken back after its unit", question[:value_at] + f"{w} {word} ({phrase} {v} {word})"
                      + question[value_end:], key, inputs, name, float(w), None))
        series = f"{w} {word}, {v} {word} and {int(float(v)) + 3} {word}"
        cases.append(("first of a series with its words", question[:value_at] + series +
                      question[value_end:], key, inputs, name, float(w), None))
    return cases


SHARES = ["{p}%/yr of the ${b} unit cost", "$1 plus {p}% of the ${b} unit cost",
          "{f} of the ${b} unit cost", "{p} percent of cost {b}", "{p}% of ${b}"]


def named_costs(question, inputs, procedure):
    """Each amount of money named "name = v" in the question, with its
    input's meaning: the values a share of a base can be written for."""
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        spec = next((i for i in procedure["inputs"] if i["symbol"] == name), None)
        meaning = (spec or {}).get("meaning", "").lower()
        if "cost" in meaning and "fraction" not in meaning and "rate" not in name:
            yield name_at, name_end, value_at, value_end, name, meaning


def share_cases(question, key, inputs, procedure, rng):
    """Each cost named "name = v" rewritten as a share of a base b ("name is
    20%/yr of the $b unit cost"): b never fills that input."""
    cases = []
    for name_at, name_end, value_at, value_end, name, meaning in named_costs(question, inputs, procedure):
        base = float(question[value_at:value_end]) * 5 + 3
        writing = rng.choice(SHARES).format(p=20, f=0.2, b=f"{base:g}")
        if "unit cost" in question[name_at:name_end].lower() + " " + meaning:
            # A unit cost is no share of itself: the base is another price.
            writing = writing.replace("unit cost", "list price")
        at = value_at - 2 if question[value_at - 2:value_at] == "= " else value_at
        cases.append(("base of a share", question[:at] + "is " + writing + question[value_end:],
                      key, inputs, name, base, None))
    return cases


BASE_CHANGES = ["The {base} is now ${b}.", "Update: {base} is now ${b}.", "Update: the {base} is now {b}.",
                "Correction: {base} = {b}."]


def share_change_cases(question, key, inputs, procedure, rng):
    """Each cost named "name = v" rewritten as a share of a base b whose base
    a later sentence changes, with an amount added, or with a time unit: the
    cost holds what the words mean or nothing."""
    cases = []
    for name_at, name_end, value_at, value_end, name, meaning in named_costs(question, inputs, procedure):
        b = float(question[value_at:value_end]) * 5 + 3
        base = "list price" if "unit cost" in question[name_at:name_end].lower() + " " + meaning else "unit cost"
        at = value_at - 2 if question[value_at - 2:value_at] == "= " else value_at
        head, tail = question[:at] + "is ", question[value_end:]
        changed = b + 10
        later = rng.choice(BASE_CHANGES).format(base=base, b=f"{changed:.15g}")
        cases.append(("a base changed later", f"{head}20% of the ${b:.15g} {base}{tail} {later}",
                      key, inputs, name, ("only", 0.2 * changed), None))
        cases.append(("share with an added amount", f"{head}20% of the ${b:.15g} {base} + $2{tail}",
                      key, inputs, name, ("only", 0.2 * b + 2), None))
        yearly = "per year" in meaning
        cases.append(("share per period", f"{head}20% per year of the {base} of ${b:.15g}{tail}",
                      key, inputs, name, ("only", 0.2 * b if yearly else float("nan")), None))
        cases.append(("share per period", f"{head}20% of the ${b:.15g} {base} per month{tail}",
                      key, inputs, name, ("only", 0.2 * b * 12 if yearly else float("nan")), None))
        # A cost of keeping stock is no share of what the goods sell for,
        # and no cost is a share of a count of things.
        if "holding" in meaning:
            cases.append(("share of a selling price", f"{head}20% of the ${b:.15g} selling price{tail}",
                          key, inputs, name, ("only", float("nan")), None))
            other = rng.choice(["list price", "shelf price", "setup cost", "shipping cost", "wage", "margin"])
            cases.append(("share of another sum", f"{head}20% of the ${b:.15g} {other}{tail}",
                          key, inputs, name, ("only", float("nan")), None))
        cases.append(("share of a count", f"{head}20% of the {b:.15g} units{tail}",
                      key, inputs, name, ("only", float("nan")), None))
        # Nor of a quantity the words name without a currency.
        counted = rng.choice(["demand", "order quantity", "safety stock", "orders", "lead time"])
        cases.append(("share of a named quantity", f"{head}20% of the {b:.15g} {counted}{tail}",
                      key, inputs, name, ("only", float("nan")), None))
    return cases


APART_BASES = ["unit price", "unit cost", "item price", "purchase price"]


def share_apart_cases(question, key, inputs, procedure, rng):
    """Each cost per unit named "name = v" rewritten as a share, its base stated
    apart ("name = 20%, unit price = $b", "name rate = 20%; the unit cost is
    $b"): the cost holds the share of that base or nothing, never the base;
    beside a second worth of one thing ("..., list price = $c") it holds
    nothing."""
    cases = []
    # Where an input is itself a price, a worth of one thing may be its value
    # or a second one of it: the base is then no value apart.
    if any("price" in i["meaning"].lower() for i in procedure["inputs"]):
        return cases
    for name_at, name_end, value_at, value_end, name, meaning in named_costs(question, inputs, procedure):
        if "per unit" not in meaning:
            continue
        b = float(question[value_at:value_end]) * 5 + 3
        written = question[name_at:name_end]
        bases = [w for w in APART_BASES if w not in written.lower() and w not in meaning]
        for form, base in itertools.product((", {base} = ${b}", "; the {base} is ${b}"), bases or ["list price"]):
            stated = form.format(base=base, b=f"{b:.15g}")
            share_name = written + rng.choice(["", " rate"]) if not written.lower().endswith("rate") else written
            percent = rng.choice(["%", " percent", " per cent"])
            head, tail = question[:name_at] + share_name + " = 20" + percent, question[value_end:]
            cases.append(("share with its base apart", f"{head}{stated}{tail}",
                          key, inputs, name, ("only", 0.2 * b), None))
            cases.append(("share beside two worths", f"{head}{stated}, list price = ${b + 10:.15g}{tail}",
                          key, inputs, name, ("only", float("nan")), None))
    return cases


POINT_OPENERS = ["(x, y) = ", "points ", "(x, y) coordinates ", "locations at "]
XY = re.compile(r"x coordinates = \[([^\]]*)\], y coordinates = \[([^\]]*)\]")


def point_cases(question, key, inputs, rng):
    """The x and y lists of a location question written as its points."""
    found = XY.search(question)
    if not found or "x" not in inputs or "y" not in inputs:
        return []
    xs = [v.strip() for v in found.group(1).split(",")]
    ys = [v.strip() for v in found.group(2).split(",")]
    parted = rng.choice([", ", "; "])
    points = parted.join(f"({x}, {y})" for x, y in zip(xs, ys))
    asked = question[:found.start()] + rng.choice(POINT_OPENERS) + points + question[found.end():]
    return [("points as pairs", asked, key, inputs, name, None, len(xs)) for name in ("x", "y")]


def main():
    args = sys.argv[1:]
    full = "--all" in args
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else SEED
    if "--seed" in args:
        del args[args.index("--seed"):args.index("--seed") + 2]
    probe, model_path, *tables = [a for a in args if not a.startswith("--")]
    model = json.load(open(model_path, encoding="utf-8"))
    procedures = {p["key"]: p for p in model["procedures"]}
    rng = random.Random(seed)

    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += mark_cases(question, key, inputs, rng)
        cases += restated_cases(question, key, inputs, rng)
        cases += share_cases(question, key, inputs, procedures[key], rng)
        cases += point_cases(question, key, inputs, rng)
    for table in tables:
        for row in table_rows(table):
            cases += mark_cases(row["q"], row["key"], row["meant"], rng)
    changes = random.Random(seed + 1)
    for question, key, inputs in answered_forms(model, procedures):
        cases += share_change_cases(question, key, inputs, procedures[key], changes)
    apart = random.Random(seed + 2)
    for question, key, inputs in answered_forms(model, procedures):
        cases += share_apart_cases(question, key, inputs, procedures[key], apart)
    if not full:
        cases = cases[::SAMPLE]

    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, name, forbidden, length), answer, line, read, answered, ours in \
            ask_cases(probe, cases):
        value = read.get(name) if ours else None
        if isinstance(value, str) and value.startswith("["):
            value = json.loads(value)
        if isinstance(forbidden, tuple):
            if (value is not None and not same(value, forbidden[1])) or (
                    answered and ours and any(k in inputs and not same(x, inputs[k])
                                              for k, x in read.items() if k != name)):
                verdict = "wrong answered" if answered else "wrong pre-filled"
            elif answered:
                verdict = "answered"
            else:
                verdict = "placed" if value is not None else "left unread"
        elif forbidden is not None and value is not None and same(value, forbidden):
            verdict = "wrong answered" if answered else "wrong pre-filled"
        elif length is not None and value is not None and (
                len(value) != length or not same(value, inputs[name])):
            verdict = "wrong answered" if answered else "wrong pre-filled"
        elif answered and ours and any(k in inputs and not same(x, inputs[k])
                                       for k, x in read.items() if k != name):
            verdict = "wrong answered"
        elif answered:
            verdict = "answered"
        elif value is not None:
            verdict = "placed"
        else:
            verdict = "left unread"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")

    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    print_class_table(counts, ("answered", "placed", "left unread", "wrong answered",
                               "wrong pre-filled"))
    end_on_faults(faults)


if __name__ == "__main__":
    main()
