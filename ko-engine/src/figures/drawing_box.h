// The box every coordinate of a figure's geometry keeps to: the 520 x 340
// view box widened by 4000 on every side. Far enough out that anything the
// plot area shows is drawn as computed, near enough that no renderer meets an
// extreme number. The figures clip to it when they write, the desktop again
// when it reads a figure's text.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

namespace ko::figures {

// An upright rectangle in document coordinates, y growing downwards.
struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Whether two boxes overlap or stand less than `gap` apart: texts closer than
// that read as one.
[[nodiscard]] inline bool within_gap(const Box& a, const Box& b, double gap) {
    return std::max(std::max(a.left - b.right, b.left - a.right),
                    std::max(a.top - b.bottom, b.top - a.bottom)) < gap;
}

inline constexpr Box DRAWING_BOX{-4000.0, -4000.0, 4520.0, 4340.0};

struct Segment {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// The point lies in the box, edges included (never when a coordinate is NaN).
[[nodiscard]] bool inside_box(const Box& box, double x, double y);

// The part [t0, t1] of the segment from (x, y) to (x + dx, y + dy) that lies
// in the box, or nothing when none does. The ends must be finite.
[[nodiscard]] std::optional<std::pair<double, double>> clip_segment(const Box& box, double x,
                                                                    double y, double dx, double dy);

// The part of the segment inside the box, or nothing (also for an end that is
// not finite, or ends too far apart for a double). An end inside stays as it
// is; a cut end lies exactly on the edge that cut it, however far out the
// segment's ends were (where x + t dx would lose the edge to rounding).
[[nodiscard]] std::optional<Segment> clip_to_box(const Box& box, const Segment& segment);

[[nodiscard]] inline bool inside_drawing_box(double x, double y) {
    return inside_box(DRAWING_BOX, x, y);
}

[[nodiscard]] inline std::optional<std::pair<double, double>> clip_to_drawing_box(double x,
                                                                                  double y,
                                                                                  double dx,
                                                                                  double dy) {
    return clip_segment(DRAWING_BOX, x, y, dx, dy);
}

}  // namespace ko::figures
