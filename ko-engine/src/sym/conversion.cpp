/*
 * Reads an expression as a polynomial in one symbol, and replaces symbols by expressions.
 * poly_coefficients walks the tree and combines the coefficient lists of the parts, adding them
 * for sums and multiplying them out for products and powers. expr_to_poly builds on it and accepts
 * only rational coefficients. sym_subs is a separate walk that rebuilds the tree through the
 * constructors.
 */
#include "sym/conversion.h"

#include <algorithm>

#include "sym/function.h"
#include "sym/order.h"
#include "sym/power.h"
#include "sym/sum_product.h"

namespace ko::sym {

namespace {

// Powers are expanded by repeated multiplication, so the exponent is capped: x**512 is accepted
// and x**513 counts as not polynomial.
constexpr long POLY_POWER_LIMIT = 512;

// Position-wise sum, a missing position counting as 0.
CoefficientList coefficient_sum(CoefficientList a, const CoefficientList& b) {
    if (a.size() < b.size()) a.resize(b.size(), SymExpr::integer(0));
    for (std::size_t i = 0; i < b.size(); ++i)
        a[i] = sym_add2(std::move(a[i]), b[i]);
    return a;
}

std::optional<long> small_power(const SymExpr& p) {
    // The integer test protects the next step, where the numerator of 3/2 alone would pass as 3.
    if (!p.is(SymKind::Number) || !is_integer(p.value())) return std::nullopt;
    const mpz_class& n = p.value().get_num();
    // The range is checked on the big integer, since get_si gives the true value only if it fits a
    // long.
    if (sgn(n) < 0 || n > POLY_POWER_LIMIT) return std::nullopt;
    return n.get_si();
}

}  // namespace

bool contains_symbol(const SymExpr& e, std::string_view name) {
    std::vector<std::string> names;
    sym_free_symbols(e, names);
    return std::ranges::find(names, name) != names.end();
}

CoefficientList coefficient_product(std::span<const SymExpr> a, std::span<const SymExpr> b) {
    // Degrees add, so lists of 2 and 3 entries give 4. Neither list may be empty, because the
    // unsigned size would wrap for two empty ones. The lists made by poly_coefficients have at
    // least one entry.
    CoefficientList out(a.size() + b.size() - 1, SymExpr::integer(0));
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j)
            out[i + j] = sym_add2(std::move(out[i + j]), sym_mul2(a[i], b[j]));
    }
    return out;
}

std::optional<CoefficientList> poly_coefficients(const SymExpr& e, const std::string& gen) {
    // A part without gen is a constant coefficient whatever its kind, so sin(a) is allowed in a
    // polynomial in x. Below this line e is known to contain gen.
    if (!contains_symbol(e, gen)) return CoefficientList{e};
    switch (e.kind()) {
        case SymKind::Symbol:
            return CoefficientList{SymExpr::integer(0), SymExpr::integer(1)};
        case SymKind::Add: {
            CoefficientList sum{SymExpr::integer(0)};
            for (const SymExpr& t : e.items()) {
                auto c = poly_coefficients(t, gen);
                if (!c) return std::nullopt;
                sum = coefficient_sum(std::move(sum), *c);
            }
            return sum;
        }
        case SymKind::Mul: {
            // Starts from the constant 1. For (x + 1)*(x + 2) the lists 1, 1 and 2, 1 multiply to
            // 2, 3, 1, which is 2 + 3*x + x**2.
            CoefficientList prod{SymExpr::integer(1)};
            for (const SymExpr& f : e.items()) {
                auto c = poly_coefficients(f, gen);
                if (!c) return std::nullopt;
                prod = coefficient_product(prod, *c);
            }
            return prod;
        }
        case SymKind::Pow: {
            // An exponent that contains gen is not a Number, so 2**x is refused here, as are 1/x
            // and the square root of x.
            const auto n = small_power(e.exponent());
            if (!n) return std::nullopt;
            auto base = poly_coefficients(e.base(), gen);
            if (!base) return std::nullopt;
            CoefficientList prod{SymExpr::integer(1)};
            for (long i = 0; i < *n; ++i)
                prod = coefficient_product(prod, *base);
            return prod;
        }
        // What remains is gen inside something like a function, as in sin(x), which has no finite
        // coefficient list.
        default:
            return std::nullopt;
    }
}

std::expected<Poly, PolyFailure> expr_to_poly(const SymExpr& e, const std::string& gen) {
    auto list = poly_coefficients(e, gen);
    if (!list) return std::unexpected(PolyFailure::NotPolynomial);
    Coefficients coeffs;
    coeffs.reserve(list->size());
    for (const SymExpr& c : *list) {
        // One coefficient such as a or pi is enough to fail. The separate failure value lets
        // sym_poly_call fall back to symbolic coefficients.
        if (!c.is(SymKind::Number)) return std::unexpected(PolyFailure::NonRationalCoefficient);
        coeffs.push_back(c.value());
    }
    return make_poly(gen, std::move(coeffs));
}

SymExpr sym_subs(const SymExpr& e, std::span<const Substitution> pairs) {
    switch (e.kind()) {
        case SymKind::Symbol: {
            // The first matching pair wins if a name is listed twice. The replacement is returned
            // without being walked, so swapping x and y in x - y gives y - x.
            const auto hit = std::ranges::find_if(
                pairs, [&](const Substitution& p) { return p.first == e.name(); });
            return hit == pairs.end() ? e : hit->second;
        }
        case SymKind::Add:
        case SymKind::Mul: {
            std::vector<SymExpr> items;
            items.reserve(e.items().size());
            for (const SymExpr& i : e.items())
                items.push_back(sym_subs(i, pairs));
            return e.is(SymKind::Add) ? sym_add(std::move(items)) : sym_mul(std::move(items));
        }
        case SymKind::Pow:
            return sym_pow(sym_subs(e.base(), pairs), sym_subs(e.exponent(), pairs));
        case SymKind::Func:
            return sym_apply(e.func(), sym_subs(e.arg(), pairs));
        default:
            return e;
    }
}

}  // namespace ko::sym
