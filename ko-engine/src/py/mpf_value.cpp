/*
 * Lets mpf values take part in arithmetic, comparison and conversion to double. to_mpf brings both
 * operands to MpfNumber, then mpf_binop or compare_mpf applies the mpf operation. Arithmetic
 * results leave as plain floats, not as new mpf values. An operator not handled here yields
 * nullopt, which is distinct from a raised error.
 */
#include "py/mpf_value.h"

#include "py/big_int_value.h"
#include "py/fraction_value.h"
#include "pympf/mpf_arithmetic.h"
#include "pympf/mpf_to_double.h"

namespace ko::py {

using mpf::MpfNumber;

RuntimeValue new_mpf_value(MpfNumber n) {
    return RuntimeValue::adopt_box(Kind::Mpf, new MpfBox(std::move(n)));
}

namespace {

MpfNumber integer_to_mpf(const mpz_class& n) {
    // The integer travels as decimal text, so its size is not bound by 64 bits; CONVERSION_BITS is
    // passed as the precision.
    return mpf::parse_mpf(n.get_str(10), mpf::CONVERSION_BITS);
}

RuntimeResult as_float_result(const mpf::MpfResult& r) {
    if (r) return float_value(mpf::mpf_to_f64(*r));
    switch (r.error()) {
        case mpf::MpfFault::ZeroDivision:
            return raise(ExceptionKind::ZeroDivision);
        // Leaves the switch for the raise below it, so the function returns on every path.
        case mpf::MpfFault::ComplexPower:
            break;
    }
    return raise(ExceptionKind::Unsupported, "a complex power (mpc) of a negative mpf");
}

}  // namespace

std::optional<MpfNumber> to_mpf(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return MpfNumber::from_i64(v.as_bool() ? 1 : 0);
        case Kind::Int:
            return MpfNumber::from_i64(v.as_int());
        case Kind::BigInt:
            return integer_to_mpf(big_int_of(v));
        case Kind::Float:
            return MpfNumber::from_double(v.as_float());
        case Kind::Fraction: {
            // Three roundings, as the numbers have always been converted.
            const mpq_class& q = fraction_of(v);
            // The numerator, the denominator and the quotient are each rounded, so the result can
            // differ from rounding the exact rational once.
            return mpf::mpf_quotient(integer_to_mpf(q.get_num()), integer_to_mpf(q.get_den()),
                                     mpf::CONVERSION_BITS);
        }
        case Kind::Mpf:
            return mpf_of(v);
        default:
            return std::nullopt;
    }
}

HookResult mpf_binop(const RuntimeValue& a, const RuntimeValue& b, std::string_view op) {
    if (!a.is(Kind::Mpf) && !b.is(Kind::Mpf)) return std::nullopt;
    // Must come before to_mpf, which has no complex case: a complex operand would otherwise raise
    // Type instead of being left to other rules.
    if (a.is(Kind::Complex) || b.is(Kind::Complex)) return std::nullopt;
    const auto x = to_mpf(a);
    const auto y = to_mpf(b);
    // Tested before op is looked at, so an mpf with a str raises Type even for "//", which
    // otherwise gives nullopt.
    if (!x || !y)
        return raise(ExceptionKind::Type, "unsupported operand type(s) for " + std::string(op));
    if (op == "+") return float_value(mpf::mpf_to_f64(mpf::mpf_sum(*x, *y)));
    if (op == "-") return float_value(mpf::mpf_to_f64(mpf::mpf_difference(*x, *y)));
    if (op == "*") return float_value(mpf::mpf_to_f64(mpf::mpf_product(*x, *y)));
    // Division and power can fail, so their faults pass through as_float_result, unlike the three
    // operators above.
    if (op == "/") return as_float_result(mpf::mpf_divide(*x, *y));
    if (op == "**") return as_float_result(mpf::mpf_pow(*x, *y));
    return std::nullopt;  // "//" and the rest follow the operator's own rules
}

double mpf_to_f64(const RuntimeValue& mpf) {
    return mpf::mpf_to_f64(mpf_of(mpf));
}

double mpf_neg_to_f64(const RuntimeValue& mpf) {
    return mpf::mpf_to_f64(mpf_of(mpf).negated());
}

double mpf_abs_to_f64(const RuntimeValue& mpf) {
    return mpf::mpf_to_f64(mpf_of(mpf).magnitude());
}

bool mpf_is_zero(const RuntimeValue& mpf) {
    return mpf_of(mpf).is_zero();
}

Ordering compare_mpf(const RuntimeValue& a, const RuntimeValue& b) {
    const auto x = to_mpf(a);
    const auto y = to_mpf(b);
    // NaN has to be caught here because the switch has no unordered outcome: anything but -1 or 0
    // counts as Greater. Operands without an mpf form, such as a str, are unordered too and raise
    // nothing.
    if (!x || !y || x->is_nan() || y->is_nan()) return Ordering::Unordered;
    switch (mpf::mpf_compare(*x, *y)) {
        case -1:
            return Ordering::Less;
        case 0:
            return Ordering::Equal;
        default:
            return Ordering::Greater;
    }
}

}  // namespace ko::py
