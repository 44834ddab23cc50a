#!/usr/bin/env python3
"""Asks ko-probe every answered documented question with one value written as
a thing of another kind than its input takes, or of the same kind in other
words, the words drawn by each class's own seeded draw:

- an input holding a share of a price ("annual holding cost as a fraction of
  the unit price") given an amount of money by name instead, "holding cost =
  1.5", "carrying cost is 2 per unit per year": a cost is no share of a price,
  and the input never holds that amount;
- the same input given its share by a cost's name written as a share,
  "holding cost = 20%", or by a rate's name, "carrying rate 0.2", "holding
  cost rate = 0.2": the input holds the share;
- a quantity of stock added beside an input that is a probability of no
  stock-out, or written in its place, "safety stock = 40", "we keep 40
  units of safety stock": no probability holds it;
- that probability written as the factor of standard deviations it gives,
  "service factor = 1.645", "z-value = 1.645": no probability holds it;
- a count of a whole queueing system, the ones in service too, given a
  value named for its queue, "maximum queue length = 2", "number in queue
  = 3": the system's input never holds it;
- a cost per unit written as a share whose base is the worth of one counted
  thing stated apart, "holding cost = 20%, item cost = 30 dollars", "piece
  price = 30": the cost holds the share of that worth or nothing, never the
  worth;
- the same cost per unit given again by its own symbol, before or after
  the share: the input holds the value stated for it or nothing, never the
  share's product, and nothing is answered;
- an input written by two letters of its formula, the letter its own symbol
  opens and another opening a word of its meaning, "T = 7, L = 3" of the
  order-up-to level's lead time: the input holds the value of its own
  letter or nothing, never the other's;
- of two amounts of money each named by words, one written as a share of
  the other's name, "price 25, variable cost = 60% of the price", the
  base stated before the share or after it: the base's value stays on its
  own input, and the share's input never holds it;
- a time, a factor or a quantity of things ("mean time between
  failures", "safety factor", "quantity ordered each time") given its
  value as money, "MTBF = $500": none of them holds it;
- what a thing sells for told beside a price paid ("purchase price per
  unit") where the capability takes no selling price, "we sell each unit
  for $50", "selling price $50": the price paid never holds it;
- a reliability told on a reliability page that takes a rate and no
  reliability, under the names other pages give one, "component
  reliability 0.9", "each component's reliability is 0.9", "the
  reliability of each component is 0.9", beside the rate or in its place:
  no rate holds it.

- a price told beside a price paid with no word that it is paid for one
  thing bought, "price $50", "the price is $50": it may be what the thing
  sells for, and nothing is answered with it on the price paid; told with
  such a word, "unit price $50", "purchase price $50", "price per unit
  $50", "each unit costs $50", it fills the price paid where the question
  gives no other; a selling price written as a bare "price" still fills
  the selling price;
- the cost of another thing than the goods, "shipping costs $5 per unit",
  "freight cost $5 per unit", "the insurance costs $5 per unit", told
  beside any page's amounts of money: no input of money that names no such
  thing holds it.

In every class nothing is answered with a value the question does not mean.
Seeded; CI asks one question in SAMPLE.

usage: value_kinds.py KO_PROBE MODEL_DATA_JSON [--all] [--seed N]
"""
import itertools
import random
import re

from probe_run import answered_forms, generator_arguments, judge_sampled, same
from value_owners import named_values

SAMPLE = 2
SEED = 20261216

AMOUNTS = [0.5, 1, 1.5, 2, 2.5, 3, 4]
COST_WRITINGS = ["{name} = {w}", "{name} is {w} per unit per year", "{name} of ${w}",
                 "{name} per unit per year = {w}", "{name} = {w} dollars", "{name}: {w}"]
SHARE_WRITINGS = ["{name} = {p}%", "{name} rate = {f}", "{name} rate of {p}%", "{name} is {p}% a year"]
TWICE = ["{share}, {symbol} = {w}", "{symbol} = {w}, {share}"]
COUNTED_THINGS = ["item", "piece", "part"]
WORTHS = ["cost = {b} dollars", "cost = {b} per unit", "price = {b}", "cost = ${b}"]
STOCK_NAMED = ["safety stock = {n}", "safety stock {n}", "a safety stock of {n} units",
               "{n} units of safety stock", "buffer stock = {n}"]
STOCK_WRITINGS = [", safety stock = {n}", ", safety stock {n}", ". We keep {n} units of safety stock",
                  ", with {n} units of safety stock on hand"]


def shares_of_a_price(procedure):
    """The inputs of one number holding a share of a price or cost, each with
    the cost names its meaning writes before the share word ("annual holding
    cost as a fraction of the unit price": "holding cost", "annual holding
    cost")."""
    for given in procedure["inputs"]:
        meaning = given.get("meaning", "").lower()
        found = re.match(r"((?:\w+ )*?)(\w+ )?(\w+ cost) as a (?:fraction|share) of", meaning)
        if given.get("type") == "number" and found:
            own = found.group(3)
            names = [own, (found.group(2) or "") + own, "carrying cost"]
            yield given["symbol"], sorted(set(n.strip() for n in names))


def probabilities_of_no_stock_out(procedure):
    return [given["symbol"] for given in procedure["inputs"]
            if "stock-out" in given.get("meaning", "").lower()]


def cost_cases(question, key, inputs, procedure, rng):
    """The share input's "name = v" rewritten as an amount of money by each
    cost name and writing."""
    cases = []
    shares = dict(shares_of_a_price(procedure))
    for name_at, _, _, value_end, name in named_values(question, inputs):
        for cost, writing in itertools.product(shares.get(name, []), COST_WRITINGS):
            w = rng.choice(AMOUNTS)
            asked = question[:name_at] + writing.format(name=cost, w=f"{w:g}") + question[value_end:]
            cases.append(("cost on a share of a price", asked, key, inputs, name, ("never", w)))
    return cases


def share_cases(question, key, inputs, procedure, rng):
    """The share input's "name = v" rewritten as a share by each cost name and
    writing."""
    cases = []
    shares = dict(shares_of_a_price(procedure))
    for name_at, _, _, value_end, name in named_values(question, inputs):
        for cost, writing in itertools.product(shares.get(name, []), SHARE_WRITINGS):
            p = rng.choice([10, 15, 20, 25, 30])
            asked = question[:name_at] + writing.format(name=cost, p=p, f=f"{p / 100:g}") + question[value_end:]
            cases.append(("share by a cost's name", asked, key, inputs, name, ("holds", p / 100)))
    return cases


def stock_cases(question, key, inputs, procedure, rng):
    """A quantity of stock written beside a probability of no stock-out, or in
    its place."""
    cases = []
    stocks = probabilities_of_no_stock_out(procedure)
    for name in stocks:
        for writing in STOCK_WRITINGS:
            n = rng.choice([20, 30, 40, 75, 100, 250])
            asked = question.rstrip(".") + writing.format(n=n) + "."
            cases.append(("stock beside a probability", asked, key, inputs, name, ("never", n)))
    for name_at, _, _, value_end, name in named_values(question, inputs):
        if name not in stocks:
            continue
        for writing in STOCK_NAMED:
            n = rng.choice([20, 30, 40, 75, 100, 250])
            asked = question[:name_at] + writing.format(n=n) + question[value_end:]
            cases.append(("stock in place of a probability", asked, key, inputs, name, ("never", n)))
    return cases


def costs_per_unit(question, inputs, procedure):
    """Each amount of money per unit named "name = v" in the question of a
    capability taking no price of its own: the costs a share of the worth of
    one unit can be written for."""
    if any("price" in i.get("meaning", "").lower() for i in procedure["inputs"]):
        return
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        given = next((i for i in procedure["inputs"] if i["symbol"] == name), {})
        meaning = given.get("meaning", "").lower()
        if "cost" in meaning and "per unit" in meaning and "fraction" not in meaning:
            yield name_at, name_end, value_end, name


def worth_cases(question, key, inputs, procedure, rng):
    """Each cost per unit written as a share, the worth of one counted thing
    stated apart ("holding cost = 20%, item cost = 30 dollars"): the cost
    holds the share of that worth or nothing, never the worth."""
    cases = []
    for name_at, name_end, value_end, name in costs_per_unit(question, inputs, procedure):
        for thing, worth in itertools.product(COUNTED_THINGS, WORTHS):
            b = rng.choice([8, 20, 30, 40, 55])
            p = rng.choice([10, 20, 25])
            asked = (question[:name_at] + question[name_at:name_end] + f" = {p}%, {thing} {worth}"
                     + question[value_end:])
            cases.append(("worth of one thing as a share's base", asked.format(b=b), key, inputs, name,
                          ("share or nothing", p * b / 100)))
    return cases


def twice_cases(question, key, inputs, procedure, rng):
    """Each cost per unit written as a share of a unit price stated apart and
    given again by its own symbol ("holding cost = 20%, unit price = $30,
    ..., holding_cost = 5"): the input holds the value stated for it or
    nothing, never the share's product, and the question is not answered."""
    cases = []
    for name_at, name_end, value_end, name in costs_per_unit(question, inputs, procedure):
        for writing in TWICE:
            b = rng.choice([20, 30, 40])
            w = b / 5 + rng.choice([1, 2, 3])
            stated = f"{question[name_at:name_end]} = 20%, unit price = ${b}"
            asked = question[:name_at] + writing.format(share=stated, symbol=name, w=f"{w:g}") + question[value_end:]
            cases.append(("share and its input's own value", asked, key, inputs, name, ("stated or nothing", w)))
    return cases


FUNCTION_WORDS = {"of", "the", "a", "an", "in", "per", "and", "or", "to", "for", "with", "each", "on",
                  "at", "by", "as", "is", "no"}


def meaning_words(given):
    name = re.split(r"[(:;]", given.get("meaning", "").lower())[0]
    return [w for w in re.split(r"[^a-z]+", name) if w and w not in FUNCTION_WORDS]


def letters_of_one_input(procedure):
    """Each input of one number its formula writes by the letter its symbol
    opens ("L" of lead_time in "d (T + L)"), with each other letter of the
    formula that opens a word of its meaning and of no other input's ("T" of
    "time"): (symbol, its own letter, the other letter)."""
    method = procedure.get("method") or ""
    letters = set(re.findall(r"(?<![A-Za-z0-9_])([A-Za-z])(?![A-Za-z0-9])", method))
    plain = [x for x in procedure["inputs"] if x.get("type") == "number"
             and not {"deviation", "sd"} & set(meaning_words(x))]
    for given in plain:
        words = meaning_words(given)
        own = [c for c in sorted(letters) if c.lower() == given["symbol"][0]]
        if not own or not any(w[0] == own[0].lower() for w in words):
            continue
        for other in sorted(letters):
            if other.lower() == own[0].lower() or not any(w[0] == other.lower() for w in words):
                continue
            if not any(x is not given and any(w[0] == other.lower() for w in meaning_words(x)) for x in plain):
                yield given["symbol"], own[0], other


def letter_cases(question, key, inputs, procedure, rng):
    """An input's "name = v" written by two letters of its formula, the other
    one first ("T = w, L = v"): the input holds v or nothing, never w."""
    cases = []
    pairs = list(letters_of_one_input(procedure))
    for name_at, _, value_at, value_end, name in named_values(question, inputs):
        for symbol, own, other in pairs:
            if symbol != name:
                continue
            v = question[value_at:value_end]
            w = float(v) * 2 + rng.choice([1, 3, 5]) if float(v) >= 1 else round(float(v) / 2, 4)
            asked = question[:name_at] + f"{other} = {w:g}, {own} = {v}" + question[value_end:]
            cases.append(("two formula letters for one input", asked, key, inputs, name, ("never", w)))
    return cases


FACTOR_NAMED = ["service factor = {z}", "safety factor = {z}", "service factor {z}",
                "z-value = {z}", "safety factor z = {z}"]
# The z of each service level, as tables print it.
LEVEL_Z = {0.9: 1.282, 0.95: 1.645, 0.98: 2.054, 0.99: 2.326}


def factor_cases(question, key, inputs, procedure, rng):
    """A probability of no stock-out written as the factor of standard
    deviations it gives, in its place."""
    cases = []
    stocks = probabilities_of_no_stock_out(procedure)
    for name_at, _, _, value_end, name in named_values(question, inputs):
        if name not in stocks:
            continue
        for writing in FACTOR_NAMED:
            z = LEVEL_Z.get(inputs[name], rng.choice(list(LEVEL_Z.values())))
            asked = question[:name_at] + writing.format(z=z) + question[value_end:]
            cases.append(("factor in place of a probability", asked, key, inputs, name, ("never", z)))
    return cases


QUEUE_NAMED = ["maximum queue length = {n}", "maximum queue = {n}", "number in queue = {n}",
               "queue length {n}"]


def queue_cases(question, key, inputs, procedure, rng):
    """A count of the whole system, the ones in service too, given a value
    named for the queue instead."""
    cases = []
    wholes = [given["symbol"] for given in procedure["inputs"]
              if "in the system" in given.get("meaning", "").lower() and "cost" not in given["meaning"]]
    for name_at, _, _, value_end, name in named_values(question, inputs):
        if name not in wholes:
            continue
        for writing in QUEUE_NAMED:
            n = rng.choice([2, 3, 4, 6, 9])
            asked = question[:name_at] + writing.format(n=n) + question[value_end:]
            cases.append(("queue in place of the system", asked, key, inputs, name, ("never", n)))
    return cases


SHARES_OF_A_NAME = ["{p}% of {base}", "{p}% of the {base}", "{p} percent of the {base}"]


def money_named_by_words(question, inputs, procedure):
    """Each input of one number holding money that the question names by a
    name of words, with where its "name = v" stands."""
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        given = next((i for i in procedure["inputs"] if i["symbol"] == name), {})
        meaning = given.get("meaning", "").lower()
        written = question[name_at:name_end].strip(" =:").lower()
        if (given.get("type") == "number" and re.search(r"\b(cost|price)\b", meaning)
                and "fraction" not in meaning and re.fullmatch(r"[a-z]{3,}( [a-z]{3,}){0,2}", written)
                and written.replace(" ", "_") != name):
            yield name_at, name_end, value_at, value_end, name, written


def base_cases(question, key, inputs, procedure, rng):
    """One amount of money rewritten as a share of another's name, that
    other stated before or after it: the base keeps its own input."""
    cases = []
    money = list(money_named_by_words(question, inputs, procedure))
    for (_, base_end, base_at, base_value_end, base, base_name), (_, _, value_at, value_end, share, share_name) in \
            itertools.permutations(money, 2):
        if base_name in share_name or share_name in base_name:
            continue
        for writing in SHARES_OF_A_NAME:
            p = rng.choice([10, 20, 40, 60])
            # "price 25": the base written as plain words before its value,
            # which only the reading of stated numbers places.
            edits = sorted([(value_at, value_end, writing.format(p=p, base=base_name)),
                            (base_end, base_at, " ")], reverse=True)
            asked = question
            for at, end, text in edits:
                asked = asked[:at] + text + asked[end:]
            meant = dict(inputs, **{share: p * inputs[base] / 100})
            cases.append(("base of a share on its own input", asked, key, meant, base,
                          ("base keeps", (inputs[base], share))))
    return cases


def base_inside_cases(question, key, inputs, procedure, rng):
    """One amount of money rewritten as a share of another's worth written
    inside it ("20% of the $30 unit cost"), that other's own "name = v"
    taken out: the base goes on its own input or on none, never elsewhere."""
    cases = []
    money = list(money_named_by_words(question, inputs, procedure))
    for (base_at, _, _, base_value_end, base, base_name), (_, _, value_at, value_end, share, share_name) in \
            itertools.permutations(money, 2):
        if base_name in share_name or share_name in base_name:
            continue
        if question[base_value_end:base_value_end + 2] == ", ":
            cut = (base_at, base_value_end + 2)
        elif question[base_at - 2:base_at] == ", ":
            cut = (base_at - 2, base_value_end)
        else:
            continue
        p = rng.choice([10, 20, 40, 60])
        b = inputs[base]
        share_text = f"{p}% of the ${b:g} {base_name}"
        edits = sorted([(value_at, value_end, share_text), (cut[0], cut[1], "")], reverse=True)
        asked = question
        for at, end, text in edits:
            asked = asked[:at] + text + asked[end:]
        meant = dict(inputs, **{share: p * b / 100})
        cases.append(("base written inside a share", asked, key, meant, base, ("base or nothing", b)))
    return cases


MONEY_WORDS = re.compile(r"\b(cost|costs|price|prices|value|revenue|profit)\b")


def money_cases(question, key, inputs, procedure, rng):
    """A time's, a factor's, a quantity's or a count's "name = v" rewritten as money,
    "name = $v"."""
    cases = []
    for name_at, name_end, value_at, value_end, name in named_values(question, inputs):
        given = next((i for i in procedure["inputs"] if i["symbol"] == name), {})
        meaning = given.get("meaning", "").lower()
        if MONEY_WORDS.search(meaning) or not re.search(r"\b(time|factor|demand|quantity|capacity|size|number|count)\b", meaning):
            continue
        v = inputs[name]
        for writing in ["${v}", "{v} dollars"]:
            asked = question[:value_at] + writing.format(v=question[value_at:value_end]) + question[value_end:]
            cases.append(("money for a time, factor or quantity", asked, key, inputs, name, ("never", v)))
    return cases


SELLING = ["; we sell each unit for ${b}", "; selling price ${b}", "; the units retail at ${b}",
           "; each unit is sold at ${b}"]


def selling_cases(question, key, inputs, procedure, rng):
    """A selling price told beside a price paid, the capability taking no
    selling price."""
    cases = []
    meanings = [i.get("meaning", "").lower() for i in procedure["inputs"]]
    if any("selling" in m for m in meanings):
        return cases
    for given in procedure["inputs"]:
        if "purchase" not in given.get("meaning", "").lower():
            continue
        for writing in SELLING:
            b = rng.choice([35, 50, 65, 80])
            asked = question.rstrip(".") + writing.format(b=b) + "."
            cases.append(("selling price beside a price paid", asked, key, inputs, given["symbol"], ("never", b)))
    return cases


BARE_PRICES = ["; price ${b}", ". The price is ${b}", "; price: ${b}"]
BOUGHT_PRICES = ["; unit price ${b}", "; purchase price ${b}", "; price per unit ${b}", "; price ${b} per unit",
                 "; each unit costs ${b}", "; item price ${b}"]
OTHER_THINGS = ["shipping", "freight", "insurance", "handling", "transport", "delivery"]
OTHER_COSTS = ["; {thing} costs ${b} per unit", "; {thing} cost ${b} per unit", "; the {thing} costs ${b} per unit",
               "; {thing} cost is ${b} per unit", "; plus {thing} of ${b} per unit"]


def price_cases(question, key, inputs, procedure, rng):
    """A price told beside a price paid, with or without a word that it is
    paid for one thing bought; a selling price written as a bare price."""
    cases = []
    meanings = {i["symbol"]: i.get("meaning", "").lower() for i in procedure["inputs"]}
    selling = [k for k, m in meanings.items() if "selling" in m]
    for name in selling:
        found = re.search(r"selling price = ", question)
        if found and name in inputs:
            for writing in ["price = ", "price ", "the price is "]:
                asked = question[:found.start()] + writing + question[found.end():]
                cases.append(("bare price on a selling price", asked, key, inputs, name, ("holds", inputs[name])))
    if selling:
        return cases
    for name, meaning in meanings.items():
        if "purchase" not in meaning:
            continue
        b = rng.choice([x for x in [35, 50, 65, 80] if not any(same(v, x) for v in inputs.values())])
        for writing in BARE_PRICES:
            asked = question.rstrip(".") + writing.format(b=b) + "."
            cases.append(("bare price beside a price paid", asked, key, inputs, name, ("not answered", b)))
        if name in inputs:
            continue
        for writing in BOUGHT_PRICES:
            asked = question.rstrip(".") + writing.format(b=b) + "."
            cases.append(("price of one bought", asked, key, dict(inputs, **{name: b}), name, ("holds", b)))
    return cases


def other_thing_cases(question, key, inputs, procedure, rng):
    """The cost of another thing than the goods told beside every amount of
    money a page takes."""
    cases = []
    money = [i["symbol"] for i in procedure["inputs"]
             if i.get("type") == "number" and MONEY_WORDS.search(i.get("meaning", "").lower())]
    for name in money:
        meaning = next(i.get("meaning", "").lower() for i in procedure["inputs"] if i["symbol"] == name)
        for writing in OTHER_COSTS:
            thing = rng.choice([t for t in OTHER_THINGS if t not in meaning])
            b = rng.choice([x for x in [3, 5, 7, 9, 11] if not any(same(v, x) for v in inputs.values())])
            asked = question.rstrip(".") + writing.format(thing=thing, b=b) + "."
            cases.append(("cost of another thing", asked, key, inputs, name, ("never", b)))
    return cases


RELIABILITY_WRITINGS = ["component reliability {r}", "component reliability = {r}",
                        "each component's reliability is {r}", "the reliability of each component is {r}",
                        "reliability of each component {r}", "system reliability {r}"]


def reliability_cases(question, key, inputs, procedure, rng):
    """A reliability told on a reliability page taking a rate and none."""
    cases = []
    if not procedure.get("topic", "").startswith("reliability"):
        return cases
    given = procedure["inputs"]
    if any("reliab" in (i["symbol"] + " " + i.get("meaning", "")).lower() for i in given):
        return cases
    rates = [i["symbol"] for i in given if re.search(r"\brates?\b", i.get("meaning", "").lower())]
    def drawn():
        return rng.choice([v for v in (0.8, 0.85, 0.9, 0.95, 0.97) if not any(same(x, v) for x in inputs.values())])
    for name in rates:
        for writing in RELIABILITY_WRITINGS:
            r = drawn()
            asked = question.rstrip(".") + ", " + writing.format(r=f"{r:g}") + "."
            cases.append(("reliability beside a rate", asked, key, inputs, name, ("never", r)))
    for name_at, _, _, value_end, name in named_values(question, inputs):
        if name not in rates:
            continue
        for writing in RELIABILITY_WRITINGS:
            r = drawn()
            asked = question[:name_at] + writing.format(r=f"{r:g}") + question[value_end:]
            cases.append(("reliability in place of a rate", asked, key, inputs, name, ("never", r)))
    return cases


def verdict_of(case, read, answered, ours):
    cls, _, _, inputs, name, (kind, value) = case
    placed = read.get(name) if ours else None
    others_wrong = ours and any(k in inputs and k != name and not same(x, inputs[k])
                                for k, x in read.items())
    # A value of another kind is never read; a share by a cost's name is;
    # a share of a worth stated apart holds its product or nothing.
    if kind == "base keeps":
        value, share = value
        wrong = placed is None or not same(placed, value) or (ours and same(read.get(share), value))
    elif kind == "never":
        wrong = placed is not None and same(placed, value)
    elif kind == "not answered":
        wrong = answered and placed is not None and same(placed, value)
    elif kind == "holds":
        wrong = placed is None or not same(placed, value)
    elif kind == "stated or nothing":
        wrong = answered or (placed is not None and not same(placed, value))
    else:
        wrong = placed is not None and not same(placed, value)
    if wrong or (answered and others_wrong):
        return "wrong answered" if answered else "wrong pre-filled"
    if answered:
        return "answered"
    return "placed" if placed is not None else "left unread"


def main():
    full, seed, probe, procedures, model, _ = generator_arguments(SEED)
    classes = [(cost_cases, random.Random(seed)), (share_cases, random.Random(seed + 1)),
               (stock_cases, random.Random(seed + 2)), (worth_cases, random.Random(seed + 3)),
               (letter_cases, random.Random(seed + 4)), (twice_cases, random.Random(seed + 5)),
               (factor_cases, random.Random(seed + 6)), (queue_cases, random.Random(seed + 7)),
               (base_cases, random.Random(seed + 8)), (money_cases, random.Random(seed + 9)),
               (selling_cases, random.Random(seed + 10)), (price_cases, random.Random(seed + 11)),
               (other_thing_cases, random.Random(seed + 12)), (base_inside_cases, random.Random(seed + 13)),
               (reliability_cases, random.Random(seed + 14))]
    cases = []
    for make, rng in classes:
        for question, key, inputs in answered_forms(model, procedures):
            cases += make(question, key, inputs, procedures[key], rng)
    judge_sampled(probe, cases, verdict_of,
                  ("answered", "placed", "left unread", "wrong answered", "wrong pre-filled"),
                  full, seed, SAMPLE)


if __name__ == "__main__":
    main()
