#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with a value written
where it belongs to something else than the input it may seem to fill, the
words drawn independently:

- a relative clause before the question, "Our old depot, which held 7777
  units, is closed.": its number goes on no input;
- a sentence with a label, "We work on part 88.", the noun naming no input:
  the number is a label and goes on no input;
- one value named by a symbol the capability does not declare ("D = 1200"):
  the value goes on no other input;
- a value stated after a list, "[..], 0.4 is the smoothing constant" or
  "[..], 3 periods ahead": the list stays whole and the value goes on its
  own input or on none;
- a courtesy closing the question, "[..], thanks.": nothing read changes;
- two values joined by "and", "ordering cost of 100 and holding cost of 5":
  two values, each on its own input or on none;
- two lists each after its name, written in the other order with the second
  name right after the first list ("weights [..] on data [..]"): each list on
  its own input or on none.

In every class the other values stay placed as documented, and nothing is
answered or pre-filled with a value not meant. Seeded; CI asks one question
in SAMPLE.

usage: value_owners.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import collections
import json
import re

from probe_run import (answered_forms, ask_cases, end_on_faults,
                       generator_arguments, print_class_table, same, stated_lists, unlike)

SAMPLE = 4
SEED = 20261214

NAMED = re.compile(r"((?:[A-Za-z_]+ ){0,3}[A-Za-z_]+) = (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))")
OPENERS = {"with", "and", "given", "where", "for", "if", "when", "while", "of"}

PLACES = ["Our old depot", "The former plant", "A sister warehouse", "The closed line",
          "Last year's supplier", "The pilot cell", "Our second site"]
RELATIVE_VERBS = ["held", "handled", "shipped", "made", "stocked", "ordered", "served"]
LABELS = ["part", "line", "machine", "station", "job", "batch", "product", "cell", "bay",
          "dock", "model", "aisle"]
COUNTS = ["", " units", " items", " pieces"]
SYMBOLS = ["D", "S", "H", "K", "B", "G", "F", "M", "V", "W", "Z", "Y"]
COURTESIES = ["thanks", "thank you", "please", "cheers"]


def named_values(question, inputs):
    """(name start, name end, value start, value end, input) of each
    "name = number" whose value is documented on exactly one input."""
    for m in NAMED.finditer(question):
        value = float(m.group(2))
        names = [k for k, x in inputs.items() if same(x, value)]
        name_at = m.start(1)
        for word in re.finditer(r"[A-Za-z_]+", m.group(1)):
            if word.group(0).lower() in OPENERS:
                name_at = m.start(1) + word.end() + 1
        if len(names) == 1 and name_at < m.end(1):
            yield name_at, m.end(1), m.start(2), m.end(2), names[0]


def named_lists(question, inputs):
    """(name start, list start, list end, input) of each "name = [..]" whose
    list is documented on exactly one input, its name written as words."""
    for at, end, literal in stated_lists(question):
        try:
            value = json.loads(literal)
        except ValueError:
            continue
        names = [k for k, x in inputs.items() if x == value]
        name = re.search(r"((?:[A-Za-z_]+ ){0,3}[A-Za-z_]+) $", question[:at])
        if len(names) != 1 or not name:
            continue
        name_at = name.start(1)
        for word in re.finditer(r"[A-Za-z_]+", name.group(1)):
            if word.group(0).lower() in OPENERS:
                name_at = name.start(1) + word.end() + 1
        if name_at < at - 1:
            yield name_at, at + 2, end, names[0]


def words_of(procedure):
    words = set()
    for given in procedure["inputs"]:
        words.update(re.findall(r"[a-z]+", (given["meaning"] + " " + given["symbol"]).lower()))
    return words


def cases_of(rng, question, key, inputs, procedure):
    """(class, question, inputs it may leave out, number that goes nowhere)."""
    out = []
    n = unlike(rng, inputs)
    out.append(("relative clause",
                 f"{rng.choice(PLACES)}, which {rng.choice(RELATIVE_VERBS)} {n}"
                 f"{rng.choice(COUNTS)}, is closed. {question}", (), n))
    own = words_of(procedure)
    label = rng.choice([w for w in LABELS if w not in own and w + "s" not in own])
    out.append(("label", f"We work on {label} {n}. {question}", (), n))

    named = list(named_values(question, inputs))
    symbols = {i["symbol"].lower() for i in procedure["inputs"]}
    if named:
        name_at, name_end, value_at, value_end, name = rng.choice(named)
        symbol = rng.choice([s for s in SYMBOLS if s.lower() not in symbols])
        out.append(("undeclared symbol",
                    f"{question[:name_at]}{symbol} = {question[value_at:]}", (name,), None))
    if len(named) >= 2:
        for (a0, a1, av, ae, a), (b0, b1, bv, be, b) in zip(named, named[1:]):
            between = question[ae:b0]
            if between.strip() in (",", "and", ", and"):
                out.append(("joined by and",
                            f"{question[:a0]}{question[a0:a1]} of {question[av:ae]} and "
                            f"{question[b0:b1]} of {question[bv:be]}{question[be:]}",
                            (a, b), None))
                break

    lists = list(named_lists(question, inputs))
    for name_at, list_at, list_end, name in lists:
        rest = question[list_end:]
        after = re.match(r", ((?:[A-Za-z_]+ ){0,3}[A-Za-z_]+) = (-?[0-9]+(?:\.[0-9]+)?)(?=[,.]?(?:\s|$))",
                         rest)
        if after:
            given = [k for k, x in inputs.items() if same(x, float(after.group(2)))]
            out.append(("value after a list",
                        f"{question[:list_end]}, {after.group(2)} is the {after.group(1)}"
                        f"{rest[after.end():]}", tuple(given), None))
        if rest.strip() in (".", ""):
            out.append(("courtesy after a list",
                        f"{question[:list_end]}, {rng.choice(COURTESIES)}.", (), None))
    if len(lists) == 2:
        (a0, al, ae, a), (b0, bl, be, b) = lists
        name_a = question[a0:al - 3]
        name_b = question[b0:bl - 3]
        # Each name holds a word of its own input that the other input does not.
        own = {k: set(re.findall(r"[a-z]+", (given["meaning"] + " " + given["symbol"]).lower()))
               for k, given in ((g["symbol"], g) for g in procedure["inputs"])}
        apart = all(set(re.findall(r"[a-z]+", name.lower())) & (own[mine] - own[other])
                    for name, mine, other in ((name_a, a, b), (name_b, b, a)))
        if apart and question[ae:b0].strip() in (",", "and", ", and"):
            out.append(("two lists in the other order",
                        f"{question[:a0]}{name_b} {question[bl:be]} on {name_a} "
                        f"{question[al:ae]}{question[be:]}", (a, b), None))
    return out


def owner_verdict(read, inputs, answered, ours, may_leave, extra=None, empty=()):
    """The verdict on one answer: the inputs `read` against the documented
    `inputs`; `may_leave` may stay empty, `empty` must, and no input may hold
    the value `extra` (a value that belongs to something else)."""
    wrong = [k for k, x in read.items() if ours and (k not in inputs or not same(x, inputs[k]))]
    if extra is not None:
        wrong += [k for k, x in read.items() if same(x, float(extra))]
    if not ours:
        wrong += [k for k, x in read.items() if not any(same(x, v) for v in inputs.values())]
    wrong += [k for k in empty if ours and k in read]
    lost = [k for k, x in inputs.items()
            if ours and k not in read and k not in may_leave and not isinstance(x, str)]
    if answered and not ours and not wrong and set(read) == set(inputs):
        return "another capability"
    if answered and (not ours or wrong or set(read) != set(inputs)):
        return "wrong answered"
    if wrong:
        return "wrong pre-filled"
    if lost:
        return "others lost"
    return "answered as meant" if answered else "left unread"


VERDICTS = ("answered as meant", "another capability", "left unread", "wrong answered",
            "wrong pre-filled", "others lost")


def judge_owner_cases(default_seed, sample, cases_for, refused_on_extra=False):
    """Asks every case `cases_for(rng, question, key, inputs, procedure)` draws from
    the answered documented questions — each (class, question, inputs it may
    leave, a value not meant, inputs that must stay empty[, inputs meant]) —
    and fails on any
    wrong verdict. With `refused_on_extra`, a refusal quoting the value not
    meant is a wrong answer: it was built on that value."""
    full, seed, probe, procedures, model, rng = generator_arguments(default_seed)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        # A sixth field, where a case has one, is the inputs the rewritten
        # question means in place of the documented ones.
        for cls, asked, may_leave, extra, empty, *meant in cases_for(rng, question, key, inputs,
                                                                     procedures[key]):
            cases.append((cls, asked, key, meant[0] if meant else inputs, may_leave, extra, empty))
    if not full:
        cases = cases[::sample]
    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, asked, key, inputs, may_leave, extra, empty), answer, line, read, answered, ours in \
            ask_cases(probe, cases):
        verdict = owner_verdict(read, inputs, answered, ours, may_leave, extra, empty)
        if refused_on_extra and extra is not None and \
                answer.get("outcome") == "INVALID_INPUT" and str(extra) in answer.get("message", ""):
            verdict = "wrong answered"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong") or verdict == "others lost":
            faults.append(f"{verdict} [{cls}] {asked!r}: {line[:300]}")
    print(f"{len(cases)} questions ({'all' if full else f'one in {sample}'}), seed {seed}")
    print_class_table(counts, VERDICTS)
    end_on_faults(faults)


def main():
    judge_owner_cases(SEED, SAMPLE, lambda rng, question, key, inputs, procedure: [
        (cls, asked, rewritten, extra, ())
        for cls, asked, rewritten, extra in cases_of(rng, question, key, inputs, procedure)])


if __name__ == "__main__":
    main()
