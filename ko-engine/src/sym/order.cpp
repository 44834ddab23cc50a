/*
 * Compares and searches expression trees by recursion. sym_order and sym_eq take the same path:
 * different kinds decide at once, a shared node ends the comparison early, and only then are the
 * contents compared. Both must agree on what is equal, so a new kind with content needs a case in
 * each. sym_free_symbols and sym_has descend into the same children and stop at leaves.
 */
#include "sym/order.h"

#include <algorithm>

namespace ko::sym {

namespace {

// Lexicographic, with a prefix before the longer list: [x, y] comes before [x, y, z], and [x, z]
// after both.
std::strong_ordering list_order(std::span<const SymExpr> a, std::span<const SymExpr> b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (const auto c = sym_order(a[i], b[i]); c != 0) return c;
    }
    return a.size() <=> b.size();
}

// cmp and compare promise only the sign of their result, so it is tested against 0 and not against
// 1 or -1.
std::strong_ordering to_ordering(int c) {
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace

std::strong_ordering sym_order(const SymExpr& a, const SymExpr& b) {
    // The enum order is the rank: any Number sorts before Pi, and any Symbol before a sum. Past
    // this line both sides have the same kind, so a's kind makes the payload reads valid for b
    // too.
    if (a.kind() != b.kind()) return a.kind() <=> b.kind();
    if (a.same_node(b)) return std::strong_ordering::equal;
    switch (a.kind()) {
        case SymKind::Number:
            return to_ordering(cmp(a.value(), b.value()));
        case SymKind::Symbol:
            return to_ordering(a.name().compare(b.name()));
        case SymKind::Add:
        case SymKind::Mul:
            return list_order(a.items(), b.items());
        case SymKind::Pow:
            // The base decides first, so x**5 comes before y**2; exponents matter only for equal
            // bases.
            if (const auto c = sym_order(a.base(), b.base()); c != 0) return c;
            return sym_order(a.exponent(), b.exponent());
        case SymKind::Func:
            if (a.func() != b.func()) return a.func() <=> b.func();
            return sym_order(a.arg(), b.arg());
        // Pi, E, Zoo and Nan have no node, so same_node is false for them, and equal kinds alone
        // make them equal.
        default:
            return std::strong_ordering::equal;
    }
}

bool sym_eq(const SymExpr& a, const SymExpr& b) {
    if (a.kind() != b.kind()) return false;
    if (a.same_node(b)) return true;
    switch (a.kind()) {
        case SymKind::Number:
            return a.value() == b.value();
        case SymKind::Symbol:
            return a.name() == b.name();
        case SymKind::Add:
        case SymKind::Mul:
            // Lists of different length are unequal without a look at their elements.
            return std::ranges::equal(a.items(), b.items(), sym_eq);
        case SymKind::Pow:
            return sym_eq(a.base(), b.base()) && sym_eq(a.exponent(), b.exponent());
        case SymKind::Func:
            return a.func() == b.func() && sym_eq(a.arg(), b.arg());
        default:
            return true;
    }
}

void sym_free_symbols(const SymExpr& e, std::vector<std::string>& names) {
    switch (e.kind()) {
        case SymKind::Symbol:
            // The linear search keeps first-seen order without a second container. Names already
            // in the vector count as seen, so one vector can gather the symbols of several
            // expressions.
            if (std::ranges::find(names, e.name()) == names.end()) names.push_back(e.name());
            return;
        case SymKind::Pow:
            sym_free_symbols(e.base(), names);
            sym_free_symbols(e.exponent(), names);
            return;
        case SymKind::Func:
            sym_free_symbols(e.arg(), names);
            return;
        case SymKind::Add:
        case SymKind::Mul:
            for (const SymExpr& item : e.items())
                sym_free_symbols(item, names);
            return;
        default:
            return;
    }
}

// The whole expression is tested before its parts, so a compound target such as x + 1 can match.
// Part of a sum is not an occurrence: x + y is not found in x + y + z.
bool sym_has(const SymExpr& e, const SymExpr& target) {
    if (sym_eq(e, target)) return true;
    switch (e.kind()) {
        case SymKind::Pow:
            return sym_has(e.base(), target) || sym_has(e.exponent(), target);
        case SymKind::Func:
            return sym_has(e.arg(), target);
        case SymKind::Add:
        case SymKind::Mul:
            for (const SymExpr& item : e.items())
                if (sym_has(item, target)) return true;
            return false;
        default:
            return false;
    }
}

}  // namespace ko::sym
