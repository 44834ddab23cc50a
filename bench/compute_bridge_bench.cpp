// The compute worker's road after Compute: the answer, then its figures as
// pixels at the window's scale, each on a fresh thread as the window starts
// one per computation. The answer and the figures reach the page in one
// message, so the whole road is the user's wait.
#include <benchmark/benchmark.h>

#include <thread>

#include "compute/compute_bridge.h"
#include "compute/figure_rasterizer.h"

namespace {

using namespace korvel::desktop;

const CarriedModel& carried() { return CARRIED_MODELS[0]; }

// A 520 x 340 figure of the worked example, drawn once.
const std::string& example_svg() {
    static const std::string svg = [] {
        const ComputeRun run = run_compute(carried(), *build_form("ie_mm1_queue"));
        return run_figures(carried().engine_pack, run.request_text, false, 1.0f).at(0).svg;
    }();
    return svg;
}

void BM_RasterizeFigureWarmThread(benchmark::State& state) {
    const std::string& svg = example_svg();
    benchmark::DoNotOptimize(korvel::desktop::rasterize_figure(svg, false, 2.0f));
    for (auto _ : state) benchmark::DoNotOptimize(korvel::desktop::rasterize_figure(svg, false, 2.0f));
}
BENCHMARK(BM_RasterizeFigureWarmThread)->Unit(benchmark::kMillisecond);

void BM_RasterizeFigureFreshThread(benchmark::State& state) {
    const std::string& svg = example_svg();
    for (auto _ : state)
        std::thread([&svg] { benchmark::DoNotOptimize(korvel::desktop::rasterize_figure(svg, false, 2.0f)); })
            .join();
}
BENCHMARK(BM_RasterizeFigureFreshThread)->Unit(benchmark::kMillisecond);

void BM_ComputeThenFiguresFreshThread(benchmark::State& state) {
    const ComputeForm form = *build_form("ie_mm1_queue");
    example_svg();  // the engine pack, the display data and the faces are set up once per process
    for (auto _ : state)
        std::thread([&form] {
            const ComputeRun run = run_compute(carried(), form);
            benchmark::DoNotOptimize(run_figures(carried().engine_pack, run.request_text, false, 2.0f));
        }).join();
}
BENCHMARK(BM_ComputeThenFiguresFreshThread)->Unit(benchmark::kMillisecond);

}  // namespace
