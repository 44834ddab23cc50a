// Applications whose workers report to the test: every worker asks for one
// redraw when it has sent its message, so the redraws count finished workers.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "state/app_state.h"

namespace korvel::desktop::testing {

struct CountedApp {
    DesktopApp app;
    std::shared_ptr<std::atomic<int>> redraws = std::make_shared<std::atomic<int>>(0);

    CountedApp() {
        app.redraw = [count = redraws] { count->fetch_add(1); };
    }

    // True once `n` workers have sent their messages; false after a minute.
    bool wait_for_workers(int n) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (redraws->load() < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

// A finished figure with pixels of one colour.
inline FigureImage figure_named(std::string slug, std::uint8_t shade = 0) {
    auto pixels = std::make_shared<FigurePixels>();
    pixels->width = 1;
    pixels->height = 1;
    pixels->rgba = {shade, shade, shade, 255};
    return FigureImage{std::move(slug), "title", "caption", "not a drawing", std::move(pixels)};
}

}  // namespace korvel::desktop::testing
