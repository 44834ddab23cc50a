/*
 * Checks the stack size of a worker by asking from inside the running thread.
 */
#include "shell/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <future>

namespace korvel::desktop {
namespace {

TEST(WorkerThread, RunsDetachedWithA64MiBStack) {
    std::promise<std::size_t> stack;
    auto seen = stack.get_future();
    ASSERT_TRUE(start_worker_thread([&stack] {
        pthread_attr_t attr;
        std::size_t size = 0;
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
        stack.set_value(size);
    }));
    // A detached thread cannot be joined, so get() does the waiting until the size is reported.
    EXPECT_GE(seen.get(), WORKER_STACK_BYTES);
}

}  // namespace
}  // namespace korvel::desktop
