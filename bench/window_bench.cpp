// The window on the offscreen driver (EGL on Mesa): from opening to the first
// presented frame, frames of the overview and of a long search list, and the
// memory the window's state takes above a bare SDL window that has drawn.
// Skipped where no video driver starts.
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "search/search_model.h"
#include "frame_timing.h"
#include "shell/window_runner.h"

namespace {

using korvel::bench::seconds_since;
using korvel::desktop::Window;

std::unique_ptr<Window> open_window() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = Window::open({.theme = "light"});
    return window ? std::move(*window) : nullptr;
}

double resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Run first, so the bare window's libraries and driver are what the second
// measure starts from.
void BM_MemoryAboveBareWindow(benchmark::State& state) {
    for (auto _ : state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no video driver");
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_Window* bare = SDL_CreateWindow("bare", 0, 0, 1320, 860, SDL_WINDOW_OPENGL);
        SDL_GLContext context = SDL_GL_CreateContext(bare);
        for (int i = 0; i < 5; ++i) {
            glClearColor(0.5F, 0.5F, 0.5F, 1.0F);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(bare);
        }
        const double bare_mb = resident_mb();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(bare);
        SDL_Quit();

        std::unique_ptr<Window> window = open_window();
        (void)korvel::desktop::search_model("energy", 1);
        for (int i = 0; i < 10; ++i)
            window->draw_frame();
        state.counters["bare_window_mb"] = bare_mb;
        state.counters["overview_mb"] = resident_mb();
        state.counters["above_bare_mb"] = resident_mb() - bare_mb;
    }
}
BENCHMARK(BM_MemoryAboveBareWindow)->Iterations(1);

void BM_OpenToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Window> window = open_window();
        if (!window) {
            state.SkipWithError("no video driver");
            return;
        }
        window->draw_frame();
        glFinish();
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(BM_OpenToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Frame times of one view, with the median and the 99th percentile as counters.
void frames(benchmark::State& state, const char* search) {
    std::unique_ptr<Window> window = open_window();
    if (!window) {
        state.SkipWithError("no video driver");
        return;
    }
    window->app().search_text = search;
    (void)korvel::desktop::search_model("energy", 1);  // the warm-up's work, done before timing
    for (int i = 0; i < 5; ++i)
        window->draw_frame();
    korvel::bench::time_frames(state, *window);
    state.counters["hits"] = static_cast<double>(korvel::desktop::search_model(search, 60).size());
}

void BM_OverviewFrame(benchmark::State& state) {
    frames(state, "");
}
BENCHMARK(BM_OverviewFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_SearchListFrame(benchmark::State& state) {
    frames(state, "time");  // 52 hits, the longest list a word gives here
}
BENCHMARK(BM_SearchListFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
}  // namespace
