#!/usr/bin/env python3
"""Draws the figures of every worked example of the carried model that
computes, and checks each figure document against the rules every figure
keeps, whatever kind drew it.

The requests are the worked examples as the desktop's form sends them: each
example value a JSON string of its text, in the declared input order, inputs
without an example left out. Those that `ko-probe compute` answers SOLVED go
through `ko-probe figures --frozen-clock`; the test fails when none does.
Some capabilities must show particular figures once they compute
(CARRIED_FIGURES).

Texts that would misstate a value: the label above the plot shows only whole
"name = value" pairs (each value as the answer gives it) and fits the view
box; no axis writes two ticks alike; no formula meaning loses its final
parenthesis; no two titles of one figure list are the same; every text of a
monospace class ends inside the view box; no path coordinate leaves the box
the desktop clips to; no SVG holds "nan" or "inf".

Sweeps: an example whose headline output moves by more than a millionth when
one of its number inputs is computed at 0.6 or 1.4 times its value gets at
least one sweep figure ("... as ... varies"); a sweep figure that draws a line
marks the user's point (a "kop-m" circle and "Marked:" in the caption), and one
without a line marks nothing.

Read as a reader reads it (figure_reading.py, with the DejaVu faces in
FONTS_DIR): no two texts overlap, every tick label reads its tick, the marked
point reads the answer on the ticks, no marked label is cut inside a word, no
no-value code is drawn as a value. The figures' own table of DejaVu advance
widths must be the faces' own.

usage: figure_lines.py KO_PROBE CAPABILITIES_DIR FONTS_DIR
"""
import glob
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no cache files beside the sources
from figure_reading import Measure, carried_table_problems, measure_table_problems, read_figure  # noqa: E402

from probe_run import compute_answers

SVG = "{http://www.w3.org/2000/svg}"
ROOT_ATTRIBUTES = ('<svg class="kop" viewBox="0 0 520 340" role="img" aria-labelledby="{id}-t" '
                   'aria-describedby="{id}-d" xmlns="http://www.w3.org/2000/svg" '
                   'font-family="system-ui, sans-serif" font-size="12" width="520" height="340">')
FRAME = re.compile(r'<rect class="kop-f" x="[^"]*" y="44" width="[^"]*" height="234"/>')
MEASURE_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                              "ko-engine", "src", "figures", "text_measure.cpp")
CARRIED_SOURCE = os.path.join(os.path.dirname(MEASURE_SOURCE), "carried_glyphs.cpp")
STYLESHEET_LENGTH = 1543
COLOUR = re.compile(r"#[0-9a-fA-F]{3,8}\b|rgb\(|hsl\(")
NOT_FINITE = re.compile(r"\b(nan|inf)\b", re.IGNORECASE)


def example_requests(capabilities_dir):
    requests = []
    for path in sorted(glob.glob(os.path.join(capabilities_dir, "*", "*.json"))):
        with open(path, encoding="utf-8") as file:
            capability = json.load(file)
        example = capability.get("example") or {}
        inputs = {spec["symbol"]: str(example[spec["symbol"]])
                  for spec in capability["inputs"] if spec["symbol"] in example}
        requests.append(json.dumps({"key": capability["key"], "inputs": inputs, "target": None},
                                   separators=(",", ":")))
    return requests


SWEEP_TITLE = re.compile(r".+ as .+ varies")
SWEEP_FACTORS = (0.6, 1.4)
MOVES = 1e-6


def example_capabilities(capabilities_dir):
    capabilities = {}
    for path in sorted(glob.glob(os.path.join(capabilities_dir, "*", "*.json"))):
        with open(path, encoding="utf-8") as file:
            capability = json.load(file)
        capabilities[capability["key"]] = capability
    return capabilities


def finite_number(value):
    return (isinstance(value, (int, float)) and not isinstance(value, bool)
            and value == value and abs(value) != float("inf"))


def headline(answer, primary):
    """The output the figures lead with: the primary one when it is a finite
    number, else the first finite number; None when there is none."""
    numbers = [(entry[0], entry[1]) for entry in answer.get("values") or []
               if len(entry) > 1 and finite_number(entry[1])]
    for name, value in numbers:
        if name == primary:
            return name, value
    return numbers[0] if numbers else None


def scaled_requests(request, capability):
    """The request once per number input and factor, that input scaled."""
    inputs = json.loads(request)["inputs"]
    scaled = []
    for spec in capability["inputs"]:
        name = spec["symbol"]
        if spec.get("type", "number") != "number" or name not in inputs:
            continue
        try:
            value = float(inputs[name])
        except ValueError:
            continue
        for factor in SWEEP_FACTORS:
            changed = dict(inputs, **{name: repr(value * factor)})
            scaled.append(json.dumps({"key": capability["key"], "inputs": changed, "target": None},
                                     separators=(",", ":")))
    return scaled


def moving_examples(probe, solved, capabilities):
    """The keys of the examples whose headline moves with a number input."""
    plans = []
    for request, answer in solved:
        key = json.loads(request)["key"]
        head = headline(answer, capabilities[key].get("primary"))
        if head is not None:
            plans.append((key, head, scaled_requests(request, capabilities[key])))
    lines = [line for _, _, requests in plans for line in requests]
    answers = iter(compute_answers(probe, lines)) if lines else iter(())
    moving = set()
    for key, (name, value), requests in plans:
        for _ in requests:
            answer = json.loads(next(answers))
            if answer.get("outcome") != "SOLVED":
                continue
            changed = dict((entry[0], entry[1]) for entry in answer.get("values") or []
                           if len(entry) > 1).get(name)
            if finite_number(changed) and abs(changed - value) > MOVES * max(abs(value), 1e-300):
                moving.add(key)
    return moving


def check_sweeps(key, figures, moves, problems):
    sweeps = [figure for figure in figures if SWEEP_TITLE.fullmatch(figure["title"])]
    if moves and not sweeps:
        problems.append(f"{key}: the headline moves with a number input and no sweep figure")
    for figure in sweeps:
        line = '<path class="kop-c"' in figure["svg"]
        marked = '<circle class="kop-m"' in figure["svg"] and "Marked:" in figure["caption"]
        # A user's value that is an output's no-value code is not a point.
        code = re.search(r"no point is drawn, as for your ", figure["caption"])
        if line != marked and not (line and code):
            problems.append(f"{key}: sweep '{figure['title']}' line {line}, mark {marked}")


TEXT = re.compile(r'<text class="(kop-[a-z0-9]+)" x="([^"]*)" y="([^"]*)"(?: text-anchor="([a-z]+)")?>'
                  r'([^<]*)</text>')
# The monospace text classes and the width of a character in each (0.602 em).
MONOSPACE_WIDTH = {"kop-t": 8.43, "kop-mt": 9.03, "kop-vt": 7.83, "kop-ht": 7.22}
VIEW_WIDTH, VIEW_HEIGHT = 520.0, 340.0
TOP_LABEL = re.compile(r'<text class="kop-mt" x="96" y="20">([^<]*)</text>')
X_TICK = re.compile(r'<text class="kop-t" x="[^"]*" y="298" text-anchor="middle">([^<]*)</text>')
Y_TICK = re.compile(r'<text class="kop-t" x="[^"]*" y="[^"]*" text-anchor="end">([^<]*)</text>')
PATH_DATA = re.compile(r' d="([^"]*)"')
# Every number of a path's data, exponents included, paired as x, y.
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
# The box the desktop clips figure geometry to.
CLIP_X, CLIP_Y = (-4000.0, 4520.0), (-4000.0, 4340.0)
# Output meanings whose final parenthesis is part of their formula.
FORMULA_MEANINGS = (
    "F / (p - v)", "p F / (p - v)", "sum w_i (|x - x_i| + |y - y_i|)", "a + b (n + h)",
    "moving averages: forecast for periods n+1, ..., (last period + 1)",
    "optimal order quantity a + CR (b - a)", "sum t / (N C)",
    "Lq = lambda^2 (sigma^2 + E[S]^2)/(2(1 - rho))", "lambda (1 - P_K)", "1 - product (1 - R_i)",
    "product (1 - R_i)", "product over stages of 1 - product (1 - r)",
    "h(t) = beta/eta ((t - gamma)/eta)^(beta - 1)", "average total inspection n + (1 - Pa)(N - n)",
    "Cp = (USL - LSL)/(6 sigma)")


def unescaped(text):
    return (text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            .replace("&amp;", "&"))


def sig4(value):
    return float(format(value, ".4g"))


def significant_digits(number):
    digits = "".join(c for c in number.split("e")[0] if c.isdigit()).strip("0")
    return len(digits)


def check_top_label(problem, svg, answer):
    """Each pair of the label above the plot names an output and shows its
    value whole (a number as its 4 significant digits, or more where 4 would
    write a one-digit round number the value is not: never "1" for 0.99998);
    the label fits the 424 units right of x 96."""
    match = TOP_LABEL.search(svg)
    if not match:
        return
    label = unescaped(match.group(1))
    if len(label) * MONOSPACE_WIDTH["kop-mt"] > VIEW_WIDTH - 96:
        problem(f"top label runs past the view box: {label!r}")
    values = dict((entry[0], entry[1]) for entry in answer.get("values") or [] if len(entry) > 1)
    pairs = label.split(";  ")
    if pairs[-1] == "...":
        pairs.pop()
    for pair in pairs:
        name, _, text = pair.partition(" = ")
        if name not in values:
            problem(f"top label pair {pair!r} names no output")
            continue
        value = values[name]
        if finite_number(value):
            number = text.split(" ")[0]
            try:
                shown = float(number)
            except ValueError:
                problem(f"top label pair {pair!r} shows no number")
                continue
            digits = significant_digits(number)
            if shown != sig4(value) and shown != float(format(value, f".{digits}g")):
                problem(f"top label pair {pair!r} misstates {value!r}")
            elif digits == 1 and shown != float(format(value, ".12g")):
                problem(f"top label pair {pair!r} a round number the answer is not")


def check_ticks(problem, svg):
    for axis, pattern in (("x", X_TICK), ("y", Y_TICK)):
        labels = [unescaped(text) for text in pattern.findall(svg)]
        if len(set(labels)) != len(labels):
            problem(f"{axis} ticks read alike: {labels}")


def check_texts_in_view(problem, svg):
    for cls, x, y, anchor, text in TEXT.findall(svg):
        if cls not in MONOSPACE_WIDTH:
            continue
        width = MONOSPACE_WIDTH[cls] * len(unescaped(text))
        left = float(x) - {"middle": width / 2, "end": width}.get(anchor, 0.0)
        if left < -0.05 or left + width > VIEW_WIDTH + 0.05 or not 0 <= float(y) <= VIEW_HEIGHT:
            problem(f"text {text!r} ({cls}) from {left:.1f} to {left + width:.1f} at y {y}")


def path_points(data):
    numbers = [float(n) for n in NUMBER.findall(data)]
    return list(zip(numbers[0::2], numbers[1::2]))


def check_paths(problem, svg):
    for data in PATH_DATA.findall(svg):
        for x, y in path_points(data):
            if not (CLIP_X[0] <= x <= CLIP_X[1] and CLIP_Y[0] <= y <= CLIP_Y[1]):
                problem(f"path point {x},{y} outside the clip box")
                return


def check_texts(key, figures, problems):
    titles = [figure["title"] for figure in figures]
    for title in set(titles):
        if titles.count(title) > 1:
            problems.append(f"{key}: title '{title}' {titles.count(title)} times")
    for figure in figures:
        for meaning in FORMULA_MEANINGS:
            cut = meaning[:meaning.rindex(" (")]
            # Titles and sweep captions open with what they plot.
            for text in (figure["title"], figure["caption"]):
                if text.lower().startswith(cut.lower() + " as "):
                    problems.append(f"{key}: formula cut at its parenthesis in {text!r}")


def has_finite_number(values):
    for entry in values or []:
        value = entry[1] if len(entry) > 1 else None
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            return True
    return False


def check_figure(key, n, figure, stylesheet, problems, answer):
    def problem(text):
        problems.append(f"{key} figure {n}: {text}")

    base = key.replace("_", "-")
    figure_id = f"kor-{base}-{n}"
    if list(figure) != ["slug", "title", "svg", "caption"]:
        problem(f"keys {list(figure)}")
    if figure["slug"] != f"{base}-live-{n}":
        problem(f"slug {figure['slug']}")
    svg = figure["svg"]
    if not svg.startswith(ROOT_ATTRIBUTES.format(id=figure_id) + "<style>"):
        problem("root element")
    try:
        root = ElementTree.fromstring(svg)
    except ElementTree.ParseError as error:
        problem(f"not XML: {error}")
        return
    style = root.find(SVG + "style")
    if style is None or len(style.text or "") != STYLESHEET_LENGTH:
        problem("stylesheet")
    elif stylesheet.setdefault("text", style.text) != style.text:
        problem("a different stylesheet")
    title = root.find(SVG + "title")
    desc = root.find(SVG + "desc")
    if title is None or title.get("id") != f"{figure_id}-t" or (title.text or "") != figure["title"]:
        problem("title element")
    if desc is None or desc.get("id") != f"{figure_id}-d" or (desc.text or "") != figure["caption"]:
        problem("desc element")
    for element in root.iter():
        if element is root:
            continue
        for name, value in element.attrib.items():
            if name == "class" and not re.fullmatch(r"kop(-.*)?", value):
                problem(f"class {value}")
            if name == "id" and not re.fullmatch(re.escape(figure_id) + "-[tdk]", value):
                problem(f"id {value}")
            if COLOUR.search(value):
                problem(f"colour in {name}={value}")
            if NOT_FINITE.search(value):
                problem(f"{name}={value}")
    body = svg[svg.index("</desc>"):]
    if COLOUR.search(body):
        problem("colour outside the stylesheet")
    if NOT_FINITE.search(body):
        problem("nan or inf in the drawing")
    check_top_label(problem, body, answer)
    check_ticks(problem, body)
    check_texts_in_view(problem, body)
    check_paths(problem, body)
    # Grid lines and axis titles come only with the axes frame.
    if ('class="kop-g"' in body or 'class="kop-l"' in body) and len(FRAME.findall(body)) != 1:
        problem("frame rect")


# Figures some capabilities of the carried model must show once they compute:
# each check gets the capability's figures and returns a problem or None.
def list_plot_of_sequence(figures):
    for figure in figures:
        if (figure["title"] == "The computed job numbers in processing order"
                and "(5 entries: 2, 4, 1, 3, 5)." in figure["caption"]):
            return None
    return "no list plot of the sequence 2, 4, 1, 3, 5"


def choice_bars(choices, user_choice, caption_part=None):
    def check(figures):
        for figure in figures:
            if " for each choice of " not in figure["title"]:
                continue
            body = figure["svg"][figure["svg"].index("</desc>"):]
            bars = re.findall(r'<rect class="(kop-b4?)" x="[^"]*" y="[^"]*" width="[^"]*" height', body)
            expected = ["kop-b" if choice == user_choice else "kop-b4" for choice in choices]
            if bars != expected:
                return f"choice bars {bars}, expected {expected}"
            if caption_part and caption_part not in figure["caption"]:
                return f"choice bars caption {figure['caption']!r}"
            return None
        return "no choice bars"
    return check


def points_in_plane(figures):
    for figure in figures:
        if figure["title"].startswith("The points of ") and figure["title"].endswith(" in the plane"):
            return None
    return "no figure of the points in the plane"


# Kinds that need a text or an edges input, or an output named with "edge",
# none of which the carried model declares.
TEXT_KIND_TITLE = re.compile(r"^(The network of|Truth table)|( as a graph|genotype of)")


def declares_text_or_edges(capabilities):
    return any(item.get("type") in ("text", "edges")
               for capability in capabilities.values() for item in capability.get("inputs") or [])


CARRIED_FIGURES = {
    "ie_spt_sequence": list_plot_of_sequence,
    "ie_standard_time": choice_bars(["job", "shift"], "job"),
    "ie_mtbf_confidence": choice_bars(["time", "failure"], "time"),
    "ie_dispatching_rule": choice_bars(["fcfs", "spt", "lpt", "edd", "cr"], "fcfs",
                                       "fcfs: 15.4; spt: 13; lpt: 20.6; edd: 13.6; cr: 19.2"),
    "ie_series_parallel_reliability": points_in_plane,
    "ie_largest_candidate_rule": points_in_plane,
    "ie_ranked_positional_weight": points_in_plane,
}


def main():
    probe, capabilities_dir, fonts_dir = sys.argv[1:4]
    measure = Measure(fonts_dir)
    requests = example_requests(capabilities_dir)
    answers = [json.loads(line) for line in compute_answers(probe, requests)]
    solved = [(request, answer) for request, answer in zip(requests, answers)
              if answer.get("outcome") == "SOLVED"]
    if not solved:
        sys.exit("no worked example computes")
    drawn = compute_answers(probe, [request for request, _ in solved], ["--frozen-clock"], "figures")
    capabilities = example_capabilities(capabilities_dir)
    moving = moving_examples(probe, solved, capabilities)
    text_kinds_expected = declares_text_or_edges(capabilities)
    problems = []
    stylesheet = {}
    figure_count = 0
    for (request, answer), line in zip(solved, drawn):
        key = json.loads(request)["key"]
        figures = json.loads(line)
        figure_count += len(figures)
        if len(figures) > 4:
            problems.append(f"{key}: {len(figures)} figures")
        if not figures and has_finite_number(answer.get("values")):
            problems.append(f"{key}: a finite numeric output and no figure")
        for n, figure in enumerate(figures, 1):
            check_figure(key, n, figure, stylesheet, problems, answer)
            problems += [f"{key} figure {n}: {problem}"
                         for problem in read_figure(figure, answer, capabilities[key], measure)]
        check_sweeps(key, figures, key in moving, problems)
        check_texts(key, figures, problems)
        if not text_kinds_expected:
            for figure in figures:
                if TEXT_KIND_TITLE.search(figure["title"]):
                    problems.append(f"{key}: a figure of text or edges inputs: '{figure['title']}'")
        if key in CARRIED_FIGURES:
            problem = CARRIED_FIGURES[key](figures)
            if problem:
                problems.append(f"{key}: {problem}")
    problems += measure_table_problems(MEASURE_SOURCE, fonts_dir)
    problems += carried_table_problems(CARRIED_SOURCE, fonts_dir)
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(solved)} worked examples computed, {figure_count} figures checked, "
          f"{len(moving)} of them swept")


if __name__ == "__main__":
    main()
