#include "shell/atlas_growth.h"

#include <imgui.h>

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "operations/worker_thread.h"

namespace korvel::desktop {

// What a worker hands back.
struct AtlasGrowth::Build {
    std::vector<char32_t> typed;
    std::mutex guard;
    std::condition_variable finished_signal;
    bool finished = false;  // and the window woken: the worker touches nothing of it any more
    std::optional<WindowAtlas> atlas;  // absent when the build failed
};

AtlasGrowth::AtlasGrowth(std::function<void()> wake) : wake_(std::move(wake)) {}

// A window closed during a build waits for it: the toolkit's allocator, which
// the build calls, counts into the toolkit context the window is about to
// destroy, and the wake pushes an event into a queue about to be shut. The
// atlas made is freed here, while that context still exists.
AtlasGrowth::~AtlasGrowth() {
    if (!build_) return;
    std::unique_lock lock(build_->guard);
    build_->finished_signal.wait(lock, [&] { return build_->finished; });
    build_->atlas.reset();
}

void AtlasGrowth::ask_for(std::string_view texts) {
    if (build_) return;  // what it lacks is asked for again once it is in
    std::vector<char32_t> wanted = glyphs_to_add(texts, typed_);
    std::erase_if(wanted, [&](char32_t c) { return std::ranges::binary_search(refused_, c); });
    if (wanted.empty()) return;
    auto build = std::make_shared<Build>();
    std::ranges::merge(typed_, wanted, std::back_inserter(build->typed));
    const bool started = start_worker_thread([build, wake = wake_] {
        std::optional<WindowAtlas> made;
        try {
            made = build_window_atlas(build->typed);
        } catch (const std::bad_alloc&) {
            // the characters stay the fallback glyph until the next attempt
        }
        {
            // The window is woken under the lock: once it sees the build
            // finished, the worker calls nothing of the window's any more.
            std::scoped_lock lock(build->guard);
            build->atlas = std::move(made);
            wake();
            build->finished = true;
        }
        build->finished_signal.notify_all();
    });
    if (started) build_ = std::move(build);
}

const ImFontAtlas* AtlasGrowth::built() {
    if (!build_) return nullptr;
    std::scoped_lock lock(build_->guard);
    if (!build_->finished) return nullptr;
    if (!build_->atlas) {
        build_.reset();
        return nullptr;
    }
    return build_->atlas->atlas.get();
}

void AtlasGrowth::swap_into(ImGuiIO& io) {
    if (built() == nullptr) return;
    std::shared_ptr<Build> build = std::exchange(build_, nullptr);
    WindowAtlas& made = *build->atlas;
    ImFontAtlas* replaced = std::exchange(io.Fonts, made.atlas.release());
    IM_DELETE(replaced);
    ranges_in_use_ = std::move(made.text_ranges);
    typed_ = std::move(build->typed);
}

void AtlasGrowth::refuse() {
    if (built() == nullptr) return;
    const std::shared_ptr<Build> build = std::exchange(build_, nullptr);
    std::vector<char32_t> added;
    std::ranges::set_difference(build->typed, typed_, std::back_inserter(added));
    std::vector<char32_t> refused;
    std::ranges::merge(refused_, added, std::back_inserter(refused));
    refused_ = std::move(refused);
    build->atlas.reset();
}

}  // namespace korvel::desktop
