#include "num/hypot.h"

#include <array>
#include <cmath>

#include "num/float_kernels.h"

namespace ko::num {

double hypot_kernel(double x, double y) {
    std::array<double, 2> magnitudes = {std::fabs(x), std::fabs(y)};
    double largest = 0.0;
    bool saw_nan = false;
    for (double v : magnitudes) {
        saw_nan = saw_nan || std::isnan(v);
        if (v > largest) largest = v;  // false for NaN: the largest is never NaN
    }
    return num::vector_norm(magnitudes, saw_nan, largest);
}

}  // namespace ko::num
