#include "sym/expand.h"

#include "sym/function.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {
namespace {

// Whole powers of a sum up to this are multiplied out.
constexpr long MAX_EXPANDED_POWER = 64;

std::vector<SymExpr> terms_of(const SymExpr& e) {
    if (e.is(SymKind::Add)) return clone_terms(e.items());
    return {e};
}

}  // namespace

std::vector<SymExpr> clone_terms(std::span<const SymExpr> terms) {
    return {terms.begin(), terms.end()};
}

SymExpr expand_product(const SymExpr& a, const SymExpr& b) {
    const std::vector<SymExpr> left = terms_of(a);
    const std::vector<SymExpr> right = terms_of(b);
    std::vector<SymExpr> products;
    products.reserve(left.size() * right.size());
    for (const SymExpr& x : left)
        for (const SymExpr& y : right)
            products.push_back(sym_mul({x, y}));
    return sym_add(std::move(products));
}

SymExpr sym_expand(const SymExpr& e) {
    switch (e.kind()) {
        case SymKind::Add: {
            std::vector<SymExpr> terms;
            for (const SymExpr& t : e.items())
                terms.push_back(sym_expand(t));
            return sym_add(std::move(terms));
        }
        case SymKind::Mul: {
            SymExpr product = SymExpr::integer(1);
            for (const SymExpr& f : e.items())
                product = expand_product(product, sym_expand(f));
            return product;
        }
        case SymKind::Pow: {
            SymExpr base = sym_expand(e.base());
            const SymExpr& p = e.exponent();
            const bool whole = p.is(SymKind::Number) && is_integer(p.value()) && p.value() >= 1 &&
                               p.value() <= MAX_EXPANDED_POWER;
            if (base.is(SymKind::Add) && whole) {
                SymExpr power = SymExpr::integer(1);
                for (long k = p.value().get_num().get_si(); k > 0; --k)
                    power = expand_product(power, base);
                return power;
            }
            return sym_pow(std::move(base), p);
        }
        case SymKind::Func:
            return sym_apply(e.func(), sym_expand(e.arg()));
        default:
            return e;
    }
}

}  // namespace ko::sym
