// Labels of points that stand for values: each beside its point where it is
// plainly that point's (nearer it than any point of another value), else at
// the end of a leader from its point, else left to the caption. Points at one
// place carry one label listing every value there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "figures/drawing_box.h"

namespace ko::figures {

// One point as drawn: its centre and the value it stands for (an index into
// the value texts).
struct LabelledPoint {
    double x = 0.0;
    double y = 0.0;
    std::size_t value = 0;
};

// A label's box nearer its own point's centre than any other value's point
// by this much: closer, a reader may give it to the neighbour.
inline constexpr double OWN_POINT_MARGIN = 2.0;
// Points whose centres lie this close stand at one place.
inline constexpr double ONE_PLACE = 2.0;

struct PointLabelling {
    std::string elements;                  // the labels and their leaders
    std::vector<std::size_t> unlabelled;   // the points left to the caption, in order
};

// Labels every point may take, clear of `placed` (the figure's texts and
// marks) and of each other, in the view box; a leader crosses no other
// leader, label or `lines` (data drawn as lines) and no other point's mark.
[[nodiscard]] PointLabelling label_points(const std::vector<LabelledPoint>& points,
                                          const std::vector<std::string>& value_texts,
                                          std::vector<Box> placed,
                                          const std::vector<Segment>& lines);

// The distance from (x, y) to the nearest point of the box (0 inside).
[[nodiscard]] double distance_to_box(double x, double y, const Box& box);

}  // namespace ko::figures
