#!/usr/bin/env python3
"""Requests whose figures a reader once misread, as a table: each figure
read for the properties every figure kind keeps (figure_reading.py, the
plane's labels owning their points among them) and for what its row names:
the label above the plot writing a key's value with the key's digits (or
marked rounded and agreeing), no rounded key in e-notation where a plain
number is no wider nor shorter than the label above, values the caption or
the bars must hold, and the marker's orange its own.

usage: figure_misreadings.py KO_PROBE FONTS_DIR
"""
import json
import re
import sys

sys.dont_write_bytecode = True  # no cache files beside the sources
from figure_reading import (NUMBER, Measure, agreeing, class_colours, names_value, property_problems,  # noqa: E402
                            significant, top_label_values, unescaped)
from probe_run import compute_answers  # noqa: E402

FLOW = "ie_flow_shop_makespan"
RATING = "ie_factor_rating"
SMOOTHING = "ie_exponential_smoothing"
# (request, figure number or title, texts the caption or the drawing must hold).
# A figure named by its title is judged where it is drawn: the Weber answer's
# sweeps may take the places before its bars, and then no figure writes x and
# y side by side at all.
SIDE_BY_SIDE = "The computed values side by side"
CASES = [
    ({"key": FLOW, "inputs": {"times": "11.2089 20.8913; 11.2335 24.0553; 89.1202 177.007; 4.49238 11.7823; "
                                        "48.6497 98.6122"}}, 2, []),
    ({"key": FLOW, "inputs": {"times": "80 10; 80 10; 20 50; 20 50; 50 10; 30 30; 20 90; 40 50; 80 10"}}, 2, []),
    ({"key": FLOW, "inputs": {"times": "50.0008 50.0001; 50.0001 50.0007; 50 50.0001; 50.0004 50.0002; "
                                        "50.0006 50.0008; 50.0007 50.0006; 50 50.0001; 50.0007 50.0003; "
                                        "50.0007 50.0001"}}, 2, []),
    ({"key": RATING, "inputs": {"weights": "0.5, 0.5", "scores": "70.1234 80.5678; 60 50; 40 45"}}, 2, []),
    ({"key": FLOW, "inputs": {"times": "50.0001 50.0008; 50.0001 50.0009; 50.0008 50.0008; 50.0003 50.0004; "
                                        "50.0001 50.0006"}}, 2, []),
    ({"key": RATING, "inputs": {"weights": "0.5, 0.5",
                                "scores": "10000.000001 10000.000001; 20000.000002 20000.000002; "
                                          "30000.000003 30000.000003; 40000.000004 40000.000004; "
                                          "50000.000005 50000.000005"}}, 2, []),
    ({"key": FLOW, "inputs": {"times": "1000.0000001 1000.0000001; 1000.0000001 1000.0000001; "
                                        "1000.0000001 1000.0000001"}}, 2, []),
    ({"key": "ie_multiproduct_break_even",
      "inputs": {"fixed_cost": "1e+300", "prices": "2.95, 1.25, 0.8", "variable_costs": "1.25, 0.3, 0.2",
                 "sales_mix": "0.5, 0.3, 0.2"}}, 2, ["2.544e+299", "3.603e+299"]),
    ({"key": "ie_weber_location",
      "inputs": {"x": "1.000000017, 1.000000009, 1.000000009, 1.000000005",
                 "y": "1.000000018, 1.000000012, 1.000000004, 1.000000018",
                 "weights": "1.000000007, 1.000000015, 1.000000008, 1.000000011"}}, SIDE_BY_SIDE,
     ["x (optimal x) = 1.000000009", "y (optimal y) = 1.000000012"]),
    ({"key": "ie_johnson_three_machine",
      "inputs": {"machine1_times": [18.0, 12.0], "machine2_times": [4.000000008, 4.000000008],
                 "machine3_times": [4390436.76814995, 5204621.56856238]}}, 2, []),
    # Lists whose entries the bars write with more digits than the label above
    # would give them on its own.
    ({"key": SMOOTHING, "inputs": {"data": "142, 153, 136, 150", "alpha": 0.008, "initial_forecast": 140}}, 2,
     ["forecast = 140.17;  ..."]),
    ({"key": SMOOTHING, "inputs": {"data": "142, 153, 136, 150", "alpha": 5.72e-07, "initial_forecast": 4400}}, 2,
     ["forecast = 4399.99;  ..."]),
    ({"key": RATING, "inputs": {"weights": [1, 1], "scores": [[7.00000000007, 7.0000000014],
                                                              [7.000000021, 7.0000000280000005]]}}, 3, []),
    ({"key": RATING, "inputs": {"weights": [1, 1], "scores": [[7.00000000007, 7.0000000014],
                                                              [7.000000021, 7.0000000280000005]]}}, 2, []),
    ({"key": RATING, "inputs": {"weights": [1, 1], "scores": [[500.0003, 500.00036], [500.0003, 500.000351]]}}, 3,
     []),
    ({"key": RATING, "inputs": {"weights": [1, 1], "scores": [[26.45, 26.45005184], [26.45, 26.45]]}}, 3, []),
    ({"key": RATING, "inputs": {"weights": [1, 1], "scores": [[26.45, 26.45005184], [26.45, 26.45]]}}, 2, []),
    # Pairs that leave outputs out end with "...", as a headline alone does.
    ({"key": "ie_c_chart_limits", "inputs": {"c_bar": "996296372326"}}, 1, []),
    ({"key": "ie_c_chart_limits", "inputs": {"c_bar": "996296372326"}}, 2, []),
    # A value the top edge keeps from standing above its bar stands on the
    # bar's end: its halo would erase the end across the text's width.
    ({"key": "ie_c_chart_limits", "inputs": {"c_bar": "9.000000000054001"}}, 2, []),
    ({"key": "ie_standby_redundancy", "inputs": {"failure_rate": "2.2250738585072014e-308", "time": "1000"}}, 2,
     []),
    ({"key": "ie_standby_redundancy", "inputs": {"failure_rate": "3.67228e-06", "time": "0.4779804"}}, 2, []),
    ({"key": SMOOTHING, "inputs": {"data": "1.480731e+07, 1.6e+07, 1.418165e+07, 1.56e+07", "alpha": 0.2,
                                   "initial_forecast": 140}}, 2, []),
    # A rounded key never covers another key's value: "0.0007" would read as
    # 0.0007349 as well as 0.0006996.
    ({"key": RATING, "inputs": {"weights": "0.37, 0.63",
                                "scores": "0.0004935466884968174 0.00013503270960836902; "
                                          "0.0006834119786694717 0.0001303008543768466; "
                                          "0.0007406517861735633 0.0007314625104022644; "
                                          "0.0006506802546471678 0.0007283029693461379"}}, 2, []),
]
# Requests that once drew a figure fewer than before, with the figures they
# draw at least: how many, and a title pattern each of some figure. The
# Weber layout's own point is optimal at once while every moved input
# iterates beside another point, so a first run far cheaper than the
# re-runs once left the sweeps without steps.
WEBER_NEAR_EQUAL = {"key": "ie_weber_location", "inputs": {
    "x": "755.7289029023228, 255.94011795442165, 1721.004217569571, 2034.9287713397207, 1464.8053169903412, "
         "1698.101861609831, 376.56765106053456, 1183.3561874515622, 1242.5496081598747, 1672.356270877116, "
         "1312.4818717773235, 1836.8378206429327",
    "y": "3135.95156313164, 3471.325340484952, 2488.2218856847794, 2277.5687726646006, 2660.1392948558932, "
         "2503.5900769284244, 3390.380524096513, 2849.00039088081, 2809.27976949976, 2520.866166897356, "
         "2762.353051424851, 2410.4939450484026",
    "weights": "0.0021720792896523992, 0.0021720358502385767, 0.0021720792896523992, 0.0021721227290662213, "
               "0.0021720358502385767, 0.0021720358502385767, 0.0021719924108247546, 0.0021721661684800434, "
               "0.0021720792896523992, 0.0021721227290662213, 0.0021720358502385767, 0.0021719924108247546"}}
DRAWN = [
    (WEBER_NEAR_EQUAL, 2, [r"^Sum w_i distance_i at the optimum as .* varies$"]),
]
KEY_TEXT = re.compile(r'<text class="kop-(?:bt|lt)" [^>]*>([^<]*)</text>')


def key_problems(figure, answer):
    """The label above against every key text of the same value."""
    body = figure["svg"][figure["svg"].index("</desc>"):]
    values = {entry[0]: entry[1] for entry in answer.get("values") or [] if len(entry) > 1}
    keys = [part for text in KEY_TEXT.findall(body) for part in unescaped(text).split(", ")]
    problems = []
    for key in keys:
        if key.startswith("\u2248") and "e" in key and len(f"{float(key[1:]):f}".rstrip("0").rstrip(".")) <= len(key) - 1:
            problems.append(f"rounded key {key!r} in e-notation")
    for name, top in top_label_values(body).items():
        value = values.get(name)
        for key in keys:
            bare = key.split(" ")[-1]
            if not names_value(bare, value):
                continue
            if not agreeing([bare, top]):
                problems.append(f"{name} written {top!r} above and {bare!r} as a key")
            if bare.startswith("\u2248") and significant(bare) < significant(top):
                problems.append(f"rounded key {bare!r} shorter than {top!r} above")
    return problems


TOP_LABEL = re.compile(r'<text class="kop-mt" x="96" y="20">([^<]*)</text>')
LISTED_ENTRIES = re.compile(r"\(\d+ entries(?:, [^:]*)?: ([^)]*)\)")


def answer_numbers(value):
    if isinstance(value, bool):
        return []
    if isinstance(value, (int, float)):
        return [float(value)]
    if isinstance(value, list):
        return [x for item in value for x in answer_numbers(item)]
    return []


def label_values(label, values):
    """(value, text) of every number the label above writes, scalars and list entries."""
    written = []
    for pair in label.split(";  "):
        name, sep, rest = pair.partition(" = ")
        if not sep:
            name, sep, rest = pair.partition(" \u2248 ")
            rest = "\u2248" + rest
        value = values.get(name)
        if not sep or value is None:
            continue
        if rest.startswith("[") and isinstance(value, list):
            entries = [entry for entry in rest[1:rest.find("]")].split(", ") if entry != "..."]
            written += [(float(v), t) for v, t in zip(value, entries) if isinstance(v, (int, float))]
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            number = NUMBER.match(rest.lstrip("\u2248"))
            if number:
                written.append((float(value), ("\u2248" if rest.startswith("\u2248") else "") + number.group(0)))
    return written


def label_above_problems(figure, answer):
    """The label above against the bars', the arrows' and the caption's texts
    of the same values: each agrees, no text names two values, and a label
    that leaves outputs out tells it with "..."."""
    body = figure["svg"][figure["svg"].index("</desc>"):]
    top = TOP_LABEL.search(body)
    if not top:
        return []
    label = unescaped(top.group(1))
    values = {entry[0]: entry[1] for entry in answer.get("values") or [] if len(entry) > 1}
    numbers = {x for value in values.values() for x in answer_numbers(value)}
    keys = []
    for text in KEY_TEXT.findall(body):
        text = unescaped(text)
        inner = re.search(r"\(([^()]*)\)$", text)
        keys += inner.group(1).split(", ") if inner else text.split(", ")
    listed = LISTED_ENTRIES.search(figure["caption"])
    if listed:
        keys += [key for key in listed.group(1).split(", ") if key != "..."]

    def named(text):
        try:
            read = float(text.lstrip("\u2248"))
        except ValueError:
            return set()
        exact = {x for x in numbers if float(f"{x:.12g}") == read}
        return exact or {x for x in numbers if float(f"{x:.{significant(text)}g}") == read}

    problems = []
    written = label_values(label, values)
    for value, text in written:
        for other, other_text in written:
            if other != value and other_text.lstrip("\u2248") == text.lstrip("\u2248"):
                problems.append(f"{value!r} and {other!r} both {text!r} above the plot")
        for key in keys:
            owners = named(key)
            if owners == {value} and not agreeing([key, text]):
                problems.append(f"{value!r} written {text!r} above and {key!r} in the figure")
            if key.lstrip("\u2248") == text.lstrip("\u2248") and len(owners) == 1 and value not in owners:
                problems.append(f"{text!r} above names {value!r}, in the figure another value")
    others = [name for name, value in values.items() if answer_numbers(value) or isinstance(value, (bool, str))]
    pairs = [pair for pair in label.split(";  ") if pair != "..."]
    if len(pairs) < len(others) and not label.endswith("..."):
        problems.append(f"label above {label!r} leaves outputs out without \"...\"")
    return sorted(set(problems))


def one_text_for_two(caption, held):
    """Whether the caption writes two of the held values, which differ, as one text."""
    written = [re.search(re.escape(text.split(" = ")[0]) + r" = ([^;,]*)", caption) for text in held]
    texts = [match.group(1) for match in written if match]
    return len(texts) > 1 and len(set(texts)) < len(texts)


def main():
    probe, fonts_dir = sys.argv[1:3]
    measure = Measure(fonts_dir)
    requests = [json.dumps({**request, "target": None}, separators=(",", ":")) for request, _, _ in CASES]
    answers = [json.loads(line) for line in compute_answers(probe, requests)]
    drawn = [json.loads(line) for line in compute_answers(probe, requests, ["--frozen-clock"], "figures")]
    problems = []
    for (request, n, held), request_line, answer, figures in zip(CASES, requests, answers, drawn):
        if isinstance(n, str):
            named = [figure for figure in figures if figure["title"] == n]
            if not named:
                problems += [f"{request_line}: {figure['title']!r}: values written as one text"
                             for figure in figures if one_text_for_two(figure["caption"], held)]
                continue
            figure = named[0]
        elif len(figures) < n:
            problems.append(f"{request_line}: {len(figures)} figures, figure {n} missing")
            continue
        else:
            figure = figures[n - 1]
        found = [f"{prop}: {problem}" for prop, problem in property_problems(figure, answer, measure, request_line)]
        found += key_problems(figure, answer)
        found += label_above_problems(figure, answer)
        colours = class_colours(figure["svg"])
        if colours.get("kop-mt") == colours.get("kop-m"):
            found.append("the label above takes the marker's colour")
        found += [f"{text!r} neither in the caption nor drawn" for text in held
                  if text not in figure["caption"] and f">{text}<" not in unescaped(figure["svg"])]
        problems += [f"{request_line} figure {n}: {problem}" for problem in found]
    drawn_requests = [json.dumps({**request, "target": None}, separators=(",", ":")) for request, _, _ in DRAWN]
    drawn_answers = [json.loads(line) for line in compute_answers(probe, drawn_requests)]
    for (request, least, titles), line, answer, drawn_line in zip(
            DRAWN, drawn_requests, drawn_answers,
            compute_answers(probe, drawn_requests, ["--frozen-clock"], "figures")):
        figures = json.loads(drawn_line)
        if len(figures) < least:
            problems.append(f"{line}: {len(figures)} figures, at least {least} drawn before")
        problems += [f"{line}: no figure titled {title!r}" for title in titles
                     if not any(re.search(title, figure["title"]) for figure in figures)]
        for n, figure in enumerate(figures, 1):
            problems += [f"{line} figure {n}: {prop}: {problem}"
                         for prop, problem in property_problems(figure, answer, measure, line)]
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(CASES)} figures read as meant, {len(DRAWN)} requests draw every figure they drew")


if __name__ == "__main__":
    main()
