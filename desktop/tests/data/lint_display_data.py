#!/usr/bin/python3
"""Checks the generated display data and model index against the model data.

    lint_display_data.py DISPLAY.json INDEX.json MODEL_DATA.json [--partial]

Checks the layout of both documents, their agreement with the model data
(names, outputs, questions, worked examples), the forms of their values, the
given texts byte for byte, and every final count. With --partial (texts still
being written) a count that depends on texts not yet written need only stay
within its final value, and the facts of the finished trees wait until every
tree is written; what is present must still be consistent.
Exits 1 on any failure.
"""

import argparse
import collections
import hashlib
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "industrial-engineering" / "tests" / "data"))

import model_data_facts as facts  # noqa: E402

TOP_LEVEL_KEYS = ["id", "dist", "display", "field", "summary", "version", "topics", "caps", "explain"]
CAP_KEYS = ["name", "kind", "purpose", "eq", "conditions", "outputs", "question", "math", "cond_math", "example"]
INDEX_KEYS = ["id", "display", "field", "summary", "version", "topics"]
DISPLAY_NAME = "Industrial Engineering and Supply Chain"
FIELD = "Engineering"
SUMMARY = (
    "inventory policies (EOQ, reorder point, safety stock, newsvendor), statistical process control, "
    "reliability, queueing, scheduling, forecasting accuracy, line balancing, learning curves and facility location"
)

CAPABILITIES = 94
EQ_PIECES = {0: 343, 1: 71, 2: 224}
EQ_PIECES_PER_CAP = (1, 21)
CONDITIONS = 250
CAPS_BY_CONDITION_COUNT = {1: 5, 2: 33, 3: 45, 4: 11}
CAPS_WITH_COND_MATH = 71
COND_MATH_TREES = 126
COND_MATH_NULLS = 67
OUTPUTS = 405
OUTPUTS_PER_CAP = (2, 10)
EXAMPLE_ENTRIES = 273
EXAMPLE_ENTRIES_PER_CAP = (1, 6)
OPTIONAL_INPUTS_WITHOUT_EXAMPLE = 18

# The finished trees, taken together.
KINDS_USED = {"g", "i", "n", "o", "p", "r", "t", "s", "_", "^", "^_", "f", "q", "L", "a", "d"}
SPACE_WIDTHS = {1.0, 0.25, 0.17}
BIG_OPERATORS = {"∑", "∏", "min", "max"}
ACCENTS = {"bar", "hat"}
DELIMITER_PAIRS = {("(", ")"), ("⌈", "⌉"), ("[", "]"), ("|", "|")}
FRACTIONS_WITHOUT_BAR = 2

# Given texts.
LITTLES_LAW = {
    "name": "Little's law",
    "kind": "procedure",
    "purpose": "L = lambda W: the average number in a system equals the arrival rate times the average time "
    "spent; give any two to get the third.",
    "eq": [["L = λ W", 0]],
    "conditions": ["exactly two of the three given", "consistent time units", "steady state"],
    "outputs": [
        {"symbol": "arrival_rate", "meaning": "lambda", "unit": ""},
        {"symbol": "number_in_system", "meaning": "L = lambda W", "unit": ""},
        {"symbol": "time_in_system", "meaning": "W = L/lambda", "unit": ""},
    ],
    "question": "Little's law with lambda = 12, average time in system = 0.5.",
    "math": ["g", [["i", "L"], ["o", "="], ["i", "λ"], ["i", "W"]]],
    "example": {"arrival_rate": ["12", ""], "time_in_system": ["0.5", ""]},
}
BREAK_EVEN_EQ = [["Q", 0], ["BE", 2], [" = F/(p - v),    R", 0], ["BE", 2], [" = p Q", 0], ["BE", 2]]

# The given trees, as the SHA-256 of their compact JSON (UTF-8): "key" for the
# formula, "key#i" for condition i.
GIVEN_TREES_FILE = pathlib.Path(__file__).with_name("given_trees.json")


class Report:
    def __init__(self, partial):
        self.partial = partial
        self.failures = []
        self.lines = []

    def expect(self, condition, where, message):
        if not condition:
            self.failures.append(f"{where}: {message}")
        return condition

    def count(self, name, present, final, complete):
        complete = complete or not self.partial
        if complete:
            self.expect(present == final, "count", f"{name}: {present}, expected {final}")
        else:
            self.expect(present <= final, "count", f"{name}: {present}, more than the final {final}")
        self.lines.append(f"  {name}: {present} of {final}" + ("" if complete else " (texts incomplete)"))


def read_strict(path, report):
    def no_duplicates(pairs):
        keys = [k for k, _ in pairs]
        report.expect(len(keys) == len(set(keys)), path.name, f"a key is written twice: {keys}")
        return dict(pairs)

    return json.loads(path.read_text(encoding="utf-8"), object_pairs_hook=no_duplicates)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def tree_hash(tree):
    return hashlib.sha256(compact(tree).encode("utf-8")).hexdigest()


def walk(tree):
    """Every node of a tree, depth first."""
    if not isinstance(tree, list) or not tree:
        return
    yield tree
    kind, args = tree[0], tree[1:]
    if kind == "g":
        for node in args[0]:
            yield from walk(node)
    elif kind in ("_", "^", "^_"):
        for node in args:
            yield from walk(node)
    elif kind == "f":
        yield from walk(args[0])
        yield from walk(args[1])
    elif kind == "q":
        for node in args[:2]:
            yield from walk(node)
    elif kind == "L":
        for node in args[1:]:
            yield from walk(node)
    elif kind == "a":
        yield from walk(args[1])
    elif kind == "d":
        yield from walk(args[2])


def well_formed(tree):
    """The desktop's own rules for a tree, in short: a fault text or None."""
    if not isinstance(tree, list) or not tree or not isinstance(tree[0], str):
        return f"not a node: {compact(tree)}"
    kind, n = tree[0], len(tree) - 1
    texts = {"i", "k", "n", "o", "p", "r", "t"}
    if kind == "g":
        return None if n >= 1 and isinstance(tree[1], list) else "g: row"
    if kind in texts:
        return None if n >= 1 and isinstance(tree[1], str) else f"{kind}: text"
    if kind == "s":
        return None if n >= 1 and isinstance(tree[1], (int, float)) and not isinstance(tree[1], bool) else "s: em"
    exact = {"_": 2, "^": 2, "^_": 3, "L": 3, "a": 2, "d": 3}
    least = {"f": 2, "q": 1}
    if (kind in exact and n == exact[kind]) or (kind in least and n >= least[kind]):
        if kind == "L" and not isinstance(tree[1], str):
            return "L: text"
        if kind == "a" and not isinstance(tree[1], str):
            return "a: text"
        if kind == "d" and not (isinstance(tree[1], str) and isinstance(tree[2], str)):
            return "d: text"
        return None
    return f"unknown node {kind} with {n} arguments"


def check_tree(tree, where, report):
    report.expect(isinstance(tree, list) and tree[:1] == ["g"], where, "the root is not a row")
    for node in walk(tree):
        fault = well_formed(node)
        if not report.expect(fault is None, where, f"{fault}"):
            return


def check_layout(display, index, report):
    report.expect(list(display) == TOP_LEVEL_KEYS, "display", f"top-level keys {list(display)}")
    report.expect(display.get("id") == facts.MODEL, "display", "id")
    report.expect(display.get("dist") == facts.DISTRIBUTION, "display", "dist")
    report.expect(display.get("display") == DISPLAY_NAME, "display", "display")
    report.expect(display.get("field") == FIELD, "display", "field")
    report.expect(display.get("summary") == SUMMARY, "display", "summary")
    report.expect(display.get("version") == facts.VERSION, "display", "version")
    report.expect(display.get("explain") == {}, "display", "explain is not empty")
    order = {t["name"]: t["caps"] for t in display.get("topics", [])}
    report.expect(list(order.items()) == list(facts.DISPLAY_ORDER.items()), "display", "topics not in display order")
    in_order = [key for keys in facts.DISPLAY_ORDER.values() for key in keys]
    report.expect(list(display.get("caps", {})) == in_order, "display", "caps not in topic order")

    report.expect(isinstance(index, list) and len(index) == 1, "index", "not one carried entry")
    entry = index[0] if isinstance(index, list) and index else {}
    report.expect(list(entry) == INDEX_KEYS, "index", f"keys {list(entry)}")
    for key, value in (("id", facts.MODEL), ("display", DISPLAY_NAME), ("field", FIELD), ("summary", SUMMARY),
                       ("version", facts.VERSION)):
        report.expect(entry.get(key) == value, "index", key)
    topics = entry.get("topics", [])
    report.expect([t.get("name") for t in topics] == list(facts.DISPLAY_ORDER), "index", "topic names or order")
    caps = display.get("caps", {})
    for topic in topics:
        report.expect(list(topic) == ["name", "caps"], f"index {topic.get('name')}", "topic keys")
        keys = [row[0] for row in topic.get("caps", [])]
        report.expect(keys == facts.DISPLAY_ORDER.get(topic.get("name")), f"index {topic.get('name')}", "keys")
        for row in topic.get("caps", []):
            report.expect(isinstance(row, list) and len(row) == 3 and all(isinstance(t, str) for t in row),
                          "index", f"row {row}")
            cap = caps.get(row[0], {})
            report.expect(row[1:] == [cap.get("name"), cap.get("kind")], "index", f"row {row} disagrees with caps")
        names = [row[1].lower() for row in topic.get("caps", [])]
        report.expect(names == sorted(names), f"index {topic.get('name')}", "names not in alphabetical order")


def check_caps(display, model, report):
    procedures = {p["key"]: p for p in model["procedures"]}
    caps = display.get("caps", {})
    eq_pieces = collections.Counter()
    conditions = collections.Counter()
    with_cond_math = trees = nulls = outputs = examples = without_example = 0
    missing = collections.Counter()
    for key, cap in caps.items():
        where = key
        procedure = procedures.get(key)
        if not report.expect(procedure is not None, where, "not a capability of the model data"):
            continue
        keys = list(cap)
        report.expect(keys == [k for k in CAP_KEYS if k in cap], where, f"keys out of order: {keys}")
        report.expect(set(keys) <= set(CAP_KEYS), where, f"unknown keys {set(keys) - set(CAP_KEYS)}")
        report.expect(cap.get("name") == procedure["name"], where, "name differs from the model data")
        report.expect(cap.get("kind") == "procedure", where, "kind")
        report.expect(cap.get("question") == procedure["questions"][0], where, "question is not the first question")
        report.expect(
            [(o["symbol"], o["meaning"]) for o in cap.get("outputs", [])]
            == [(o["symbol"], o["meaning"]) for o in procedure["outputs"]],
            where, "outputs differ from the model data")
        report.expect(all(o.get("unit") == "" for o in cap.get("outputs", [])), where, "an output unit is not empty")
        outputs += len(cap.get("outputs", []))
        report.expect(cap.get("conditions") == procedure["assumptions"], where, "conditions are not the assumptions")
        conditions[len(cap.get("conditions", []))] += 1

        declared = [i["symbol"] for i in procedure["inputs"]]
        example = cap.get("example", {})
        report.expect(list(example) == [s for s in declared if s in example], where,
                      "example names are not declared inputs in declared order")
        for i in procedure["inputs"]:
            if i["symbol"] not in example:
                report.expect(not i["required"], where, f"required input {i['symbol']} has no example")
                without_example += 1
        for name, value in example.items():
            report.expect(isinstance(value, list) and len(value) == 2 and all(isinstance(t, str) for t in value)
                          and value[1] == "", where, f"example {name}: {value}")
        examples += len(example)

        if "purpose" in cap:
            report.expect(isinstance(cap["purpose"], str) and cap["purpose"].strip(), where, "empty purpose")
        else:
            missing["purpose"] += 1
        if "eq" in cap:
            pieces = cap["eq"]
            report.expect(EQ_PIECES_PER_CAP[0] <= len(pieces) <= EQ_PIECES_PER_CAP[1], where, "eq pieces")
            for piece in pieces:
                ok = (isinstance(piece, list) and len(piece) == 2 and isinstance(piece[0], str)
                      and type(piece[1]) is int and piece[1] in EQ_PIECES)
                report.expect(ok, where, f"eq piece {piece}")
                if ok:
                    eq_pieces[piece[1]] += 1
        else:
            missing["eq"] += 1
        if "math" in cap:
            check_tree(cap["math"], f"{where} math", report)
        else:
            missing["math"] += 1
        if "cond_math" in cap:
            with_cond_math += 1
            report.expect(len(cap["cond_math"]) == len(cap.get("conditions", [])), where,
                          "cond_math is not as long as the conditions")
            for i, tree in enumerate(cap["cond_math"]):
                if tree is None:
                    nulls += 1
                else:
                    trees += 1
                    check_tree(tree, f"{where} cond_math {i}", report)
        report.expect("target" not in cap, where, "has a target")

    complete = not missing
    report.count("capabilities", len(caps), CAPABILITIES, True)
    report.lines.append(f"  texts still to write: {dict(missing) or 'none'}")
    for style, final in EQ_PIECES.items():
        report.count(f"eq pieces of style {style}", eq_pieces[style], final, complete)
    report.count("conditions", sum(n * c for n, c in conditions.items()), CONDITIONS, True)
    report.expect(dict(conditions) == CAPS_BY_CONDITION_COUNT, "count", f"conditions per capability {dict(conditions)}")
    report.count("capabilities with cond_math", with_cond_math, CAPS_WITH_COND_MATH, complete)
    report.count("condition trees", trees, COND_MATH_TREES, complete)
    report.count("condition nulls", nulls, COND_MATH_NULLS, complete)
    report.count("outputs", outputs, OUTPUTS, True)
    report.count("example entries", examples, EXAMPLE_ENTRIES, True)
    report.count("optional inputs without example", without_example, OPTIONAL_INPUTS_WITHOUT_EXAMPLE, True)
    return complete


def check_tree_facts(display, report):
    """What the finished trees use, taken together."""
    kinds, widths, operators, accents, pairs = set(), set(), set(), set(), set()
    no_bar = 0
    for cap in display.get("caps", {}).values():
        for tree in [cap.get("math")] + list(cap.get("cond_math", [])):
            for node in walk(tree):
                kind = node[0]
                kinds.add(kind)
                if kind == "s":
                    widths.add(node[1])
                elif kind == "L":
                    operators.add(node[1])
                elif kind == "a":
                    accents.add(node[1])
                elif kind == "d":
                    pairs.add((node[1], node[2]))
                elif kind == "f" and len(node) > 3 and node[3] == 0 and not isinstance(node[3], bool):
                    no_bar += 1
    report.expect(kinds == KINDS_USED, "trees", f"kinds used {sorted(kinds)}")
    report.expect(widths == SPACE_WIDTHS, "trees", f"space widths {sorted(widths)}")
    report.expect(operators == BIG_OPERATORS, "trees", f"big operators {sorted(operators)}")
    report.expect(accents == ACCENTS, "trees", f"accents {sorted(accents)}")
    report.expect(pairs == DELIMITER_PAIRS, "trees", f"delimiter pairs {sorted(pairs)}")
    report.expect(no_bar == FRACTIONS_WITHOUT_BAR, "trees", f"fractions without bar: {no_bar}")


def check_given_texts(display, report):
    caps = display.get("caps", {})
    little = caps.get("ie_littles_law", {})
    report.expect(little == LITTLES_LAW, "ie_littles_law", "differs from the given row")
    report.expect(caps.get("ie_break_even", {}).get("eq") == BREAK_EVEN_EQ, "ie_break_even", "eq differs")
    given = json.loads(GIVEN_TREES_FILE.read_text(encoding="utf-8"))
    for name, digest in given.items():
        key, _, condition = name.partition("#")
        cap = caps.get(key, {})
        tree = cap.get("math") if not condition else (cap.get("cond_math") or [None] * 5)[int(condition)]
        report.expect(tree is not None and tree_hash(tree) == digest, name, "differs from the given tree")
    report.lines.append(f"  given trees: {len(given)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("display")
    parser.add_argument("index")
    parser.add_argument("model")
    parser.add_argument("--partial", action="store_true", help="accept display texts still being written")
    args = parser.parse_args()
    report = Report(args.partial)
    display = read_strict(pathlib.Path(args.display), report)
    index = read_strict(pathlib.Path(args.index), report)
    model = json.loads(pathlib.Path(args.model).read_text(encoding="ascii"))
    check_layout(display, index, report)
    complete = check_caps(display, model, report)
    if (complete or not args.partial) and not report.failures:
        check_tree_facts(display, report)
    check_given_texts(display, report)
    print("display data:")
    for line in report.lines:
        print(line)
    for failure in report.failures:
        print(f"FAIL {failure}")
    print(f"{len(report.failures)} failures")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
