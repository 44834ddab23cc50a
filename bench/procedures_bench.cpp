// A capability computed end to end on the carried model: compute_capability
// reads and checks the inputs, the dispatcher runs the procedure, its wrapper
// runs it again and compares both runs, and the result is built. Beside it the
// registry alone (dispatch, both runs, the check) and the 12-digit finishing
// of one float, and the list layer's general and fast roads over float lists.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/input_value.h"
#include "engine/native_solve.h"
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

}  // namespace
