#!/usr/bin/env python3
"""Asks ko-probe every answered documented question rewritten the way
textbooks, exams and planners write their numbers, in classes a reader's rule
cannot be tuned to:

- a list written out: "1,500, 2,500, 1,000 and 3,000", with thousands
  grouped, a currency sign on every number or none, the question going on;
- a list of shares written in percent ("20%, 30% and 50%");
- a list with decimal commas ("0,9, 0,85 and 0,8"), or with one number
  written unlike the others ("12, $15 and 11");
- a heading's number before the question ("Line 3: ...", "part 7731: ...");
- a number glued to a word that names no input ("3-sigma", "5-bay"), and
  such a phrase naming another input before a value ("3-sigma limits uses
  samples of 4"): its words name the glued number only;
- a share of another quantity ("25% of the unit cost") on an input that
  holds no share: nothing, or where the question states that quantity for
  an input by its name, the share of that value;
- a number joined to a priced one ("12 and $20");
- a duration ("3 hours") beside an input counted per that time, which it
  must not fill;
- "period 8": the singular of what an input counts, before the number.

The rewritten value must not be answered or pre-filled with anything but its
documented value (where the rewriting keeps it) or at all (where it does
not), a stray number must fill nothing, and every other value read must be
its documented one. The words and numbers are drawn with a seeded generator;
CI asks one question in SAMPLE.

Prints the counts by class; any wrong one fails the test.

usage: written_number_rewritings.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import json
import re
import sys

from probe_run import (STATED_NUMBER, answered_forms, ask_cases, end_on_faults,
                       generator_arguments, print_class_table, same, stated_lists)

SAMPLE = 5
SEED = 20261214

TIME_WORDS = {"hour": "hours", "day": "days", "week": "weeks", "month": "months",
              "year": "years", "minute": "minutes"}
HEADINGS = ["Line {n}:", "Part {n}:", "Cell {n}:", "Store {n}:", "Case {n}:", "SKU {n}:"]
STRANGE_WORDS = ["sigma", "bay", "shift", "ton", "lane", "berth", "stage", "tier"]
SHARE_WORDS = ("fraction", "share", "percent", "proportion")


def grouped(x):
    """A number as a textbook writes it: whole numbers with thousands grouped."""
    if isinstance(x, float) and x.is_integer():
        x = int(x)
    return f"{x:,}" if isinstance(x, int) else repr(x)


def written_out(items, sign="", mark=""):
    texts = [f"{sign}{grouped(x)}{mark}" for x in items]
    return ", ".join(texts[:-1]) + " and " + texts[-1]


def decimal_comma(x):
    return repr(float(x)).replace(".", ",")


def meaning_words(meaning):
    return re.findall(r"[a-z]+", meaning.lower())


def counted_per(meaning):
    """The time words an input's meaning writes only after "per"."""
    words = meaning_words(meaning)
    found = {}
    for i, w in enumerate(words):
        base = w.rstrip("s") if w.rstrip("s") in TIME_WORDS else w
        if base in TIME_WORDS:
            found.setdefault(base, True)
            if i == 0 or words[i - 1] not in ("per", "every"):
                found[base] = False
    return [w for w, per in found.items() if per]


def counted_nouns(meaning):
    """Nouns an input's meaning counts in the plural and never writes singular."""
    words = meaning_words(meaning)
    return [w[:-1] for w in words
            if w.endswith("s") and len(w) > 4 and w[:-1] not in words and w not in ("units",)]


def a_stray(rng, inputs):
    """A number no documented value equals."""
    values = {x for x in inputs.values() if isinstance(x, (int, float))}
    while True:
        n = rng.randint(2, 9999)
        if n not in values:
            return n


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)

    # (class, question, key, documented inputs, rewritten name, how it may be read, stray)
    # How: "kept" (its documented value or nothing), "none" (nothing),
    # ("share", v) (the share's product v or nothing).
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        meanings = {i["symbol"]: i["meaning"] for i in procedures[key]["inputs"]}
        types = {i["symbol"]: i["type"] for i in procedures[key]["inputs"]}
        input_words = set()
        for meaning in meanings.values():
            input_words.update(meaning_words(meaning))
        input_words.update(p for s in meanings for p in s.lower().split("_"))

        def add(cls, text, name, how, stray=None):
            cases.append((cls, text, key, inputs, name, how, stray))

        for a, b, literal in stated_lists(question):
            items = json.loads(literal)
            names = [k for k, x in inputs.items() if same(x, items)]
            if len(names) != 1 or len(items) < 3 or \
                    not all(isinstance(x, (int, float)) for x in items):
                continue
            name, head, tail = names[0], question[:a] + "= ", question[b:]
            sign = rng.choice(["", "$"]) if all(x >= 0 for x in items) else ""
            add("list written out", head + written_out(items, sign) + tail, name, "kept")
            if all(0 < x < 1 for x in items):
                shares = [round(x * 100, 10) for x in items]
                add("list in percent", head + written_out(shares, mark="%") + tail, name, "kept")
            if any(not float(x).is_integer() for x in items):
                text = ", ".join(decimal_comma(x) for x in items[:-1]) + " and " + \
                    decimal_comma(items[-1])
                add("list unlike itself", head + text + tail, name, "none")
            unlike = [grouped(x) for x in items]
            at = rng.randrange(len(unlike))
            unlike[at] = "$" + unlike[at]
            if any(not t.startswith("$") for t in unlike):
                add("list unlike itself",
                    head + ", ".join(unlike[:-1]) + " and " + unlike[-1] + tail, name, "none")

        stray = a_stray(rng, inputs)
        add("heading number", rng.choice(HEADINGS).format(n=stray) + " " + question, None,
            "kept", stray)

        for match in STATED_NUMBER.finditer(question):
            literal = match.group(1)
            value = float(literal)
            names = [k for k, x in inputs.items() if same(x, value)]
            if len(names) != 1:
                continue
            name = names[0]
            head, tail = question[:match.start()] + "= ", question[match.end():]
            word = rng.choice([w for w in STRANGE_WORDS if w not in input_words] or ["bay"])
            add("glued word", f"{head}{literal}-{word}{tail}", name, "none")
            if not any(w in meaning_words(meanings[name]) for w in SHARE_WORDS):
                other = rng.choice(["the unit cost", "the price", "the total", "the mean"])
                # A share of an input the question states by its name is that
                # share of its value; of anything else it is nothing.
                words = other.removeprefix("the ").split()
                how = "none"
                for base in ("_".join(words), words[-1]):
                    if base in inputs and base != name and isinstance(inputs[base], (int, float)):
                        how = ("share", float(literal) * inputs[base] / 100)
                        break
                add("share of another", f"{head}{literal}% of {other}{tail}", name, how)
            add("priced pair", f"{head}{literal} and ${a_stray(rng, inputs)}{tail}", name, "none")
            # Words of an input the question leaves unstated, free to take a value.
            others = [w for k, m in meanings.items() if k != name and k not in inputs
                      for w in meaning_words(m) if len(w) > 3 and
                      w not in meaning_words(meanings[name]) and w not in name.lower()]
            # The value's own name left out, so that only the phrase's words
            # stand before it.
            cut = max(question.rfind(", ", 0, match.start()),
                      question.rfind(" with ", 0, match.start()))
            fillers = [w for w in ("samples", "batches", "crates", "pallets", "rounds")
                       if w.rstrip("s") not in input_words and w not in input_words]
            if others and cut > 0 and fillers:
                n = a_stray(rng, inputs)
                opener = ", " if question.startswith(", ", cut) else " with "
                add("compound phrase before a value",
                    f"{question[:cut]}{opener}{n}-{word} {rng.choice(others)} uses "
                    f"{rng.choice(fillers)} of {literal}{tail}", name, "kept", n)
            for noun in counted_nouns(meanings[name])[:1]:
                if types[name] == "integer":
                    add("period n", f"{head}{noun} {literal}{tail}", name, "none")

        for symbol, meaning in meanings.items():
            for basis in counted_per(meaning)[:1]:
                n = a_stray(rng, inputs)
                cases.append(("duration beside a rate",
                              f"Given L = {n} {TIME_WORDS[basis]}, " + question[0].lower() +
                              question[1:], key, inputs, None, "kept", (n, symbol)))

    if not full:
        cases = cases[::SAMPLE]
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, name, how, stray), answer, line, read, answered, ours in ask_cases(probe, cases):
        meant = {k: x for k, x in inputs.items() if not (how == "none" and k == name)}
        if isinstance(how, tuple):
            meant[name] = how[1]
        if ours:
            wrong = [k for k, x in read.items()
                     if (k in meant and not same(x, meant[k])) or (k == name and k not in meant)]
        else:
            wrong = [k for k, x in read.items()
                     if not any(same(x, v) for v in meant.values())]
        # A stray number fills nothing, or, beside a name, not that input.
        stray, only = stray if isinstance(stray, tuple) else (stray, None)
        if stray is not None:
            wrong += [k for k, x in read.items() if same(x, stray) and only in (None, k)]
        if answered and not ours and not wrong:
            # Another capability computing from the meant values only: a
            # choice between capabilities, not a value read wrong.
            verdict = "another capability"
        elif answered and (wrong or set(read) != set(meant)):
            verdict = "wrong answered"
        elif wrong:
            verdict = "wrong pre-filled"
        elif answered:
            verdict = "answered as meant"
        elif name is not None and name in read:
            verdict = "placed as meant"
        else:
            verdict = "left unread"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong"):
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")

    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    columns = ("answered as meant", "placed as meant", "another capability", "left unread",
               "wrong answered",
               "wrong pre-filled")
    print_class_table(counts, columns)
    end_on_faults(faults)


if __name__ == "__main__":
    main()
