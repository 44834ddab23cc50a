#!/usr/bin/python3
"""The desktop's folders include one another in the order ARCHITECTURE.md gives.

    include_layers.py SRC ARCHITECTURE.md

The order is the desktop section's line "Layers, lowest first (each folder uses
only folders listed before it): `a` → `b`, `c` → ...", up to its full stop:
folders between two arrows form one layer and do not use each other. A file
may include headers of its own folder and of folders in lower layers only;
files at the top of SRC (the process entry) may include any. Every folder of SRC must be placed, and
every placed name must be a folder, so the map and the code cannot drift apart.
Prints each fault on a line of its own and ends with 1 when there is any.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}


def desktop_layers(architecture_text):
    """The layers of the desktop section, lowest first, each a list of folder names."""
    section = architecture_text.split("\n## desktop/", 1)
    if len(section) != 2:
        raise ValueError("ARCHITECTURE.md has no desktop section")
    body = section[1].split("\n## ", 1)[0]
    start = body.find("Layers, lowest first")
    if start < 0:
        raise ValueError("the desktop section gives no layers")
    paragraph = body[start:].split("\n\n", 1)[0]
    order = re.split(r"\.\s", paragraph.split(":", 1)[1], maxsplit=1)[0]
    return [re.findall(r"`([^`]+)`", group) for group in order.split("→")]


def faults(src, layers):
    """Every fault of the folders under `src` against `layers`, as lines of text."""
    found = []
    rank = {}
    for height, layer in enumerate(layers):
        for name in layer:
            rank[name] = height
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    for name in folders:
        if name not in rank:
            found.append(f"{name}/ is in no layer")
    for name in rank:
        if name not in folders:
            found.append(f"the layer folder {name}/ does not exist")
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or path.parent == src:
            continue
        own = path.relative_to(src).parts[0]
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = included.split("/", 1)[0]
            if target == own or not (src / included).is_file():
                continue  # its own folder, or a header of the engine or a library
            if target in rank and own in rank and rank[target] >= rank[own]:
                found.append(f"{path.relative_to(src)} includes {included}: {target}/ is not below {own}/")
    return found


def main():
    src, architecture = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    found = faults(src, desktop_layers(architecture.read_text(encoding="utf-8")))
    for line in found:
        print(f"FAIL {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
