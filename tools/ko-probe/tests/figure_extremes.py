#!/usr/bin/env python3
"""Draws the figures of requests with extreme numbers and checks that no
attribute a figure writes is "nan" or "inf" and every path point lies inside
the drawing box.

The requests: the cases named below, and the worked examples of a few
capabilities with each of their first numbers, input by input, replaced by a
value at the edge of the double range. Those that `ko-probe compute` answers
SOLVED go through `ko-probe figures --frozen-clock`. Every SVG must be XML,
no attribute may hold "nan" or "inf", and every coordinate of a path lies in
the box x -4000..4520, y -4000..4340.

Then 2,400 random requests made from the worked examples with a fixed seed
(random_requests.py: inputs scaled 1e-6 .. 1e6, lists up to 400 entries,
values at input bounds), drawn in parallel batches, each figure checked as
above and read as a reader would (figure_reading.py).

usage: figure_extremes.py KO_PROBE CAPABILITIES_DIR FONTS_DIR
"""
import json
import sys
from concurrent.futures import ThreadPoolExecutor
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no cache files beside the sources
from figure_lines import NOT_FINITE, NUMBER, check_paths, example_capabilities, example_requests  # noqa: E402
from figure_reading import Measure, read_figure  # noqa: E402
from probe_run import DRIVERS, compute_answers  # noqa: E402
from random_requests import random_requests  # noqa: E402

CASES = [
    {"key": "ie_system_failure_rate",
     "inputs": {"failure_rates": "1.7976931348623157e308, 0.0002, 5e-05", "time": "1000"}},
    {"key": "ie_flow_shop_makespan", "inputs": {"times": "283760 1; 0.28 868; 9588000.0 1e+308; 8.4e-227 10"}},
    {"key": "ie_weibull_reliability", "inputs": {"shape": "2", "scale": "0.01", "time": "5e-324"}},
    {"key": "ie_eoq", "inputs": {"demand": "1e300", "order_cost": "100", "holding_cost": "6"}},
]
FUZZED = ["ie_flow_shop_makespan", "ie_johnson_two_machine", "ie_xbar_s_limits", "ie_tabular_cusum",
          "ie_weber_location", "ie_system_failure_rate", "ie_weibull_reliability", "ie_process_capability"]
EXTREMES = ["1.7976931348623157e308", "-1.7976931348623157e308", "1e+308", "5e-324", "1e-300"]
NUMBERS_REPLACED = 3


def fuzzed_requests(examples):
    requests = []
    for line in examples:
        example = json.loads(line)
        if example["key"] not in FUZZED:
            continue
        for name, text in example["inputs"].items():
            for match in list(NUMBER.finditer(text))[:NUMBERS_REPLACED]:
                for value in EXTREMES:
                    changed = text[:match.start()] + value + text[match.end():]
                    requests.append({"key": example["key"], "inputs": dict(example["inputs"], **{name: changed})})
    return requests


def svg_problem(svg):
    """The first fault of the document, or None."""
    try:
        root = ElementTree.fromstring(svg)
    except ElementTree.ParseError as error:
        return f"not XML: {error}"
    for element in root.iter():
        for name, value in element.attrib.items():
            if NOT_FINITE.search(value):
                return f"{element.tag.split('}')[-1]} {name}={value}"
    problems = []
    check_paths(problems.append, svg)
    return problems[0] if problems else None


RANDOM_COUNT = 2400
RANDOM_SEED = 20240651
BATCH = 100


def drawn_batch(probe, requests):
    """(request, answer, figures) of each request of the batch that computes."""
    answers = [json.loads(line) for line in compute_answers(probe, requests)]
    solved = [(request, answer) for request, answer in zip(requests, answers)
              if answer.get("outcome") == "SOLVED"]
    drawn = compute_answers(probe, [request for request, _ in solved], ["--frozen-clock"], "figures")
    return [(request, answer, json.loads(line)) for (request, answer), line in zip(solved, drawn)]


def random_problems(probe, capabilities_dir, fonts_dir):
    """The problems of the random requests' figures, and how many were drawn."""
    capabilities = example_capabilities(capabilities_dir)
    measure = Measure(fonts_dir)
    requests = random_requests(capabilities_dir, RANDOM_COUNT, RANDOM_SEED)
    batches = [requests[i:i + BATCH] for i in range(0, len(requests), BATCH)]
    problems = []
    count = 0
    with ThreadPoolExecutor(DRIVERS) as pool:
        for drawn in pool.map(lambda batch: drawn_batch(probe, batch), batches):
            for request, answer, figures in drawn:
                capability = capabilities[json.loads(request)["key"]]
                for n, figure in enumerate(figures, 1):
                    count += 1
                    found = [svg_problem(figure["svg"])] + read_figure(figure, answer, capability, measure)
                    problems += [f"{request} figure {n}: {problem}" for problem in found if problem]
    return problems, count


def main():
    probe, capabilities_dir, fonts_dir = sys.argv[1:4]
    requests = [json.dumps(dict(r, target=None), separators=(",", ":"))
                for r in CASES + fuzzed_requests(example_requests(capabilities_dir))]
    answers = [json.loads(line) for line in compute_answers(probe, requests)]
    solved = [request for request, answer in zip(requests, answers) if answer.get("outcome") == "SOLVED"]
    if not solved:
        sys.exit("no request computes")
    problems = []
    count = 0
    for request, line in zip(solved, compute_answers(probe, solved, ["--frozen-clock"], "figures")):
        for n, figure in enumerate(json.loads(line), 1):
            count += 1
            problem = svg_problem(figure["svg"])
            if problem:
                problems.append(f"{request} figure {n} '{figure['title']}': {problem}")
    random, random_count = random_problems(probe, capabilities_dir, fonts_dir)
    problems += random
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(requests)} requests, {len(solved)} computed, {count} figures checked; "
          f"{RANDOM_COUNT} random requests, {random_count} figures read")


if __name__ == "__main__":
    main()
