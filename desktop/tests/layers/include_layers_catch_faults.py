#!/usr/bin/python3
"""The include layer check finds each of a set of small faults.

    include_layers_catch_faults.py

Each case builds a small source tree and its map in a temporary folder, with
one fault, and the check must report exactly that fault; the tree without a
fault must pass, so a check that fails on everything is caught too.
"""

import pathlib
import sys
import tempfile

from include_layers import desktop_layers, faults

MAP = """# Architecture

## engine/

Layers, lowest first (each module uses only modules listed before it):
`high` → `low`.

## desktop/

Layers, lowest first (each folder uses only folders listed before it):
`low` → `left`, `right`
→ `high`. The check reads `this` order.

## tools/
"""

TREE = {
    "main.cpp": '#include "high/top.h"\n',
    "low/base.h": '#include <vector>\n#include "num/engine_header.h"\n',
    "low/base.cpp": '#include "low/base.h"\n',
    "left/side.h": '#include "low/base.h"\n',
    "right/other.cpp": '#include "low/base.h"\n',
    "high/top.h": '#include "left/side.h"\n#include "right/other.h"\n',
    "right/other.h": "",
}

CASES = {
    "nothing": ({}, MAP, []),
    "a climb": ({"low/base.cpp": '#include "high/top.h"\n'}, MAP,
                ["low/base.cpp includes high/top.h: high/ is not below low/"]),
    "a climb behind spaces": ({"low/base.h": '#  include "left/side.h"\n'}, MAP,
                              ["low/base.h includes left/side.h: left/ is not below low/"]),
    "a use inside one layer": ({"left/side.h": '#include "right/other.h"\n'}, MAP,
                               ["left/side.h includes right/other.h: right/ is not below left/"]),
    "a folder in no layer": ({"extra/thing.h": ""}, MAP, ["extra/ is in no layer"]),
    "a layer folder that is gone": ({}, MAP.replace("`high`.", "`high` → `gone`."),
                                    ["the layer folder gone/ does not exist"]),
}


def check(changes, text):
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp)
        for name, content in (TREE | changes).items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(content, encoding="utf-8")
        return faults(src, desktop_layers(text))


def main():
    wrong = 0
    for name, (changes, text, expected) in CASES.items():
        found = check(changes, text)
        if found != expected:
            wrong += 1
            print(f"FAIL {name}: found {found}, expected {expected}")
    print(f"{len(CASES) - wrong} of {len(CASES)} cases right")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
