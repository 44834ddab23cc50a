// Timing the window's frames for the benchmarks: each frame drawn and
// finished by the GPU, reported as Google Benchmark's manual time, with the
// median and the 99th percentile as counters.
#pragma once

#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "shell/window_runner.h"

namespace korvel::bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// One frame per iteration of `state`.
inline void time_frames(benchmark::State& state, desktop::Window& window) {
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.draw_frame();
        glFinish();
        times.push_back(seconds_since(start) * 1000.0);
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
}

}  // namespace korvel::bench
