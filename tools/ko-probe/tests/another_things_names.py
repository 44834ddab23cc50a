#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one more value whose
name shares a word with an input's name and adds a noun of another thing, or
with an input's name qualified the way the model's texts qualify names:

- a noun no text of the model writes before a word of a documented input
  name, ", market cost = v" beside "ordering cost = 100", or after it,
  ", ordering code = v": the name is another thing's and v fills no input;
  the documented values stay placed;
- the same clause written "The market cost is v." after the question: alike;
- a noun the model writes as the last word of an input's name somewhere,
  in no text of this capability, written before the word an optional input
  counts with and writes what it is of after (", stock number = v" beside
  "number of servers", ", stock limit = v" beside "limits at L sigma"):
  the name's head says what it is of, another thing, and v fills no input;
- a documented "name = v" written with a qualifier the model's own texts
  use before it ("expected ordering cost = 100"), an owner's word ("the
  plant's ordering cost = 100") or a participle ("projected ordering cost =
  100"): the input still holds v; and so with words of whose or which,
  written or not in the model ("warehouse lambda = 12", "the latest
  ordering cost = 100"), before the whole name of a required input.

The nouns are drawn from a pool, each kept only where no text of the model
writes it. Nothing is answered or pre-filled with a value not meant.
Seeded; CI asks one question in SAMPLE.

usage: another_things_names.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import re

from probe_run import answered_forms, generator_arguments, judge_sampled, same, unlike
from value_owners import named_values

SAMPLE = 2
SEED = 20261216

NOUNS = ["market", "weather", "shelf", "building", "room", "credit", "speed", "staff", "storage", "yard",
         "code", "parking", "library", "museum", "garden", "ticket", "passport", "email", "website",
         "football", "lunch", "guitar"]
QUALIFIERS = ["expected", "estimated", "current", "the plant's", "our", "projected", "anticipated"]
# Words the model need not write, saying whose or which value a name's is.
WHOSE_OR_WHICH = ["our own", "the latest", "the usual", "warehouse", "pump", "the nominal", "the present",
                  "the original", "supplier", "clerk"]


def model_words(model):
    """Every word the model's capabilities write: names, keywords, topics,
    inputs' and results' meanings and symbols, templates, documented
    questions and methods."""
    words = set()
    for p in model["procedures"]:
        texts = [p.get("name", ""), p["key"], p.get("topic", ""), p.get("method") or ""]
        texts += p.get("keywords", []) + p.get("templates", []) + p.get("questions", [])
        for x in p["inputs"] + p.get("outputs", []):
            texts += [x.get("meaning", ""), x.get("symbol", "")]
        for text in texts:
            words.update(re.split(r"[^a-z]+", str(text).lower()))
    for form in model["forms"]:
        words.update(re.split(r"[^a-z]+", form["q"].lower()))
    return words


# Words saying money, a rate or a share, which a model's name may write of
# any input that is one: no noun of another thing.
MONEY_OR_RATE = {"cost", "costs", "price", "charge", "fee", "expense", "rate", "ratio", "fraction", "share",
                 "percentage", "percent", "proportion"}
# Words after a noun saying what it is of.
OF_WORDS = ("of", "in", "at", "on")


def texts_of(procedure):
    """Every word the capability's own texts write."""
    texts = [procedure.get("name", ""), procedure["key"], procedure.get("topic", ""), procedure.get("method") or ""]
    texts += procedure.get("keywords", []) + procedure.get("templates", []) + procedure.get("questions", [])
    for x in procedure["inputs"] + procedure.get("outputs", []):
        texts += [x.get("meaning", ""), x.get("symbol", "")]
    words = set()
    for text in texts:
        words.update(re.split(r"[^a-z]+", str(text).lower()))
    return words


def last_symbol_words(model):
    """The last piece of every input's symbol in the model: nouns of a thing
    the model names ("stock" of safety_stock, "capacity")."""
    return sorted({i["symbol"].lower().split("_")[-1] for p in model["procedures"] for i in p["inputs"]})


def counted_words(procedure):
    """(word, symbol) of each optional input whose meaning writes what its
    word is of after it ("number of servers"), where no required input's
    symbol is that word alone."""
    required = {i["symbol"].lower() for i in procedure["inputs"] if i.get("required", True)}
    for i in procedure["inputs"]:
        if i.get("required", True):
            continue
        words = re.split(r"[^a-z]+", i.get("meaning", "").lower())
        for w, after in zip(words, words[1:]):
            if len(w) > 2 and after in OF_WORDS and w not in required:
                yield w, i["symbol"]
                break


def head_noun_cases(question, key, inputs, procedure, rng, nouns):
    own = texts_of(procedure)
    mine = [n for n in nouns if n not in own and n not in MONEY_OR_RATE and len(n) > 3 and not n.endswith("ed")]
    cases = []
    for word, symbol in counted_words(procedure):
        if symbol in inputs or not mine:
            continue
        v = unlike(rng, inputs)
        body = question.rstrip(".")
        cases.append(("a model's noun before the word of what an input counts",
                      f"{body}, {rng.choice(mine)} {word} = {v}.", key, inputs, symbol, ("never", v)))
    return cases


def plain_name_words(name):
    """The words of a documented name, where each is a plain word in small
    letters of two or more; none where a symbol or an abbreviation writes it."""
    words = name.split()
    if not words or any(not re.fullmatch(r"[a-z]{2,}", w) for w in words):
        return []
    return words


def foreign_cases(question, key, inputs, procedure, rng, nouns):
    cases = []
    for _, name_end, _, _, name in named_values(question, inputs):
        start = max(question.rfind(",", 0, name_end), question.rfind(" with ", 0, name_end) + 5)
        words = plain_name_words(question[start + 1:name_end].strip())
        if not words:
            continue
        v = unlike(rng, inputs)
        noun = rng.choice(nouns)
        before = f"{noun} {words[-1]}"
        after = f"{words[0]} {noun}"
        body = question.rstrip(".")
        cases.append(("another thing's noun before an input's word", f"{body}, {before} = {v}.", key, inputs,
                      name, ("never", v)))
        cases.append(("an input's word before another thing's noun", f"{body}, {after} = {v}.", key, inputs,
                      name, ("never", v)))
        cases.append(("another thing's name in a sentence of its own",
                      f"{body}. The {before} is {v}.", key, inputs, name, ("never", v)))
    return cases


def qualified_cases(question, key, inputs, procedure, rng, words):
    cases = []
    # An owner's word and a participle qualify whatever they stand before;
    # any other word, only as the model writes it.
    qualifiers = [q for q in QUALIFIERS
                  if all(w in words or w.endswith(("'s", "ed")) or w == "the" for w in q.split())]
    for name_at, name_end, _, value_end, name in named_values(question, inputs):
        start = max(question.rfind(",", 0, name_end), question.rfind(" with ", 0, name_end) + 5)
        plain = plain_name_words(question[start + 1:name_end].strip())
        if not plain or name_at != start + 2:
            continue
        qualifier = rng.choice(qualifiers)
        asked = question[:name_at] + qualifier + " " + question[name_at:]
        cases.append(("an input's name qualified as the model's texts do", asked, key, inputs, name,
                      ("holds", inputs[name])))
        # Words saying whose or which value it is, before the whole name of
        # an input the question must give ("warehouse lambda = 12", "the
        # latest ordering cost = 100"): the name is still the input's.
        required = any(i.get("symbol") == name and i.get("required", True)
                       for i in procedure.get("inputs", []))
        if required:
            whose = rng.choice(WHOSE_OR_WHICH)
            asked = question[:name_at] + whose + " " + question[name_at:]
            cases.append(("a required input's whole name after words of whose or which", asked, key,
                          inputs, name, ("holds", inputs[name])))
    return cases


def verdict_of(case, read, answered, ours):
    cls, _, _, inputs, name, (kind, value) = case
    others_wrong = ours and any(k in inputs and not same(x, inputs[k]) for k, x in read.items())
    if kind == "never":
        wrong = ours and any(same(x, value) for x in read.values())
    else:
        wrong = not ours or name not in read or not same(read[name], value)
    if wrong or (answered and others_wrong):
        return "wrong answered" if answered else "wrong pre-filled"
    if answered:
        return "answered"
    return "placed" if read else "left unread"


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)
    words = model_words(model)
    nouns = [n for n in NOUNS if n not in words]
    model_nouns = last_symbol_words(model)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += foreign_cases(question, key, inputs, procedures[key], rng, nouns)
        cases += head_noun_cases(question, key, inputs, procedures[key], rng, model_nouns)
        cases += qualified_cases(question, key, inputs, procedures[key], rng, words)
    judge_sampled(probe, cases, verdict_of,
                  ("answered", "placed", "left unread", "wrong answered", "wrong pre-filled"),
                  full, seed, SAMPLE)


if __name__ == "__main__":
    main()
