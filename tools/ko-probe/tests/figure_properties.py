#!/usr/bin/env python3
"""Reads the figures of four request sets for the properties every figure
kind keeps (figure_reading.property_problems): the worked examples, seeded
requests at the edges where texts crowd (edge_requests.py: two-entry lists,
numbers at the limits, tiny ranges), seeded two-column tables of 2 to 30
rows (table_requests.py: tiny ranges, values alike to their 4th to 9th
digit, ties, large values), seeded lists of e-notation values whose bar
labels are wider than a bar (bar_value_requests.py) and a model of
long output names loaded with --pack (long_names_model.json: names of 1 to
9 words up to 100 characters, names that meet at 12 characters, names alike
up to their last words, one without a break and names in a script the
carried faces lack), and the Weber layout of
near-equal weights that draws a sweep and bars. Each set is drawn in the
light theme and, through `--theme dark`, in the dark one: every property
holds in both, every text judged against what is drawn beneath it (a fill, a
stroke running through it, or its halo) over the card of its theme and every
value mark against that card; the contrast property itself is first tried on
a few drawings made for it. The whole figures the engine's tests keep, light and dark
(among them a heat map of cells of several shades and a network with its
edges' weights, kinds the carried model does not draw), are judged for
contrast too.

Prints, per theme, set, property and kind of figure, the figures read and
those that fail; exits with the failures listed unless --report is given.

usage: figure_properties.py KO_PROBE CAPABILITIES_DIR FONTS_DIR [--edge N] [--tables N] [--bars N] [--report]
"""
import argparse
import glob
import json
import os
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # no cache files beside the sources
from bar_value_requests import bar_value_requests  # noqa: E402
from edge_requests import edge_requests  # noqa: E402
from figure_lines import example_requests  # noqa: E402
from figure_contrast import CARDS, contrast_problems  # noqa: E402
from figure_reading import Measure, Text, figure_kind, property_problems  # noqa: E402
from probe_run import DRIVERS, compute_answers  # noqa: E402
from table_requests import table_requests  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LONG_NAMES_MODEL = os.path.join(HERE, "long_names_model.json")
KEPT_FIGURES = os.path.join(HERE, "..", "..", "..", "ko-engine", "tests", "figures", "data")
LONG_LOAD = "load_carried_by_every_vehicle_of_the_fleet_during_the_whole_period"
LONG_VALUES = ["10", "3.000000005", "1e-9", "0.99999", "1e300", "-4.5", "0", "123456.789", "2.2250738585072014e-308"]
EDGE_SEED = 20261213
TABLE_SEED = 20261214
BAR_SEED = 20261215
BATCH = 100
PROPERTIES = ("inside and apart", "bars named", "plane labels", "one text per value", "legend apart",
              "values clear of ticks", "ticks clear of titles", "mark drawn", "value over its bar", "bar ends drawn",
              "colours keyed", "marker colour own", "one colour one value", "label owns its point",
              "text contrast", "mark contrast",
              "label above whole", "rounded key clear", "names clear of discs")
WEBER_X = ("755.7289029023228, 255.94011795442165, 1721.004217569571, 2034.9287713397207, 1464.8053169903412, "
           "1698.101861609831, 376.56765106053456, 1183.3561874515622, 1242.5496081598747, 1672.356270877116, "
           "1312.4818717773235, 1836.8378206429327")
WEBER_Y = ("3135.95156313164, 3471.325340484952, 2488.2218856847794, 2277.5687726646006, 2660.1392948558932, "
           "2503.5900769284244, 3390.380524096513, 2849.00039088081, 2809.27976949976, 2520.866166897356, "
           "2762.353051424851, 2410.4939450484026")
WEBER_WEIGHTS = ("0.0021720792896523992, 0.0021720358502385767, 0.0021720792896523992, 0.0021721227290662213, "
                 "0.0021720358502385767, 0.0021720358502385767, 0.0021719924108247546, 0.0021721661684800434, "
                 "0.0021720792896523992, 0.0021721227290662213, 0.0021720358502385767, 0.0021719924108247546")


def long_name_requests():
    return [json.dumps({"key": key, "inputs": {LONG_LOAD: value, "box": "2"}, "target": None},
                       separators=(",", ":"))
            for key in ("ie_long_names", "ie_long_legend", "ie_similar_legend", "ie_cjk_names")
            for value in LONG_VALUES]


def weber_requests():
    return [json.dumps({"key": "ie_weber_location", "inputs": {"x": WEBER_X, "y": WEBER_Y, "weights": WEBER_WEIGHTS}},
                       separators=(",", ":"))]


def kept_figure_problems(measure):
    """The contrast problems of the engine tests' kept figures in each theme."""
    problems = []
    for path in sorted(glob.glob(os.path.join(KEPT_FIGURES, "*.svg"))):
        theme = "dark" if path.endswith(".dark.svg") else "light"
        with open(path, encoding="utf-8") as file:
            svg = file.read()
        found = contrast_problems(svg, CARDS[theme], lambda attributes, text: Text(attributes, text, measure))
        problems += [f"{theme}: {os.path.basename(path)}: {prop}: {problem}" for prop, problem in found]
    return problems


# The contrast property on drawings made for it: a label with a series line
# drawn through it, and how many texts fail.
CONTRAST_SHEET = (".kop-c{fill:none;stroke:#e0306f;stroke-width:2.6}.kop-g{stroke:#8a879455;stroke-width:1}"
                  ".kop-mt{fill:#45424f;font-size:15px}.kop-d4{fill:#8a8794}"
                  ".kop-h{fill:#45424f;font-size:15px;stroke:#ffffff;stroke-width:3;paint-order:stroke}"
                  ".kop-n{fill:#45424f;font-size:15px;stroke:#ffffff;stroke-width:3}")
LABEL = '<text class="{}" x="200" y="175">cost = 3096</text>'
CONTRAST_CASES = [
    ("a series line through a label", '<path class="kop-c" d="M96,170 L504,170"/>' + LABEL.format("kop-mt"), 1),
    ("a line through a label over its halo", '<path class="kop-c" d="M96,170 L504,170"/>' + LABEL.format("kop-h"), 0),
    ("a stroke painted over the letters is no halo",
     '<path class="kop-c" d="M96,170 L504,170"/>' + LABEL.format("kop-n"), 1),
    ("a line as a polyline, and one drawn after the label",
     '<polyline class="kop-c" points="96,190 250,168 504,190"/>' + LABEL.format("kop-mt") +
     '<line class="kop-c" x1="96" y1="170" x2="504" y2="170"/>', 1),
    ("a line whose stroke ends a unit below the label", '<path class="kop-c" d="M96,177.3 L504,177.3"/>' +
     LABEL.format("kop-mt"), 0),
    ("a line clipped away from the label", '<clipPath id="k"><rect x="96" y="44" width="90" height="234"/>'
     '</clipPath><g clip-path="url(#k)"><path class="kop-c" d="M96,170 L504,170"/></g>' + LABEL.format("kop-mt"), 0),
    ("a faint grid line through a label", '<line class="kop-g" x1="96" y1="170" x2="504" y2="170"/>' +
     LABEL.format("kop-mt"), 0),
    ("a line element through a label", '<line class="kop-c" x1="96" y1="170" x2="504" y2="170"/>' +
     LABEL.format("kop-mt"), 1),
    ("a line painted after a label over its halo", LABEL.format("kop-h") +
     '<line class="kop-c" x1="96" y1="170" x2="504" y2="170"/>', 1),
    ("a disc painted after a label over its halo", LABEL.format("kop-h") +
     '<circle class="kop-d4" cx="220" cy="170" r="5"/>', 1),
    ("a line painted after a label, clear of it", LABEL.format("kop-h") +
     '<line class="kop-c" x1="96" y1="190" x2="504" y2="190"/>', 0),
]


def contrast_case_problems(measure):
    """The cases the contrast property judges otherwise than it should."""
    problems = []
    for name, body, failing in CONTRAST_CASES:
        svg = f"<svg><style>{CONTRAST_SHEET}</style><desc></desc>{body}</svg>"
        found = contrast_problems(svg, CARDS["light"], lambda attributes, text: Text(attributes, text, measure))
        if len(found) != failing:
            problems.append(f"contrast property: {name}: {len(found)} texts failing, not {failing}: {found}")
    return problems


def drawn_batch(probe, requests, pack, theme):
    """(request, answer, figures) of each request of the batch that computes."""
    options = ["--pack", pack] if pack else []
    answers = [json.loads(line) for line in compute_answers(probe, requests, options)]
    solved = [(request, answer) for request, answer in zip(requests, answers)
              if answer.get("outcome") == "SOLVED"]
    drawn = compute_answers(probe, [request for request, _ in solved],
                            ["--frozen-clock", "--theme", theme, *options], "figures")
    return [(request, answer, json.loads(line)) for (request, answer), line in zip(solved, drawn)]


def read_set(probe, requests, measure, theme, pack=None):
    """Figures read per kind, figures failing per (property, kind), and the problems."""
    batches = [requests[i:i + BATCH] for i in range(0, len(requests), BATCH)]
    read, failing, problems = Counter(), Counter(), []
    with ThreadPoolExecutor(DRIVERS) as pool:
        for drawn in pool.map(lambda batch: drawn_batch(probe, batch, pack, theme), batches):
            for request, answer, figures in drawn:
                for n, figure in enumerate(figures, 1):
                    kind = figure_kind(figure)
                    read[kind] += 1
                    found = property_problems(figure, answer, measure, request, CARDS[theme])
                    for prop in {prop for prop, _ in found}:
                        failing[(prop, kind)] += 1
                    problems += [f"{theme}: {request} figure {n}: {prop}: {problem}" for prop, problem in found]
    return read, failing, problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("capabilities_dir")
    parser.add_argument("fonts_dir")
    parser.add_argument("--edge", type=int, default=300, help="how many edge requests")
    parser.add_argument("--tables", type=int, default=150, help="how many table requests")
    parser.add_argument("--bars", type=int, default=120, help="how many e-notation list requests")
    parser.add_argument("--report", action="store_true", help="print the counts, never fail")
    args = parser.parse_args()
    measure = Measure(args.fonts_dir)
    sets = [("worked examples", example_requests(args.capabilities_dir), None),
            ("edge requests", edge_requests(args.capabilities_dir, args.edge, EDGE_SEED), None),
            ("tables", table_requests(args.capabilities_dir, args.tables, TABLE_SEED), None),
            ("e-notation lists", bar_value_requests(args.capabilities_dir, args.bars, BAR_SEED), None),
            ("long names", long_name_requests(), LONG_NAMES_MODEL),
            ("near-equal Weber weights", weber_requests(), None)]
    problems = contrast_case_problems(measure) + kept_figure_problems(measure)
    print(f"kept figures: {len(glob.glob(os.path.join(KEPT_FIGURES, '*.svg')))} read, "
          f"{len(problems)} contrast problems")
    for theme in CARDS:
        for name, requests, pack in sets:
            read, failing, found = read_set(args.probe, requests, measure, theme, pack)
            problems += found
            print(f"{theme}, {name}: {len(requests)} requests, {sum(read.values())} figures")
            for prop in PROPERTIES:
                for kind in sorted(read):
                    if failing[(prop, kind)] or args.report:
                        print(f"  {prop:20} {kind:15} {failing[(prop, kind)]:5} of {read[kind]:5} failing")
    if problems and not args.report:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
