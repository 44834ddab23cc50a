// Frames of a capability page on the offscreen driver (EGL on Mesa): the M/M/1
// queue with its typeset formula and conditions, its form, six result rows and
// its figures, laid out again in every frame. Skipped where no video driver starts.
#include <benchmark/benchmark.h>

#include <SDL_opengl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "frame_timing.h"
#include "shell/window_runner.h"

namespace {

using korvel::desktop::Window;

void BM_QueuePageFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto opened = Window::open({.open = "industrial_engineering/ie_mm1_queue", .theme = "dark"});
    if (!opened) {
        state.SkipWithError("no video driver");
        return;
    }
    std::unique_ptr<Window> window = std::move(*opened);
    korvel::desktop::DesktopApp& app = window->app();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (open_page(app)->busy && std::chrono::steady_clock::now() < deadline) {
        window->draw_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 5; ++i) window->draw_frame();
    korvel::bench::time_frames(state, *window);
    state.counters["rows"] = static_cast<double>(open_page(app)->result->rows.size());
    state.counters["figures"] = static_cast<double>(open_page(app)->figures.size());
}
BENCHMARK(BM_QueuePageFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
