// Runtime values out as JSON: float results (the commonest outputs of a
// procedure), whole ones and ones with a fraction of up to 12 digits.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "py/value.h"
#include "pyedge/value_to_json.h"

namespace {

constexpr std::array<double, 4> WHOLE_RESULTS = {200.0, 6.0, -600.0, 1200.0};
constexpr std::array<double, 4> FRACTION_RESULTS = {0.166666666667, 1224.74487139,
                                                    0.000123456789012, -37.5};

void float_values_to_json(benchmark::State& state, const std::array<double, 4>& results) {
    std::vector<ko::py::RuntimeValue> values;
    for (double x : results)
        values.push_back(ko::py::RuntimeValue::of_float(x));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyedge::value_to_json(values[i++ & 3]));
}

void BM_WholeFloatValueToJson(benchmark::State& state) {
    float_values_to_json(state, WHOLE_RESULTS);
}
BENCHMARK(BM_WholeFloatValueToJson);

void BM_FractionFloatValueToJson(benchmark::State& state) {
    float_values_to_json(state, FRACTION_RESULTS);
}
BENCHMARK(BM_FractionFloatValueToJson);

}  // namespace
