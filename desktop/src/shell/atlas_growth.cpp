#include "shell/atlas_growth.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "operations/worker_thread.h"

namespace korvel::desktop {

// What a worker hands back. The worker keeps its share until it ends, so a
// window closed during a build leaves the atlas to be freed by the worker.
struct AtlasGrowth::Build {
    std::vector<char32_t> typed;
    std::mutex guard;
    bool finished = false;
    std::optional<WindowAtlas> atlas;  // absent when the build failed
};

AtlasGrowth::AtlasGrowth(std::function<void()> wake) : wake_(std::move(wake)) {}

AtlasGrowth::~AtlasGrowth() = default;

void AtlasGrowth::ask_for(std::string_view texts) {
    if (build_) return;  // what it lacks is asked for again once it is in
    std::vector<char32_t> wanted = glyphs_to_add(texts, typed_);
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
            std::scoped_lock lock(build->guard);
            build->atlas = std::move(made);
            build->finished = true;
        }
        wake();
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

}  // namespace korvel::desktop
