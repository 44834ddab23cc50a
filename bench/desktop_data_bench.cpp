// Reading the desktop's documents: the model index is read before the window
// opens, the display data in the frame that opens the first page, so each
// whole read is what one of those moments pays once.
#include <benchmark/benchmark.h>

#include "data/bundled_documents.h"
#include "data/model_index.h"
#include "data/pack_data.h"

namespace {

using namespace korvel::desktop;

void BM_ReadModelIndex(benchmark::State& state) {
    const std::vector<std::string_view> carried{"industrial_engineering"};
    for (auto _ : state) benchmark::DoNotOptimize(read_model_index(model_index_text(), carried));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * model_index_text().size()));
}
BENCHMARK(BM_ReadModelIndex)->Unit(benchmark::kMillisecond);

void BM_ReadPackData(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read_pack_data(display_data_text()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * display_data_text().size()));
}
BENCHMARK(BM_ReadPackData)->Unit(benchmark::kMillisecond);

}  // namespace
