/*
 * Checks that worker threads get their full stack and that waiting for them ends only once they
 * have finished. Results come back through a promise or an atomic flag, as the test holds no
 * thread to join.
 */
#include "operations/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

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
    // Blocks until the worker has set the value, which it does through a reference to the local
    // promise.
    EXPECT_GE(seen.get(), WORKER_STACK_BYTES);
}

TEST(WorkerThread, WaitingEndsWhenTheLastWorkerHasEnded) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    ASSERT_TRUE(start_worker_thread([released, &finished] {
        released.wait();
        // The pause gives a wait that returned too early time to find `finished` still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
    }));
    EXPECT_FALSE(wait_for_workers(std::chrono::milliseconds(30)));
    release.set_value();
    EXPECT_TRUE(wait_for_workers(std::chrono::seconds(30)));
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace korvel::desktop
