"""Requests of the carried model's capabilities at the edges where figure
texts crowd, made from the worked examples by a seeded generator: every list
cut to two entries (the plane's vectors), numbers set to the limits of the
double range and to the bounds 0 and 1, and numbers or list entries that
differ only in their last digits (ranges so tiny that every label needs many
digits). Many do not compute; those are simply not drawn.
"""
import random

from figure_lines import example_capabilities
from random_requests import example_request, numbers_of

LIMITS = ["5e-324", "2.2250738585072014e-308", "1.7976931348623157e+308", "1e-150", "1e+150",
          "0", "1", "0.5", "1e-4", "0.99999"]


def two_entries(rng, text):
    values = numbers_of(text) or [1.0, 2.0]
    values = (values * 2)[:2]
    if rng.random() < 0.3:
        values = [values[0], values[0]]
    return ", ".join(f"{v:.{rng.randint(3, 7)}g}" for v in values)


def tiny_range(rng, value):
    step = 10.0 ** -rng.randint(6, 12)
    return repr(value * (1 + rng.choice([-1, 1]) * step * rng.randint(1, 9)) if value else step)


def edge_request(rng, capability, mode):
    def vary(kind, text):
        if kind == "vector":
            if mode == "two":
                return two_entries(rng, text)
            if mode == "tiny":
                return ", ".join(tiny_range(rng, v) for v in numbers_of(text) or [1.0])
            return text
        if kind == "number" and rng.random() < 0.6:
            try:
                value = float(text)
            except ValueError:
                return text
            return rng.choice(LIMITS) if mode == "bounds" else tiny_range(rng, value) if mode == "tiny" else text
        return text

    return example_request(capability, vary)


def edge_requests(capabilities_dir, count, seed):
    rng = random.Random(seed)
    capabilities = list(example_capabilities(capabilities_dir).values())
    with_lists = [c for c in capabilities if any(s.get("type") == "vector" for s in c["inputs"])]
    requests = []
    for i in range(count):
        mode = ("two", "bounds", "tiny")[i % 3]
        pool = with_lists if mode == "two" else capabilities
        requests.append(edge_request(rng, pool[(i // 3) % len(pool)], mode))
    return requests
