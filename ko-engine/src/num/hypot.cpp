#include "num/hypot.h"

#include <array>
#include <cmath>

#include "num/float_kernels.h"

namespace ko::num {

double hypot_kernel(double x, double y) {
    const double a = std::fabs(x);
    const double b = std::fabs(y);
    if (!std::isnan(a) && !std::isnan(b)) return num::vector_norm2(a, b);
    std::array<double, 2> magnitudes = {a, b};
    double largest = 0.0;
    for (double v : magnitudes)
        if (v > largest) largest = v;  // false for NaN: the largest is never NaN
    return num::vector_norm(magnitudes, true, largest);
}

}  // namespace ko::num
