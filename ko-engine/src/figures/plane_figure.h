// Things of two coordinates on one pair of axes at a common scale. Points
// mode: the rows of a two-column matrix input as points, coloured by the
// values of a label list while the palette lasts (labelled with them beyond),
// with further point sets as squares, further vectors as stars and the
// dashed line w.x + b = 0. Vectors mode: two-entry vectors of the inputs and
// of the answer as arrows from the origin. Nothing is re-run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/chart_axes.h"
#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "json/value.h"

namespace ko::figures {

struct PlaneVector {
    std::string name;
    double first = 0.0;
    double second = 0.0;
    bool from_answer = false;
};

// The figure of the inputs and answer; nothing for a capability with an
// "edges" input (the network draws those), or when neither a points set of 3
// to 400 rows nor two vectors, one from the answer, are there.
[[nodiscard]] std::optional<FigureDraft> plane_figure(const FigureContext& context);

// A JSON array of 1 to 40 rows, each of 1 to 40 finite numbers, all as long
// as the first; nothing otherwise.
[[nodiscard]] std::optional<std::vector<std::vector<double>>> read_matrix_value(
    const json::Value& value);

// The x axis (96..504) and y axis (278..44) at one scale for both, centred on
// the values (NaN ignored), the larger span taking 1/0.58 of its side; a range
// left empty or not finite is widened by 1 at 0, else by a tenth of its end.
// Nothing when a range still spans more than a double holds: no position
// could be computed on it.
struct PlaneAxes {
    ChartAxis x;
    ChartAxis y;
};
[[nodiscard]] std::optional<PlaneAxes> plane_axes(const std::vector<double>& xs,
                                                  const std::vector<double>& ys);

// The vector's unit is `unit`: an answer vector's is its row's, an input
// vector's its declared input's; one without either has the empty unit.
[[nodiscard]] bool same_vector_unit(const FigureContext& context, std::string_view unit,
                                    const PlaneVector& vector);

}  // namespace ko::figures
