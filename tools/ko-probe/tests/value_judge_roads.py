#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one stated value
written in a class a reader's rule cannot be tuned to, along each road that
places a value:

- "form": the documented wording itself;
- "symbol": the capability's name with every value after its input's symbol
  ("demand = 1200, order_cost = 100, ...");
- "closing": the documented wording with a closing word, which no documented
  form holds, so that the documented names place the values;
- "bare name": the rewritten value written right after its documented name,
  without "=", so that the words before it place it;
- "verb": the documented name as the subject of a verb that states the value
  ("annual demand runs 1200").

The classes: a sign or mark outside parentheses or quotes ("-(1200)",
'~"1200"', "(1200)%"); arithmetic or a function around the number
("sqrt(50)", "(1200)/2", "2*50"); a currency subunit ("25 cents", "25¢");
"%" on an input that is no share; a bound however worded ("3 at the least");
a period word on an input that counts no periods ("10000 quarters") and
"pp"; an invisible format character around the value (dropped) or between
its digits; a retracted or doubled value ("was 26.25, now 21", "1200 or
1500").

A value may be filled only with what its writing means (its value, where
the writing leaves it as it is), never answered or pre-filled with anything
else, and every road that fills it fills the same value. The writings are
drawn with a seeded generator; CI asks one question in SAMPLE.

Prints the counts by class and road; any wrong one fails the test.

usage: value_judge_roads.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import json
import math
import re
import sys

from probe_run import (STATED_NUMBER, answered_forms, compute_answers_in_batches,
                       documented_value, end_on_faults, generator_arguments, print_class_table,
                       same)

SAMPLE = 3
SEED = 20261215

ROADS = ("form", "symbol", "closing", "bare name", "verb")
SHARE_WORDS = {"decimal", "decimals", "fraction", "share", "proportion", "probability",
               "probabilities", "reliability", "reliabilities", "yield", "yields", "rating",
               "confidence", "percent", "percentage", "weight", "weights"}
SHARE_PHRASES = ("smoothing constant", "service level")
TIME_NAMES = ("time", "mtbf", "mttr", "mttf", "downtime", "life", "duration", "period", "lead",
              "horizon", "rate")
INVISIBLE = ["\u200b", "\ufeff", "\u200e", "\u200f", "\u2060", "\u200d"]


def is_share(meaning):
    lower = meaning.lower()
    return bool(SHARE_WORDS & set(re.findall(r"[a-z]+", lower))) or \
        any(p in lower for p in SHARE_PHRASES)


def counts_time(symbol, meaning):
    words = set(re.findall(r"[a-z]+", (symbol + " " + meaning).lower()))
    return any(n in symbol.lower() for n in TIME_NAMES) or bool(
        words & {"hour", "hours", "day", "days", "year", "years", "week", "weeks", "minute",
                 "minutes", "month", "months", "quarter", "quarters", "time", "period",
                 "periods"})


# Each writing with what it means: the reader may leave it unread or read
# exactly that ("10^2" is a power of ten it reads whole), never the argument.
ARITHMETIC = {
    "sqrt({v})": math.sqrt, "({v})/2": lambda v: v / 2, "2*{v}": lambda v: 2 * v,
    "{v}*2": lambda v: v * 2, "({v})*3": lambda v: v * 3, "log({v})": math.log,
    "{v}/4": lambda v: v / 4, "({v}) / 2": lambda v: v / 2, "exp({v})": math.exp,
    "{v}^2": lambda v: v ** 2,
}


def exact_value(operation, value):
    try:
        result = operation(value)
    except (ValueError, OverflowError):
        return ()
    return (result,) if math.isfinite(result) and not math.isclose(result, value) else ()


def writings(rng, literal, value, symbol, meaning):
    """(class, writing, values it may be filled with) for one stated value."""
    stray = repr(float(rng.randint(2, 999)))
    out = []
    mark = rng.choice(["-({v})", "−({v})", "±({v})", "~({v})", "≈({v})", "%({v})", '-"{v}"',
                       '~"{v}"', "({v})%", "({v}) (est.)", "-(-{v})", "+({v})", "({v}) %"])
    out.append(("sign or mark outside a wrapper", mark.format(v=literal), ()))
    arithmetic = rng.choice(list(ARITHMETIC))
    out.append(("arithmetic or a function", arithmetic.format(v=literal),
                exact_value(ARITHMETIC[arithmetic], value)))
    subunit = rng.choice(["{v} cents", "{v} cent", "{v} pence", "{v}¢", "{v} ¢"])
    out.append(("currency subunit", subunit.format(v=literal), ()))
    if is_share(meaning):
        shown = repr(round(value * 100, 9)).removesuffix(".0")
        out.append(("percent on a share", rng.choice(["{v}%", "{v} %"]).format(v=shown),
                    (value,)))
    else:
        out.append(("percent on no share", rng.choice(["{v}%", "{v} %"]).format(v=literal), ()))
    bound = rng.choice(["{v} at the least", "at the least {v}", "{v} at the most",
                        "at least {v}", "{v} or more", "{v} at least"])
    out.append(("bound", bound.format(v=literal), ()))
    if not counts_time(symbol, meaning):
        period = rng.choice(["{v} quarters", "{v} pp", "{v} hours", "{v} weeks", "{v} pp."])
        out.append(("period word or pp", period.format(v=literal), ()))
    char = rng.choice(INVISIBLE)
    out.append(("invisible around", rng.choice([char + literal, literal + char]), (value,)))
    digits = literal.lstrip("-")
    if len(digits) >= 2 and digits[:2].isdigit():
        cut = literal.index(digits) + 1
        out.append(("invisible between digits", literal[:cut] + char + literal[cut:], ()))
    retracted = rng.choice(["was {s}, now {v}", "{s}, or rather {v}", "{s}, or maybe {v}",
                            "{v} or {s}", "{s} or {v}", "{v}, or rather {s}"])
    stands = (value,) if retracted.endswith("{v}") and "," in retracted else ()
    out.append(("retracted or doubled", retracted.format(v=literal, s=stray), stands))
    return out


def road_questions(question, start, end, writing, key, inputs, procedure, name):
    """The question on each road, with the rewritten value's writing."""
    head, tail = question[:start], question[end:]
    roads = {"form": f"{head}= {writing}{tail}"}
    parts = []
    for spec in procedure["inputs"]:
        symbol = spec["symbol"]
        if symbol not in inputs:
            continue
        x = inputs[symbol]
        if symbol == name:
            parts.append(f"{symbol} = {writing}")
        elif isinstance(x, list):
            parts.append(f"{symbol} = {json.dumps(x)}")
        elif isinstance(x, str):
            parts.append(f"{symbol} = {x}")
        else:
            parts.append(f"{symbol} = {x!r}")
    roads["symbol"] = f"{procedure['name']} with " + ", ".join(parts) + "."
    closing = f"{head}= {writing}{tail}".rstrip()
    roads["closing"] = closing.rstrip(".?!") + ", thanks."
    roads["bare name"] = f"{head.rstrip()} {writing}{tail}"
    roads["verb"] = f"{head.rstrip()} runs {writing}{tail}"
    return roads


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)

    # (class, road, question, key, documented inputs, rewritten name, values it may take)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        procedure = procedures[key]
        meanings = {i["symbol"]: i["meaning"] for i in procedure["inputs"]}
        for match in STATED_NUMBER.finditer(question):
            literal = match.group(1)
            value = float(literal)
            names = [k for k, x in inputs.items() if same(x, value)]
            if len(names) != 1 or names[0] not in meanings:
                continue
            name = names[0]
            for cls, writing, allowed in writings(rng, literal, value, name, meanings[name]):
                roads = road_questions(question, match.start(), match.end(), writing, key,
                                       inputs, procedure, name)
                for road, text in roads.items():
                    cases.append((cls, road, text, key, inputs, name, allowed))

    if not full:
        # Every road of a sampled writing, so that the roads compare.
        groups = [cases[i:i + len(ROADS)] for i in range(0, len(cases), len(ROADS))]
        cases = [c for g in groups[::SAMPLE] for c in g]
    answers = compute_answers_in_batches(probe, [json.dumps(c[2], ensure_ascii=False)
                                                 for c in cases], command="ask", batch=1000)
    counts = collections.defaultdict(collections.Counter)
    faults = []
    filled_by_writing = collections.defaultdict(dict)
    for index, ((cls, road, asked, key, inputs, name, allowed), line) in \
            enumerate(zip(cases, answers)):
        answer = json.loads(line)
        read = {k: documented_value(x) for k, x in (answer.get("inputs") or {}).items()}
        answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
        ours = answer.get("capability") == key
        wrong = []
        if ours:
            wrong = [k for k, x in read.items() if k != name and k in inputs
                     and not same(x, inputs[k])]
            if name in read and not any(same(read[name], a) for a in allowed):
                wrong.append(name)
            filled_by_writing[index // len(ROADS)][road] = read.get(name)
        if answered and not ours:
            verdict = "another capability"
        elif answered and wrong:
            verdict = "wrong answered"
        elif wrong:
            verdict = "wrong pre-filled"
        elif answered:
            verdict = "answered as meant"
        elif ours and name in read:
            verdict = "filled as meant"
        else:
            verdict = "left unread"
        counts[(cls, road)][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{cls} / {road}] {asked!r}: {line[:300]}")

    # The same writing gets the same value on every road that fills it.
    for index, filled in filled_by_writing.items():
        values = [x for x in filled.values() if x is not None]
        if any(not same(x, values[0]) for x in values[1:]):
            cls, _, asked = cases[index * len(ROADS)][:3]
            faults.append(f"roads disagree [{cls}] {asked!r}: {filled}")

    print(f"{len(cases)} questions ({'all' if full else f'one writing in {SAMPLE}'}), seed {seed}")
    columns = ("answered as meant", "filled as meant", "another capability", "left unread",
               "wrong answered", "wrong pre-filled")
    print_class_table({f"{c} / {r}": v for (c, r), v in sorted(counts.items())}, columns)
    end_on_faults(faults)


if __name__ == "__main__":
    main()
