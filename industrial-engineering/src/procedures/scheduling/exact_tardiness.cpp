/*
 * Walks the jobs once in processing order, keeping completion time and lateness as big integers in
 * one shared unit, and converts to doubles only at the end.
 */
#include "procedures/scheduling/exact_tardiness.h"

#include <gmpxx.h>

#include <cstddef>
#include <vector>

#include "procedures/typed_decimal.h"

namespace ie::procedures {

Tardiness exact_tardiness(std::span<const double> p, std::span<const double> d) {
    // Both lists in one unit, so that C - d is a difference of integers.
    std::vector<double> both(p.begin(), p.end());
    both.insert(both.end(), d.begin(), d.end());
    const TypedUnits typed = TypedUnits::of(both);
    const std::size_t n = p.size();
    mpz_class completion = 0;
    mpz_class lateness;
    mpz_class max_lateness;
    mpz_class total = 0;
    Tardiness measures;
    for (std::size_t k = 0; k < n; ++k) {
        completion += typed.units[k];
        lateness = completion - typed.units[n + k];
        // The first job seeds the maximum because every lateness may be negative: one job with p =
        // 2, d = 5 gives -3, not 0.
        if (k == 0 || max_lateness < lateness) max_lateness = lateness;
        if (sgn(lateness) > 0) {
            total += lateness;
            ++measures.tardy;
        }
    }
    measures.total = typed.rounded(total);
    // Divides the exact total, since measures.total is already rounded; n must not be 0 here.
    measures.mean = rounded_once(typed.exact(total) / mpq_class(static_cast<long>(n)));
    measures.largest = sgn(max_lateness) > 0 ? typed.rounded(max_lateness) : 0.0;
    measures.max_lateness = typed.rounded(max_lateness);
    return measures;
}

}  // namespace ie::procedures
