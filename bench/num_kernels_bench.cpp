// The maths kernels the procedures call most: gamma and log-gamma by Lanczos,
// erf, the standard normal cdf and inverse cdf (AS 241), and a binomial
// coefficient on the native path; the normal cdf and inverse cdf also through
// the entry point on values that the procedures call. Inputs cycle through a small table so that
// every branch of each kernel is timed, not one cached value.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "num/comb.h"
#include "num/gamma.h"
#include "num/math_functions.h"
#include "num/normal_dist.h"
#include "py/value.h"
#include "pymath/normal_dist_value.h"

namespace {

constexpr std::array<double, 8> GAMMA_ARGS = {0.5, 2.5, 4.75, 7.3, 33.25, 150.5, -2.5, -40.25};
constexpr std::array<double, 8> ERF_ARGS = {-3.0, -1.2, -0.3, 0.01, 0.4, 1.1, 2.6, 5.5};
constexpr std::array<double, 8> PROBABILITIES = {0.5, 0.975, 0.025, 0.9, 1e-6, 0.999, 0.3, 1e-300};

template <std::size_t N>
double next_arg(const std::array<double, N>& args, std::size_t& i) {
    const double x = args[i];
    i = (i + 1) % N;
    return x;
}

void BM_Gamma(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::gamma_f64(next_arg(GAMMA_ARGS, i)));
}
BENCHMARK(BM_Gamma);

void BM_Lgamma(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::lgamma_f64(next_arg(GAMMA_ARGS, i)));
}
BENCHMARK(BM_Lgamma);

void BM_Erf(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ko::num::apply_math_function(ko::num::MathFunction::Erf, next_arg(ERF_ARGS, i)));
}
BENCHMARK(BM_Erf);

void BM_NormalCdf(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::normal_cdf(next_arg(ERF_ARGS, i), 0.0, 1.0));
}
BENCHMARK(BM_NormalCdf);

void BM_NormalInvCdf(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ko::num::normal_inv_cdf(next_arg(PROBABILITIES, i), 0.0, 1.0));
}
BENCHMARK(BM_NormalInvCdf);

// The same calls as the procedures make them: a float value in, the method
// chosen by name, the parameters read and checked, a float value out.
template <std::size_t N>
void normal_dist_on_values(benchmark::State& state, const char* method,
                           const std::array<double, N>& args) {
    std::array<ko::py::RuntimeValue, N> values;
    for (std::size_t k = 0; k < N; ++k)
        values[k] = ko::py::float_value(args[k]);
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = ko::pymath::invoke_normal_dist(method, values[i]);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % N;
    }
}

void BM_InvokeNormalDistCdf(benchmark::State& state) {
    normal_dist_on_values(state, "cdf", ERF_ARGS);
}
BENCHMARK(BM_InvokeNormalDistCdf);

void BM_InvokeNormalDistInvCdf(benchmark::State& state) {
    normal_dist_on_values(state, "inv_cdf", PROBABILITIES);
}
BENCHMARK(BM_InvokeNormalDistInvCdf);

void BM_Comb60Choose30(benchmark::State& state) {
    std::int64_t n = 60;
    for (auto _ : state) {
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(ko::num::comb_i64(n, 30));
    }
}
BENCHMARK(BM_Comb60Choose30);

}  // namespace
