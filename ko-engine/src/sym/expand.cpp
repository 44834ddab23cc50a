/*
 * Expands an expression from the leaves up: children first, then products formed two operands at a
 * time, with the rebuilt parts handed to sym_add, sym_pow and sym_apply. Expansion forms its
 * products through multiply, which prices each one and charges the caller's meter before
 * expand_product builds it. One Expansion object serves a whole sym_expand call, so nested
 * products draw on the same bound. A stop at any depth is returned straight up and the partial
 * result is dropped.
 */
#include "sym/expand.h"

#include <optional>

#include "num/saturating.h"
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

// Views the terms without copying them. For anything but a sum the span points at e itself, so e
// must outlive it.
std::span<const SymExpr> term_span(const SymExpr& e) {
    if (e.is(SymKind::Add)) return e.items();
    return {&e, 1};
}

// One multiplying out, keeping count of the parts its products take.
class Expansion {
  public:
    explicit Expansion(WorkCharge charge) : charge_(charge) {}

    std::expected<SymExpr, WorkStop> expand(const SymExpr& e) {
        switch (e.kind()) {
            case SymKind::Add: {
                std::vector<SymExpr> terms;
                for (const SymExpr& t : e.items()) {
                    auto term = expand(t);
                    if (!term) return term;
                    terms.push_back(std::move(*term));
                }
                return sym_add(std::move(terms));
            }
            // The running product starts at 1 and takes one expanded factor at a time: (x + 1)*(y
            // + 2)*z is formed as 1*(x + 1), that times (y + 2), and that sum times z. The
            // multiplication by 1 is charged like the others.
            case SymKind::Mul: {
                SymExpr product = SymExpr::integer(1);
                for (const SymExpr& f : e.items()) {
                    auto factor = expand(f);
                    if (!factor) return factor;
                    auto next = multiply(product, *factor);
                    if (!next) return next;
                    product = std::move(*next);
                }
                return product;
            }
            case SymKind::Pow: {
                auto base = expand(e.base());
                if (!base) return base;
                const SymExpr& p = e.exponent();
                // The kind test must come first, because value() may be read only on a Number. The
                // upper limit also guarantees that get_si below fits a long.
                const bool whole = p.is(SymKind::Number) && is_integer(p.value()) &&
                                   p.value() >= 1 && p.value() <= MAX_EXPANDED_POWER;
                if (base->is(SymKind::Add) && whole) {
                    SymExpr power = SymExpr::integer(1);
                    // One charged product per unit of the exponent: (x + 1)**3 calls multiply
                    // three times, the first time with 1 on the left.
                    for (long k = p.value().get_num().get_si(); k > 0; --k) {
                        auto next = multiply(power, *base);
                        if (!next) return next;
                        power = std::move(*next);
                    }
                    return power;
                }
                // Reached when the expanded base is no sum, as in (2*x)**3, or when the exponent
                // is not a whole number from 1 to 64, as in (x + 1)**(-1).
                return sym_pow(std::move(*base), p);
            }
            case SymKind::Func: {
                auto arg = expand(e.arg());
                if (!arg) return arg;
                return sym_apply(e.func(), std::move(*arg));
            }
            default:
                return e;
        }
    }

  private:
    // expand_product of a and b, once the parts of its products are admitted.
    std::expected<SymExpr, WorkStop> multiply(const SymExpr& a, const SymExpr& b) {
        if (auto stop = admit(term_span(a), term_span(b))) return std::unexpected(*stop);
        return expand_product(a, b);
    }

    // Every left term meets every right term: the products take
    // |right| * parts(left) + |left| * parts(right), counted no further than
    // the bound allows.
    std::optional<WorkStop> admit(std::span<const SymExpr> left, std::span<const SymExpr> right) {
        // Cannot wrap, because built_ grows only by costs that fit in the remaining room.
        const std::uint64_t room = EXPAND_SIZE_BOUND - built_;
        // For two terms times two terms, each counted as one part, this is 2*2 + 2*2 = 8.
        // Saturation keeps a huge cost huge; a wrapped sum could look small and pass the test
        // below.
        const std::uint64_t cost =
            num::saturating_add(num::saturating_mul(right.size(), parts(left, room)),
                                num::saturating_mul(left.size(), parts(right, room)));
        // The bound is tested before the meter is charged, so a product that is too large costs
        // the caller nothing. built_ grows only once both have agreed.
        if (cost > room) return WorkStop::SizeBound;
        if (!charge_(cost)) return WorkStop::Refused;
        built_ += cost;
        return std::nullopt;
    }

    // The parts of the terms together, counted no further than bound + 1.
    static std::uint64_t parts(std::span<const SymExpr> terms, std::uint64_t bound) {
        std::uint64_t total = 0;
        for (const SymExpr& t : terms) {
            // Without this exit, bound - total would wrap around as soon as total passes bound.
            if (total > bound) break;
            total += parts_within(t, bound - total);
        }
        return total;
    }

    WorkCharge charge_;
    std::uint64_t built_ = 0;  // never above EXPAND_SIZE_BOUND
};

}  // namespace

std::vector<SymExpr> clone_terms(std::span<const SymExpr> terms) {
    return {terms.begin(), terms.end()};
}

// Forms all pairs before sym_add sees them: (x + 1)*(x + 2) gives x*x, x*2, 1*x and 1*2. It does
// no charging itself, so direct callers must limit the sizes of a and b.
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

std::expected<SymExpr, WorkStop> sym_expand(const SymExpr& e, WorkCharge charge) {
    return Expansion(charge).expand(e);
}

}  // namespace ko::sym
