// Finding the value of one symbol of a relation from the values of all the
// others: every stored form is evaluated through its numerically best
// rewriting, refined by a few Newton steps on the relation's residual, checked
// against the target's sign rule and the residual, and equal roots merged.
// All arithmetic is on doubles in SI units. Pure: any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "expr/complex_value.h"
#include "pack/relation.h"

namespace ko::engine {

// Why a relation gave no single value. `name` is the target's, except for a
// SignViolation, where it is the symbol whose given value breaks its rule.
struct SignViolation {
    std::string name;
    double value = 0.0;
};
struct RejectedBySign {  // every root breaks the target's sign rule
    std::string name;
    std::vector<double> values;  // the rejected roots, or the single value 0
};
struct NoValue {  // no form gives an admissible real value
    std::string name;
};
struct Several {  // more than one admissible value
    std::string name;
    std::vector<double> values;  // in the order found
};
struct OutOfRange {  // beyond the double range
    std::string name;
    double exponent = 0.0;  // log10 of the magnitude
};
struct Unreliable {  // no digit survives in double precision
    std::string name;
};
struct ImpossibleSign {  // beyond the double range with a sign the rule forbids
    std::string name;
    double sign = 1.0;  // +1 or -1
    double exponent = 0.0;
};
using SolveFailure = std::variant<SignViolation, RejectedBySign, NoValue, Several, OutOfRange,
                                  Unreliable, ImpossibleSign>;

// The name a failure concerns.
[[nodiscard]] const std::string& failure_name(const SolveFailure& failure);

// A value with its error estimate (possibly +inf).
struct SolvedValue {
    double value = 0.0;
    double error = 0.0;
};

// True when `value` satisfies the sign rule: "positive" needs > 0,
// "nonnegative" >= 0, any other text nothing; NaN satisfies every rule.
[[nodiscard]] bool sign_allows(std::string_view sign, double value);

// The value of `target` given every other symbol in `values` (SI units), or
// why there is none. A given value that breaks its own symbol's sign rule
// fails first, before any form is evaluated.
[[nodiscard]] std::variant<SolvedValue, SolveFailure> solve_relation(
    const pack::Relation& relation, std::string_view target, const expr::SymbolValues& values);

// How well a full set of values satisfies the relation: |sum of residual terms|
// and its rounding bound, both divided by the larger of the sum of the terms'
// moduli and of the bounded terms' moduli (both 0 when that scale is 0).
// Nothing when a term is refused or not finite.
struct Residual {
    double r = 0.0;
    double s = 0.0;
};
[[nodiscard]] std::optional<Residual> relation_residual(const pack::Relation& relation,
                                                        const expr::SymbolValues& values);

}  // namespace ko::engine
