/*
 * Builds sums and products in a canonical form, so that equal inputs in another order or nesting
 * collect alike. Both builders gather parts under a key in an ordered map, rebuild each entry,
 * drop what cancels, sort, and make a node when at least two parts remain. They are mutually
 * recursive with the power code: sym_mul adds exponents through sym_add and rebuilds through
 * sym_pow, which may multiply again. The split and coefficient helpers carry rationals in and out
 * of terms, relying on a product's number standing first.
 */
#include "sym/sum_product.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "sym/order.h"
#include "sym/power.h"

namespace ko::sym {

namespace {

// Nested sums (or products) replaced by their elements, in place.
std::vector<SymExpr> flatten(std::vector<SymExpr> items, SymKind nested) {
    // One level of unpacking is enough as long as nested nodes were themselves built flat.
    if (std::ranges::none_of(items, [&](const SymExpr& e) { return e.is(nested); })) return items;
    std::vector<SymExpr> flat;
    for (SymExpr& e : items) {
        if (e.is(nested)) {
            flat.insert(flat.end(), e.items().begin(), e.items().end());
        } else {
            flat.push_back(std::move(e));
        }
    }
    return flat;
}

bool any_of_kind(const std::vector<SymExpr>& items, SymKind kind) {
    return std::ranges::any_of(items, [&](const SymExpr& e) { return e.is(kind); });
}

}  // namespace

Split split_coefficient(const SymExpr& e) {
    if (e.is(SymKind::Number)) return {e.value(), SymExpr::integer(1)};
    if (e.is(SymKind::Mul) && e.items().front().is(SymKind::Number)) {
        const auto factors = e.items();
        // With two factors the rest is the other factor itself, not a product of one: 3*x gives
        // (3, x), which then shares a key with a plain x.
        if (factors.size() == 2) return {factors[0].value(), factors[1]};
        return {factors[0].value(),
                SymExpr::mul_node(std::vector<SymExpr>(factors.begin() + 1, factors.end()))};
    }
    return {mpq_class(1), e};
}

SymExpr coefficient_times(mpq_class c, SymExpr r) {
    if (sgn(c) == 0) return SymExpr::integer(0);
    if (sym_is_one(r)) return SymExpr::number(std::move(c));
    if (c == 1) return r;
    // A number is multiplied into a sum, so 2 times x + 1 becomes 2*x + 2 and its terms can be
    // collected later.
    if (r.is(SymKind::Add)) return sym_add(distribute_coefficient(c, r.items()));
    std::vector<SymExpr> factors{SymExpr::number(std::move(c))};
    if (r.is(SymKind::Mul)) {
        // r must have no number of its own, since its factors are spliced in unfolded: 2 times 3*x
        // would stay 2*3*x.
        factors.insert(factors.end(), r.items().begin(), r.items().end());
    } else {
        factors.push_back(std::move(r));
    }
    return SymExpr::mul_node(std::move(factors));
}

std::vector<SymExpr> distribute_coefficient(const mpq_class& c, std::span<const SymExpr> terms) {
    std::vector<SymExpr> out;
    out.reserve(terms.size());
    // Going through sym_mul folds c with a term's own number: 2 over 3*x and 1 gives 6*x and 2.
    for (const SymExpr& t : terms)
        out.push_back(sym_mul({SymExpr::number(c), t}));
    return out;
}

SymExpr sym_add(std::vector<SymExpr> terms) {
    terms = flatten(std::move(terms), SymKind::Add);
    if (any_of_kind(terms, SymKind::Nan)) return SymExpr::nan();
    const auto zoos =
        std::ranges::count_if(terms, [](const SymExpr& e) { return e.is(SymKind::Zoo); });
    // Two infinities have no defined sum, while a single one absorbs the finite terms.
    if (zoos > 1) return SymExpr::nan();
    if (zoos == 1) return SymExpr::zoo();

    mpq_class constant = 0;
    std::map<SymExpr, mpq_class, SymLess> collected;
    for (const SymExpr& t : terms) {
        if (t.is(SymKind::Number)) {
            constant += t.value();
            continue;
        }
        Split s = split_coefficient(t);
        // A new entry starts at 0, so 3*x and -x both land on x and leave 2.
        collected[std::move(s.rest)] += s.coefficient;
    }

    std::vector<SymExpr> out;
    if (sgn(constant) != 0) out.push_back(SymExpr::number(constant));
    for (auto& [rest, c] : collected) {
        if (sgn(c) != 0) out.push_back(coefficient_times(c, rest));
    }
    if (out.empty()) return SymExpr::integer(0);
    if (out.size() == 1) return std::move(out.front());
    // The map is ordered by rests, but a coefficient makes a different expression, so the finished
    // terms need their own sort.
    std::ranges::stable_sort(out, SymLess{});
    return SymExpr::add_node(std::move(out));
}

SymExpr sym_mul(std::vector<SymExpr> factors) {
    factors = flatten(std::move(factors), SymKind::Mul);
    if (any_of_kind(factors, SymKind::Nan)) return SymExpr::nan();
    const bool has_zero =
        std::ranges::any_of(factors, [](const SymExpr& e) { return is_number(e, 0); });
    // This must come before the plain zero test, because zero times zoo is nan, not 0.
    if (any_of_kind(factors, SymKind::Zoo)) return has_zero ? SymExpr::nan() : SymExpr::zoo();
    if (has_zero) return SymExpr::integer(0);

    mpq_class coefficient = 1;
    std::map<SymExpr, std::vector<SymExpr>, SymLess> powers;
    for (const SymExpr& f : factors) {
        if (f.is(SymKind::Number)) {
            coefficient *= f.value();
        } else if (f.is(SymKind::Func) && f.func() == FuncKind::Exp) {
            // exp(x) is filed as a power of E, so exp(x)*exp(y) adds its exponents, and sym_pow
            // turns the result back into exp(x + y).
            powers[SymExpr::e()].push_back(f.arg());
        } else if (f.is(SymKind::Pow)) {
            powers[f.base()].push_back(f.exponent());
        } else {
            // A plain factor counts as its first power, so x*x**2 collects exponents 1 and 2 under
            // x and gives x**3.
            powers[f].push_back(SymExpr::integer(1));
        }
    }

    std::vector<SymExpr> out;
    for (auto& [base, exponents] : powers) {
        // Exponents that cancel add up to 0, for which sym_pow returns 1, so x*x**-1 vanishes into
        // the coefficient.
        SymExpr p = sym_pow(base, sym_add(std::move(exponents)));
        if (p.is(SymKind::Number)) {
            coefficient *= p.value();
        } else if (p.is(SymKind::Mul)) {
            // An exact root can bring out a number: 2**(3/4) squared by multiplication has
            // exponent 3/2, which becomes 2*sqrt(2). The 2 joins the coefficient and sqrt(2) stays
            // a factor.
            for (const SymExpr& g : p.items()) {
                if (g.is(SymKind::Number)) {
                    coefficient *= g.value();
                } else {
                    out.push_back(g);
                }
            }
        } else if (p.is(SymKind::Zoo)) {
            return SymExpr::zoo();
        } else {
            out.push_back(std::move(p));
        }
    }
    // No factor was zero, yet a combined power can be: 0**x * 0**(2 - x) becomes 0**2.
    if (sgn(coefficient) == 0) return SymExpr::integer(0);
    std::ranges::stable_sort(out, SymLess{});

    if (out.empty()) return SymExpr::number(std::move(coefficient));
    if (out.size() == 1) {
        SymExpr& f = out.front();
        if (coefficient == 1) return std::move(f);
        // A number spreads over a sum when that sum is the sole other factor; 2*y*(x + 1) stays a
        // product.
        if (f.is(SymKind::Add)) return sym_add(distribute_coefficient(coefficient, f.items()));
        return SymExpr::mul_node({SymExpr::number(std::move(coefficient)), std::move(f)});
    }
    // The number goes in after the sort, at the front, where split_coefficient looks for it.
    if (coefficient != 1) out.insert(out.begin(), SymExpr::number(std::move(coefficient)));
    return SymExpr::mul_node(std::move(out));
}

SymExpr sym_mul2(SymExpr a, SymExpr b) {
    return sym_mul({std::move(a), std::move(b)});
}

SymExpr sym_add2(SymExpr a, SymExpr b) {
    return sym_add({std::move(a), std::move(b)});
}

SymExpr sym_sub2(SymExpr a, SymExpr b) {
    return sym_add({std::move(a), sym_neg(std::move(b))});
}

SymExpr sym_div(SymExpr a, SymExpr b) {
    // Dividing by zero does not fail: 0**-1 is zoo, so 1/0 gives zoo and 0/0 gives nan.
    return sym_mul({std::move(a), sym_pow(std::move(b), SymExpr::integer(-1))});
}

SymExpr sym_neg(SymExpr x) {
    // A sum is negated term by term, since sym_mul distributes the -1: x + 1 becomes -x - 1.
    return sym_mul({SymExpr::integer(-1), std::move(x)});
}

bool sym_is_one(const SymExpr& e) {
    return is_number(e, 1);
}

mpq_class rational_abs(const mpq_class& q) {
    return abs(q);
}

bool looks_negative(const SymExpr& e) {
    if (sgn(split_coefficient(e).coefficient) < 0) return true;
    if (!e.is(SymKind::Add)) return false;
    for (const SymExpr& t : e.items()) {
        if (!t.is(SymKind::Number)) return sgn(split_coefficient(t).coefficient) < 0;
    }
    return false;
}

}  // namespace ko::sym
