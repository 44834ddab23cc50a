// An MPFR number that frees itself, for the Weber work that needs more digits
// than long double holds: the verdict on a demand point near a tie, and the
// location where the total is nearly flat. Included by .cpp files only.
#pragma once

#include <mpfr.h>

namespace ie::procedures {

class WideReal {
  public:
    explicit WideReal(mpfr_prec_t bits) {
        mpfr_init2(v_, bits);
        mpfr_set_zero(v_, 1);
    }
    WideReal(long double x, mpfr_prec_t bits) : WideReal(bits) { mpfr_set_ld(v_, x, MPFR_RNDN); }
    WideReal(WideReal&& other) noexcept {
        mpfr_init2(v_, MPFR_PREC_MIN);
        mpfr_swap(v_, other.v_);
    }
    WideReal(const WideReal&) = delete;
    WideReal& operator=(const WideReal&) = delete;
    WideReal& operator=(WideReal&& other) noexcept {
        mpfr_swap(v_, other.v_);
        return *this;
    }
    ~WideReal() { mpfr_clear(v_); }

    operator mpfr_ptr() { return v_; }           // NOLINT: passed as the MPFR argument it is
    operator mpfr_srcptr() const { return v_; }  // NOLINT
    // For MPFR's macros, which take a pointer as it is.
    [[nodiscard]] mpfr_ptr p() { return v_; }
    [[nodiscard]] mpfr_srcptr p() const { return v_; }
    [[nodiscard]] long double ld() const { return mpfr_get_ld(v_, MPFR_RNDN); }

  private:
    mpfr_t v_;
};

}  // namespace ie::procedures
