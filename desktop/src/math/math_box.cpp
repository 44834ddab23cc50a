/*
 * Moves finished shapes from one box into another, which is how composite boxes are built from
 * their parts.
 */
#include "math/math_box.h"

#include <algorithm>
#include <utility>

namespace ko::desktop {

namespace {

MathPoint moved(MathPoint p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

MathShape shifted(MathShape shape, float dx, float dy) {
    std::visit(
        [&](auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, MathShape::Text>) {
                s.pos = moved(s.pos, dx, dy);
            } else if constexpr (std::is_same_v<S, MathShape::Rect>) {
                s.min = moved(s.min, dx, dy);
                s.max = moved(s.max, dx, dy);
            } else if constexpr (std::is_same_v<S, MathShape::Polyline>) {
                for (MathPoint& p : s.points) p = moved(p, dx, dy);
            } else {
                // Dot and Ring both land here; a new kind of shape needs a center member or a
                // branch of its own.
                s.center = moved(s.center, dx, dy);
            }
        },
        shape.shape);
    return shape;
}

void place_box(MathBox& target, MathBox&& source, float dx, float dy) {
    for (MathShape& shape : source.shapes) target.shapes.push_back(shifted(std::move(shape), dx, dy));
    source.shapes.clear();
    // With y downward a negative dy raises the source: height 10 and depth 2 placed at dy -6 reach
    // 16 above the baseline and -4 below, so the target's depth stays as it was.
    target.height = std::max(target.height, source.height - dy);
    target.depth = std::max(target.depth, source.depth + dy);
}

}  // namespace ko::desktop
