/*
 * Turns a measured body, or a grid of cells still to be laid out, into one box with delimiters at
 * its sides. layout_delimited picks glyphs or strokes from the body's height and depth, while
 * layout_matrix lays out its cells through layout_math, measures rows and columns, and only then
 * places anything. Both pass the reach above and below the baseline to draw_delimiter, which
 * builds polylines, and RowBuilder joins the parts left to right. In these coordinates y grows
 * downward from the baseline, so points above it are negative, while heights and depths are
 * positive lengths.
 */
#include "math/math_delimiters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "math/text_run.h"

namespace korvel::desktop {

namespace {

// A body reaching further than this (height plus depth) gets drawn delimiters.
constexpr float TALL_BODY_EM = 1.15F;

MathBox space(float width) {
    MathBox box;
    box.width = width;
    return box;
}

// Appends each box at the cursor, left to right on one baseline.
struct RowBuilder {
    MathBox row;
    float cursor = 0;

    void put(MathBox box) {
        // Read before the box is moved from, because the cursor still needs the width afterwards.
        const float width = box.width;
        place_box(row, std::move(box), cursor, 0);
        cursor += width;
    }
    // Moves the row out, so it can be called only on an expiring builder, as
    // std::move(row).finish(). The width comes from the cursor, so blank space at either end
    // counts.
    MathBox finish() && {
        row.width = cursor;
        row.single_letter = false;
        return std::move(row);
    }
};

// Eases 0..1 to 0..1 with zero slope at both ends, so the curls of a brace meet its straight stem
// without a kink; 0.5 stays 0.5 and 0.25 gives about 0.16.
float smooth(float v) {
    return v * v * (3 - 2 * v);
}

// x of point i of the brace "{" as a fraction of its width: straight at 0.45,
// the ends curled right to 0.82, the middle pointing left to 0.08.
std::vector<MathPoint> brace_profile(float width, float up, float down) {
    const float total = up + down;
    const float half = total / 2;
    const float middle = (down - up) / 2;
    std::vector<MathPoint> points;
    points.reserve(49);
    for (int i = 0; i <= 48; ++i) {
        const float y = static_cast<float>(i) / 48 * total - up;
        // Distance from the middle, 0 there and 1 at either end. With up 30 and down 10 the middle
        // is y = -10 and half is 20, so y = 0 gives 0.5, on the straight stem. A brace without
        // height would divide by zero and takes 1 instead.
        const float u = half > 0 ? std::min(std::abs(y - middle) / half, 1.0F) : 1.0F;
        float f = 0.45F;
        if (u > 0.82F) {
            f = 0.45F + 0.37F * smooth((u - 0.82F) / 0.18F);
        } else if (u < 0.18F) {
            f = 0.45F - 0.37F * smooth((0.18F - u) / 0.18F);
        }
        points.push_back({f * width, y});
    }
    return points;
}

enum class CellAlign { left, right, centre };

// Columns count from 0, so under "rl" column 0 is right-aligned and column 1 left. Any text but
// "l" and "rl" centres, including the "c" that layout_math passes by default.
CellAlign column_align(std::string_view alignment, std::size_t column) {
    if (alignment == "l") return CellAlign::left;
    if (alignment == "rl") return column % 2 == 0 ? CellAlign::right : CellAlign::left;
    return CellAlign::centre;
}

// The gap that follows a column (the last one has none), in em.
float column_gap_em(std::string_view alignment, std::size_t column) {
    if (alignment == "l") return 1.0F;
    if (alignment == "rl") return column % 2 == 0 ? 1.0F : 0.0F;
    return 0.8F;
}

}  // namespace

// The bulge is half a sine wave, zero at k = 0 and 16 and 0.45 of the width at k = 8. With width 9
// the left form runs from x = 6.3 at the tips to 2.25 in the middle, the right form from 2.7 to
// 6.75. A range of 0..8 yields just the upper half, since k / 16 refers to the full height.
std::vector<MathPoint> sample_curve(int first, int last, float top, float bottom, float width,
                                    bool right) {
    std::vector<MathPoint> points;
    for (int k = first; k <= last; ++k) {
        const float bulge =
            0.45F * width * std::sin(std::numbers::pi_v<float> * static_cast<float>(k) / 16);
        const float x = right ? 0.3F * width + bulge : 0.7F * width - bulge;
        const float y = static_cast<float>(k) / 16 * (bottom - top) + top;
        points.push_back({x, y});
    }
    return points;
}

MathBox draw_delimiter(const MathFonts& fonts, MathColor color, std::string_view text, float up,
                       float down, float size) {
    const float w = 0.45F * size;
    // The thickness follows the size down to a floor of 1.3: size 20 gives 1.5, while size 16
    // would give 1.2 and gets 1.3.
    const float stroke = std::max(0.075F * size, 1.3F);
    const float top = -up;
    const float bottom = down;
    // Where the angle brackets have their apex, halfway between the tips rather than on the
    // baseline: up 20 and down 10 give -5.
    const float middle = (down - up) / 2;
    auto at = [&](float fx, float y) { return MathPoint{fx * w, y}; };

    std::vector<std::vector<MathPoint>> lines;
    if (text == "(") {
        lines.push_back(sample_curve(0, 16, top, bottom, w, false));
    } else if (text == ")") {
        lines.push_back(sample_curve(0, 16, top, bottom, w, true));
    } else if (text == "[") {
        lines.push_back({at(0.8F, top), at(0.35F, top), at(0.35F, bottom), at(0.8F, bottom)});
    } else if (text == "]") {
        lines.push_back({at(0.2F, top), at(0.65F, top), at(0.65F, bottom), at(0.2F, bottom)});
    } else if (text == "⌈") {
        lines.push_back({at(0.8F, top), at(0.35F, top), at(0.35F, bottom)});
    } else if (text == "⌉") {
        lines.push_back({at(0.2F, top), at(0.65F, top), at(0.65F, bottom)});
    } else if (text == "⌊") {
        lines.push_back({at(0.35F, top), at(0.35F, bottom), at(0.8F, bottom)});
    } else if (text == "⌋") {
        lines.push_back({at(0.65F, top), at(0.65F, bottom), at(0.2F, bottom)});
    } else if (text == "{") {
        lines.push_back(brace_profile(w, up, down));
    } else if (text == "}") {
        // Flipping the "{" profile across the width keeps the two braces exact mirror images; the
        // middle point moves from 0.08 to 0.92 of the width.
        std::vector<MathPoint> mirrored = brace_profile(w, up, down);
        for (MathPoint& p : mirrored)
            p.x = w - p.x;
        lines.push_back(std::move(mirrored));
    } else if (text == "|") {
        lines.push_back({at(0.5F, top), at(0.5F, bottom)});
    } else if (text == "‖") {
        lines.push_back({at(0.35F, top), at(0.35F, bottom)});
        lines.push_back({at(0.65F, top), at(0.65F, bottom)});
    } else if (text == "⟨") {
        lines.push_back({at(0.8F, top), at(0.25F, middle), at(0.8F, bottom)});
    } else if (text == "⟩") {
        lines.push_back({at(0.2F, top), at(0.75F, middle), at(0.2F, bottom)});
    } else {
        // The result has the metrics of its own text run here; up, down and the width w play no
        // part.
        return layout_text_run(fonts, text, "math", size, color);
    }

    MathBox box;
    for (std::vector<MathPoint>& points : lines) {
        box.shapes.push_back({MathShape::Polyline{std::move(points), stroke}});
    }
    box.width = w;
    box.height = up;
    box.depth = down;
    return box;
}

MathBox layout_delimited(const MathFonts& fonts, MathColor color, std::string_view open,
                         std::string_view close, float size, MathBox body) {
    const float em = size;
    // Decided once for both sides. At size 20 the limit is 23, so a body of height 18 and depth 8
    // is tall, with up = 18 + 1.6 = 19.6 and down = 8 + 1.6 = 9.6.
    const bool tall = body.height + body.depth > TALL_BODY_EM * em;
    const float up = std::max(0.74F * em, body.height) + 0.08F * em;
    const float down = std::max(0.22F * em, body.depth) + 0.08F * em;
    auto side = [&](std::string_view text) {
        if (text.empty()) return space(0.05F * em);
        if (tall) return draw_delimiter(fonts, color, text, up, down, size);
        return layout_text_run(fonts, text, "math", size, color);
    };
    const float gap = (tall ? 0.1F : 0.04F) * em;

    RowBuilder row;
    row.put(side(open));
    row.put(space(gap));
    row.put(std::move(body));
    row.put(space(gap));
    row.put(side(close));
    return std::move(row).finish();
}

MathBox layout_matrix(const MathContext& context, const ko::json::Value& rows,
                      std::string_view open, std::string_view close, float size, float base_size,
                      std::string_view alignment) {
    const float em = size;
    // Cells keep the full size but lose display style. As size and base_size pass through
    // unchanged, layout_row does not tighten operator gaps in a full-size cell.
    const MathStyle cell_style{size, base_size, false};

    // Cells laid out row by row; a row that is not a list has no cells.
    struct Row {
        std::vector<MathBox> cells;
        float height = 0;
        float depth = 0;
    };
    std::vector<Row> laid;
    if (const ko::json::Array* list = rows.as_array()) {
        for (const ko::json::Value& row : *list) {
            Row r;
            if (const ko::json::Array* cells = row.as_array()) {
                for (const ko::json::Value& cell : *cells) {
                    r.cells.push_back(layout_math(context, cell, cell_style));
                }
            }
            // The minimum keeps rows of small cells evenly spaced, and gives a row without cells a
            // height of 0.9 em instead of letting it collapse.
            r.height = 0.7F * em;
            r.depth = 0.2F * em;
            for (const MathBox& cell : r.cells) {
                r.height = std::max(r.height, cell.height);
                r.depth = std::max(r.depth, cell.depth);
            }
            laid.push_back(std::move(r));
        }
    }

    std::vector<float> column_widths;
    for (const Row& r : laid) {
        // Rows may differ in length: the longest sets the number of columns, and a shorter row
        // leaves its last columns blank.
        if (r.cells.size() > column_widths.size()) column_widths.resize(r.cells.size(), 0.0F);
        for (std::size_t j = 0; j < r.cells.size(); ++j) {
            column_widths[j] = std::max(column_widths[j], r.cells[j].width);
        }
    }
    std::vector<float> column_x;  // the left edge of each column
    float body_width = 0;
    for (std::size_t j = 0; j < column_widths.size(); ++j) {
        column_x.push_back(body_width);
        body_width += column_widths[j];
        if (j + 1 < column_widths.size()) body_width += column_gap_em(alignment, j) * em;
    }

    constexpr float ROW_GAP_EM = 0.28F;
    float total = 0;
    for (const Row& r : laid)
        total += r.height + r.depth;
    // There is one gap fewer than rows. The empty check matters because size() - 1 is unsigned and
    // would wrap around to a huge count.
    if (!laid.empty()) total += ROW_GAP_EM * em * static_cast<float>(laid.size() - 1);
    // centred on the maths axis, 0.3 em above the baseline
    const float shift = 0.5F * total + 0.3F * em;

    MathBox body;
    float y = 0;
    for (Row& r : laid) {
        // The body's top edge lies at -shift. At size 20, two minimum rows of 14 + 4 give total
        // 41.6 and shift 26.8, so the baselines fall at -12.8 and 10.8.
        const float baseline = y - shift + r.height;
        for (std::size_t j = 0; j < r.cells.size(); ++j) {
            // Not negative, because the column is as wide as its widest cell. A cell 10 wide in a
            // column of 30 moves by 0, 20 or 10 for left, right or centre.
            const float slack = column_widths[j] - r.cells[j].width;
            float x = column_x[j];
            switch (column_align(alignment, j)) {
                case CellAlign::left:
                    break;
                case CellAlign::right:
                    x += slack;
                    break;
                case CellAlign::centre:
                    x += slack / 2;
                    break;
            }
            place_box(body, std::move(r.cells[j]), x, baseline);
        }
        y += r.height + r.depth + ROW_GAP_EM * em;
    }
    body.width = body_width;
    // Rows padded to the minimum can reach beyond their cells, so the box is extended to the full
    // grid: 26.8 up and 14.8 down in the case above.
    body.height = std::max(body.height, shift);
    body.depth = std::max(body.depth, total - shift);
    body.single_letter = false;
    // A bare matrix returns without the side padding. With just one delimiter, the 0.18 em of
    // padding stays on both sides.
    if (open.empty() && close.empty()) return body;

    const float up = body.height + 0.06F * em;
    const float down = body.depth + 0.06F * em;
    RowBuilder row;
    row.put(open.empty() ? space(0)
                         : draw_delimiter(context.fonts, context.math_color, open, up, down, size));
    row.put(space(0.18F * em));
    row.put(std::move(body));
    row.put(space(0.18F * em));
    if (!close.empty())
        row.put(draw_delimiter(context.fonts, context.math_color, close, up, down, size));
    return std::move(row).finish();
}

}  // namespace korvel::desktop
