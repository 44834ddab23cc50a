/*
 * Evaluates an expression to a double, or reports why it has none. sym_evalf gets a raw value by
 * kind and then rejects one that is not finite. Operands are evaluated through sym_evalf again, so
 * this test applies at each level and the first failing operand decides the failure. Domain means
 * a real function was asked outside its range, and NoValue covers the other failures, such as
 * poles, overflow and unknown symbols. Symbols get their values from the lookup passed down.
 */
#include "sym/evalf.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "num/big_int_bits.h"
#include "num/float_kernels.h"
#include "num/hyperbolic_kernels.h"

namespace ko::sym {

namespace {

using std::unexpected;

// Pow paths marked "returned as it is" skip the finiteness test; nothing else does.
struct Raw {
    EvalResult value;
    // Set for whole-number powers and square roots, whose result may be infinite and is still
    // returned as a value.
    bool skip_finite_test = false;
};

Raw power_value(const SymExpr& e, const SymbolLookup& lookup) {
    const EvalResult base = sym_evalf(e.base(), lookup);
    if (!base) return {base};
    const double b = *base;
    const SymExpr& p = e.exponent();
    if (p.is(SymKind::Number) && is_integer(p.value())) {
        const mpz_class& n = p.value().get_num();
        // The exponent is a big integer and is limited to 32 bits before get_si. Beyond that there
        // is no value, even for a base of 1.
        if (n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max()) {
            return {unexpected(EvalFailure::NoValue)};
        }
        // Has to be caught here, because the result below skips the finiteness test and 1/0 would
        // be returned as infinity.
        if (b == 0.0 && n < 0) return {unexpected(EvalFailure::NoValue)};
        return {binary_power(b, n.get_si()), true};
    }
    // The exact 1/2 is matched on the rational, before the exponent is turned into a double. A
    // negative base is a Domain failure.
    if (p.is(SymKind::Number) && p.value() == mpq_class(1, 2)) {
        if (b < 0) return {unexpected(EvalFailure::Domain)};
        return {std::sqrt(b), true};
    }
    const EvalResult exponent = sym_evalf(p, lookup);
    if (!exponent) return {exponent};
    const double x = *exponent;
    // A negative base has a real power only for a whole exponent. (-8)**(1/3) is therefore a
    // Domain failure and not -2.
    if (b < 0 && !(std::trunc(x) == x)) return {unexpected(EvalFailure::Domain)};
    if (b == 0.0 && x < 0) return {unexpected(EvalFailure::NoValue)};
    return {num::pow_kernel(b, x)};
}

// A pole's infinity fails the finiteness test like any other.
EvalResult function_value(const SymExpr& e, const SymbolLookup& lookup) {
    const EvalResult arg = sym_evalf(e.arg(), lookup);
    if (!arg) return arg;
    // An empty result means outside the domain, as for asin(2). log(0) instead yields minus
    // infinity here and becomes NoValue in sym_evalf.
    if (std::optional<double> value = real_function(e.func(), *arg)) return *value;
    return unexpected(EvalFailure::Domain);
}

Raw raw_value(const SymExpr& e, const SymbolLookup& lookup) {
    switch (e.kind()) {
        case SymKind::Number:
            // Numerator and denominator are converted together, since each alone may be too large
            // for a double although their quotient is not.
            return {num::nearest_double(e.value().get_num(), e.value().get_den())};
        case SymKind::Pi:
            return {PI_VALUE};
        case SymKind::E:
            return {E_VALUE};
        case SymKind::Symbol:
            if (auto v = lookup(e.name())) return {*v};
            return {unexpected(EvalFailure::NoValue)};
        case SymKind::Add: {
            double sum = 0.0;
            for (const SymExpr& t : e.items()) {
                // Calls sym_evalf and not raw_value, so an infinite term normally fails at once
                // instead of cancelling against another into NaN.
                const EvalResult v = sym_evalf(t, lookup);
                if (!v) return {v};
                sum += *v;
            }
            return {sum};
        }
        case SymKind::Mul: {
            double product = 1.0;
            for (const SymExpr& f : e.items()) {
                const EvalResult v = sym_evalf(f, lookup);
                if (!v) return {v};
                product *= *v;
            }
            return {product};
        }
        case SymKind::Pow:
            return power_value(e, lookup);
        case SymKind::Func:
            return {function_value(e, lookup)};
        default:
            return {unexpected(EvalFailure::NoValue)};
    }
}

}  // namespace

EvalResult sym_evalf(const SymExpr& e, const SymbolLookup& lookup) {
    const Raw raw = raw_value(e, lookup);
    // A failure must leave before the value is read in the test below.
    if (!raw.value || raw.skip_finite_test) return raw.value;
    if (!std::isfinite(*raw.value)) return unexpected(EvalFailure::NoValue);
    return raw.value;
}

// base ** n by squaring and multiplying on |n|, then 1/result for n < 0.
double binary_power(double base, std::int64_t n) {
    // Negating as unsigned also works for the smallest int64, whose magnitude does not fit the
    // signed type.
    std::uint64_t m = n < 0 ? -static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    double result = 1.0;
    while (m != 0) {
        // For n = 5, binary 101, the lowest bit takes base, the middle bit nothing and the top bit
        // base**4. With n = 0 the result stays 1, even for base 0.
        if ((m & 1) != 0) result *= base;
        base *= base;
        m >>= 1;
    }
    // If the positive power overflows to infinity, the reciprocal is 0: base 10 and n = -400 give
    // 0.
    return n < 0 ? 1.0 / result : result;
}

std::optional<double> real_function(FuncKind f, double x) {
    switch (f) {
        case FuncKind::Sin:
            return std::sin(x);
        case FuncKind::Cos:
            return std::cos(x);
        case FuncKind::Tan:
            return std::tan(x);
        case FuncKind::Sec:
            // At a zero denominator the division gives an infinity, as csc and cot do at 0, and
            // sym_evalf then reports NoValue.
            return 1.0 / std::cos(x);
        case FuncKind::Csc:
            return 1.0 / std::sin(x);
        case FuncKind::Cot:
            return std::cos(x) / std::sin(x);
        case FuncKind::Asin:
            // NaN is not caught by this comparison and goes on to std::asin, which returns NaN.
            if (std::fabs(x) > 1) return std::nullopt;
            return std::asin(x);
        case FuncKind::Acos:
            if (std::fabs(x) > 1) return std::nullopt;
            return std::acos(x);
        case FuncKind::Atan:
            return std::atan(x);
        case FuncKind::Sinh:
            return num::sinh_kernel(x);
        case FuncKind::Cosh:
            return num::cosh_kernel(x);
        case FuncKind::Tanh:
            return num::tanh_kernel(x);
        case FuncKind::Exp:
            return num::exp_kernel(x);
        case FuncKind::Log:
            if (x < 0) return std::nullopt;
            // A pole, not a point outside the domain, so it returns a value that the finiteness
            // test turns into NoValue.
            if (x == 0) return -std::numeric_limits<double>::infinity();
            return num::log_kernel(x);  // NaN stays NaN
        case FuncKind::Abs:
            return std::fabs(x);
    }
    return std::nullopt;
}

// The lookup for expressions that must be purely numeric: a symbol in them gets no value, so
// evaluation ends with NoValue.
std::optional<double> no_symbols(std::string_view) {
    return std::nullopt;
}

}  // namespace ko::sym
