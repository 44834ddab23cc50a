// What the property tests of printed digits share: numbers typed with a few
// significant digits, a finished output read by name, and the check against an
// exact reference. A finished output shows the digits of the exact value of
// the inputs as read when it lies within one unit of that value's 12th
// significant digit, and it is 0 exactly where that value is 0. References
// are exact rationals (GMP) or MPFR numbers of enough bits for their formula.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/dict_value.h"
#include "py/exception.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "py/value.h"
#include "support/value_builders.h"

namespace ie::procedures::testing {

// An MPFR number that frees itself.
class Mpfr {
  public:
    explicit Mpfr(mpfr_prec_t bits = 256) { mpfr_init2(v_, bits); mpfr_set_zero(v_, 1); }
    Mpfr(const mpq_class& q, mpfr_prec_t bits = 256) : Mpfr(bits) {
        mpfr_set_q(v_, q.get_mpq_t(), MPFR_RNDN);
    }
    Mpfr(Mpfr&& other) noexcept {
        mpfr_init2(v_, MPFR_PREC_MIN);
        mpfr_swap(v_, other.v_);
    }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    ~Mpfr() { mpfr_clear(v_); }

    [[nodiscard]] mpfr_ptr get() { return v_; }
    [[nodiscard]] mpfr_srcptr get() const { return v_; }
    [[nodiscard]] double to_double() const { return mpfr_get_d(v_, MPFR_RNDN); }

  private:
    mpfr_t v_;
};

// x written with `digits` significant digits and read back, as a user types it.
inline double typed(double x, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    return std::strtod(text, nullptr);
}

// A seeded draw of a double in [lo, hi), and of a whole number in [lo, hi].
inline double uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

inline int whole(std::mt19937_64& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// A list of floats as a body takes it, and as a failed case shows it.
inline ko::py::RuntimeValue float_list(const std::vector<double>& xs) {
    std::vector<ko::py::RuntimeValue> items;
    for (const double x : xs)
        items.push_back(ko::py::testing::F(x));
    return ko::py::new_list_value(std::move(items));
}

inline std::string list_text(const std::vector<double>& xs) {
    return ko::py::testing::describe(float_list(xs));
}

// The exact value of a double.
inline mpq_class exact(double x) {
    return mpq_class(x);
}

// The output `name` of a body's finished dict (None when it is missing or the
// body failed).
inline ko::py::RuntimeValue output(const ko::py::RuntimeResult& r, std::string_view name) {
    if (r && r->is(ko::py::Kind::Dict))
        for (const ko::py::DictEntry& entry : ko::py::dict_box(*r).entries)
            if (ko::py::str_bytes(entry.key) == name) return entry.value;
    return ko::py::none_value();
}

// Whether `printed` lies within one unit of the 12th significant digit of
// `value` (a millionth of a unit spared for the printed double's own
// rounding), 0 only for an exact 0.
inline bool digits_right(double printed, const Mpfr& value) {
    if (mpfr_zero_p(value.get())) return printed == 0.0;
    Mpfr scale(64);
    mpfr_abs(scale.get(), value.get(), MPFR_RNDN);
    mpfr_log10(scale.get(), scale.get(), MPFR_RNDD);
    const long exponent = mpfr_get_si(scale.get(), MPFR_RNDD) - 11;
    Mpfr unit(mpfr_get_prec(value.get()));
    mpfr_ui_pow_ui(unit.get(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent),
                   MPFR_RNDN);
    if (exponent < 0) mpfr_ui_div(unit.get(), 1, unit.get(), MPFR_RNDN);
    mpfr_mul_d(unit.get(), unit.get(), 1.000001, MPFR_RNDN);
    Mpfr difference(mpfr_get_prec(value.get()) + 64);
    mpfr_set_d(difference.get(), printed, MPFR_RNDN);
    mpfr_sub(difference.get(), difference.get(), value.get(), MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    return mpfr_lessequal_p(difference.get(), unit.get());
}

inline bool digits_right(double printed, const mpq_class& value) {
    if (value == 0) return printed == 0.0;
    return digits_right(printed, Mpfr(value, 512));
}

// The same for a body's output read by name, which must be a float.
template <class Exact>
bool output_right(const ko::py::RuntimeResult& r, std::string_view name, const Exact& value) {
    const ko::py::RuntimeValue v = output(r, name);
    return v.is(ko::py::Kind::Float) && digits_right(v.as_float(), value);
}

}  // namespace ie::procedures::testing
