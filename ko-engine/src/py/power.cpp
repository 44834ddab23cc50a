#include "py/power.h"

#include "py/big_int_value.h"
#include "py/complex_value.h"
#include "py/float_value.h"
#include "py/fraction_value.h"
#include "py/int_value.h"
#include "py/operand_pairs.h"

namespace ko::py {

using detail::complex_pair;
using detail::float_operands;
using detail::int_pair;
using detail::integer_of;
using detail::is_big_int_pair;
using detail::is_integer_kind;
using detail::is_numeric_kind;
using detail::needs_hand_off;
using detail::offer_hand_offs;

namespace {

// The mpf and symbolic hand-offs, asked only when an operand is theirs.
HookResult hand_off(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    if (!needs_hand_off(a, b)) return std::nullopt;
    return offer_hand_offs(a, b, op);
}

// The float rule: both operands as doubles, then float_pow.
RuntimeResult float_rule(const RuntimeValue& a, const RuntimeValue& b) {
    const auto f = float_operands(a, b);
    if (!f) return std::unexpected(f.error());
    return float_pow(f->first, f->second);
}

// The bases that fall back on the float rule when the Fraction rule finds no
// integer exponent.
bool has_float_rule(Kind k) {
    return is_numeric_kind(k) || k == Kind::Fraction;
}

// A pair with a Fraction operand.
RuntimeResult fraction_rule(const RuntimeValue& a, const RuntimeValue& b) {
    // An integer exponent: a bool or int, or a Fraction with denominator 1.
    std::int64_t e = 0;
    if (detail::is_small_int(b.kind())) {
        e = detail::small_int(b);
    } else if (b.is(Kind::Fraction) && fraction_of(b).get_den() == 1) {
        const auto n = big_to_i64(fraction_of(b).get_num());
        if (!n) return std::unexpected(n.error());
        e = *n;
    } else {
        if (has_float_rule(a.kind())) return float_rule(a, b);
        return unsupported_operand("**");
    }

    if (is_integer_kind(a.kind())) {
        if (e >= 0) return value_pow(a, int_value(e));
        return fraction_pow(*value_to_rational(a), e);  // 2 ** -1 here is the Fraction 1/2
    }
    if (a.is(Kind::Float) || a.is(Kind::Mpf)) return float_rule(a, b);
    if (a.is(Kind::Fraction)) return fraction_pow(fraction_of(a), e);
    return unsupported_operand("**");
}

// Two 64-bit integers.
RuntimeResult int_rule(std::int64_t n, std::int64_t e) {
    if (e < 0) {
        if (n == 0) return raise(ExceptionKind::ZeroDivision);
        return float_pow(static_cast<double>(n), static_cast<double>(e));
    }
    return int_pow(n, e);
}

// Integers with a big int among them.
RuntimeResult big_int_rule(const RuntimeValue& a, const RuntimeValue& b) {
    mpz_class base_scratch, exponent_scratch;
    const mpz_class& n = integer_of(a, base_scratch);
    const mpz_class& e = integer_of(b, exponent_scratch);
    if (sgn(e) < 0) return float_rule(a, b);  // the big int may overflow a double
    if (sgn(n) == 0) return int_value(0);
    if (n == 1) return int_value(1);
    if (n == -1) return int_value(mpz_odd_p(e.get_mpz_t()) ? -1 : 1);
    if (!mpz_fits_slong_p(e.get_mpz_t())) return integer_beyond_64_bits();  // e >= 2^63
    return big_int_pow(n, static_cast<std::uint64_t>(mpz_get_si(e.get_mpz_t())));
}

}  // namespace

RuntimeResult value_pow(const RuntimeValue& a, const RuntimeValue& b) {
    if (HookResult r = hand_off(a, b, "**")) return std::move(*r);
    if (const auto p = complex_pair(a, b)) return complex_pow(p->a, p->b);
    if (a.is(Kind::Fraction) || b.is(Kind::Fraction)) return fraction_rule(a, b);
    if (const auto p = int_pair(a, b)) return int_rule(p->a, p->b);
    if (is_big_int_pair(a, b)) return big_int_rule(a, b);
    if (is_numeric_kind(a.kind()) && is_numeric_kind(b.kind())) return float_rule(a, b);
    return unsupported_operand("**");
}

}  // namespace ko::py
