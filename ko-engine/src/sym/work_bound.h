// What ends the algebra's open-ended work (derivatives taken again and again,
// sums multiplied out): a bound on the size of what it builds, and a charge
// for that size to a meter the caller keeps, so a caller's own limit ends the
// work sooner.
#pragma once

#include <cstdint>

#include "sym/expr.h"

namespace ko::sym {

// Why bounded work ended without a result: a count of repeats passed its
// bound, what it built outgrew its size bound, or the caller's meter refused
// a charge.
enum class WorkStop : std::uint8_t { CountBound, SizeBound, Refused };

// Charges units of work to the caller's meter; false refuses them.
using WorkCharge = bool (*)(std::uint64_t units);

[[nodiscard]] inline bool charge_nothing(std::uint64_t /*units*/) {
    return true;
}

// The size of e in parts: one for every node of e as a tree (a shared part
// counted wherever it occurs) and one for every 64-bit word of a number's
// numerator and denominator, so huge numbers weigh what they hold. The count
// stops once it passes bound, answering bound + 1, so it costs no more than
// the bound however large e is.
[[nodiscard]] std::uint64_t parts_within(const SymExpr& e, std::uint64_t bound);

}  // namespace ko::sym
