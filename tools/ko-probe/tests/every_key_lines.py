#!/usr/bin/env python3
"""Asks ko-probe compute, for every capability of the carried model, three
requests built from the capability's declared inputs and checks each answer:

- every declared input given: the capabilities whose procedure is built answer
  SOLVED or INVALID_INPUT, every other one INTERNAL_ERROR with the engine's
  defect message (it computed nothing), never a crash;
- the same with an undeclared input "colour": INVALID_INPUT, naming it;
- the same without the first required input: NEEDS_INPUT, naming it.

usage: every_key_lines.py KO_PROBE MODEL_DATA_JSON
"""
import json
import sys

from probe_run import compute_answers

# The capabilities whose procedure is built; each one added joins this list.
# The capabilities whose procedures compute, one per line by topic.
BUILT = {
    # Break-even analysis
    # Facility location
    # Forecasting
    # Inventory
    "ie_abc_classification",
    "ie_eoq",
    "ie_eoq_backorders",
    "ie_eoq_quantity_discount",
    "ie_epq",
    "ie_inventory_total_cost",
    "ie_inventory_turnover",
    "ie_kanban_count",
    "ie_newsvendor_discrete",
    "ie_newsvendor_normal",
    "ie_newsvendor_poisson",
    "ie_newsvendor_uniform",
    "ie_order_up_to_level",
    "ie_reorder_point",
    "ie_rq_fill_rate",
    "ie_safety_stock",
    "ie_safety_stock_variable_lead_time",
    "ie_service_level_from_reorder_point",
    # Learning curves
    # Line balancing
    # Queueing
    "ie_mm1_queue",
    # Reliability
    # Scheduling
    # Statistical process control
    # Work measurement
}

DEFECT = ("Internal error: this is a defect in the engine, not a property of your question. "
          "Please report it with the question.")


def sample_value(spec):
    """A value every input of this declared type reads."""
    if spec["type"] == "vector":
        return [3, 5, 8]
    if spec["type"] == "matrix":
        return [[1, 2], [3, 4]]
    if spec["type"] == "choice":
        return spec["choices"][0]
    return 2


def requests_of(record):
    """(request, check) pairs for one capability record."""
    key = record["key"]
    inputs = {spec["symbol"]: sample_value(spec) for spec in record["inputs"]}

    def complete(answer):
        if key in BUILT:
            return answer["outcome"] in ("SOLVED", "INVALID_INPUT")
        return answer["outcome"] == "INTERNAL_ERROR" and answer["message"] == DEFECT

    def undeclared(answer):
        return (answer["outcome"] == "INVALID_INPUT" and
                answer["message"].startswith(f"'colour' is not an input of {key}. It takes: "))

    pairs = [({"key": key, "inputs": inputs}, complete),
             ({"key": key, "inputs": {**inputs, "colour": 3}}, undeclared)]
    required = [spec["symbol"] for spec in record["inputs"] if spec["required"]]
    if required:
        first = required[0]

        def missing(answer):
            return (answer["outcome"] == "NEEDS_INPUT" and
                    answer["message"].startswith(f"{key} needs {first} ("))

        pairs.append(({"key": key, "inputs": {n: v for n, v in inputs.items() if n != first}},
                      missing))
    return pairs


def main():
    probe, model_path = sys.argv[1], sys.argv[2]
    with open(model_path, encoding="utf-8") as model:
        records = json.load(model)["procedures"]
    pairs = [pair for record in records for pair in requests_of(record)]
    answers = compute_answers(probe, [json.dumps(request) for request, _ in pairs])
    failures = 0
    for (request, check), answer in zip(pairs, answers):
        if not check(json.loads(answer)):
            failures += 1
            print(f"request: {json.dumps(request)}\nanswer:  {answer}\n")
    built = {record["key"] for record in records} & BUILT
    if built != BUILT:
        failures += 1
        print(f"not in the model data: {sorted(BUILT - built)}")
    if failures:
        sys.exit(f"{failures} of {len(pairs)} answers wrong")
    print(f"{len(records)} capabilities, {len(pairs)} answers as expected")


if __name__ == "__main__":
    main()
