#!/usr/bin/python3
"""Writes the checks of answered questions by the house rule.

    fill_checks.py [FILE ...]      (default: every capability source)

For each SOLVED question, one check per stated number and per list element;
at most MAX_CHECKS, the single numbers first and the list elements shared out
over the lists. A form reads from a typed question only the values that its
checks confirm, so every stated number gets one. A check the question already
has keeps its new text (a hand-chosen value stays), one the rule leaves out is
dropped, and a question whose checks follow the rule is left as it is.

A whole number goes up by 1 (by one in its second digit from a million on, so
a reader can tell it apart); any other value v becomes 1.37 v + 0.1 (three
decimals), a value below 0.05 grows by half instead, and a fraction stays
below 1. A value written more than once in the question gets no check: it
cannot show which input it belongs to.

The written checks are a proposal: review them like any other edit.
"""

import decimal
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import format_sources  # noqa: E402
import model_sources  # noqa: E402

MAX_CHECKS = 12
NUMBER = re.compile(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


def plain(value):
    """A number as a person writes it: no exponent, no trailing zeros."""
    text = format(decimal.Decimal(repr(value)).normalize(), "f")
    return text


def changed(text):
    if re.fullmatch(r"-?\d+", text):
        # Up by 1, unless a reader could not tell that from the value itself
        # (it compares within a millionth): then up in the second digit.
        value = int(text)
        if abs(value) + 1 < 1_000_000:
            return str(value + 1)
        return str(value + 10 ** (len(str(abs(value))) - 2))
    value = float(text)
    if abs(value) < 0.05:
        return plain(float(f"{value * 1.5:.3g}"))
    new = round(1.37 * value + 0.1, 3)
    if 0 < value < 1 <= new:
        new = float(f"{(1 + value) / 2:.12g}")  # halfway to 1: a fraction stays one
    return plain(new)


def proposed_checks(capability, form):
    question, inputs = form["q"], form["inputs"]
    every = [float(t) for t in NUMBER.findall(question)]
    places = []  # (start of the value in the question, input, element index or None, text)
    for name, value in inputs.items():
        if isinstance(value, str) and not value.startswith("["):
            continue  # a choice word is never checked
        if not isinstance(value, str) and every.count(float(value)) != 1:
            continue  # written twice: no check can tell which input it is
        start, end = model_sources.value_span(capability, question, name, value)
        if isinstance(value, str):
            places.extend((start, name, index, item) for index, item in enumerate(NUMBER.findall(value)))
        else:
            places.append((start, name, None, question[start:end]))
    singles = [p for p in places if p[2] is None]
    lists = {}
    for place in places:
        if place[2] is not None:
            lists.setdefault(place[1], []).append(place)
    chosen = list(singles)
    budget = MAX_CHECKS - len(chosen)
    while budget > 0 and any(lists.values()):
        for name in list(lists):
            if lists[name] and budget > 0:
                chosen.append(lists[name].pop(0))
                budget -= 1
    chosen.sort(key=lambda p: (p[0], -1 if p[2] is None else p[2]))
    return [[name, changed(text)] if index is None else [name, index, changed(text)] for _, name, index, text in chosen]


def place_of(check):
    """What a check edits: the input, and the element for a list."""
    return tuple(check[:-1])


def merged_checks(capability, form):
    """The rule's checks, each keeping the new text of an existing check of the
    same place; an existing check the rule leaves out (the cap) is dropped."""
    existing = {place_of(check): check for check in form.get("checks", [])}
    merged = [existing.get(place_of(check), check) for check in proposed_checks(capability, form)]
    for place in existing.keys() - {place_of(check) for check in merged}:
        print(f"{form['q']!r}: check of {list(place)} dropped")
    return merged


def main():
    data = pathlib.Path(__file__).resolve().parent.parent
    files = [pathlib.Path(f) for f in sys.argv[1:]] or sorted((data / "capabilities").glob("*/*.json"))
    for path in files:
        capability = model_sources.Capability(path, model_sources.read_json(path))
        forms = capability.record.get("forms", [])
        todo = []
        for form in forms:
            if form.get("outcome") == "SOLVED":
                checks = merged_checks(capability, form)
                if checks != form.get("checks"):
                    form["checks"] = checks
                    todo.append(form)
        if not todo:
            continue
        path.write_text(format_sources.layout(capability.record) + "\n", encoding="utf-8")
        print(f"{path.name}: checks written for {len(todo)} questions")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except model_sources.SourceError as error:
        print(f"fill_checks: {error}", file=sys.stderr)
        sys.exit(1)
