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

namespace {

// sum_{first <= j < past} C(n, j) p^j (1 - p)^(n-j), term by term in order.
Val terms_between(std::int64_t first, std::int64_t past, const Val& n, const Val& p) {
    Val total = 0.0;
    for (std::int64_t j = first; j < past; ++j) {
        const Val coefficient = comb(n, Val(j));
        if (!coefficient) return coefficient;
        const Val term = has_double(coefficient)
                             ? binomial_term(coefficient, n, Val(j), p)
                             : binomial_term_from_log(coefficient, n, Val(j), p);
        total = total + term;
        if (!total) return total;
    }
    return total;
}

// Where Pa is near 1, 1 - Pa keeps only the bits Pa's rounding leaves it: past
// four cancelled leading bits, the rejection probability is summed from the
// terms above c instead, which holds every digit it shows (and is not 0 where
// Pa's sum was carried to 1.0).
constexpr double CANCELLING_COMPLEMENT = 1.0 / 16;

Val rejection_probability(const Val& Pa, const Val& c, const Val& n, const Val& p) {
    const Val complement = 1 - Pa;
    if (!complement || !complement.value().is(ko::py::Kind::Float) ||
        complement.value().as_float() >= CANCELLING_COMPLEMENT)
        return complement;
    const ko::py::Result<std::int64_t> first = ko::py::value_to_i64(c.value());
    const ko::py::Result<std::int64_t> last = ko::py::value_to_i64(n.value());
    if (!first || !last) return complement;
    return terms_between(*first + 1, *last + 1, n, p);
}

}  // namespace

Val acceptance_terms(const Val& c, const Val& n, const Val& p) {
    const Val count = c + 1;
    if (!count) return count;
    const ko::py::Result<std::int64_t> terms = ko::py::value_to_i64(count.value());
    if (!terms) return std::unexpected(terms.error());
    const Val total = terms_between(0, *terms, n, p);
    if (!total) return total;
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
    const Val reject = rejection_probability(Pa, c, n, p);
    return finish({
        {"probability_accept", Pa},
        {"aoq", ((Pa * p) * (N - n)) / N},
        {"ati", n + (reject * (N - n))},
        {"probability_reject", reject},
    });
}

}  // namespace ie::procedures
