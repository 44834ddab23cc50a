// The regular-expression operations on the sizes the engine meets: a cached
// compile lookup (what every fixed pattern costs after its first use on a
// thread), a first compile, a search for a short pattern in a 1 KB text, and
// a substitution over a 1 KB text.
#include <benchmark/benchmark.h>

#include <string>

#include "pyre/compiled_pattern.h"
#include "pyre/matching.h"
#include "pyre/split_sub.h"

namespace {

using namespace ko::pyre;

// About 1 KB of maths-like text with one "sin**2(" near the end.
std::string kilobyte_text() {
    std::string text;
    while (text.size() < 1000)
        text += "3 x + 2 (y - 1) * t ";
    text += "sin**2(x)";
    return text;
}

const char* const FUNCTION_POWER = "\\b(sin|cos|tan)\\s*\\*\\*\\s*(\\d+)\\s*\\(";

void BM_CompileCached(benchmark::State& state) {
    const std::string pattern = FUNCTION_POWER;
    benchmark::DoNotOptimize(re_compile(pattern, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(re_compile(pattern, 0));
}
BENCHMARK(BM_CompileCached);

// A pattern never seen before on this thread: translation, four engine
// compilations and the cache insertion.
void BM_CompileFirst(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string pattern = std::string(FUNCTION_POWER) + "|q" + std::to_string(n++);
        benchmark::DoNotOptimize(re_compile(pattern, 0));
    }
}
BENCHMARK(BM_CompileFirst);

void BM_Search1K(benchmark::State& state) {
    const PatternRef p = *re_compile(FUNCTION_POWER, 0);
    const std::string text = kilobyte_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(re_dispatch(*p, MatchMethod::Search, text, 0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Search1K);

// Implicit products: a digit followed by a letter or "(" (~100 matches).
void BM_Sub1K(benchmark::State& state) {
    const PatternRef p = *re_compile("(\\d)\\s*(?![eE][-+]?\\d)([A-Za-z(])", 0);
    const std::string text = kilobyte_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(re_sub(*p, "\\1*\\2", text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Sub1K);

// Every run of letters, as the maths reader's name pass collects them.
void BM_CollectNames1K(benchmark::State& state) {
    const PatternRef p = *re_compile("[A-Za-z_]+", 0);
    const std::string text = kilobyte_text();
    for (auto _ : state)
        benchmark::DoNotOptimize(collect_matches(*p, text));
}
BENCHMARK(BM_CollectNames1K);

}  // namespace
