/*
 * Measures texts as rectangles in the figure's coordinates, where y grows downwards, and tests
 * such rectangles against others. drawn_boxes scans a body of markup, reads face, size, anchor and
 * position from a text tag and hands them to text_box, which combines the text's advance width
 * with its ink. The boxes it gathers have the form that apart_on_its_line and clear_of compare a
 * new box with. The scan is a plain string search, so it relies on attributes in double quotes,
 * each with a blank before its name.
 */
#include "figures/text_boxes.h"

#include <algorithm>
#include <string>

#include "figures/carried_glyphs.h"
#include "num/float_text.h"
#include "unicode/utf8.h"

namespace ko::figures {

namespace {

// Of the em: DejaVu's cap and digit height, and the depth of descenders.
constexpr double ASCENT = 0.73;
constexpr double DESCENT = 0.24;
// A text holding one of these gets the full descent below its baseline, even where its ink ends
// higher.
constexpr std::string_view DESCENDERS = "gjpqy()[]{}|_,;@$Q";

struct ClassFace {
    std::string_view name;
    TextFace face;
    double size;
};

// Compared with the whole class attribute; a text whose class is not listed here is measured as
// sans at 12 px.
constexpr ClassFace CLASS_FACES[] = {
    {"kop-t", TextFace::monospace, 14.0},  {"kop-mt", TextFace::monospace, 15.0},
    {"kop-vt", TextFace::monospace, 13.0}, {"kop-ht", TextFace::monospace, 12.0},
    {"kop-l", TextFace::sans_bold, 15.0},  {"kop-bt", TextFace::sans_bold, 13.0},
    {"kop-lt", TextFace::sans, 13.0},
};

std::string_view attribute(std::string_view tag, std::string_view name) {
    // The leading blank keeps a short name from matching the end of a longer one, as x would in
    // rx.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
}

// Text that does not parse counts as 0, so a bad coordinate does not stop the scan.
double number(std::string_view text) {
    return num::parse_float_text(text).value_or(0.0);
}

// Widths must count the characters drawn, not their escapes. A single pass never reads its own
// output again, so an escaped ampersand followed by "lt;" stays an ampersand and "lt;". An unknown
// entity is kept as written.
std::string unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            plain += text[i];
            continue;
        }
        constexpr std::pair<std::string_view, char> ENTITIES[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
        bool replaced = false;
        for (const auto& [entity, c] : ENTITIES)
            if (text.substr(i).starts_with(entity)) {
                plain += c;
                // One less than the entity's length, because the loop's own increment takes the
                // last character.
                i += entity.size() - 1;
                replaced = true;
                break;
            }
        if (!replaced) plain += '&';
    }
    return plain;
}

}  // namespace

Box text_box(std::string_view text, TextFace face, double size, double x, double y,
             TextAnchor anchor) {
    const double width = text_width(text, face, size);
    // With x = 100, a text 40 px wide begins at 100, 80 or 60 for start, middle and end.
    const double shift = anchor == TextAnchor::middle ? width / 2.0
                         : anchor == TextAnchor::end  ? width
                                                      : 0.0;
    const bool descends = text.find_first_of(DESCENDERS) != std::string_view::npos;
    // The line's box, widened to the glyphs' ink where it reaches beyond:
    // a round digit's overshoot, an accent, a glyph drawn as a code box.
    const TextInk ink = text_ink(text, face, size);
    const double left = x - shift;
    // The rasteriser anchors a text by a width that counts a code box as
    // narrower than it draws it: anchored at its middle or end, such a text
    // reaches up to the boxes' widths (or half of them) further right.
    double boxes = 0.0;
    if (anchor != TextAnchor::start)
        for (const char32_t c : unicode::code_points(text))
            if (!face_holds(c, face)) boxes += drawn_glyph(c, face).advance * size;
    const double beyond = anchor == TextAnchor::end ? boxes : boxes / 2.0;
    // Each side takes whichever reaches further, the line's box or the ink. At size 10 on baseline
    // 100, with no ink beyond, the box spans 92.7 to 100 in height, or to 102.4 with a descender.
    return {std::min(left, left + ink.left), y - std::max(ASCENT * size, ink.top),
            std::max(left + width, left + ink.right) + beyond,
            y + std::max(descends ? DESCENT * size : 0.0, ink.bottom)};
}

std::vector<Box> drawn_boxes(std::string_view body) {
    std::vector<Box> boxes;
    for (std::size_t at = body.find('<'); at != std::string_view::npos;
         at = body.find('<', at + 1)) {
        const std::size_t close = body.find('>', at);
        // An unclosed tag, like an unclosed text further down, ends the scan and keeps the boxes
        // found so far.
        if (close == std::string_view::npos) break;
        const std::string_view tag = body.substr(at, close - at + 1);
        if (tag.starts_with("<rect ")) {
            // Legend swatches are the only rectangles of 12 by 10.
            if (attribute(tag, "width") == "12" && attribute(tag, "height") == "10") {
                const double x = number(attribute(tag, "x"));
                const double y = number(attribute(tag, "y"));
                boxes.push_back({x, y, x + 12.0, y + 10.0});
            }
            continue;
        }
        if (!tag.starts_with("<text ")) continue;
        const std::size_t end = body.find("</text>", close);
        if (end == std::string_view::npos) break;
        const std::string text = unescaped(body.substr(close + 1, end - close - 1));
        TextFace face = TextFace::sans;
        double size = 12.0;
        const std::string_view cls = attribute(tag, "class");
        for (const ClassFace& known : CLASS_FACES)
            if (known.name == cls) face = known.face, size = known.size;
        // Replaces the size found by class, so it has to come after that lookup.
        if (const std::string_view font_size = attribute(tag, "font-size"); !font_size.empty())
            size = number(font_size);
        const std::string_view anchor_name = attribute(tag, "text-anchor");
        const TextAnchor anchor = anchor_name == "middle" ? TextAnchor::middle
                                  : anchor_name == "end"  ? TextAnchor::end
                                                          : TextAnchor::start;
        const std::string_view transform = attribute(tag, "transform");
        if (transform.starts_with("translate(")) {
            // A title turned upright: its width runs up the page.
            const std::size_t comma = transform.find(',');
            // The 10 skips "translate(", and the two coordinates must be parted by a comma.
            const double x = number(transform.substr(10, comma - 10));
            const double y = number(transform.substr(comma + 1, transform.find(')') - comma - 1));
            // Measured flat at the origin, then turned a quarter counterclockwise, which takes (x,
            // y) to (y, -x), and moved into place. A flat box from -20 to 20 across and -10 to 2
            // down, put at (14, 170), gets left 4, top 150, right 16 and bottom 190.
            const Box flat = text_box(text, face, size, 0.0, 0.0, anchor);
            boxes.push_back({x + flat.top, y - flat.right, x + flat.bottom, y - flat.left});
        } else {
            boxes.push_back(text_box(text, face, size, number(attribute(tag, "x")),
                                     number(attribute(tag, "y")), anchor));
        }
        // Goes on from the closing tag, so the text's own content is not searched for tags.
        at = end;
    }
    return boxes;
}

bool apart_on_its_line(const Box& box, const std::vector<Box>& texts) {
    return std::none_of(texts.begin(), texts.end(), [&](const Box& other) {
        // Strict comparisons: boxes that only touch in height count as different lines, and the
        // gap between them is then not looked at.
        const bool same_line = box.top < other.bottom && other.top < box.bottom;
        return same_line && within_gap(box, other, LINE_CLEARANCE);
    });
}

bool clear_of(const Box& box, const std::vector<Box>& others) {
    // A box touching the view box's edge is still inside. With no other boxes, this test alone
    // decides.
    if (box.left < VIEW_BOX.left || box.top < VIEW_BOX.top || box.right > VIEW_BOX.right ||
        box.bottom > VIEW_BOX.bottom)
        return false;
    return std::none_of(others.begin(), others.end(),
                        [&](const Box& other) { return within_gap(box, other, TEXT_CLEARANCE); });
}

}  // namespace ko::figures
