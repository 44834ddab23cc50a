#include "num/hyperbolic_kernels.h"

#include <cmath>

namespace ko::num {

// The C library's expm1, sinh, cosh and tanh are the fdlibm algorithms (glibc
// keeps them unchanged), special values included, so nothing is settled here
// before the call.
double expm1_kernel(double x) {
    return std::expm1(x);
}

double sinh_kernel(double x) {
    return std::sinh(x);
}

double cosh_kernel(double x) {
    return std::cosh(x);
}

double tanh_kernel(double x) {
    return std::tanh(x);
}

}  // namespace ko::num
