#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "pyre/engine.h"

namespace ko::pyre::detail {
namespace {

// Compute workers are detached: one may still compile or search a pattern
// while the process runs its static destructors at exit, so the engine's
// shared settings must never be freed. This handler is registered before any
// test runs, so it runs after every static object built during the tests has
// been destroyed, and then uses the engine. A failure ends the process with a
// nonzero status (a freed setting is also reported by the address sanitizer).
void use_the_engine_after_static_destruction() {
    auto code = engine_compile("a+b");
    if (!code) _exit(3);
    EngineSearch search(**code, "xaab");
    auto found = search.find(0);
    if (!found || !*found || (*found)->whole().start != 1) _exit(3);
}

[[maybe_unused]] const int registered = std::atexit(use_the_engine_after_static_destruction);

TEST(EngineSettings, OutliveStaticDestructionAtExit) {
    // Builds the shared settings now, so their static lifetime starts after
    // the exit handler above was registered.
    auto code = engine_compile("a");
    ASSERT_TRUE(code.has_value());
    EngineSearch search(**code, "a");
    auto found = search.find(0);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->has_value());
}

}  // namespace
}  // namespace ko::pyre::detail
