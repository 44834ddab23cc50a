/*
 * Decimal arithmetic without rounding, on a whole number of units times a power of ten. Doubles
 * enter by their shortest digits, one at a time or as a batch brought to one shared exponent.
 * Sums, differences and comparisons first align two exponents, while products simply add them.
 * Results leave as a reduced fraction or as a double, and rounding happens only in that last
 * conversion.
 */
#include "procedures/typed_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

#include "num/big_int_bits.h"
#include "num/decimal_text.h"

namespace ie::procedures {

namespace {

// Typed values mostly differ by a few decimal places: the first powers of ten
// are made once and shared, the rest made as needed.
constexpr std::size_t KEPT_POWERS = 40;

// Built on the first call, which the language makes safe across threads, and only read afterwards.
const std::array<mpz_class, KEPT_POWERS>& kept_powers() {
    static const std::array<mpz_class, KEPT_POWERS> powers = [] {
        std::array<mpz_class, KEPT_POWERS> p;
        p[0] = 1;
        for (std::size_t k = 1; k < KEPT_POWERS; ++k)
            p[k] = p[k - 1] * 10;
        return p;
    }();
    return powers;
}

// Multiplies in place by 10^k. The exponent is unsigned, so callers subtract in the order that
// cannot go below zero; a negative difference would wrap to an enormous power.
void times_power_of_ten(mpz_class& x, unsigned long k) {
    if (k < KEPT_POWERS) {
        x *= kept_powers()[k];
        return;
    }
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
    x *= p;
}

mpz_class power_of_ten(unsigned long k) {
    mpz_class p = 1;
    times_power_of_ten(p, k);
    return p;
}

}  // namespace

TypedDecimal TypedDecimal::of(double x) {
    TypedDecimal t;
    // Catches -0.0 too, so zero has no sign here and keeps exponent 0.
    if (x == 0.0) return t;
    const ko::num::ShortestDigits d = ko::num::shortest_digits(x);
    // At most 17 digits: they fit 64 bits.
    unsigned long digits = 0;
    static_assert(sizeof(unsigned long) == sizeof(std::uint64_t));
    std::from_chars(d.digits().data(), d.digits().data() + d.digits().size(), digits);
    t.units_ = digits;
    if (d.negative) t.units_ = -t.units_;
    // The digits are read as a whole number, so the exponent moves from the first digit to the
    // last: 0.25 has digits 25 and leading exponent -1, giving -1 - 2 + 1 = -2, that is 25 *
    // 10^-2.
    t.exponent_ = d.exponent - static_cast<long>(d.digit_count) + 1;
    return t;
}

TypedDecimal TypedDecimal::whole(std::int64_t n) {
    TypedDecimal t;
    t.units_ = static_cast<long>(n);
    return t;
}

TypedDecimal TypedDecimal::in_units(mpz_class units, long exponent) {
    TypedDecimal t;
    t.units_ = std::move(units);
    t.exponent_ = exponent;
    return t;
}

// Only the coarser side is rescaled, since going to a finer unit multiplies and stays whole: 3 *
// 10^0 against 25 * 10^-2 becomes 300 against 25, both at -2.
void align(TypedDecimal& a, TypedDecimal& b) {
    if (a.exponent_ == b.exponent_) return;
    // Zero is zero in whatever unit, so it adopts the other exponent and no big multiplication is
    // spent on it.
    if (sgn(a.units_) == 0) {
        a.exponent_ = b.exponent_;
        return;
    }
    if (sgn(b.units_) == 0) {
        b.exponent_ = a.exponent_;
        return;
    }
    TypedDecimal& coarser = a.exponent_ > b.exponent_ ? a : b;
    const long finer = std::min(a.exponent_, b.exponent_);
    times_power_of_ten(coarser.units_, static_cast<unsigned long>(coarser.exponent_ - finer));
    coarser.exponent_ = finer;
}

TypedDecimal& TypedDecimal::operator+=(const TypedDecimal& b) {
    if (sgn(b.units_) == 0) return *this;
    // Aligning may rewrite both sides, so the operand is copied; this also keeps x += x correct.
    TypedDecimal other = b;
    align(*this, other);
    units_ += other.units_;
    return *this;
}

TypedDecimal& TypedDecimal::operator-=(const TypedDecimal& b) {
    if (sgn(b.units_) == 0) return *this;
    TypedDecimal other = b;
    align(*this, other);
    units_ -= other.units_;
    return *this;
}

TypedDecimal operator*(const TypedDecimal& a, const TypedDecimal& b) {
    TypedDecimal t;
    t.units_ = a.units_ * b.units_;
    // Trailing zeros stay: 15 * 10^-1 times 2 * 10^-1 is 30 * 10^-2. Equality still holds against
    // 3 * 10^-1, because comparison aligns first.
    t.exponent_ = a.exponent_ + b.exponent_;
    return t;
}

std::strong_ordering operator<=>(const TypedDecimal& a, const TypedDecimal& b) {
    const int sa = sgn(a.units_);
    const int sb = sgn(b.units_);
    // Differing signs, or two zeros, settle the order without scaling large integers.
    if (sa != sb || sa == 0) return sa <=> sb;
    TypedDecimal x = a;
    TypedDecimal y = b;
    align(x, y);
    return cmp(x.units_, y.units_) <=> 0;
}

mpq_class TypedDecimal::exact() const {
    if (exponent_ >= 0) return mpq_class(units_ * power_of_ten(static_cast<unsigned long>(exponent_)));
    mpq_class q(units_, power_of_ten(static_cast<unsigned long>(-exponent_)));
    // GMP expects fractions in lowest terms for its arithmetic and equality: 25/100 must become
    // 1/4 here.
    q.canonicalize();
    return q;
}

double TypedDecimal::rounded() const {
    if (sgn(units_) == 0) return 0.0;
    if (exponent_ >= 0)
        return ko::num::nearest_double(units_ * power_of_ten(static_cast<unsigned long>(exponent_)),
                                       mpz_class(1));
    return ko::num::nearest_double(units_, power_of_ten(static_cast<unsigned long>(-exponent_)));
}

TypedUnits TypedUnits::of(std::span<const double> values) {
    std::vector<TypedDecimal> typed;
    typed.reserve(values.size());
    TypedUnits result;
    long finest = 0;
    bool any = false;
    for (const double x : values) {
        typed.push_back(TypedDecimal::of(x));
        // A zero carries exponent 0, which would force a needlessly fine unit on values such as 2
        // * 10^6.
        if (typed.back().sign() == 0) continue;
        finest = any ? std::min(finest, typed.back().exponent_) : typed.back().exponent_;
        any = true;
    }
    result.exponent = finest;
    result.units.reserve(values.size());
    for (TypedDecimal& t : typed) {
        // A zero was left out of the minimum, so its exponent may lie below the finest one and the
        // unsigned difference would wrap.
        if (t.sign() != 0)
            times_power_of_ten(t.units_, static_cast<unsigned long>(t.exponent_ - finest));
        result.units.push_back(std::move(t.units_));
    }
    return result;
}

// The count must be in this batch's own unit, as sums of its entries are; a product of two entries
// has twice the exponent.
mpq_class TypedUnits::exact(const mpz_class& u) const {
    return TypedDecimal::in_units(u, exponent).exact();
}

double TypedUnits::rounded(const mpz_class& u) const {
    return TypedDecimal::in_units(u, exponent).rounded();
}

double rounded_once(const mpq_class& q) {
    if (sgn(q) == 0) return 0.0;
    return ko::num::nearest_double(q.get_num(), q.get_den());
}

}  // namespace ie::procedures
