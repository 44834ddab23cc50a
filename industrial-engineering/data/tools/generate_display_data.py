#!/usr/bin/python3
"""Writes the desktop's display data and model index and the C++ source that embeds them.

    generate_display_data.py --data DIR --display OUT.json --index OUT.json --cpp OUT.cpp

--display  the display data of the model: the texts and maths trees of its pages
--index    the model index: the carried model with its topics and capabilities
--cpp      a source file defining korvel::desktop::display_data_text() and
           model_index_text() over the same bytes (desktop/src/data/bundled_documents.h)

Both documents are made from the same sources as the model data, so the names,
outputs, questions and examples the desktop shows are the engine's own.
Standard library only; the build runs it whenever a source under DIR changes.
"""

import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import model_sources  # noqa: E402

CHUNK_CHARS = 2048
RAW_DELIMITER = "DISPLAY_DATA"


def topic_name(capability):
    """The topic as the desktop shows it: the area of "area / sub-area", capitalised."""
    area = capability.record["topic"].split(" / ")[0]
    return area[:1].upper() + area[1:]


def topics_in_order(capabilities):
    """[(topic, [capability, ...])]: topics by name, capabilities by display name,
    letter case ignored in both."""
    topics = {}
    for capability in capabilities:
        topics.setdefault(topic_name(capability), []).append(capability)
    return [
        (name, sorted(members, key=lambda c: c.record["name"].lower()))
        for name, members in sorted(topics.items(), key=lambda item: item[0].lower())
    ]


def cap_data(capability, procedure):
    """One capability of the display data, keys in the order of the desktop's record.
    A text not written yet is left out, so the desktop shows its own fallback."""
    display = capability.record.get("display", {})
    entry = {"name": procedure["name"], "kind": "procedure"}
    if "purpose" in display:
        entry["purpose"] = display["purpose"]
    if "eq" in display:
        entry["eq"] = display["eq"]
    entry["conditions"] = procedure["assumptions"]
    entry["outputs"] = [{"symbol": o["symbol"], "meaning": o["meaning"], "unit": ""} for o in procedure["outputs"]]
    entry["question"] = procedure["questions"][0] if procedure["questions"] else ""
    if "math" in display:
        entry["math"] = display["math"]
    if any(tree is not None for tree in display.get("cond_math", [])):
        entry["cond_math"] = display["cond_math"]
    example = capability.record.get("example", {})
    entry["example"] = {i["symbol"]: [example[i["symbol"]], ""] for i in procedure["inputs"] if i["symbol"] in example}
    return entry


def build_documents(sources, settings):
    """(display data, model index) as dicts and lists in document order."""
    procedures = {p["key"]: p for p in model_sources.build_document(sources)["procedures"]}
    header = sources.header
    topics = topics_in_order(sources.capabilities)
    display_data = {
        "id": header["model"],
        "dist": header["distribution"],
        "display": settings["display"],
        "field": settings["field"],
        "summary": settings["summary"],
        "version": header["version"],
        "topics": [{"name": name, "caps": [c.key for c in members]} for name, members in topics],
        "caps": {c.key: cap_data(c, procedures[c.key]) for _, members in topics for c in members},
        "explain": {},
    }
    index_entry = {
        "id": header["model"],
        "display": settings["display"],
        "field": settings["field"],
        "summary": settings["summary"],
        "version": header["version"],
        "topics": [
            {"name": name, "caps": [[c.key, procedures[c.key]["name"], "procedure"] for c in members]}
            for name, members in topics
        ],
    }
    return display_data, [index_entry]


def document_text(document):
    return json.dumps(document, ensure_ascii=False, separators=(",", ":"))


def cpp_literal(name, text):
    closing = ")" + RAW_DELIMITER + '"'
    if closing in text:
        raise model_sources.SourceError(f"the document contains {closing!r}")
    # Split by characters, never inside a UTF-8 sequence.
    chunks = [text[i : i + CHUNK_CHARS] for i in range(0, len(text), CHUNK_CHARS)]
    literals = "\n".join(f'    R"{RAW_DELIMITER}({chunk}){RAW_DELIMITER}"' for chunk in chunks)
    return f"constexpr char {name}[] =\n{literals};\n"


def cpp_source(display_text, index_text):
    return (
        "// Generated from industrial-engineering/data by data/tools/generate_display_data.py.\n"
        "// Edit the sources there, not this file.\n"
        '#include "data/bundled_documents.h"\n'
        "\n"
        "namespace korvel::desktop {\n"
        "\n"
        "namespace {\n"
        "\n"
        + cpp_literal("kDisplayData", display_text)
        + "\n"
        + cpp_literal("kModelIndex", index_text)
        + "\n"
        "}  // namespace\n"
        "\n"
        "std::string_view display_data_text() { return {kDisplayData, sizeof kDisplayData - 1}; }\n"
        "\n"
        "std::string_view model_index_text() { return {kModelIndex, sizeof kModelIndex - 1}; }\n"
        "\n"
        "}  // namespace korvel::desktop\n"
    )


def write_if_changed(path, text):
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--data", required=True)
    parser.add_argument("--display", required=True)
    parser.add_argument("--index", required=True)
    parser.add_argument("--cpp", required=True)
    args = parser.parse_args()
    try:
        sources = model_sources.load_sources(args.data)
        settings = model_sources.read_json(pathlib.Path(args.data) / "display.json")
        display_data, index = build_documents(sources, settings)
    except model_sources.SourceError as error:
        print(f"display data: {error}", file=sys.stderr)
        return 1
    display_text, index_text = document_text(display_data), document_text(index)
    write_if_changed(args.display, display_text)
    write_if_changed(args.index, index_text)
    write_if_changed(args.cpp, cpp_source(display_text, index_text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
