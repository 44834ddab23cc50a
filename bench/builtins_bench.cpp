// Builtins on the procedures' hot paths: sum() and sorted() of 1000 floats
// beside the plain loops they wrap, and a dict subscript by str key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "pybuiltins/sorting.h"
#include "pybuiltins/subscript.h"
#include "pybuiltins/sum_builtin.h"

namespace {

using namespace ko::py;
using namespace ko::pybuiltins;

// The fixed seed gives the same values on every call, so each builtin and its plain counterpart
// work on identical numbers, of both signs and in random order.
std::vector<double> random_doubles(std::size_t n) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> uniform(-1000.0, 1000.0);
    std::vector<double> values(n);
    for (double& v : values)
        v = uniform(rng);
    return values;
}

void BM_SumFloats1000(benchmark::State& state) {
    const RuntimeValue list = new_float_list_value(random_doubles(1000));
    for (auto _ : state) {
        auto r = builtin_sum(list);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SumFloats1000);

void BM_MachineSumDoubles1000(benchmark::State& state) {
    const std::vector<double> values = random_doubles(1000);
    for (auto _ : state) {
        // The sum starts anew in each iteration and is handed to DoNotOptimize, without which the
        // compiler could drop the whole loop as unused.
        double s = 0.0;
        for (double v : values)
            s += v;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_MachineSumDoubles1000);

void BM_SortedFloats1000(benchmark::State& state) {
    const RuntimeValue list = new_float_list_value(random_doubles(1000));
    for (auto _ : state) {
        auto r = builtin_sorted(list, false);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SortedFloats1000);

void BM_MachineStableSortDoubles1000(benchmark::State& state) {
    const std::vector<double> values = random_doubles(1000);
    for (auto _ : state) {
        // std::stable_sort works in place, so each iteration sorts a fresh copy; reusing one
        // vector would time already ordered input from the second iteration on. The copy is part
        // of the measured time.
        std::vector<double> copy = values;
        std::stable_sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_MachineStableSortDoubles1000);

// A dict of 32 str keys looked up by its middle key (a linear scan).
void BM_DictGetItemStrKey32(benchmark::State& state) {
    std::vector<DictEntry> entries;
    // Entries run from key_0 to key_31, so key_16 sits at index 16 and a scan from the front
    // passes 16 other keys first. Changing the number of entries means choosing the looked-up key
    // again.
    for (int i = 0; i < 32; ++i)
        entries.push_back({new_str_value("key_" + std::to_string(i)), float_value(i)});
    const RuntimeValue dict = new_dict_value(std::move(entries));
    const RuntimeValue key = new_str_value("key_16");
    for (auto _ : state) {
        auto r = get_item(dict, key);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DictGetItemStrKey32);

}  // namespace
