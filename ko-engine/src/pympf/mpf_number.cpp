/*
 * Implements the number type as an owner of one heap-allocated MPFR value, plus conversion,
 * parsing, division and comparison. Each function allocates its result at a chosen precision and
 * then has MPFR fill it.
 */
#include "pympf/mpf_number.h"

#include <string>

#include "pympf/mpf_constants.h"
#include "pympf/mpfr_access.h"

namespace ko::mpf {

// MPFR initialises a new value to NaN, so whoever uses this constructor must set the number
// afterwards.
MpfNumber::MpfNumber(long precision) : rep_(std::make_unique<Rep>(precision)) {}

MpfNumber MpfNumber::from_i64(std::int64_t i) {
    MpfNumber n(CONVERSION_BITS);
    mpfr_set_sj(raw(n), i, MPFR_RNDN);  // exact: 64 bits hold every int64
    return n;
}

MpfNumber MpfNumber::from_double(double d) {
    MpfNumber n(CONVERSION_BITS);
    mpfr_set_d(raw(n), d, MPFR_RNDN);  // exact: 53 bits fit in 64
    return n;
}

// Allocating at the source's precision first makes the copy exact.
MpfNumber::MpfNumber(const MpfNumber& other) : MpfNumber(other.precision()) {
    mpfr_set(raw(*this), raw(other), MPFR_RNDN);
}

// Leaves the source with a null rep_; until it is assigned again it may only be destroyed or
// assigned to, as the other members dereference rep_.
MpfNumber::MpfNumber(MpfNumber&& other) noexcept = default;

MpfNumber& MpfNumber::operator=(const MpfNumber& other) {
    // The copy is finished before the old value is released, so a failed allocation leaves the
    // target unchanged. The target also takes on the source's precision.
    if (this != &other) *this = MpfNumber(other);
    return *this;
}

MpfNumber& MpfNumber::operator=(MpfNumber&& other) noexcept = default;

// Defaulted here rather than in the header because unique_ptr needs the complete Rep to delete it.
MpfNumber::~MpfNumber() = default;

bool MpfNumber::is_nan() const {
    return mpfr_nan_p(raw(*this)) != 0;
}
bool MpfNumber::is_inf() const {
    return mpfr_inf_p(raw(*this)) != 0;
}
bool MpfNumber::is_zero() const {
    return mpfr_zero_p(raw(*this)) != 0;
}
bool MpfNumber::sign_bit() const {
    return mpfr_signbit(raw(*this)) != 0;
}
bool MpfNumber::is_integral() const {
    return mpfr_integer_p(raw(*this)) != 0;
}
long MpfNumber::precision() const {
    return mpfr_get_prec(raw(*this));
}

MpfNumber MpfNumber::negated() const {
    MpfNumber n(precision());
    mpfr_neg(raw(n), raw(*this), MPFR_RNDN);
    return n;
}

MpfNumber MpfNumber::magnitude() const {
    MpfNumber n(precision());
    mpfr_abs(raw(n), raw(*this), MPFR_RNDN);
    return n;
}

MpfNumber parse_mpf(std::string_view decimal, long precision) {
    const ConstantsInUse constants;
    MpfNumber n(precision);
    // MPFR expects a zero-terminated string, which a string_view does not guarantee.
    const std::string text(decimal);
    mpfr_set_str(raw(n), text.c_str(), 10, MPFR_RNDN);
    return n;
}

MpfNumber mpf_quotient(const MpfNumber& a, const MpfNumber& b, long precision) {
    MpfNumber q(precision);
    mpfr_div(raw(q), raw(a), raw(b), MPFR_RNDN);
    return q;
}

int mpf_compare(const MpfNumber& a, const MpfNumber& b) {
    const int c = mpfr_cmp(raw(a), raw(b));
    // mpfr_cmp promises only the sign of its result, so it is reduced to one unit: 5 gives 1 - 0 =
    // 1, and -5 gives 0 - 1 = -1.
    return (c > 0) - (c < 0);
}

}  // namespace ko::mpf
