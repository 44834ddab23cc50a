/*
 * Sorts an operand pair into the number domain an operator can compute in and converts both sides
 * to it. In the optional-returning tests an empty result means either that no operand has the
 * deciding kind or that one failed to convert; the operator then tries its next rule, so the order
 * of its calls decides which domain wins. float_operands differs in passing a conversion failure
 * on as an exception.
 */
#include "py/operand_pairs.h"

#include "py/big_int_value.h"
#include "py/conversions.h"
#include "py/fraction_value.h"
#include "py/mpf_value.h"
#include "py/sym_value.h"

namespace ko::py::detail {

// The result may refer to `scratch`, so the scratch must outlive its use, and two operands need
// two separate scratches.
const mpz_class& integer_of(const RuntimeValue& v, mpz_class& scratch) {
    if (v.is(Kind::BigInt)) return big_int_of(v);
    scratch = static_cast<long>(small_int(v));
    return scratch;
}

std::optional<ComplexPair> complex_pair(const RuntimeValue& a, const RuntimeValue& b) {
    if (!a.is(Kind::Complex) && !b.is(Kind::Complex)) return std::nullopt;
    const auto x = value_to_complex(a);
    if (!x) return std::nullopt;
    const auto y = value_to_complex(b);
    if (!y) return std::nullopt;
    return ComplexPair{*x, *y};
}

std::optional<RationalPair> fraction_pair(const RuntimeValue& a, const RuntimeValue& b) {
    if (!a.is(Kind::Fraction) && !b.is(Kind::Fraction)) return std::nullopt;
    auto x = value_to_rational(a);
    if (!x) return std::nullopt;
    auto y = value_to_rational(b);
    if (!y) return std::nullopt;
    return RationalPair{std::move(*x), std::move(*y)};
}

std::optional<std::pair<RuntimeValue, RuntimeValue>> fraction_float_pair(const RuntimeValue& a,
                                                                         const RuntimeValue& b) {
    const bool mixed =
        (a.is(Kind::Fraction) && b.is(Kind::Float)) || (a.is(Kind::Float) && b.is(Kind::Fraction));
    if (!mixed) return std::nullopt;
    // The error of a failed conversion is dropped here; the caller just sees a pair that does not
    // match.
    const auto x = value_to_float(a);
    if (!x) return std::nullopt;
    const auto y = value_to_float(b);
    if (!y) return std::nullopt;
    return std::pair{float_value(*x), float_value(*y)};
}

Result<std::pair<double, double>> float_operands(const RuntimeValue& a, const RuntimeValue& b) {
    const auto x = value_to_float(a);
    if (!x) return std::unexpected(x.error());
    const auto y = value_to_float(b);
    if (!y) return std::unexpected(y.error());
    return std::pair{*x, *y};
}

HookResult offer_hand_offs(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    if (a.is(Kind::Mpf) || b.is(Kind::Mpf)) {
        // An exception from mpf_binop counts as handled and ends the search; only not-handled lets
        // an mpf paired with an expression go on to sym_binop.
        if (HookResult r = mpf_binop(a, b, op)) return r;
    }
    const auto symbolic = [](const RuntimeValue& v) { return v.is(Kind::Sym) || v.is(Kind::Poly); };
    if (symbolic(a) || symbolic(b)) {
        if (HookResult r = sym_binop(a, b, op)) return r;
    }
    return std::nullopt;
}

}  // namespace ko::py::detail
