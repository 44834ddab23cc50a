/*
 * Computes a double by walking the expression tree, each node combining the values of its children
 * and passing the first failure up. Infinities and NaN travel on as ordinary values. Failures are
 * kept for zoo, nan, symbols without a value, division by zero and arguments outside a real
 * domain. Powers and functions have helpers of their own, because they must recognise those cases
 * before a double operation turns them into an infinity or NaN.
 */
#include "sym/numeric.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "num/big_int_bits.h"
#include "num/float_kernels.h"

namespace ko::sym {
namespace {

using std::unexpected;

// A rational that rounds to infinity becomes NaN, which is still a value and not a failure.
double number_value(const mpq_class& q) {
    const double d = num::nearest_double(q.get_num(), q.get_den());
    return std::isinf(d) ? std::numeric_limits<double>::quiet_NaN() : d;  // no double holds it
}

// Integer exponents are clamped to 32 bits; beyond that the power is 0, 1 or
// infinite for every double base anyway.
std::int64_t clamped_exponent(const mpz_class& n) {
    constexpr std::int32_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t HIGH = std::numeric_limits<std::int32_t>::max();
    // The comparisons are made on the big integer, so get_si is reached only when n fits.
    if (n < LOW) return LOW;
    if (n > HIGH) return HIGH;
    return n.get_si();
}

NumericResult power_value(const SymExpr& e, const SymbolLookup& lookup) {
    const NumericResult base = sym_numeric(e.base(), lookup);
    if (!base) return base;
    const double b = *base;
    const SymExpr& p = e.exponent();
    if (p.is(SymKind::Number) && is_integer(p.value())) {
        const std::int64_t n = clamped_exponent(p.value().get_num());
        // Tested before the call, since binary_power would take 1/0 and return an infinity.
        if (b == 0.0 && n < 0) return unexpected(NumericFailure::DivisionByZero);
        return binary_power(b, n);
    }
    // Square roots go to std::sqrt instead of the general power, so 4**(1/2) is exactly 2. A NaN
    // base is not below 0 and comes out as NaN.
    if (p.is(SymKind::Number) && p.value() == mpq_class(1, 2)) {
        if (b < 0) return unexpected(NumericFailure::Domain);
        return std::sqrt(b);
    }
    const NumericResult exponent = sym_numeric(p, lookup);
    if (!exponent) return exponent;
    const double x = *exponent;
    if (b == 0.0 && x < 0) return unexpected(NumericFailure::DivisionByZero);
    // Judged on the computed value, because a symbol or a sum in the exponent may still come out
    // whole. (-8)**(1/3) is a Domain failure, although a real cube root exists. Infinite and NaN
    // exponents are left to pow_kernel.
    if (b < 0 && std::isfinite(x) && std::trunc(x) != x) return unexpected(NumericFailure::Domain);
    return num::pow_kernel(b, x);
}

// A pole of csc or cot is a division by zero here; log(0) is minus infinity.
NumericResult function_value(const SymExpr& e, const SymbolLookup& lookup) {
    const NumericResult arg = sym_numeric(e.arg(), lookup);
    if (!arg) return arg;
    const double x = *arg;
    // Must precede real_function, which answers these poles with an infinity. log(0) is not caught
    // and stays minus infinity.
    if ((e.func() == FuncKind::Csc || e.func() == FuncKind::Cot) && std::sin(x) == 0.0)
        return unexpected(NumericFailure::DivisionByZero);
    if (std::optional<double> value = real_function(e.func(), x)) return *value;
    return unexpected(NumericFailure::Domain);
}

// The first element's value combined with each later one's, in stored order;
// the first failure ends it.
template <class Combine>
NumericResult fold(std::span<const SymExpr> items, const SymbolLookup& lookup, Combine combine) {
    // items must not be empty. Starting from the first value instead of 0 or 1 leaves that value
    // untouched, even a negative zero. Stored order matters, since rounding makes double sums
    // depend on it.
    NumericResult total = sym_numeric(items[0], lookup);
    for (std::size_t i = 1; total && i < items.size(); ++i) {
        const NumericResult v = sym_numeric(items[i], lookup);
        if (!v) return v;
        total = combine(*total, *v);
    }
    return total;
}

}  // namespace

NumericResult sym_numeric(const SymExpr& e, const SymbolLookup& lookup) {
    switch (e.kind()) {
        case SymKind::Number:
            return number_value(e.value());
        case SymKind::Pi:
            return PI_VALUE;
        case SymKind::E:
            return E_VALUE;
        case SymKind::Symbol:
            // A name the lookup does not know ends the whole evaluation with NoValue.
            if (auto v = lookup(e.name())) return *v;
            return unexpected(NumericFailure::NoValue);
        case SymKind::Add:
            return fold(e.items(), lookup, [](double a, double b) { return a + b; });
        case SymKind::Mul:
            return fold(e.items(), lookup, [](double a, double b) { return a * b; });
        case SymKind::Pow:
            return power_value(e, lookup);
        case SymKind::Func:
            return function_value(e, lookup);
        default:  // zoo, nan
            return unexpected(NumericFailure::NoValue);
    }
}

}  // namespace ko::sym
