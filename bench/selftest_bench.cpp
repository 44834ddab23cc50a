// The whole self-test on the carried model, as --selftest runs it: one
// iteration (the engine's data and the reader's index are built on the way,
// as in the program), the report kept only for its slowest capability.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "selftest/run_selftest.h"

namespace {

// The slowest capability's milliseconds in the SUMMARY line.
double slowest_ms(const std::string& report) {
    const std::size_t at = report.find("slowest=");
    return at == std::string::npos ? -1.0 : std::stod(report.substr(at + 8));
}

void BM_SelftestCarriedModel(benchmark::State& state) {
    std::string report;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(korvel::desktop::run_selftest(out, err));
        report = out.str();
    }
    state.counters["slowest_ms"] = slowest_ms(report);
}
BENCHMARK(BM_SelftestCarriedModel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
