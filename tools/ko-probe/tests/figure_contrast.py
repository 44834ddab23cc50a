"""How well a figure's texts and marks stand out from what lies beneath them,
by the contrast ratio of relative luminance.

Every text reaches 4.5:1 against what is drawn beneath it: the card the
figure lies on, with every shape drawn before the text under any part of its
box composited over the card, filled ones by their fill (a bar, a band, a
heat-map cell at its opacity) and stroked ones by their stroke wherever the
stroke, at its width and within its clip, reaches the box (a series line, a
grid line, an arrow, a leader, a frame or a ring). A text painted over a halo
(a stroke of 2 units or more painted beneath its fill) stands on the halo's
colour, whatever lies under the halo. A shape painted after a text, over any
part of its box, is painted over its letters as well as their ground, halo or
none: the text is judged as the two show through it. Every mark that carries a value (series
lines, points, bars and swatches, the marker, leader lines) reaches 3:1
against the card, a translucent fill composited over it; an outline in a
colour of that contrast is the mark's edge.
"""
import math
import re

TEXT_CONTRAST = 4.5
MARK_CONTRAST = 3.0
# The card each theme's window draws the figures on.
CARDS = {"light": "#ffffff", "dark": "#1d1c25"}
VALUE_MARK = re.compile(r"kop-[cdb][234]?|kop-m|kop-ld")
# The narrowest stroke beneath a text's fill that keeps what lies under it
# from the text's letters.
HALO_WIDTH = 2.0

STYLE = re.compile(r"<style>(.*?)</style>")
RULE = re.compile(r"([^{}]+)\{([^}]*)\}")
HIDDEN = re.compile(r"<defs.*?</defs>")
TAG = re.compile(r"<(/?)([a-zA-Z]+)\b([^>]*?)/?>")
CLIP_PATH = re.compile(r'<clipPath id="([^"]*)"><rect ([^>]*?)/?></clipPath>')
CLIP_REFERENCE = re.compile(r"url\(#([^)]*)\)")
DRAWN = ("rect", "circle", "path", "line", "polyline")
ATTRIBUTE = re.compile(r'([a-z][a-z0-9-]*)="([^"]*)"')
PATH_STEP = re.compile(r"([MLHVZmlhvz])([^MLHVZmlhvzACQSTacqst]*)|([ACQSTacqst])")
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def rgba(colour):
    """(r, g, b) in 0..255 and the alpha in 0..1 of "#rrggbb" or "#rrggbbaa"."""
    digits = colour.lstrip("#")
    rgb = tuple(int(digits[i:i + 2], 16) for i in (0, 2, 4))
    return rgb, (int(digits[6:8], 16) / 255 if len(digits) == 8 else 1.0)


def luminance(rgb):
    def linear(channel):
        v = channel / 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a) + 0.05, luminance(b) + 0.05
    return max(la, lb) / min(la, lb)


def over(rgb, alpha, beneath):
    return tuple(round(c * alpha + d * (1 - alpha)) for c, d in zip(rgb, beneath))


def declarations(svg):
    """Each class of the stylesheet and its declarations."""
    declared = {}
    for selectors, text in RULE.findall(STYLE.search(svg).group(1)):
        pairs = dict(d.split(":", 1) for d in text.split(";") if ":" in d)
        for selector in selectors.split(","):
            declared.setdefault(selector.strip().lstrip("."), {}).update(pairs)
    return declared


def paint(value, opacity=1.0):
    """(rgb, alpha) of a fill or stroke value, None for none."""
    if not value or value == "none" or not value.startswith("#"):
        return None
    rgb, alpha = rgba(value)
    return rgb, alpha * opacity


def outlines(d):
    """The runs of a path of straight steps, each its points and whether it
    is closed; None for curves."""
    runs, shape, at, start = [], [], (0.0, 0.0), (0.0, 0.0)
    for step, args, curve in PATH_STEP.findall(d):
        if curve:
            return None
        numbers = [float(n) for n in NUMBER.findall(args)]
        relative = step.islower()
        step = step.upper()
        if step == "Z":
            if shape:
                runs.append((shape, True))
            shape, at = [], start
            continue
        if step in "ML":
            pairs = list(zip(numbers[0::2], numbers[1::2]))
        elif step == "H":
            pairs = [(x, 0.0 if relative else at[1]) for x in numbers]
        else:
            pairs = [(0.0 if relative else at[0], y) for y in numbers]
        for n, (x, y) in enumerate(pairs):
            at = (at[0] + x, at[1] + y) if relative else (x, y)
            if step == "M" and n == 0:
                if shape:
                    runs.append((shape, False))
                shape, start = [], at
            shape.append(at)
    if shape:
        runs.append((shape, False))
    return runs


def polygons(d):
    """The closed outlines of a path of straight steps; None for curves."""
    runs = outlines(d)
    return None if runs is None else [points for points, _ in runs]


def inside_polygon(points, x, y):
    crossings = 0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings += 1
    return crossings % 2 == 1


def number_of(attributes, name):
    return float(attributes.get(name, 0) or 0)


class Fill:
    """A filled shape: its paint and whether a point lies inside it."""

    def __init__(self, tag, attributes, painted):
        self.painted = painted
        number = lambda name: number_of(attributes, name)  # noqa: E731
        if tag == "rect":
            x, y, w, h = (number(n) for n in ("x", "y", "width", "height"))
            self.contains = lambda px, py: x <= px <= x + w and y <= py <= y + h
        elif tag == "circle":
            cx, cy, r = number("cx"), number("cy"), number("r")
            self.contains = lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        else:
            shapes = polygons(attributes.get("d", "")) or []
            self.contains = lambda px, py: any(inside_polygon(s, px, py) for s in shapes if len(s) > 2)


def box_point_distance(box, x, y):
    return math.hypot(max(box[0] - x, 0.0, x - box[2]), max(box[1] - y, 0.0, y - box[3]))


def segment_point_distance(segment, x, y):
    x1, y1, x2, y2 = segment
    dx, dy = x2 - x1, y2 - y1
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy)


def segment_box_distance(segment, box):
    """How far a segment passes from a box, 0 where it enters it."""
    x1, y1, x2, y2 = segment
    t0, t1 = 0.0, 1.0
    for p, q in ((x1 - x2, x1 - box[0]), (x2 - x1, box[2] - x1), (y1 - y2, y1 - box[1]), (y2 - y1, box[3] - y1)):
        if p == 0:
            if q < 0:
                t0, t1 = 1.0, 0.0
        elif p < 0:
            t0 = max(t0, q / p)
        else:
            t1 = min(t1, q / p)
    if t0 <= t1:
        return 0.0
    corners = ((box[0], box[1]), (box[2], box[1]), (box[0], box[3]), (box[2], box[3]))
    return min([box_point_distance(box, x1, y1), box_point_distance(box, x2, y2)] +
               [segment_point_distance(segment, x, y) for x, y in corners])


class Stroke:
    """A stroked shape: its paint and whether its stroke, at its width and
    within its clip, reaches into a box."""

    def __init__(self, tag, attributes, painted, width, clip):
        self.painted, self.half, self.clip = painted, width / 2, clip
        number = lambda name: number_of(attributes, name)  # noqa: E731
        self.ring, self.segments = None, []
        if tag == "circle":
            self.ring = (number("cx"), number("cy"), number("r"))
            return
        if tag == "line":
            runs = [([(number("x1"), number("y1")), (number("x2"), number("y2"))], False)]
        elif tag == "rect":
            x, y, w, h = (number(n) for n in ("x", "y", "width", "height"))
            runs = [([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], True)]
        elif tag == "polyline":
            values = [float(n) for n in NUMBER.findall(attributes.get("points", ""))]
            runs = [(list(zip(values[0::2], values[1::2])), False)]
        else:
            d = attributes.get("d", "")
            runs = outlines(d)
            if runs is None:
                # A curve: the polygon of its end and control points holds it.
                values = [float(n) for n in NUMBER.findall(d)]
                points = list(zip(values[0::2], values[1::2]))
                runs = [(points, True)]
        for points, closed in runs:
            ends = points + points[:1] if closed else points
            self.segments += [(a[0], a[1], b[0], b[1]) for a, b in zip(ends, ends[1:])]
            if len(points) == 1:
                self.segments.append((points[0][0], points[0][1], points[0][0], points[0][1]))

    def reaches(self, box):
        if self.clip:
            box = (max(box[0], self.clip[0]), max(box[1], self.clip[1]),
                   min(box[2], self.clip[2]), min(box[3], self.clip[3]))
            if box[0] > box[2] or box[1] > box[3]:
                return False
        if self.ring:
            cx, cy, r = self.ring
            corners = ((box[0], box[1]), (box[2], box[1]), (box[0], box[3]), (box[2], box[3]))
            farthest = max(math.hypot(x - cx, y - cy) for x, y in corners)
            return box_point_distance(box, cx, cy) <= r + self.half and farthest >= r - self.half
        return any(segment_box_distance(s, box) <= self.half for s in self.segments)


def samples(box, across=9, down=3):
    x0, y0, x1, y1 = box
    return [(x0 + (x1 - x0) * (i + 0.5) / across, y0 + (y1 - y0) * (j + 0.5) / down)
            for i in range(across) for j in range(down)]


def clip_boxes(body):
    """Each clip path's rectangle by its id."""
    boxes = {}
    for name, raw in CLIP_PATH.findall(body):
        a = dict(ATTRIBUTE.findall(raw))
        x, y = number_of(a, "x"), number_of(a, "y")
        boxes[name] = (x, y, x + number_of(a, "width"), y + number_of(a, "height"))
    return boxes


def drawn_elements(body):
    """(tag, attributes, text, clip) of each element drawn, in the order it
    is painted: `text` the content of a text element, `clip` the box its
    group clips it to (None for none). A clip path's own shapes are not drawn."""
    clips = clip_boxes(body)
    groups, in_clip_path = [], 0
    for match in TAG.finditer(body):
        closing, tag, raw = match.group(1), match.group(2), match.group(3)
        if tag == "clipPath":
            in_clip_path += -1 if closing else 1
            continue
        if tag == "g":
            if closing:
                if groups:
                    groups.pop()
            elif not match.group(0).endswith("/>"):
                reference = CLIP_REFERENCE.search(dict(ATTRIBUTE.findall(raw)).get("clip-path", ""))
                groups.append(clips.get(reference.group(1)) if reference else None)
            continue
        if closing or in_clip_path or tag not in DRAWN + ("text",):
            continue
        attributes = dict(ATTRIBUTE.findall(raw))
        clip = next((box for box in reversed(groups) if box), None)
        text = body[match.end():body.index("</text>", match.end())] if tag == "text" else None
        yield tag, attributes, raw, text, clip


def stroke_of(attributes, style):
    """(paint, width) of an element's stroke, None for none."""
    painted = paint(attributes.get("stroke", style.get("stroke")),
                    float(attributes.get("stroke-opacity", style.get("stroke-opacity", 1))))
    width = float(attributes.get("stroke-width", style.get("stroke-width", 1)))
    return (painted, width) if painted and width > 0 else None


def halo_of(attributes, style):
    """The paint of the halo a text's letters are painted over, None for none."""
    stroke = stroke_of(attributes, style)
    order = attributes.get("paint-order", style.get("paint-order", "normal")).split()
    if stroke and stroke[1] >= HALO_WIDTH and order[:1] == ["stroke"]:
        return stroke[0]
    return None


def shapes_of(tag, attributes, style, clip):
    """([Fill], [Stroke]) an element paints; none for a text."""
    if tag == "text":
        return [], []
    filled = paint(attributes.get("fill", style.get("fill")), float(attributes.get("fill-opacity", 1)))
    stroke = stroke_of(attributes, style)
    return ([Fill(tag, attributes, filled)] if filled and tag != "line" else [],
            [Stroke(tag, attributes, stroke[0], stroke[1], clip)] if stroke else [])


def contrast_problems(svg, card, text_of):
    """(property, problem) pairs: texts under 4.5:1 against what lies beneath
    them and value marks under 3:1 against the card `card` ("#rrggbb").
    `text_of(attributes, text)` gives a text's drawn `box` and the `ink_box`
    of its glyphs."""
    declared = declarations(svg)
    card_rgb, _ = rgba(card)
    body = HIDDEN.sub("", svg[svg.index("</desc>"):])
    elements = list(drawn_elements(body))
    shapes = [shapes_of(tag, attributes, declared.get(attributes.get("class", ""), {}), clip)
              for tag, attributes, _, _, clip in elements]
    found, fills, strokes, marks = [], [], [], set()
    for n, (tag, attributes, raw, text, clip) in enumerate(elements):
        style = declared.get(attributes.get("class", ""), {})
        if tag == "text":
            ink = paint(attributes.get("fill", style.get("fill", "#000000")))
            if ink is None:
                continue
            drawn = text_of(raw, text)
            box = drawn.box
            halo = halo_of(attributes, style)
            crossing = [stroke for stroke in strokes if stroke.reaches(box)]
            # What is painted after the text over its letters.
            on_ink = samples(drawn.ink_box, 24, 8)
            covers = ([s.painted for later in shapes[n + 1:] for s in later[1] if s.reaches(drawn.ink_box)] +
                      [f.painted for later in shapes[n + 1:] for f in later[0]
                       if any(f.contains(x, y) for x, y in on_ink)])
            worst = None
            for x, y in samples(box):
                beneath = card_rgb
                for fill in fills:
                    if fill.contains(x, y):
                        beneath = over(fill.painted[0], fill.painted[1], beneath)
                grounds = [beneath] + [over(s.painted[0], s.painted[1], beneath) for s in crossing]
                if halo:
                    grounds = [over(halo[0], halo[1], ground) for ground in grounds]
                # Letters and ground as a shape painted after the text shows them.
                pairs = [(over(ink[0], ink[1], ground), ground) for ground in grounds]
                pairs += [(over(c[0], c[1], letters), over(c[0], c[1], ground))
                          for c in covers for letters, ground in pairs[:]]
                for letters, ground in pairs:
                    ratio = contrast(letters, ground)
                    if worst is None or ratio < worst[0]:
                        worst = (ratio, ground)
            if worst and worst[0] < TEXT_CONTRAST:
                found.append(("text contrast", f"text {text!r} ({attributes.get('class', '')}) at "
                                               f"{worst[0]:.2f}:1 over #{'%02x%02x%02x' % worst[1]}"))
            continue
        opacity = float(attributes.get("fill-opacity", 1))
        filled = paint(attributes.get("fill", style.get("fill")), opacity)
        if filled and tag != "line":
            fills.append(Fill(tag, attributes, filled))
        stroke = stroke_of(attributes, style)
        if stroke:
            strokes.append(Stroke(tag, attributes, stroke[0], stroke[1], clip))
        cls = attributes.get("class", "")
        if VALUE_MARK.fullmatch(cls) and cls not in marks:
            marks.add(cls)
            edge = stroke[0] if stroke else None
            ratios = [contrast(over(p[0], p[1], card_rgb), card_rgb) for p in (filled, edge) if p]
            if max(ratios, default=0.0) < MARK_CONTRAST:
                found.append(("mark contrast", f"{cls} at {max(ratios, default=0.0):.2f}:1 against the card"))
    return found
