// A number as the user typed it: the exact value of a double's shortest
// decimal text (0.1 is 1/10, not the double nearest it), the value
// `fraction_from_text` gives, held as a whole number of units of a power of
// ten. Sums, differences and products of such numbers are exact, so where a
// sum of typed values meets another typed value (a completion time against a
// due date, a station's load against the cycle time, one site's total cost
// against another's) the comparison, the tie and the count are those of the
// values typed, and a problem typed in decimals answers as its whole-number
// twin does. Each printed value is rounded once, from the exact one.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

namespace ie::procedures {

class TypedDecimal {
  public:
    TypedDecimal() = default;  // 0

    // Precondition: std::isfinite(x).
    [[nodiscard]] static TypedDecimal of(double x);
    [[nodiscard]] static TypedDecimal whole(std::int64_t n);
    // units * 10^exponent.
    [[nodiscard]] static TypedDecimal in_units(mpz_class units, long exponent);

    TypedDecimal& operator+=(const TypedDecimal& b);
    TypedDecimal& operator-=(const TypedDecimal& b);
    [[nodiscard]] friend TypedDecimal operator+(TypedDecimal a, const TypedDecimal& b) {
        return a += b;
    }
    [[nodiscard]] friend TypedDecimal operator-(TypedDecimal a, const TypedDecimal& b) {
        return a -= b;
    }
    friend TypedDecimal operator*(const TypedDecimal& a, const TypedDecimal& b);

    friend std::strong_ordering operator<=>(const TypedDecimal& a,
                                                          const TypedDecimal& b);
    [[nodiscard]] friend bool operator==(const TypedDecimal& a, const TypedDecimal& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }

    [[nodiscard]] int sign() const { return sgn(units_); }
    [[nodiscard]] mpq_class exact() const;
    // The double nearest the value, ties to even: +-infinity past the largest
    // double, subnormal or 0.0 (never -0.0) below the normal range.
    [[nodiscard]] double rounded() const;

  private:
    // Brings both to the finer of their exponents (zero takes the other's).
    friend void align(TypedDecimal& a, TypedDecimal& b);
    friend struct TypedUnits;

    mpz_class units_;
    long exponent_ = 0;  // the value is units_ * 10^exponent_
};

// Typed values as whole numbers of one unit, 10^exponent, the finest among
// them: for loops that add and compare them many times, each step one integer
// operation.
struct TypedUnits {
    std::vector<mpz_class> units;
    long exponent = 0;

    // Precondition: finite values.
    [[nodiscard]] static TypedUnits of(std::span<const double> values);

    // u units exactly, and rounded once (0.0 for zero).
    [[nodiscard]] mpq_class exact(const mpz_class& u) const;
    [[nodiscard]] double rounded(const mpz_class& u) const;
};

// The double nearest an exact value, ties to even, 0.0 for zero.
[[nodiscard]] double rounded_once(const mpq_class& q);

}  // namespace ie::procedures
