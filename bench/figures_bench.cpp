// The figures of every worked example that computes, built as the desktop's
// figure run builds them: the answer taken from the compute bridge's cache,
// the default run cap, and a clock that never stops the builder (so every case
// does its full work whatever the machine's load). The builder's own time is
// the total less the re-runs, which the compute hook times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "coerce/given_value.h"
#include "engine/native_solve.h"
#include "figures/build_figures.h"
#include "json/reader.h"
#include "lib/engine_pack.h"
#include "py/step_budget.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Example {
    std::string key;
    std::vector<ko::coerce::GivenInput> inputs;
    ko::figures::CachedAnswer answer;
};

// The worked example of a capability file as the form sends it: every value
// its text, in the declared order, inputs without an example left out.
std::optional<Example> read_example(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto document = ko::json::parse(text.str());
    const ko::json::Object* capability = document ? document->as_object() : nullptr;
    if (!capability) return std::nullopt;
    const ko::json::Value* key = capability->find("key");
    const ko::json::Value* example = capability->find("example");
    const ko::json::Value* declared = capability->find("inputs");
    if (!key || !key->as_string() || !example || !example->as_object() || !declared ||
        !declared->as_array())
        return std::nullopt;
    Example found{*key->as_string(), {}, {}};
    for (const ko::json::Value& input : *declared->as_array()) {
        const ko::json::Value* symbol = input.as_object() ? input.as_object()->find("symbol") : nullptr;
        if (!symbol || !symbol->as_string()) continue;
        const ko::json::Value* value = example->as_object()->find(*symbol->as_string());
        if (value && value->as_string())
            found.inputs.push_back({*symbol->as_string(), ko::coerce::GivenValue::text(*value->as_string())});
    }
    return found;
}

void build(benchmark::State& state, const Example& example) {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    Clock::duration compute_time{};
    std::uint64_t reruns = 0;
    ko::figures::RunnerHooks hooks = ko::figures::frozen_clock_hooks();
    hooks.compute = [&](const ko::pack::EnginePack& model, std::string_view key,
                        std::span<const ko::coerce::GivenInput> inputs,
                        const std::optional<std::string>& target) {
        const Clock::time_point start = Clock::now();
        ko::engine::ComputeResult result = ko::engine::compute_capability(model, key, inputs, target);
        compute_time += Clock::now() - start;
        ++reruns;
        return result;
    };
    Clock::duration total{};
    std::size_t figures = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::vector<ko::figures::Figure> drawn =
            ko::figures::build_figures(pack, example.key, example.inputs, std::nullopt, std::nullopt,
                                       std::nullopt, example.answer, hooks);
        total += Clock::now() - start;
        figures = drawn.size();
        benchmark::DoNotOptimize(drawn);
    }
    using Counter = benchmark::Counter;
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    state.counters["reruns"] = Counter(static_cast<double>(reruns), Counter::kAvgIterations);
    state.counters["figures"] = static_cast<double>(figures);
    state.counters["builder_us"] = Counter(us(total - compute_time), Counter::kAvgIterations);
}

// One case per worked example that computes, found before the benchmarks run.
bool register_examples() {
    const ko::pack::EnginePack& pack = ie::engine_pack();
    std::vector<std::filesystem::path> paths;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(KO_CAPABILITIES_DIR))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        std::optional<Example> example = read_example(path);
        if (!example) continue;
        const std::uint64_t before = ko::py::step_counter();
        example->answer.result =
            ko::engine::compute_capability(pack, example->key, example->inputs, std::nullopt);
        example->answer.steps = ko::py::step_counter() - before;
        if (example->answer.result.outcome != "SOLVED") continue;
        benchmark::RegisterBenchmark(("BM_BuildFigures/" + example->key).c_str(),
                                     [example = *example](benchmark::State& state) {
                                         build(state, example);
                                     });
    }
    return true;
}

const bool REGISTERED = register_examples();

}  // namespace
