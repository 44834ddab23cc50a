// Runtime values out as JSON: a float result (the commonest output of a
// procedure).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "py/value.h"
#include "pyedge/value_to_json.h"

namespace {

// Results as procedures hand them back: whole numbers and 12-digit decimals.
constexpr std::array<double, 8> RESULTS = {200.0,  6.0,           0.166666666667,    600.0,
                                           1200.0, 1224.74487139, 0.000123456789012, -37.5};

void BM_FloatValueToJson(benchmark::State& state) {
    std::vector<ko::py::RuntimeValue> values;
    for (double x : RESULTS)
        values.push_back(ko::py::RuntimeValue::of_float(x));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyedge::value_to_json(values[i++ & 7]));
}
BENCHMARK(BM_FloatValueToJson);

}  // namespace
