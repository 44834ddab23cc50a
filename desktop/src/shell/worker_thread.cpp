/*
 * Runs a function on a detached thread whose stack is WORKER_STACK_BYTES; such a thread cannot be
 * joined, so its end shows only in what the body does.
 */
#include "shell/worker_thread.h"

#include <pthread.h>

#include <exception>
#include <memory>

namespace korvel::desktop {

namespace {

void* run_body(void* raw) {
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
        if (pthread_create(&thread, &attr, &run_body, owned.get()) == 0) {
            // The new thread owns the function now and may already have deleted it; had creation
            // failed, `owned` would delete it.
            owned.release();
            started = true;
        }
    }
    pthread_attr_destroy(&attr);
    return started;
}

}  // namespace korvel::desktop
