/*
 * Starts detached threads with a chosen stack size and counts them, so that a caller can wait for
 * the count to reach zero even though no thread can be joined.
 */
#include "operations/worker_thread.h"

#include <pthread.h>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace korvel::desktop {

namespace {

std::atomic<int> running_workers{0};

// Counted down when its thread ends, after every thread-local made later.
struct RunningMark {
    ~RunningMark() { running_workers.fetch_sub(1); }
};

void* run_body(void* raw) {
    thread_local RunningMark mark;
    // Takes over the heap copy that start_worker_thread releases.
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(raw));
    try {
        (*body)();
    } catch (...) {
        std::terminate();
    }
    return nullptr;
}

}  // namespace

bool start_worker_thread(std::function<void()> body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    bool started = false;
    if (pthread_attr_setstacksize(&attr, WORKER_STACK_BYTES) == 0 &&
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0) {
        auto owned = std::make_unique<std::function<void()>>(std::move(body));
        pthread_t thread;
        // Counted before the thread exists; otherwise a wait could see zero while a new worker is
        // starting. The failure branch takes it back.
        running_workers.fetch_add(1);
        if (pthread_create(&thread, &attr, &run_body, owned.get()) == 0) {
            // Ownership passes to the thread only on success; on failure the unique_ptr frees the
            // body here.
            owned.release();
            started = true;
        } else {
            running_workers.fetch_sub(1);
        }
    }
    pthread_attr_destroy(&attr);
    return started;
}

bool wait_for_workers(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The count is read before the clock, so a limit of zero still gives true when nothing runs.
    while (running_workers.load() > 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace korvel::desktop
