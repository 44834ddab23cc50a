#include "procedures/limit_comparison.h"

#include <cmath>
#include <limits>

#include "procedures/typed_decimal.h"
#include "pympf/mpf_constants.h"

namespace ie::procedures {

double rounding_error(double steps, double magnitude) {
    // Four units of 2^-53 per step, and the smallest subnormal per step for
    // what rounds below the normal range.
    return steps * (magnitude * 0x1p-51 + std::numeric_limits<double>::denorm_min());
}

mpq_class typed(double x) {
    return TypedDecimal::of(x).exact();
}

std::strong_ordering against_root(const mpq_class& d, const mpq_class& s) {
    // A negative d lies below every root.
    if (sgn(d) < 0) return std::strong_ordering::less;
    return cmp(mpq_class(d * d), s) <=> 0;
}

int sign_with_root(const mpq_class& b, const mpq_class& c, const mpq_class& x) {
    const int sb = sgn(b);
    const int sc = sgn(x) == 0 ? 0 : sgn(c);
    if (sc == 0 || sb == sc) return sb != 0 ? sb : sc;
    if (sb == 0) return sc;
    // Opposite signs: the larger magnitude, b^2 against c^2 x, wins.
    const int larger = cmp(mpq_class(b * b), mpq_class(c * c * x));
    return larger == 0 ? 0 : (larger > 0 ? sb : sc);
}

std::strong_ordering compare_root_sums(const mpq_class& r1, const mpq_class& s1,
                                       const mpq_class& r2, const mpq_class& s2) {
    // The sign of a + sqrt(s1) - sqrt(s2), a = r1 - r2.
    const mpq_class a = r1 - r2;
    int sign = 0;
    if (sgn(s2) == 0) {
        sign = sign_with_root(a, 1, s1);
    } else if (sgn(s1) == 0) {
        sign = sign_with_root(a, -1, s2);
    } else {
        // f = a + sqrt(s1) against sqrt(s2) > 0: below it unless f is
        // positive, then by f^2 - s2 = a^2 + s1 - s2 + 2 a sqrt(s1).
        sign = sign_with_root(a, 1, s1) <= 0 ? -1 : sign_with_root(a * a + s1 - s2, 2 * a, s1);
    }
    return sign <=> 0;
}

mpz_class ceiling(const mpq_class& q) {
    mpz_class c;
    mpz_cdiv_q(c.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return c;
}

Bracket directed_bracket(
    long bits,
    const std::function<void(mpfr_ptr out, mpfr_rnd_t rounding, mpfr_prec_t bits)>& evaluate) {
    const ko::mpf::ConstantsInUse constants;
    Bracket b;
    BracketNumber value(bits);
    evaluate(value, MPFR_RNDD, bits);
    mpfr_get_q(b.lo.get_mpq_t(), value);
    evaluate(value, MPFR_RNDU, bits);
    mpfr_get_q(b.hi.get_mpq_t(), value);
    return b;
}

std::optional<std::strong_ordering> bracketed_against(
    const std::function<Bracket(long bits)>& bracket, const mpq_class& limit) {
    for (long bits = 64; bits <= FINEST_BRACKET_BITS; bits *= 2) {
        const Bracket b = bracket(bits);
        if (b.lo > limit) return std::strong_ordering::greater;
        if (b.hi < limit) return std::strong_ordering::less;
    }
    return std::nullopt;
}

}  // namespace ie::procedures
