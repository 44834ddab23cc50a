/*
 * Differentiates expressions by the usual rules and repeats this a given number of times. sym_diff
 * recurses over the tree and leaves products, powers and functions to helpers, which call it again
 * for their parts. The results are built by the simplifying constructors. sym_diff_times relies on
 * this to notice when a derivative equals an earlier one. It bounds and charges the work, while a
 * single sym_diff call does neither.
 */
#include "sym/derivative.h"

#include <vector>

#include "sym/function.h"
#include "sym/order.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {
namespace {

SymExpr apply(FuncKind k, const SymExpr& a) {
    return sym_apply(k, a);
}

SymExpr one_plus(SymExpr x) {
    return sym_add2(SymExpr::integer(1), std::move(x));
}

SymExpr square(SymExpr x) {
    return sym_pow(std::move(x), SymExpr::integer(2));
}

// (1 - a**2)**(-1/2)
SymExpr inverse_root_of_one_minus_square(const SymExpr& a) {
    return sym_pow(sym_sub2(SymExpr::integer(1), square(a)), SymExpr::ratio(-1, 2));
}

// f'(a) for the function kind f.
SymExpr outer_derivative(FuncKind f, const SymExpr& a) {
    switch (f) {
        case FuncKind::Sin:
            return apply(FuncKind::Cos, a);
        case FuncKind::Cos:
            return sym_neg(apply(FuncKind::Sin, a));
        case FuncKind::Tan:
            // Uses tan(a)**2 + 1 rather than sec(a)**2, so repeated derivatives stay in terms of
            // tan alone. Cot and Tanh are treated alike.
            return one_plus(square(apply(FuncKind::Tan, a)));
        case FuncKind::Sec:
            return sym_mul2(apply(FuncKind::Sec, a), apply(FuncKind::Tan, a));
        case FuncKind::Csc:
            return sym_neg(sym_mul2(apply(FuncKind::Cot, a), apply(FuncKind::Csc, a)));
        case FuncKind::Cot:
            return sym_neg(one_plus(square(apply(FuncKind::Cot, a))));
        case FuncKind::Asin:
            return inverse_root_of_one_minus_square(a);
        case FuncKind::Acos:
            return sym_neg(inverse_root_of_one_minus_square(a));
        case FuncKind::Atan:
            return sym_pow(one_plus(square(a)), SymExpr::integer(-1));
        case FuncKind::Sinh:
            return apply(FuncKind::Cosh, a);
        case FuncKind::Cosh:
            return apply(FuncKind::Sinh, a);
        case FuncKind::Tanh:
            return sym_sub2(SymExpr::integer(1), square(apply(FuncKind::Tanh, a)));
        case FuncKind::Exp:
            return apply(FuncKind::Exp, a);
        case FuncKind::Log:
            return sym_pow(a, SymExpr::integer(-1));
        case FuncKind::Abs:
            // This is a/|a|, which is 1 or -1 for a real a other than 0.
            return sym_mul2(a, sym_pow(apply(FuncKind::Abs, a), SymExpr::integer(-1)));
    }
    return SymExpr::nan();
}

// Product rule: each factor's derivative times all the other factors.
SymExpr product_derivative(const SymExpr& e, std::string_view v) {
    const auto factors = e.items();
    std::vector<SymExpr> terms;
    for (std::size_t j = 0; j < factors.size(); ++j) {
        SymExpr d = sym_diff(factors[j], v);
        // A factor without v adds no term. For 3*x*y by x only the factor x counts, giving 3*y*1.
        // If no factor contains v, sym_add receives an empty list, so it has to yield 0 for that.
        if (is_number(d, 0)) continue;
        std::vector<SymExpr> others;
        for (std::size_t k = 0; k < factors.size(); ++k)
            if (k != j) others.push_back(factors[k]);
        others.push_back(std::move(d));
        terms.push_back(sym_mul(std::move(others)));
    }
    return sym_add(std::move(terms));
}

SymExpr power_derivative(const SymExpr& e, std::string_view v) {
    const SymExpr& b = e.base();
    const SymExpr& p = e.exponent();
    SymExpr db = sym_diff(b, v);
    SymExpr dp = sym_diff(p, v);
    // A varying exponent needs the logarithmic form. For x**x this gives x**x*(log(x) + x*1/x). A
    // constant exponent skips it, so that no log(b) enters the result.
    if (!is_number(dp, 0)) {
        // b**p * (dp*log(b) + p*db/b)
        SymExpr log_term = sym_mul2(std::move(dp), apply(FuncKind::Log, b));
        SymExpr base_term = sym_div(sym_mul2(p, std::move(db)), b);
        return sym_mul2(sym_pow(b, p), sym_add2(std::move(log_term), std::move(base_term)));
    }
    // p * b**(p - 1) * db
    SymExpr lowered = sym_pow(b, sym_add2(p, SymExpr::integer(-1)));
    // For x**3 this is 3 * x**2 * 1. The move of db above happens only in the branch that returns,
    // so db is still intact here.
    return sym_mul({p, std::move(lowered), std::move(db)});
}

}  // namespace

SymExpr sym_diff(const SymExpr& e, std::string_view v) {
    switch (e.kind()) {
        case SymKind::Symbol:
            return SymExpr::integer(e.name() == v ? 1 : 0);
        case SymKind::Number:
        case SymKind::Pi:
        case SymKind::E:
            return SymExpr::integer(0);
        case SymKind::Add: {
            std::vector<SymExpr> terms;
            for (const SymExpr& t : e.items())
                terms.push_back(sym_diff(t, v));
            return sym_add(std::move(terms));
        }
        case SymKind::Mul:
            return product_derivative(e, v);
        case SymKind::Pow:
            return power_derivative(e, v);
        case SymKind::Func: {
            SymExpr da = sym_diff(e.arg(), v);
            // Chain rule with a shortcut: if the argument does not depend on v, the outer
            // derivative is not built at all.
            if (is_number(da, 0)) return SymExpr::integer(0);
            return sym_mul2(outer_derivative(e.func(), e.arg()), std::move(da));
        }
        case SymKind::Zoo:
        case SymKind::Nan:
            break;
    }
    // Reached for Zoo and Nan, which have no derivative.
    return SymExpr::nan();
}

std::expected<SymExpr, WorkStop> sym_diff_times(const SymExpr& e, std::string_view v,
                                                std::uint64_t count, WorkCharge charge) {
    // seen[k] is the k-th derivative and sizes[k] its size: only derivatives of
    // equal size can be equal, so the repeat search compares no others. The
    // size of e itself is not bounded; past the bound it equals no derivative's.
    std::vector<SymExpr> seen{e};
    std::vector<std::uint64_t> sizes{parts_within(e, DIFF_SIZE_BOUND)};
    // A count of 0 skips the loop and returns e itself, uncharged.
    for (std::uint64_t k = 1; k <= count; ++k) {
        // Reached only at k = 101, after 100 derivatives without a repeat. A sequence that repeats
        // earlier returns from the search below, however large count is.
        if (k > DIFF_REPEAT_BOUND) return std::unexpected(WorkStop::CountBound);
        SymExpr next = sym_diff(seen.back(), v);
        const std::uint64_t size = parts_within(next, DIFF_SIZE_BOUND);
        // The size is tested before the charge, so an oversized derivative is refused for its size
        // whatever budget is left.
        if (size > DIFF_SIZE_BOUND) return std::unexpected(WorkStop::SizeBound);
        if (!charge(size)) return std::unexpected(WorkStop::Refused);
        for (std::uint64_t j = 0; j < seen.size(); ++j) {
            if (sizes[j] != size || !sym_eq(seen[j], next)) continue;
            // From j on the derivatives cycle with period k - j.
            const std::uint64_t period = k - j;
            // Each derivative depends only on the one before, so a repeat fixes all later ones.
            // For sin(x) and count 10, k = 4 matches j = 0, the period is 4 and 10 % 4 picks
            // seen[2], which is -sin(x). For x**2 and count 1000, k = 4 matches the 0 at j = 3,
            // the period is 1 and the index stays 3. The index is below k, so it lies within seen.
            return seen[j + (count - j) % period];
        }
        seen.push_back(std::move(next));
        sizes.push_back(size);
    }
    return seen.back();
}

}  // namespace ko::sym
