#include "procedures/scheduling/last_machine_idle.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstddef>

#include "procedures/typed_decimal.h"

namespace ie::procedures {

double last_machine_idle(const std::vector<std::vector<double>>& rows) {
    if (rows.empty()) return 0.0;  // no order: the float road has failed already
    const std::size_t m = rows.front().size();
    // Every time in one unit, job by job: completion times and waits are then
    // sums, maxima and differences of whole numbers.
    std::vector<double> times;
    times.reserve(rows.size() * m);
    for (const std::vector<double>& t : rows)
        times.insert(times.end(), t.begin(), t.end());
    const TypedUnits typed = TypedUnits::of(times);

    std::vector<mpz_class> previous(m, mpz_class(0));
    std::vector<mpz_class> row(m, mpz_class(0));
    mpz_class idle = 0;
    std::size_t k = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        mpz_class left = 0;
        for (std::size_t j = 0; j < m; ++j, ++k) {
            left = std::max(previous[j], left) + typed.units[k];
            row[j] = left;
        }
        if (m > 1 && previous[m - 1] < row[m - 2]) idle += row[m - 2] - previous[m - 1];
        previous.swap(row);
    }
    return typed.rounded(idle);
}

}  // namespace ie::procedures
