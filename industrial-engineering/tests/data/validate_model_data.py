#!/usr/bin/python3
"""Checks the generated model data document against everything known of it.

    validate_model_data.py MODEL_DATA.json [--origin ORIGIN.json]

Checks the layout of the text, the top-level values, the kinds table, every
procedure record against the capability table, the documented questions with
their checks, the labels and the reading terms, and every final count exactly.
With --partial (content still being written) a count that depends on missing
content need only stay within its final value while what is present must still
be consistent.
Prints a summary of what is present and, with --origin, which texts were given
and which authored. Exits 1 on any failure.
"""

import argparse
import collections
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import model_data_facts as facts  # noqa: E402
from capability_table import CAPABILITIES, CHOICES  # noqa: E402

LIST_RE = r"\[(?:[^\[\]]|\[[^\[\]]*\])*\]"
NUMBER_RE = r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?"
TOKEN_RE = re.compile(rf"{LIST_RE}|{NUMBER_RE}|\w+|[^\w\s]")
STATED_NUMBER_RE = re.compile(rf"(?<![\w/.\-]){NUMBER_RE}(?![\w])")
ANY_NUMBER_RE = re.compile(NUMBER_RE)


class Report:
    def __init__(self, partial=False):
        self.failures = []
        self.lines = []
        self.partial = partial

    def fail(self, where, message):
        self.failures.append(f"{where}: {message}")

    def expect(self, condition, where, message):
        if not condition:
            self.fail(where, message)
        return condition

    def count(self, where, name, present, final, complete):
        """An exact count, or, with --partial while content is still being
        written, at most the final count until that content is complete."""
        complete = complete or not self.partial
        if complete:
            self.expect(present == final, where, f"{name}: {present}, expected {final}")
        else:
            self.expect(present <= final, where, f"{name}: {present}, more than the final {final}")
        self.lines.append(f"  {name}: {present} of {final}" + ("" if complete else " (content incomplete)"))


# ---------------------------------------------------------------------------
# The text


def read_document(raw, report):
    """The parsed document, or None when the bytes are not ASCII JSON."""
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError as error:
        report.fail("layout", f"not ASCII: {error}")
        return None
    report.expect("\n" not in text and "\r" not in text, "layout", "the document is not one line")
    report.expect("\\" not in text, "layout", "the document holds an escaped character")

    def no_duplicates(pairs):
        keys = [k for k, _ in pairs]
        if len(keys) != len(set(keys)):
            report.fail("layout", f"a key is written twice in an object with keys {keys}")
        return dict(pairs)

    try:
        document = json.loads(text, object_pairs_hook=no_duplicates)
    except json.JSONDecodeError as error:
        report.fail("layout", f"not JSON: {error}")
        return None
    canonical = json.dumps(document, sort_keys=True, separators=(", ", ": "), ensure_ascii=True)
    if canonical != text:
        at = next((i for i, (a, b) in enumerate(zip(canonical, text)) if a != b), min(len(canonical), len(text)))
        report.fail("layout", f"keys unsorted or separators not ', ' and ': ' near {text[max(0, at - 40):at + 40]!r}")
    return document


def check_top_level(document, report):
    report.expect(set(document) == facts.TOP_LEVEL_KEYS, "document", f"top-level keys {sorted(document)}")
    report.expect(document.get("model") == facts.MODEL, "document", "model")
    report.expect(document.get("distribution") == facts.DISTRIBUTION, "document", "distribution")
    report.expect(document.get("version") == facts.VERSION, "document", "version")
    report.expect(document.get("relations") == [], "document", "relations must be []")
    report.expect(document.get("skipped") == [], "document", "skipped must be []")


def check_kinds(kinds, report):
    expected = {
        name: {"difference": difference, "dim": dim.split(), "unit": unit}
        for name, dim, unit, difference in facts.KINDS
    }
    report.expect(list(kinds) == sorted(expected), "kinds", f"{len(kinds)} kinds, expected the {len(expected)} of the table")
    for name, kind in kinds.items():
        if report.expect(kind == expected.get(name), f"kinds.{name}", f"{kind} differs from the table"):
            continue
    report.lines.append(f"  kinds: {len(kinds)} of {len(expected)}")


# ---------------------------------------------------------------------------
# Procedure records


def tokens(question):
    return TOKEN_RE.findall(question)


def stated_numbers(question):
    """Numbers that state a value, outside lists: not glued to a word."""
    without_lists = re.sub(LIST_RE, " ", question)
    return [float(t) for t in STATED_NUMBER_RE.findall(without_lists)]


def every_number(question):
    """Every number written in the question, in lists and words included."""
    return [float(t) for t in ANY_NUMBER_RE.findall(question)]


def list_elements(text):
    return ANY_NUMBER_RE.findall(text)


def check_record_shape(record, report):
    key = record.get("key", "?")
    where = f"procedures.{key}"
    report.expect(set(record) == facts.PROCEDURE_KEYS, where, f"keys {sorted(record)}")
    report.expect(re.fullmatch(r"ie_[a-z0-9_]+", key) is not None, where, "key must be ie_ and snake_case")
    report.expect(record.get("native") is True, where, "native must be true")
    report.expect(record.get("conditions") == [] and record.get("equations") == [], where, "conditions and equations must be []")
    for name in ("name", "method", "primary", "topic", "structured_example"):
        report.expect(isinstance(record.get(name), str), where, f"{name} must be a text")
    for name in ("assumptions", "keywords", "questions", "templates"):
        value = record.get(name)
        report.expect(isinstance(value, list) and all(isinstance(v, str) and v for v in value), where, f"{name} must be texts")


def check_signature(record, report):
    """Inputs and outputs against the capability table."""
    key = record["key"]
    where = f"procedures.{key}"
    if not report.expect(key in CAPABILITIES, where, "not a capability of the model"):
        return
    _, inputs, outputs = CAPABILITIES[key]
    got_inputs = [(i.get("symbol"), i.get("type"), i.get("required")) for i in record["inputs"]]
    report.expect(got_inputs == inputs, where, f"inputs {got_inputs}, expected {inputs}")
    got_outputs = [o.get("symbol") for o in record["outputs"]]
    report.expect(got_outputs == outputs, where, f"outputs {got_outputs}, expected {outputs}")
    symbols = [i.get("symbol") for i in record["inputs"]]
    report.expect(len(symbols) == len(set(symbols)), where, "input symbols repeat")
    report.expect(len(got_outputs) == len(set(got_outputs)), where, "output symbols repeat")
    for item in record["inputs"]:
        at = f"{where}.inputs.{item.get('symbol')}"
        expected_keys = {"kind", "meaning", "required", "symbol", "type"}
        if item.get("type") == "choice":
            expected_keys.add("choices")
            report.expect(item.get("choices") == CHOICES.get((key, item.get("symbol"))), at, "choices")
        report.expect(set(item) == expected_keys, at, f"keys {sorted(item)}")
        report.expect(item.get("kind") == "number", at, "kind must be number")
        report.expect(isinstance(item.get("meaning"), str), at, "meaning must be a text")
    for item in record["outputs"]:
        at = f"{where}.outputs.{item.get('symbol')}"
        report.expect(set(item) == {"expr", "kind", "meaning", "symbol"}, at, f"keys {sorted(item)}")
        report.expect(item.get("kind") == "number" and item.get("expr") is None, at, "kind number, expr null")
        report.expect(isinstance(item.get("meaning"), str), at, "meaning must be a text")


def check_texts(record, report):
    """The record's texts, each as far as it is written."""
    key = record["key"]
    where = f"procedures.{key}"
    topic = record["topic"]
    if topic:
        report.expect(topic in facts.TOPICS, where, f"unknown topic {topic!r}")
        display = CAPABILITIES.get(key, ("",))[0]
        report.expect(topic.split(" / ")[0] == display.lower(), where, f"topic {topic!r} is not under {display!r}")
    outputs = [o["symbol"] for o in record["outputs"]]
    if record["primary"]:
        report.expect(record["primary"] in outputs, where, f"primary {record['primary']!r} is not an output")
    within(report, where, "keywords", record["keywords"], facts.KEYWORDS_PER_RECORD)
    within(report, where, "assumptions", record["assumptions"], facts.ASSUMPTIONS_PER_RECORD)
    within(report, where, "inputs", record["inputs"], facts.INPUTS_PER_RECORD, required=True)
    within(report, where, "outputs", record["outputs"], facts.OUTPUTS_PER_RECORD, required=True)
    keywords = record["keywords"]
    report.expect(len(keywords) == len(set(keywords)), where, "a keyword repeats")
    for keyword in keywords:
        report.expect(keyword == keyword.lower().strip(), where, f"keyword {keyword!r} is not lower case and trimmed")
    if record["questions"]:
        required = sum(1 for i in record["inputs"] if i["required"])
        expected = 5 if required >= 2 else 4
        report.expect(len(record["questions"]) == expected, where, f"{len(record['questions'])} questions, expected {expected}")
    report.expect(record["templates"] == record["questions"][:1], where, "templates must be [first question]")
    if record["structured_example"]:
        check_structured_example(record, report)


def within(report, where, name, items, bounds, required=False):
    low, high = bounds
    if items or required:
        report.expect(low <= len(items) <= high, where, f"{len(items)} {name}, expected {low} to {high}")


def check_structured_example(record, report):
    """solve('<key>', name=value, ...): declared inputs in declared order, every
    required one, each value written as its type is."""
    key = record["key"]
    where = f"procedures.{key}.structured_example"
    text = record["structured_example"]
    head = f"solve('{key}', "
    if not report.expect(text.startswith(head) and text.endswith(")"), where, f"{text!r}"):
        return
    body = text[len(head) : -1]
    pattern = re.compile(rf"(\w+)=({LIST_RE}|'[a-z]+'|{NUMBER_RE})(?:, |$)")
    pairs, at = [], 0
    while at < len(body):
        match = pattern.match(body, at)
        if not report.expect(match is not None, where, f"cannot read {body[at:]!r}"):
            return
        pairs.append(match.groups())
        at = match.end()
    types = {i["symbol"]: i for i in record["inputs"]}
    names = [name for name, _ in pairs]
    order = [i["symbol"] for i in record["inputs"] if i["symbol"] in names]
    report.expect(names == order, where, f"names {names} not declared inputs in declared order")
    missing = [i["symbol"] for i in record["inputs"] if i["required"] and i["symbol"] not in names]
    report.expect(not missing, where, f"required inputs missing: {missing}")
    for name, value in pairs:
        item = types.get(name)
        if item is None:
            continue
        kind = item["type"]
        if kind in ("number", "integer"):
            ok = re.fullmatch(NUMBER_RE, value) is not None
            if kind == "integer":
                ok = ok and re.fullmatch(r"-?\d+", value) is not None
        elif kind == "vector":
            ok = re.fullmatch(rf"\[{NUMBER_RE}(, {NUMBER_RE})*\]", value) is not None
        elif kind == "matrix":
            row = rf"\[{NUMBER_RE}(, {NUMBER_RE})*\]"
            ok = re.fullmatch(rf"\[{row}(, {row})*\]", value) is not None
        else:
            ok = value.startswith("'") and value[1:-1] in item.get("choices", [])
        report.expect(ok, where, f"{name}={value} is not written as a {kind}")


def check_procedures(procedures, report):
    keys = [p.get("key") for p in procedures]
    report.expect(keys == sorted(keys), "procedures", "not sorted by key")
    report.expect(len(keys) == len(set(keys)), "procedures", "a key repeats")
    report.count("procedures", "procedure records", len(procedures), facts.PROCEDURES, True)
    for record in procedures:
        check_record_shape(record, report)
        check_signature(record, report)
        check_texts(record, report)

    inputs = [i for p in procedures for i in p["inputs"]]
    outputs = [o for p in procedures for o in p["outputs"]]
    report.count("procedures", "inputs", len(inputs), facts.INPUTS, True)
    report.count("procedures", "outputs", len(outputs), facts.OUTPUTS, True)
    types = collections.Counter((i["type"], i["required"]) for i in inputs)
    for pair, final in facts.INPUT_TYPES.items():
        report.expect(types.get(pair, 0) == final, "procedures", f"{pair} inputs: {types.get(pair, 0)}, expected {final}")

    def complete(field):
        return all(p[field] for p in procedures)

    for field in ("name", "method", "primary", "topic", "keywords", "assumptions", "questions", "structured_example"):
        done = sum(1 for p in procedures if p[field])
        report.lines.append(f"  records with {field}: {done} of {facts.PROCEDURES}")
    meanings = sum(1 for item in inputs + outputs if item["meaning"])
    report.lines.append(f"  input and output meanings: {meanings} of {facts.INPUTS + facts.OUTPUTS}")

    assumptions = [len(p["assumptions"]) for p in procedures]
    report.count("procedures", "assumptions", sum(assumptions), facts.ASSUMPTIONS, complete("assumptions"))
    for n, final in facts.RECORDS_BY_ASSUMPTION_COUNT.items():
        report.count("procedures", f"records with {n} assumptions", assumptions.count(n), final, complete("assumptions"))

    names = [p["name"] for p in procedures if p["name"]]
    report.expect(len(names) == len(set(names)), "procedures", "a name repeats")
    by_key = {p["key"]: p["name"] for p in procedures}
    for topic, keys in facts.DISPLAY_ORDER.items():
        if all(by_key.get(key) for key in keys):
            ordered = sorted(keys, key=lambda key: by_key[key].lower())
            report.expect(ordered == keys, "procedures", f"names of {topic} sort as {ordered}, not in the listed order")
    first = sum(1 for p in procedures if p["primary"] and p["primary"] == p["outputs"][0]["symbol"])
    report.count("procedures", "primary is the first output", first, facts.PRIMARY_IS_FIRST_OUTPUT, complete("primary"))
    topics = {p["topic"] for p in procedures if p["topic"]}
    report.count("procedures", "topic values used", len(topics), len(facts.TOPICS), complete("topic"))
    five = sum(1 for p in procedures if len(p["questions"]) == 5)
    four = sum(1 for p in procedures if len(p["questions"]) == 4)
    report.count("procedures", "records with five questions", five, facts.RECORDS_WITH_FIVE_QUESTIONS, complete("questions"))
    report.count("procedures", "records with four questions", four, facts.RECORDS_WITH_FOUR_QUESTIONS, complete("questions"))
    optional = 0
    for p in procedures:
        named = set(re.findall(r"(\w+)=", p["structured_example"]))
        optional += any(i["symbol"] in named for i in p["inputs"] if not i["required"])
    report.count(
        "procedures", "examples naming optional inputs", optional, facts.EXAMPLES_NAMING_OPTIONAL_INPUTS,
        complete("structured_example"),
    )


# ---------------------------------------------------------------------------
# Documented questions


def check_forms(document, report, origin=None):
    procedures = document["procedures"]
    forms = document["forms"]
    by_question = collections.defaultdict(list)
    for form in forms:
        by_question[form.get("q")].append(form)
    owners = collections.defaultdict(list)
    for record in procedures:
        for question in record["questions"]:
            owners[question].append(record["key"])
    for question, keys in owners.items():
        report.expect(len(keys) == 1, "questions", f"{question!r} is a question of {keys}")
        report.expect(len(by_question.get(question, [])) == 1, "forms", f"{question!r} has {len(by_question.get(question, []))} forms")
    for question in by_question:
        report.expect(question in owners, "forms", f"{question!r} is no procedure's question")

    outcomes = collections.Counter()
    stated = collections.Counter()
    checks = 0
    for record in procedures:
        record_forms = [by_question[q][0] for q in record["questions"] if len(by_question.get(q, [])) == 1]
        if not record_forms or len(record_forms) != len(record["questions"]):
            continue
        check_question_order(record, record_forms, report)
        for form in record_forms:
            outcomes[form.get("outcome")] += 1
            if form.get("outcome") == "SOLVED":
                checks += check_answered_form(record, form, report, stated, questions_authored(origin, record["key"]))
            else:
                report.expect(set(form) == {"outcome", "q"}, f"forms.{record['key']}", f"{form.get('outcome')} keys {sorted(form)}")

    complete = all(p["questions"] for p in procedures)
    report.count("forms", "forms", len(forms), facts.FORMS, complete)
    for outcome, final in facts.FORM_OUTCOMES.items():
        report.count("forms", f"{outcome} forms", outcomes[outcome], final, complete)
    report.count("forms", "checks", checks, facts.CHECKS, complete)
    report.count("forms", "stated numbers", stated["number"], facts.STATED_NUMBERS, complete)
    report.count("forms", "stated strings", stated["string"], facts.STATED_STRINGS, complete)


def check_question_order(record, forms, report):
    key = record["key"]
    where = f"forms.{key}"
    required = [i["symbol"] for i in record["inputs"] if i["required"]]
    expected = ["SOLVED", "SOLVED"] + (["NEEDS_INPUT"] if len(required) >= 2 else []) + ["UNRECOGNIZED_FORMAT", "INVALID_INPUT"]
    got = [f.get("outcome") for f in forms]
    if not report.expect(got == expected, where, f"outcomes {got}, expected {expected}"):
        return
    first = forms[0]
    report.expect(forms[-2]["q"] == first["q"][:-1] + ", colour = 3.", where, "the UNRECOGNIZED_FORMAT question is not the first with ', colour = 3'")
    if len(required) >= 2:
        needs = forms[2]["q"]
        last = required[-1]
        report.expect(last in first.get("inputs", {}), where, f"the first question does not state {last}")
        left_out = without_clause(first["q"], first.get("inputs", {}).get(last))
        report.expect(needs in left_out, where, f"NEEDS_INPUT {needs!r} is not the first question without its {last} clause")
    invalid = forms[-1]["q"]
    report.expect(invalid not in (forms[0]["q"], forms[1]["q"]), where, "the INVALID_INPUT question repeats an answered one")


def value_positions(question, value):
    """Start and end of each place where the question states the value."""
    if isinstance(value, str):
        if value.startswith("["):
            return [(m.start(), m.end()) for m in re.finditer(LIST_RE, question) if m.group() == value]
        return [(m.start(1), m.end(1)) for m in re.finditer(rf"= ({re.escape(value)})(?=[,.])", question)]
    without_lists = re.sub(LIST_RE, lambda m: " " * len(m.group()), question)
    return [(m.start(), m.end()) for m in STATED_NUMBER_RE.finditer(without_lists) if float(m.group()) == value]


def without_clause(question, value):
    """The question with one clause stating the value left out, for each place
    that states it (a value written twice gives two candidates)."""
    results = []
    for start, end in value_positions(question, value) if value is not None else []:
        clause = question.rfind(", ", 0, start)
        if clause >= 0:
            results.append(question[:clause] + question[end:])
    return results


def questions_authored(origin, key):
    """Whether the questions of a capability were written here (the authoring
    rules apply) or given (kept as they are). Without origin data, authored."""
    if origin is None:
        return True
    entry = origin["capabilities"].get(key, {})
    return entry.get("fields", {}).get("questions") != "given"


def check_answered_form(record, form, report, stated, authored):
    """An answered question: its inputs, where it states them, and its checks.
    Returns the number of checks. The rule that a stated number is written only
    once holds for the questions written here, but for the worked example's
    own question; a given question may break it, and then that value gets no
    check."""
    key = record["key"]
    question = form.get("q", "")
    where = f"forms.{key}: {question!r}"
    if not report.expect(set(form) == {"checks", "inputs", "key", "outcome", "q"}, where, f"keys {sorted(form)}"):
        return 0
    report.expect(form["key"] == key, where, f"key {form['key']!r}")
    inputs = form["inputs"]
    declared = {i["symbol"]: i for i in record["inputs"]}
    unknown = [name for name in inputs if name not in declared]
    report.expect(not unknown, where, f"inputs not declared: {unknown}")
    missing = [i["symbol"] for i in record["inputs"] if i["required"] and i["symbol"] not in inputs]
    report.expect(not missing, where, f"required inputs not stated: {missing}")

    # Where each value stands: a stated value reads from one place only, and a
    # single number must not equal any other number of the question.
    numbers = every_number(question)
    positions = {}
    for name, value in inputs.items():
        item = declared.get(name)
        if item is None:
            continue
        if item["type"] in ("number", "integer"):
            stated["number"] += 1
            if not report.expect(isinstance(value, float), where, f"{name} must be stated as a float, not {value!r}"):
                continue
            if numbers.count(value) != 1:
                # Only the question of the worked example may have to repeat a value.
                first = question == record["questions"][0]
                report.expect(not authored or first, where, f"the value {value!r} of {name} is written {numbers.count(value)} times")
                continue
        else:
            stated["string"] += 1
            if not report.expect(isinstance(value, str), where, f"{name} must be stated as a text"):
                continue
            if item["type"] == "choice":
                report.expect(value in item.get("choices", []), where, f"{value!r} is not a choice of {name}")
            else:
                report.expect(value.startswith("[") and value.endswith("]"), where, f"{name} must be a list text")
        spans = value_positions(question, value)
        if report.expect(len(spans) == 1, where, f"the value {value!r} of {name} stands at {len(spans)} places"):
            positions[name] = spans[0]

    checks = form["checks"]
    low, high = facts.CHECKS_PER_FORM
    report.expect(isinstance(checks, list) and low <= len(checks) <= high, where, f"{len(checks)} checks")
    expected = expected_check_count(inputs, declared, positions)
    report.expect(len(checks) == min(expected, high), where, f"{len(checks)} checks, expected {min(expected, high)}")
    seen = set()
    base_tokens = tokens(question)
    for check in checks:
        at = f"{where} check {check.get('q')!r}"
        if not report.expect(set(check) == {"inputs", "q"}, at, f"keys {sorted(check)}"):
            continue
        changed = [n for n in inputs if check["inputs"].get(n, object()) != inputs[n]]
        report.expect(set(check["inputs"]) == set(inputs), at, "does not restate the same inputs")
        if not report.expect(len(changed) == 1, at, f"changes {changed}, expected one input"):
            continue
        name = changed[0]
        new = check["inputs"][name]
        report.expect(type(new) is type(inputs[name]), at, f"{name} changes its JSON type")
        report.expect(tellable_change(inputs[name], new), at, f"changes {name} too little to tell apart")
        check_tokens = tokens(check["q"])
        differ = [i for i, (a, b) in enumerate(zip(base_tokens, check_tokens)) if a != b]
        report.expect(len(check_tokens) == len(base_tokens) and len(differ) == 1, at, "must differ from the question in one place")
        if name in positions:
            start, end = positions[name]
            report.expect(check["q"][:start] == question[:start], at, f"changes the question before the value of {name}")
            report.expect(check["q"].endswith(question[end:]), at, f"changes the question after the value of {name}")
        if isinstance(new, str):
            old_items, new_items = list_elements(inputs[name]), list_elements(new)
            moved = [i for i, (a, b) in enumerate(zip(old_items, new_items)) if a != b]
            report.expect(len(old_items) == len(new_items) and len(moved) == 1, at, "must change one list element")
            report.expect(new in check["q"], at, f"does not state {new!r}")
            target = (name, tuple(moved))
        else:
            target = (name,)
        report.expect(target not in seen, at, "checks the same value twice")
        seen.add(target)
    return len(checks)


def tellable_change(old, new):
    """A reader compares a value read with a stated one within a millionth, so
    a check must change its value (or list element) by more than that."""
    def apart(a, b):
        return abs(a - b) > 1e-6 * max(abs(a), abs(b), 1e-300)

    if isinstance(old, str) and isinstance(new, str):
        pairs = list(zip(list_elements(old), list_elements(new)))
        return all(apart(float(a), float(b)) for a, b in pairs if a != b)
    if isinstance(old, (int, float)) and isinstance(new, (int, float)):
        return apart(float(old), float(new))
    return True


def expected_check_count(inputs, declared, positions):
    """One check per stated number and per list element, but none for a
    number the question writes more than once (it has no position)."""
    count = 0
    for name, value in inputs.items():
        item = declared.get(name)
        if item is None or name not in positions:
            continue
        if item["type"] in ("number", "integer"):
            count += 1
        elif item["type"] in ("vector", "matrix"):
            count += len(list_elements(value))
    return count


# ---------------------------------------------------------------------------
# Labels and terms


def check_labels(labels, kinds, report):
    complete = len(labels) == facts.LABELS
    report.count("labels", "labels", len(labels), facts.LABELS, complete)
    roles = set(facts.LABEL_ROLES) | {"plain"}
    for phrase, value in labels.items():
        where = f"labels.{phrase}"
        if not report.expect(isinstance(value, list) and len(value) == 2 and all(isinstance(v, str) for v in value), where, f"{value!r}"):
            continue
        report.expect(phrase == phrase.lower() and phrase == phrase.strip() and "  " not in phrase, where, "not lower case and single-spaced")
        report.expect(1 <= len(phrase.split()) <= 6, where, "one to six words")
        report.expect(value[0] in kinds, where, f"kind {value[0]!r} is not a kind")
        report.expect(value[0] != "luminous_intensity", where, "no kind uses luminous intensity")
        report.expect(value[1] in roles, where, f"unknown role {value[1]!r}")
    for phrase, value in facts.TELLING_LABELS.items():
        if complete or phrase in labels:
            report.expect(labels.get(phrase) == value, f"labels.{phrase}", f"{labels.get(phrase)!r}, expected {value}")
    valid = [v for v in labels.values() if isinstance(v, list) and len(v) == 2]
    words = collections.Counter(len(p.split()) for p in labels)
    for n, final in facts.LABEL_WORD_COUNTS.items():
        report.count("labels", f"labels of {n} words", words[n], final, complete)
    kinds_used = collections.Counter(v[0] for v in valid)
    report.count("labels", "label kinds", len(kinds_used), facts.LABEL_KINDS, complete)
    for kind, final in facts.LABEL_KIND_COUNTS.items():
        report.count("labels", f"{kind} labels", kinds_used[kind], final, complete)

    others = [n for kind, n in kinds_used.items() if kind not in facts.LABEL_KIND_COUNTS]
    if complete and others:
        fewest = min(facts.LABEL_KIND_COUNTS.values())
        report.expect(max(others) <= fewest, "labels", f"a kind outside the most used ones has {max(others)} labels")
    plain = sum(1 for v in valid if v[1] == "plain")
    report.count("labels", "plain labels", plain, facts.PLAIN_LABELS, complete)
    roles_used = {v[1] for v in valid}
    report.count("labels", "roles", len(roles_used), len(roles), complete)


def check_terms(terms, kinds, report):
    if not report.expect(isinstance(terms, dict) and set(terms) == set(facts.TERMS), "terms", f"keys {sorted(terms)}"):
        return
    complete = all(len(terms[name]) == final for name, final in facts.TERMS.items())
    for name, final in facts.TERMS.items():
        report.count("terms", f"terms {name}", len(terms[name]), final, complete)
    for entry in terms["context"]:
        ok = isinstance(entry, dict) and set(entry) == {"phrase", "tag"} and all(isinstance(v, str) and v for v in entry.values())
        report.expect(ok, "terms.context", f"{entry!r}")
    tags = {e.get("tag") for e in terms["context"] if isinstance(e, dict)}
    report.count("terms", "context tags", len(tags), facts.CONTEXT_TAGS, complete)
    for entry in terms["implied"]:
        ok = isinstance(entry, dict) and set(entry) == {"kind", "phrase", "role", "unit", "value"}
        ok = ok and entry["kind"] in kinds and isinstance(entry["value"], (int, float)) and isinstance(entry["unit"], str)
        report.expect(ok, "terms.implied", f"{entry!r}")
    report.expect(isinstance(terms["kind_tags"], dict), "terms.kind_tags", "must be an object")
    for kind, tag in dict(terms["kind_tags"]).items():
        report.expect(kind in kinds and isinstance(tag, str), "terms.kind_tags", f"{kind!r}: {tag!r}")
    for name in ("refine", "role_default_tags", "sign", "unsupported"):
        report.expect(all(isinstance(v, str) and v for v in terms[name]), f"terms.{name}", "must be texts")
    # The tags that wording, kinds and roles name are the situation tags of "context".
    for tag in list(dict(terms["kind_tags"]).values()) + list(terms["role_default_tags"]):
        report.expect(tag in tags, "terms", f"tag {tag!r} is set by no context phrase")
    roles = set(facts.LABEL_ROLES) | {"plain"}
    for entry in terms["implied"]:
        if isinstance(entry, dict):
            report.expect(entry.get("role") in roles, "terms.implied", f"unknown role {entry.get('role')!r}")
    phrases = [e.get("phrase") for e in terms["context"] if isinstance(e, dict)]
    phrases += [e.get("phrase") for e in terms["implied"] if isinstance(e, dict)]
    phrases += list(terms["refine"]) + list(terms["sign"]) + list(terms["unsupported"])
    for phrase in phrases:
        ok = isinstance(phrase, str) and phrase == phrase.lower().strip() and "  " not in phrase
        report.expect(ok, "terms", f"phrase {phrase!r} is not lower case and single-spaced")
    context = [(e.get("phrase"), e.get("tag")) for e in terms["context"] if isinstance(e, dict)]
    report.expect(len(context) == len(set(context)), "terms.context", "an entry repeats")


# ---------------------------------------------------------------------------
# Summary of given and authored texts


def origin_lines(origin):
    lines = ["origin of the capability texts (given / authored / missing), by topic:"]
    by_area = collections.defaultdict(lambda: collections.defaultdict(collections.Counter))
    for entry in origin["capabilities"].values():
        for field, state in entry["fields"].items():
            by_area[entry["area"]][field][state] += 1
    for area in sorted(by_area):
        fields = by_area[area]
        total = sum(fields["name"].values())
        cells = []
        for field, states in fields.items():
            cells.append(f"{field} {states['given']}/{states['authored']}/{states['missing']}")
        lines.append(f"  {area} ({total}): " + ", ".join(cells))
    return lines


def validate(raw, origin=None, partial=False):
    """Every check over the document's bytes; returns the report."""
    report = Report(partial)
    document = read_document(raw, report)
    if document is not None:
        check_top_level(document, report)
        kinds = document.get("kinds", {})
        check_kinds(kinds, report)
        check_procedures(document.get("procedures", []), report)
        check_forms(document, report, origin)
        check_labels(document.get("labels", {}), kinds, report)
        check_terms(document.get("terms", {}), kinds, report)
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("document")
    parser.add_argument("--origin")
    parser.add_argument("--partial", action="store_true", help="accept content still being written")
    args = parser.parse_args()
    origin = json.loads(pathlib.Path(args.origin).read_text()) if args.origin else None
    report = validate(pathlib.Path(args.document).read_bytes(), origin, args.partial)
    print("model data:")
    for line in report.lines:
        print(line)
    if origin:
        for line in origin_lines(origin):
            print(line)
    print("origin of the tables: kinds given (all 51 rows); labels given for the listed telling rows, "
          f"the other {max(0, facts.LABELS - len(facts.TELLING_LABELS))} written here; reading terms written here")
    for failure in report.failures:
        print(f"FAIL {failure}")
    print(f"{len(report.failures)} failures")
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
