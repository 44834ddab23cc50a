// Hot paths of the procedure runtime: 64-bit int addition, float
// multiplication, a mixed int/float comparison and building a dict of floats
// by item assignment; each beside the plain machine operation it wraps.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "py/arithmetic.h"
#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/item_assignment.h"
#include "py/str_value.h"

namespace {

using namespace ko::py;

void BM_IntAdd(benchmark::State& state) {
    RuntimeValue a = int_value(12345);
    const RuntimeValue b = int_value(7);
    for (auto _ : state) {
        auto r = value_add(a, b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_IntAdd);

void BM_MachineIntAdd(benchmark::State& state) {
    long a = 12345;
    long b = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(a + b);
    }
}
BENCHMARK(BM_MachineIntAdd);

void BM_FloatMul(benchmark::State& state) {
    const RuntimeValue a = float_value(1.0000001);
    const RuntimeValue b = float_value(0.999);
    for (auto _ : state) {
        auto r = value_mul(a, b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_FloatMul);

void BM_MixedIntFloatLess(benchmark::State& state) {
    const RuntimeValue a = int_value(3);
    const RuntimeValue b = float_value(3.5);
    for (auto _ : state) {
        auto r = value_lt(a, b);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_MixedIntFloatLess);

void BM_MixedIntFloatEq(benchmark::State& state) {
    const RuntimeValue a = int_value(3);
    const RuntimeValue b = float_value(3.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(value_eq(a, b));
}
BENCHMARK(BM_MixedIntFloatEq);

// A procedure's dict of outputs: `entries` str keys with float values, set one
// by one (each set_item scans the keys so far).
void BM_DictOfFloatsBuild(benchmark::State& state) {
    const auto entries = static_cast<int>(state.range(0));
    std::vector<RuntimeValue> keys;
    for (int i = 0; i < entries; ++i)
        keys.push_back(new_str_value("output_" + std::to_string(i)));
    for (auto _ : state) {
        RuntimeValue dict = new_dict_value({});
        for (int i = 0; i < entries; ++i) {
            auto status = set_item(dict, keys[static_cast<std::size_t>(i)], float_value(i * 0.5));
            benchmark::DoNotOptimize(status);
        }
        benchmark::DoNotOptimize(dict);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_DictOfFloatsBuild)->Arg(8)->Arg(32);

}  // namespace
