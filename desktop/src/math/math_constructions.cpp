/*
 * Builds the composite parts of a formula: scripts, fractions, roots, big operators and accents.
 * Each function lays out its operands through layout_math, works out offsets as multiples of the
 * em, and joins the results with place_box around one baseline, where a negative offset goes up.
 * place_box raises height and depth but not the width, so a function that adds material beside its
 * first box sets the width itself. Scripts, limits and root indices get smaller through
 * reduced_style.
 */
#include "math/math_constructions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "math/math_node_args.h"
#include "math/text_run.h"
#include "unicode/utf8.h"

namespace ko::desktop {

namespace {

// The maths axis, where fraction bars and big operators are centred.
constexpr float AXIS_EM = 0.3F;

// A limit or script that is given: neither missing nor JSON null.
const json::Value* given(const json::Value* node) {
    return node != nullptr && !node->is_null() ? node : nullptr;
}

bool is_prime(std::string_view text) {
    // Matches one prime character exactly; a text of several separate primes stays an ordinary
    // superscript.
    return text == "′" || text == "″" || text == "‴";
}

bool is_r_prime(const json::Value& node) {
    const std::string* kind = node_kind(node);
    return kind != nullptr && *kind == "r" && is_prime(text_argument(node, 1));
}

// A prime split off the front of a superscript, and what remains of it.
struct PrimeSplit {
    std::string_view prime;        // empty without a prime
    // Left null by split_prime when the remainder is in rest_row; layout_scripts then points it
    // there.
    const json::Value* rest;       // the remaining superscript, or nullptr
    json::Value rest_row;          // owns the remaining row when the split makes one
};

// Looks for a prime as the whole superscript or as the first item of its row: a row of "′" and 2
// gives the prime and a new row holding 2, while a row of the prime alone leaves no rest. Anything
// else comes back whole as the rest.
PrimeSplit split_prime(const json::Value* superscript) {
    if (superscript == nullptr) return {{}, nullptr, {}};
    if (is_r_prime(*superscript)) return {text_argument(*superscript, 1), nullptr, {}};
    const std::string* kind = node_kind(*superscript);
    if (kind != nullptr && *kind == "g") {
        const json::Array* row = node_argument(*superscript, 1).as_array();
        if (row != nullptr && !row->empty() && is_r_prime(row->front())) {
            PrimeSplit split{text_argument(row->front(), 1), nullptr, {}};
            if (row->size() > 1) {
                split.rest_row = row_node({row->begin() + 1, row->end()});
            }
            return split;
        }
    }
    return {{}, superscript, {}};
}

bool is_integral(std::string_view symbol) {
    return symbol == "∫" || symbol == "∬" || symbol == "∭" || symbol == "∮" || symbol == "∯";
}

// A missing node gives the empty box, whose zeros let the callers' maxima work without a case for
// it.
MathBox layout_optional(const MathContext& context, const json::Value* node, MathStyle style) {
    return node != nullptr ? layout_math(context, *node, style) : MathBox{};
}

}  // namespace

MathStyle reduced_style(MathStyle style) {
    // fmax ignores a half base that is not a number
    return {std::fmax(0.71F * style.size, 0.5F * style.base_size), style.base_size, false};
}

MathBox layout_scripts(const MathContext& context, const json::Value& base,
                       const json::Value* subscript, const json::Value* superscript,
                       MathStyle style) {
    const float em = style.size;
    const std::string* base_kind = node_kind(base);
    if (base_kind != nullptr && *base_kind == "L") {
        // An operator decides for itself whether its scripts go above and below or to the side, so
        // it gets them unsplit and a prime is treated as part of the upper limit.
        return layout_big_operator(context, text_argument(base, 1), subscript, superscript, style);
    }
    MathBox b = layout_math(context, base, style);

    PrimeSplit split = split_prime(superscript);
    // Set only now that split has its final address; a pointer taken inside split_prime could be
    // left aiming at a moved object.
    if (!split.rest_row.is_null()) split.rest = &split.rest_row;
    if (!split.prime.empty()) {
        MathBox prime = layout_text_run(context.fonts, split.prime, "math", 0.92F * em,
                                        context.math_color);
        const float x = b.width + (b.single_letter ? 0.17F : 0.04F) * em;
        const float prime_width = prime.width;
        place_box(b, std::move(prime), x, -0.06F * em);
        b.width = x + prime_width;
        // Scripts that follow the prime no longer touch the slanted letter, so they take the small
        // kern below.
        b.single_letter = false;
        if (split.rest == nullptr && subscript == nullptr) return b;
    }

    const MathStyle script = reduced_style(style);
    const bool has_up = split.rest != nullptr;
    const bool has_down = subscript != nullptr;
    MathBox up = layout_optional(context, split.rest, script);
    MathBox down = layout_optional(context, subscript, script);

    // The superscript's rise is the largest of a fixed minimum, a height that follows a tall base,
    // and what keeps its bottom 0.25 em above the baseline. With em 20, base height 15 and script
    // depth 3 these are 8.4, 9 and 8, so u is 9.
    const float u = std::max({0.42F * em, b.height - 0.3F * em, up.depth + 0.25F * em});
    // The mirror of u: the last term keeps the subscript's top at most 0.55 em above the baseline.
    float d = std::max({0.18F * em, b.depth + 0.06F * em, down.height - 0.55F * em});
    if (has_up && has_down) {
        d = std::max(d, 0.25F * em);
        // The clear space between the two scripts. With em 20, u 9, superscript depth 3, subscript
        // height 10 and d 5 it is 1; the minimum is 2.4, so d grows by 1.4. Only the subscript
        // moves.
        const float gap = (u - up.depth) - (down.height - d);
        if (gap < 0.12F * em) d += 0.12F * em - gap;
    }

    // Only the superscript gets the wider kern after a slanted letter; the subscript stays at 0.02
    // em.
    const float kern = (b.single_letter ? 0.06F : 0.02F) * em;
    const float base_width = b.width;
    float reach = 0;
    if (has_up) reach = std::max(reach, kern + up.width);
    if (has_down) reach = std::max(reach, 0.02F * em + down.width);
    if (has_up) place_box(b, std::move(up), base_width + kern, -u);
    if (has_down) place_box(b, std::move(down), base_width + 0.02F * em, d);
    b.width = base_width + reach + 0.04F * em;
    b.single_letter = false;
    return b;
}

MathBox layout_fraction(const MathContext& context, const json::Value& numerator,
                        const json::Value& denominator, bool bar, MathStyle style) {
    const float em = style.size;
    // Parts of a display fraction keep the full size but lose display style, so a fraction nested
    // in one is the first to shrink.
    const MathStyle part =
        style.display_style ? MathStyle{style.size, style.base_size, false} : reduced_style(style);
    MathBox n = layout_math(context, numerator, part);
    MathBox d = layout_math(context, denominator, part);

    const float t = std::max(0.055F * em, 1.0F);
    const float g = (style.display_style ? 0.16F : 0.1F) * em;
    const float p = 0.12F * em;
    const float a = AXIS_EM * em;
    const float w = 2 * p + std::max(n.width, d.width);

    MathBox box;
    const float n_x = (w - n.width) / 2;
    // Stacks half the bar, the gap and the numerator's depth above the axis. With em 20 in display
    // style and depth 4 this is -(6 + 0.55 + 3.2 + 4) = -13.75.
    const float n_y = -(a + t / 2 + g + n.depth);
    const float d_x = (w - d.width) / 2;
    // The denominator's top lies one gap below the bar: with the same em and a height of 14 the
    // baseline goes to 11.75, which puts the top at -2.25.
    const float d_y = g + t / 2 - a + d.height;
    place_box(box, std::move(n), n_x, n_y);
    place_box(box, std::move(d), d_x, d_y);
    // Without a bar its thickness still counts in the offsets, so the parts keep the same
    // positions.
    if (bar) box.shapes.push_back({MathShape::Rect{{p / 2, -a - t / 2}, {w - p / 2, -a + t / 2}}});
    box.width = w;
    return box;
}

MathBox layout_radical(const MathContext& context, const json::Value& body,
                       const json::Value* index, MathStyle style) {
    const float em = style.size;
    MathBox r = layout_math(context, body, style);
    const float sign = 0.62F * em;
    const float top = r.height + 0.16F * em;
    const float bottom = r.depth + 0.04F * em;
    const float stroke = std::max(0.06F * em, 1.0F);

    MathBox box;
    float o = 0;
    if (index != nullptr) {
        MathBox i = layout_math(context, *index, reduced_style(reduced_style(style)));
        // The index may overlap the first 0.35 of the sign; only what is wider pushes the sign
        // right. With em 20 the overlap is 4.34, so an index 8 wide gives 3.66.
        o = std::max(i.width - 0.35F * sign, 0.0F);
        const float i_y = -(0.1F * em + 0.15F * top + i.depth);
        place_box(box, std::move(i), 0, i_y);
    }
    const float body_width = r.width;
    // One open path: the short rising tick, the stroke down to the bottom, the long stroke up, and
    // the line over the body, which ends 0.05 em past it.
    box.shapes.push_back({MathShape::Polyline{{{o, -0.3F * top},
                                                {o + 0.18F * sign, -0.4F * top},
                                                {o + 0.48F * sign, bottom},
                                                {o + sign, -top},
                                                {o + sign + body_width + 0.1F * em, -top}},
                                               stroke}});
    place_box(box, std::move(r), o + sign + 0.05F * em, 0);
    box.width = o + sign + body_width + 0.16F * em;
    // The path was added without place_box, so its reach has to be put into height and depth here.
    box.height = std::max(box.height, top + stroke);
    box.depth = std::max(box.depth, bottom);
    return box;
}

MathBox layout_big_operator(const MathContext& context, std::string_view symbol,
                            const json::Value* lower, const json::Value* upper, MathStyle style) {
    const float em = style.size;
    const MathStyle limit = reduced_style(style);
    lower = given(lower);
    upper = given(upper);
    MathBox lo = layout_optional(context, lower, limit);
    MathBox up = layout_optional(context, upper, limit);

    const bool integral = is_integral(symbol);
    // Counts code points, not bytes: "∑" is three bytes but one symbol, while "lim" is a word set
    // at text size.
    const bool word = unicode::count_code_points(symbol) >= 2;
    MathBox s;
    if (word) {
        s = layout_text_run(context.fonts, symbol, "math", em, context.math_color);
    } else {
        const bool display = style.display_style;
        const float m = integral ? (display ? 1.75F : 1.25F) : (display ? 1.45F : 1.1F);
        MathBox glyph = layout_text_run(context.fonts, symbol, "math", m * em, context.math_color);
        // Ascent and descent are fixed shares of the glyph's size, not measured from it, so
        // operators of the same kind and size get equal extents.
        const float ascent = (integral ? 0.93F : 0.77F) * m * em;
        const float descent = (integral ? 0.26F : 0.25F) * m * em;
        // Shifts the glyph so that its middle is on the axis. A display "∑" at em 20 has ascent
        // 22.33 and descent 7.25, so h is 1.54 and the extents become 20.79 and 8.79, centred 6
        // above the baseline.
        const float h = (ascent - descent) / 2 - AXIS_EM * em;
        s.width = glyph.width;
        place_box(s, std::move(glyph), 0, h);
        // Assigned rather than raised, replacing the extents place_box took from the glyph's own
        // box.
        s.height = ascent - h;
        s.depth = descent + h;
    }

    // Integrals keep their limits at the side even in display style; words have them above and
    // below in every style.
    const bool limits_over = !integral && (word || style.display_style);
    MathBox box;
    if (limits_over) {
        // The widest of the three sets the column, and the others are centred in it.
        const float w = std::max({s.width, lower ? lo.width : 0.0F, upper ? up.width : 0.0F});
        const float s_height = s.height;
        const float s_depth = s.depth;
        const float s_x = (w - s.width) / 2;
        place_box(box, std::move(s), s_x, 0);
        if (upper) {
            const float up_x = (w - up.width) / 2;
            const float up_y = -(s_height + 0.12F * em + up.depth);
            place_box(box, std::move(up), up_x, up_y);
        }
        if (lower) {
            const float lo_x = (w - lo.width) / 2;
            const float lo_y = 0.12F * em + s_depth + lo.height;
            place_box(box, std::move(lo), lo_x, lo_y);
        }
        box.width = w + 0.1F * em;
        return box;
    }
    const float s_width = s.width;
    const float s_height = s.height;
    const float s_depth = s.depth;
    // The limits share one column to the right of the operator, so the wider one counts, not their
    // sum.
    const float reach = std::max({0.0F, upper ? up.width : 0.0F, lower ? lo.width : 0.0F});
    place_box(box, std::move(s), 0, 0);
    if (upper) {
        const float up_x = s_width + (integral ? 0.0F : 0.04F * em);
        // The upper limit's baseline is 0.35 em below the operator's top, raised by its own depth
        // but by no more than 0.1 em.
        const float up_y = -(s_height - 0.35F * em + std::min(up.depth, 0.1F * em));
        place_box(box, std::move(up), up_x, up_y);
    }
    if (lower) {
        // An integral's lower limit is pulled left, in under the sign, while its upper one starts
        // right at the edge.
        const float lo_x = s_width - (integral ? 0.18F * em : 0.0F);
        const float lo_y = s_depth - 0.1F * em + 0.5F * lo.height;
        place_box(box, std::move(lo), lo_x, lo_y);
    }
    box.width = s_width + reach + 0.12F * em;
    return box;
}

MathBox layout_accent(const MathContext& context, std::string_view name, const json::Value& body,
                      MathStyle style) {
    const float em = style.size;
    MathBox b = layout_math(context, body, style);
    const float cx = b.width / 2 + (b.single_letter ? 0.08F * em : 0.0F);
    // This is half the mark's width, so a mark covers about 0.9 of the body. With em 20 a body 100
    // wide gives 45, cut to 40, and one 4 wide gives 3.6, so there the mark overhangs; the box
    // keeps the body's width.
    const float w = std::clamp(0.45F * b.width, 0.18F * em, 2.0F * em);
    const float t = std::max(0.05F * em, 1.0F);
    const float top = b.height + 0.1F * em;

    auto add = [&](auto shape) { b.shapes.push_back({std::move(shape)}); };
    if (name == "hat") {
        add(MathShape::Polyline{{{cx - w, -top}, {cx, -top - 0.16F * em}, {cx + w, -top}}, t});
    } else if (name == "bar") {
        add(MathShape::Rect{{cx - w, -top - t}, {cx + w, -top}});
    } else if (name == "vec") {
        const float y = -top - 0.08F * em;
        add(MathShape::Polyline{{{cx - w, y}, {cx + w, y}}, t});
        add(MathShape::Polyline{{{cx + w - 0.12F * em, y - 0.08F * em},
                                 {cx + w, y},
                                 {cx + w - 0.12F * em, y + 0.08F * em}},
                                t});
    } else if (name == "dot") {
        add(MathShape::Dot{{cx, -top - 0.06F * em}, 0.055F * em});
    } else if (name == "ddot") {
        add(MathShape::Dot{{cx - 0.12F * em, -top - 0.06F * em}, 0.055F * em});
        add(MathShape::Dot{{cx + 0.12F * em, -top - 0.06F * em}, 0.055F * em});
    } else if (name == "ring") {
        add(MathShape::Ring{{cx, -top - 0.09F * em}, 0.08F * em, 0.8F * t});
    } else {
        // one full sine period across the width
        MathShape::Polyline wave{{}, t};
        // Every name not matched above gets this wave: 13 points 30 degrees apart, from cx - w at
        // k = 0 to cx + w at k = 12. Subtracting the sine makes the first half rise.
        for (int k = 0; k <= 12; ++k) {
            const auto angle = static_cast<float>(k * std::numbers::pi / 6);
            wave.points.push_back(
                {cx - w + static_cast<float>(k) * w / 6, -top - 0.08F * em - 0.06F * em * std::sin(angle)});
        }
        add(std::move(wave));
    }
    // The same allowance for every mark, so bodies of equal height stay equal whichever accent
    // they carry.
    b.height = std::max(b.height, top + 0.22F * em);
    b.single_letter = false;
    return b;
}

}  // namespace ko::desktop
