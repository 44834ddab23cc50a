"""How well a figure's texts and marks stand out from what lies beneath them,
by the contrast ratio of relative luminance.

Every text reaches 4.5:1 against what is drawn beneath it: the card the
figure lies on, with every filled shape drawn before the text under any part
of its box composited over the card (a bar, a band, a heat-map cell at its
opacity). Every mark that carries a value (series lines, points, bars and
swatches, the marker, leader lines) reaches 3:1 against the card, a
translucent fill composited over it; an outline in a colour of that contrast
is the mark's edge.
"""
import re

TEXT_CONTRAST = 4.5
MARK_CONTRAST = 3.0
# The card each theme's window draws the figures on.
CARDS = {"light": "#ffffff", "dark": "#1d1c25"}
VALUE_MARK = re.compile(r"kop-[cdb][234]?|kop-m|kop-ld")

STYLE = re.compile(r"<style>(.*?)</style>")
RULE = re.compile(r"([^{}]+)\{([^}]*)\}")
HIDDEN = re.compile(r"<clipPath.*?</clipPath>|<defs.*?</defs>")
ELEMENT = re.compile(r"<(rect|circle|path|text)\s([^>]*?)/?>")
ATTRIBUTE = re.compile(r'([a-z-]+)="([^"]*)"')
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


def polygons(d):
    """The closed outlines of a path of straight steps; None for curves."""
    shapes, shape, at, start = [], [], (0.0, 0.0), (0.0, 0.0)
    for step, args, curve in PATH_STEP.findall(d):
        if curve:
            return None
        numbers = [float(n) for n in NUMBER.findall(args)]
        relative = step.islower()
        step = step.upper()
        if step == "Z":
            if shape:
                shapes.append(shape)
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
                    shapes.append(shape)
                shape, start = [], at
            shape.append(at)
    if shape:
        shapes.append(shape)
    return shapes


def inside_polygon(points, x, y):
    crossings = 0
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings += 1
    return crossings % 2 == 1


class Fill:
    """A filled shape: its paint and whether a point lies inside it."""

    def __init__(self, tag, attributes, painted):
        self.painted = painted
        number = lambda name: float(attributes.get(name, 0) or 0)  # noqa: E731
        if tag == "rect":
            x, y, w, h = (number(n) for n in ("x", "y", "width", "height"))
            self.contains = lambda px, py: x <= px <= x + w and y <= py <= y + h
        elif tag == "circle":
            cx, cy, r = number("cx"), number("cy"), number("r")
            self.contains = lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r
        else:
            shapes = polygons(attributes.get("d", "")) or []
            self.contains = lambda px, py: any(inside_polygon(s, px, py) for s in shapes if len(s) > 2)


def samples(box, across=9, down=3):
    x0, y0, x1, y1 = box
    return [(x0 + (x1 - x0) * (i + 0.5) / across, y0 + (y1 - y0) * (j + 0.5) / down)
            for i in range(across) for j in range(down)]


def contrast_problems(svg, card, text_box):
    """(property, problem) pairs: texts under 4.5:1 against what lies beneath
    them and value marks under 3:1 against the card `card` ("#rrggbb").
    `text_box(attributes, text)` gives a text's drawn box."""
    declared = declarations(svg)
    card_rgb, _ = rgba(card)
    body = HIDDEN.sub("", svg[svg.index("</desc>"):])
    found, fills, marks = [], [], set()
    for match in ELEMENT.finditer(body):
        tag, raw = match.group(1), match.group(2)
        attributes = dict(ATTRIBUTE.findall(raw))
        style = declared.get(attributes.get("class", ""), {})
        if tag == "text":
            closing = body.index("</text>", match.end())
            text = body[match.end():closing]
            ink = paint(attributes.get("fill", style.get("fill", "#000000")))
            if ink is None:
                continue
            worst = None
            for x, y in samples(text_box(match.group(2), text)):
                beneath = card_rgb
                for fill in fills:
                    if fill.contains(x, y):
                        beneath = over(fill.painted[0], fill.painted[1], beneath)
                ratio = contrast(over(ink[0], ink[1], beneath), beneath)
                if worst is None or ratio < worst[0]:
                    worst = (ratio, beneath)
            if worst and worst[0] < TEXT_CONTRAST:
                found.append(("text contrast", f"text {text!r} ({attributes.get('class', '')}) at "
                                               f"{worst[0]:.2f}:1 over #{'%02x%02x%02x' % worst[1]}"))
            continue
        opacity = float(attributes.get("fill-opacity", 1))
        filled = paint(attributes.get("fill", style.get("fill")), opacity)
        if filled:
            fills.append(Fill(tag, attributes, filled))
        cls = attributes.get("class", "")
        if VALUE_MARK.fullmatch(cls) and cls not in marks:
            marks.add(cls)
            edge = paint(style.get("stroke"))
            ratios = [contrast(over(p[0], p[1], card_rgb), card_rgb) for p in (filled, edge) if p]
            if max(ratios, default=0.0) < MARK_CONTRAST:
                found.append(("mark contrast", f"{cls} at {max(ratios, default=0.0):.2f}:1 against the card"))
    return found
