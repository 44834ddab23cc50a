"""Reads a figure's SVG as a reader would and names what would mislead one.

Texts are measured with the faces the program carries: the monospace classes
at 0.602 em a character, the others from the advance widths of DejaVu Sans
(Bold for weight 600) read from the font files themselves.

The rules: no two texts overlap or stand under 2 px apart; tick, category and
value labels lie inside the view box; y tick labels stand 2 px clear of the y
title and of the frame; every tick label, read as a number, lies within 1 % of
a step of its tick's value (the ticks' values fitted from their grid lines);
the marked point read off the ticks is the answer's value; the marked label is
cut only between words (a long name cut, its value kept); no output's
no-value code "(K = none)" is drawn as a point.

And the properties of every figure kind (`property_problems`): every text
inside the view box and 2 px apart from every other text and legend swatch;
every bar of an answer-value or object chart named, no two names alike (or
keyed, the caption resolving the keys); the labels of the plane's vectors
inside and apart; one text per output value wherever the figure prints it,
none a one-digit round number the value is not; a legend that names every
colour drawn, one entry each, none reading like another; a bar's value a
digit's width from the tick labels on its line; no tick label on an axis
title; a caption's marked point drawn; no bar's value over another bar's
body, and no value's halo across its bar's end; every colour the plot draws keyed by the legend or the caption, a
plane's point colour standing for one value (its key that value, or marked
rounded), a marker's colour taken by no point, series, bar or swatch, and a
plane point's label nearer its own point than another value's (else led to
it by a leader), every value beside its point or in the caption; every text
at 4.5:1 against what lies beneath it and every value mark at 3:1 against
the card (figure_contrast.py).
"""
import json
import math
import os
import re
import struct

from figure_contrast import CARDS, contrast_problems

VIEW_WIDTH, VIEW_HEIGHT = 520.0, 340.0
MIN_GAP = 2.0
MONOSPACE_EM = 0.602
# Size and weight of each text class (the root's 12 px sans for the rest).
CLASSES = {"kop-t": (14, "mono"), "kop-mt": (15, "mono"), "kop-vt": (13, "mono"),
           "kop-ht": (12, "mono"), "kop-l": (15, "bold"), "kop-bt": (13, "bold"),
           "kop-lt": (13, "sans")}
# Of the em: DejaVu's cap and digit height, and the depth of descenders.
ASCENT, DESCENT = 0.73, 0.24
DESCENDERS = set("gjpqy()[]{}|_,;@$Q")
TEXT = re.compile(r"<text ([^>]*)>([^<]*)</text>")
ATTRIBUTE = re.compile(r'([a-z-]+)="([^"]*)"')
GRID_X = re.compile(r'<line class="kop-g" x1="([^"]*)" y1="44" x2="[^"]*" y2="278"/>'
                    r'<text class="kop-t" x="[^"]*" y="298" text-anchor="middle">([^<]*)</text>')
GRID_Y = re.compile(r'<line class="kop-g" x1="[^"]*" y1="([^"]*)" x2="[^"]*" y2="[^"]*"/>'
                    r'<text class="kop-t" x="[^"]*" y="[^"]*" text-anchor="end">([^<]*)</text>')
FRAME = re.compile(r'<rect class="kop-f" x="([^"]*)" y="44" width="([^"]*)" height="234"/>')
MARK = re.compile(r'<circle class="kop-m" cx="([^"]*)" cy="([^"]*)" r="6"/><text class="kop-mt" '
                  r'[^>]*>([^<]*)</text>')
MARKED = re.compile(r"Marked: your (\S+) = (\S+)(?: [^.]*?)? gives (\S+) = (\S+?)\.(?: |$)")
CODE_MEANING = re.compile(r"\((-?\d+(?:\.\d+)?) = (none|never)\)$")
PATH = re.compile(r'<path class="kop-c[234]?" d="([^"]*)"/>')
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def unescaped(text):
    return (text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            .replace("&amp;", "&"))


def advance_widths(path):
    """Code point -> advance width in em, from a TrueType file's cmap and
    hmtx tables."""
    with open(path, "rb") as file:
        data = file.read()
    tables = font_tables(data)
    units = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
    metrics = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
    hmtx = tables["hmtx"]
    advances = [struct.unpack(">H", data[hmtx + 4 * g:hmtx + 4 * g + 2])[0] for g in range(metrics)]
    return {c: advances[min(g, metrics - 1)] / units for c, g in cmap_glyphs(data, tables).items()}


def font_tables(data):
    tables = {}
    for i in range(struct.unpack(">H", data[4:6])[0]):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode("latin-1")] = offset
    return tables


def cmap_glyphs(data, tables):
    """Code point -> glyph index, from the Unicode cmap subtables of format 4
    (the BMP) and 12 (every plane)."""
    cmap = tables["cmap"]
    glyphs = {}
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        table = cmap + offset
        kind = struct.unpack(">H", data[table:table + 2])[0]
        if kind == 12 and (platform, encoding) in ((3, 10), (0, 4), (0, 6)):
            for g in range(struct.unpack(">I", data[table + 12:table + 16])[0]):
                start, end, glyph = struct.unpack(">III", data[table + 16 + 12 * g:table + 28 + 12 * g])
                for c in range(start, end + 1):
                    glyphs[c] = glyph + c - start
        if kind == 4 and (platform, encoding) in ((3, 1), (0, 3)):
            segments = struct.unpack(">H", data[table + 6:table + 8])[0] // 2
            ends = table + 14
            starts = ends + 2 * segments + 2
            deltas = starts + 2 * segments
            ranges = deltas + 2 * segments
            for s in range(segments):
                end, start = (struct.unpack(">H", data[p + 2 * s:p + 2 * s + 2])[0] for p in (ends, starts))
                delta = struct.unpack(">h", data[deltas + 2 * s:deltas + 2 * s + 2])[0]
                range_offset = struct.unpack(">H", data[ranges + 2 * s:ranges + 2 * s + 2])[0]
                for c in range(start, min(end, 0xFFFE) + 1):
                    if range_offset == 0:
                        glyph = (c + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (c - start)
                        glyph = struct.unpack(">H", data[at:at + 2])[0]
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    if glyph:
                        glyphs.setdefault(c, glyph)
    return glyphs


def glyph_boxes(path):
    """Code point -> (advance, x_min, y_min, x_max, y_max) in font units, from
    a TrueType file's cmap, hmtx, loca and glyf tables; a blank's box is 0."""
    with open(path, "rb") as file:
        data = file.read()
    tables = font_tables(data)
    long_loca = struct.unpack(">h", data[tables["head"] + 50:tables["head"] + 52])[0]
    metrics = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]

    def loca(g):
        if long_loca:
            return struct.unpack(">I", data[tables["loca"] + 4 * g:tables["loca"] + 4 * g + 4])[0]
        return 2 * struct.unpack(">H", data[tables["loca"] + 2 * g:tables["loca"] + 2 * g + 2])[0]

    boxes = {}
    for c, g in cmap_glyphs(data, tables).items():
        m = tables["hmtx"] + 4 * min(g, metrics - 1)
        advance = struct.unpack(">H", data[m:m + 2])[0]
        start, end = loca(g), loca(g + 1)
        box = (0, 0, 0, 0)
        if end > start:
            box = struct.unpack(">hhhh", data[tables["glyf"] + start + 2:tables["glyf"] + start + 10])
        boxes[c] = (advance, *box)
    return boxes


UNITS = 2048.0
# The box a glyph no carried face holds is drawn as (em): its width for four
# hex digits and for five or six, and its ink beside other glyphs and in a
# text of nothing else, as the rasteriser sets them.
HEX_BOX = {"narrow": 0.692, "wide": 0.965, "beside": (0.775, 0.06), "alone": (0.18, 0.66)}


class Measure:
    """The drawn width and ink of a text in each class."""

    def __init__(self, fonts_dir):
        self.glyphs = {face: glyph_boxes(os.path.join(fonts_dir, name))
                       for face, name in (("sans", "DejaVuSans.ttf"), ("bold", "DejaVuSans-Bold.ttf"),
                                          ("mono", "DejaVuSansMono.ttf"))}
        self.faces = {face: {c: box[0] / UNITS for c, box in self.glyphs[face].items()} for face in ("sans", "bold")}

    def glyph(self, c, face):
        """(advance, x_min, y_min, x_max, y_max) in em, or None where no carried face holds c."""
        for held in (face, "sans"):
            box = self.glyphs[held].get(ord(c))
            if box:
                return tuple(v / UNITS for v in box)
        return None

    def width(self, text, size, face):
        if face == "mono" and all(" " <= c <= "~" for c in text):
            return MONOSPACE_EM * size * len(text)
        total = 0.0
        for c in text:
            glyph = self.glyph(c, face)
            total += glyph[0] if glyph else HEX_BOX["wide" if ord(c) > 0xFFFF else "narrow"]
        return size * total

    def ink(self, text, size, face):
        """(left, right, top, depth) of the text's ink from the pen, in px; None for none."""
        alone = all(self.glyph(c, face) is None for c in text)
        pen, found = 0.0, []
        for c in text:
            glyph = self.glyph(c, face)
            if glyph is None:
                width = HEX_BOX["wide" if ord(c) > 0xFFFF else "narrow"]
                top, depth = HEX_BOX["alone" if alone else "beside"]
                found.append((pen, pen + width, top, depth))
                pen += width
                continue
            advance, x_min, y_min, x_max, y_max = glyph
            if x_max > x_min:
                found.append((pen + x_min, pen + x_max, y_max, -y_min))
            pen += advance
        if not found:
            return None
        return tuple(size * f(v[i] for v in found) for i, f in enumerate((min, max, max, max)))


class Text:
    def __init__(self, attributes, text, measure):
        self.attributes = dict(ATTRIBUTE.findall(attributes))
        self.text = unescaped(text)
        self.cls = self.attributes.get("class", "")
        size, face = CLASSES.get(self.cls, (12, "sans"))
        if "font-size" in self.attributes:
            size = float(self.attributes["font-size"])
        width = measure.width(self.text, size, face)
        depth = DESCENT * size if DESCENDERS & set(self.text) else 0.0
        height = ASCENT * size
        anchor = self.attributes.get("text-anchor", "start")
        shift = {"middle": width / 2, "end": width}.get(anchor, 0.0)
        # The line's box, widened to the glyphs' ink where it reaches beyond.
        ink = measure.ink(self.text, size, face)
        start, end = 0.0, width
        if ink:
            start, end = min(start, ink[0]), max(end, ink[1])
            height, depth = max(height, ink[2]), max(depth, ink[3])
        rotated = re.fullmatch(r"translate\(([^,]+),([^)]+)\) rotate\(-90\)",
                               self.attributes.get("transform", ""))
        # The glyphs' ink alone, where a shape painted after the text would
        # cover its letters.
        ink_start, ink_end, ink_height, ink_depth = ink or (start, end, height, depth)
        if rotated:
            x, y = float(rotated.group(1)), float(rotated.group(2))
            self.box = (x - height, y - end + shift, x + depth, y - start + shift)
            self.ink_box = (x - ink_height, y - ink_end + shift, x + ink_depth, y - ink_start + shift)
        else:
            x, y = float(self.attributes.get("x", 0)), float(self.attributes.get("y", 0))
            self.box = (x - shift + start, y - height, x - shift + end, y + depth)
            self.ink_box = (x - shift + ink_start, y - ink_height, x - shift + ink_end, y + ink_depth)
        self.rotated = bool(rotated)


def gap(a, b):
    """The distance between two boxes, negative where they overlap."""
    dx = max(a[0] - b[2], b[0] - a[2])
    dy = max(a[1] - b[3], b[1] - a[3])
    return max(dx, dy)


def fitted(pairs, log):
    """The tick labels' values fitted from their grid lines' positions: a
    problem text where a label reads further than 1 % of a step from the line
    through the others, and a function from position to value."""
    points = []
    for position, label in pairs:
        try:
            value = float(label)
        except ValueError:
            return "tick label " + repr(label) + " is no number", None
        if log and value <= 0:
            return None, None
        points.append((float(position), math.log10(value) if log else value))
    if len(points) < 2:
        return None, None
    n = len(points)
    mp = sum(p for p, _ in points) / n
    mv = sum(v for _, v in points) / n
    spread = sum((p - mp) ** 2 for p, _ in points)
    if spread == 0:
        return None, None
    slope = sum((p - mp) * (v - mv) for p, v in points) / spread
    step = min(abs(points[i][1] - points[i - 1][1]) for i in range(1, n))
    for p, v in points:
        expected = mv + slope * (p - mp)
        # The positions are written to 0.1 px.
        if abs(v - expected) > 0.01 * step + abs(slope) * 0.1:
            return f"tick label {v!r} off the ticks' scale", None

    def value_at(position):
        v = mv + slope * (position - mp)
        return 10 ** v if log else v
    return None, (value_at, abs(slope), step)


def is_log_axis(labels):
    values = []
    for label in labels:
        try:
            values.append(float(label))
        except ValueError:
            return False
    if len(values) < 2 or min(values) <= 0:
        return False
    ratios = {round(math.log10(values[i] / values[i - 1]), 6) for i in range(1, len(values))}
    return len(ratios) == 1 and next(iter(ratios)).is_integer() and next(iter(ratios)) != 0


def code_meanings(capability):
    codes = {}
    for output in capability.get("outputs") or []:
        match = CODE_MEANING.search(output.get("meaning", ""))
        if match:
            codes[output["symbol"]] = float(match.group(1))
    return codes


def answer_value(answer, name):
    values = dict((entry[0], entry[1]) for entry in answer.get("values") or [] if len(entry) > 1)
    index = re.fullmatch(r"(.+)\[(\d+)\]", name)
    if index and index.group(1) in values and isinstance(values[index.group(1)], list):
        items = values[index.group(1)]
        k = int(index.group(2)) - 1
        return items[k] if 0 <= k < len(items) else None
    return values.get(name)


def read_figure(figure, answer, capability, measure):
    """The problems a reader meets in one figure."""
    svg = figure["svg"]
    body = svg[svg.index("</desc>"):]
    problems = []
    texts = [Text(a, t, measure) for a, t in TEXT.findall(body)]
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if gap(a.box, b.box) < MIN_GAP:
                problems.append(f"texts {a.text!r} and {b.text!r} {gap(a.box, b.box):.1f} px apart")
    for t in texts:
        if t.cls in ("kop-t", "kop-bt") and (t.box[0] < -0.05 or t.box[2] > VIEW_WIDTH + 0.05):
            problems.append(f"text {t.text!r} beyond the view box")
    frame = FRAME.search(body)
    title = next((t for t in texts if t.rotated), None)
    y_pairs = GRID_Y.findall(body)
    if frame:
        left = float(frame.group(1))
        y_ticks = [t for t in texts if t.cls == "kop-t" and t.attributes.get("text-anchor") == "end"]
        for t in y_ticks:
            if t.box[2] > left - MIN_GAP + 0.05:
                problems.append(f"y tick {t.text!r} reaches the frame")
            if title and gap(t.box, title.box) < MIN_GAP:
                problems.append(f"y tick {t.text!r} reaches the y title")
    axes = {}
    for name, pairs in (("x", GRID_X.findall(body)), ("y", y_pairs)):
        labels = [unescaped(label) for _, label in pairs]
        problem, axis = fitted(pairs, is_log_axis(labels))
        if problem:
            problems.append(f"{name} axis: {problem}")
        axes[name] = axis
    mark = MARK.search(body)
    marked = MARKED.search(figure["caption"])
    if mark and marked:
        x_name, x_text, y_name, y_text = marked.groups()
        label = unescaped(mark.group(3))
        full = f"{y_name} = {y_text} at {x_name} = {x_text}"
        name_cut = re.fullmatch(r"(.+?)\.\.\.( = .*)", label)
        if name_cut and not y_name.startswith(name_cut.group(1)):
            name_cut = None
        if name_cut:
            head, rest = name_cut.groups()
            if y_name[len(head):len(head) + 1] not in (" ", "_"):
                problems.append(f"marked label {label!r} cuts the name {y_name!r} inside a word")
            if rest not in (full[len(y_name):], f" = {y_text}"):
                problems.append(f"marked label {label!r} is not {full!r}")
        elif label.endswith("...") and label != full:
            head = label[:-3]
            if not (full.startswith(head) and full[len(head):len(head) + 1] == " "):
                problems.append(f"marked label {label!r} cut inside a word of {full!r}")
        elif label not in (full, f"{y_name} = {y_text}"):
            problems.append(f"marked label {label!r} is not {full!r}")
        value = answer_value(answer, y_name)
        if axes["y"] and isinstance(value, (int, float)) and not isinstance(value, bool):
            value_at, slope, step = axes["y"]
            read = value_at(float(mark.group(2)))
            log = is_log_axis([unescaped(label) for _, label in y_pairs])
            off = abs(math.log10(read) - math.log10(value)) if log and value > 0 else abs(read - value)
            if off > 0.01 * step + slope * 0.1:
                problems.append(f"marked point reads {read:.6g} on the ticks, the answer {value!r}")
    problems += [problem for _, problem in property_problems(figure, answer, measure)]
    for name, code in code_meanings(capability).items():
        if not figure["title"].startswith(f"{(capability_meaning(capability, name))[:30]}"):
            continue
        if axes["y"]:
            value_at, slope, step = axes["y"]
            for data in PATH.findall(body):
                numbers = [float(n) for n in NUMBER.findall(data)]
                for y in numbers[1::2]:
                    if abs(value_at(y) - code) < 0.5 * slope:
                        problems.append(f"{name}'s code {code:g} drawn as a value")
                        break
        if mark and re.search(rf"\b{re.escape(name)} = {code:g}\b", unescaped(mark.group(3))):
            problems.append(f"{name}'s code {code:g} marked as a value")
    return problems


def capability_meaning(capability, name):
    for output in capability.get("outputs") or []:
        if output["symbol"] == name:
            meaning = output.get("meaning", "")
            return meaning[:1].upper() + meaning[1:]
    return name


def measure_table_problems(source_path, fonts_dir):
    """The figures' table of advance widths against the font files: each
    array of 95 widths (U+0020 .. U+007E, 2048 units an em) in the source,
    Sans then Sans Bold."""
    with open(source_path, encoding="utf-8") as file:
        source = file.read()
    tables = re.findall(r"std::array<std::uint16_t, 95> (\w+) = \{([^}]*)\}", source)
    problems = []
    for (name, text), face in zip(tables, ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")):
        widths = advance_widths(os.path.join(fonts_dir, face))
        expected = [round(widths[c] * 2048) for c in range(32, 127)]
        if [int(v) for v in re.findall(r"\d+", text)] != expected:
            problems.append(f"the width table {name} is not {face}'s")
    if len(tables) != 2:
        problems.append(f"{len(tables)} width tables in {source_path}")
    return problems


# The characters the figures write themselves, whose ink the figures hold exactly.
WRITTEN = "\u00ac\u00b1\u00b7\u00d7\u2026\u2192\u2194\u21d2\u21d4\u2212\u2227\u2228\u2248\u2295"


def carried_tables(fonts_dir):
    """Each table of carried_glyphs.cpp as the font files give it, a list of
    numbers: the ink of U+0020 .. U+007E in each face; the ink of the written
    characters in the three faces; per block of 128 code points the bounds
    of every glyph's ink and reach, over the sans faces and over the
    monospace one; the code points each family holds, as ranges."""
    faces = {name: glyph_boxes(os.path.join(fonts_dir, file))
             for name, file in (("SANS", "DejaVuSans.ttf"), ("SANS_BOLD", "DejaVuSans-Bold.ttf"),
                                ("MONO", "DejaVuSansMono.ttf"))}
    tables = {f"{name}_INK": [v for c in range(32, 127) for v in faces[name][c][1:]] for name in faces}
    tables["WRITTEN_INK"] = [v for ch in WRITTEN for v in
                             [ord(ch)] + [x for name in faces
                                          for x in (faces[name].get(ord(ch)) or faces["SANS"][ord(ch)])[1:]]]
    for table, names in (("SANS_BLOCKS", ("SANS", "SANS_BOLD")), ("MONO_BLOCKS", ("MONO",))):
        blocks = {}
        for name in names:
            for c, (advance, x0, y0, x1, y1) in faces[name].items():
                if c < 127:
                    continue
                b = blocks.get(c >> 7, [0, 0, 0, 0, 0])
                blocks[c >> 7] = [min(b[0], x0), min(b[1], y0), max(b[2], x1), max(b[3], y1), max(b[4], advance, x1)]
        merged = []
        for k, bound in sorted(blocks.items()):
            if merged and merged[-1][1] == (k << 7) - 1 and merged[-1][2] == bound:
                merged[-1][1] = ((k + 1) << 7) - 1
            else:
                merged.append([k << 7, ((k + 1) << 7) - 1, bound])
        tables[table] = [v for first, last, bound in merged for v in [first, last, *bound]]
    for table, held in (("SANS_CARRIES", set(faces["SANS"]) | set(faces["SANS_BOLD"])),
                        ("MONO_CARRIES", set(faces["MONO"]))):
        ranges = []
        for c in sorted(held):
            if ranges and ranges[-1][1] == c - 1:
                ranges[-1][1] = c
            else:
                ranges.append([c, c])
        tables[table] = [v for r in ranges for v in r]
    return tables


def carried_table_problems(source_path, fonts_dir):
    """The figures' tables of the carried glyphs against the font files."""
    with open(source_path, encoding="utf-8") as file:
        source = file.read()
    problems = []
    for name, expected in carried_tables(fonts_dir).items():
        found = re.search(r"\b" + name + r"(?:\[\])? = \{(.*?)\};", source, re.DOTALL)
        if not found:
            problems.append(f"no table {name} in {source_path}")
            continue
        numbers = [int(v, 0) for v in re.findall(r"-?(?:0x[0-9A-Fa-f]+|\d+)", found.group(1))]
        if numbers != expected:
            problems.append(f"the table {name} is not the carried faces'")
    return problems


SWATCH = re.compile(r'<rect class="[^"]*" x="([^"]*)" y="([^"]*)" width="12" height="10"/>')
BAR = re.compile(r'<rect class="kop-b[234]?" x="([^"]*)" y="[^"]*" width="([^"]*)" height="([^"]*)"/>')
ANSWER_CHART = re.compile(r"^(Every answer of one unit|The answer|.+) for your inputs: ")
KEYS = re.compile(r" Keys under the bars: (.*?)\.(?: [A-Z]|$)")
ONE_DIGIT = re.compile(r"-?0*\.?0*[1-9]0*\.?0*(?:e[-+]\d+)?")


def figure_kind(figure):
    """The kind of figure, told by its title and caption."""
    title, caption = figure["title"], figure["caption"]
    if title == "The vectors in the plane":
        return "plane vectors"
    if title.startswith("The points of "):
        return "plane points"
    if re.search(r" as .+ varies$", title):
        return "sweep"
    if "for every choice of" in caption:
        return "choice bars"
    if caption.startswith("Every entry of ") or " plotted against " in caption:
        return "list plot"
    if caption.startswith(("Every answer of one unit for your inputs:", "The answer for your inputs:")):
        return "answer values"
    if BAR.search(figure["svg"]) and " for your inputs: " in caption:
        return "object chart"
    if title.startswith(("The network of ", "The computed ")) and " edges as given" in caption:
        return "network"
    if title.startswith("Truth table") or "Karnaugh" in title:
        return "truth table"
    if "prefix" in title:
        return "prefix"
    if title.startswith("Each cell") or caption.startswith("Each cell"):
        return "grid"
    return "other"


LABEL_ABOVE = re.compile(r'<text class="kop-mt" x="96" y="20">([^<]*)</text>')


def label_above_problems(body, answer):
    """The label above writes one pair per output it names; where it names
    fewer outputs than have a value to write, it ends with "..."."""
    top = LABEL_ABOVE.search(body)
    if not top:
        return []
    label = unescaped(top.group(1))
    written = [value for entry in answer.get("values") or [] if len(entry) > 1
               for value in [entry[1]] if value is not None and not isinstance(value, dict)]
    pairs = [pair for pair in label.split(";  ") if pair != "..."]
    if len(pairs) < len(written) and not label.endswith("..."):
        return [f"label above {label!r} leaves {len(written) - len(pairs)} of {len(written)} outputs out "
                "without \"...\""]
    return []


def last_digit_unit(text):
    """The unit of a number text's last digit as a reader takes it: its last
    decimal, or in a whole number its last digit that is not 0."""
    mantissa, _, exponent = text.partition("e")
    if "." in mantissa:
        position = -len(mantissa.partition(".")[2])
    else:
        digits = mantissa.lstrip("-+")
        position = len(digits) - len(digits.rstrip("0")) if digits.strip("0") else 0
    return 10.0 ** (position + int(exponent or 0))


def numbers_in(value):
    if isinstance(value, bool):
        return []
    if isinstance(value, (int, float)):
        return [float(value)]
    if isinstance(value, list):
        return [x for item in value for x in numbers_in(item)]
    return []


def rounded_key_problems(texts, answer):
    """No key or legend text marked rounded ("≈0.0007") covers, within half a
    unit of its last digit, another of the answer's values besides the one
    it keys."""
    values = sorted({x for entry in answer.get("values") or [] if len(entry) > 1 for x in numbers_in(entry[1])})
    problems = []
    for t in texts:
        if t.cls not in ("kop-lt", "kop-bt"):
            continue
        for part in t.text.split(", "):
            number = NUMBER.fullmatch(part.split(" ")[-1].lstrip("\u2248")) if "\u2248" in part else None
            if not number or not values:
                continue
            read = float(number.group(0))
            half = last_digit_unit(number.group(0)) / 2
            own = min(values, key=lambda x: abs(x - read))
            covered = [x for x in values if x != own and abs(x - read) <= half]
            if covered:
                problems.append(f"{part!r} covers {covered[0]!r} as well as {own!r}")
    return problems


NETWORK_DISC = re.compile(r'<circle class="kop-(?:d[234]?|k)" cx="([^"]*)" cy="([^"]*)" r="([^"]*)"/>')


def disc_problems(body, texts):
    """Every node name of a network 2 px from every disc and ring."""
    problems = []
    discs = [(float(x), float(y), float(r)) for x, y, r in NETWORK_DISC.findall(body)]
    for t in texts:
        if t.cls != "kop-bt":
            continue
        for x, y, r in discs:
            dx = max(t.box[0] - x, 0.0, x - t.box[2])
            dy = max(t.box[1] - y, 0.0, y - t.box[3])
            if math.hypot(dx, dy) - r < MIN_GAP - 0.05:
                problems.append(f"name {t.text!r} {math.hypot(dx, dy) - r:.1f} px from the disc at ({x:g}, {y:g})")
    return problems


def property_problems(figure, answer, measure, request=None, card=CARDS["light"]):
    """(property, problem) pairs of the properties every kind keeps; the
    request, where given, holds the input a plane's labels may come from, and
    `card` is the colour the figure is drawn on (the light theme's card
    unless given)."""
    svg = figure["svg"]
    body = svg[svg.index("</desc>"):]
    kind = figure_kind(figure)
    found = []
    texts = [Text(a, t, measure) for a, t in TEXT.findall(body)]
    swatches = [(float(x), float(y), float(x) + 12, float(y) + 10) for x, y in SWATCH.findall(body)]
    for t in texts:
        box = t.box
        if box[0] < -0.05 or box[1] < -0.05 or box[2] > VIEW_WIDTH + 0.05 or box[3] > VIEW_HEIGHT + 0.05:
            found.append(("inside and apart", f"text {t.text!r} beyond the view box"))
        for swatch in swatches:
            if gap(box, swatch) < MIN_GAP - 0.05:
                found.append(("inside and apart", f"text {t.text!r} {gap(box, swatch):.1f} px from a swatch"))
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if gap(a.box, b.box) < MIN_GAP - 0.05:
                found.append(("inside and apart", f"texts {a.text!r} and {b.text!r} {gap(a.box, b.box):.1f} px apart"))
    if kind == "plane vectors":
        for t in texts:
            if t.cls != "kop-bt":
                continue
            for other in texts:
                if other is not t and gap(t.box, other.box) < MIN_GAP - 0.05:
                    found.append(("plane labels", f"vector label {t.text!r} over {other.text!r}"))
            if t.box[0] < -0.05 or t.box[2] > VIEW_WIDTH + 0.05 or t.box[1] < -0.05:
                found.append(("plane labels", f"vector label {t.text!r} beyond the view box"))
    if kind in ("answer values", "object chart"):
        found += [("bars named", problem) for problem in bar_name_problems(body, figure["caption"], texts)]
    found += [("one text per value", problem) for problem in value_text_problems(figure, answer, texts, kind)]
    found += [("legend apart", problem) for problem in legend_problems(body, figure["caption"])]
    found += [("values clear of ticks", problem) for problem in value_tick_problems(body, texts, kind)]
    found += [("ticks clear of titles", problem) for problem in tick_title_problems(texts)]
    if " Marked: " in figure["caption"] and '<circle class="kop-m"' not in body:
        found.append(("mark drawn", "the caption marks a point the figure does not draw"))
    found += [("value over its bar", problem) for problem in bar_value_problems(body, texts)]
    found += [("bar ends drawn", problem) for problem in bar_end_problems(body, texts)]
    found += colour_problems(figure, answer, request)
    if kind == "plane points":
        found += [("label owns its point", p) for p in plane_label_problems(figure, answer, measure)]
    found += contrast_problems(svg, card, lambda attributes, text: Text(attributes, text, measure))
    found += [("label above whole", problem) for problem in label_above_problems(body, answer)]
    found += [("rounded key clear", problem) for problem in rounded_key_problems(texts, answer)]
    if kind == "network":
        found += [("names clear of discs", problem) for problem in disc_problems(body, texts)]
    return found


LEGEND_ENTRY = re.compile(r'<rect class="([^"]*)" x="[^"]*" y="28" width="12" height="10"/>'
                          r'<text class="kop-lt" x="[^"]*" y="37">([^<]*)</text>')
SERIES_COLOUR = re.compile(r'<path class="kop-c([234]?)" |<circle class="kop-d([234]?)" [^>]*r="(?:3|5)"/>'
                           r'|<rect class="kop-b([234]?)" x="[^"]*" y="[^"]*" width="([^"]*)" height="([^"]*)"/>')


def colour_of(cls):
    """The colour a class draws, 1 to 4 (its last digit, 1 for none)."""
    return int(cls[-1]) if cls[-1] in "234" else 1


def legend_problems(body, caption):
    """A drawn legend names every colour the plot's series draw, one entry a
    colour, no two entries alike, no cut entry the beginning of another."""
    entries = [(colour_of(cls), unescaped(text)) for cls, text in LEGEND_ENTRY.findall(body)]
    if not entries:
        return []
    problems = []
    if " Colours: " in caption:
        problems.append("a legend drawn and the colours named in the caption")
    texts = [text for _, text in entries]
    if len(set(texts)) != len(texts):
        problems.append(f"legend entries alike: {texts}")
    for text in texts:
        if text.endswith("...") and any(other != text and other.startswith(text[:-3]) for other in texts):
            problems.append(f"legend entry {text!r} reads like another: {texts}")
    colours = [colour for colour, _ in entries]
    if len(set(colours)) != len(colours):
        problems.append(f"two legend entries of one colour: {texts}")
    drawn = set()
    for line, dot, bar, width, height in SERIES_COLOUR.findall(body):
        if not width:
            drawn.add(colour_of("c" + (line or dot)))
        elif (width, height) != ("12", "10"):  # a bar or a cell, not a swatch
            drawn.add(colour_of("b" + bar))
    missing = sorted(drawn - set(colours))
    if missing:
        problems.append(f"colours {missing} drawn without a legend entry: {texts}")
    return problems


VALUE_GAP = 9.0


def value_tick_problems(body, texts, kind=None):
    """A bar's value label, or a plane's label of a point or vector, a digit's
    width (9 px) from any tick or category label beside it on its line:
    closer, the two read as one ("0sequence (2, 1)")."""
    if kind in ("plane points", "plane vectors"):
        values = [t for t in texts if t.cls == "kop-bt"]
    elif BAR.search(body):
        values = [t for t in texts if t.cls == "kop-bt" and t.attributes.get("text-anchor") == "middle"]
    else:
        return []
    ticks = [t for t in texts if t.cls == "kop-t"]
    problems = []
    for value in values:
        for tick in ticks:
            dx = max(value.box[0] - tick.box[2], tick.box[0] - value.box[2])
            dy = max(value.box[1] - tick.box[3], tick.box[1] - value.box[3])
            # On one line: the boxes share more than the 0.1 px of rounding.
            if dy < -0.1 and dx < VALUE_GAP - 0.05:
                problems.append(f"value {value.text!r} {dx:.1f} px from the tick {tick.text!r}")
    return problems


def tick_title_problems(texts):
    """No tick label under 2 px from an axis title."""
    titles = [t for t in texts if t.cls == "kop-l"]
    return [f"tick {t.text!r} {gap(t.box, title.box):.1f} px from the title {title.text!r}"
            for t in texts if t.cls == "kop-t" for title in titles if gap(t.box, title.box) < MIN_GAP - 0.05]


def bar_names(body, caption, texts):
    """(bar centre, drawn name, whole name or None) of each bar, the keys
    resolved by the caption."""
    names = [t for t in texts if t.cls == "kop-t" and t.attributes.get("text-anchor") == "middle"
             and t.attributes.get("y") in ("298", "312")]
    keys = {}
    match = KEYS.search(caption)
    if match:
        for item in re.split(r", (?=\d+ = )", match.group(1)):
            key, _, name = item.partition(" = ")
            keys[key] = name
    bars = []
    for x, width, _ in BAR.findall(body):
        centre = float(x) + (float(width) + 1) / 2
        near = min(names, key=lambda t: abs(float(t.attributes["x"]) - centre), default=None)
        if near is None or abs(float(near.attributes["x"]) - centre) > float(width) / 2 + 1:
            bars.append((centre, None, None))
        else:
            bars.append((centre, near.text, keys.get(near.text, near.text if not near.text.endswith("...") else None)))
    return bars


def bar_name_problems(body, caption, texts):
    problems = []
    bars = bar_names(body, caption, texts)
    drawn = [name for _, name, _ in bars]
    if any(name is None for name in drawn):
        problems.append(f"{drawn.count(None)} of {len(drawn)} bars unnamed")
    named = [name for name in drawn if name is not None]
    if len(set(named)) != len(named):
        problems.append(f"bars named alike: {named}")
    # A cut name reads like every drawn name that begins as it does.
    for name in named:
        if name.endswith("...") and any(other != name and other.startswith(name[:-3]) for other in named):
            problems.append(f"bar name {name!r} reads like another: {named}")
    for _, name, whole in bars:
        if name and name.endswith("...") and re.search(r"[^ _]$", name[:-3]) is None:
            problems.append(f"bar name {name!r} cut after a separator")
    return problems


def top_label_values(body):
    top = re.search(r'<text class="kop-mt" x="96" y="20">([^<]*)</text>', body)
    values = {}
    if top:
        for pair in unescaped(top.group(1)).split(";  "):
            name, sep, rest = pair.partition(" = ")
            if not sep:  # "name ≈ 75.35": the value rounded, and marked so
                name, sep, rest = pair.partition(" \u2248 ")
                rest = "\u2248" + rest if sep else rest
            marked = rest.startswith("\u2248")
            number = NUMBER.match(rest[1:] if marked else rest)
            if sep and number:
                values[name] = ("\u2248" if marked else "") + number.group(0)
    return values


def significant(text):
    """The significant digits a number text shows: zeros ending its decimals
    count ("0.000700" shows 3), a whole number's ending zeros hold places."""
    mantissa = text.lstrip("\u2248").split("e")[0]
    digits = re.sub(r"\D", "", mantissa).lstrip("0")
    return max(len(digits if "." in mantissa else digits.rstrip("0")), 1)


def agreeing(texts):
    """Texts of one value that read as one: alike, or each shorter one
    marked rounded and the longest rounded to its digits."""
    if len(set(texts)) <= 1:
        return True
    longest = max(texts, key=significant)
    value = float(longest.lstrip("\u2248"))
    for text in texts:
        if text == longest:
            continue
        if not text.startswith("\u2248") or significant(text) == significant(longest) and text != longest:
            return False
        if float(f"{value:.{significant(text)}g}") != float(text.lstrip("\u2248")):
            return False
    return True


def value_text_problems(figure, answer, texts, kind):
    """Each output's value printed with one text throughout the figure, and
    never as a one-digit round number it is not."""
    body = figure["svg"][figure["svg"].index("</desc>"):]
    caption = figure["caption"]
    outputs = {entry[0]: entry[1] for entry in answer.get("values") or [] if len(entry) > 1
               and isinstance(entry[1], (int, float)) and not isinstance(entry[1], bool)}
    printed = {name: [] for name in outputs}
    for name, text in top_label_values(body).items():
        if name in printed:
            printed[name].append(("top label", text))
    mark = MARK.search(body)
    if mark:
        label = unescaped(mark.group(3))
        match = re.match(r"(.+?) = (" + NUMBER.pattern + r")", label)
        if match and match.group(1) in printed:
            printed[match.group(1)].append(("marked label", match.group(2)))
    own = caption.split(" Your inputs: ")[0]
    for name in printed:
        # "your q = 5" states an input, which may keep its axis's digits.
        pattern = r"(?<![\w\[])(?<!your )" + re.escape(name) + r"(?: \([^()]*(?:\([^()]*\)[^()]*)*\))? = (" + NUMBER.pattern + r")"
        for match in re.finditer(pattern, own):
            # The sentence's full stop is no part of the number.
            printed[name].append(("caption", match.group(1).rstrip(".")))
    if kind == "answer values":
        values = [t for t in texts if t.cls == "kop-bt"]
        for centre, _, whole in bar_names(body, caption, texts):
            if whole in printed:
                for t in values:
                    if abs(float(t.attributes["x"]) - centre) < 1:
                        printed[whole].append(("bar value", t.text))
    problems = []
    for name, places in printed.items():
        shown = {text for _, text in places}
        if not agreeing(list(shown)):
            problems.append(f"{name} printed as " + ", ".join(f"{text!r} ({where})" for where, text in places))
        value = outputs[name]
        for where, text in places:
            try:
                read = float(text.lstrip("\u2248"))
            except ValueError:
                continue
            if ONE_DIGIT.fullmatch(text) and read != float(f"{value:.12g}"):
                problems.append(f"{name} = {value!r} printed as the round {text!r} ({where})")
    return problems


STYLE = re.compile(r"<style>(.*?)</style>")
RULE = re.compile(r"([^{}]+)\{([^}]*)\}")
ELEMENT = re.compile(r'<(circle|path|rect|line) class="([^"]*)"([^>]*)/>')
COLOUR_NAMES = {"red": 1, "green": 2, "violet": 3, "grey": 4}
PLANE_POINT = re.compile(r'<circle class="(kop-d[234]?)" cx="[^"]*" cy="[^"]*" r="5"/>')
COLOURED_BY = re.compile(r", coloured by (.+?)\.(?: |$)")
LABELLED = re.compile(r" Each point labelled with its (.+?)(?: but these, in row order: (.*?))?\.(?: [A-Z]|$)")
LISTED = re.compile(r" The points' (.+?) in row order: (.*?)\.(?: [A-Z]|$)")
CAPTION_COLOURS = re.compile(r" Colours: (.*?)\.(?: [A-Z]|$)")


def class_colours(svg):
    """Each class of the stylesheet and the colour it draws: its fill, else
    its stroke, without the opacity."""
    declared = {}
    for selectors, declarations in RULE.findall(STYLE.search(svg).group(1)):
        pairs = dict(d.split(":", 1) for d in declarations.split(";") if ":" in d)
        for selector in selectors.split(","):
            declared.setdefault(selector.strip().lstrip("."), {}).update(pairs)
    colours = {}
    for cls, pairs in declared.items():
        fill = pairs.get("fill", "none")
        colours[cls] = (fill if fill != "none" else pairs.get("stroke", "none"))[:7]
    return colours


def marker_problems(svg):
    """A marker (the marked point, a star, a square of a point set) drawn in a
    colour no point, series, bar or legend swatch of its figure takes."""
    colours = class_colours(svg)
    body = svg[svg.index("</desc>"):]
    markers, others = {}, set()
    for tag, cls, rest in ELEMENT.findall(body):
        if cls == "kop-m" or (cls == "kop-k" and tag == "rect" and 'width="12" height="12"' in rest):
            markers[cls] = colours.get(cls)
        elif tag != "line" and re.fullmatch(r"kop-[dcb][234]?", cls):
            others.add(colours.get(cls))
    return [f"the marker {cls} shares its colour {colour} with a value drawn"
            for cls, colour in markers.items() if colour in others]


def caption_colours(caption):
    """(colour, text) of the caption's " Colours: red for a, green for b." sentence."""
    match = CAPTION_COLOURS.search(caption)
    if not match:
        return []
    found = []
    for item in re.split(r", (?=(?:red|green|violet|grey) for )", match.group(1)):
        name, _, text = item.partition(" for ")
        found.append((COLOUR_NAMES.get(name, 0), text))
    return found


def keyed_colour_problems(body, caption):
    """Every colour the plot's points, lines and bars draw, where they draw
    more than one, keyed by a legend entry or the caption's colours."""
    drawn = set()
    for line, dot, bar, width, height in SERIES_COLOUR.findall(body):
        if not width:
            drawn.add(colour_of("c" + (line or dot)))
        elif (width, height) != ("12", "10"):
            drawn.add(colour_of("b" + bar))
    if len(drawn) < 2:
        return []
    keyed = {colour_of(cls) for cls, _ in LEGEND_ENTRY.findall(body)}
    keyed |= {colour for colour, _ in caption_colours(caption)}
    if "(highlighted: " in caption:  # the accent for the named bars, grey for the rest
        keyed |= {1, 4}
    missing = sorted(drawn - keyed)
    return [f"colours {missing} drawn with no key"] if missing else []


def label_numbers(text):
    numbers = []
    for part in re.split(r"[;,\s]+", text.strip("[] ")):
        try:
            numbers.append(float(part))
        except ValueError:
            return None
    return numbers


def key_problem(text, value):
    """A key's text, read as a number, is its value as the answer prints it,
    or is marked rounded."""
    if text.startswith("\u2248") or not isinstance(value, (int, float)):
        return None
    try:
        read = float(text)
    except ValueError:
        return f"key {text!r} is no number for the value {value!r}"
    if read != float(f"{value:.12g}"):
        return f"key {text!r} reads as another value than {value!r}"
    return None


def plane_value_problems(figure, answer, request):
    """Plane points coloured by value: a colour for one value only, each key
    the value it stands for; beyond the palette one colour, the values given
    beside the points or in the caption."""
    svg, caption = figure["svg"], figure["caption"]
    body = svg[svg.index("</desc>"):]
    classes = PLANE_POINT.findall(body)
    source = next((m.group(1) for m in (COLOURED_BY.search(caption), LABELLED.search(caption),
                                        LISTED.search(caption)) if m), None)
    if source is None:
        return [f"{len(set(classes))} colours and no values keyed"] if len(set(classes)) > 1 else []
    values = answer_value(answer, source)
    if not (isinstance(values, list) and len(values) == len(classes)) and request:
        given = json.loads(request).get("inputs", {}).get(source)
        values = label_numbers(str(given)) if given is not None else None
    if not (isinstance(values, list) and len(values) == len(classes)):
        return [f"the values of {source} not found for {len(classes)} points"] if request else []
    problems = []
    by_class = {}
    for cls, value in zip(classes, values):
        by_class.setdefault(cls, set()).add(json.dumps(value))
    for cls, shown in by_class.items():
        # One colour for all is no key: the labels or the caption are.
        if len(shown) > 1 and len(by_class) > 1:
            problems.append(f"{cls} stands for {len(shown)} values of {source}")
    distinct = len({json.dumps(v) for v in values})
    if COLOURED_BY.search(caption):
        entries = [(colour, text[len(source) + 1:] if text.startswith(source + " ") else text)
                   for colour, text in ((colour_of(cls), unescaped(t)) for cls, t in LEGEND_ENTRY.findall(body))]
        entries += caption_colours(caption)
        for colour, text in entries:
            cls = "kop-d" + (str(colour) if colour > 1 else "")
            for value in {v for c, v in zip(classes, values) if c == cls and isinstance(v, (int, float))}:
                problem = key_problem(text, value)
                if problem:
                    problems.append(problem)
    elif len(by_class) > 1:
        problems.append(f"{len(by_class)} colours with no 'coloured by'")
    elif distinct > 1 and not (LABELLED.search(caption) or LISTED.search(caption)):
        problems.append(f"{distinct} values of {source} in one colour, keyed nowhere")
    listed = LISTED.search(caption)
    if listed:
        texts = listed.group(2).split(", ")
        if len(texts) != len(values):
            problems.append(f"{len(texts)} values listed for {len(values)} points")
        problems += [p for p in (key_problem(t, v) for t, v in zip(texts, values)) if p]
    return problems


def bar_value_problems(body, texts):
    """No bar's value label over the body of another bar."""
    bars = [(float(x), float(y), float(x) + float(w), float(y) + float(h))
            for x, y, w, h in BAR_BODY.findall(body) if (w, h) != ("12", "10")]
    if not bars:
        return []
    problems = []
    for t in texts:
        if t.cls != "kop-bt" or t.attributes.get("text-anchor") != "middle":
            continue
        x = float(t.attributes["x"])
        own = min(range(len(bars)), key=lambda b: abs((bars[b][0] + bars[b][2] + 1) / 2 - x))
        for b, bar in enumerate(bars):
            if b != own and gap(t.box, bar) < MIN_GAP - 0.05:
                problems.append(f"value {t.text!r} over another bar's body")
                break
    return problems


# How far the card's halo reaches beyond a text's letters, and half a bar's outline.
HALO_REACH = 1.5
OUTLINE_HALF = 0.5


def bar_end_problems(body, texts):
    """No value label's halo (its letters' ink widened by the halo's reach)
    runs across either end of a bar into its fill, where the halo would erase
    the end the bar's value is read at: a halo may thin an end's outline from
    outside, never cover where the fill meets it (a bar less than its outline
    high is all outline, erased where covered whole). Coordinates are written
    to a tenth: an edge within a tenth of the halo's is not crossed."""
    bars = [(float(x), float(y), float(x) + float(w), float(y) + float(h))
            for x, y, w, h in BAR_BODY.findall(body) if (w, h) != ("12", "10")]
    problems = []
    for t in texts:
        if t.cls != "kop-bt" or t.attributes.get("text-anchor") != "middle":
            continue
        left, top, right, bottom = (t.ink_box[0] - HALO_REACH, t.ink_box[1] - HALO_REACH,
                                    t.ink_box[2] + HALO_REACH, t.ink_box[3] + HALO_REACH)
        for x0, y0, x1, y1 in bars:
            if min(right, x1 - OUTLINE_HALF) - max(left, x0 + OUTLINE_HALF) < 0.1:
                continue
            if y1 - y0 <= 2 * OUTLINE_HALF:  # all outline: erased where covered whole
                if top < y0 - OUTLINE_HALF + 0.1 and bottom > y1 + OUTLINE_HALF - 0.1:
                    problems.append(f"value {t.text!r} erases the bar at x {x0:g}")
                continue
            for end, fill_edge in ((y0, y0 + OUTLINE_HALF), (y1, y1 - OUTLINE_HALF)):
                if top < fill_edge - 0.1 and bottom > fill_edge + 0.1:
                    problems.append(f"value {t.text!r} erases the end at y {end:g} of the bar at x {x0:g}")
    return problems


BAR_BODY = re.compile(r'<rect class="kop-b[234]?" x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)"/>')


def colour_problems(figure, answer, request=None):
    """(property, problem) pairs of what a figure's colours tell."""
    svg, caption = figure["svg"], figure["caption"]
    body = svg[svg.index("</desc>"):]
    found = [("colours keyed", p) for p in keyed_colour_problems(body, caption)]
    found += [("marker colour own", p) for p in marker_problems(svg)]
    if figure_kind(figure) == "plane points":
        found += [("one colour one value", p) for p in plane_value_problems(figure, answer, request)]
    return found


PLANE_LABEL = re.compile(r'(?:<line class="kop-ld" x1="([^"]*)" y1="([^"]*)" x2="([^"]*)" y2="([^"]*)"/>)?'
                         r'<text (class="kop-bt"[^>]*)>([^<]*)</text>')
PLANE_CENTRE = re.compile(r'<circle class="kop-d[234]?" cx="([^"]*)" cy="([^"]*)" r="5"/>')
OWN_MARGIN = 2.0
DRAWN_ROUNDING = 0.15  # coordinates are written to 0.1 px


def names_value(text, value):
    """The text names the value: as the answer prints it, or marked rounded
    and the value rounded to some digits reads as it."""
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        return text == str(value)
    try:
        read = float(text.lstrip("\u2248"))
    except ValueError:
        return False
    if read == float(f"{value:.12g}"):
        return True
    if not text.startswith("\u2248"):
        return False
    if "." in text.split("e")[0]:
        return float(f"{value:.{significant(text)}g}") == read
    return any(float(f"{value:.{d}g}") == read for d in range(1, 18))


def box_distance(x, y, box):
    dx = max(box[0] - x, 0.0, x - box[2])
    dy = max(box[1] - y, 0.0, y - box[3])
    return math.hypot(dx, dy)


def plane_label_problems(figure, answer, measure):
    """A plane point's label beside it is nearer a point of its own values
    than any point of another value by 2 px; one farther out is joined to
    such a point by a leader; every point's value is beside it or in the
    caption."""
    svg, caption = figure["svg"], figure["caption"]
    body = svg[svg.index("</desc>"):]
    match = LABELLED.search(caption)
    if not match:
        return []
    values = answer_value(answer, match.group(1))
    points = [(float(x), float(y)) for x, y in PLANE_CENTRE.findall(body)]
    if not (isinstance(values, list) and len(values) == len(points)):
        return []
    problems = []
    covered = [False] * len(points)
    for x1, y1, x2, y2, attributes, text in PLANE_LABEL.findall(body[body.index("</g>"):]):
        label = Text(attributes, text, measure)
        parts = label.text.split(", ")
        mine = [any(names_value(p, v) for p in parts) for v in values]
        own = min((box_distance(x, y, label.box) for (x, y), m in zip(points, mine) if m), default=math.inf)
        other = min((box_distance(x, y, label.box) for (x, y), m in zip(points, mine) if not m), default=math.inf)
        if x1:
            start = min((math.hypot(float(x1) - x, float(y1) - y) for (x, y), m in zip(points, mine) if m),
                        default=math.inf)
            if start > 8 + DRAWN_ROUNDING:
                problems.append(f"the leader of {label.text!r} starts at no point of its values")
            for i, ((x, y), m) in enumerate(zip(points, mine)):
                covered[i] = covered[i] or (m and math.hypot(float(x1) - x, float(y1) - y) <= 10 + DRAWN_ROUNDING)
        else:
            if own + OWN_MARGIN > other + DRAWN_ROUNDING:
                problems.append(f"label {label.text!r} {own:.1f} px from its point, {other:.1f} px from another value's")
            for i, ((x, y), m) in enumerate(zip(points, mine)):
                covered[i] = covered[i] or (m and box_distance(x, y, label.box) <= own + 2 + DRAWN_ROUNDING)
    listed = {}
    if match.group(2):
        for item in re.split(r", (?=row \d+ = )", match.group(2)):
            row, _, text = item[4:].partition(" = ")
            listed[int(row) - 1] = text
    for i, value in enumerate(values):
        if not covered[i] and not (i in listed and names_value(listed[i], value)):
            problems.append(f"the value {value!r} of row {i + 1} neither beside its point nor in the caption")
    return problems
