// The characters the user types, joined to the window's font atlas without
// stalling a frame: an atlas holding them is built on a worker while the
// window keeps drawing (they show as the fallback glyph meanwhile), then
// swapped in between two frames. One build runs at a time; characters typed
// during it go into the next. Only the atlas in use and the one being built
// exist, each with its own glyph ranges: nothing superseded is kept.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "fonts/install_fonts.h"

struct ImGuiIO;

namespace korvel::desktop {

class AtlasGrowth {
  public:
    // `wake` is called on the worker when an atlas is ready, to have a frame drawn.
    explicit AtlasGrowth(std::function<void()> wake);
    // Waits for a build still running: the toolkit context and the window it
    // wakes must outlive it.
    ~AtlasGrowth();
    AtlasGrowth(const AtlasGrowth&) = delete;
    AtlasGrowth& operator=(const AtlasGrowth&) = delete;

    // Main thread, between frames: starts a build for the characters of
    // `texts` the atlas in use lacks and a text face has, unless one runs.
    void ask_for(std::string_view texts);

    // The atlas built and waiting to be swapped in, its pixels ready for the
    // renderer; nullptr while none is. A build that failed is dropped here,
    // so that its characters are asked for again.
    [[nodiscard]] const ImFontAtlas* built();

    // Main thread, between frames, once the renderer has let go of the
    // texture of the atlas in use: the built atlas becomes the context's
    // (io.Fonts) and the one it replaces is freed. Nothing when none waits.
    void swap_into(ImGuiIO& io);

    // Main thread, between frames, when the renderer cannot take the built
    // atlas's texture: the built atlas is dropped, the one in use stays, and
    // the characters it would have added are not asked for again. They stay
    // the fallback glyph rather than turn the window's text to garbage.
    void refuse();

    // The characters beyond the program's own that the atlas in use holds, sorted.
    [[nodiscard]] const std::vector<char32_t>& typed() const { return typed_; }

  private:
    struct Build;
    std::function<void()> wake_;
    std::vector<char32_t> typed_;
    std::vector<char32_t> refused_;       // sorted
    std::vector<ImWchar> ranges_in_use_;  // the swapped-in atlas points into them
    std::shared_ptr<Build> build_;        // shared with its worker; empty when none runs
};

}  // namespace korvel::desktop
