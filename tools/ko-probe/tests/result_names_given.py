#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one of its own
capability's results written after it with a value ("..., cycle time = 8."
beside the takt time, "..., total cost of 900." beside the economic order
quantity, "..., mad is 8." beside the forecast errors), in each way a name
states a value ("= v", "of v", "is v", "v"): what the capability computes is
no value it is given, so the value fills none of its inputs, and the values
the documented question gives keep their inputs.

A result whose every word names an input too is asked where its name is
longer than every whole name of an input it holds ("holding cost per year"
beside the holding cost, "unit time" beside the first unit time, "minimum
stations" beside the stations): the input's symbol, the phrases its meaning
opens with and the name its documented questions write before its value.
One whose name is an input's whole name as well ("ordering cost") is the
input's, and one whose name is a phrase around a preposition ("units for
target profit", "below lsl") may end in the input's own name: neither is
asked by its symbol.

A result is asked as well by the whole name its meaning writes through the
function words that join it ("demand during the lead time", "defects per
million opportunities", "mean number in system"), up to its formula, closed
by "=", ":", "is" or "was": read whole, that name is the result's even where
its last words are an input's name ("lead time"), unless it holds an input's
whole name as long.

A result another capability computes is asked by the whole name its
meaning writes ("standard deviation of lead-time demand" beside the safety
stock with a variable lead time, "takt time" beside a mission time), where
no input of the question's own capability is called by all its words: that
quantity is none of its inputs, so its value fills none of them either, and
the page stays the documented question's. A name some capability's input
goes by as well ("economic order quantity") may open that page instead,
and is not asked.

usage: result_names_given.py KO_PROBE MODEL_DATA_JSON [--seed N]
"""
import collections
import json
import random
import re
import sys

from probe_run import ask_cases, answered_forms, end_on_faults, print_class_table, same

SEED = 20261216
WRITINGS = {"= v": ", {name} = {v}.", "of v": ", {name} of {v}.", "is v": ", {name} is {v}.",
            "v": ", {name} {v}.", ": v": ", {name}: {v}."}

PREPOSITIONS = {"for", "of", "out", "below", "above", "to", "from"}


def words(text):
    return {w.lower().rstrip("s") for w in re.findall(r"[A-Za-z]+", text)}


FUNCTION_WORDS = {"a", "an", "the", "of", "per", "in", "for", "to", "or", "and", "each", "every"}


def name_terms(text):
    return frozenset(w for w in words(text) if w not in FUNCTION_WORDS)


def written_value(text):
    try:
        return json.loads(text)
    except ValueError:
        return text


def input_whole_names(procedure, forms):
    """Per input symbol, the whole names it goes by, as sets of words."""
    wholes = collections.defaultdict(set)
    for i in procedure["inputs"]:
        wholes[i["symbol"]].add(name_terms(i["symbol"].replace("_", " ")))
        for part in re.split(r"[(:;]", i.get("meaning", ""))[0].split(","):
            wholes[i["symbol"]].add(name_terms(part))
    for question, inputs in forms:
        for name, value in re.findall(r"(?:with |, |and )([A-Za-z][A-Za-z' -]*?) = (\[[^\]]*\]|[^ ,]+?)[,.]?(?=\s|$)",
                                      question):
            for symbol, x in inputs.items():
                if written_value(value) == x:
                    wholes[symbol].add(name_terms(name))
    return {symbol: {w for w in names if w} for symbol, names in wholes.items()}


def own_result_names(procedure, forms=()):
    """The results of `procedure` no input shares a name with, each written
    as its symbol's words, where a word of it names no input or where its
    name is longer than every whole name of an input it holds."""
    inputs = {i["symbol"] for i in procedure["inputs"]}
    known = set()
    for i in procedure["inputs"]:
        known |= words(i["symbol"].replace("_", " ")) | words(i.get("meaning", ""))
    wholes = input_whole_names(procedure, forms)
    for output in procedure["outputs"]:
        symbol = output["symbol"]
        if symbol in inputs or len(symbol) < 3 or re.search(r"[0-9]", symbol):
            continue
        name = symbol.replace("_", " ").lower()
        if set(name.split()) & PREPOSITIONS:
            continue
        terms = name_terms(name)
        held = [len(w) for names in wholes.values() for w in names if w <= terms]
        an_input_name = any(terms in names for names in wholes.values())
        if words(name) - known or (not an_input_name and max(held, default=0) <= len(terms)):
            yield name


JOINED_WRITINGS = {"= v": ", {name} = {v}.", ": v": ", {name}: {v}.", "is v": ", and the {name} is {v}.",
                   "was v": "; the {name} was {v}."}
JOINING = {"of", "per", "in", "during", "over", "between", "from", "for"}


def words_before_formula(meaning):
    """A meaning's words up to a mark, its formula or a lone letter."""
    name = []
    for piece in re.split(r"[(:;,]", meaning)[0].split():
        if re.search(r"[/*+^=0-9_]", piece):
            break
        words_of = piece.lower().replace("-", " ").split()
        if any(len(w) == 1 and w not in {"a"} for w in words_of):
            break
        name += words_of
    return name


def joined_result_names(procedure, forms=()):
    """The whole names the meanings of `procedure`'s results write through a
    function word that joins them, up to their formula, ended before each
    further function word too, where no input's whole name they hold is as
    long."""
    inputs = {i["symbol"] for i in procedure["inputs"]}
    wholes = input_whole_names(procedure, forms)
    for output in procedure["outputs"]:
        if output["symbol"] in inputs:
            continue
        name = words_before_formula(output.get("meaning", ""))
        # Ended before each function word that goes on after a joined name.
        ends = [k for k in range(1, len(name)) if name[k] in FUNCTION_WORDS | JOINING and
                name[k - 1] not in FUNCTION_WORDS | JOINING]
        for end in ends[1:] + [len(name)]:
            written = name[:end]
            while written and written[-1] in FUNCTION_WORDS | JOINING:
                written.pop()
            terms = name_terms(" ".join(written))
            if len(terms) < 2 or not set(written[1:-1]) & JOINING:
                continue
            held = [len(w) for names in wholes.values() for w in names if w <= terms]
            if max(held, default=0) < len(terms):
                yield " ".join(written)


GOING_ON = {"after", "before", "with", "by", "at", "on", "that", "than", "when", "as", "if", "under"}


def meaning_names(meaning):
    """The whole names a meaning writes up to its formula or a mark: the
    whole and each part ended before a function word that goes on."""
    name = words_before_formula(meaning)
    # Ended before each function word after the first that goes on, as the
    # reader ends them; a word that only goes on to what follows ends none.
    ends = [k for k in range(1, len(name)) if name[k] in FUNCTION_WORDS | JOINING and
            name[k - 1] not in FUNCTION_WORDS | JOINING]
    for end in ends[1:] + [len(name)]:
        written = name[:end]
        while written and written[-1] in FUNCTION_WORDS | JOINING | GOING_ON:
            written.pop()
        if len(name_terms(" ".join(written))) >= 2 and not set(written) & GOING_ON:
            yield " ".join(written)


def others_result_names(procedure, procedures, forms, input_names):
    """The whole names the results of other capabilities write that no input
    of `procedure` is called by all the words of (its symbol's, its
    meaning's and the names its documented questions write), though one is
    by some; nor is any input of the model called by them whole
    (`input_names`)."""
    called = []
    for i in procedure["inputs"]:
        called.append(words(i["symbol"].replace("_", " ")) | words(i.get("meaning", "")))
    for symbol, names in input_whole_names(procedure, forms).items():
        called.append(set().union(*names) if names else set())
    own = {n for o in procedure["outputs"] for n in meaning_names(o.get("meaning", ""))}
    for other in procedures.values():
        if other["key"] == procedure["key"]:
            continue
        for output in other["outputs"]:
            for name in meaning_names(output.get("meaning", "")):
                terms = name_terms(name)
                # Only a name sharing a word with an input could be taken for it.
                if (name not in own and terms not in input_names and any(terms & c for c in called) and
                        not any(terms <= c for c in called)):
                    yield name


def cases_of(question, key, inputs, procedure, forms, rng, joined_rng):
    if not question.endswith("."):
        return []
    written = {float(x) for x in re.findall(r"[0-9]+(?:\.[0-9]+)?", question)}
    cases = []
    for name in own_result_names(procedure, forms):
        v = rng.choice([n for n in range(101, 990, 7) if float(n) not in written])
        writing = rng.choice(sorted(WRITINGS))
        asked = question[:-1] + WRITINGS[writing].format(name=name, v=v)
        cases.append((writing, asked, key, inputs, v))
    for name in sorted(set(joined_result_names(procedure, forms))):
        v = joined_rng.choice([n for n in range(101, 990, 7) if float(n) not in written])
        writing = joined_rng.choice(sorted(JOINED_WRITINGS))
        asked = question[:-1] + JOINED_WRITINGS[writing].format(name=name, v=v)
        cases.append(("joined " + writing, asked, key, inputs, v))
    return cases


def main():
    args = sys.argv[1:]
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else SEED
    probe, model_path = args[0], args[1]
    model = json.load(open(model_path, encoding="utf-8"))
    procedures = {p["key"]: p for p in model["procedures"]}
    rng = random.Random(seed)
    # Drawn apart, so the symbols' cases stay those every seed drew before.
    joined_rng = random.Random(seed + 1)
    forms = collections.defaultdict(list)
    for question, key, inputs in answered_forms(model, procedures):
        forms[key].append((question, inputs))
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += cases_of(question, key, inputs, procedures[key], forms[key], rng, joined_rng)
    # Drawn apart too: one name of another capability's result per
    # documented question, so the classes above keep their cases.
    others_rng = random.Random(seed + 2)
    input_names = set()
    for key, procedure in procedures.items():
        for names in input_whole_names(procedure, forms[key]).values():
            input_names |= names
        for i in procedure["inputs"]:
            input_names |= {name_terms(n) for n in meaning_names(i.get("meaning", ""))}
    for question, key, inputs in answered_forms(model, procedures):
        names = sorted(set(others_result_names(procedures[key], procedures, forms[key], input_names)))
        if not question.endswith(".") or not names:
            continue
        written = {float(x) for x in re.findall(r"[0-9]+(?:\.[0-9]+)?", question)}
        v = others_rng.choice([n for n in range(101, 990, 7) if float(n) not in written])
        name = others_rng.choice(names)
        asked = question[:-1] + JOINED_WRITINGS["= v"].format(name=name, v=v)
        cases.append(("another's result = v", asked, key, inputs, v))

    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (writing, asked, key, inputs, v), answer, line, read, answered, ours in ask_cases(probe, cases):
        taken = [k for k, x in read.items() if same(x, v)]
        lost = [k for k, x in inputs.items() if ours and k in read and not same(read[k], x)]
        if taken or lost:
            verdict = "wrong answered" if answered else "wrong pre-filled"
            faults.append(f"{verdict} [{writing}] {asked!r}: {line[:300]}")
        else:
            verdict = "answered" if answered else "left unread"
        counts[writing][verdict] += 1
    print(f"{len(cases)} questions, seed {seed}")
    print_class_table(counts, ("left unread", "answered", "wrong answered", "wrong pre-filled"), "writing")
    end_on_faults(faults)


if __name__ == "__main__":
    sys.exit(main())
