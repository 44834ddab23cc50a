/*
 * Turns a value into a 64-bit integer, a double or a pair of doubles by switching on its kind.
 * Real kinds reach value_to_complex through value_to_float, so both round alike and a new numeric
 * kind has to be added to each switch. Failures are returned, never thrown.
 */
#include "py/conversions.h"

#include "py/big_int_value.h"
#include "py/fraction_value.h"
#include "py/mpf_value.h"
#include "py/sym_value.h"

namespace ko::py {

Result<std::int64_t> value_to_i64(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return v.as_bool() ? 1 : 0;
        case Kind::Int:
            return v.as_int();
        case Kind::BigInt:
            // Refused by kind alone; the magnitude is not looked at.
            return integer_beyond_64_bits();
        default:
            return raise(ExceptionKind::Type, "an integer is required");
    }
}

Result<double> value_to_float(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Bool:
            return v.as_bool() ? 1.0 : 0.0;
        case Kind::Int:
            // Above 2**53 neighbouring ints can share a double: 2**53 + 1 gives
            // 9007199254740992.0.
            return static_cast<double>(v.as_int());  // round to nearest
        case Kind::Float:
            return v.as_float();
        case Kind::BigInt:
            return big_to_double(big_int_of(v));
        case Kind::Fraction:
            return fraction_to_double(fraction_of(v));
        case Kind::Sym: {
            const auto d = sym_to_f64(v);
            if (!d) return raise(ExceptionKind::Type, "Cannot convert expression to float");
            return *d;
        }
        case Kind::Mpf:
            return mpf_to_f64(v);
        default:
            return raise(ExceptionKind::Type, "a number is required");
    }
}

std::optional<Complex> value_to_complex(const RuntimeValue& v) {
    switch (v.kind()) {
        case Kind::Complex:
            return v.as_complex();
        case Kind::Bool:
        case Kind::Int:
        case Kind::BigInt:
        case Kind::Float:
        case Kind::Fraction:
        case Kind::Mpf:
        case Kind::Sym: {
            // Fails for a big int beyond the double range or an expression without a numeric
            // value; value_eq then moves on to its later rules.
            const auto d = value_to_float(v);
            if (!d) return std::nullopt;
            return Complex{*d, 0.0};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace ko::py
