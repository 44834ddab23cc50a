// The per-thread constants behind decimal parsing and the general power.
//
// MPFR keeps its constants and tables in per-thread caches that it fills on
// first use. Compute workers are detached threads, so nothing frees those
// caches unless the thread does it on its way out: the first use on a thread
// registers a thread_local teardown that releases them.
#pragma once

namespace ko::mpf {

// Held for the duration of one parse or one general power; the first one on a
// thread registers the teardown.
class ConstantsInUse {
  public:
    ConstantsInUse();
    ConstantsInUse(const ConstantsInUse&) = delete;
    ConstantsInUse& operator=(const ConstantsInUse&) = delete;
    ~ConstantsInUse();
};

// Whether this thread's constants store is registered (for tests).
[[nodiscard]] bool constants_registered();

}  // namespace ko::mpf
