#include "procedures/statistical_process_control/cusum_sums.h"

#include <cmath>

#include "procedures/double_double.h"

namespace ie::procedures {

namespace {

// max(0, s): 0 unless s is above it.
DoubleDouble at_least_zero(const DoubleDouble& s) {
    return sign(s) > 0 ? s : DoubleDouble();
}

// Whether s lies above h.
bool above(const DoubleDouble& s, double h) {
    return sign(s - DoubleDouble(h)) > 0;
}

}  // namespace

std::optional<CusumSums> cusum_sums(std::span<const double> xs, double target, double k,
                                    double h) {
    CusumSums sums;
    DoubleDouble plus;
    DoubleDouble minus;
    std::int64_t j = 0;
    for (const double x : xs) {
        ++j;
        plus = at_least_zero(two_sum(x, -target) - DoubleDouble(k) + plus);
        minus = at_least_zero(two_sum(target, -x) - DoubleDouble(k) + minus);
        if (!std::isfinite(plus.hi + plus.lo) || !std::isfinite(minus.hi + minus.lo))
            return std::nullopt;
        sums.plus.push_back(plus.value());
        sums.minus.push_back(minus.value());
        if (sums.first_signal == 0 && (above(plus, h) || above(minus, h))) sums.first_signal = j;
    }
    return sums;
}

}  // namespace ie::procedures
