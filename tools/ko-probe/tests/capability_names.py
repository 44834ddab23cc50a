#!/usr/bin/env python3
"""Asks ko-probe questions that call a capability by its own name: its digit
name ("M/M/1"), the abbreviation its name gives ("EOQ") or its whole name.

- The queue matrix: every queue written by its digit name (M/M/2 for the
  M/M/c queue with two servers) asked for each of its results by symbol and
  in words, in a question ("What is X for an N queue with ...?") and after
  one ("N queue with .... Find X."): each is read by that queue, with that
  result as its target, and answered.
- Every answered documented question that opens with its capability's digit
  name or abbreviation, asked for each result of the capability by symbol,
  both ways: read by that capability with that target, answered.
- Two names written apart ("M/M/1 or M/D/1") are AMBIGUOUS between them, and
  a name inside a longer one is no second name.

usage: capability_names.py KO_PROBE MODEL_DATA_JSON
"""
import json
import re
import sys

from probe_run import compute_answers, end_on_faults

QUEUES = {
    "M/M/1": ("ie_mm1_queue", "arrival rate = 4 and service rate = 6"),
    "M/D/1": ("ie_md1_queue", "arrival rate = 4 and service rate = 6"),
    "M/G/1": ("ie_mg1_queue",
              "arrival rate = 0.5, mean service time = 1.5 and standard deviation of service "
              "time = 1"),
    "M/M/1/K": ("ie_mm1k_queue", "arrival rate = 4, service rate = 5 and system capacity = 3"),
    "M/M/c": ("ie_mmc_queue", "arrival rate = 10, service rate = 4 and number of servers = 3"),
    "M/M/2": ("ie_mmc_queue", "arrival rate = 4 and service rate = 3"),
}
IN_WORDS = {
    "the average queue length": "Lq",
    "the average waiting time in the queue": "Wq",
    "the average number in the system": "L",
}

CASES = [
    # (question, outcome, capability, target, the other capabilities offered)
    ("M/M/1 or M/D/1 queue with arrival rate = 4, service rate = 6.", "AMBIGUOUS",
     "ie_mm1_queue", None, ["ie_md1_queue"]),
    ("What is the EOQ?", "NEEDS_INPUT", "ie_eoq", None, None),
    ("What is the EOQ with planned backorders if demand = 6000, order cost = 75, holding "
     "cost = 4 and backorder cost = 12?", "SOLVED", "ie_eoq_backorders", None, None),
    ("What is Lq for an M/M/1/K queue with arrival rate = 4, service rate = 5 and system "
     "capacity = 3?", "SOLVED", "ie_mm1k_queue", "Lq", None),
    ("What is L for an M/M/1/4 queue with arrival rate = 4 and service rate = 5?", "SOLVED",
     "ie_mm1k_queue", "L", None),
    ("What is Wq for an M/M/2 queue with arrival rate = 4, service rate = 3 and number of "
     "servers = 3?", "NEEDS_INPUT", "ie_mmc_queue", "Wq", None),
]


def queue_matrix():
    for name, (key, inputs) in QUEUES.items():
        for asked in ["L", "Lq", "W", "Wq", "utilization", "p0", *IN_WORDS]:
            target = IN_WORDS.get(asked, asked)
            for question in (f"What is {asked} for an {name} queue with {inputs}?",
                             f"{name} queue with {inputs}. Find {asked}."):
                yield question, key, target


def own_name_questions(model):
    """Every answered documented question opening with its capability's digit
    name or the abbreviation its name gives, asked for each result by symbol."""
    procedures = {p["key"]: p for p in model["procedures"]}
    for form in model["forms"]:
        procedure = procedures.get(form.get("key"))
        if form.get("outcome") != "SOLVED" or not procedure:
            continue
        name = procedure["name"]
        writings = re.findall(r"\(([A-Z]{2,})\)", name) + re.findall(r"\b[A-Z]/[A-Z]/\w+(?:/\w+)?", name)
        # An abbreviation another capability's name writes too ("SPT" of the
        # dispatching rules) names neither.
        writings = [w for w in writings if not any(
            re.search(rf"(?<![\w/]){re.escape(w)}(?![\w/])", p["name"])
            for k, p in procedures.items() if k != procedure["key"])]
        question = form["q"].rstrip(".?!")
        if not any(question.lower().startswith(w.lower() + " ") for w in writings):
            continue
        for output in procedure["outputs"]:
            symbol = output["symbol"]
            yield f"What is {symbol} for the {question}?", procedure["key"], symbol
            yield f"{question}. Find {symbol}.", procedure["key"], symbol


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    with open(model_path, encoding="utf-8") as file:
        model = json.load(file)
    asked = list(queue_matrix()) + list(own_name_questions(model))
    questions = [q for q, _, _ in asked] + [case[0] for case in CASES]
    answers = [json.loads(line) for line in
               compute_answers(probe, [json.dumps(q) for q in questions], command="ask")]
    outputs = {p["key"]: {o["symbol"] for o in p["outputs"]} for p in model["procedures"]}
    faults = []
    for (question, key, target), answer in zip(asked, answers):
        # A result the named capability does not give (p0 of M/D/1) is asked
        # of it all the same, and left open.
        meant = (key, target, "SOLVED") if target in outputs[key] else (key, None, "NEEDS_INPUT")
        if (answer.get("capability"), answer.get("target"), answer.get("outcome")) != meant:
            faults.append(f"{question!r}: {json.dumps(answer)[:300]}")
    for case, answer in zip(CASES, answers[len(asked):]):
        question, outcome, key, target, alternatives = case
        offered = {answer.get("capability")} | {
            a.get("capability") for a in answer.get("alternatives", [])}
        if answer.get("outcome") != outcome or (target and answer.get("target") != target) or (
                offered != {key, *alternatives} if alternatives is not None
                else answer.get("capability") != key):
            faults.append(f"{question!r}: {json.dumps(answer)[:300]}")
    print(f"{len(asked)} questions on a capability named by its own name, {len(CASES)} cases")
    end_on_faults(faults)


if __name__ == "__main__":
    main()
