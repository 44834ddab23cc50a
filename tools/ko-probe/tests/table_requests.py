"""Requests of the carried model's capabilities that take a table, made by a
seeded generator: two-column tables of 2 to 30 rows whose values lie in a
tiny range (alike up to their ninth digit), are alike to their 4th to 9th
digit, tie (a few values repeated),
are large (up to 1e12, with many digits) or ordinary, the other inputs as
the worked example gives them, lists resized to fit the table. These are
the tables whose points, legends and ticks crowd. Many do not compute;
those are simply not drawn.
"""
import json
import random

from figure_lines import example_capabilities

MODES = ("tiny", "alike", "ties", "large", "plain")


def value_text(rng, mode, base, k):
    if mode == "tiny":
        return repr(base * (1 + k * 10.0 ** -rng.randint(7, 11)))
    if mode == "alike":
        return repr(base * (1 + k * 10.0 ** -rng.randint(3, 8)))
    if mode == "ties":
        return f"{base * rng.choice([1, 1, 2]):.6g}"
    if mode == "large":
        return f"{rng.uniform(1e3, 1e12):.{rng.randint(4, 10)}g}"
    return f"{base * rng.uniform(0.2, 3):.{rng.randint(2, 5)}g}"


def table(rng, mode, rows, fraction):
    """rows x 2 values: fractions below 1 where the capability reads probabilities."""
    base = rng.choice([0.9, 0.95, 0.5]) if fraction else rng.choice([4.25, 52.9, 1000.0001, 7, 0.1])
    cells = []
    for r in range(rows):
        for c in range(2):
            text = value_text(rng, mode, base, r * 2 + c + 1)
            if fraction and not 0 < float(text) < 1:
                text = repr(min(max(float(text) % 1, 0.01), 0.999))
            cells.append(text)
    return "; ".join(f"{cells[2 * r]} {cells[2 * r + 1]}" for r in range(rows))


def table_request(rng, capability, mode):
    example = dict(capability.get("example") or {})
    rows = rng.randint(2, 30)
    key = capability["key"]
    inputs = {}
    for spec in capability["inputs"]:
        name, kind = spec["symbol"], spec.get("type", "number")
        if name not in example:
            continue
        text = str(example[name])
        if kind == "matrix" and name == "precedence":
            inputs[name] = "; ".join(f"{k} {k + rng.randint(1, 2)}" for k in range(1, rows + 1))
        elif kind == "matrix":
            inputs[name] = table(rng, mode, rows, key == "ie_series_parallel_reliability")
        elif kind == "vector" and name == "weights":
            inputs[name] = rng.choice(["0.5, 0.5", "0.3, 0.7", "1, 1"])
        elif kind == "vector":
            inputs[name] = ", ".join(value_text(rng, mode, 3.0, k + 1) for k in range(rows + 2))
        else:
            inputs[name] = text
    return json.dumps({"key": key, "inputs": inputs, "target": None}, separators=(",", ":"))


def table_requests(capabilities_dir, count, seed):
    rng = random.Random(seed)
    capabilities = [c for c in example_capabilities(capabilities_dir).values()
                    if any(spec.get("type") == "matrix" for spec in c["inputs"])]
    return [table_request(rng, capabilities[i % len(capabilities)], MODES[(i // len(capabilities)) % len(MODES)])
            for i in range(count)]
