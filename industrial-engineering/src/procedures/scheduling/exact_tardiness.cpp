#include "procedures/scheduling/exact_tardiness.h"

#include <gmpxx.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "procedures/exact_sums.h"

namespace ie::procedures {

bool lateness_at_risk(std::span<const double> completion, std::span<const double> lateness) {
    // C_k is off by at most k 2^-53 C_k; the lateness keeps 12 right digits
    // while that is below 2^-46 of it.
    constexpr double ROOM = 0x1p7;
    for (std::size_t k = 0; k < completion.size(); ++k) {
        const double c = completion[k];
        const double l = lateness[k];
        if (!std::isfinite(c) || !std::isfinite(l)) return true;
        if (!(ROOM * std::fabs(l) > static_cast<double>(k + 1) * c)) return true;
    }
    return false;
}

Tardiness exact_tardiness(std::span<const double> p, std::span<const double> d) {
    // Both lists in one unit, so that C - d is a difference of integers.
    std::vector<double> both(p.begin(), p.end());
    both.insert(both.end(), d.begin(), d.end());
    const ExactValues units = ExactValues::of(both);
    const std::size_t n = p.size();
    mpz_class completion = 0;
    mpz_class total = 0;
    std::optional<mpz_class> max_lateness;
    Tardiness measures;
    for (std::size_t k = 0; k < n; ++k) {
        completion += units.units[k];
        const mpz_class lateness = completion - units.units[n + k];
        if (!max_lateness || lateness > *max_lateness) max_lateness = lateness;
        if (lateness > 0) {
            total += lateness;
            ++measures.tardy;
        }
    }
    const auto in_units = [&](const mpz_class& v) {
        return rounded(times_power_of_two(mpq_class(v), units.exponent));
    };
    measures.total = in_units(total);
    measures.mean = rounded(times_power_of_two(ratio(total, mpz_class(static_cast<long>(n))),
                                               units.exponent));
    measures.largest = *max_lateness > 0 ? in_units(*max_lateness) : 0.0;
    measures.max_lateness = in_units(*max_lateness);
    return measures;
}

}  // namespace ie::procedures
