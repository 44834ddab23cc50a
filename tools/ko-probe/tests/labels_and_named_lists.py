#!/usr/bin/env python3
"""Asks ko-probe every answered documented question rewritten around a
number that labels one thing and around its lists, the words drawn
independently:

- a label closing the question, opening it or in a sentence after it,
  "..., for part 88.", "At machine 7, ...", "... This is for line 3.", its
  noun drawn from things a plant numbers that are no word of the
  capability's inputs: the number goes on no input;
- such a label whose noun is one of an input's own name, numbered there
  ("forecast for period 1": "... Forecast period 7.") or counted ("number
  of workstations": "... at station 7."): the number goes on no input;
- two lists each after its own name without "=", in the documented order
  and in the other ("weights [..] on demand [..]"), and with "=" in the
  other order, numbered things also lettered ("machine B times = [..],
  machine A times = [..]"): each list on its own input or on none;
- the same two lists written as plain numbers after their names closed by
  ":" or "are" ("machine 2 times: 2, 6, 2; machine 1 times: 5, 2, 1"), in
  either order: the documented answer, unchanged;
- the same two lists after owners' ordinals, the second leaving its noun
  out ("the second machine's times are 2, 6, 2 and the first's 5, 2, 1"),
  in either order: the documented answer, unchanged;
- the same two lists after a numbered or lettered owner's "'s", the second
  leaving the noun's own name out ("machine 2's times are 2, 6, 2 and
  machine 1's are 5, 2, 1", "machine B's .."), in either order, and with
  the list right after the "'s" ("Machine 2's 2, 6, 2 and machine 1's 5, 2,
  1"): the documented answer, unchanged;
- those lists numbered by a noun the capability never writes ("stage 2
  times: 2, 6, 2; stage 1 times: 5, 2, 1", "the second operation takes
  ..."), in either order: the documented answer, unchanged;
- a list followed by words of the capability's own name and a sentence
  asking for a result ("[..] in series. What is the reliability?"), or by
  the sentence alone: the list is its input's or no input's;
- a list followed by a word made up at random and that sentence: the list
  goes on no input, the word may change it.

In every class the other values stay placed as documented, and nothing is
answered or pre-filled with a value not meant. Prints the counts by class;
any wrong one fails the test. Seeded; CI asks one question in SAMPLE.

usage: labels_and_named_lists.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import json
import re
import string

from value_owners import judge_owner_cases, named_lists, unlike, words_of

SAMPLE = 4
SEED = 20261216

NOUNS = ["part", "line", "machine", "station", "job", "batch", "product", "cell", "order",
         "item", "lot", "stage", "site", "task", "model", "shop", "run", "step", "plant",
         "unit", "period", "server", "component", "sample", "bay", "dock", "aisle"]
POINTING = ["for", "on", "at", "in", "from"]
JOINS = [" and ", ", ", " on ", " with ", "; "]
AFTER = ["This is", "It is", "All of this is", "The figures are"]
NUMBER_WORDS = {"three", "four", "five", "seven", "eight", "nine", "twelve", "dozen", "hundred",
                "thousand"}
# Things a line numbers that no capability's inputs are named by.
STRANGE_NOUNS = ["stage", "station", "operation", "workcenter"]
OWN_LABELS = [", for {noun} {n}", " at {noun} {n}", ", work added at {noun} {n}",
              ". Find it for {noun} {n}", ". Forecast {noun} {n}"]
ASKS = ["What is the {meaning}?", "{Meaning}?", "Find the {meaning}.", "{Name}?"]


def sentence_after(rng, procedure):
    primary = next((o for o in procedure["outputs"] if o["symbol"] == procedure.get("primary")),
                   procedure["outputs"][0])
    meaning = re.split(r"[(:;,]", primary["meaning"])[0].strip()
    return rng.choice(ASKS).format(meaning=meaning, Meaning=meaning[:1].upper() + meaning[1:],
                                   Name=procedure["name"])


def own_name_words(procedure):
    """The words of the capability's name that name something: no number
    in words, which works on the value beside it."""
    return [w for w in re.findall(r"[a-z]+", procedure["name"].lower())
            if len(w) >= 4 and w not in NUMBER_WORDS]


def own_label_nouns(procedure):
    nouns = set()
    for given in procedure["inputs"]:
        name = given["meaning"].lower().split("(")[0]
        nouns.update(m.group(1) for m in re.finditer(r"\b([a-z]{3,}) \d+\b", name))
        if given["type"] == "integer":
            nouns.update(piece[:-1] for piece in given["symbol"].split("_")
                         if len(piece) > 4 and piece.endswith("s") and not piece.endswith("ss"))
    return nouns


def numbered_things(procedure, inputs):
    """(noun, how many) for each thing the capability's lists give a value of
    each of ("job" of "time of each job on machine 1"), where no input's
    symbol writes that noun."""
    pieces = {piece for given in procedure["inputs"] for piece in given["symbol"].lower().split("_")}
    found = {}
    for given in procedure["inputs"]:
        each = re.search(r"\beach ((?:[a-z]+ )*?[a-z]+)\b(?= on| in| of| at|[ (,]|$)", given["meaning"].lower())
        listed = inputs.get(given["symbol"])
        if not each or not isinstance(listed, list) or len(listed) < 2:
            continue
        noun = each.group(1).split()[-1]
        if noun not in pieces and noun + "s" not in pieces:
            found.setdefault(noun, len(listed))
    return sorted(found.items())


def plain_run(literal):
    """A flat list of three or more numbers written without its brackets
    ("5, 2, 1"), or None: fewer numbers are no list."""
    items = json.loads(literal)
    if len(items) < 3 or not all(isinstance(x, (int, float)) for x in items):
        return None
    return literal.strip("[]")


def made_up(rng):
    return "".join(rng.choice(string.ascii_lowercase) for _ in range(rng.randrange(5, 9)))


def cases_of(rng, question, inputs, procedure):
    """(class, question, inputs it may leave out, number that goes nowhere,
    inputs that must stay empty)."""
    out = []
    n = unlike(rng, inputs)
    # A noun that is a word of an input may name it: no label there.
    own = words_of(procedure)
    label = f"{rng.choice([w for w in NOUNS if w not in own and w + 's' not in own])} {n}"
    body = question.rstrip(".")
    out.append(("label closing the question", f"{body}, {rng.choice(POINTING)} {label}.",
                (), n, ()))
    opener = rng.choice(POINTING)
    out.append(("label opening the question",
                f"{opener.capitalize()} {label}, {question[0].lower()}{question[1:]}", (), n, ()))
    out.append(("label in a sentence after",
                f"{question} {rng.choice(AFTER)} {rng.choice(POINTING)} {label}.", (), n, ()))

    # A noun of an input's own name that the name numbers ("forecast for
    # period 1") or whose things it counts ("stations"): one of them
    # numbered is still a label.
    for noun in sorted(own_label_nouns(procedure)):
        for writing in OWN_LABELS:
            out.append(("label by the input's own noun", body + writing.format(noun=noun, n=n) + ".",
                        (), n, ()))

    # "for jobs 1, 2, 3": the things numbered in order are no values.
    for noun, count in numbered_things(procedure, inputs):
        numbers = ", ".join(str(k) for k in range(1, count + 1))
        out.append(("things numbered 1 to n", f"{body}, for {noun}s {numbers}.", (), None, ()))

    lists = list(named_lists(question, inputs))
    if len(lists) == 2:
        (a0, al, ae, a), (b0, bl, be, b) = lists
        name_a, name_b = question[a0:al - 3], question[b0:bl - 3]
        list_a, list_b = question[al:ae], question[bl:be]
        if question[ae:b0].strip() in (",", "and", ", and"):
            head, tail = question[:a0], question[be:]
            out.append(("lists named, documented order",
                        f"{head}{name_a} {list_a}{rng.choice(JOINS)}{name_b} {list_b}{tail}",
                        (a, b), None, ()))
            out.append(("lists named, other order",
                        f"{head}{name_b} {list_b}{rng.choice(JOINS)}{name_a} {list_a}{tail}",
                        (a, b), None, ()))
            out.append(("lists named with '=', other order",
                        f"{head}{name_b} = {list_b}, {name_a} = {list_a}{tail}", (a, b), None, ()))
            # Each list after its own name, closed by ":" or "are" and
            # written as plain numbers, in either order: the same answer.
            plain_a, plain_b = plain_run(list_a), plain_run(list_b)
            if plain_a and plain_b:
                for first, second, order in (((name_a, plain_a), (name_b, plain_b), "documented"),
                                             ((name_b, plain_b), (name_a, plain_a), "other")):
                    out.append((f"lists named with ':', {order} order",
                                f"{head}{first[0]}: {first[1]}; {second[0]}: {second[1]}{tail}",
                                (), None, ()))
                    out.append((f"lists named with 'are', {order} order",
                                f"{head}{first[0]} are {first[1]} and {second[0]} are {second[1]}{tail}",
                                (), None, ()))
    # "machine 1 times = [..], machine 2 times = [..]" in the other order,
    # the machines numbered or lettered ("machine B times = [..], machine A
    # times = [..]").
    numbered = re.search(r"\b([a-z]+) 1( [a-z]+)? = (\[[^\]]*\]), \1 2\2 = (\[[^\]]*\])", question)
    if numbered:
        noun, rest, list_a, list_b = numbered.group(1), numbered.group(2) or "", *numbered.groups()[2:]
        head, tail = question[:numbered.start()], question[numbered.end():]
        meant = tuple(k for k, x in inputs.items() if x in (json.loads(list_a), json.loads(list_b)))
        for one, two in (("1", "2"), ("A", "B")):
            out.append((f"lists numbered {one}, {two}, other order",
                        f"{head}{noun} {two}{rest} = {list_b}, {noun} {one}{rest} = {list_a}{tail}",
                        meant, None, ()))
            # The same with ":" or "are" and plain numbers: the number or
            # letter says which machine, whatever the order.
            plain_a, plain_b = plain_run(list_a), plain_run(list_b)
            if plain_a and plain_b:
                out.append((f"lists numbered {one}, {two} with ':', other order",
                            f"{head}{noun} {two}{rest}: {plain_b}; {noun} {one}{rest}: {plain_a}{tail}",
                            (), None, ()))
                out.append((f"lists numbered {one}, {two} with 'are', other order",
                            f"{head}{noun} {two}{rest} are {plain_b} and {noun} {one}{rest} are "
                            f"{plain_a}{tail}", (), None, ()))
        # "the second machine's times are 2, 6, 2 and the first's 5, 2, 1":
        # the owner's ordinal numbers the noun it leaves out, in either order.
        plain_a, plain_b = plain_run(list_a), plain_run(list_b)
        if plain_a and plain_b:
            out.append(("owner's ordinal, noun left out, other order",
                        f"{head}the second {noun}'s{rest} are {plain_b} and the first's {plain_a}{tail}",
                        (), None, ()))
            out.append(("owner's ordinal, noun left out, documented order",
                        f"{head}the first {noun}'s{rest} are {plain_a} and the second's {plain_b}{tail}",
                        (), None, ()))
            # "... and the other's 5, 2, 1": an owner no number names leaves
            # its list unread at worst, and never moves the numbered one.
            first_key = tuple(k for k, x in inputs.items() if x == json.loads(list_a))
            for word in ("other", "last", "remaining one"):
                out.append(("owner no number names beside a numbered one",
                            f"{head}the second {noun}'s{rest} are {plain_b} and the {word}'s {plain_a}{tail}",
                            first_key, None, ()))
        # "machine 2's times are 2, 6, 2 and machine 1's are 5, 2, 1": the
        # number or letter before an owner's "'s" says which, in either
        # order; it is no number of its own.
        if plain_a and plain_b:
            for one, two in (("1", "2"), ("A", "B")):
                out.append((f"owner numbered {one}, {two} with 's, other order",
                            f"{head}{noun} {two}'s{rest} are {plain_b} and {noun} {one}'s are {plain_a}{tail}",
                            (), None, ()))
                out.append((f"owner numbered {one}, {two} with 's, numbered order",
                            f"{head}{noun} {one}'s{rest} are {plain_a} and {noun} {two}'s are {plain_b}{tail}",
                            (), None, ()))
                # "Machine 2's 2, 6, 2 and machine 1's 5, 2, 1": the "'s"
                # closes the name as "are" does, the noun in any case.
                out.append((f"owner numbered {one}, {two} with 's and the list right after, other order",
                            f"{head}{noun.capitalize()} {two}'s {plain_b} and {noun} {one}'s {plain_a}{tail}",
                            (), None, ()))
        # The same lists numbered by a noun the capability never writes
        # ("stage 2 times: ..", "the second operation takes .."), in either
        # order: where the inputs differ by their number alone, the number
        # says which, never the order.
        stranger = [w for w in STRANGE_NOUNS if w not in own and w + "s" not in own]
        if stranger and plain_a and plain_b:
            other = rng.choice(stranger)
            writings = [("=", "{noun} {k}{rest} = {lst}", ", "), (":", "{noun} {k}{rest}: {lst}", "; "),
                        ("a verb", "the {nth} {noun} takes {lst}", " and "),
                        ("letters", "{noun} {letter}{rest} {lst}", "; ")]
            for how, writing, join in writings:
                one, two = ({"k": k, "nth": nth, "letter": letter, "noun": other, "rest": rest,
                             "lst": lst if how == "=" else plain}
                            for k, nth, letter, lst, plain in (("1", "first", "A", list_a, plain_a),
                                                               ("2", "second", "B", list_b, plain_b)))
                # A clause of its own verb follows a colon, not "with".
                opening = re.sub(r"\s+with\s+$", ": ", head) if how == "a verb" else head
                for order, (first, second) in (("numbered order", (one, two)),
                                               ("other order", (two, one))):
                    out.append((f"lists numbered by another noun, {how}, {order}",
                                f"{opening}{writing.format(**first)}{join}{writing.format(**second)}{tail}",
                                (), None, ()))
    if lists:
        name_at, list_at, list_end, name = lists[-1]
        if question[list_end:].strip() in (".", ""):
            ask = sentence_after(rng, procedure)
            head = question[:list_end]
            own = own_name_words(procedure)
            # Once a list is unread the others go only where their names say:
            # they may be left too.
            others = tuple(x[3] for x in lists)
            if own:
                out.append(("list, own words, sentence",
                            f"{head} in {rng.choice(own)}. {ask}", others, None, ()))
            out.append(("list, sentence", f"{head}. {ask}", (name,), None, ()))
            out.append(("list, unknown word, sentence",
                        f"{head} in {made_up(rng)}. {ask}", others, None, (name,)))
    return out


def main():
    judge_owner_cases(SEED, SAMPLE, lambda rng, question, key, inputs, procedure:
                      cases_of(rng, question, inputs, procedure))


if __name__ == "__main__":
    main()
