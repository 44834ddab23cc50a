// The overview's question typed into the top bar's box on the offscreen driver
// (EGL on Mesa): from the Enter press to the end of the first frame that shows
// the answer, finished by the GPU. The first question of a window is reported
// apart from the median and the 99th percentile of the ones after it. Skipped
// where no video driver starts.
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "frame_timing.h"
#include "shell/window_runner.h"

namespace {

using korvel::bench::percentile;
using korvel::bench::seconds_since;
using korvel::desktop::DesktopApp;
using korvel::desktop::Window;

constexpr const char* QUESTION =
    "Break-even point with fixed costs = 10000, selling price = 25, variable cost per unit = 15.";

void push_enter(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&event);
}

void frame(Window& window) {
    window.handle_events(0);
    window.draw_frame();
}

// The question box holds the question and has the keyboard.
void type_question(Window& window) {
    for (bool down : {false, true, false}) {
        window.point(500.0F, 22.0F, down);
        frame(window);
    }
    window.release_pointer();
    // As a paste gives it: all in one frame, 31 bytes to a text event.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    for (const char* rest = QUESTION; *rest != '\0';) {
        const std::size_t n = std::min(std::strlen(rest), sizeof text.text.text - 1);
        std::memcpy(text.text.text, rest, n);
        text.text.text[n] = '\0';
        rest += n;
        SDL_PushEvent(&text);
    }
    frame(window);
}

bool answer_shown(const DesktopApp& app) {
    const korvel::desktop::CapabilityForm* page = korvel::desktop::open_page(app);
    return page != nullptr && !page->busy && page->result.has_value();
}

// Milliseconds from Enter to the end of the frame that drew the answer;
// `read_ms` from Enter to the end of the frame that opened the page.
double enter_to_answer(Window& window, double& read_ms) {
    read_ms = -1.0;
    DesktopApp& app = window.app();
    app.view = korvel::desktop::HomeView{};
    app.question_text.clear();
    app.last_reading.reset();
    frame(window);
    type_question(window);
    auto start = std::chrono::steady_clock::now();
    push_enter(SDL_KEYDOWN);
    push_enter(SDL_KEYUP);
    auto deadline = start + std::chrono::seconds(30);
    // Paced as the program's own loop paces its frames.
    do {
        window.handle_events(window.frame_wait_ms());
        window.draw_frame();
        if (read_ms < 0.0 && korvel::desktop::open_page(app) != nullptr)
            read_ms = seconds_since(start) * 1000.0;
    } while (!answer_shown(app) && std::chrono::steady_clock::now() < deadline);
    glFinish();
    return seconds_since(start) * 1000.0;
}

void BM_EnterToAnswerOnScreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto opened = Window::open({.theme = "light"});
    if (!opened) {
        state.SkipWithError("no video driver");
        return;
    }
    std::unique_ptr<Window> window = std::move(*opened);
    for (int i = 0; i < 5; ++i)
        frame(*window);
    double read_ms = 0.0;
    const double first_ms = enter_to_answer(*window, read_ms);
    if (!answer_shown(window->app())) {
        state.SkipWithError("no answer within 30 s");
        return;
    }
    std::vector<double> times;
    std::vector<double> reads;
    for (auto _ : state) {
        times.push_back(enter_to_answer(*window, read_ms));
        reads.push_back(read_ms);
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["first_ms"] = first_ms;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["read_median_ms"] = percentile(reads, 0.5);
}
BENCHMARK(BM_EnterToAnswerOnScreen)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
