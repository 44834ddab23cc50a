#!/usr/bin/env python3
"""What the README and the guide to questions tell a user to type is what the
program and CI do.

- Every example question of README.md and docs/questions.md, written in a
  fenced block marked `ask`, is asked through `ko-probe ask` and ends as the
  arrow line under it says:
      → NAME: VALUE ...        answered by NAME, the value of the result asked
                               for (else its main one) as written, to the
                               digits shown; words after it are free
      → NAME asks: "TEXT" ...  NAME, but it asks for inputs, each TEXT in
                               its message
      → NAME refuses: "TEXT"   NAME computes and refuses the values, TEXT in
                               its message
      → choose: NAME or NAME   a choice offered between those capabilities
      → no capability: "TEXT"  no capability reads it, TEXT in its message
  A block holds question lines, each followed by its arrow line.
- The two commands the README gives for a fresh machine are `make run` and
  `make test`; `make test` is what CI runs (.ci/run), and every `make` target
  the README names is one the Makefile has.

usage: documented_usage.py KO_PROBE SOURCE_DIR
"""
import json
import os
import re
import sys

from probe_run import compute_answers, end_on_faults

DOCUMENTS = ("README.md", "docs/questions.md")
BLOCK = re.compile(r"^```ask\n(.*?)^```", re.M | re.S)
QUOTED = re.compile(r'"([^"]*)"')
ANSWERED = re.compile(r"(?P<name>.+?): (?P<value>-?[0-9]+(?:\.(?P<decimals>[0-9]+))?)(?:\s.*)?$")


def examples(path):
    """(question, expectation) of each example of the document's ask blocks."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    found = []
    for block in BLOCK.findall(text):
        lines = [line.strip() for line in block.splitlines() if line.strip()]
        if len(lines) % 2 or any(line.startswith("→") != (i % 2 == 1)
                                 for i, line in enumerate(lines)):
            sys.exit(f"{path}: an ask block must hold question lines, each followed by its "
                     f"arrow line:\n{block}")
        found += [(lines[i], lines[i + 1][1:].strip()) for i in range(0, len(lines), 2)]
    return found


def offered(answer):
    names = [alternative.get("name") for alternative in answer.get("alternatives", [])]
    return set(names + [answer.get("name")]) - {None}


def asked_value(answer):
    """The value of the result the question asks for where it is a number,
    else the answer's own."""
    computed = answer.get("answer") or {}
    asked = {row[0]: row[1] for row in computed.get("values", [])}.get(answer.get("target"))
    return asked if isinstance(asked, (int, float)) else computed.get("value")


def faults_of(expected, answer):
    """What the answer does otherwise than the arrow line says."""
    outcome, name, message = answer.get("outcome"), answer.get("name"), answer.get("message", "")
    texts = QUOTED.findall(expected)
    missing = [f"the message does not say {t!r}" for t in texts if t not in message]
    if expected.startswith("choose: "):
        meant = set(expected[len("choose: "):].split(" or "))
        faults = [] if outcome == "AMBIGUOUS" else [f"ended {outcome}, not a choice"]
        return faults + [f"{n!r} is not offered" for n in meant - offered(answer)]
    if expected.startswith("no capability: "):
        faults = [] if outcome in ("OUT_OF_SCOPE", "UNRECOGNIZED_FORMAT") else \
            [f"ended {outcome}, read by {name!r}"]
        return faults + missing
    for verb, meant_outcome in ((" asks: ", "NEEDS_INPUT"), (" refuses: ", "INVALID_INPUT")):
        if verb in expected:
            meant_name = expected.split(verb)[0]
            faults = [] if outcome == meant_outcome else [f"ended {outcome}, not {meant_outcome}"]
            faults += [] if name == meant_name else [f"read by {name!r}, not {meant_name!r}"]
            return faults + missing
    solved = ANSWERED.match(expected)
    if not solved:
        return [f"the arrow line {expected!r} says no outcome this test knows"]
    faults = [] if outcome == "SOLVED" else [f"ended {outcome}"]
    if name != solved["name"]:
        faults.append(f"read by {name!r}, not {solved['name']!r}")
    value = asked_value(answer)
    decimals = len(solved["decimals"] or "")
    if not isinstance(value, (int, float)) or round(value, decimals) != float(solved["value"]):
        faults.append(f"the value is {value!r}, not {solved['value']}")
    return faults


def question_faults(probe, source):
    cases = [(path, q, e) for path in DOCUMENTS
             for q, e in examples(os.path.join(source, path))]
    faults = [f"{path} holds no example question" for path in DOCUMENTS
              if not any(case[0] == path for case in cases)]
    answers = compute_answers(probe, [json.dumps(q, ensure_ascii=False) for _, q, _ in cases],
                              command="ask")
    for (path, question, expected), line in zip(cases, answers):
        for fault in faults_of(expected, json.loads(line)):
            faults.append(f"{path}: {question!r}: {fault}\n    answer: {line[:400]}")
    return faults, len(cases)


def command_faults(source):
    def read(path):
        with open(os.path.join(source, path), encoding="utf-8") as file:
            return file.read()

    readme, ci, makefile = read("README.md"), read(".ci/run"), read("Makefile")
    targets = set(re.findall(r"^([a-z][\w-]*):", makefile, re.M))
    ci_commands = re.findall(r"^\s*(make [\w-]+)\s*$", ci, re.M)
    first_block = re.search(r"^```sh\n(.*?)^```", readme, re.M | re.S)
    fresh = re.findall(r"^(make [\w-]+)\b", first_block[1], re.M) if first_block else []
    faults = []
    if fresh != ["make run", "make test"]:
        faults.append(f"the README's first commands are {fresh}, not make run and make test")
    if "make test" not in ci_commands:
        faults.append(f"CI runs {ci_commands}, not make test")
    for command in ci_commands:
        if f"`{command}`" not in readme and command not in fresh:
            faults.append(f"CI runs {command!r}, which the README does not name")
    for target in set(re.findall(r"\bmake ([\w-]+)", readme)):
        if target not in targets:
            faults.append(f"the README names make {target}, which the Makefile does not have")
    return faults


def main():
    probe, source = sys.argv[1], sys.argv[2]
    faults, asked = question_faults(probe, source)
    faults += command_faults(source)
    end_on_faults(faults, None)
    print(f"{asked} example questions read as the documents say; the README's commands are CI's")


if __name__ == "__main__":
    main()
