#!/usr/bin/env python3
"""Feeds ko-probe compute 1,000 mixed lines and checks that it answers each.

The lines are generated from a fixed seed: well-formed requests with good and
bad values, malformed JSON, random bytes (any byte but the line end), random
Unicode text and deep nesting. ko-probe must end normally (exit 0, nothing on
standard error) and write exactly one JSON object with an "outcome" per line.

usage: answers_every_line.py KO_PROBE [ko-probe options...]
"""
import json
import random
import sys

from probe_run import run_probe

SEED = 20240611
LINES = 1000

KEYS = ["ie_eoq", "ie_dispatching_rule", "ie_quantities", "ie_area", "ie_nope", "", "IE_EOQ"]
NAMES = ["demand", "S", "H", "processing_times", "rule", "machines", "times", "network",
         "late", "label", "x", "t", "w", "h", "unknown", "", "d\u00e9mand"]
VALUES = [1200, 0, -0.0, "__BIG__", 9223372036854775808, "1 000", "1/4", "1,5", "", "abc",
          "\u22125", "3 ft", "20 degC", "2 s", True, False, None, [1, 2, 3], [[1, 2], [3, 4]],
          {"a": 1}, "fcfs", "SPT", "A-B 4; B-C 5", "A B, B C", "A-B 4, B-C", "1 2; 3 4", "[[1, 2]]",
          "yes", "on", "2.5", "1e3", "nan", "inf", "-inf", 1.5, 2**70, "\U0001F600", "\x00",
          [["A", "B", 1]], ["AB"], [["A"]], "x" * 300]


def random_value(rng):
    return rng.choice(VALUES)


def good_request(rng):
    inputs = {}
    for _ in range(rng.randrange(0, 6)):
        inputs[rng.choice(NAMES)] = random_value(rng)
    request = {"key": rng.choice(KEYS), "inputs": inputs, "target": rng.choice([None, "Q", "", 5])}
    if rng.random() < 0.1:
        request["inputs"] = [[rng.choice(NAMES), random_value(rng)] for _ in range(3)]
    if rng.random() < 0.05:
        del request["key"]
    text = json.dumps(request, ensure_ascii=rng.random() < 0.5)
    return text.replace('"__BIG__"', "1e400").encode("utf-8")


# Values a procedure body reads: ordinary, edge and refused ones.
BODY_VALUES = [1200, 100, 6, 0, -3, 2.5, "1 000", "1/4", 1e-300, 1e300, "1e400", True]


def carried_request(rng):
    """A request naming every required input of a procedure the carried model
    computes, so the body and its self-check run (with a fixture model these
    end in unknown capabilities or unknown inputs)."""
    key, names = rng.choice([
        ("ie_eoq", ["demand", "order_cost", "holding_cost"]),
        ("ie_epq", ["demand", "production_rate", "order_cost", "holding_cost"]),
        ("ie_eoq_backorders", ["demand", "order_cost", "holding_cost", "backorder_cost"]),
        ("ie_inventory_total_cost", ["demand", "order_cost", "holding_cost", "order_quantity"]),
        ("ie_mm1_queue", ["arrival_rate", "service_rate"]),
    ])
    inputs = {name: rng.choice(BODY_VALUES) for name in names}
    return json.dumps({"key": key, "inputs": inputs, "target": None}).encode("utf-8")


def complete_request(rng):
    """A request whose inputs all pass the checks (each value varied a little)."""
    if rng.random() < 0.3:
        return carried_request(rng)
    if rng.random() < 0.5:
        inputs = {"w": rng.choice([2, "2 ft", "3.5 km", 1e-200, "1e-200 m", -1]),
                  "h": rng.choice([3, 0.25, "7 mm", 1e200, "x"])}
        return json.dumps({"key": "ie_area", "inputs": inputs}).encode("utf-8")
    inputs = {"demand": rng.choice([1200, "1 000", "1/4", 7.5]), "S": rng.choice([50, "50"]),
              "H": rng.choice([2, 2.0, True])}
    return json.dumps({"key": "ie_eoq", "inputs": inputs, "target": "Q"}).encode("utf-8")


def malformed_json(rng):
    text = good_request(rng)
    cut = rng.randrange(0, len(text) + 1)
    return rng.choice([text[:cut], text + b"}", b"{" + text, text.replace(b":", b"=", 1),
                       b"[" * 2000 + b"]" * 2000, b"[" * 1200, b"   ", b"", b"null", b"42",
                       b'"just a string"', b"{\"key\": \"ie_eoq\", \"inputs\": {\"demand\": 1e99999}}",
                       b"{\"key\": \"\\ud800\"}", b"NaN", b"{\"a\":1,}"])


def random_bytes(rng):
    return bytes(rng.choice([b for b in range(256) if b != 0x0A]) for _ in range(rng.randrange(0, 200)))


def random_unicode(rng):
    chars = []
    for _ in range(rng.randrange(0, 60)):
        c = rng.randrange(0x20, 0x10FFFF)
        if 0xD800 <= c <= 0xDFFF:
            c = 0xFFFD
        chars.append(chr(c))
    text = "".join(chars)
    return json.dumps({"key": "ie_dispatching_rule",
                       "inputs": {"network": text, "rule": text, "label": text,
                                  "processing_times": text}}).encode("utf-8")


def lines(rng):
    """(request line, whether it is a valid JSON request) pairs."""
    makers = [good_request] * 4 + [complete_request] + [malformed_json] * 2 + [random_bytes] * 2 + [random_unicode]
    result = []
    for _ in range(LINES):
        maker = rng.choice(makers)
        result.append((maker(rng), maker in (good_request, complete_request, random_unicode)))
    return result


def main():
    probe = sys.argv[1]
    rng = random.Random(SEED)
    requests = lines(rng)
    feed = b"\n".join(line for line, _ in requests) + b"\n"
    run = run_probe([probe, "compute", *sys.argv[2:]], feed)
    if run.returncode != 0:
        sys.exit(f"ko-probe exited with {run.returncode}: {run.stderr.decode(errors='replace')}")
    if run.stderr:
        sys.exit(f"ko-probe wrote to standard error: {run.stderr.decode(errors='replace')[:2000]}")
    answers = run.stdout.split(b"\n")
    if answers[-1] != b"":
        sys.exit("the last answer does not end with a line end")
    answers = answers[:-1]
    if len(answers) != len(requests):
        sys.exit(f"{len(requests)} lines in, {len(answers)} answers out")
    outcomes = {}
    for number, ((request, valid), answer) in enumerate(zip(requests, answers), 1):
        try:
            result = json.loads(answer.decode("utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            sys.exit(f"line {number}: the answer is not JSON ({error}): {answer[:200]!r}")
        outcome = result.get("outcome") if isinstance(result, dict) else None
        if not isinstance(outcome, str) or not isinstance(result.get("message"), str):
            sys.exit(f"line {number}: no outcome and message: {answer[:200]!r}")
        if valid and outcome == "UNRECOGNIZED_FORMAT":
            sys.exit(f"line {number}: a JSON request was not recognised: {request[:200]!r}")
        outcomes[outcome] = outcomes.get(outcome, 0) + 1
    print(f"{len(answers)} lines answered: " +
          ", ".join(f"{name} {count}" for name, count in sorted(outcomes.items())))


if __name__ == "__main__":
    main()
