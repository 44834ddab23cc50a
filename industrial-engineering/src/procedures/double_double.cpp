/*
 * Divides double-doubles by long division and builds on it the mean of a list, which is its
 * carried sum over its count.
 */
#include "procedures/double_double.h"

namespace ie::procedures {

DoubleDouble operator/(const DoubleDouble& a, const DoubleDouble& b) {
    const double q1 = a.hi / b.hi;
    DoubleDouble r = a - b * DoubleDouble(q1);
    const double q2 = r.hi / b.hi;
    r = r - b * DoubleDouble(q2);
    const double q3 = r.hi / b.hi;
    return quick_two_sum(q1, q2) + DoubleDouble(q3);
}

DoubleDouble sum_of(std::span<const double> values) {
    DoubleDouble total;
    for (const double v : values)
        total = total + DoubleDouble(v);
    return total;
}

// An empty list divides 0 by 0 and gives NaN.
DoubleDouble mean_of(std::span<const double> values) {
    return sum_of(values) / DoubleDouble(static_cast<double>(values.size()));
}

}  // namespace ie::procedures
