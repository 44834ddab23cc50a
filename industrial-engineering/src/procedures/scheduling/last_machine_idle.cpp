#include "procedures/scheduling/last_machine_idle.h"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "num/big_int_bits.h"

namespace ie::procedures {

namespace {

// The idle time when every completion time comes out of double additions
// without rounding (whole or half times, as most tables are): each wait is then
// one rounded difference of exact times. Nothing when an addition rounds.
std::optional<double> idle_from_exact_doubles(const std::vector<std::vector<double>>& rows) {
    const std::size_t m = rows.front().size();
    std::vector<double> previous(m, 0.0);
    std::vector<double> row(m);
    long double idle = 0.0L;
    for (const std::vector<double>& t : rows) {
        double left = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            const double start = std::max(previous[j], left);
            const double end = start + t[j];
            // Knuth's two-sum: the rounding error of start + t[j].
            const double t_part = end - start;
            const double error = (start - (end - t_part)) + (t[j] - t_part);
            if (error != 0.0 || !std::isfinite(end)) return std::nullopt;
            row[j] = left = end;
        }
        if (m > 1) idle += std::max(0.0, row[m - 2] - previous[m - 1]);
        previous.swap(row);
    }
    return static_cast<double>(idle);
}

// Every double is a rational with a power-of-two denominator: the completion
// times and the waits are exact in GMP's rationals.
double idle_from_rationals(const std::vector<std::vector<double>>& rows) {
    const std::size_t m = rows.front().size();
    std::vector<mpq_class> previous(m, mpq_class(0));
    std::vector<mpq_class> row(m);
    mpq_class idle = 0;
    for (const std::vector<double>& t : rows) {
        mpq_class left = 0;
        for (std::size_t j = 0; j < m; ++j) {
            left = std::max(previous[j], left) + mpq_class(t[j]);
            row[j] = left;
        }
        if (m > 1 && previous[m - 1] < row[m - 2]) idle += row[m - 2] - previous[m - 1];
        previous.swap(row);
    }
    return ko::num::nearest_double(idle.get_num(), idle.get_den());
}

}  // namespace

double last_machine_idle(const std::vector<std::vector<double>>& rows) {
    if (rows.empty()) return 0.0;  // no order: the float road has failed already
    if (const std::optional<double> idle = idle_from_exact_doubles(rows)) return *idle;
    return idle_from_rationals(rows);
}

}  // namespace ie::procedures
