#!/usr/bin/python3
"""Writes the model data document and the C++ source that embeds it.

    generate_model_data.py --data DIR --json OUT.json --cpp OUT.cpp --origin OUT.json

--json     the document itself, one line, for the program and for inspection
--cpp      a source file defining ie::model_data_text() over the same bytes
--origin   which texts of each capability were given and which authored

Standard library only; the build runs it whenever a source under DIR changes.
"""

import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import model_sources  # noqa: E402

# The document is split into string literals of this many bytes: one literal
# of half a megabyte compiles, but small ones keep the generated file readable.
CHUNK_BYTES = 4096
RAW_DELIMITER = "MODEL_DATA"


def cpp_source(text):
    closing = ")" + RAW_DELIMITER + '"'
    if closing in text:
        raise model_sources.SourceError(f"the document contains {closing!r}")
    chunks = [text[i : i + CHUNK_BYTES] for i in range(0, len(text), CHUNK_BYTES)]
    literals = "\n".join(f'    R"{RAW_DELIMITER}({chunk}){RAW_DELIMITER}"' for chunk in chunks)
    return (
        "// Generated from industrial-engineering/data by data/tools/generate_model_data.py.\n"
        "// Edit the sources there, not this file.\n"
        '#include "lib/model_data.h"\n'
        "\n"
        "namespace ie {\n"
        "\n"
        "namespace {\n"
        "\n"
        f"constexpr char kModelData[] =\n{literals};\n"
        "\n"
        "}  // namespace\n"
        "\n"
        "std::string_view model_data_text() { return {kModelData, sizeof kModelData - 1}; }\n"
        "\n"
        "}  // namespace ie\n"
    )


def write_if_changed(path, text):
    """Rewrites a file only when its text changes, so an edit that leaves the
    document as it was does not recompile the embedded copy."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text(encoding="ascii") == text:
        return
    path.write_text(text, encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--data", required=True)
    parser.add_argument("--json", required=True)
    parser.add_argument("--cpp", required=True)
    parser.add_argument("--origin", required=True)
    args = parser.parse_args()
    try:
        sources = model_sources.load_sources(args.data)
        text = model_sources.document_text(model_sources.build_document(sources))
        origin = model_sources.origin_summary(sources)
    except model_sources.SourceError as error:
        print(f"model data: {error}", file=sys.stderr)
        return 1
    write_if_changed(args.json, text)
    write_if_changed(args.cpp, cpp_source(text))
    write_if_changed(args.origin, json.dumps(origin, indent=1, sort_keys=True) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
