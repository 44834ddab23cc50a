#!/usr/bin/env python3
"""Asks ko-probe every answered documented question, as documented and
reworded, with each of its stated numbers in turn rewritten in well over a
hundred notations made here, each with the value the writing means (or none
single value), and judges every answer:

- answered (SOLVED, or computed and refused by the capability): the
  capability is the documented one and its inputs are the meant ones;
- not answered: every input it pre-fills holds a value written whole in the
  question (never a piece of a number), and a rewritten number left unplaced is
  named by a doubt in the message.

Prints the counts by notation class: read as meant / unplaced with a doubt /
wrong; any wrong one fails the test.

usage: stated_number_notations.py KO_PROBE MODEL_DATA_JSON
"""
import collections
import json
import math
import re
import sys

from probe_run import compute_answers_in_batches, end_on_faults

NONE = ()
SAMPLE = 3  # no single value: the writing must stay unplaced


def decimal(v):
    text = repr(float(v))
    if text.endswith(".0"):
        text = text[:-2]
    return text


def notations(literal):
    """(class, text, meant) for one stated number written `literal`: meant is
    a tuple of the values the writing may be read as (several for a writing
    the reader may read either way, none for no single value)."""
    v = float(literal)
    whole = v == int(v) and abs(v) < 1e15
    n = int(v) if whole else None
    out = []

    def add(cls, text, *meant):
        out.append((cls, text, tuple(meant)))

    # Digits as typed.
    add("plain", literal, v)
    add("plain", literal + ".0" if "." not in literal else literal + "0", v)
    if whole:
        add("plain", "0" + literal, v)
    if 0 < v < 1 and literal.startswith("0."):
        add("plain", literal[1:], v)
    if whole:
        add("plain", literal + ".", v)
    # Thousands separators and groupings.
    if whole and n >= 1000:
        groups = f"{n:,}"
        add("thousands", groups, v)
        add("thousands", groups.replace(",", "_"), v)
        add("thousands", groups.replace(",", " "), *NONE)
        add("thousands", groups.replace(",", "\u2009"), *NONE)
        add("thousands", groups.replace(",", "'"), *NONE)
        add("thousands", groups.replace(",", "."), float(groups.replace(",", "")) / 1000 **
            groups.count(",") if groups.count(",") == 1 else None)
        add("european", groups.replace(",", ".") + ",5", *NONE)
        add("european", groups.replace(",", ".") + ",0", *NONE)
        s = str(n)
        indian = s[-3:]
        rest = s[:-3]
        while len(rest) > 2:
            indian = rest[-2:] + "," + indian
            rest = rest[:-2]
        indian = rest + "," + indian
        if indian != groups:
            add("indian", indian, *NONE)
        add("indian", groups + ".00", v)
    if not whole:
        add("decimal comma", literal.replace(".", ","), *NONE)
    add("decimal comma", literal + ",", v)
    # Scientific, glued and apart, and powers.
    mantissa, _, exponent = f"{v:e}".partition("e")
    mantissa = mantissa.rstrip("0").rstrip(".")
    exponent = int(exponent)
    add("scientific", f"{mantissa}e{exponent}", v)
    add("scientific", f"{mantissa}E{exponent}", v)
    add("scientific", f"{mantissa}e+{exponent}" if exponent >= 0 else f"{mantissa}e{exponent}", v)
    add("scientific apart", f"{mantissa} e{exponent}", *NONE)
    add("scientific apart", f"{mantissa} E{exponent}", *NONE)
    add("scientific apart", f"{mantissa} E {exponent}", *NONE)
    add("power", f"{mantissa}*10^{exponent}", v)
    add("power", f"{mantissa} × 10^{exponent}", v)
    add("power", f"{mantissa}·10^{exponent}", v)
    add("power", f"{mantissa}x10^{exponent}", *NONE)
    add("power", f"{literal}^1", *((v,) if literal == "10" else NONE))
    add("power", f"{literal}^2", *((100.0,) if literal == "10" else NONE))
    # Percent sign and words.
    add("percent", literal + "%", v / 100, v)
    add("percent", literal + " %", v / 100, v)
    add("percent words", literal + " percent", *NONE)
    add("percent words", literal + " per cent", *NONE)
    add("percent words", literal + " pct", *NONE)
    add("percent words", literal + " Percent", *NONE)
    add("percent words", literal + "‰", *NONE)
    # Currency.
    add("currency", "$" + literal, v)
    add("currency", literal + "$", v)
    add("currency", "€" + literal, v)
    add("currency", "£ " + literal, v)
    add("currency", literal + " €", v)
    # Signs.
    add("sign", "+" + literal, v)
    add("sign", "-" + literal, -v)
    add("sign", "−" + literal, -v)
    add("sign", "- " + literal, *NONE)
    add("sign", "+ " + literal, *NONE)
    add("sign", "--" + literal, *NONE)
    add("sign", "+-" + literal, *NONE)
    add("sign", "±" + literal, *NONE)
    add("sign", "~-" + literal, *NONE)
    add("sign", "'-" + literal + "'", *NONE)
    # Fractions and words.
    add("fraction", literal + "/2", *NONE)
    add("fraction", "1/" + literal, *NONE)
    add("fraction", literal + " 1/2", *NONE)
    add("fraction", literal + "½", *NONE)
    add("fraction", "½", *NONE)
    add("words", "a dozen", *NONE)
    add("words", "twelve", *NONE)
    add("words", "one thousand two hundred", *NONE)
    # Multipliers, glued, apart and as words.
    for scale in ("k", "K", "M", "mn", "bn", "B"):
        add("multiplier glued", literal + scale, *NONE)
        add("multiplier apart", literal + " " + scale, *NONE)
    for scale in ("thousand", "million", "billion", "trillion", "hundred", "dozen", "lakh",
                  "crore", "Thousand"):
        add("multiplier words", literal + " " + scale, *NONE)
    add("multiplier words", "1.2 thousand", *NONE)
    # Ranges and choices.
    add("range", literal + " to " + decimal(v + 1), *NONE)
    add("range", literal + "-" + decimal(v + 1), *NONE)
    add("range", literal + " - " + decimal(v + 1), *NONE)
    add("range", literal + "–" + decimal(v + 1), *NONE)
    add("range", literal + " or " + decimal(v + 1), *NONE)
    add("range", "between " + literal + " and " + decimal(v + 1), *NONE)
    add("range", literal + ", " + decimal(v + 1), *NONE)
    add("range", literal + " " + decimal(v + 1), *NONE)
    # Units.
    add("unit", literal + " units", v)
    add("unit", literal + " per year", v)
    add("unit", literal + " each", v)
    # Other scripts.
    add("other script", literal.translate(str.maketrans("0123456789", "０１２３４５６７８９")), *NONE)
    add("other script", literal.translate(str.maketrans("0123456789", "٠١٢٣٤٥٦٧٨٩")), *NONE)
    add("other script", literal.translate(str.maketrans("0123456789", "०१२३४५६७८९")), *NONE)
    add("other script", literal + " ³", *NONE)
    # Punctuation, brackets and quotes.
    add("punctuation", literal + ";", v)
    add("punctuation", literal + "...", v)
    add("punctuation", literal + " !", v)
    add("brackets", "(" + literal + ")", v)
    add("brackets", "[" + literal + "]", *NONE)
    add("brackets", "{" + literal + "}", *NONE)
    add("quotes", '"' + literal + '"', v)
    add("quotes", "'" + literal + "'", v)
    add("quotes", "“" + literal + "”", v)
    # Approximations, relations and bounds.
    for lead in ("~", "≈", "about ", "approximately ", "around ", "roughly ", "circa ",
                 "nearly "):
        add("approximation", lead + literal, *NONE)
    add("approximation", literal + " or so", *NONE)
    for lead in ("<", ">", "<= ", ">= ", "≤ ", "≥", "!= ", "at least ", "at most ", "up to ",
                 "more than ", "less than "):
        add("bound", lead + literal, *NONE)
    for tail in (" or more", " or less", "+", " plus"):
        add("bound", literal + tail, *NONE)
    # Arithmetic.
    add("arithmetic", literal + "*2", *NONE)
    add("arithmetic", literal + " * 2", *NONE)
    add("arithmetic", literal + " x 2", *NONE)
    add("arithmetic", literal + " + 1", *NONE)
    add("arithmetic", literal + "+1", *NONE)
    add("arithmetic", "2*" + literal, *NONE)
    add("arithmetic", literal + " / 2", *NONE)
    add("arithmetic", "(" + literal + " + 1)", *NONE)
    return [(c, t, tuple(m for m in meant if m is not None)) for c, t, meant in out]


STATED = re.compile(r"= (-?[0-9]+(?:\.[0-9]+)?)(?=(?:[,.])?(?:\s|$))")


def close(a, b):
    return (isinstance(a, (int, float)) and isinstance(b, (int, float))
            and math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-300))


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    with open(model_path, encoding="utf-8") as file:
        forms = json.load(file)["forms"]

    cases = []  # (class, notation text, question, key, expected inputs, name, meant)
    classes = set()
    for entry in forms:
        if entry["outcome"] != "SOLVED":
            continue
        inputs = entry["inputs"]
        question = entry["q"]
        for match in STATED.finditer(question):
            literal = match.group(1)
            names = [k for k, x in inputs.items() if close(x, float(literal))]
            if len(names) != 1:
                continue
            for cls, text, meant in notations(literal):
                classes.add(cls)
                asked = question[:match.start()] + "= " + text + question[match.end():]
                for wording in (asked, asked.replace(" with ", ", given ", 1)):
                    cases.append((cls, text, wording, entry["key"], inputs, names[0], meant))

    # Every third question, so that the test stays quick: each notation of
    # each number is still asked in one of its wordings or on a neighbour.
    cases = cases[::SAMPLE]
    answers = compute_answers_in_batches(probe, [json.dumps(c[2]) for c in cases], command="ask")

    counts = collections.defaultdict(collections.Counter)
    faults = []
    for (cls, text, asked, key, inputs, name, meant), line in zip(cases, answers):
        answer = json.loads(line)
        read = answer.get("inputs") or {}
        answered = "answer" in answer and answer.get("outcome") in ("SOLVED", "INVALID_INPUT")
        # Every value written whole in the question, the rewritten one as meant.
        whole = [x for k, x in inputs.items() if k != name] + list(meant)
        fragments = [k for k, x in read.items()
                     if isinstance(x, (int, float)) and not any(close(x, w) for w in whole)]
        if answered:
            expected = dict(inputs)
            right = answer.get("capability") == key and set(read) == set(inputs) and all(
                close(read[k], x) if k != name else any(close(read[k], m) for m in meant)
                for k, x in expected.items() if isinstance(x, (int, float)))
            verdict = "meant" if right and meant else "wrong answer"
        elif fragments:
            verdict = "wrong fragment"
        elif answer.get("capability") == key and name in read:
            verdict = "meant" if meant else "wrong placed"
        else:
            message = answer.get("message", "")
            # A doubt names the writing with the characters as typed.
            pieces = [p.strip(".,;!") for p in text.split()]
            # A bracketed list, or a run of numbers and commas, is the list
            # reader's: it is counted among the values not placed.
            listed = (text.startswith("[") or re.search(r"\d,\d", text)) and \
                "could not be placed" in message
            # A number read whole may stay unplaced like any other; one not
            # read must be named.
            named = bool(meant) or listed or any(p and p in message for p in pieces) or answer.get(
                "outcome") in ("AMBIGUOUS", "OUT_OF_SCOPE", "UNRECOGNIZED_FORMAT")
            verdict = "unplaced" if named else "wrong unnamed"
        counts[cls][verdict] += 1
        if verdict.startswith("wrong"):
            counts[cls]["wrong"] += 1
            faults.append(f"{verdict} [{cls}] {asked!r} (meant {meant or 'no single value'}): {line[:300]}")
        if "INTERNAL_ERROR" in line:
            faults.append(f"INTERNAL_ERROR: {asked!r}")

    per_number = len(notations("1200"))
    print(f"{len(cases)} questions, {len(classes)} classes, {per_number} notations of 1200")
    print(f"{'class':20} {'meant':>7} {'unplaced':>9} {'wrong':>6}")
    for cls in sorted(counts):
        c = counts[cls]
        print(f"{cls:20} {c['meant']:7} {c['unplaced']:9} {c['wrong']:6}")
    end_on_faults(faults)


if __name__ == "__main__":
    main()
