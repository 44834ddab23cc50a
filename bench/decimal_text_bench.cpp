// The shortest round-trip text of a double against snprintf("%.17g"), and the
// strict reader against plain std::from_chars, on the same inputs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>

#include "num/decimal_text.h"

namespace {

void BM_ShortestText(benchmark::State& state) {
    double v = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ko::num::shortest_text(v));
        v += 0.37;
    }
}
BENCHMARK(BM_ShortestText);

void BM_Snprintf17g(benchmark::State& state) {
    double v = 0.1;
    char buf[32];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.17g", v);
        benchmark::DoNotOptimize(buf);
        v += 0.37;
    }
}
BENCHMARK(BM_Snprintf17g);

void BM_ReadDecimal(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::read_decimal("-1234.5678e-3"));
}
BENCHMARK(BM_ReadDecimal);

void BM_FromChars(benchmark::State& state) {
    const char text[] = "-1234.5678e-3";
    for (auto _ : state) {
        double v;
        std::from_chars(text, text + sizeof text - 1, v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FromChars);

}  // namespace
