// The one-time guard of the engine's model: one build, waiting threads, retry
// after a failed build, and the pack the program carries.
#include "lib/pack_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lib/engine_pack.h"
#include "lib/fatal_stop.h"
#include "procedures/dispatch.h"

namespace ie {
namespace {

using ko::pack::EnginePack;

// Counts the calls of the three loaders below. It is shared by the tests, so each one that uses it
// first sets it to 0, and it is atomic because loaders may run on several threads.
std::atomic<int> loads{0};

// Only its address matters: the loaders leave `native` alone, so finding this function there shows
// that the guard filled it in.
ko::engine::ProcedureOutcome test_slot(std::string_view, const ko::engine::NamedInputs&) {
    return {};
}

// The count goes up before the sleep, and the 50 ms hold the build open so that the other threads
// can arrive while it runs.
std::expected<EnginePack, std::string> slow_load() {
    ++loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EnginePack pack;
    pack.model = "slow";
    return pack;
}

// The error text holds quotes and a line break so that the escaping in the stop message can be
// checked.
std::expected<EnginePack, std::string> failing_load() {
    ++loads;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::unexpected(std::string("expected a \"kinds\" object\n"));
}

// Fails the first time, loads the second.
std::expected<EnginePack, std::string> fails_once_load() {
    // The post-increment yields the old count: 0 fails, 1 goes on to return a pack. This relies on
    // the test resetting `loads`.
    if (loads++ == 0) return std::unexpected(std::string("no kinds"));
    return EnginePack{};
}

TEST(PackGuard, ConcurrentCallersShareOneBuild) {
    loads = 0;
    // Static, as the program's guard is: a built pack is never freed.
    static PackGuard guard(&slow_load, &test_slot, "stop");
    // Each thread writes only its own element, so no lock is needed; the elements are read after
    // the joins.
    std::vector<const EnginePack*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &guard.get(); });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(loads.load(), 1);
    for (const EnginePack* pack : seen)
        EXPECT_EQ(pack, seen.front());
    EXPECT_EQ(seen.front()->native, &test_slot);
    EXPECT_EQ(seen.front()->model, "slow");
    EXPECT_EQ(&guard.get(), seen.front());
    EXPECT_EQ(loads.load(), 1);
}

TEST(PackGuard, FailedBuildStopsEveryCallerAndIsRetried) {
    loads = 0;
    static PackGuard guard(&failing_load, &test_slot, "the bundled model data is valid");
    std::atomic<int> stops{0};
    std::vector<std::string> texts(2);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        threads.emplace_back([&, i] {
            // The stop must be caught within the thread, since an exception leaving a thread's
            // function ends the whole program.
            try {
                static_cast<void>(guard.get());
            } catch (const FatalStop& stop) {
                ++stops;
                texts[i] = stop.what();
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // The waiter was woken by the failure and built again itself.
    EXPECT_EQ(stops.load(), 2);
    // Two holds however the threads interleave: a caller arriving after the failure also builds
    // for itself.
    EXPECT_EQ(loads.load(), 2);
    for (const std::string& text : texts)
        EXPECT_EQ(text, "the bundled model data is valid: \"expected a \\\"kinds\\\" object\\n\"");
    EXPECT_FALSE(guard.built());
    // A later call on the same guard runs the loader again, taking the count from 2 to 3.
    EXPECT_THROW(static_cast<void>(guard.get()), FatalStop);
    EXPECT_EQ(loads.load(), 3);
}

TEST(PackGuard, ABuildAfterAFailureSucceeds) {
    loads = 0;
    static PackGuard guard(&fails_once_load, &test_slot, "stop");
    EXPECT_THROW(static_cast<void>(guard.get()), FatalStop);
    const EnginePack& pack = guard.get();
    EXPECT_TRUE(guard.built());
    EXPECT_EQ(pack.native, &test_slot);
    EXPECT_EQ(loads.load(), 2);
}

TEST(EnginePack, TheCarriedModelWithItsDispatcher) {
    std::vector<const EnginePack*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &engine_pack(); });
    for (std::thread& t : threads)
        t.join();
    for (const EnginePack* pack : seen)
        EXPECT_EQ(pack, seen.front());
    // With the pack already built, this call must leave the same object in place.
    ensure_engine_pack();
    const EnginePack& pack = engine_pack();
    EXPECT_EQ(&pack, seen.front());
    EXPECT_EQ(pack.model, "industrial_engineering");
    EXPECT_EQ(pack.procedures.size(), 94u);
    EXPECT_EQ(pack.native, &procedures::dispatch_procedure);
}

}  // namespace
}  // namespace ie
