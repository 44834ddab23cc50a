// A capability computed end to end on the carried model: compute_capability
// reads and checks the inputs, the dispatcher runs the procedure, its wrapper
// runs it again and compares both runs, and the result is built. Beside it the
// registry alone (dispatch, both runs, the check) and the 12-digit finishing
// of one float.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/input_value.h"
#include "engine/native_solve.h"
#include "lib/engine_pack.h"
#include "procedures/dispatch.h"
#include "procedures/result_finishing.h"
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

}  // namespace
