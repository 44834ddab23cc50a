// The capability search over the carried model, as the side panel runs it
// whenever the query changes: a finished word, a word being typed, a misspelt
// one, and a key spelt out. The index is built before timing starts.
#include <benchmark/benchmark.h>

#include <string>

#include "ask/capability_search.h"
#include "lib/engine_pack.h"

namespace {

void search(benchmark::State& state, const char* query, std::size_t limit) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    (void)ko::ask::search_capabilities(pack, "energy", 1);  // as the warm-up worker does
    for (auto _ : state) {
        std::string hits = ko::ask::search_capabilities(pack, query, limit);
        benchmark::DoNotOptimize(hits);
    }
}

void BM_SearchFinishedWords(benchmark::State& state) {
    search(state, "economic order quantity ", 60);
}
BENCHMARK(BM_SearchFinishedWords);

void BM_SearchWordBeingTyped(benchmark::State& state) {
    search(state, "inventory turn", 60);
}
BENCHMARK(BM_SearchWordBeingTyped);

void BM_SearchMisspelt(benchmark::State& state) {
    search(state, "forcasting exponentail smoothng ", 60);
}
BENCHMARK(BM_SearchMisspelt);

void BM_SearchKey(benchmark::State& state) {
    search(state, "ie eoq", 20);
}
BENCHMARK(BM_SearchKey);

// Twelve words, the most a query uses, the last one being typed.
void BM_SearchLongQuery(benchmark::State& state) {
    search(state, "queue servers waiting time cost arrival service rate staffing level target wai",
           60);
}
BENCHMARK(BM_SearchLongQuery);

}  // namespace
