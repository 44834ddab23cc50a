#include "lib/pack_guard.h"

#include <utility>

#include "lib/fatal_stop.h"
#include "procedures/debug_text.h"

namespace ie {

const ko::pack::EnginePack& PackGuard::get() {
    if (state_.load(std::memory_order_acquire) == State::Built) [[likely]]
        return *pack_;
    return build_or_wait();
}

const ko::pack::EnginePack& PackGuard::build_or_wait() {
    State seen = state_.load(std::memory_order_acquire);
    for (;;) {
        if (seen == State::Built) return *pack_;
        if (seen == State::Building) {
            state_.wait(State::Building, std::memory_order_acquire);
            seen = state_.load(std::memory_order_acquire);
            continue;
        }
        // Not built, or a build that failed: this thread builds, unless another
        // thread claims the build first.
        if (state_.compare_exchange_weak(seen, State::Building, std::memory_order_acquire)) break;
    }

    const ko::pack::EnginePack* pack = nullptr;
    try {
        std::expected<ko::pack::EnginePack, std::string> loaded = load_();
        if (!loaded)
            throw FatalStop(std::string(stop_text_) + ": " +
                            procedures::quoted_literal(loaded.error()));
        // Never freed: detached workers may still read the pack while the process ends.
        auto* built = new ko::pack::EnginePack(std::move(*loaded));
        built->native = slot_;
        pack = built;
    } catch (...) {
        // Whatever stopped the build, the waiters wake and the next caller tries again.
        state_.store(State::Failed, std::memory_order_release);
        state_.notify_all();
        throw;
    }
    pack_ = pack;
    state_.store(State::Built, std::memory_order_release);
    state_.notify_all();
    return *pack;
}

}  // namespace ie
