// The number texts on the hot paths: the shortest float text, 12 significant
// digits (every procedure output), and the two commonest format specifications.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pyfmt/float_format.h"
#include "pyfmt/float_repr.h"
#include "pyfmt/format_sig.h"

namespace {

// A fixed spread of magnitudes and digit counts, so no single branch dominates.
std::vector<double> sample_doubles() {
    std::vector<double> values;
    // The fixed seed makes each run format the same values, so timings stay comparable.
    std::uint64_t state = 12345;
    for (int i = 0; i < 1024; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The top 53 bits fill a double's significand exactly; scaling by 2^-53 gives a value in
        // [0, 1).
        const double unit = static_cast<double>(state >> 11) * 0x1.0p-53;
        // The remainder 0..23 becomes a power of ten from -8 to 15. The cast comes before the
        // subtraction, which would wrap in unsigned arithmetic.
        const int scale = static_cast<int>((state >> 3) % 24) - 8;
        double x = unit;
        for (int s = 0; s < scale; ++s)
            x *= 10.0;
        for (int s = 0; s > scale; --s)
            x /= 10.0;
        values.push_back(i % 2 == 0 ? x : -x);
    }
    return values;
}

const std::vector<double>& doubles() {
    static const std::vector<double> values = sample_doubles();
    return values;
}

void BM_FloatRepr(benchmark::State& state) {
    std::size_t i = 0;
    // Masking with 1023 wraps the index only because sample_doubles makes 1024 values, a power of
    // two; change both together.
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyfmt::float_repr(doubles()[i++ & 1023]));
}
BENCHMARK(BM_FloatRepr);

// Procedure results: the same doubles rounded to 12 significant digits.
const std::vector<double>& results() {
    // Going through text and back gives the double nearest each 12-digit decimal, so its shortest
    // text is short too. One output per input keeps the size at 1024 for the mask.
    static const std::vector<double> values = [] {
        std::vector<double> rounded;
        for (double x : doubles())
            rounded.push_back(std::stod(ko::pyfmt::format_sig(x, 12)));
        return rounded;
    }();
    return values;
}

void BM_FloatReprOfResults(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyfmt::float_repr(results()[i++ & 1023]));
}
BENCHMARK(BM_FloatReprOfResults);

void BM_FormatSig12(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyfmt::format_sig(doubles()[i++ & 1023], 12));
}
BENCHMARK(BM_FormatSig12);

// Same inputs and digit count as BM_FormatSig12, but requested through a specification string.
void BM_FormatFloat12g(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyfmt::format_float(doubles()[i++ & 1023], ".12g"));
}
BENCHMARK(BM_FormatFloat12g);

// Inputs just under 1e15 need four group separators, while tiny ones round to zero at two
// decimals.
void BM_FormatFloatGrouped2f(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::pyfmt::format_float(doubles()[i++ & 1023], ",.2f"));
}
BENCHMARK(BM_FormatFloatGrouped2f);

}  // namespace
