// Where a computed quantity stands against its limit (a running sum against a
// decision interval, a sample's share against a control limit, a reliability
// against its target), decided on the values as typed (typed_decimal.h): a
// value built to lie exactly on a limit lies on it, whatever the binary
// evaluation says. The floating evaluation decides wherever its error bound
// keeps it off the limit, which is nearly always; only inside that bound is
// the exact comparison made, in rationals, or for a quantity no rational
// holds (an exponential, a normal probability) by brackets that narrow as the
// precision rises, up to a ceiling.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <compare>
#include <functional>
#include <optional>

namespace ie::procedures {

// A floating value of quantity - limit, and a bound on how far it can lie from
// the exact difference of the values typed.
struct Estimate {
    double difference;
    double error;
};

// The order of a quantity against its limit: the estimate's where its bound
// decides, otherwise that of `exactly()` (asked only then).
template <class Exactly>
[[nodiscard]] std::strong_ordering against_limit(const Estimate& e, Exactly&& exactly) {
    if (e.difference > e.error) return std::strong_ordering::greater;
    if (e.difference < -e.error) return std::strong_ordering::less;
    return exactly();
}

// A bound on the error of a floating evaluation of `steps` roundings (the
// typed decimals' own rounding to doubles counted among them) whose operands
// and partial results stay below `magnitude` in size: generous, as a bound
// that only decides when to look exactly may be.
[[nodiscard]] double rounding_error(double steps, double magnitude);

// The value typed: the exact value of the double's shortest decimal text.
[[nodiscard]] mpq_class typed(double x);

// The order of d against sqrt(s), s >= 0: by their squares, the signs checked.
[[nodiscard]] std::strong_ordering against_root(const mpq_class& d, const mpq_class& s);

// The sign of b + c sqrt(x), x >= 0: by squares, the signs checked.
[[nodiscard]] int sign_with_root(const mpq_class& b, const mpq_class& c, const mpq_class& x);

// The order of r1 + sqrt(s1) against r2 + sqrt(s2), s1, s2 >= 0.
[[nodiscard]] std::strong_ordering compare_root_sums(const mpq_class& r1, const mpq_class& s1,
                                                     const mpq_class& r2, const mpq_class& s2);

// The least whole number at or above q.
[[nodiscard]] mpz_class ceiling(const mpq_class& q);

// Exact rationals lo <= x <= hi around a quantity x no rational holds.
struct Bracket {
    mpq_class lo;
    mpq_class hi;
};

// An MPFR number of a given precision that frees itself.
class BracketNumber {
public:
    explicit BracketNumber(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    BracketNumber(const BracketNumber&) = delete;
    BracketNumber& operator=(const BracketNumber&) = delete;
    ~BracketNumber() { mpfr_clear(v_); }

    operator mpfr_ptr() { return v_; }  // NOLINT: used as the MPFR argument it is

private:
    mpfr_t v_;
};

// The other direction of a directed rounding: an operand that lowers the
// quantity as it rises is rounded this way.
[[nodiscard]] inline mpfr_rnd_t opposite(mpfr_rnd_t r) {
    return r == MPFR_RNDD ? MPFR_RNDU : MPFR_RNDD;
}

// A quantity evaluated at `bits` bits with every step rounded down
// (MPFR_RNDD), then up (MPFR_RNDU): `evaluate(out, rounding, bits)` leaves
// in `out` a value at or below the quantity for RNDD, at or above it for RNDU.
[[nodiscard]] Bracket directed_bracket(
    long bits, const std::function<void(mpfr_ptr out, mpfr_rnd_t rounding, mpfr_prec_t bits)>&
                   evaluate);

// The precision past which a bracket is no longer narrowed.
inline constexpr long FINEST_BRACKET_BITS = 256;

// The order of x against a rational limit, from `bracket(bits)` at 64, 128
// and 256 bits; nothing where the finest bracket still holds the limit (the
// caller's tie).
[[nodiscard]] std::optional<std::strong_ordering> bracketed_against(
    const std::function<Bracket(long bits)>& bracket, const mpq_class& limit);

}  // namespace ie::procedures
