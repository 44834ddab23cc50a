/*
 * Applies functions with exact simplification. sym_apply settles zoo and nan, then asks
 * known_value, which looks for an exact value before it tries symmetry; a plain Func node is built
 * only when nothing matches. by_symmetry strips a minus sign and calls sym_apply again, so the
 * stripped argument meets all the rules afresh, and extract_minus_sign must never let x and -x
 * turn into each other forever. The exact trigonometric values all derive from sin_of_pi_multiple.
 */
#include "sym/function.h"

#include "sym/order.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {

namespace {

using enum FuncKind;

SymExpr num(long n, long d = 1) {
    return SymExpr::ratio(n, d);
}

// pi / d.
SymExpr pi_over(long d) {
    return sym_div(SymExpr::pi(), num(d));
}

// Relies on the enum order, in which Sin to Cot come first.
bool is_trigonometric(FuncKind k) {
    return k <= Cot;
}

// by_symmetry treats every kind not listed here as even, so it must be called only for functions
// that are odd or even. Acos, Exp and Log have no such symmetry and never reach it.
bool is_odd(FuncKind k) {
    return k == Sin || k == Tan || k == Csc || k == Cot || k == Asin || k == Atan || k == Sinh ||
           k == Tanh;
}

// The symmetry rule: f(-y) as f(y) or -f(y); nothing when x does not look negative.
std::optional<SymExpr> by_symmetry(FuncKind kind, const SymExpr& x) {
    auto y = extract_minus_sign(x);
    if (!y) return std::nullopt;
    SymExpr fy = sym_apply(kind, std::move(*y));
    return is_odd(kind) ? sym_neg(std::move(fy)) : std::move(fy);
}

// a / b, or zoo when b is the number 0.
SymExpr quotient(const SymExpr& a, const SymExpr& b) {
    if (is_number(b, 0)) return SymExpr::zoo();
    return sym_div(a, b);
}

// The cosine is the sine half a turn of pi further on: for q = 1/3 the sine is sqrt(3)/2 and the
// cosine is sin(5*pi/6) = 1/2. Demanding both loses nothing, since adding 1/2 to a multiple of 1/6
// or 1/4 gives another one.
std::optional<SymExpr> trigonometric_value(FuncKind kind, const mpq_class& q) {
    auto s = sin_of_pi_multiple(q);
    auto c = sin_of_pi_multiple(q + mpq_class(1, 2));
    if (!s || !c) return std::nullopt;
    switch (kind) {
        case Sin:
            return *s;
        case Cos:
            return *c;
        case Tan:
            // A zero denominator is a pole: at q = 1/2 the cosine is 0, and quotient answers zoo.
            return quotient(*s, *c);
        case Sec:
            return quotient(num(1), *c);
        case Csc:
            return quotient(num(1), *s);
        default:
            return quotient(*c, *s);  // Cot
    }
}

// asin, atan at 0, 1 and -1.
std::optional<SymExpr> inverse_odd_value(FuncKind kind, const SymExpr& x) {
    if (!x.is(SymKind::Number)) return std::nullopt;
    const long quarter_or_half = kind == Asin ? 2 : 4;
    if (x.value() == 0) return num(0);
    if (x.value() == 1) return pi_over(quarter_or_half);
    if (x.value() == -1) return sym_neg(pi_over(quarter_or_half));
    return std::nullopt;
}

// x**2 and x**(-4) pass, x**3 does not. The integer test is needed because parity is read from the
// numerator alone, and that of 2/3 is even.
bool is_even_power(const SymExpr& x) {
    if (!x.is(SymKind::Pow) || !x.exponent().is(SymKind::Number)) return false;
    const mpq_class& m = x.exponent().value();
    return is_integer(m) && mpz_even_p(m.get_num_mpz_t()) != 0;
}

std::optional<SymExpr> known_value(FuncKind kind, const SymExpr& x) {
    if (is_trigonometric(kind)) {
        // A multiple of pi without a tabulated value, such as pi/5, is not final here: it goes on
        // to the symmetry rule.
        if (auto q = pi_coefficient(x)) {
            if (auto v = trigonometric_value(kind, *q)) return v;
        }
        return by_symmetry(kind, x);
    }
    switch (kind) {
        case Asin:
        case Atan:
            if (auto v = inverse_odd_value(kind, x)) return v;
            return by_symmetry(kind, x);
        case Sinh:
        case Tanh:
            if (is_number(x, 0)) return num(0);
            return by_symmetry(kind, x);
        case Acos:
            if (is_number(x, 0)) return pi_over(2);
            if (is_number(x, 1)) return num(0);
            if (is_number(x, -1)) return SymExpr::pi();
            return std::nullopt;
        case Cosh:
            if (is_number(x, 0)) return num(1);
            return by_symmetry(kind, x);
        case Exp:
            if (is_number(x, 0)) return num(1);
            if (sym_is_one(x)) return SymExpr::e();
            if (x.is(SymKind::Func) && x.func() == Log) return x.arg();
            return std::nullopt;
        case Log:
            if (is_number(x, 1)) return num(0);
            if (is_number(x, 0)) return SymExpr::zoo();
            if (x.is(SymKind::E)) return num(1);
            if (x.is(SymKind::Func) && x.func() == Exp) return x.arg();
            return std::nullopt;
        default:  // Abs
            // Numbers are settled first, so the sign rule sees only symbolic arguments. Abs(-y)
            // starts again as Abs(y), while an even power or an inner Abs is returned without
            // another wrapper.
            if (x.is(SymKind::Number)) return SymExpr::number(rational_abs(x.value()));
            if (auto y = extract_minus_sign(x)) return sym_apply(Abs, std::move(*y));
            if (is_even_power(x)) return x;
            if (x.is(SymKind::Func) && x.func() == Abs) return x;
            return std::nullopt;
    }
}

}  // namespace

// A product counts only with exactly two factors, the number first: [2/3, pi] answers 2/3, and
// pi*x answers nothing. The size is tested before the factors are indexed.
std::optional<mpq_class> pi_coefficient(const SymExpr& arg) {
    if (arg.is(SymKind::Pi)) return mpq_class(1);
    if (is_number(arg, 0)) return mpq_class(0);
    if (arg.is(SymKind::Mul) && arg.items().size() == 2 && arg.items()[0].is(SymKind::Number) &&
        arg.items()[1].is(SymKind::Pi)) {
        return arg.items()[0].value();
    }
    return std::nullopt;
}

std::optional<SymExpr> sin_of_pi_multiple(const mpq_class& q) {
    // r = q mod 2, the remainder towards minus infinity: 0 <= r < 2.
    mpz_class turns;
    // Floor division by twice the denominator gives floor(q/2). For q = -1/3 that is -1, so r =
    // -1/3 + 2 = 5/3; truncation would leave r negative.
    mpz_fdiv_q(turns.get_mpz_t(), q.get_num_mpz_t(), mpz_class(2 * q.get_den()).get_mpz_t());
    mpq_class r = q - mpq_class(2 * turns);
    long sign = 1;
    // sin(t + pi) = -sin(t) brings r below 1: 5/3 becomes 2/3 with sign -1.
    if (r >= 1) {
        r -= 1;
        sign = -1;
    }
    // sin(pi - t) = sin(t) brings r to at most 1/2: 2/3 becomes 1/3, so q = -1/3 ends as
    // -sqrt(3)/2.
    if (r > mpq_class(1, 2)) r = 1 - r;

    SymExpr value;
    if (r == 0) {
        value = num(0);
    } else if (r == mpq_class(1, 6)) {
        value = num(1, 2);
    } else if (r == mpq_class(1, 4)) {
        value = sym_mul2(sym_sqrt(num(2)), sym_pow(num(2), num(-1)));
    } else if (r == mpq_class(1, 3)) {
        value = sym_mul2(sym_sqrt(num(3)), sym_pow(num(2), num(-1)));
    } else if (r == mpq_class(1, 2)) {
        value = num(1);
    } else {
        return std::nullopt;
    }
    return sym_mul2(num(sign), std::move(value));
}

std::optional<SymExpr> extract_minus_sign(const SymExpr& x) {
    if (!looks_negative(x)) return std::nullopt;
    SymExpr y = sym_neg(x);
    // Both x and -x may look negative. Then only the one that sorts later is negated, so the
    // repeated sym_apply stops instead of flipping back.
    if (looks_negative(y) && sym_order(y, x) > 0) return std::nullopt;
    return y;
}

SymExpr sym_apply(FuncKind kind, SymExpr arg) {
    // Handled before known_value, so its rules never meet zoo or nan.
    if (arg.is(SymKind::Zoo)) return (kind == Log || kind == Abs) ? SymExpr::zoo() : SymExpr::nan();
    if (arg.is(SymKind::Nan)) return SymExpr::nan();
    if (auto v = known_value(kind, arg)) return std::move(*v);
    return SymExpr::func_node(kind, std::move(arg));
}

}  // namespace ko::sym
