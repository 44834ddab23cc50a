"""Reads the readable sources of the model data and builds the stored document.

The sources under data/ are written for people: one file per capability, the
documented questions with their values, the checks as small edits. This module
turns them into the one-line JSON document the engine loads:

    load_sources(data_dir)   -> Sources     every file read, nothing derived yet
    build_document(sources)  -> dict        the document, keys in any order
    document_text(document)  -> str         one line, sorted keys, ASCII only
    origin_summary(sources)  -> dict        which texts were given and which authored

A source that cannot be turned into the document raises SourceError naming the
file and what is wrong; the build stops with that message.
"""

import json
import pathlib
import re

# Fields of a capability source that carry texts, in the order the summary lists them.
TEXT_FIELDS = (
    "name",
    "topic",
    "method",
    "primary",
    "inputs",
    "outputs",
    "assumptions",
    "keywords",
    "example",
    "questions",
    "checks",
)

# Desktop texts under "display" that a source may also list as authored; the
# model data does not carry them (the desktop's display data does).
DISPLAY_FIELDS = ("purpose", "eq", "math", "cond_math")

OUTCOMES = ("SOLVED", "NEEDS_INPUT", "UNRECOGNIZED_FORMAT", "INVALID_INPUT")

# Stated values in a question: a bracketed list (nested for a matrix) or a plain
# number that is not glued to a word ("M/M/1" states no value).
LIST_PATTERN = r"\[(?:[^\[\]]|\[[^\[\]]*\])*\]"
NUMBER_PATTERN = r"(?<![\w/.\-])-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?(?![\w])"
VALUE_RE = re.compile(f"{LIST_PATTERN}|{NUMBER_PATTERN}")
NUMBER_IN_LIST_RE = re.compile(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?")


class SourceError(Exception):
    pass


class Capability:
    """One capability source file: its parsed JSON and where it came from."""

    def __init__(self, path, record):
        self.path = path
        self.record = record

    @property
    def key(self):
        return self.record["key"]

    def fail(self, message):
        raise SourceError(f"{self.path}: {message}")


class Sources:
    def __init__(self, header, kinds, labels, terms, capabilities):
        self.header = header
        self.kinds = kinds
        self.labels = labels
        self.terms = terms
        self.capabilities = capabilities


def read_json(path):
    try:
        with open(path, encoding="utf-8") as stream:
            return json.load(stream, object_pairs_hook=_no_duplicate_keys(path))
    except json.JSONDecodeError as error:
        raise SourceError(f"{path}: not valid JSON: {error}") from None


def _no_duplicate_keys(path):
    def hook(pairs):
        result = {}
        for name, value in pairs:
            if name in result:
                raise SourceError(f"{path}: the key {name!r} is written twice")
            result[name] = value
        return result

    return hook


def load_sources(data_dir):
    data_dir = pathlib.Path(data_dir)
    capabilities = []
    for path in sorted((data_dir / "capabilities").glob("*/*.json")):
        capability = Capability(path, read_json(path))
        if capability.record.get("key") != path.stem:
            capability.fail("the file name must be the capability key")
        topic = capability.record.get("topic")
        if topic and area_folder(topic) != path.parent.name:
            capability.fail(f"the topic {topic!r} belongs in the folder {area_folder(topic)!r}")
        capabilities.append(capability)
    return Sources(
        header=read_json(data_dir / "model.json"),
        kinds=read_json(data_dir / "kinds.json"),
        labels=read_json(data_dir / "labels.json"),
        terms=read_json(data_dir / "terms.json"),
        capabilities=capabilities,
    )


def area_folder(topic):
    """The folder of a topic: its area before " / ", words joined by "-"."""
    return topic.split(" / ")[0].replace(" ", "-").lower()


# ---------------------------------------------------------------------------
# Questions and their stated values


def find_values(question):
    """Every stated value of a question as (start, end, text), in order."""
    return [(m.start(), m.end(), m.group()) for m in VALUE_RE.finditer(question)]


def value_span(capability, question, name, value):
    """Where the question states the value of one input: (start, end).

    A number is found by its value, a list or choice string by its text; it must
    stand at exactly one place, or a check could not tell which input it changes.
    """
    if isinstance(value, str) and not value.startswith("["):
        # A choice word is the value of its clause: "rule = fcfs".
        spans = [(m.start(1), m.end(1)) for m in re.finditer(rf"= ({re.escape(value)})(?=[,.])", question)]
    elif isinstance(value, str):
        spans = [(s, e) for s, e, text in find_values(question) if text == value]
    else:
        spans = [
            (s, e)
            for s, e, text in find_values(question)
            if not text.startswith("[") and float(text) == float(value)
        ]
    if len(spans) != 1:
        where = "nowhere" if not spans else f"{len(spans)} times"
        capability.fail(f"{question!r} states the value {value!r} of {name} {where}")
    return spans[0]


def replace_list_item(capability, text, index, new_text):
    """The list text with its element number `index` (counted over all numbers,
    row after row for a matrix) written as new_text."""
    items = list(NUMBER_IN_LIST_RE.finditer(text))
    if not 0 <= index < len(items):
        capability.fail(f"the list {text} has no element {index}")
    item = items[index]
    return text[: item.start()] + new_text + text[item.end() :]


def build_check(capability, form, edit):
    """One check of an answered question from its edit.

    An edit is [input, new text] for a single number, or [input, element index,
    new text] for one element of a list; the check restates every input with
    that one value changed and rewrites the question at that one place.
    """
    question, inputs = form["q"], form["inputs"]
    if len(edit) not in (2, 3) or edit[0] not in inputs:
        capability.fail(f"bad check {edit!r} of {question!r}")
    name, old = edit[0], inputs[edit[0]]
    start, end = value_span(capability, question, name, old)
    if len(edit) == 2:
        new_text = edit[1]
        if isinstance(old, str) or not isinstance(new_text, str):
            capability.fail(f"check {edit!r}: a number is changed by its new text")
        new_value = float(new_text)
    else:
        if not isinstance(old, str) or not old.startswith("["):
            capability.fail(f"check {edit!r}: only a list has elements")
        new_text = replace_list_item(capability, old, edit[1], edit[2])
        new_value = new_text
    changed = dict(inputs)
    changed[name] = new_value
    return {"q": question[:start] + new_text + question[end:], "inputs": changed}


def needs_input_question(capability, first, last_required):
    """The first question without the clause of its last required input."""
    question = first["q"]
    start, end = value_span(capability, question, last_required, first["inputs"][last_required])
    clause = question.rfind(", ", 0, start)
    if clause < 0 or " = " not in question[clause:start]:
        capability.fail(f"no clause of {last_required} to leave out of {question!r}")
    return question[:clause] + question[end:]


def unrecognized_question(capability, first):
    question = first["q"]
    if not question.endswith("."):
        capability.fail(f"{question!r} does not end with a full stop")
    return question[:-1] + ", colour = 3."


def build_forms(capability):
    """The documented questions of one capability, in the stored form."""
    record = capability.record
    sources = record.get("forms", [])
    if not sources:
        return []
    first = sources[0]
    if first.get("outcome") != "SOLVED":
        capability.fail("the first question must be answered (SOLVED)")
    required = [i["symbol"] for i in record["inputs"] if i.get("required", True)]
    forms = []
    for source in sources:
        outcome = source.get("outcome")
        if outcome not in OUTCOMES:
            capability.fail(f"unknown outcome {outcome!r}")
        if outcome == "SOLVED":
            for name in ("q", "inputs"):
                if name not in source:
                    capability.fail(f"an answered question needs {name!r}")
            checks = [build_check(capability, source, edit) for edit in source.get("checks", [])]
            forms.append(
                {
                    "checks": checks,
                    "inputs": source["inputs"],
                    "key": capability.key,
                    "outcome": outcome,
                    "q": source["q"],
                }
            )
            continue
        question = source.get("q")
        if question is None and outcome == "NEEDS_INPUT":
            question = needs_input_question(capability, first, required[-1])
        elif question is None and outcome == "UNRECOGNIZED_FORMAT":
            question = unrecognized_question(capability, first)
        elif question is None:
            capability.fail(f"the {outcome} question must be written out")
        forms.append({"outcome": outcome, "q": question})
    return forms


# ---------------------------------------------------------------------------
# Procedure records


def structured_example(capability):
    """The worked example as a call: solve('key', name=value, ...).

    Values come from the example as a user types them into the form: a list
    "6, 2, 8" is written [6, 2, 8], a matrix "70 60; 85 80" [[70, 60], [85, 80]],
    a choice word in single quotes. A list with any fractional number is a list
    of floats and shows every element as one: "2, 2.5" is written [2.0, 2.5].
    """
    record = capability.record
    example = record.get("example")
    if not example:
        return ""
    declared = {i["symbol"]: i["type"] for i in record["inputs"]}
    unknown = [name for name in example if name not in declared]
    if unknown:
        capability.fail(f"the example names inputs that are not declared: {unknown}")
    parts = []
    for symbol, kind in declared.items():
        if symbol not in example:
            continue
        text = example[symbol]
        if kind == "vector":
            text = "[" + ", ".join(list_items([text.split(", ")])[0]) + "]"
        elif kind == "matrix":
            rows = list_items([row.split() for row in text.split(";")])
            text = "[" + ", ".join("[" + ", ".join(row) + "]" for row in rows) + "]"
        elif kind == "choice":
            text = f"'{text}'"
        parts.append(f"{symbol}={text}")
    return f"solve('{capability.key}', " + ", ".join(parts) + ")"


def list_items(rows):
    """The element texts of a list or matrix in the example call: as typed when
    every element is a whole number, otherwise each written as a float."""
    if all(re.fullmatch(r"-?\d+", item) for row in rows for item in row):
        return rows
    return [[repr(float(item)) for item in row] for row in rows]


def build_input(source):
    entry = {
        "kind": "number",
        "meaning": source.get("meaning", ""),
        "required": source.get("required", True),
        "symbol": source["symbol"],
        "type": source["type"],
    }
    if source["type"] == "choice":
        entry["choices"] = source.get("choices", [])
    return entry


def build_procedure(capability, forms):
    record = capability.record
    questions = [form["q"] for form in forms]
    return {
        "assumptions": record.get("assumptions", []),
        "conditions": [],
        "equations": [],
        "inputs": [build_input(i) for i in record["inputs"]],
        "key": capability.key,
        "keywords": record.get("keywords", []),
        "method": record.get("method", ""),
        "name": record.get("name", ""),
        "native": True,
        "outputs": [
            {"expr": None, "kind": "number", "meaning": o.get("meaning", ""), "symbol": o["symbol"]}
            for o in record["outputs"]
        ],
        "primary": record.get("primary", ""),
        "questions": questions,
        "structured_example": structured_example(capability),
        "templates": questions[:1],
        "topic": record.get("topic", ""),
    }


def build_document(sources):
    procedures, forms = [], []
    for capability in sorted(sources.capabilities, key=lambda c: c.key):
        capability_forms = build_forms(capability)
        procedures.append(build_procedure(capability, capability_forms))
        forms.extend(capability_forms)
    document = dict(sources.header)
    document.update(
        {
            "forms": forms,
            "kinds": sources.kinds,
            "labels": sources.labels,
            "procedures": procedures,
            "relations": [],
            "skipped": [],
            "terms": sources.terms,
        }
    )
    return document


def document_text(document):
    """The stored text: one line, sorted keys, ", " and ": ", and no escapes."""
    text = json.dumps(document, sort_keys=True, separators=(", ", ": "), ensure_ascii=True)
    if "\\" in text:
        at = text.index("\\")
        raise SourceError(f"the model data needs an escape near {text[max(0, at - 60):at + 20]!r}")
    return text


# ---------------------------------------------------------------------------
# Where the texts come from


def origin_summary(sources):
    """Per capability: the topic area and, for each text field, "given",
    "authored" or "missing". A source lists the fields it authored under
    "authored"; a present field that is not listed was given."""
    capabilities = {}
    for capability in sources.capabilities:
        record = capability.record
        authored = set(record.get("authored", []))
        unknown = authored - set(TEXT_FIELDS) - set(DISPLAY_FIELDS)
        if unknown:
            capability.fail(f"'authored' names unknown fields {sorted(unknown)}")
        fields = {}
        for field in TEXT_FIELDS:
            present = _field_present(record, field)
            fields[field] = "missing" if not present else ("authored" if field in authored else "given")
        area = record.get("topic") or capability.path.parent.name.replace("-", " ")
        capabilities[capability.key] = {"area": area.split(" / ")[0], "fields": fields}
    return {"capabilities": capabilities}


def _field_present(record, field):
    if field in ("inputs", "outputs"):
        return all(item.get("meaning") for item in record[field])
    if field == "questions":
        return bool(record.get("forms"))
    if field == "checks":
        answered = [form for form in record.get("forms", []) if form.get("outcome") == "SOLVED"]
        return bool(answered) and all("checks" in form for form in answered)
    return bool(record.get(field))
