/*
 * Computes the int operations that may leave 64 bits. The wide functions take over when the
 * header's inline operators overflow; division, negation and abs test beforehand for the one
 * operand that overflows. Big results return through int_value_from_big, except that int_pow
 * restarts in big_int_pow.
 */
#include "py/int_value.h"

#include <limits>

#include "py/big_int_value.h"

namespace ko::py {

namespace {

mpz_class big(std::int64_t v) {
    return mpz_class(static_cast<long>(v));
}

constexpr std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();

}  // namespace

RuntimeResult int_add_wide(std::int64_t a, std::int64_t b) {
    return int_value_from_big(big(a) + big(b));
}

RuntimeResult int_sub_wide(std::int64_t a, std::int64_t b) {
    return int_value_from_big(big(a) - big(b));
}

RuntimeResult int_mul_wide(std::int64_t a, std::int64_t b) {
    return int_value_from_big(big(a) * big(b));
}

RuntimeResult int_floordiv(std::int64_t a, std::int64_t b) {
    if (b == 0) return raise(ExceptionKind::ZeroDivision);
    // This quotient overflows, which is undefined in C++, so it must be caught before both / and
    // %.
    if (a == INT64_LOWEST && b == -1) return int_value_from_big(-big(a));
    // For -7 // 2, a / b is -3 with remainder -1; the signs differ, so q becomes -4.
    std::int64_t q = a / b;
    // C++ truncates toward zero: step down when the remainder's sign differs
    // from the divisor's.
    if (a % b != 0 && ((a % b < 0) != (b < 0))) --q;
    return int_value(q);
}

RuntimeValue int_neg(std::int64_t a) {
    if (a == INT64_LOWEST) return int_value_from_big(-big(a));
    return int_value(-a);
}

RuntimeValue int_abs(std::int64_t a) {
    if (a == INT64_LOWEST) return int_value_from_big(-big(a));
    return int_value(a < 0 ? -a : a);
}

RuntimeResult int_pow(std::int64_t n, std::int64_t e) {
    if (n == -1) return int_value((e & 1) != 0 ? -1 : 1);
    if (n == 0) return int_value(e == 0 ? 1 : 0);
    if (n == 1) return int_value(1);
    // Here n is at least 2 in magnitude, so the power would need more than 2^32 bits.
    if (e >= (std::int64_t{1} << 32)) return integer_beyond_64_bits();
    std::int64_t result = 1;
    std::int64_t square = n;
    // 3 ** 5: result 3, square 9; then square 81; then result 243.
    for (std::int64_t rest = e; rest != 0; rest >>= 1) {
        if ((rest & 1) != 0 && __builtin_mul_overflow(result, square, &result)) {
            return big_int_pow(big(n), static_cast<std::uint64_t>(e));
        }
        // The last round skips squaring: 10 ** 16 fits, but squaring it once more would overflow
        // needlessly.
        if (rest > 1 && __builtin_mul_overflow(square, square, &square)) {
            return big_int_pow(big(n), static_cast<std::uint64_t>(e));
        }
    }
    return int_value(result);
}

}  // namespace ko::py
