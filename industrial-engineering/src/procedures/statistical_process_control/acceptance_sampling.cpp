#include "procedures/statistical_process_control/acceptance_sampling.h"

#include <cstdint>
#include <optional>

#include "num/big_int_log.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/big_int_value.h"
#include "py/conversions.h"

// Letters: n sample size, c acceptance number, p fraction defective, N lot
// size, Pa probability of acceptance. The constant 1 is the int 1.

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

namespace {

// Whether the exact coefficient converts to a double (an int always does).
bool has_double(const Val& coefficient) {
    return !coefficient.value().is(ko::py::Kind::BigInt) ||
           ko::num::has_finite_double(ko::py::big_int_of(coefficient.value()));
}

// C(n, j) p^j (1 - p)^(n-j), multiplied left to right.
Val binomial_term(const Val& coefficient, const Val& n, const Val& j, const Val& p) {
    return (coefficient * pow(p, j)) * pow(1.0 - p, n - j);
}

// The same term from its logarithm, for a coefficient past the double range:
// the coefficient's logarithm is taken of the exact integer (lgamma would
// lose the 12th digit).
Val binomial_term_from_log(const Val& coefficient, const Val& n, const Val& j, const Val& p) {
    const Val log_term = (math_call("log", coefficient) + j * math_call("log", p)) +
                         (n - j) * math_call("log", 1.0 - p);
    return math_call("exp", log_term);
}

}  // namespace

Val acceptance_terms(const Val& c, const Val& n, const Val& p) {
    Val total = 0.0;
    const Val count = c + 1;
    if (!count) return count;
    const ko::py::Result<std::int64_t> terms = ko::py::value_to_i64(count.value());
    if (!terms) return std::unexpected(terms.error());
    for (std::int64_t j = 0; j < *terms; ++j) {
        const Val coefficient = comb(n, Val(j));
        if (!coefficient) return coefficient;
        const Val term = has_double(coefficient)
                             ? binomial_term(coefficient, n, Val(j), p)
                             : binomial_term_from_log(coefficient, n, Val(j), p);
        total = total + term;
        if (!total) return total;
    }
    // A sum that rounding carries above 1 is reported as 1.0.
    return min(1.0, total);
}

RuntimeResult ie_acceptance_sampling(RuntimeValue sample_size, RuntimeValue acceptance_number,
                                     RuntimeValue fraction_defective, RuntimeValue lot_size) {
    InputChecks check;
    const Val n = check.whole("sample_size", sample_size, 1, 2000);
    const Val c = check.whole("acceptance_number", acceptance_number, 0, std::nullopt);
    const Val p = check.fraction("fraction_defective", fraction_defective, 0.0, 1.0);
    const Val N = check.whole("lot_size", lot_size, 1, std::nullopt);
    if (check.failed()) return check.failure();
    if (!check.require(c < n, "the acceptance number must be below the sample size"))
        return check.failure();
    if (!check.require(n <= N, "the lot must be at least as large as the sample"))
        return check.failure();

    const Val Pa = acceptance_terms(c, n, p);
    return finish({
        {"probability_accept", Pa},
        {"aoq", ((Pa * p) * (N - n)) / N},
        {"ati", n + ((1 - Pa) * (N - n))},
        {"probability_reject", 1 - Pa},
    });
}

}  // namespace ie::procedures
