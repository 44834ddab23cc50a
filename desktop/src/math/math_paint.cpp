/*
 * Walks the shapes in order, moves each by the origin and calls the painter method that fits its
 * kind, so later shapes are drawn after earlier ones.
 */
#include "math/math_paint.h"

namespace ko::desktop {

void paint_math_box(MathPainter& painter, const std::vector<MathShape>& shapes, MathColor color,
                    MathPoint origin) {
    for (const MathShape& placed : shapes) {
        // A shifted copy: the laid-out shapes stay as they were and can be painted again at
        // another origin.
        const MathShape moved = shifted(placed, origin.x, origin.y);
        std::visit(
            [&](const auto& s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, MathShape::Text>) {
                    painter.text(*s.galley, s.pos, color);
                } else if constexpr (std::is_same_v<S, MathShape::Rect>) {
                    painter.rect(s.min, s.max, color);
                } else if constexpr (std::is_same_v<S, MathShape::Polyline>) {
                    if (!s.points.empty() && s.stroke_width > 0) {
                        painter.polyline(s.points, s.stroke_width, color);
                    }
                } else if constexpr (std::is_same_v<S, MathShape::Dot>) {
                    painter.dot(s.center, s.radius, color);
                } else {
                    // Takes whatever kind is not named above, so a new kind of shape needs its own
                    // branch before this one.
                    painter.ring(s.center, s.radius, s.stroke_width, color);
                }
            },
            moved.shape);
    }
}

}  // namespace ko::desktop
