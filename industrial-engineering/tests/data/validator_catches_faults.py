#!/usr/bin/python3
"""The validator refuses a document with any of the faults it is there to find.

    validator_catches_faults.py MODEL_DATA.json ORIGIN.json

Each row takes the generated document (which passes), breaks one thing and
expects a failure whose text holds the given words. A row that passes means the
validator has gone blind to that fault.
"""

import copy
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import validate_model_data  # noqa: E402


def canonical(document):
    return json.dumps(document, sort_keys=True, separators=(", ", ": "), ensure_ascii=True).encode("ascii")


def first_form(document, outcome, with_checks=False):
    return next(
        f
        for f in document["forms"]
        if f["outcome"] == outcome and (not with_checks or (len(f["checks"]) >= 2 and len(f["inputs"]) >= 2))
    )


def record_with_questions(document):
    return next(p for p in document["procedures"] if p["questions"])


def reword(document, outcome, wording):
    """Gives the first question of that outcome a new wording, in its form and
    in its record alike."""
    form = first_form(document, outcome)
    new = wording(document, form["q"])
    for record in document["procedures"]:
        record["questions"] = [new if q == form["q"] else q for q in record["questions"]]
        record["templates"] = record["questions"][:1]
    form["q"] = new


def stated_as_int(form):
    name = next(n for n, v in form["inputs"].items() if isinstance(v, float))
    form["inputs"][name] = int(form["inputs"][name])


def change_too_little(document):
    """The first check of a stated non-zero number moves it by a hundred-millionth."""
    for form in document["forms"]:
        for check in form.get("checks", []):
            for name, old in form["inputs"].items():
                if check["inputs"].get(name) != old and isinstance(old, float) and old != 0:
                    check["inputs"][name] = old * (1 + 1e-8)
                    return


# Each fault: (name, words expected in a failure, function from document to bytes).
def faults():
    def edit(change):
        def apply(document):
            document = copy.deepcopy(document)
            change(document)
            return canonical(document)

        return apply

    def layout(change):
        return lambda document: change(canonical(document))

    def set_in(path, value):
        def change(document):
            target = document
            for step in path[:-1]:
                target = target[step]
            target[path[-1]] = value

        return change

    yield "two lines", "not one line", layout(lambda text: text.replace(b", ", b",\n", 1))
    yield "keys unsorted", "keys unsorted", lambda d: json.dumps(
        {"version": d["version"], **d}, separators=(", ", ": ")
    ).encode("ascii")
    yield "wrong separators", "separators", lambda d: json.dumps(d, sort_keys=True).encode("ascii").replace(b", ", b",", 1)
    yield "not ASCII", "not ASCII", layout(lambda text: text.replace(b'"1.0.0"', '"1.0.0\u00e9"'.encode("utf-8")))
    yield "escaped quote", "escaped", edit(lambda d: d["procedures"][0].update(name='a "quoted" name'))
    yield "relations not empty", "relations", edit(set_in(["relations"], [{}]))
    yield "kind changed", "differs from the table", edit(lambda d: d["kinds"]["speed"].update(unit="km/h"))
    yield "kind missing", "kinds", edit(lambda d: d["kinds"].pop("volume"))
    yield "records unsorted", "not sorted", edit(
        lambda d: d["procedures"].insert(0, d["procedures"].pop(5))
    )
    yield "record twice", "a key repeats", edit(lambda d: d["procedures"].insert(1, copy.deepcopy(d["procedures"][0])))
    yield "record key missing", "keys", edit(lambda d: d["procedures"][3].pop("equations"))
    yield "not native", "native", edit(lambda d: d["procedures"][3].update(native=False))
    yield "input type", "inputs", edit(lambda d: d["procedures"][3]["inputs"][0].update(type="integer"))
    yield "input bound", "keys", edit(lambda d: d["procedures"][3]["inputs"][0].update(min=0))
    yield "output order", "outputs", edit(lambda d: d["procedures"][3]["outputs"].reverse())
    yield "output expression", "expr null", edit(lambda d: d["procedures"][3]["outputs"][0].update(expr={"n": 1}))
    yield "primary not an output", "is not an output", edit(
        lambda d: record_with_questions(d).update(primary="nothing")
    )
    yield "name out of order", "listed order", edit(
        lambda d: next(p for p in d["procedures"] if p["key"] == "ie_eoq").update(name="Zero order quantity")
    )
    yield "unknown topic", "unknown topic", edit(lambda d: record_with_questions(d).update(topic="inventory / other"))
    yield "keyword case", "lower case", edit(lambda d: record_with_questions(d)["keywords"].append("Upper Case"))
    yield "too many assumptions", "assumptions", edit(
        lambda d: record_with_questions(d)["assumptions"].extend(["a", "b", "c", "d"])
    )
    yield "assumption dropped", "assumptions: 249", edit(
        lambda d: next(p for p in d["procedures"] if len(p["assumptions"]) == 4)["assumptions"].pop()
    )
    yield "choice words", "choices", edit(
        lambda d: next(i for p in d["procedures"] for i in p["inputs"] if i["type"] == "choice")["choices"].pop()
    )
    yield "template differs", "templates", edit(lambda d: record_with_questions(d).update(templates=["Other."]))
    yield "example order", "declared order", edit(
        lambda d: d["procedures"][0].update(
            structured_example="solve('ie_abc_classification', b_share=0.9, annual_values=[1, 2])"
        )
    )
    yield "example type", "written as a", edit(
        lambda d: next(p for p in d["procedures"] if p["key"] == "ie_mm1_queue").update(
            structured_example="solve('ie_mm1_queue', arrival_rate=[2], service_rate=3)"
        )
    )
    yield "question without form", "forms", edit(lambda d: d["forms"].pop())
    yield "form without question", "no procedure's question", edit(
        lambda d: d["forms"].append({"outcome": "INVALID_INPUT", "q": "Nobody asks this."})
    )
    yield "outcome order", "outcomes", edit(lambda d: d["forms"].__setitem__(0, dict(d["forms"][0], outcome="INVALID_INPUT")))
    yield "needs-input question", "is not the first question without", edit(
        lambda d: reword(d, "NEEDS_INPUT", lambda d, q: q[:-1] + ", x = 1.")
    )
    yield "question of two forms", "is a question of", edit(
        lambda d: reword(d, "INVALID_INPUT", lambda d, q: first_form(d, "SOLVED")["q"])
    )
    yield "form of another key", "key", edit(lambda d: first_form(d, "SOLVED").update(key="ie_eoq_backorders"))
    yield "colour question", "colour", edit(
        lambda d: first_form(d, "UNRECOGNIZED_FORMAT").update(q=first_form(d, "UNRECOGNIZED_FORMAT")["q"] + " ")
    )
    yield "stated integer", "float", edit(
        lambda d: stated_as_int(next(f for f in d["forms"] if any(isinstance(v, float) for v in f.get("inputs", {}).values())))
    )
    yield "check changes two inputs", "expected one input", edit(
        lambda d: first_form(d, "SOLVED", True)["checks"][0]["inputs"].update(
            {k: 99.0 for k in list(first_form(d, "SOLVED", True)["inputs"])[:2]}
        )
    )
    yield "check missing", "checks, expected", edit(lambda d: first_form(d, "SOLVED", True)["checks"].pop())
    yield "check repeated", "the same value twice", edit(
        lambda d: first_form(d, "SOLVED", True)["checks"].__setitem__(1, first_form(d, "SOLVED", True)["checks"][0])
    )
    yield "check changes nothing", "too little to tell apart", edit(change_too_little)
    yield "check question", "one place", edit(
        lambda d: first_form(d, "SOLVED", True)["checks"][0].update(q="Something else entirely.")
    )
    yield "label kind", "is not a kind", edit(lambda d: d["labels"].update({"odd phrase": ["colour", "plain"]}))
    yield "label role", "unknown role", edit(lambda d: d["labels"].update({"odd phrase": ["length", "sideways"]}))
    yield "terms key", "keys", edit(lambda d: d["terms"].pop("sign"))
    yield "labels count", "labels: 316", edit(lambda d: d["labels"].pop(next(iter(d["labels"]))))
    yield "label word count", "labels of 6 words", edit(lambda d: d["labels"].update({"one two three four five six": ["mass", "plain"]}))
    yield "telling label", "expected", edit(lambda d: d["labels"].update({"average force": ["force", "plain"]}))
    yield "context count", "terms context", edit(lambda d: d["terms"]["context"].pop())
    yield "kind tag unknown", "set by no context phrase", edit(lambda d: d["terms"]["kind_tags"].update(charge="unheard_of"))
    yield "implied role", "unknown role", edit(lambda d: d["terms"]["implied"][0].update(role="sideways"))
    yield "term case", "lower case", edit(lambda d: d["terms"]["refine"].append("Per Unit"))
    yield "checks total", "checks: 1015", edit(lambda d: first_form(d, "SOLVED", True)["checks"].pop())


def main():
    document = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="ascii"))
    origin = json.loads(pathlib.Path(sys.argv[2]).read_text())
    baseline = validate_model_data.validate(canonical(document), origin)
    missed = []
    if baseline.failures:
        missed.append(f"the generated document itself fails: {baseline.failures[:3]}")
    count = 0
    for name, words, breaks in faults():
        count += 1
        report = validate_model_data.validate(breaks(document), origin)
        if not any(words in failure for failure in report.failures):
            missed.append(f"{name}: no failure mentions {words!r} (got {report.failures[:2]})")
    # Content still being written: --partial accepts what is missing, but not what is wrong.
    unfinished = copy.deepcopy(document)
    unfinished["labels"] = {}
    if validate_model_data.validate(canonical(unfinished), origin, partial=True).failures:
        missed.append("--partial refuses a document whose labels are still to be written")
    if not validate_model_data.validate(canonical(unfinished), origin).failures:
        missed.append("a document without labels passes without --partial")
    unfinished["labels"] = {"Odd": ["mass", "plain"]}
    if not validate_model_data.validate(canonical(unfinished), origin, partial=True).failures:
        missed.append("--partial accepts a label that is not lower case")
    for line in missed:
        print(f"FAIL {line}")
    print(f"validator faults: {count} tried, {len(missed)} missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
