#!/usr/bin/python3
"""Lays out the JSON sources under data/ the one way they are reviewed.

    format_sources.py [--check] [FILE ...]     (default: every source file)

Two-space indentation; an array or object stays on one line when that line
fits in 120 columns, otherwise each element gets its own line. Key order is
the author's and is kept. --check lists the files that are not laid out so and
exits 1, changing nothing.
"""

import argparse
import json
import pathlib
import sys

WIDTH = 120
DATA_DIR = pathlib.Path(__file__).resolve().parent.parent


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def layout(value, indent=0, prefix=""):
    """The text of value, starting after `prefix` at column `indent`."""
    one_line = compact(value)
    if not isinstance(value, (list, dict)) or not value or indent + len(prefix) + len(one_line) <= WIDTH:
        return one_line
    inner = " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + layout(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for name, item in value.items():
        head = compact(name) + ": "
        items.append(inner + head + layout(item, indent + 2, head))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def formatted(path):
    with open(path, encoding="utf-8") as stream:
        return layout(json.load(stream)) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    files = [pathlib.Path(f) for f in args.files] or sorted(DATA_DIR.rglob("*.json"))
    untidy = []
    for path in files:
        text = formatted(path)
        if path.read_text(encoding="utf-8") == text:
            continue
        untidy.append(path)
        if not args.check:
            path.write_text(text, encoding="utf-8")
    for path in untidy:
        print(path)
    return 1 if args.check and untidy else 0


if __name__ == "__main__":
    sys.exit(main())
