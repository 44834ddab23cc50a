/*
 * Measures an expression by a recursive walk that adds to one shared count, so going past the
 * bound in one branch also stops its siblings.
 */
#include "sym/work_bound.h"

namespace ko::sym {
namespace {

void count_parts(const SymExpr& e, std::uint64_t bound, std::uint64_t& parts) {
    ++parts;
    switch (e.kind()) {
        case SymKind::Number:
            // A number's words are added in one step, so the count may overshoot the bound here.
            parts += mpz_size(e.value().get_num_mpz_t()) + mpz_size(e.value().get_den_mpz_t());
            return;
        case SymKind::Add:
        case SymKind::Mul:
            for (const SymExpr& item : e.items()) {
                if (parts > bound) return;
                count_parts(item, bound, parts);
            }
            return;
        case SymKind::Pow:
            count_parts(e.base(), bound, parts);
            if (parts <= bound) count_parts(e.exponent(), bound, parts);
            return;
        case SymKind::Func:
            count_parts(e.arg(), bound, parts);
            return;
        default:
            return;
    }
}

}  // namespace

std::uint64_t parts_within(const SymExpr& e, std::uint64_t bound) {
    std::uint64_t parts = 0;
    count_parts(e, bound, parts);
    // Hides the overshoot: with bound 10, a count of 13 answers 11.
    return parts > bound ? bound + 1 : parts;
}

}  // namespace ko::sym
