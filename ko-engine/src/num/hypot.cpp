#include "num/hypot.h"

#include <cmath>

#include "num/float_kernels.h"

namespace ko::num {

double hypot_kernel(double x, double y) {
    const double a = std::fabs(x);
    const double b = std::fabs(y);
    if (!std::isnan(a) && !std::isnan(b)) return num::vector_norm2(a, b);
    // A NaN beside an infinity: the infinity wins, as the norm says.
    if (std::isinf(a) || std::isinf(b)) return INFINITY;
    return std::nan("");
}

}  // namespace ko::num
