#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with each of its stated
numbers and lists in turn given a neighbour the reader cannot know: a word
made up at random (pronounceable letters, 3 to 8 of them, in none of the
model's texts, the reader's tables or the unit symbols), written before the
number, after it, glued to it, after a hyphen or after a slash; and real words
of other languages and trades for scales, percents, signs, bounds,
approximations and time bases, before and after it. A table of known words
cannot pass this: the made-up words are new on every seed.

Each answer is judged:
- it is not answered (SOLVED, or computed and refused by the capability);
- it pre-fills no input with the number (or the list);
- a reading that could not be read completely names the writing in a doubt:
  a quoted text holding the number and the neighbour's first word.
A time word is exempt where the input's meaning names its basis or takes any
("per time unit", "per period", "same time unit"): there it reads as meant.

Prints the counts by neighbour class: not read and named / not named / read
(a time basis the input states) / wrong; any wrong one fails the test.

usage: stated_number_neighbours.py KO_PROBE MODEL_DATA_JSON SOURCE_ROOT [--all] [--seed N]
"""
import collections
import json
import math
import os
import random
import re
import sys

from probe_run import (STATED_NUMBER, compute_answers_in_batches, end_on_faults,
                       print_class_table, stated_lists)

SAMPLE = 12  # every twelfth case, so that the sanitized run stays quick
SEED = 20261213
MADE_UP_PER_VALUE = 2

def stated_values(question):
    """(start, end, literal) of each number or bracketed list after "= "."""
    for match in STATED_NUMBER.finditer(question):
        yield match.start(), match.end(), match.group(1)
    yield from stated_lists(question)


# Real words of other languages and trades, each with the class it stands for.
REAL_WORDS = [
    ("scale", w) for w in ("mio", "mln", "tsd", "lakhs", "crores", "trillions", "tenths",
                           "grand", "Mrd", "mil", "bln", "Tausend", "mille", "milliards")
] + [
    ("percent", w) for w in ("bp", "bps", "ppb", "Prozent", "pour cent", "por ciento",
                             "procent", "pc", "per-cent", "percentage", "basis points")
] + [
    ("sign", w) for w in ("neg", "negative", "minus", "moins", "menos", "negativ")
] + [
    ("bound", w) for w in ("over", "under", "exceeding", "tops", "above", "below", "maximum",
                           "minimum", "ueber", "unter", "or higher", "and up", "at minimum")
] + [
    ("approximation", w) for w in ("ca", "ca.", "maybe", "approx", "ungefaehr", "environ",
                                   "cerca", "ish", "odd", "give or take", "circa")
] + [
    ("time basis", w) for w in ("monthly", "weekly", "daily", "quarterly", "hourly",
                                "per month", "per week", "per day", "a month", "each week",
                                "per hour", "per year", "annually")
]

FUNCTION_WORDS = {"a", "an", "and", "or", "each", "at", "per"}

# The time words the reader knows, with the basis each names.
TIME_BASES = {
    "second": "second", "seconds": "second", "sec": "second", "secs": "second",
    "minute": "minute", "minutes": "minute", "min": "minute", "mins": "minute",
    "hour": "hour", "hours": "hour", "hr": "hour", "hrs": "hour", "hourly": "hour",
    "day": "day", "days": "day", "daily": "day", "week": "week", "weeks": "week",
    "weekly": "week", "wk": "week", "wks": "week", "month": "month", "months": "month",
    "monthly": "month", "quarter": "quarter", "quarters": "quarter", "quarterly": "quarter",
    "year": "year", "years": "year", "yearly": "year", "annual": "year", "annually": "year",
    "annum": "year", "yr": "year", "yrs": "year",
}
ANY_BASIS = ("per time unit", "per period", "same time unit")


def basis_fits(meaning, word):
    bases = {TIME_BASES[w] for w in re.findall(r"[a-z]+", word.lower()) if w in TIME_BASES}
    lower = meaning.lower()
    if any(phrase in lower for phrase in ANY_BASIS):
        return True
    named = {TIME_BASES[w] for w in re.findall(r"[a-z]+", lower) if w in TIME_BASES}
    return bool(bases) and bases <= named


def unit_symbols(source_root):
    """The unit symbols the engine reads, with the prefixed forms of those that
    take a prefix: a made-up word that is one would be a unit, not unknown."""
    text = open(os.path.join(source_root, "ko-engine/src/units/unit_symbols.cpp"),
                encoding="utf-8").read()
    words = set()
    for symbol, prefixable in re.findall(r'\{"([^"]+)", [^{]*\{[^}]*\}, (true|false)\}', text):
        words.add(symbol.lower())
        if prefixable == "true":
            for prefix in ("y", "z", "a", "f", "p", "n", "u", "m", "c", "d", "da", "h", "k",
                           "g", "t", "e"):
                words.add(prefix + symbol.lower())
    return words


def known_words(model_text, source_root):
    words = set(re.findall(r"[a-z]+", model_text.lower()))
    for folder in ("ko-engine/src/ask", "ko-engine/src/units"):
        path = os.path.join(source_root, folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(".cpp"):
                text = open(os.path.join(path, name), encoding="utf-8").read()
                for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', text):
                    words.update(re.findall(r"[a-z]+", literal.lower()))
    return words | unit_symbols(source_root)


def made_up_word(rng, known):
    consonants, vowels = "bcdfghjklmnprstvwz", "aeiou"
    while True:
        size = rng.randint(3, 8)
        start = rng.random() < 0.5
        word = "".join(rng.choice(vowels if (i % 2 == 0) != start else consonants)
                       for i in range(size))
        if word not in known:
            return word


def placements(literal, word, glued):
    out = [("before", f"{word} {literal}"), ("after", f"{literal} {word}")]
    if glued:
        out += [("glued", f"{literal}{word}"), ("hyphen", f"{literal}-{word}"),
                ("slash", f"{literal}/{word}")]
    return out


def close(a, b):
    return (isinstance(a, (int, float)) and isinstance(b, (int, float))
            and math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-300))


def holds_value(read, value):
    if isinstance(value, list):
        return read == value
    return close(read, value)


def main():
    args = sys.argv[1:]
    full = "--all" in args
    seed = SEED
    if "--seed" in args:
        seed = int(args[args.index("--seed") + 1])
    probe, model_path, source_root = [a for a in args if not a.startswith("--")][:3]
    model_text = open(model_path, encoding="utf-8").read()
    model = json.loads(model_text)
    known = known_words(model_text, source_root)
    meanings = {(p["key"], i["symbol"]): i["meaning"]
                for p in model["procedures"] for i in p["inputs"]}
    rng = random.Random(seed)

    cases = []  # (class, placement, word, question, key, name, value, literal)
    for entry in model["forms"]:
        if entry["outcome"] != "SOLVED":
            continue
        question, inputs = entry["q"], entry["inputs"]
        for start, end, literal in stated_values(question):
            is_list = literal.startswith("[")
            if is_list:
                value = json.loads(literal)
                names = [k for k, x in inputs.items() if x == value or x == literal]
            else:
                value = float(literal)
                names = [k for k, x in inputs.items() if close(x, value)]
            if len(names) != 1:
                continue
            words = [("made up", made_up_word(rng, known)) for _ in range(MADE_UP_PER_VALUE)]
            for cls, word in words + REAL_WORDS:
                for where, text in placements(literal, word, cls == "made up" and not is_list):
                    asked = question[:start] + "= " + text + question[end:]
                    cases.append((cls, where, word, asked, entry["key"], names[0], value,
                                  literal))

    if not full:
        cases = cases[::SAMPLE]
    # Runs of a thousand questions: each stays well inside a run's time limit
    # in a sanitized build on a busy machine.
    answers = compute_answers_in_batches(probe, [json.dumps(c[3]) for c in cases],
                                         command="ask", batch=1000)

    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, where, word, asked, key, name, value, literal), line in zip(cases, answers):
        answer = json.loads(line)
        read = answer.get("inputs") or {}
        outcome = answer.get("outcome")
        answered = "answer" in answer and outcome in ("SOLVED", "INVALID_INPUT")
        filled = name in read and holds_value(read[name], value)
        # The capability that read the question judges the basis.
        exempt = cls == "time basis" and \
            basis_fits(meanings.get((answer.get("capability"), name), ""), word)
        message = answer.get("message", "")
        # The doubt names the number with the neighbour's word that changes
        # it; the function words of a phrase ("and up", "a month") may stand
        # outside the quoted writing.
        words = [w.rstrip(".") for w in re.split(r"[\s-]+", word)
                 if w.lower() not in FUNCTION_WORDS] or [word]
        # Quoted after a space or bracket and closed before one: "Holt's" is
        # no quote.
        quoted = re.findall(r"(?<=[\s(])'(.*?)'(?=[\s;,.)]|$)", message)
        # A list is written in the doubt as the question writes it.
        number = "[" if literal.startswith("[") else literal
        named = any(number in q and any(w in q for w in words) for q in quoted)
        if exempt and (not answered or filled):
            verdict = "read as meant"
        elif answered:
            verdict = "wrong answered"
        elif filled:
            verdict = "wrong pre-filled"
        elif named:
            verdict = "unread, named"
        elif outcome in ("AMBIGUOUS", "OUT_OF_SCOPE", "UNRECOGNIZED_FORMAT"):
            verdict = "not read by any"
        else:
            verdict = "wrong unnamed"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{cls}, {where}] {asked!r}: {line[:300]}")
        if "INTERNAL_ERROR" in line:
            faults.append(f"INTERNAL_ERROR: {asked!r}")

    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    columns = ("unread, named", "not read by any", "read as meant", "wrong answered",
               "wrong pre-filled", "wrong unnamed")
    print_class_table(counts, columns)
    end_on_faults(faults, int(os.environ.get("KO_SHOW_FAULTS", "60")))


if __name__ == "__main__":
    main()
