"""Requests of the carried model's capabilities made from their worked
examples by a seeded random generator, so that a run always draws the same
ones: number inputs scaled by 1e-6 .. 1e6 or set to a bound (0, 1, a tiny
or a huge value), lists cut, repeated or grown up to 400 entries, integers
small or large. Many do not compute; those are simply not drawn.

Shared by the figure tests that read every figure as a reader would.
"""
import json
import random

from figure_lines import example_capabilities

BOUNDS = ["0", "1", "-1", "1e-12", "1e12", "0.5"]
MAX_LIST = 400


def number_text(rng, value):
    roll = rng.random()
    if roll < 0.12:
        return rng.choice(BOUNDS)
    scaled = value * 10.0 ** rng.uniform(-6.0, 6.0) if value else rng.uniform(-6.0, 6.0)
    if roll < 0.3:
        scaled = round(scaled, rng.randint(0, 3))
    return repr(float(f"{scaled:.{rng.randint(1, 8)}g}"))


def numbers_of(text):
    values = []
    for part in text.replace(";", " ").replace(",", " ").split():
        try:
            values.append(float(part))
        except ValueError:
            pass
    return values


def list_text(rng, text):
    values = numbers_of(text) or [1.0]
    roll = rng.random()
    if roll < 0.3:
        count = rng.randint(1, MAX_LIST) if rng.random() < 0.3 else rng.randint(1, 40)
        values = [values[i % len(values)] * rng.uniform(0.5, 1.5) for i in range(count)]
    factor = 10.0 ** rng.uniform(-6.0, 6.0) if rng.random() < 0.4 else 1.0
    return ", ".join(f"{v * factor:.{rng.randint(2, 7)}g}" for v in values)


def matrix_text(rng, text):
    rows = [numbers_of(row) for row in text.split(";")]
    factor = 10.0 ** rng.uniform(-6.0, 6.0) if rng.random() < 0.5 else 1.0
    return "; ".join(" ".join(f"{v * factor * rng.uniform(0.8, 1.2):.4g}" for v in row) for row in rows)


def example_request(capability, vary):
    """The request line of a capability's worked example, each input the
    example gives written as vary(kind, text) makes it."""
    example = capability.get("example") or {}
    inputs = {spec["symbol"]: vary(spec.get("type", "number"), str(example[spec["symbol"]]))
              for spec in capability["inputs"] if spec["symbol"] in example}
    return json.dumps({"key": capability["key"], "inputs": inputs, "target": None},
                      separators=(",", ":"))


def random_request(rng, capability):
    def vary(kind, text):
        change = rng.random() < 0.6
        if change and kind == "number":
            try:
                return number_text(rng, float(text))
            except ValueError:
                return text
        if change and kind == "integer":
            return str(rng.choice([0, 1, 2, 3, 7, 25, 100, 1000, int(float(text or 1)) + 1]))
        if change and kind == "vector":
            return list_text(rng, text)
        if change and kind == "matrix":
            return matrix_text(rng, text)
        return text

    return example_request(capability, vary)


def random_requests(capabilities_dir, count, seed):
    rng = random.Random(seed)
    capabilities = list(example_capabilities(capabilities_dir).values())
    return [random_request(rng, capabilities[i % len(capabilities)]) for i in range(count)]
