// Per-thread constant tables: one build per thread, a new reference per use.
#include "procedures/thread_constant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;

// Shared by all threads, unlike the tables themselves, so a build in the worker shows up in the
// count the main thread reads.
std::atomic<int> builds{0};

ko::py::RuntimeResult build_factors() {
    ++builds;
    return L({F(1.128), F(1.693)});
}

ko::py::RuntimeResult build_refused() {
    return ko::py::raise(ko::py::ExceptionKind::Value, "no table");
}

TEST(ThreadConstant, BuiltOncePerThread) {
    builds = 0;
    const Val a = thread_constant<&build_factors>();
    const Val b = thread_constant<&build_factors>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(builds.load(), 1);
    // One box behind both values shows that the second call handed out another reference to the
    // first table, not an equal copy.
    EXPECT_EQ(a.value().box(), b.value().box());
    EXPECT_TRUE(same_value(a.value(), L({F(1.128), F(1.693)})));
    const void* other_box = nullptr;
    std::thread worker([&] {
        const Val c = thread_constant<&build_factors>();
        // The address is only compared after the join, never followed. Since `a` still holds the
        // main thread's table, the worker's table cannot reuse that address.
        other_box = c.value().box();
    });
    worker.join();
    EXPECT_EQ(builds.load(), 2);
    EXPECT_NE(other_box, a.value().box());
}

TEST(ThreadConstant, ABuilderFailureIsKept) {
    EXPECT_TRUE(matches(thread_constant<&build_refused>().result(),
                        err(ko::py::ExceptionKind::Value, "no table")));
    // A second call must report the same kind and message as the first.
    EXPECT_TRUE(matches(thread_constant<&build_refused>().result(),
                        err(ko::py::ExceptionKind::Value, "no table")));
}

}  // namespace
}  // namespace ie::procedures
