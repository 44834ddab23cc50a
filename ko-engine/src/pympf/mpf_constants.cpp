#include "pympf/mpf_constants.h"

#include <mpfr.h>

namespace ko::mpf {
namespace {

struct ThreadConstants {
    bool registered = false;
    bool in_use = false;
    ~ThreadConstants() {
        if (registered) mpfr_free_cache();
    }
};

ThreadConstants& thread_constants() {
    thread_local ThreadConstants store;
    return store;
}

}  // namespace

ConstantsInUse::ConstantsInUse() {
    ThreadConstants& store = thread_constants();
    store.registered = true;
    store.in_use = true;  // one parse or power at a time: they never nest
}

ConstantsInUse::~ConstantsInUse() {
    thread_constants().in_use = false;
}

bool constants_registered() {
    return thread_constants().registered;
}

}  // namespace ko::mpf
