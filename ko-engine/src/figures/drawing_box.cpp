#include "figures/drawing_box.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ko::figures {

namespace {

enum class Edge { none, left, right, top, bottom };

struct Cut {
    double t0 = 0.0;
    double t1 = 1.0;
    Edge entry = Edge::none;  // the edge that set t0, none while it is 0
    Edge exit = Edge::none;   // the edge that set t1, none while it is 1
};

// Liang-Barsky: each edge narrows the range of t the segment spends inside it.
std::optional<Cut> cut(const Box& box, double x, double y, double dx, double dy) {
    Cut c;
    const auto edge = [&](double p, double q, Edge e) {
        if (p == 0.0) return q >= 0.0;  // parallel: inside the edge's range or not
        const double r = q / p;
        if (p < 0.0) {
            if (r > c.t1) return false;
            if (r > c.t0) c.t0 = r, c.entry = e;
        } else {
            if (r < c.t0) return false;
            if (r < c.t1) c.t1 = r, c.exit = e;
        }
        return true;
    };
    if (!edge(-dx, x - box.left, Edge::left) || !edge(dx, box.right - x, Edge::right) ||
        !edge(-dy, y - box.top, Edge::top) || !edge(dy, box.bottom - y, Edge::bottom))
        return std::nullopt;
    return c;
}

// The point at t on the segment, put exactly on the edge that cut it there.
std::pair<double, double> point_on(const Box& box, const Segment& s, double t, Edge e) {
    const double x = std::clamp(s.x1 + t * (s.x2 - s.x1), box.left, box.right);
    const double y = std::clamp(s.y1 + t * (s.y2 - s.y1), box.top, box.bottom);
    switch (e) {
        case Edge::left:
            return {box.left, y};
        case Edge::right:
            return {box.right, y};
        case Edge::top:
            return {x, box.top};
        case Edge::bottom:
            return {x, box.bottom};
        case Edge::none:
            break;
    }
    return {x, y};
}

}  // namespace

bool inside_box(const Box& box, double x, double y) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
}

std::optional<std::pair<double, double>> clip_segment(const Box& box, double x, double y, double dx,
                                                      double dy) {
    const std::optional<Cut> c = cut(box, x, y, dx, dy);
    if (!c) return std::nullopt;
    return std::pair{c->t0, c->t1};
}

std::optional<Segment> clip_to_box(const Box& box, const Segment& s) {
    const double dx = s.x2 - s.x1;
    const double dy = s.y2 - s.y1;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    // Both ends beyond one edge: outside, whatever rounding makes of far ends.
    if ((s.x1 < box.left && s.x2 < box.left) || (s.x1 > box.right && s.x2 > box.right) ||
        (s.y1 < box.top && s.y2 < box.top) || (s.y1 > box.bottom && s.y2 > box.bottom))
        return std::nullopt;
    const std::optional<Cut> c = cut(box, s.x1, s.y1, dx, dy);
    if (!c) return std::nullopt;
    Segment part = s;
    if (c->entry != Edge::none) std::tie(part.x1, part.y1) = point_on(box, s, c->t0, c->entry);
    if (c->exit != Edge::none) std::tie(part.x2, part.y2) = point_on(box, s, c->t1, c->exit);
    // A far end whose cut rounded to t = 0 or 1 is still put on the box.
    part.x1 = std::clamp(part.x1, box.left, box.right);
    part.y1 = std::clamp(part.y1, box.top, box.bottom);
    part.x2 = std::clamp(part.x2, box.left, box.right);
    part.y2 = std::clamp(part.y2, box.top, box.bottom);
    return part;
}

}  // namespace ko::figures
