// Fraction: an exact rational in a shared box, on GMP's mpq.
//
// The rational is always in lowest terms with a positive denominator (zero is
// 0/1). A Fraction result stays a Fraction, also when its denominator is 1.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>

#include "py/exception.h"
#include "py/value.h"

namespace ko::py {

struct FractionBox : Box {
    mpq_class value;  // canonical
};

// A new Fraction value holding q (canonical).
[[nodiscard]] RuntimeValue new_fraction_value(mpq_class q);

// The rational of a Fraction value.
[[nodiscard]] inline const mpq_class& fraction_of(const RuntimeValue& v) {
    return static_cast<const FractionBox&>(*v.box()).value;
}

// bool, int and big int as n/1, a Fraction as itself; nothing for every other
// kind (floats included).
[[nodiscard]] std::optional<mpq_class> value_to_rational(const RuntimeValue& v);

// The exact value of a finite double as a reduced fraction whose denominator is
// a power of two (+-0.0 give 0/1). NaN: Value "cannot convert NaN to integer
// ratio"; an infinity: Overflow.
[[nodiscard]] Result<mpq_class> float_as_integer_ratio(double x);

// Nearest double of a rational (ties to even, subnormals included); a magnitude
// beyond the double range gives an infinity, not an error.
[[nodiscard]] double fraction_to_double(const mpq_class& q);

[[nodiscard]] RuntimeValue fraction_add(const mpq_class& a, const mpq_class& b);
[[nodiscard]] RuntimeValue fraction_sub(const mpq_class& a, const mpq_class& b);
[[nodiscard]] RuntimeValue fraction_mul(const mpq_class& a, const mpq_class& b);
// ZeroDivision for b = 0.
[[nodiscard]] RuntimeResult fraction_div(const mpq_class& a, const mpq_class& b);
// The floor of a / b as an int (not a Fraction); ZeroDivision for b = 0.
[[nodiscard]] RuntimeResult fraction_floordiv(const mpq_class& a, const mpq_class& b);
[[nodiscard]] RuntimeValue fraction_neg(const mpq_class& a);
[[nodiscard]] RuntimeValue fraction_abs(const mpq_class& a);

// q ** e exactly, as a new Fraction: Unsupported "an exact power beyond 100000"
// for e outside -100000..100000; ZeroDivision for 0 ** negative; Unsupported
// "an integer beyond 64 bits" when the numerator or denominator of the result
// would pass the exact-integer size limit (the same test as big_int_pow).
[[nodiscard]] RuntimeResult fraction_pow(const mpq_class& q, std::int64_t e);

// Operator table of Fraction: "+", "-", "*", "/" exact with a Fraction, bool, int
// or big int (a Fraction result); with a float both become floats and the
// operator applies again; "//" the exact floor as an int; unary "-" and abs;
// "**" by fraction_pow with an integer exponent, else the float rule;
// comparisons are exact (compare_exact).

}  // namespace ko::py
