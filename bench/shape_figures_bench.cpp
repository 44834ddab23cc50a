// The shape figures that draw the user's own answer without re-running it, at
// the largest inputs they accept: a 40 x 40 matrix heat map, 400 points in the
// plane and a list of 400 entries. These bound what a shape slot adds to a
// figure request besides its re-runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "figures/figure_context.h"
#include "figures/heat_map.h"
#include "figures/list_plot.h"
#include "figures/plane_figure.h"
#include "json/value.h"

namespace {

using ko::figures::AnswerRow;
using ko::figures::FigureContext;

// Builds the JSON array from evenly spaced values, each shifted by 0.5: a scale of 1.0 gives 0.5,
// 1.5, 2.5 and a scale of 0.37 gives 0.5, 0.87, 1.24.
ko::json::Value number_row(std::size_t n, double scale) {
    ko::json::Array items;
    for (std::size_t i = 0; i < n; ++i) items.push_back(ko::json::Value::from_double(scale * static_cast<double>(i) + 0.5));
    return ko::json::Value::array(std::move(items));
}

void BM_HeatMap40x40(benchmark::State& state) {
    std::vector<std::vector<double>> rows(40, std::vector<double>(40));
    // Cells run from -19.5 (row 0, column 39) to 39 (row 39, column 0), so the map has to colour
    // both signs.
    for (std::size_t r = 0; r < 40; ++r)
        for (std::size_t c = 0; c < 40; ++c) rows[r][c] = static_cast<double>(r) - static_cast<double>(c) * 0.5;
    std::vector<std::string> labels;
    for (int i = 1; i <= 40; ++i) labels.push_back(std::to_string(i));
    std::size_t bytes = 0;
    // The size is kept outside the loop because the body dies with each iteration; the last one is
    // reported.
    for (auto _ : state) {
        std::string body = ko::figures::heat_map(rows, labels, labels, "m = 1");
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HeatMap40x40);

void BM_PlanePoints400(benchmark::State& state) {
    FigureContext context;
    ko::figures::FigureInput input;
    input.name = "points";
    input.type = "matrix";
    input.spec = ko::pack::InputSpec{};
    input.spec->symbol = "points";
    input.spec->type = "matrix";
    context.declared_inputs.push_back(input);
    std::string text;
    // Points are written as "0 0; 1 1; 2 2", the separator left out before the first. Since 37 and
    // 23 share no factor, a pair could repeat only after 851 steps, so the 400 points are all
    // different.
    for (int i = 0; i < 400; ++i) text += (i ? "; " : "") + std::to_string(i % 37) + " " + std::to_string(i % 23);
    context.given_inputs.push_back({"points", ko::coerce::GivenValue::text(text)});
    ko::json::Array labels;
    // One label per point, cycling 0, 1, 2; the count must stay equal to the number of points
    // above.
    for (int i = 0; i < 400; ++i) labels.push_back(ko::json::Value::from_double(i % 3));
    context.rows.push_back(AnswerRow{"cluster", "", "", ko::json::Value::array(std::move(labels))});
    for (auto _ : state) benchmark::DoNotOptimize(ko::figures::plane_figure(context));
}
BENCHMARK(BM_PlanePoints400);

// Both rows hold 400 numbers, so each entry of one has a partner in the other: 0.5 with 0.5, then
// 1.5 with 0.87.
void BM_ListPlot400Against(benchmark::State& state) {
    FigureContext context;
    context.rows.push_back(AnswerRow{"periods", "", "", number_row(400, 1.0)});
    context.rows.push_back(AnswerRow{"forecasts", "", "", number_row(400, 0.37)});
    for (auto _ : state) benchmark::DoNotOptimize(ko::figures::list_plot_figure(context));
}
BENCHMARK(BM_ListPlot400Against);

}  // namespace
