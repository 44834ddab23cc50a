// The one-time guard of a process-wide EnginePack: built on first use by
// whichever thread asks first, while the others sleep until the build ends;
// once built, never written, never freed, read by every thread without a lock.
//
// One atomic state word: not built -> being built -> built (for good), or ->
// failed when the build stops. Threads that find it being built sleep on the
// word (no spinning) and are woken when the build ends either way. A failed
// build is not final: the next caller, or a woken waiter, builds again (and
// with the same data fails the same way).
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <string>

#include "pack/engine_pack.h"

namespace ie {

class PackGuard {
  public:
    // Loads the pack, or says why it cannot.
    using Loader = std::expected<ko::pack::EnginePack, std::string> (*)();

    // `load` builds the pack; `slot` goes into its procedure slot before anyone
    // can see it; a failed load stops with `stop_text`, ": " and the loader's
    // error as a quoted string.
    constexpr PackGuard(Loader load, ko::pack::ProcedureSlot slot, const char* stop_text)
        : load_(load), slot_(slot), stop_text_(stop_text) {}
    PackGuard(const PackGuard&) = delete;
    PackGuard& operator=(const PackGuard&) = delete;

    // The pack, built first if need be. Throws FatalStop when this thread's
    // build fails. After the first build: one atomic read.
    [[nodiscard]] const ko::pack::EnginePack& get();

    // Whether the pack is built (for tests and diagnostics).
    [[nodiscard]] bool built() const {
        return state_.load(std::memory_order_acquire) == State::Built;
    }

  private:
    enum class State : std::uint8_t { NotBuilt, Building, Built, Failed };

    // The slow road: build, or wait for the thread that builds.
    const ko::pack::EnginePack& build_or_wait();

    Loader load_;
    ko::pack::ProcedureSlot slot_;
    const char* stop_text_;
    std::atomic<State> state_{State::NotBuilt};
    // Set once, before the state becomes Built (release); never freed.
    const ko::pack::EnginePack* pack_ = nullptr;
};

}  // namespace ie
