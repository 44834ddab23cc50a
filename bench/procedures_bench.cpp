// A capability computed end to end on the carried model: compute_capability
// reads and checks the inputs, the dispatcher runs the procedure, its wrapper
// runs it again and compares both runs, and the result is built. Beside it the
// registry alone (dispatch, both runs, the check) and the 12-digit finishing
// of one float, and the list layer's general and fast roads over float lists;
// then the facility-location capabilities at 10, 1000 and 10000 points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/input_value.h"
#include "engine/native_solve.h"
#include "json/value.h"
#include "lib/engine_pack.h"
#include "procedures/dispatch.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "py/list_value.h"
#include "py/value.h"

namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;

void compute(benchmark::State& state, const char* key, const std::vector<GivenInput>& inputs) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    for (auto _ : state) {
        ko::engine::ComputeResult result =
            ko::engine::compute_capability(pack, key, inputs, std::nullopt);
        benchmark::DoNotOptimize(result);
    }
}

void BM_ComputeEoq(benchmark::State& state) {
    compute(state, "ie_eoq",
            {{"demand", GivenValue::integer(1200)},
             {"order_cost", GivenValue::integer(100)},
             {"holding_cost", GivenValue::integer(6)}});
}
BENCHMARK(BM_ComputeEoq);

void BM_ComputeMm1Queue(benchmark::State& state) {
    compute(state, "ie_mm1_queue",
            {{"arrival_rate", GivenValue::integer(2)}, {"service_rate", GivenValue::integer(3)}});
}
BENCHMARK(BM_ComputeMm1Queue);

// A list input of n observations as a request gives it: a JSON array of numbers.
GivenValue observations(std::int64_t n, double start, double step) {
    ko::json::Array items;
    for (std::int64_t i = 0; i < n; ++i)
        items.push_back(ko::json::Value::from_double(start + static_cast<double>(i % 97) * step));
    return GivenValue::json(ko::json::Value::array(std::move(items)));
}

// The moving average's worst case, a window of half the data: each of its
// N/2 + 1 windows is summed afresh, so the work grows with N squared.
void BM_ComputeMovingAverageHalfWindow(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_moving_average_forecast",
            {{"data", observations(n, 100.0, 1.5)}, {"periods", GivenValue::integer(n / 2)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeMovingAverageHalfWindow)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

// The regression and the error measures pass over their lists a fixed number
// of times: linear up to their limit of 100000 values.
void BM_ComputeRegressionForecast(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_regression_forecast",
            {{"x", observations(n, 1.0, 0.5)},
             {"y", observations(n, 20.0, 2.25)},
             {"x_new", GivenValue::integer(6)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeRegressionForecast)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The flow shop over n jobs on five machines: whole times, whose sums are
// exact in doubles, or times of two decimals, whose idle time comes from exact
// rationals.
GivenValue flow_times(std::int64_t n, double unit) {
    ko::json::Array rows;
    for (std::int64_t i = 0; i < n; ++i) {
        ko::json::Array row;
        for (std::int64_t j = 0; j < 5; ++j)
            row.push_back(ko::json::Value::from_double(
                1.0 + static_cast<double>((7 * i + 3 * j) % 11) * unit));
        rows.push_back(ko::json::Value::array(std::move(row)));
    }
    return GivenValue::json(ko::json::Value::array(std::move(rows)));
}

void BM_ComputeFlowShopMakespan(benchmark::State& state) {
    compute(state, "ie_flow_shop_makespan",
            {{"times", flow_times(state.range(0), state.range(1) ? 0.37 : 1.0)}});
}
BENCHMARK(BM_ComputeFlowShopMakespan)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_ComputeForecastErrors(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_forecast_errors",
            {{"actual", observations(n, 100.0, 1.5)}, {"forecast", observations(n, 101.0, 1.25)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeForecastErrors)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Holt's trend, the tabular CUSUM and Ppk pass over their observations a fixed
// number of times, their sums also taken aside in double-double: linear up to
// their limit of 10000 values. The observations lie far from 0 beside their
// spread, where the doubles cancel.
void BM_ComputeHoltTrend(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_holt_trend",
            {{"data", observations(n, 1.0e6, 0.5)},
             {"alpha", GivenValue::real(0.2)},
             {"beta", GivenValue::real(0.1)},
             {"initial_level", GivenValue::real(1.0e6)},
             {"initial_trend", GivenValue::real(0.25)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeHoltTrend)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ComputeTabularCusum(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_tabular_cusum",
            {{"data", observations(n, 99.5, 0.01)},
             {"target", GivenValue::real(99.9)},
             {"k", GivenValue::real(0.3)},
             {"h", GivenValue::real(5.0)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeTabularCusum)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ComputeProcessPerformance(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    compute(state, "ie_process_performance",
            {{"data", observations(n, 1.0e6, 0.001)},
             {"usl", GivenValue::real(1000000.1)},
             {"lsl", GivenValue::real(999999.9)}});
    state.SetComplexityN(n);
}
BENCHMARK(BM_ComputeProcessPerformance)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The cost search's every candidate recomputes its Erlang C sum: quadratic in
// max_servers, here the largest allowed.
void BM_ComputeQueueServerCost500(benchmark::State& state) {
    compute(state, "ie_queue_server_cost",
            {{"arrival_rate", GivenValue::integer(1)},
             {"service_rate", GivenValue::integer(1)},
             {"server_cost_rate", GivenValue::integer(25)},
             {"waiting_cost_rate", GivenValue::integer(40)},
             {"max_servers", GivenValue::integer(500)}});
}
BENCHMARK(BM_ComputeQueueServerCost500);

// A load of 1950: every candidate's plain sum overflows and is redone scaled.
void BM_ComputeErlangCStaffing1950(benchmark::State& state) {
    compute(state, "ie_erlang_c_staffing",
            {{"arrival_rate", GivenValue::integer(1950)},
             {"service_rate", GivenValue::integer(1)},
             {"target_time", GivenValue::integer(0)},
             {"target_level", GivenValue::real(0.5)}});
}
BENCHMARK(BM_ComputeErlangCStaffing1950);

// Components so unreliable that 9000 of them reach a target of 9e-17: each
// count's reliability is formed as a small complement, whose own bound decides
// it against the target without the exact power.
void BM_ComputeRedundancyNeededTinyComponents(benchmark::State& state) {
    compute(state, "ie_redundancy_needed",
            {{"target_reliability", GivenValue::real(9e-17)},
             {"component_reliability", GivenValue::real(1e-20)}});
}
BENCHMARK(BM_ComputeRedundancyNeededTinyComponents)->Unit(benchmark::kMillisecond);

// A line of 1000 tasks typed in decimals: each time is read at its exact
// decimal value before the line is judged and its idle time taken.
void BM_ComputeLineEfficiency(benchmark::State& state) {
    compute(state, "ie_line_efficiency",
            {{"task_times", observations(1000, 1.0, 0.013)},
             {"cycle_time", GivenValue::real(2.5)},
             {"stations", GivenValue::integer(700)}});
}
BENCHMARK(BM_ComputeLineEfficiency);

// The worked example, and the longest test the capability takes: 10000
// failures, so every evaluation of the chi-square distribution sums 10000
// terms, nearly all where e^(-x/2) has left the normal doubles.
void BM_ComputeMtbfConfidence(benchmark::State& state) {
    compute(state, "ie_mtbf_confidence",
            {{"total_time", GivenValue::integer(10000)},
             {"failures", GivenValue::integer(state.range(0))},
             {"confidence", GivenValue::real(0.9)},
             {"test", GivenValue::text("time")}});
}
BENCHMARK(BM_ComputeMtbfConfidence)->Arg(4)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DispatchEoq(benchmark::State& state) {
    ko::engine::NamedInputs inputs;
    inputs.set("demand", ko::coerce::InputValue::number(1200));
    inputs.set("order_cost", ko::coerce::InputValue::number(100));
    inputs.set("holding_cost", ko::coerce::InputValue::number(6));
    for (auto _ : state) {
        ko::engine::ProcedureOutcome outcome = ie::procedures::dispatch_procedure("ie_eoq", inputs);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_DispatchEoq);

void BM_NormaliseFloat(benchmark::State& state) {
    const ko::py::RuntimeValue x = ko::py::float_value(1224.744871391589);
    for (auto _ : state) {
        ko::py::RuntimeResult r = ie::procedures::normalise_output(x);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_NormaliseFloat);

// Two float lists of n items for the sums of products below.
std::pair<ie::procedures::Val, ie::procedures::Val> float_lists(std::int64_t n) {
    std::vector<double> xs, ys;
    for (std::int64_t i = 0; i < n; ++i) {
        xs.push_back(0.5 + static_cast<double>(i) * 0.25);
        ys.push_back(3.0 - static_cast<double>(i) * 0.125);
    }
    return {ko::py::new_float_list_value(xs), ko::py::new_float_list_value(ys)};
}

// sum of xs[i] * ys[i], one runtime value per subscript and operation.
void BM_SumOfProductsGeneral(benchmark::State& state) {
    using namespace ie::procedures;
    const auto [xs, ys] = float_lists(state.range(0));
    for (auto _ : state) {
        Val total = Val(0.0);
        const std::int64_t n = len(xs).value().as_int();
        for (std::int64_t i = 0; i < n; ++i)
            total = total + (item(xs, i) * item(ys, i));
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SumOfProductsGeneral)->Arg(10)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The same sum on the fast road: the lists read once, the operators on doubles.
void BM_SumOfProductsFast(benchmark::State& state) {
    using namespace ie::procedures;
    const auto [xs, ys] = float_lists(state.range(0));
    for (auto _ : state) {
        const std::optional<FloatList> fx = FloatList::read(xs);
        const std::optional<FloatList> fy = FloatList::read(ys);
        FloatSteps s;
        double total = 0.0;
        for (std::size_t i = 0; i < fx->size(); ++i)
            total = s.add(total, s.mul((*fx)[i], (*fy)[i]));
        benchmark::DoNotOptimize(total);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SumOfProductsFast)->Arg(10)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// A line of n tasks for the line-balancing heuristics, as the text forms a
// user types: times from 1 to 9 and about two predecessors per task (the one
// before it and the one halfway back), or, with every pair ordered, each task
// before every later one (n (n - 1) / 2 rows).
std::vector<GivenInput> line_of(std::int64_t n, bool every_pair) {
    std::string times, rows;
    const auto row = [&](std::int64_t a, std::int64_t b) {
        rows += (rows.empty() ? "" : "; ") + std::to_string(a) + " " + std::to_string(b);
    };
    for (std::int64_t j = 1; j <= n; ++j) {
        times += (j == 1 ? "" : ", ") + std::to_string(j * 7 % 9 + 1);
        if (every_pair) {
            for (std::int64_t i = 1; i < j; ++i)
                row(i, j);
        } else if (j > 1) {
            row(j - 1, j);
            if (j / 2 < j - 1) row(j / 2, j);
        }
    }
    return {{"task_times", GivenValue::text(times)},
            {"precedence", GivenValue::text(rows)},
            {"cycle_time", GivenValue::integer(20)}};
}

void BM_ComputeRankedPositionalWeight(benchmark::State& state) {
    compute(state, "ie_ranked_positional_weight", line_of(state.range(0), false));
}
BENCHMARK(BM_ComputeRankedPositionalWeight)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

void BM_ComputeLargestCandidateRule(benchmark::State& state) {
    compute(state, "ie_largest_candidate_rule", line_of(state.range(0), false));
}
BENCHMARK(BM_ComputeLargestCandidateRule)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond);

// n jobs typed in one decimal, due dates at running sums of their times, so
// that many jobs end exactly on their due dates.
std::vector<GivenInput> jobs_of(std::int64_t n) {
    std::string times;
    std::string due;
    std::int64_t running = 0;
    for (std::int64_t j = 1; j <= n; ++j) {
        const std::int64_t tenths = j * 7 % 19 + 1;
        running += tenths;
        times += (j == 1 ? "" : ", ") + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        const std::int64_t d = (j % 3 == 0 ? running : running * 9 / 10);
        due += (j == 1 ? "" : ", ") + std::to_string(d / 10) + "." + std::to_string(d % 10);
    }
    return {{"processing_times", GivenValue::text(times)}, {"due_dates", GivenValue::text(due)}};
}

void BM_ComputeEddSequence(benchmark::State& state) {
    compute(state, "ie_edd_sequence", jobs_of(state.range(0)));
}
BENCHMARK(BM_ComputeEddSequence)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ComputeDispatchingCriticalRatio(benchmark::State& state) {
    std::vector<GivenInput> inputs = jobs_of(state.range(0));
    inputs.push_back({"rule", GivenValue::text("cr")});
    compute(state, "ie_dispatching_rule", inputs);
}
BENCHMARK(BM_ComputeDispatchingCriticalRatio)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ComputeMooreHodgson(benchmark::State& state) {
    compute(state, "ie_moore_hodgson", jobs_of(state.range(0)));
}
BENCHMARK(BM_ComputeMooreHodgson)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

// m sites typed in two decimals, and m sites scored on m factors.
void BM_ComputeLocationCostVolume(benchmark::State& state) {
    std::string fixed;
    std::string variable;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        fixed += (i == 0 ? "" : ", ") + std::to_string(1000 + i * 37 % 101) + ".25";
        variable += (i == 0 ? "" : ", ") + std::to_string(10 + i % 7) + ".05";
    }
    compute(state, "ie_location_cost_volume",
            {{"fixed_costs", GivenValue::text(fixed)},
             {"variable_costs", GivenValue::text(variable)},
             {"volume", GivenValue::integer(120)}});
}
BENCHMARK(BM_ComputeLocationCostVolume)->Arg(2)->Arg(100);

void BM_ComputeFactorRating(benchmark::State& state) {
    const std::int64_t m = state.range(0);
    ko::json::Array weights;
    ko::json::Array rows;
    for (std::int64_t j = 0; j < m; ++j)
        weights.push_back(ko::json::Value::from_double(0.01 * static_cast<double>(j % 9 + 1)));
    for (std::int64_t i = 0; i < m; ++i) {
        ko::json::Array row;
        for (std::int64_t j = 0; j < m; ++j)
            row.push_back(ko::json::Value::from_double(static_cast<double>((i * 31 + j * 17) % 100)));
        rows.push_back(ko::json::Value::array(std::move(row)));
    }
    compute(state, "ie_factor_rating",
            {{"weights", GivenValue::json(ko::json::Value::array(std::move(weights)))},
             {"scores", GivenValue::json(ko::json::Value::array(std::move(rows)))}});
}
BENCHMARK(BM_ComputeFactorRating)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond);

// Every pair ordered: the positional weights' searches meet each of the
// n (n - 1) / 2 links once per earlier task, so the work grows like n^3.
void BM_ComputeRankedPositionalWeightEveryPair(benchmark::State& state) {
    compute(state, "ie_ranked_positional_weight", line_of(state.range(0), true));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComputeRankedPositionalWeightEveryPair)
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNCubed);

// ---- facility location -------------------------------------------------------

// A list input as the form writes it: "x1, x2, ...", each float's shortest text.
GivenValue number_list(const std::vector<double>& values) {
    std::string text;
    char digits[32];
    for (const double v : values) {
        if (!text.empty()) text += ", ";
        text.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    }
    return GivenValue::text(std::move(text));
}

// n demand points in general position in a 1000 by 1000 square (a fixed
// pseudo-random draw), with equal loads or loads between 1 and 2; the
// coordinates in `unit`s.
std::vector<GivenInput> demand_points(std::int64_t n, bool equal_loads, double unit = 1.0) {
    std::uint64_t seed = 0x9E3779B97F4A7C15u;
    auto draw = [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(seed >> 11) * 0x1p-53;
    };
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < n; ++i) {
        x.push_back(1000.0 * draw() * unit);
        y.push_back(1000.0 * draw() * unit);
        w.push_back(equal_loads ? 1.0 : 1.0 + draw());
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// Like compute, for a request that must be answered SOLVED.
void compute_solved(benchmark::State& state, const char* key,
                    const std::vector<GivenInput>& inputs) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    for (auto _ : state) {
        ko::engine::ComputeResult result =
            ko::engine::compute_capability(pack, key, inputs, std::nullopt);
        if (result.outcome != "SOLVED") state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ComputeCenterOfGravity(benchmark::State& state) {
    compute_solved(state, "ie_center_of_gravity", demand_points(state.range(0), false));
}
BENCHMARK(BM_ComputeCenterOfGravity)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ComputeRectilinearLocation(benchmark::State& state) {
    compute_solved(state, "ie_rectilinear_location", demand_points(state.range(0), false));
}
BENCHMARK(BM_ComputeRectilinearLocation)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// No demand point is optimal: from 64 points on the screen passes over
// nearly every point, the exact test takes the rest, and the iteration follows.
void BM_ComputeWeberLocation(benchmark::State& state) {
    compute_solved(state, "ie_weber_location", demand_points(state.range(0), true));
}
BENCHMARK(BM_ComputeWeberLocation)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

// n points 0, 1, ..., n - 1 on a line with equal loads: the middle point
// passes the optimality test, which runs from the last point back to it; the
// screen passes over every point before it.
void BM_ComputeWeberLocationOnALine(benchmark::State& state) {
    std::vector<double> x;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        x.push_back(static_cast<double>(i));
    const std::vector<double> zeros(x.size(), 0.0);
    const std::vector<double> ones(x.size(), 1.0);
    compute_solved(
        state, "ie_weber_location",
        {{"x", number_list(x)}, {"y", number_list(zeros)}, {"weights", number_list(ones)}});
}
BENCHMARK(BM_ComputeWeberLocationOnALine)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// An optimum just off a demand point: some 23000 iteration steps over 4 points.
void BM_ComputeWeberLocationSlowConvergence(benchmark::State& state) {
    compute_solved(state, "ie_weber_location",
                   {{"x", number_list({0, 2, -1, -1.1})},
                    {"y", number_list({0, 0, 1, -1})},
                    {"weights", number_list({0.448, 1, 1, 1})}});
}
BENCHMARK(BM_ComputeWeberLocationSlowConvergence)->Arg(4)->Unit(benchmark::kMillisecond);

// The layouts where Weiszfeld's iteration comes near a demand point: n - 1
// points drawn in [0, 1000]^2 (or in five small clusters) and a last point
// placed by the layout.
enum WeberLayout : std::int64_t {
    CLUSTERED,
    OPTIMAL_HEAVY_POINT,
    HEAVY_POINT_1E3_SHORT,
    HEAVY_POINT_1E7_SHORT,
    CENTROID_BESIDE_A_POINT,
    NEAR_TWINS,
    TWINS_SHORT_OF_THEIR_RESULTANT,
    EQUAL_CLUSTERS_SPREAD_1,
    EQUAL_CLUSTERS_SPREAD_10,
    EQUAL_CLUSTERS_SPREAD_100,
    ROAD_TIE,
    RANDOM,
    CIRCLE,
    CONCENTRIC_RINGS,
    RANDOM_TIMES_1E_150,
    RANDOM_TIMES_1E200,
    HALVES_AT_1E_100_AND_1E100,
    THIRDS_AT_1E_100_1_AND_1E100,
    HALVES_AT_1E_150_AND_1E150,
    SEVEN_GROUPS_1E_300_TO_1E300,
    UNEVEN_GROUPS_3E_250_TO_7E260,
    COORDINATES_TO_1E160_ONE_AT_1E_160,
    LOADS_NEAR_1E150_ONE_AT_1E_170,
    DRAWN_GROUPS_OVER_THE_RANGE,
    DRAWN_OUTLIER_COORDINATE,
    DRAWN_OUTLIER_LOAD,
    LOG_UNIFORM_COORDINATES,
    HALVES_AT_1E_307_AND_1E300,
    HEAVY_POINT_1E13_SHORT,
};

// n points drawn in [-1, 1]^2 in equal parts, each part times one of
// `magnitudes`, the first part with load 3 and the rest with load 1: in the
// frame the smallest part's distances lie far below 1.
std::vector<GivenInput> mixed_magnitudes(std::int64_t n, const std::vector<double>& magnitudes) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const auto parts = static_cast<std::int64_t>(magnitudes.size());
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto part = static_cast<std::size_t>(i * parts / n);
        x.push_back(unit(random) * magnitudes[part]);
        y.push_back(unit(random) * magnitudes[part]);
        w.push_back(part == 0 ? 3.0 : 1.0);
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// n points in [-1, 1]^2 in groups, group g of sizes[g] parts of n, its
// coordinates times magnitudes[g], the first group's loads 3 and the rest 1.
std::vector<GivenInput> magnitude_groups(std::int64_t n, const std::vector<double>& magnitudes,
                                         const std::vector<double>& sizes, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    double parts = 0.0;
    for (const double s : sizes)
        parts += s;
    std::vector<double> x, y, w;
    std::size_t group = 0;
    double reached = sizes[0];
    for (std::int64_t i = 0; i < n; ++i) {
        while (static_cast<double>(i) >= reached / parts * static_cast<double>(n))
            reached += sizes[++group];
        x.push_back(unit(random) * magnitudes[group]);
        y.push_back(unit(random) * magnitudes[group]);
        w.push_back(group == 0 ? 3.0 : 1.0);
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// Layouts of one magnitude but for one outlier: a coordinate (index 5) or a
// load (index 7) at `outlier`, the coordinates times `coordinates` and the
// loads times `loads`.
std::vector<GivenInput> one_outlier(std::int64_t n, double coordinates, double loads,
                                    double outlier, bool in_a_load, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> load(0.5, 2.0);
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < n; ++i) {
        x.push_back(unit(random) * coordinates);
        y.push_back(unit(random) * coordinates);
        w.push_back(load(random) * loads);
    }
    (in_a_load ? w[7] : x[5]) = outlier;
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// Every coordinate its own magnitude, drawn evenly in its exponent from
// 1e-300 to 1e300 with a drawn sign, loads drawn in [0.5, 2]: the two parts of
// nearly every difference lie hundreds of powers of ten apart.
std::vector<GivenInput> log_uniform_coordinates(std::int64_t n) {
    std::mt19937_64 random(1717);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    std::uniform_real_distribution<double> load(0.5, 2.0);
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < n; ++i) {
        x.push_back((random() % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, exponent(random)));
        y.push_back((random() % 2 == 0 ? 1.0 : -1.0) * std::pow(10.0, exponent(random)));
        w.push_back(load(random));
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// A mix of the generator's own: k groups (3 to 7) of drawn sizes at
// magnitudes drawn over the whole double range, or one outlier magnitude in
// a coordinate or a load; the draws seeded by the layout.
std::vector<GivenInput> drawn_mix(WeberLayout layout, std::int64_t n) {
    std::mt19937_64 random(static_cast<std::uint64_t>(layout) * 7919u);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    std::uniform_real_distribution<double> size(1.0, 4.0);
    if (layout == DRAWN_GROUPS_OVER_THE_RANGE) {
        std::vector<double> magnitudes, sizes;
        const int groups = 3 + static_cast<int>(random() % 5);
        for (int g = 0; g < groups; ++g) {
            magnitudes.push_back(std::pow(10.0, exponent(random)));
            sizes.push_back(size(random));
        }
        return magnitude_groups(n, magnitudes, sizes, random());
    }
    const double outlier = std::pow(10.0, exponent(random));
    const double scale = std::pow(10.0, exponent(random) / 2.0);
    return layout == DRAWN_OUTLIER_LOAD ? one_outlier(n, 1.0, scale, outlier, true, random())
                                        : one_outlier(n, scale, 1.0, outlier, false, random());
}

// Two clusters of n / 2 points each, 1000 apart, with normal spreads of
// `spread` and loads drawn alike: the total is nearly flat along the line
// between them, where Weiszfeld's steps creep.
std::vector<GivenInput> equal_clusters(std::int64_t n, double spread) {
    std::mt19937_64 random(77);
    std::normal_distribution<double> offset(0.0, spread);
    std::uniform_real_distribution<double> load(0.5, 2.0);
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < n; ++i) {
        x.push_back((i < n / 2 ? 0.0 : 1000.0) + offset(random));
        y.push_back(offset(random));
        w.push_back(load(random));
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// Points every 4 units along the road y = 0.1 x with load 1, a multiple of 4
// of them, and a last point past the end carrying half their load: the
// weighted median ties, and every point between the two middle points of
// the road is optimal.
std::vector<GivenInput> road_tie(std::int64_t n) {
    const std::int64_t on_road = (n - 1) / 4 * 4;
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i < on_road; ++i) {
        x.push_back(4.0 * static_cast<double>(i));
        w.push_back(1.0);
    }
    x.push_back(4.0 * static_cast<double>(on_road) + 3.0);
    w.push_back(static_cast<double>(on_road / 2));
    for (const double v : x)
        y.push_back(0.1 * v);
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// n points of load 1 evenly round `rings` circles about one centre that no
// power of two makes round (where the mean's rounding once held the iteration
// in a cycle to its step cap), radii 42, 42 / 2, 42 / 3 ...
std::vector<GivenInput> equal_loads_on_rings(std::int64_t n, int rings) {
    std::vector<double> x, y;
    for (std::int64_t i = 0; i < n; ++i) {
        const int ring = static_cast<int>(i % rings);
        const double angle =
            6.283185307179586 * static_cast<double>(i / rings) / static_cast<double>(n / rings) +
            0.1 * ring;
        x.push_back(2.7436848596161525 + 42.0 / (ring + 1) * std::cos(angle));
        y.push_back(-79.80577480435156 + 42.0 / (ring + 1) * std::sin(angle));
    }
    const std::vector<double> ones(x.size(), 1.0);
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(ones)}};
}

std::vector<GivenInput> weber_layout(WeberLayout layout, std::int64_t n) {
    switch (layout) {
        case RANDOM:
            return demand_points(n, true);
        case CIRCLE:
            return equal_loads_on_rings(n, 1);
        case CONCENTRIC_RINGS:
            return equal_loads_on_rings(n, 4);
        case RANDOM_TIMES_1E_150:
            return demand_points(n, true, 1e-150);
        case RANDOM_TIMES_1E200:
            return demand_points(n, true, 1e200);
        case EQUAL_CLUSTERS_SPREAD_1:
            return equal_clusters(n, 1.0);
        case EQUAL_CLUSTERS_SPREAD_10:
            return equal_clusters(n, 10.0);
        case EQUAL_CLUSTERS_SPREAD_100:
            return equal_clusters(n, 100.0);
        case ROAD_TIE:
            return road_tie(n);
        case HALVES_AT_1E_100_AND_1E100:
            return mixed_magnitudes(n, {1e-100, 1e100});
        case THIRDS_AT_1E_100_1_AND_1E100:
            return mixed_magnitudes(n, {1e-100, 1.0, 1e100});
        case HALVES_AT_1E_150_AND_1E150:
            return mixed_magnitudes(n, {1e-150, 1e150});
        case HALVES_AT_1E_307_AND_1E300:
            return mixed_magnitudes(n, {1e-307, 1e300});
        case SEVEN_GROUPS_1E_300_TO_1E300:
            return mixed_magnitudes(n, {1e-300, 1e-200, 1e-100, 1.0, 1e100, 1e200, 1e300});
        case UNEVEN_GROUPS_3E_250_TO_7E260:
            return magnitude_groups(n, {3e-250, 5e-120, 2e-3, 4e90, 7e260}, {1, 5, 2, 7, 3}, 11);
        case COORDINATES_TO_1E160_ONE_AT_1E_160:
            return one_outlier(n, 1e160, 1.0, 1e-160, false, 5);
        case LOADS_NEAR_1E150_ONE_AT_1E_170:
            return one_outlier(n, 1000.0, 1e150, 1e-170, true, 6);
        case LOG_UNIFORM_COORDINATES:
            return log_uniform_coordinates(n);
        case DRAWN_GROUPS_OVER_THE_RANGE:
        case DRAWN_OUTLIER_COORDINATE:
        case DRAWN_OUTLIER_LOAD:
            return drawn_mix(layout, n);
        default:
            break;
    }
    std::uint64_t seed = 0x2545F4914F6CDD1Du;
    auto draw = [&seed] {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(seed >> 11) * 0x1p-53;
    };
    std::vector<double> x, y, w;
    for (std::int64_t i = 0; i + 1 < n; ++i) {
        const double cluster = 200.0 * static_cast<double>(i % 5);
        x.push_back(layout == CLUSTERED ? cluster + 10.0 * draw() : 1000.0 * draw());
        y.push_back(layout == CLUSTERED ? cluster + 10.0 * draw() : 1000.0 * draw());
        w.push_back(1.0 + draw());
    }
    double sx = 0.0, sy = 0.0, sw = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i] * w[i];
        sy += y[i] * w[i];
        sw += w[i];
    }
    // The pull of the others on a point at (px, py).
    auto resultant = [&](double px, double py) {
        double rx = 0.0, ry = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double d = std::hypot(px - x[i], py - y[i]);
            rx += w[i] * (px - x[i]) / d;
            ry += w[i] * (py - y[i]) / d;
        }
        return std::hypot(rx, ry);
    };
    double px = 350.0, py = 420.0, load = 1.0;
    switch (layout) {
        case CLUSTERED:
            px = 510.0;
            py = 490.0;
            break;
        case OPTIMAL_HEAVY_POINT:
            load = resultant(px, py) * 1.5;
            break;
        case HEAVY_POINT_1E3_SHORT:
            load = resultant(px, py) * (1.0 - 1e-3);
            break;
        case HEAVY_POINT_1E7_SHORT:
            load = resultant(px, py) * (1.0 - 1e-7);
            break;
        case HEAVY_POINT_1E13_SHORT:
            load = resultant(px, py) * (1.0 - 1e-13);
            break;
        case CENTROID_BESIDE_A_POINT:
            // A light point one unit in the last place from the centroid of all.
            load = sw * 1e-3;
            px = std::nextafter(sx / sw, 1e300);
            py = sy / sw;
            break;
        case TWINS_SHORT_OF_THEIR_RESULTANT: {
            // Two points 1e-13 apart whose loads together are 0.9 of the
            // others' pull on them, on the centroid: the minimiser lies off
            // the pair, and a step beside either point is short.
            px = sx / sw;
            py = sy / sw;
            load = resultant(px, py) * 0.45;
            x.push_back(px + 1e-13);
            y.push_back(py);
            w.push_back(load);
            x.erase(x.begin());
            y.erase(y.begin());
            w.erase(w.begin());
            break;
        }
        case NEAR_TWINS:
            // A light point on the centroid and its twin 1e-12 beside it.
            load = sw * 1e-3;
            px = sx / sw;
            py = sy / sw;
            x.push_back(px);
            y.push_back(py + 1e-12);
            w.push_back(load);
            x.push_back(px);
            y.push_back(py);
            w.push_back(load);
            // Keep n points: the twin took the place of one drawn point.
            x.erase(x.begin());
            y.erase(y.begin());
            w.erase(w.begin());
            return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
        default:
            break;
    }
    x.push_back(px);
    y.push_back(py);
    w.push_back(load);
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

void BM_ComputeWeberLocationLayout(benchmark::State& state) {
    static const char* const names[] = {"clustered",
                                        "optimal heavy point",
                                        "heavy point 1e-3 short",
                                        "heavy point 1e-7 short",
                                        "centroid beside a point",
                                        "near-twins",
                                        "twins short of their resultant",
                                        "two equal clusters, spread 1",
                                        "two equal clusters, spread 10",
                                        "two equal clusters, spread 100",
                                        "a tie on a road",
                                        "random",
                                        "equal loads on a circle",
                                        "equal loads on 4 concentric rings",
                                        "random, times 1e-150",
                                        "random, times 1e200",
                                        "halves at 1e-100 and 1e100",
                                        "thirds at 1e-100, 1 and 1e100",
                                        "halves at 1e-150 and 1e150",
                                        "seven groups at 1e-300 ... 1e300",
                                        "uneven groups at 3e-250 ... 7e260",
                                        "coordinates to 1e160, one at 1e-160",
                                        "loads near 1e150, one at 1e-170",
                                        "drawn groups over the double range",
                                        "a drawn outlier coordinate",
                                        "a drawn outlier load",
                                        "coordinates log-uniform over the range",
                                        "halves at 1e-307 and 1e300",
                                        "heavy point 1e-13 short"};
    const auto layout = static_cast<WeberLayout>(state.range(0));
    state.SetLabel(names[layout]);
    compute_solved(state, "ie_weber_location", weber_layout(layout, state.range(1)));
    state.SetComplexityN(state.range(1));
}
BENCHMARK(BM_ComputeWeberLocationLayout)
    ->ArgsProduct({{CLUSTERED, OPTIMAL_HEAVY_POINT, HEAVY_POINT_1E3_SHORT, HEAVY_POINT_1E7_SHORT,
                    CENTROID_BESIDE_A_POINT, NEAR_TWINS, TWINS_SHORT_OF_THEIR_RESULTANT,
                    EQUAL_CLUSTERS_SPREAD_1, EQUAL_CLUSTERS_SPREAD_10, EQUAL_CLUSTERS_SPREAD_100,
                    ROAD_TIE, RANDOM, CIRCLE, CONCENTRIC_RINGS, RANDOM_TIMES_1E_150,
                    RANDOM_TIMES_1E200},
                   {1000, 5000, 10000}})
    ->Unit(benchmark::kMillisecond);

// Mixed magnitudes beside the random layout at one magnitude, in one run.
BENCHMARK(BM_ComputeWeberLocationLayout)
    ->Name("BM_ComputeWeberLocationMixedMagnitudes")
    ->ArgsProduct({{RANDOM, HALVES_AT_1E_100_AND_1E100, THIRDS_AT_1E_100_1_AND_1E100,
                    HALVES_AT_1E_150_AND_1E150, SEVEN_GROUPS_1E_300_TO_1E300,
                    UNEVEN_GROUPS_3E_250_TO_7E260, COORDINATES_TO_1E160_ONE_AT_1E_160,
                    LOADS_NEAR_1E150_ONE_AT_1E_170, DRAWN_GROUPS_OVER_THE_RANGE,
                    DRAWN_OUTLIER_COORDINATE, DRAWN_OUTLIER_LOAD, LOG_UNIFORM_COORDINATES,
                    HALVES_AT_1E_307_AND_1E300},
                   {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

// Six points on a national grid in metres, 1e8 from the origin, beside the
// same six at the origin, and the far six with a far point of no load or of
// load 1e-12.
void BM_ComputeWeberLocationFarFromTheOrigin(benchmark::State& state) {
    const double offset = state.range(0) == 0 ? 0.0 : 1e8;
    std::vector<double> x = {100000007.0, 99999991.0, 99999994.0,
                             100000001.0, 99999990.0, 99999994.0};
    std::vector<double> y = {5.7, -4.5, -0.0, 4.4, -5.4, -2.6};
    std::vector<double> w = {1, 1, 1, 1, 1, 1};
    for (double& v : x)
        v -= 1e8 - offset;
    static const char* const labels[] = {"at the origin", "1e8 from the origin",
                                         "1e8 from the origin, a point of no load at the origin",
                                         "1e8 from the origin, a point of load 1e-12 at -1e8"};
    if (state.range(0) >= 2) {
        x.push_back(state.range(0) == 2 ? 0.0 : -1e8);
        y.push_back(0.0);
        w.push_back(state.range(0) == 2 ? 0.0 : 1e-12);
    }
    state.SetLabel(labels[state.range(0)]);
    compute_solved(state, "ie_weber_location",
                   {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}});
}
BENCHMARK(BM_ComputeWeberLocationFarFromTheOrigin)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A near tie beside the random layout, in one run: a point whose load falls
// short of the others' pull by 1e-13 of it, its minimiser within the point's
// 12-digit cell.
BENCHMARK(BM_ComputeWeberLocationLayout)
    ->Name("BM_ComputeWeberLocationNearTie")
    ->ArgsProduct({{RANDOM, HEAVY_POINT_1E13_SHORT}, {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

// Seeded small layouts where the minimiser lies a hair off a demand point
// (its load short of the others' pull by 1e-3 .. 1e-15 of it) or on a flat
// segment between two equal loads that light points (1e-7 .. 1e-17 of them)
// pull along it: 200 of each size, half of either kind, each answer's CPU
// time taken, its least over the runs.
std::vector<GivenInput> near_tie_or_flat_segment(std::int64_t n, bool flat, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> x, y, w;
    if (flat) {
        const double load = 0.5 + 1.5 * unit(rng);
        for (std::int64_t i = 0; i < n; ++i) {
            x.push_back(-100.0 + 200.0 * unit(rng));
            y.push_back(-100.0 + 200.0 * unit(rng));
            w.push_back(i < 2 ? load : load * std::pow(10.0, -7.0 - 10.0 * unit(rng)));
        }
    } else {
        double rx = 0.0, ry = 0.0;
        const double px = 350.0, py = 420.0;
        for (std::int64_t i = 0; i + 1 < n; ++i) {
            x.push_back(1000.0 * unit(rng));
            y.push_back(1000.0 * unit(rng));
            w.push_back(0.5 + 1.5 * unit(rng));
            const double d = std::hypot(px - x.back(), py - y.back());
            rx += w.back() * (px - x.back()) / d;
            ry += w.back() * (py - y.back()) / d;
        }
        x.push_back(px);
        y.push_back(py);
        w.push_back(std::hypot(rx, ry) * (1.0 - std::pow(10.0, -3.0 - 12.0 * unit(rng))));
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

// The thread's CPU time: each answer's own work, whatever else the machine
// runs beside it.
double thread_cpu_microseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// Each layout's least CPU time over the runs, the cost of its answer, not
// of what the machine did beside it; the counters give each size's median and
// slowest, and the largest ratio of the two over the sizes.
void spread_of_answer_times(benchmark::State& state, const std::vector<std::int64_t>& sizes,
                            const std::vector<std::vector<std::vector<GivenInput>>>& layouts) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    // One pass first, so the first answers do not carry the engine's start.
    for (const auto& of_size : layouts)
        for (const auto& inputs : of_size)
            benchmark::DoNotOptimize(
                ko::engine::compute_capability(pack, "ie_weber_location", inputs, std::nullopt));
    std::vector<std::vector<double>> least(sizes.size());
    for (std::size_t s = 0; s < sizes.size(); ++s)
        least[s].assign(layouts[s].size(), INFINITY);
    for (auto _ : state) {
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            for (std::size_t k = 0; k < layouts[s].size(); ++k) {
                const double start = thread_cpu_microseconds();
                ko::engine::ComputeResult result = ko::engine::compute_capability(
                    pack, "ie_weber_location", layouts[s][k], std::nullopt);
                const double stop = thread_cpu_microseconds();
                if (result.outcome != "SOLVED") state.SkipWithError(result.message.c_str());
                benchmark::DoNotOptimize(result);
                least[s][k] = std::min(least[s][k], stop - start);
            }
        }
    }
    double worst_ratio = 0.0;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        std::vector<double> times = least[s];
        std::ranges::sort(times);
        const double median = times[times.size() / 2];
        worst_ratio = std::max(worst_ratio, times.back() / median);
        const std::string n = std::to_string(sizes[s]);
        state.counters["median_us_n" + n] = median;
        state.counters["slowest_us_n" + n] = times.back();
    }
    state.counters["slowest_over_median"] = worst_ratio;
}

void BM_WeberNearTiesSpread(benchmark::State& state) {
    const std::vector<std::int64_t> sizes = {5, 10, 20, 35, 50};
    std::mt19937_64 rng(20261215);
    std::vector<std::vector<std::vector<GivenInput>>> layouts(sizes.size());
    for (std::size_t s = 0; s < sizes.size(); ++s)
        for (int k = 0; k < 200; ++k)
            layouts[s].push_back(near_tie_or_flat_segment(sizes[s], k % 2 == 1, rng));
    spread_of_answer_times(state, sizes, layouts);
}
BENCHMARK(BM_WeberNearTiesSpread)->Iterations(5)->Unit(benchmark::kMillisecond);

// A light point straight across from one end of a segment between equal
// loads (1e-7 .. 1e-17 of them, coordinates 1e-6 .. 1e6), the minimiser a
// hair off that end; every other layout of the size a near tie or a flat
// segment as above, which set the size's median.
std::vector<GivenInput> light_point_across_a_segments_end(std::int64_t n, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scale = std::pow(10.0, -6.0 + 12.0 * unit(rng));
    const double length = scale * (0.2 + 0.8 * unit(rng));
    const double end = scale * (2.0 * unit(rng) - 1.0);
    const double across = length * std::pow(10.0, -1.0 + 2.0 * unit(rng));
    const double light = std::pow(10.0, -17.0 + 10.0 * unit(rng));
    std::vector<double> x = {end, end, end - length};
    std::vector<double> y = {0.0, across, 0.0};
    std::vector<double> w = {1.0, light, 1.0};
    for (std::int64_t i = 3; i < n; ++i) {
        x.push_back(end + scale * (2.0 * unit(rng) - 1.0));
        y.push_back(scale * (2.0 * unit(rng) - 1.0));
        w.push_back(std::pow(10.0, -17.0 + 10.0 * unit(rng)));
    }
    return {{"x", number_list(x)}, {"y", number_list(y)}, {"weights", number_list(w)}};
}

void BM_WeberSegmentEndsSpread(benchmark::State& state) {
    const std::vector<std::int64_t> sizes = {3, 5, 10};
    std::mt19937_64 rng(20261216);
    std::vector<std::vector<std::vector<GivenInput>>> layouts(sizes.size());
    for (std::size_t s = 0; s < sizes.size(); ++s)
        for (int k = 0; k < 200; ++k)
            layouts[s].push_back(k % 2 == 0 ? light_point_across_a_segments_end(sizes[s], rng)
                                            : near_tie_or_flat_segment(sizes[s], k % 4 == 1, rng));
    spread_of_answer_times(state, sizes, layouts);
}
BENCHMARK(BM_WeberSegmentEndsSpread)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
