/*
 * Breaks a formula into laid-out lines by greedy filling. The whole tree is laid out first and
 * returned as it is when it fits; otherwise segments cuts the root row at its wide spaces, each
 * part is measured alone, and parts are gathered until the next would overflow. lay_out_line then
 * typesets each gathered row again, shrinking it if needed.
 */
#include "math/formula_lines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "math/math_node_args.h"

namespace ko::desktop {

namespace {

constexpr MathStyle FORMULA_STYLE{FORMULA_SIZE, FORMULA_SIZE, true};

// A top-level "s" of a finite width of at least 0.99 em.
bool is_break(const json::Value& node) {
    const std::string* kind = node_kind(node);
    if (kind == nullptr || *kind != "s") return false;
    const json::Number* em = node_argument(node, 1).as_number();
    if (em == nullptr) return false;
    const double width = em->to_double();
    return std::isfinite(width) && width >= 0.99;
}

// The root's parts between breaks, each a row of its own.
std::vector<json::Value> segments(const json::Value& root) {
    const std::string* kind = node_kind(root);
    const json::Array* items =
        kind != nullptr && *kind == "g" ? node_argument(root, 1).as_array() : nullptr;
    // A root that is not a row cannot be cut, so it is its own single segment.
    if (items == nullptr) return {root};
    std::vector<json::Value> out;
    json::Array current;
    for (const json::Value& node : *items) {
        // A break that follows no content is kept as an ordinary node, so leading or doubled
        // spaces never make an empty row.
        if (is_break(node) && !current.empty()) {
            out.push_back(row_node(std::exchange(current, {})));
        } else {
            current.push_back(node);
        }
    }
    if (!current.empty()) out.push_back(row_node(std::move(current)));
    return out;
}

MathBox lay_out_line(const MathContext& context, json::Array elements, float width) {
    const json::Value line = row_node(std::move(elements));
    MathBox box = layout_math(context, line, FORMULA_STYLE);
    if (box.width <= width) return box;
    const float size = FORMULA_SIZE * std::max(width / box.width, 0.7F);
    return layout_math(context, line, MathStyle{size, size, true});
}

}  // namespace

std::vector<MathBox> formula_lines(const MathContext& context, const json::Value& root,
                                   float available_width) {
    const float width = std::max(available_width, MIN_FORMULA_WIDTH);
    std::vector<MathBox> lines;
    MathBox whole = layout_math(context, root, FORMULA_STYLE);
    if (width >= whole.width) {
        lines.push_back(std::move(whole));
        return lines;
    }
    json::Array line;
    float sum = 0;
    for (json::Value& segment : segments(root)) {
        const float w = layout_math(context, segment, FORMULA_STYLE).width;
        // The extra FORMULA_SIZE is the one-em separator. At width 200, parts of 90 and 80 share a
        // line (191), and a third of 60 would make 272, so it starts the next.
        if (!line.empty() && sum + FORMULA_SIZE + w > width) {
            lines.push_back(lay_out_line(context, std::exchange(line, {}), width));
            sum = 0;
        }
        if (!line.empty()) {
            line.push_back(json::Value::array({json::Value::string("s"), json::Value::own_number("1.0")}));
            sum += FORMULA_SIZE;
        }
        line.push_back(std::move(segment));
        sum += w;
    }
    if (!line.empty()) lines.push_back(lay_out_line(context, std::move(line), width));
    return lines;
}

}  // namespace ko::desktop
