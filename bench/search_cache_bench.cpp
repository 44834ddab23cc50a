// The side panel searches on every frame with the same query and limit, so
// what a frame pays is an answer from the search cache: one comparison and a
// copy of its 60 hits.
#include <benchmark/benchmark.h>

#include <string>

#include "data/model_index.h"
#include "search/search_model.h"

namespace {

using namespace korvel::desktop;

constexpr std::size_t PANEL_LIMIT = 60;

// The engine's answer for a query that fills the panel: the index's first 60
// capabilities, with its names and topics, scored in falling order.
std::string full_panel_answer() {
    std::string json = "[";
    std::size_t count = 0;
    for (const IndexTopic& topic : model_index().front().topics)
        for (const IndexCap& cap : topic.caps) {
            if (count == PANEL_LIMIT) break;
            json += (count == 0 ? "" : ",");
            json += R"({"key":")" + cap.key + R"(","name":")" + cap.name + R"(","topic":")" + topic.name +
                    R"(","score":)" + std::to_string(100 - count) + "}";
            ++count;
        }
    return json + "]";
}

void BM_SearchModelFromCache(benchmark::State& state) {
    const std::string answer = full_panel_answer();
    const CapabilitySearch engine = [&](std::string_view, std::size_t) { return answer; };
    const std::string_view query = "rate of the panel ";
    if (search_model_with(query, PANEL_LIMIT, engine).size() != PANEL_LIMIT) {
        state.SkipWithError("the answer does not fill the panel");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(search_model_with(query, PANEL_LIMIT, engine));
}
BENCHMARK(BM_SearchModelFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace
