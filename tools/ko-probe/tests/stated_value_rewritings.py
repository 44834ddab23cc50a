#!/usr/bin/env python3
"""Asks ko-probe every answered documented question rewritten around one of
its stated values, in classes a reader's rule cannot be tuned to:

- a word of the capability's own texts after the number, the question going
  on after it;
- "per" or "every" with a word of the capability its input's meaning does not
  write after "per";
- a word that works on a value ("root", "exp", "say", "times two", ...);
- a mark beside a list ("-", "±", "≈", "~", "%", "1/", "10 ×" before; "%",
  "/2", "× 10", "(est.)" after);
- a ratio: "N in M", "N of M", "N out of M", in digits and words;
- one value made unreadable ("150 mio") while the others stay as documented;
- a lead-in ("Please compute:") or a closing word (", thanks");
- "is" or "of" for the "=" after a name that ends in a basis word
  ("opportunities per unit is 8");
- a name followed directly by its value ("fixed costs 10000").

A choice written in words ("test type = failure") is not counted among the
values that must stay placed, and an answer by another capability from
exactly the meant values is counted apart.

The rewritten value must not be answered or pre-filled; in the last four
classes every other value must still be placed as documented (and in the last
two the rewritten one too, or left unplaced). The words are drawn with a
seeded generator; CI asks one question in SAMPLE.

Prints the counts by class; any wrong one fails the test.

usage: stated_value_rewritings.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import json
import re
import sys

from probe_run import (STATED_NUMBER, answered_forms, ask_cases, end_on_faults,
                       generator_arguments, print_class_table, same, stated_lists)

SAMPLE = 7
SEED = 20261214

STOP = {"a", "an", "the", "of", "in", "on", "and", "or", "per", "for", "to", "with", "at", "by",
        "is", "are", "be", "each", "from", "as", "if", "it", "its", "no", "not", "this", "that",
        "time", "times", "unit", "units", "year", "years", "day", "days", "hour", "hours",
        "week", "month", "minute", "minutes", "period", "periods", "default", "one", "two",
        "first", "second", "third", "decimal", "percent", "number", "rate", "total", "all",
        # words known to leave a value as it is, and time words (their own classes)
        "given", "when", "where", "which", "what", "have", "has", "was", "were", "been", "being",
        "these", "those", "there", "then", "here", "take", "use", "using", "let", "assume",
        "suppose", "consider", "find", "compute", "calculate", "determine", "evaluate", "obtain",
        "get", "please", "your", "our", "equal", "equals", "annual", "annually", "daily",
        "weekly", "monthly", "hourly", "quarterly", "yearly", "weeks", "months", "seconds",
        "quarter", "quarters", "annum", "mins", "hrs", "sec", "min", "items", "item", "parts",
        "part", "pieces", "piece", "pcs", "dollars", "dollar", "euros", "euro"}
OPERATIONS = ["root", "squared", "exp", "log", "half", "double", "plus two", "minus", "say",
              "times two", "sqrt", "twice"]
LIST_MARKS = [("-", ""), ("−", ""), ("±", ""), ("≈", ""), ("~ ", ""), ("% ", ""), ("1/", ""),
              ("10 × ", ""), ("", " %"), ("", "/2"), ("", " × 10"), ("", " (est.)")]
RATIOS = ["{v} in 2000", "1 in {v}", "{v} of 100", "one in {v}", "{v} out of 100",
          "two out of {v}"]


def own_words(procedure):
    texts = [procedure["name"]] + [i["meaning"] for i in procedure["inputs"]] + \
        [o["meaning"] for o in procedure["outputs"]]
    words = set()
    for text in texts:
        words.update(w for w in re.findall(r"[a-z]{3,}", text.lower()) if w not in STOP)
    return sorted(words)


def per_written(meaning, word):
    lower = meaning.lower().split()
    stem = word.rstrip("s")
    return any(lower[i] in ("per", "every") and
               any(w.rstrip("s,.;)") == stem for w in lower[i + 1:i + 4])
               for i in range(len(lower) - 1))


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)

    # (class, question, key, documented inputs, rewritten name, others placed)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        words = own_words(procedures[key])
        meanings = {i["symbol"]: i["meaning"] for i in procedures[key]["inputs"]}
        stated = [(m.start(), m.end(), m.group(1), False)
                  for m in STATED_NUMBER.finditer(question)] + \
            [(a, b, text, True) for a, b, text in stated_lists(question)]
        for start, end, literal, is_list in stated:
            try:
                value = json.loads(literal) if is_list else float(literal)
            except ValueError:
                continue
            names = [k for k, x in inputs.items() if same(x, value)]
            if len(names) != 1:
                continue
            name = names[0]
            head, tail = question[:start] + "= ", question[end:]
            goes_on = bool(tail.strip(" .?!"))

            def add(cls, text, others=False):
                cases.append((cls, head + text + tail, key, inputs, name, others))

            if is_list:
                for before, after in LIST_MARKS:
                    add("list mark", before + literal + after)
                continue
            if goes_on:
                for word in rng.sample(words, min(2, len(words))):
                    add("capability word", f"{literal} {word}")
            for word in rng.sample(words, min(2, len(words))):
                if not per_written(meanings[name], word):
                    add("per word", f"{literal} {rng.choice(['per', 'every'])} {word}")
            for word in rng.sample(OPERATIONS, 2):
                add("value-changing", f"{word} {literal}" if rng.random() < 0.5
                    else f"{literal} {word}")
            for ratio in rng.sample(RATIOS, 2):
                add("ratio", ratio.format(v=literal))
            if len(stated) >= 2:
                add("one unreadable", f"{literal} {rng.choice(['mio', 'bp', 'crores', 'ish'])}",
                    others=True)
        if stated:
            cases.append(("lead-in or closing", "Please compute: " + question, key, inputs,
                          None, True))
            cases.append(("lead-in or closing", question.rstrip(".") + ", thanks.", key, inputs,
                          None, True))
        for match in re.finditer(r"(per (?:unit|year|sample|day)) = ", question):
            rewritten = question[:match.start()] + match.group(1) + " is " + question[match.end():]
            cases.append(("basis name with is", rewritten, key, inputs, None, True))
        for match in re.finditer(r"([a-z]) = (?=[0-9])", question):
            rewritten = question[:match.start() + 1] + " " + question[match.end():]
            cases.append(("name then value", rewritten, key, inputs, None, False))

    if not full:
        cases = cases[::SAMPLE]
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, name, others), answer, line, read, answered, ours in ask_cases(probe, cases):
        wrong = [k for k, x in read.items()
                 if ours and k in inputs and k != name and not same(x, inputs[k])]
        if ours and name in read and cls not in ("basis name with is", "name then value"):
            wrong.append(name)
        sibling = answered and not ours and all(
            k in read and same(read[k], x) for k, x in inputs.items()) and set(read) == set(inputs)
        if sibling:
            # Another capability computing from exactly the meant values: a
            # choice between capabilities, not a value read wrong.
            verdict = "another capability"
        elif answered and (not ours or wrong or set(read) != set(inputs)):
            verdict = "wrong answered"
        elif wrong:
            verdict = "wrong pre-filled"
        elif others and ours and any(k not in read for k in inputs
                                     if k != name and not isinstance(inputs[k], str)):
            verdict = "others lost"
        elif answered:
            verdict = "answered as meant"
        else:
            verdict = "left unread"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong") or verdict == "others lost":
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")

    print(f"{len(cases)} questions ({'all' if full else f'one in {SAMPLE}'}), seed {seed}")
    columns = ("answered as meant", "another capability", "left unread", "wrong answered",
               "wrong pre-filled", "others lost")
    print_class_table(counts, columns)
    end_on_faults(faults)


if __name__ == "__main__":
    main()
