#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one documented
"name = v" written after a word that makes the name another quantity than
the one its head noun names, or after a word that only says whose it is:

- a part or a change of it ("lost ordering cost = 100", "additional ...",
  "remaining ..."), a bound on it ("maximum ...", "peak ...") or a state of
  some of its things ("busy ...", "idle ..."), where no text of the
  capability writes that word: v goes on no input of the capability and
  every other documented value stays placed;
- the other party to a trade ("the supplier's ordering cost = 100"): alike,
  unless the name writes what passes from that party to the business;
- another kind of the thing the head noun names ("shortage cost",
  "repair time"), and the whole of what an input counts of one ("total
  variable cost" beside a variable cost per unit, or beside one counted
  per a time shorter than the year), and a time unit before a cost counted
  per order ("yearly ordering cost"): alike;
- the question's own business ("our ...", "the plant's ..."), and a kind
  said of a word of the input's own name that is not its head ("purchase
  order cost" for an ordering cost: the cost of an order that is a
  purchase), and the whole of one counted per year ("total demand" beside
  a demand per year, the whole its page answers for): the input still
  holds v.

Nothing is answered or pre-filled with a value not meant. Seeded; CI asks
one question in SAMPLE.

usage: other_quantity_words.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import re

from another_things_names import plain_name_words, texts_of
from probe_run import answered_forms, generator_arguments, judge_sampled, same
from value_owners import named_values

SAMPLE = 2
SEED = 20261216

ANOTHER = {
    "a part or a change of the quantity": ["lost", "backlogged", "unmet", "additional", "extra", "excess",
                                           "remaining", "incremental", "surplus"],
    "a bound on the quantity": ["maximum", "minimum", "peak", "max", "min", "potential"],
    "a state of some of its things": ["busy", "idle", "occupied", "unused"],
    "another party to the trade": ["the supplier's", "the vendor's", "the client's"],
    "another kind of the head noun": ["shortage", "overage", "disposal", "rush", "repair", "down"],
}
# The whole of what an input counts of one ("total variable cost" beside a
# variable cost per unit).
WHOLES = ["total", "system", "overall", "combined"]
OF_ONE = ("per unit", "of one ", "of each ", "each component")
# A count per a time shorter than the year, whose total is over another time.
SHORT_TIME = re.compile(r"per (hour|minute|second|day|week|month|quarter|shift|period)")
# A cost counted per occasion, whose "yearly ..." is the total over a year.
PER_OCCASION = ("per order", "per setup", "per run")
# What passes from a party to the business is the business's own.
PASSES = {"lead", "delivery", "price", "shipment", "demand", "order", "orders", "arrival"}
OWN = ["our", "the plant's", "our own"]
# What an order is, said of it inside a name whose head is another noun.
ORDER_KINDS = ["purchase", "purchasing"]


def cases_of(rng, question, key, inputs, procedure):
    own = texts_of(procedure)
    cases = []
    for name_at, name_end, _, _, name in named_values(question, inputs):
        start = max(question.rfind(",", 0, name_end), question.rfind(" with ", 0, name_end) + 5)
        plain = plain_name_words(question[start + 1:name_end].strip())
        if not plain or name_at != start + 2 or PASSES & set(plain):
            continue
        for cls, words in ANOTHER.items():
            mine = [w for w in words if w.split()[-1] not in own]
            if not mine:
                continue
            asked = question[:name_at] + rng.choice(mine) + " " + question[name_at:]
            cases.append((cls, asked, key, inputs, name, ("never", inputs[name])))
        meaning = next((i.get("meaning", "") for i in procedure["inputs"] if i.get("symbol") == name), "")
        whole = [w for w in WHOLES if w not in own]
        if whole and any(of in meaning for of in OF_ONE):
            asked = question[:name_at] + rng.choice(whole) + " " + question[name_at:]
            cases.append(("the whole of what counts of one", asked, key, inputs, name, ("never", inputs[name])))
        elif "per year" in meaning and not SHORT_TIME.search(meaning):
            for word in whole:
                asked = question[:name_at] + word + " " + question[name_at:]
                cases.append(("the whole of a year's count", asked, key, inputs, name, ("holds", inputs[name])))
        if any(of in meaning for of in PER_OCCASION):
            asked = question[:name_at] + rng.choice(["yearly", "monthly", "weekly"]) + " " + question[name_at:]
            cases.append(("the total over a time of a cost per occasion", asked, key, inputs, name,
                          ("never", inputs[name])))
        # A page with a result named by the kind and the head ("annual
        # purchase cost") may mean that result by the name: left out.
        bought_result = any("purchas" in o.get("symbol", "") + o.get("meaning", "") for o in procedure["outputs"])
        if (len(plain) >= 2 and plain[0] in ("order", "ordering") and not bought_result and
                name_end == name_at + len(" ".join(plain))):
            asked = (question[:name_at] + rng.choice(ORDER_KINDS) + " order " + " ".join(plain[1:]) +
                     question[name_end:])
            cases.append(("a kind of a word of the name, not of its head", asked, key, inputs, name,
                          ("holds", inputs[name])))
        # An input the question need not give keeps its own default where
        # other words than its name stand before it.
        if any(i.get("symbol") == name and i.get("required", True) for i in procedure["inputs"]):
            asked = question[:name_at] + rng.choice(OWN) + " " + question[name_at:]
            cases.append(("the question's own business", asked, key, inputs, name, ("holds", inputs[name])))
    return cases


def verdict_of(case, read, answered, ours):
    _, _, _, inputs, name, (kind, value) = case
    others_wrong = ours and any(k in inputs and k != name and not same(x, inputs[k]) for k, x in read.items())
    if kind == "never":
        wrong = ours and name in read and same(read[name], value)
    else:
        wrong = not ours or name not in read or not same(read[name], value)
    if wrong or others_wrong:
        return "wrong answered" if answered else "wrong pre-filled"
    if answered:
        return "answered"
    return "placed" if read else "left unread"


def main():
    full, seed, probe, procedures, model, rng = generator_arguments(SEED)
    cases = []
    for question, key, inputs in answered_forms(model, procedures):
        cases += cases_of(rng, question, key, inputs, procedures[key])
    judge_sampled(probe, cases, verdict_of,
                  ("answered", "placed", "left unread", "wrong answered", "wrong pre-filled"),
                  full, seed, SAMPLE)


if __name__ == "__main__":
    main()
