// The MPFR number behind an MpfNumber. Included only by this folder's .cpp
// files: MPFR stays out of every other header of the engine.
#pragma once

#include <mpfr.h>

#include "pympf/mpf_number.h"

namespace ko::mpf {

struct MpfNumber::Rep {
    mpfr_t x;
    explicit Rep(long precision) { mpfr_init2(x, precision); }
    ~Rep() { mpfr_clear(x); }
    Rep(const Rep&) = delete;
    Rep& operator=(const Rep&) = delete;
};

[[nodiscard]] inline mpfr_ptr raw(MpfNumber& n) {
    return n.rep().x;
}
[[nodiscard]] inline mpfr_srcptr raw(const MpfNumber& n) {
    return n.rep().x;
}

}  // namespace ko::mpf
