// The shortest round-trip text of a double against snprintf("%.17g"), and the
// strict reader against plain std::from_chars, on the same inputs; the shortest
// digits and the 12-digit rounding on procedure results (doubles already rounded
// to 12 significant digits) and on arbitrary doubles.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "num/decimal_text.h"
#include "num/significant_digits.h"

namespace {

// 1024 doubles over magnitudes 1e-8 .. 1e15, both signs: arbitrary ones, and
// the same rounded to 12 significant digits as results are.
std::array<double, 1024> sample_doubles(bool rounded_to_12) {
    std::array<double, 1024> values{};
    std::uint64_t state = 12345;
    for (double& x : values) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double unit = static_cast<double>(state >> 11) * 0x1.0p-53;
        const int scale = static_cast<int>((state >> 3) % 24) - 8;
        x = unit;
        for (int s = 0; s < scale; ++s)
            x *= 10.0;
        for (int s = 0; s > scale; --s)
            x /= 10.0;
        if ((state >> 2) & 1) x = -x;
        if (rounded_to_12) {
            char text[32];
            std::snprintf(text, sizeof text, "%.12g", x);
            x = std::strtod(text, nullptr);
        }
    }
    return values;
}

const std::array<double, 1024>& results() {
    static const auto values = sample_doubles(true);
    return values;
}

const std::array<double, 1024>& arbitrary() {
    static const auto values = sample_doubles(false);
    return values;
}

void BM_ShortestDigitsOfResults(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::shortest_digits(results()[i++ & 1023]));
}
BENCHMARK(BM_ShortestDigitsOfResults);

void BM_ShortestDigitsOfArbitraryDoubles(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::shortest_digits(arbitrary()[i++ & 1023]));
}
BENCHMARK(BM_ShortestDigitsOfArbitraryDoubles);

void BM_RoundSignificant12(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::round_significant(arbitrary()[i++ & 1023], 12));
}
BENCHMARK(BM_RoundSignificant12);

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
