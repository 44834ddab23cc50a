"""Requests of the carried model's capabilities that take a list, made by a
seeded generator: each list input set to 2 to 16 values in e-notation of one
magnitude (1e-15 .. 1e15) and 4 or 5 significant digits, the other inputs
as the worked example gives them. Their bars carry value labels wider than
a bar's slot. Many do not compute; those are simply not drawn.
"""
import json
import random

from figure_lines import example_capabilities


def e_notation_list(rng):
    exponent = rng.randint(-15, 15)
    digits = rng.choice([4, 5])
    return ", ".join(f"{rng.uniform(0.5, 3.0):.{digits - 1}f}e{exponent}" for _ in range(rng.randint(2, 16)))


def bar_value_request(rng, capability):
    example = dict(capability.get("example") or {})
    inputs = {}
    for spec in capability["inputs"]:
        name = spec["symbol"]
        if name not in example:
            continue
        inputs[name] = e_notation_list(rng) if spec.get("type") == "vector" else str(example[name])
    return json.dumps({"key": capability["key"], "inputs": inputs, "target": None}, separators=(",", ":"))


def bar_value_requests(capabilities_dir, count, seed):
    rng = random.Random(seed)
    capabilities = [c for c in example_capabilities(capabilities_dir).values()
                    if any(spec.get("type") == "vector" for spec in c["inputs"])]
    return [bar_value_request(rng, capabilities[i % len(capabilities)]) for i in range(count)]
