#!/usr/bin/python3
"""The display data lint fails on each of a set of small faults.

    lint_catches_faults.py DISPLAY.json INDEX.json MODEL_DATA.json

Each case edits a copy of the generated documents in one place and runs the
lint on it: it must fail. The unedited
copy must pass, so a lint that fails on everything is caught too.
"""

import copy
import json
import pathlib
import subprocess
import sys
import tempfile

LINT = pathlib.Path(__file__).with_name("lint_display_data.py")


def edit_cap(key, change):
    def edit(display, index):
        change(display["caps"][key])

    return edit


def swap_first_two_topics(display, index):
    topics = index[0]["topics"]
    topics[0], topics[1] = topics[1], topics[0]


def rename_in_index(display, index):
    index[0]["topics"][0]["caps"][0][1] = "Break even"


def four_string_row(display, index):
    index[0]["topics"][0]["caps"][0].append("x")


def output_unit(cap):
    cap["outputs"][0]["unit"] = "s"


CASES = {
    "nothing (the unedited documents pass)": None,
    "a renamed capability": edit_cap("ie_eoq", lambda cap: cap.update(name="EOQ")),
    "a question that is not the first": edit_cap("ie_eoq", lambda cap: cap.update(question="EOQ?")),
    "an output meaning changed": edit_cap("ie_eoq", lambda cap: cap["outputs"][0].update(meaning="x")),
    "an output unit": edit_cap("ie_eoq", output_unit),
    "a required input without example": edit_cap("ie_eoq", lambda cap: cap["example"].pop("demand")),
    "an example value not typed as text": edit_cap("ie_eoq", lambda cap: cap["example"].update(demand=[1200, ""])),
    "an example unit": edit_cap("ie_eoq", lambda cap: cap["example"].update(demand=["1200", "1/yr"])),
    "a cond_math shorter than its conditions": edit_cap(
        "ie_break_even", lambda cap: cap.update(cond_math=[["g", []]])),
    "a tree whose root is no row": edit_cap("ie_littles_law", lambda cap: cap.update(math=["i", "L"])),
    "a malformed tree": edit_cap("ie_break_even", lambda cap: cap.update(math=["g", [["f", ["n", "1"]]]])),
    "an eq style as a float": edit_cap("ie_break_even", lambda cap: cap["eq"].__setitem__(0, ["Q", 0.0])),
    "a given eq changed": edit_cap("ie_break_even", lambda cap: cap["eq"].__setitem__(2, [" = F/(p - v), R", 0])),
    "a given purpose changed": edit_cap("ie_littles_law", lambda cap: cap.update(purpose="Little.")),
    "a target": edit_cap("ie_eoq", lambda cap: cap.update(target="eoq")),
    "a third fraction without bar": edit_cap(
        "ie_eoq", lambda cap: cap.update(math=["g", [["f", ["g", [["i", "L"]]], ["g", [["i", "W"]]], 0]]])),
    "a big operator the trees do not use": edit_cap(
        "ie_series_reliability", lambda cap: cap["math"][1].__setitem__(2, ["L", "∫", None, None])),
    "a condition count changed": edit_cap("ie_eoq", lambda cap: cap["conditions"].pop()),
    "topics out of order in the index": swap_first_two_topics,
    "an index name that is not the capability's": rename_in_index,
    "an index row of four": four_string_row,
}


def main():
    paths = [pathlib.Path(p) for p in sys.argv[1:4]]
    display = json.loads(paths[0].read_text(encoding="utf-8"))
    index = json.loads(paths[1].read_text(encoding="utf-8"))
    missed = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, edit in CASES.items():
            d, i = copy.deepcopy(display), copy.deepcopy(index)
            if edit is not None:
                edit(d, i)
            dp, ip = pathlib.Path(tmp, "display.json"), pathlib.Path(tmp, "index.json")
            dp.write_text(json.dumps(d, ensure_ascii=False), encoding="utf-8")
            ip.write_text(json.dumps(i, ensure_ascii=False), encoding="utf-8")
            run = subprocess.run([sys.executable, "-B", str(LINT), str(dp), str(ip), str(paths[2])],
                                 capture_output=True, text=True)
            if (run.returncode == 0) != (edit is None):
                missed.append(name)
    for name in missed:
        print(f"FAIL the lint's verdict is wrong for {name}")
    print(f"{len(CASES) - len(missed)} of {len(CASES)} faults caught")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
